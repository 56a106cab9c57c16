#pragma once

#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>

// What poppler's pdfinfo and pdffonts say about a PDF file.
struct PdfInfo
{
    QString Error;                 // empty when the file was read
    QMap<QString, QString> Fields; // "Title" → "…", "Pages" → "2" ...
    QSizeF PageSizePoints() const; // "Page size: 516 x 729 pts"
    QSizeF PageSizeMillimetres() const;
};

struct PdfFont
{
    QString Name;
    bool Embedded = false;
    bool Unicode = false; // has a ToUnicode map, so its text can be copied out
};

PdfInfo ReadPdfInfo(const QString &pdfPath);

// Every font the file uses; Error tells why when pdffonts could not be run.
QList<PdfFont> ReadPdfFonts(const QString &pdfPath, QString *error);

// What zbarimg reads off page n of the PDF drawn at `dpi`: one entry a symbol, none when
// it finds none; a single entry saying so when a tool could not be run.
QStringList ReadQrCodes(const QString &pdfPath, int page, int dpi = 300);

// Whether the poppler tools are here.
bool HavePopplerTools();

// Ends a test that reads PDFs back when the poppler tools are missing: a failure in CI, where
// setup.sh installs them, and a skip elsewhere.
#define NUKAPORU_REQUIRE_POPPLER_TOOLS()                                                           \
    do {                                                                                           \
        if (!HavePopplerTools()) {                                                                 \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                               \
                QFAIL("poppler-utils missing (pdfinfo, pdftotext, pdffonts: scripts/setup.sh "     \
                      "--test)");                                                                  \
            QSKIP("poppler-utils is not installed; nothing to read PDFs back with");               \
        }                                                                                          \
    } while (false)
