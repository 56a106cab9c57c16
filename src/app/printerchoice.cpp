#include "app/printerchoice.h"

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
