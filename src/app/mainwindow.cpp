#include "app/mainwindow.h"

#include "app/abouttext.h"
#include "app/classsetjob.h"
#include "app/helpwindow.h"
#include "app/pdfsaving.h"
#include "app/previewwindow.h"
#include "app/sheetprinter.h"
#include "app/widgets/formfonts.h"
#include "app/widgets/optionbutton.h"
#include "app/widgets/windowplacement.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/kindcatalogue.h"
#include "core/kindselection.h"
#include "sheet/colorvalue.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

MainWindow::MainWindow(WindowDialogs &dialogs, SheetPrinter &printer, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_dialogs(dialogs)
    , m_printer(printer)
    , m_random(std::make_unique<EngineRandomSource>())
    , m_end([] { QCoreApplication::exit(0); })
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ヌカポル"));
    setFont(DefaultFormFont());
    PlaceWindow(this, 60, 345, 11880, 8175);

    m_controls = BuildMainWindowControls(this, *this);
    connectControls();
    addMenuBar();
}

MainWindow::~MainWindow() = default;

void MainWindow::Load()
{
    LoadDefaultSettings(m_settings,
                        ColorValue(m_controls.answerSwatch->palette().color(QPalette::Window)));
    m_printer.setPaper(m_settings.PaperWidth, m_settings.PaperHeight);
    fillKindList(KindLabels(m_settings.Grade));
    updateColumnsFormEntry();
    show();
}

void MainWindow::setRandomSource(std::unique_ptr<RandomSource> source)
{
    m_random = std::move(source);
}

void MainWindow::setProgramEnd(std::function<void()> end)
{
    m_end = std::move(end);
}

SheetTexts MainWindow::sheetTexts() const
{
    SheetTexts texts;
    texts.TitleText = m_controls.title->text();
    texts.InstructionText = m_controls.instruction->text();
    texts.NameText = m_controls.name->text();
    return texts;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Nothing is kept between runs, so there is nothing to ask before ending.
    event->accept();
    m_end();
}

void MainWindow::connectControls()
{
    // A bar writes its number label first; the field takes the number the label shows.
    for (int i = 0; i < int(ScrollSettings().size()); ++i) {
        QLabel *number = m_controls.barNumbers[i];
        connect(m_controls.bars[i], &QScrollBar::valueChanged, this, [this, i, number](int value) {
            number->setText(ScrollLabelText(value));
            StoreScrollSetting(m_settings, i, number->text());
        });
    }

    // An option group reacts when one of its buttons becomes the checked one.
    const auto onOption = [this](QButtonGroup *group, std::function<void(int)> handler) {
        connect(group, &QButtonGroup::idToggled, this, [handler](int id, bool checked) {
            if (checked)
                handler(id);
        });
    };
    onOption(m_controls.years, [this](int index) {
        fillKindList(SelectGrade(m_settings, index));
        updateColumnsFormEntry();
    });
    onOption(m_controls.papers, [this](int index) {
        StorePaper(m_settings, index);
        m_printer.setPaper(m_settings.PaperWidth, m_settings.PaperHeight);
    });
    onOption(m_controls.answerModes, [this](int index) { StoreAnswerMode(m_settings, index); });
    onOption(m_controls.numberingModes,
             [this](int index) { StoreNumberingMode(m_settings, index); });

    // A row chosen by the keyboard changes the selection; a click on a row, even the one
    // already chosen, chooses it again. Refilling the list chooses nothing.
    connect(m_controls.kinds, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = m_controls.kinds->selectedItems();
        if (!selected.isEmpty())
            chooseKind(m_controls.kinds->row(selected.first()));
    });
    connect(m_controls.kinds, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        chooseKind(m_controls.kinds->row(item));
    });
}

void MainWindow::fillKindList(const QStringList &labels)
{
    const QSignalBlocker quiet(m_controls.kinds);
    m_controls.kinds->clear();
    m_controls.kinds->addItems(labels);
}

void MainWindow::chooseKind(int row)
{
    const QString label = SelectKind(m_settings, row);
    updateColumnsFormEntry();
    if (!label.isNull()) {
        m_controls.title->setText(label);
        // Show where the title begins; a long label would otherwise show only its end.
        m_controls.title->setCursorPosition(0);
    }
}

void MainWindow::chooseProblemFont()
{
    const FontChoice chosen = ChooseProblemFont(m_settings, m_dialogs);
    m_controls.problemFontSize->setText(FontSizeLabelText(chosen.Size));
    m_controls.problemFontName->setText(chosen.Name);
}

void MainWindow::chooseTextBoxFont(QLineEdit *box, SheetTextFont which)
{
    // The box's own display font is the preset, not the setting.
    const FontChoice chosen
            = m_dialogs.ChooseFont({box->font().family(), float(box->font().pointSizeF())});
    QFont font = box->font();
    font.setFamily(chosen.Name);
    font.setPointSizeF(chosen.Size);
    box->setFont(font);
    StoreSheetTextFont(m_settings, which, {box->font().family(), float(box->font().pointSizeF())});
}

void MainWindow::chooseAnswerColor()
{
    const quint32 color = ChooseAnswerColor(m_settings, m_dialogs);
    QPalette palette = m_controls.answerSwatch->palette();
    palette.setColor(QPalette::Window, ColorFromValue(color));
    m_controls.answerSwatch->setPalette(palette);
}

bool MainWindow::kindChosenOrSay()
{
    if (KindChosen(m_settings))
        return true;
    m_dialogs.ShowMessage(NoKindChosenMessage());
    return false;
}

void MainWindow::generate()
{
    if (kindChosenOrSay())
        GenerateProblemSet(m_settings, m_set, *m_random);
}

void MainWindow::showPreview()
{
    if (m_hold.holding())
        return;
    if (PreviewWindow *preview = ShowPreview(this, m_settings, m_set, sheetTexts(), m_dialogs))
        m_hold.hold(preview);
}

void MainWindow::print()
{
    m_printer.printSheet(m_settings, m_set, sheetTexts(), m_dialogs);
}

void MainWindow::showPrinterSetup()
{
    m_printer.showPrinterSetup(m_dialogs);
}

void MainWindow::quit()
{
    close();
}

void MainWindow::chooseTitleFont()
{
    chooseTextBoxFont(m_controls.title, SheetTextFont::Title);
}

void MainWindow::chooseInstructionFont()
{
    chooseTextBoxFont(m_controls.instruction, SheetTextFont::Instruction);
}

void MainWindow::chooseNameFont()
{
    chooseTextBoxFont(m_controls.name, SheetTextFont::Name);
}

void MainWindow::showHelp()
{
    if (m_hold.holding())
        return;
    auto *help = new HelpWindow(this);
    m_hold.hold(help);
    help->show();
}

void MainWindow::setVisible(bool visible)
{
    // The preview and the help show this window as they close; the hold decides when.
    if (visible && m_hold.holding())
        return;
    QWidget::setVisible(visible);
}

void MainWindow::addMenuBar()
{
    // The controls move into an area of the window's former size below the bar, keeping
    // their places, sizes and tab order; the window grows by the bar's height.
    const QSize area = size();
    // A widget that changes parent loses the focus; the window still opens on the same one.
    QWidget *focused = focusWidget();
    m_controlArea = new QWidget(this);
    m_controlArea->setObjectName(QStringLiteral("controlArea"));
    for (QWidget *widget : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (widget != m_controlArea)
            widget->setParent(m_controlArea);
    }
    m_menu = BuildMainWindowMenu(this, *this);
    const int barHeight = m_menu.bar->sizeHint().height();
    m_menu.bar->setGeometry(0, 0, area.width(), barHeight);
    m_controlArea->setGeometry(0, barHeight, area.width(), area.height());
    setFixedSize(area.width(), area.height() + barHeight);
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
}

void MainWindow::savePdf()
{
    SaveSheetAsPdf(m_settings, m_set, sheetTexts(), m_dialogs);
}

void MainWindow::showAbout()
{
    m_dialogs.ShowAbout(AboutText());
}

void MainWindow::makeClassSet()
{
    if (kindChosenOrSay())
        MakeClassSet(m_settings, sheetTexts(), *m_random, m_dialogs, m_printer, m_classSetChoice);
}

void MainWindow::toggleColumnsForm()
{
    m_settings.ColumnsForm = !m_settings.ColumnsForm;
    updateColumnsFormEntry();
}

void MainWindow::updateColumnsFormEntry()
{
    QAction *entry = m_menu.columnsForm;
    entry->setChecked(m_settings.ColumnsForm);
    entry->setEnabled(m_settings.KindIndex >= 0
                      && KindHasColumnForm(m_settings.Grade, m_settings.KindIndex));
}
