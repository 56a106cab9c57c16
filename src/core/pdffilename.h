#pragma once

#include <QDate>
#include <QString>

// The file name PDFに保存 suggests: the title text and the date, "タイトル_2026-12-20.pdf".
// Characters a file name cannot hold on Linux or Windows (/ \ : * ? " < > | and control
// characters) become "_"; an empty title gives "ヌカポル".
QString SuggestedPdfFileName(const QString &title, const QDate &date);

// The file name まとめて作る suggests for a set of that many sheets, so that it is told
// from a single sheet's file: "タイトル_30枚組_2026-12-20.pdf".
QString SuggestedClassSetPdfFileName(const QString &title, int sheets, const QDate &date);

// The path with ".pdf" added unless it already ends so (in any case).
QString WithPdfSuffix(const QString &path);
