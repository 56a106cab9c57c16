#pragma once

#include "app/windowdialogs.h"
#include "core/outcome.h"
#include "core/worksheetsettings.h"

// 答えを出す: asks for a sheet's answer code until it is one that can be used (each refusal
// said, the box opening again on what was typed), then saves that sheet's answer page as a
// PDF, as PDFに保存 saves a sheet, with the QR code of that page where the school's web
// address is given. The fonts, margins and answer colour are the window's own, in `base`;
// the code gives everything that decides the problems.
Outcome SaveAnswersFromCode(const WorksheetSettings &base,
                            const QString &answerAddress,
                            WindowDialogs &dialogs);
