#include "app/qtdialogs.h"

#include "app/classsetdialog.h"
#include "app/printerchoice.h"
#include "app/sheetprinter.h"
#include "app/widgets/japaneselines.h"
#include "sheet/colorvalue.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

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

QString QtDialogs::ChoosePdfPath(const QString &suggested)
{
    // Qt's own dialog, in the desktop's language; it adds ".pdf" to a bare name before it
    // asks about replacing a file of that name.
    QFileDialog dialog(m_parent, QStringLiteral("PDFに保存"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void QtDialogs::ShowAbout(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon,
                    QStringLiteral("ヌカポルについて"),
                    text,
                    QMessageBox::Ok,
                    m_parent);
    box.exec();
}

std::optional<ClassSetChoice> QtDialogs::ChooseClassSet(const ClassSetChoice &preset)
{
    ClassSetDialog dialog(preset, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

namespace {
// Qt's progress dialog, modal to the window; it shows itself only when the job runs long.
class DialogProgress : public Progress
{
public:
    DialogProgress(const QString &text, int steps, QWidget *parent)
        : m_dialog(text, QStringLiteral("中止"), 0, steps, parent)
    {
        m_dialog.setWindowTitle(QStringLiteral("ヌカポル"));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(500);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.setValue(0);
    }

    // setValue lets the dialog take the user's clicks, 中止 included.
    bool Advance(int done) override
    {
        m_dialog.setValue(done);
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
};
} // namespace

std::unique_ptr<Progress> QtDialogs::StartProgress(const QString &text, int steps)
{
    return std::make_unique<DialogProgress>(text, steps, m_parent);
}
