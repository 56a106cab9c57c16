#include "app/qtdialogs.h"

#include "app/printerchoice.h"
#include "app/sheetprinter.h"
#include "app/widgets/japaneselines.h"
#include "sheet/colorvalue.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

QtDialogs::QtDialogs(SheetPrinter &printer)
    : m_printer(printer)
{}

void QtDialogs::setParentWindow(QWidget *window)
{
    m_parent = window;
}

QStringList MessageLines(const QString &text, const QFont &font)
{
    constexpr int MessageWidth = 20; // full-width characters
    const QFontMetricsF metrics(font);
    return JapaneseLines(text, metrics, MessageWidth * metrics.horizontalAdvance(QChar(0x3000)));
}

void QtDialogs::ShowMessage(const QString &text)
{
    QMessageBox box(
            QMessageBox::NoIcon, QStringLiteral("ヌカポル"), QString(), QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    // The text is shown by the box's own label, which may have a font of its own.
    const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    box.setText(MessageLines(text, label ? label->font() : box.font()).join(QLatin1Char('\n')));
    box.exec();
}

QFont FontDialogPreset(const FontChoice &preset)
{
    QFont font;
    if (preset.Size > 0)
        font.setPointSizeF(preset.Size);
    font.setFamily(preset.Name);
    // The dialog lists installed families only; a name such as "ＭＳ ゴシック" is shown as
    // the family that stands in for it.
    if (!QFontDatabase::hasFamily(preset.Name))
        font.setFamily(QFontInfo(font).family());
    return font;
}

FontChoice FontDialogAnswer(const FontChoice &preset, const QFont &shown, const QFont &selected)
{
    FontChoice answer = preset;
    if (selected.family() != shown.family())
        answer.Name = selected.family();
    if (selected.pointSizeF() > 0 && selected.pointSizeF() != shown.pointSizeF())
        answer.Size = float(selected.pointSizeF());
    return answer;
}

FontChoice QtDialogs::ChooseFont(const FontChoice &preset)
{
    QFontDialog dialog(FontDialogPreset(preset), m_parent);
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return preset;
    return FontDialogAnswer(preset, shown, dialog.selectedFont());
}

quint32 QtDialogs::ChooseColor()
{
    // The dialog opens on its own last colour, never on the setting.
    QColorDialog dialog(ColorFromValue(m_lastColor), m_parent);
    if (dialog.exec() == QDialog::Accepted)
        m_lastColor = ColorValue(dialog.selectedColor());
    return m_lastColor;
}

void QtDialogs::ShowPrinterSetup()
{
    m_printer.ShowPrinterSetup(*this);
}

std::unique_ptr<QPrintDialog> PrinterSetupDialog(QPrinter &printer, QWidget *parent)
{
    const bool toFile = PrintsToFile(printer);
    const QString file = printer.outputFileName();
    // Building the dialog moves the printer to the default printer; a print to a file is
    // put back, and the dialog, when shown, selects the file entry for it.
    auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    dialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (toFile) {
        printer.setOutputFileName(file);
        printer.setOutputFormat(QPrinter::PdfFormat);
    }
    return dialog;
}

bool QtDialogs::ChoosePrinter(QPrinter &printer)
{
    // Accepting prints nothing: the choices stay in the printer for later prints.
    return PrinterSetupDialog(printer, m_parent)->exec() == QDialog::Accepted;
}
