#include "app/previewwindow.h"

#include "app/widgets/framerole.h"
#include "core/sheetwords.h"
#include "sheet/drawsheet.h"
#include "sheet/paintersurface.h"
#include "sheet/sheetpages.h"
#include "sheet/sheetreadability.h"
#include "sheet/twips.h"

#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int CaptionAllowance = 9; // millimetres of paper height added for the caption bar
} // namespace

PreviewWindow::PreviewWindow(QWidget *mainWindow,
                             const WorksheetSettings &settings,
                             const ProblemSet &set,
                             const SheetTexts &texts)
    : QWidget(mainWindow,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                      | Qt::MSWindowsFixedSizeDialogHint)
    , m_mainWindow(mainWindow)
    , m_settings(settings)
    , m_set(set)
    , m_texts(texts)
    , m_readability(new ReadabilityStrip(this))
{
    setObjectName(QStringLiteral("Form2"));
    ReadAsFrame(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the preview brings the main window back; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(false);
    setAccessibleName(PreviewName(settings));
    setAccessibleDescription(PreviewDescription(settings));
    m_readability->setApply([this](const Readability &r) {
        if (!m_applyGrid)
            return;
        m_applyGrid(r);
        setAccessibleDescription(PreviewDescription(m_settings));
        updateReadability();
        update();
    });
}

void PreviewWindow::setApplyGrid(std::function<void(const Readability &)> apply)
{
    m_applyGrid = std::move(apply);
    updateReadability();
}

void PreviewWindow::setPage(std::function<SheetPage()> page)
{
    m_page = std::move(page);
    update();
}

void PreviewWindow::updateReadability()
{
    Readability r = MeasureReadability(m_settings, m_set, m_texts);
    // Without a way to put the grid in, the note still tells, with no button.
    if (!m_applyGrid)
        r.Columns = r.Rows = 0;
    m_readability->showFor(r, m_settings.Columns);
    fitOuterSize();
}

QString PreviewName(const WorksheetSettings &settings)
{
    return QStringLiteral("印刷イメージ（%1）").arg(settings.PaperName);
}

QString PreviewDescription(const WorksheetSettings &settings)
{
    static const QHash<QString, QString> answers{
            {Mode::Off, QStringLiteral("答えなし")},
            {Mode::On, QStringLiteral("答えは問題のすぐ後ろ")},
            {Mode::Below, QStringLiteral("答えは下にまとめて")},
    };
    const int shown = std::min(settings.Columns * settings.Rows, ProblemSet::ProblemSetSize);
    return QStringLiteral("用紙 %1、横に %2 問、縦に %3 問で %4 問、%5、問題番号%6。"
                          "クリックするか、Esc キーか Enter キーでもどります。")
            .arg(settings.PaperName)
            .arg(settings.Columns)
            .arg(settings.Rows)
            .arg(shown)
            .arg(answers.value(settings.AnswerMode, answers.value(Mode::Off)))
            .arg(settings.NumberingMode == Mode::On ? QStringLiteral("あり")
                                                    : QStringLiteral("なし"));
}

QSize PreviewWindow::outerSize() const
{
    // Worked out in double, kept as float.
    const auto heightTwips = static_cast<float>((m_settings.PaperHeight + CaptionAllowance)
                                                * TwipsPerMillimetre * PreviewScale);
    const auto widthTwips
            = static_cast<float>(m_settings.PaperWidth * TwipsPerMillimetre * PreviewScale);
    return QSize(TwipsToPixels(widthTwips, logicalDpiX()),
                 TwipsToPixels(heightTwips, logicalDpiY()));
}

void PreviewWindow::fitOuterSize()
{
    // The frame is known only once the window system has put the window up; until then
    // the expected one counts (and where there is none, the drawing area takes the whole
    // size).
    QSize frame = (frameGeometry().size() - geometry().size()).expandedTo(QSize(0, 0));
    if (frame.isNull())
        frame = m_expectedFrame;
    const QSize inner = (outerSize() - frame).expandedTo(QSize(1, 1));
    if (size() != inner || minimumSize() != inner || maximumSize() != inner)
        setFixedSize(inner);
    // The note lies over the foot of the sheet: the window keeps the paper's size.
    const int strip = std::min(m_readability->heightFor(inner.width()), inner.height());
    m_readability->setGeometry(0, inner.height() - strip, inner.width(), strip);
}

void PreviewWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PainterSurface surface = PainterSurface::InMillimetres(painter);
    DrawSheetPage(surface,
                  PreviewScale,
                  m_page ? m_page()
                         : SheetPage{m_settings, m_texts, &m_set, 0, QString(), QString()});
}

void PreviewWindow::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    close();
}

void PreviewWindow::keyPressEvent(QKeyEvent *event)
{
    // The keyboard's ways back, as a click: Esc, Enter and the desktop's close keys.
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter
        || event->matches(QKeySequence::Close)) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PreviewWindow::closeEvent(QCloseEvent *event)
{
    if (m_mainWindow)
        m_mainWindow->show();
    event->accept();
}

void PreviewWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitOuterSize();
}

void PreviewWindow::moveEvent(QMoveEvent *event)
{
    // A window manager reports its frame by moving the client area.
    QWidget::moveEvent(event);
    fitOuterSize();
}

QString NothingGeneratedMessage()
{
    return QStringLiteral("問題作成をしてください。");
}

PreviewWindow *ShowPreview(QWidget *mainWindow,
                           const WorksheetSettings &settings,
                           const ProblemSet &set,
                           const SheetTexts &texts,
                           Dialogs &dialogs)
{
    if (!set.isGenerated()) {
        dialogs.showMessage(NothingGeneratedMessage());
        return nullptr;
    }
    // The main window's frame, while it is still up, is the one the preview will get.
    const QSize frame
            = mainWindow ? mainWindow->frameGeometry().size() - mainWindow->size() : QSize(0, 0);
    if (mainWindow)
        mainWindow->hide();
    auto *preview = new PreviewWindow(mainWindow, settings, set, texts);
    preview->setExpectedFrame(frame.expandedTo(QSize(0, 0)));
    preview->move(0, 0);
    // U+3000 twice between the caption and the paper name.
    preview->setWindowTitle(QStringLiteral("印刷イメージ　　") + settings.PaperName);
    preview->updateReadability();
    preview->show();
    return preview;
}
