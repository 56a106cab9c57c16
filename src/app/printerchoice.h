#pragma once

#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QPair>
#include <QPrinter>
#include <QString>

// What the printer set-up decides about the printer 印刷 uses. Qt's print dialog writes
// into the printer while the user is still choosing, so a cancelled dialog has to put
// this back.
struct PrinterChoice
{
    QString printerName;
    QPrinter::OutputFormat outputFormat = QPrinter::NativeFormat;
    QString outputFileName;
    QPageLayout pageLayout;
    int copyCount = 1;
    bool collateCopies = true;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    QPrinter::PageOrder pageOrder = QPrinter::FirstPageFirst;

    friend bool operator==(const PrinterChoice &, const PrinterChoice &) = default;
};

PrinterChoice KeepPrinterChoice(const QPrinter &printer);

// Puts a kept choice back, the output (file or printer) first: changing the printer
// resets its page layout to that printer's own.
void RestorePrinterChoice(QPrinter &printer, const PrinterChoice &choice);

// Whether the printer prints into a PDF file rather than on a printer.
bool PrintsToFile(const QPrinter &printer);

// The job options for CUPS that Qt's own printing would give this printer: the paper, copies,
// sides, orientation, and what the dialog's printer properties chose. oneSided prints on one
// side whatever the printer is set to.
QList<QPair<QByteArray, QByteArray>> JobOptions(QPrinter &printer, bool oneSided);

// The job's "sides": the printer's duplex setting, or one side when oneSided.
QByteArray
JobSides(QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation, bool oneSided);
