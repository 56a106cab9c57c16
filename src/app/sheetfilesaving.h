#pragma once

#include "app/windowdialogs.h"
#include "core/sheetfile.h"

#include <QString>

// Where 設定を保存 opens: the folder PDFに保存 opens in, with a name made of the title and
// today's date.
QString SuggestedSheetPath(const QString &title);

// 設定を保存: the save dialog on the suggested path, then the file through the same checked
// whole-file writer as PDFに保存. A failed write is told in a message; a cancelled dialog does
// nothing. Returns the path written, empty when none was.
QString SaveSheetAsFile(const SheetFile &sheet, const QString &suggested, WindowDialogs &dialogs);
