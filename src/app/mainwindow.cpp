#include "app/mainwindow.h"

// The main window built, its controls and the settings they store. Its sheet files are in
// mainwindowsheetfile.cpp, the sheet on paper in mainwindowprinting.cpp.

#include "app/abouttext.h"
#include "app/helpwindow.h"
#include "app/keptsettings.h"
#include "app/readabilitystrip.h"
#include "app/sheetprinter.h"
#include "app/widgets/enterpress.h"
#include "app/widgets/formfonts.h"
#include "app/widgets/framerole.h"
#include "app/widgets/optionbutton.h"
#include "app/widgets/windowplacement.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/griddrill.h"
#include "core/kindcatalogue.h"
#include "core/kindselection.h"
#include "core/mixplan.h"
#include "core/sheetfill.h"
#include "sheet/colorvalue.h"
#include "sheet/sheetreadability.h"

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
#include <QTimer>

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
    ReadAsFrame(this);
    setWindowTitle(QStringLiteral("ヌカポル"));
    setFont(DefaultFormFont());
    PlaceWindow(this, 60, 345, 11880, 8175);
    buildControlsBelowMenuBar();
    PressOnEnter(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::load()
{
    m_swatchStart = ColorValue(m_controls.answerSwatch->palette().color(QPalette::Window));
    LoadDefaultSettings(m_settings, m_swatchStart);
    m_printer.setPaper(m_settings.PaperWidth, m_settings.PaperHeight);
    fillKindList(KindLabels(m_settings.Grade));
    updateColumnsFormEntry();
    m_menu.startWithLast->setEnabled(m_kept);
    if (m_kept) {
        m_answerAddress = m_kept->answerAddress();
        m_menu.startWithLast->setChecked(m_kept->startWithLast());
        if (m_kept->startWithLast()) {
            if (const std::optional<SheetFile> last = m_kept->lastSheet(startValues()))
                showSheet(*last);
        }
    }
    updateRecentMenu();
    show();
    // The window opens with the focus on the checked year, and shows where it is before any
    // key is pressed, as it does once the keyboard has moved it.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void MainWindow::setKeptSettings(KeptSettings *kept)
{
    m_kept = kept;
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
    // The settings are kept without asking, so there is nothing to ask before ending.
    if (m_kept)
        m_kept->keepLastSheet(sheetFile());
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
            updateReadability();
        });
    }

    // An option group reacts when one of its buttons becomes the checked one.
    const auto onOption = [this](QButtonGroup *group, std::function<void(int)> handler) {
        connect(group, &QButtonGroup::idToggled, this, [this, handler](int id, bool checked) {
            if (checked) {
                handler(id);
                updateReadability();
            }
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
    // The kind list is the way back from a 百ます sheet.
    m_settings.GridSign.clear();
    const QString label = SelectKind(m_settings, row);
    updateColumnsFormEntry();
    updateReadability();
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
    updateReadability();
}

void MainWindow::chooseTextBoxFont(QLineEdit *box, SheetTextFont which)
{
    // The box's own display font is the preset, not the setting.
    const FontChoice chosen
            = m_dialogs.chooseFont({box->font().family(), float(box->font().pointSizeF())});
    QFont font = box->font();
    font.setFamily(chosen.Name);
    font.setPointSizeF(chosen.Size);
    box->setFont(font);
    StoreSheetTextFont(m_settings, which, {box->font().family(), float(box->font().pointSizeF())});
    updateReadability();
}

void MainWindow::chooseAnswerColor()
{
    const quint32 color = ChooseAnswerColor(m_settings, m_dialogs);
    QPalette palette = m_controls.answerSwatch->palette();
    palette.setColor(QPalette::Window, ColorFromValue(color));
    m_controls.answerSwatch->setPalette(palette);
    m_controls.answerSwatch->setAccessibleDescription(AnswerColourDescription(color));
}

bool MainWindow::kindChosenOrSay()
{
    if (KindChosen(m_settings))
        return true;
    m_dialogs.showMessage(NoKindChosenMessage());
    return false;
}

void MainWindow::generate()
{
    std::uint64_t seed = 0;
    if (kindChosenOrSay()
        && GenerateProblemSet(m_settings, m_set, *m_random, &seed)
                   == GenerationOutcome::Generated) {
        m_seed = seed;
        updateReadabilityNow();
        sayFewProblemsOnce();
    }
}

void MainWindow::sayFewProblemsOnce()
{
    for (const QString &notice : FewProblemsNotices(m_settings)) {
        if (m_saidFewProblems.contains(notice))
            continue;
        m_saidFewProblems.append(notice);
        m_dialogs.showMessage(notice);
    }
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

void MainWindow::buildControlsBelowMenuBar()
{
    // The controls are laid out in an area of the window's placed size, and that area sits
    // below the menu bar: the window grows by the bar's height.
    const QSize area = size();
    m_controlArea = new QWidget(this);
    m_controlArea->setObjectName(QStringLiteral("controlArea"));
    m_controls = BuildMainWindowControls(m_controlArea, *this);
    connectControls();
    m_menu = BuildMainWindowMenu(this, *this);
    fillDrillMenus();
    const int barHeight = m_menu.bar->sizeHint().height();
    m_menu.bar->setGeometry(0, 0, area.width(), barHeight);
    m_controlArea->setGeometry(0, barHeight, area.width(), area.height());
    m_placedSize = QSize(area.width(), area.height() + barHeight);
    setFixedSize(m_placedSize);
    // The note goes under every control, and the window grows by it only while it is shown.
    m_readability = new ReadabilityStrip(m_controlArea);
    m_readability->setGeometry(0, area.height(), area.width(), 0);
    m_readability->setApply([this](const Readability &r) { applyReadableGrid(r); });
}

Readability MainWindow::readability() const
{
    if (!KindChosen(m_settings))
        return Readability();
    EngineRandomSource source;
    ProblemSet set;
    if (!DrawSeededSet(m_settings, m_seed.value_or(1), source, set))
        return Readability();
    return MeasureReadability(m_settings, set, sheetTexts());
}

void MainWindow::updateReadability()
{
    if (m_readabilityPending)
        return;
    m_readabilityPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_readabilityPending)
            updateReadabilityNow();
    });
}

void MainWindow::updateReadabilityNow()
{
    m_readabilityPending = false;
    m_readability->showFor(readability(), m_settings.Columns);
    const int width = m_placedSize.width();
    const int strip = m_readability->isVisibleTo(this) ? m_readability->heightFor(width) : 0;
    const int areaHeight = m_placedSize.height() - m_controlArea->y();
    m_readability->setGeometry(0, areaHeight, width, strip);
    m_controlArea->resize(width, areaHeight + strip);
    setFixedSize(m_placedSize.width(), m_placedSize.height() + strip);
}

void MainWindow::applyReadableGrid(const Readability &r)
{
    if (!r.HasGrid())
        return;
    m_controls.bars[0]->setValue(r.Columns);
    m_controls.bars[1]->setValue(r.Rows);
    updateReadabilityNow();
}

void MainWindow::showAbout()
{
    m_dialogs.showAbout(AboutText());
}

void MainWindow::toggleColumnsForm()
{
    m_settings.ColumnsForm = !m_settings.ColumnsForm;
    updateColumnsFormEntry();
    updateReadabilityNow();
    // Turned on for a grid the columns cannot be read in, the larger-print grid is offered
    // where the keyboard is, with the note as the button's description.
    if (m_settings.ColumnsForm && m_readability->button()->isVisibleTo(this))
        m_readability->button()->setFocus(Qt::OtherFocusReason);
}

void MainWindow::toggleSquares()
{
    m_settings.Squares = !m_settings.Squares;
    updateColumnsFormEntry();
    updateReadability();
}

void MainWindow::updateColumnsFormEntry()
{
    const bool columns = SheetHasColumnForm(m_settings);
    m_menu.columnsForm->setChecked(m_settings.ColumnsForm);
    m_menu.columnsForm->setEnabled(columns);
    // The squares belong to the column form: offered while it is.
    m_menu.squares->setChecked(m_settings.Squares);
    m_menu.squares->setEnabled(columns && m_settings.ColumnsForm);
    m_menu.noRepeats->setChecked(m_settings.NoRepeats);
    // A 百ます grid has no kind to write in columns, and its squares never repeat.
    const bool drill = IsGridDrill(m_settings);
    if (drill) {
        m_menu.columnsForm->setEnabled(false);
        m_menu.squares->setEnabled(false);
    }
    m_menu.noRepeats->setEnabled(!drill);
    m_drillMenus.Show(m_settings);
}

void MainWindow::fillDrillMenus()
{
    DrillMenuHandlers handlers;
    handlers.ChooseSign = [this](const QString &sign) {
        chooseGridSign(sign);
    };
    handlers.ChooseSize = [this](const QString &size) {
        m_settings.GridSize = size;
        updateColumnsFormEntry();
        updateReadability();
    };
    handlers.ToggleFromOne = [this] {
        m_settings.GridFromOne = !m_settings.GridFromOne;
        updateColumnsFormEntry();
        updateReadability();
    };
    handlers.ToggleField = [this](bool WorksheetSettings::*field) {
        m_settings.*field = !(m_settings.*field);
        updateColumnsFormEntry();
        updateReadability();
    };
    m_drillMenus = FillDrillMenus(m_menu.gridDrill, m_menu.drillHeader, handlers);
}

void MainWindow::chooseGridSign(const QString &sign)
{
    m_settings.GridSign = sign;
    if (const std::optional<GridSign> row = FindGridSign(sign)) {
        m_controls.title->setText(row->Title);
        m_controls.title->setCursorPosition(0);
        // The list shows no kind while the sheet is a grid.
        const QSignalBlocker quiet(m_controls.kinds);
        m_controls.kinds->clearSelection();
    }
    updateColumnsFormEntry();
    updateReadability();
}

void MainWindow::toggleNoRepeats()
{
    m_settings.NoRepeats = !m_settings.NoRepeats;
    updateColumnsFormEntry();
}

void MainWindow::mixKinds()
{
    MixChoice preset{m_settings.Mix, m_settings.MixShuffled};
    if (preset.Parts.empty() && KindChosen(m_settings))
        preset.Parts.push_back({m_settings.KindIndex, 0}); // the kind chosen, to add others to
    const std::optional<MixChoice> chosen
            = m_dialogs.chooseMix(m_settings.Grade, preset, PrintedCells(m_settings));
    if (!chosen)
        return;
    const QString title = StoreMix(m_settings, chosen->Parts, chosen->Shuffled);
    if (title.isNull())
        return; // the dialog offers 作る only for a mix that makes a sheet
    {
        // The list shows no single kind while the sheet mixes several.
        const QSignalBlocker quiet(m_controls.kinds);
        m_controls.kinds->clearSelection();
    }
    m_controls.title->setText(title);
    m_controls.title->setCursorPosition(0);
    updateColumnsFormEntry();
    generate();
}
