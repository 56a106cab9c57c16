#include "app/qtdialogs.h"

#include "app/sheetprinter.h"
#include "sheet/colorvalue.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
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

void QtDialogs::ShowMessage(const QString &text)
{
    QMessageBox box(
            QMessageBox::NoIcon, QStringLiteral("ヌカポル"), text, QMessageBox::Ok, m_parent);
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
    // The choices stay in the printer for later prints; accepting prints nothing, and a
    // cancelled dialog leaves the printer as it was.
    QPrintDialog dialog(&m_printer.printer(), m_parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.exec();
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
