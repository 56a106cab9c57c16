/*
 * Carries a QPrinter's settings between three forms: a PrinterChoice that can be kept and
 * compared, the printer itself, and the name and value pairs of a CUPS job. KeepPrinterChoice and
 * RestorePrinterChoice mirror each other field by field, so a setting added to one has to be added
 * to the other and to the struct. JobOptions reads the printer afresh on each call and leaves the
 * choice of sides to JobSides.
 */
#include "app/printerchoice.h"

#include <QPrintEngine>

namespace {
// Where Qt's CUPS engine keeps the options its dialog's printer properties chose, as
// name, value, name, value ...
constexpr auto CupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace

PrinterChoice KeepPrinterChoice(const QPrinter &printer)
{
    PrinterChoice choice;
    choice.printerName = printer.printerName();
    choice.outputFormat = printer.outputFormat();
    choice.outputFileName = printer.outputFileName();
    choice.pageLayout = printer.pageLayout();
    choice.copyCount = printer.copyCount();
    choice.collateCopies = printer.collateCopies();
    choice.duplex = printer.duplex();
    choice.colorMode = printer.colorMode();
    choice.pageOrder = printer.pageOrder();
    return choice;
}

void RestorePrinterChoice(QPrinter &printer, const PrinterChoice &choice)
{
    // An empty file name switches QPrinter to the printer last named; the format then
    // decides between a printer, a file, or no printer at all (PDF without a file).
    printer.setOutputFileName(choice.outputFileName);
    // Set after the file name, because QPrinter picks PDF by itself for a name ending in .pdf; the
    // kept format thus has the last word.
    printer.setOutputFormat(choice.outputFormat);
    if (choice.outputFormat == QPrinter::NativeFormat)
        printer.setPrinterName(choice.printerName);
    printer.setPageLayout(choice.pageLayout);
    printer.setCopyCount(choice.copyCount);
    printer.setCollateCopies(choice.collateCopies);
    printer.setDuplex(choice.duplex);
    printer.setColorMode(choice.colorMode);
    printer.setPageOrder(choice.pageOrder);
}

bool PrintsToFile(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// For A4 portrait, two collated copies and DuplexAuto, the list begins media=A4, copies=2,
// Collate=True, sides=two-sided-long-edge; the dialog's own pairs follow. A single copy adds
// neither copies nor Collate.
QList<QPair<QByteArray, QByteArray>> JobOptions(QPrinter &printer, bool oneSided)
{
    const QPageLayout layout = printer.pageLayout();
    QList<QPair<QByteArray, QByteArray>> options{{"media", layout.pageSize().key().toUtf8()}};
    if (printer.copyCount() > 1) {
        options.append({"copies", QByteArray::number(printer.copyCount())});
        if (printer.collateCopies())
            options.append({QByteArray("Collate"), QByteArray("True")});
    }
    options.append(
            {QByteArray("sides"), JobSides(printer.duplex(), layout.orientation(), oneSided)});
    if (layout.orientation() == QPageLayout::Landscape)
        options.append({QByteArray("landscape"), QByteArray()});
    const QStringList chosen = printer.printEngine()->property(CupsOptions).toStringList();
    // A name left without a value at the end is dropped: of five entries, the pairs at 0 and 2 are
    // read and the fifth is passed over.
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2) {
        // The driver's own duplex setting would turn a one-sided job back.
        if (oneSided && (chosen[i] == u"sides" || chosen[i] == u"Duplex"))
            continue;
        options.append({chosen[i].toUtf8(), chosen[i + 1].toUtf8()});
    }
    return options;
}

QByteArray
JobSides(QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation, bool oneSided)
{
    if (oneSided)
        return "one-sided";
    switch (duplex) {
    case QPrinter::DuplexNone:
        break;
    // Pages turn like those of a book in both orientations, which for landscape means flipping on
    // the short edge.
    case QPrinter::DuplexAuto:
        return orientation == QPageLayout::Portrait ? "two-sided-long-edge"
                                                    : "two-sided-short-edge";
    case QPrinter::DuplexLongSide:
        return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    }
    return "one-sided";
}
