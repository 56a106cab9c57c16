#include "app/qtdialogs.h"

#include "core/sheetfile.h"

#include "app/classsetdialog.h"
#include "app/printerchoice.h"
#include "app/widgets/japaneselines.h"
#include "sheet/colorvalue.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {
// The first dialogs are made this long after the parent window is on screen (and drawn:
// it draws as soon as it is), when the user can hardly have reached a button yet.
constexpr int FirstPreparationDelay = 500; // milliseconds

// What a window's first showing does to lay it out, done without showing it: polished,
// sized, laid out, and the resize events its widgets wait for sent. Its focus and default
// button stay as new, and showing it later finds nothing left to do.
void layOutUnshown(QWidget *window)
{
    window->ensurePolished();
    if (!window->testAttribute(Qt::WA_Resized)) {
        window->adjustSize();
        window->setAttribute(Qt::WA_Resized, false);
    }
    if (QLayout *layout = window->layout())
        layout->activate();
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : std::as_const(widgets)) {
        if (!widget->testAttribute(Qt::WA_PendingResizeEvent))
            continue;
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resized(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &resized);
    }
}
} // namespace

QtDialogs::QtDialogs() = default;

QtDialogs::~QtDialogs()
{
    // Those not taken are still children of the parent window, unless it went first.
    deleteKeptDialogs();
}

void QtDialogs::deleteKeptDialogs()
{
    for (QDialog *dialog : std::initializer_list<QDialog *>{m_nextFontDialog,
                                                            m_nextColorDialog,
                                                            m_pdfDialog,
                                                            m_sheetSaveDialog,
                                                            m_sheetOpenDialog})
        delete dialog;
}

void QtDialogs::setParentWindow(QWidget *window)
{
    deleteKeptDialogs();
    m_parent = window;
    if (window)
        prepareOnceShown();
}

void QtDialogs::prepareOnceShown()
{
    QTimer::singleShot(FirstPreparationDelay, &m_timers, [this] {
        if (!m_parent)
            return;
        const QWindow *window = m_parent->windowHandle();
        if (window && window->isExposed())
            prepareDialogs();
        else
            prepareOnceShown();
    });
}

void QtDialogs::prepareDialogs()
{
    if (!m_nextFontDialog)
        m_nextFontDialog = new QFontDialog(m_parent);
    if (m_nextColorDialog && m_nextColor != m_lastColor)
        delete m_nextColorDialog.data();
    if (!m_nextColorDialog) {
        m_nextColor = m_lastColor;
        m_nextColorDialog = new QColorDialog(ColorFromValue(m_nextColor), m_parent);
        // Its first layout paints the colour field for the dialog's size: done now, and
        // not again when it is shown.
        layOutUnshown(m_nextColorDialog);
    }
}

std::unique_ptr<QFontDialog> QtDialogs::takeFontDialog(const FontChoice &preset)
{
    std::unique_ptr<QFontDialog> dialog(m_nextFontDialog.data());
    m_nextFontDialog = nullptr;
    if (!dialog)
        dialog = std::make_unique<QFontDialog>(m_parent);
    // As QFontDialog(font, parent) does it: built first, then the font set.
    dialog->setCurrentFont(FontDialogPreset(preset));
    return dialog;
}

std::unique_ptr<QColorDialog> QtDialogs::takeColorDialog()
{
    if (m_nextColorDialog && m_nextColor != m_lastColor)
        delete m_nextColorDialog.data();
    std::unique_ptr<QColorDialog> dialog(m_nextColorDialog.data());
    m_nextColorDialog = nullptr;
    if (!dialog)
        dialog = std::make_unique<QColorDialog>(ColorFromValue(m_lastColor), m_parent);
    return dialog;
}

QStringList MessageLines(const QString &text, const QFont &font, int mostLines)
{
    constexpr int MessageWidth = 20; // full-width characters
    const QFontMetricsF metrics(font);
    QStringList lines
            = JapaneseLines(text, metrics, MessageWidth * metrics.horizontalAdvance(QChar(0x3000)));
    if (mostLines > 0 && lines.size() > mostLines) {
        lines.resize(std::max(mostLines - 1, 0));
        lines.append(QStringLiteral("…"));
    }
    return lines;
}

namespace {
// What a message box needs beside its text: title bar, margins and the OK button.
constexpr int MessageBoxFrame = 160; // pixels

// How many lines of text in this font a message box can show on the window's screen.
int linesOnScreen(const QWidget *window, const QFont &font)
{
    const QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const qreal room = screen->availableGeometry().height() - MessageBoxFrame;
    return std::max(1, int(room / QFontMetricsF(font).lineSpacing()));
}
} // namespace

void QtDialogs::showMessage(const QString &text)
{
    QMessageBox box(
            QMessageBox::NoIcon, QStringLiteral("ヌカポル"), QString(), QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    // The text is shown by the box's own label, which may have a font of its own.
    const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QFont font = label ? label->font() : box.font();
    box.setText(MessageLines(text, font, linesOnScreen(m_parent, font)).join(QLatin1Char('\n')));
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

FontChoice QtDialogs::chooseFont(const FontChoice &preset)
{
    const std::unique_ptr<QFontDialog> dialog = takeFontDialog(preset);
    const QFont shown = dialog->currentFont();
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const QFont selected = dialog->selectedFont();
    QTimer::singleShot(0, &m_timers, [this] { prepareDialogs(); });
    if (!accepted)
        return preset;
    return FontDialogAnswer(preset, shown, selected);
}

quint32 QtDialogs::chooseColor()
{
    // The dialog opens on its own last colour, never on the setting.
    const std::unique_ptr<QColorDialog> dialog = takeColorDialog();
    if (dialog->exec() == QDialog::Accepted)
        m_lastColor = ColorValue(dialog->selectedColor());
    QTimer::singleShot(0, &m_timers, [this] { prepareDialogs(); });
    return m_lastColor;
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

bool QtDialogs::choosePrinter(QPrinter &printer)
{
    // Accepting prints nothing: the choices stay in the printer for later prints.
    return PrinterSetupDialog(printer, m_parent)->exec() == QDialog::Accepted;
}

namespace {
// The file dialog's list as Qt's file system model gives it, but for the header's image:
// the model makes a new one each time the header is drawn, and each stays in the program's
// pixmap cache.
class PlainHeaderModel : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DecorationRole)
            return QVariant();
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

// The file the user chose, empty when the dialog was cancelled.
QString chosenFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}
} // namespace

QFileDialog &QtDialogs::fileDialog(QPointer<QFileDialog> &kept, const QString &title)
{
    if (!kept) {
        kept = new QFileDialog(m_parent, title);
        // On Windows the system's own file dialog, with the places a user knows there
        // (Quick Access, OneDrive); elsewhere Qt's own, the same on every desktop.
#ifndef Q_OS_WIN
        kept->setOption(QFileDialog::DontUseNativeDialog);
        kept->setProxyModel(new PlainHeaderModel(kept));
#endif
    }
    return *kept;
}

QString QtDialogs::choosePdfPath(const QString &suggested)
{
    // Qt's own dialog, in the desktop's language; it adds ".pdf" to a bare name before it
    // asks about replacing a file of that name.
    QFileDialog &dialog = fileDialog(m_pdfDialog, QStringLiteral("PDFに保存"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested);
    return chosenFile(dialog);
}

QString QtDialogs::chooseSheetSavePath(const QString &suggested)
{
    QFileDialog &dialog = fileDialog(m_sheetSaveDialog, QStringLiteral("設定を保存"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(SheetFileNameFilter());
    dialog.setDefaultSuffix(SheetFileSuffix);
    dialog.selectFile(suggested);
    return chosenFile(dialog);
}

QString QtDialogs::chooseSheetToOpen(const QString &folder)
{
    QFileDialog &dialog = fileDialog(m_sheetOpenDialog, QStringLiteral("設定を開く"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(SheetFileNameFilter());
    dialog.setDirectory(folder);
    dialog.selectFile(QString());
    return chosenFile(dialog);
}

void QtDialogs::showAbout(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon,
                    QStringLiteral("ヌカポルについて"),
                    text,
                    QMessageBox::Ok,
                    m_parent);
    box.exec();
}

QString QtDialogs::askAnswerCode(const QString &typed)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(QStringLiteral("答えを出す"));
    dialog.setLabelText(QStringLiteral("プリントの下に書いてある答えのコード(&C):"));
    dialog.setTextValue(typed);
    dialog.setOkButtonText(QStringLiteral("答えを出す"));
    dialog.setCancelButtonText(QStringLiteral("キャンセル"));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // Accepted empty: an empty string, not a null one, so that it is told, not taken for a cancel.
    return dialog.textValue().isNull() ? QStringLiteral("") : dialog.textValue();
}

std::optional<QString> QtDialogs::askAnswerAddress(const QString &typed)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(QStringLiteral("答えのページのアドレス"));
    dialog.setLabelText(QStringLiteral("学校で動かしているヌカポル Web のアドレス(&A):\n"
                                       "（例 https://school.example/nukaporu/）\n"
                                       "入れておくと、プリントの下に、答えのページを開く\n"
                                       "QR コードも印刷されます。空にすると印刷されません。"));
    dialog.setTextValue(typed);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("キャンセル"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().isNull() ? QStringLiteral("") : dialog.textValue();
}

std::optional<ClassSetChoice> QtDialogs::chooseClassSet(const ClassSetChoice &preset)
{
    ClassSetDialog dialog(preset, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<MixChoice> QtDialogs::chooseMix(int grade, const MixChoice &preset, int cells)
{
    MixDialog dialog(grade, preset, cells, m_parent);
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

std::unique_ptr<Progress> QtDialogs::startProgress(const QString &text, int steps)
{
    return std::make_unique<DialogProgress>(text, steps, m_parent);
}
