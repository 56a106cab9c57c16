#include "app/mainwindowcontrols.h"

#include "app/mainwindowactions.h"
#include "app/widgets/formfonts.h"
#include "app/widgets/formlabel.h"
#include "app/widgets/formstyle.h"
#include "app/widgets/optionbutton.h"
#include "app/widgets/stepscrollbar.h"
#include "app/widgets/windowplacement.h"
#include "core/papertable.h"
#include "core/settingcontrols.h"
#include "core/sheettexts.h"
#include "sheet/colorvalue.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <vector>

namespace {

struct Box
{
    int Left, Top, Width, Height; // twips
};

// A button, what it looks like and what a press of it does.
struct ButtonRow
{
    const char *Name;
    QString Caption;
    Box Place;
    QRgb Colour; // 0: the system's button colour
    FontLook Font;
    void (MainWindowActions::*Handler)();
};

enum LabelLook { Plain = 0x0, Bordered = 0x1, Centred = 0x2 };
Q_DECLARE_FLAGS(LabelLooks, LabelLook)
Q_DECLARE_OPERATORS_FOR_FLAGS(LabelLooks)

struct LabelRow
{
    const char *Name;
    QString Text;
    Box Place;
    FontLook Font;
    LabelLooks Look;
    QLabel *MainWindowControls::*Kept = nullptr; // where the window finds the label again
};

struct OptionRow
{
    QString Caption;
    Box Place; // inside the frame
};

struct FrameRow
{
    const char *Name;
    QString Caption;
    Box Place;
    const char *GroupName;
    std::vector<OptionRow> Options;
    int Checked;
    QButtonGroup *MainWindowControls::*Group;
};

const FontLook PGothic9_75Bold{FontName::PGothic, 9.75, true};
const FontLook PGothic11_25Bold{FontName::PGothic, 11.25, true};
const FontLook PGothic18{FontName::PGothic, 18};
const FontLook PGothic20_25{FontName::PGothic, 20.25};

const QString FontButtonCaption = QStringLiteral("ﾌｫﾝﾄ"); // half-width katakana

const std::vector<ButtonRow> &Buttons()
{
    // clang-format off
    static const std::vector<ButtonRow> buttons{
        {"Command4", FontButtonCaption, {120, 120, 375, 615}, 0, {}, &MainWindowActions::chooseTitleFont},
        {"Command6", FontButtonCaption, {5640, 120, 375, 615}, 0, {}, &MainWindowActions::chooseNameFont},
        {"Command5", FontButtonCaption, {120, 840, 375, 615}, 0, {}, &MainWindowActions::chooseInstructionFont},
        {"Command3", QStringLiteral("印刷"), {10440, 120, 1335, 735}, 0x80FF80, PGothic20_25, &MainWindowActions::print},
        {"Command9", QStringLiteral("終了"), {8880, 840, 1095, 615}, 0xE0E0E0, {}, &MainWindowActions::quit},
        // One leading blank.
        {"Command7", QStringLiteral(" 印刷イメージ"), {10440, 1080, 1335, 735}, 0xFFC080, PGothic9_75Bold, &MainWindowActions::showPreview},
        {"Command2", QStringLiteral("問題作成"), {10440, 2040, 1335, 735}, 0x80FFFF, {FontName::PGothic, 14.25, true}, &MainWindowActions::generate},
        {"Command8", QStringLiteral("プリンターの設定"), {10200, 7200, 1455, 375}, 0xFFC0FF, {}, &MainWindowActions::showPrinterSetup},
        {"Command10", QStringLiteral("ヘルプ"), {10200, 7680, 1455, 375}, 0xFFE0C0, {}, &MainWindowActions::showHelp},
        {"Command1", QStringLiteral("フォント"), {10440, 3000, 1335, 495}, 0xC0FFC0, {}, &MainWindowActions::chooseProblemFont},
        {"Command12", QStringLiteral("答えの色"), {8400, 7200, 855, 375}, 0xFFFFC0, {}, &MainWindowActions::chooseAnswerColor},
    };
    // clang-format on
    return buttons;
}

const std::vector<LabelRow> &Labels()
{
    // The headings' spaces are U+3000; "㎜" is the one character U+339C.
    static const std::vector<LabelRow> labels{
            {"Label1",
             QStringLiteral("問　題　数"),
             {4080, 1800, 1935, 495},
             PGothic18,
             Bordered | Centred},
            {"Label16",
             QStringLiteral("　余　　白"),
             {6360, 1800, 1815, 495},
             PGothic20_25,
             Bordered},
            {"Label17",
             QStringLiteral("間　隔"),
             {8520, 1800, 1455, 495},
             PGothic18,
             Bordered | Centred},
            {"Label2", QStringLiteral("横に"), {4080, 3120, 735, 375}, PGothic18, Plain},
            {"Label4", QStringLiteral("縦に"), {4080, 4560, 735, 375}, PGothic18, Plain},
            {"Label6", QStringLiteral("問"), {5640, 3120, 495, 495}, PGothic20_25, Plain},
            {"Label7", QStringLiteral("問"), {5640, 4560, 495, 495}, PGothic20_25, Plain},
            {"Label15", QStringLiteral("上"), {6240, 3120, 495, 495}, PGothic20_25, Plain},
            {"Label13", QStringLiteral("左"), {6240, 4560, 495, 495}, PGothic20_25, Plain},
            {"Label11", QStringLiteral("㎜"), {7680, 3120, 495, 495}, PGothic20_25, Plain},
            {"Label10", QStringLiteral("㎜"), {7680, 4560, 495, 495}, PGothic20_25, Plain},
            {"Label18", QStringLiteral("左右"), {8280, 3120, 495, 495}, PGothic11_25Bold, Plain},
            {"Label20", QStringLiteral("上下"), {8280, 4560, 495, 495}, PGothic11_25Bold, Plain},
            {"Label22", QStringLiteral("文字"), {9720, 3120, 495, 495}, PGothic11_25Bold, Plain},
            {"Label23", QStringLiteral("文字"), {9720, 4560, 495, 495}, PGothic11_25Bold, Plain},
            {"Label9",
             QStringLiteral("16"),
             {10440, 3840, 615, 495},
             {FontName::PGothic, 15.75, true},
             Bordered | Centred,
             &MainWindowControls::problemFontSize},
            {"Label24",
             QStringLiteral("ポイント"),
             {11160, 3960, 735, 255},
             PGothic9_75Bold,
             Plain},
            {"Label8",
             FontName::Gothic,
             {10440, 4560, 1335, 495},
             {FontName::Gothic, 9.75, true},
             Bordered,
             &MainWindowControls::problemFontName},
            {"Label25",
             QString(),
             {9240, 7200, 735, 375},
             {},
             Bordered,
             &MainWindowControls::answerSwatch},
    };
    return labels;
}

// Where each scroll bar stands; its number label is the same width, just below it.
struct BarPlace
{
    int Left, Top;
    int LabelTop;
};

const std::array<BarPlace, 6> &BarPlaces()
{
    // In the order of ScrollSettings(), as ScrollBarNames() names them.
    static const std::array<BarPlace, 6> places{{
            {4800, 2640, 3000},
            {4800, 4080, 4440},
            {6720, 4080, 4440},
            {6720, 2640, 3000},
            {8760, 2640, 3000},
            {8760, 4080, 4440},
    }};
    return places;
}

const std::vector<FrameRow> &Frames()
{
    static const std::vector<FrameRow> frames = [] {
        std::vector<OptionRow> papers;
        int index = 0;
        for (const PaperChoice &paper : PaperTable()) {
            papers.push_back({paper.Caption, {240, 360 + 360 * index, 1095, 255}});
            ++index;
        }
        const QStringList &answers = AnswerModeCaptions();
        const QStringList &numbering = NumberingModeCaptions();
        return std::vector<FrameRow>{
                {"Frame1",
                 QStringLiteral("学年"),
                 {5160, 5280, 1095, 1815},
                 "Option1",
                 {{QStringLiteral("1年"), {240, 360, 735, 255}},
                  {QStringLiteral("2年"), {240, 840, 735, 255}},
                  {QStringLiteral("3年"), {240, 1320, 735, 255}}},
                 2,
                 &MainWindowControls::years},
                {"Frame2",
                 QStringLiteral("用紙サイズ"),
                 {6480, 5280, 1695, 2655},
                 "Option2",
                 papers,
                 0,
                 &MainWindowControls::papers},
                {"Frame3",
                 QStringLiteral("答え"),
                 {8400, 5280, 1575, 1815},
                 "Option3",
                 {{answers[0], {240, 360, 1215, 375}},
                  {answers[1], {240, 840, 1215, 375}},
                  {answers[2], {240, 1320, 1215, 375}}},
                 0,
                 &MainWindowControls::answerModes},
                {"Frame4",
                 QStringLiteral("問題番号"),
                 {10200, 5280, 1455, 1815},
                 "Option4",
                 {{numbering[0], {240, 480, 855, 375}}, {numbering[1], {240, 1080, 1095, 615}}},
                 0,
                 &MainWindowControls::numberingModes},
        };
    }();
    return frames;
}

// The order Tab goes through the controls: the work first (year, kind, 問題作成, preview,
// print), then the settings from the top of the window down, and the buttons that leave it.
// An option group stands for all of its buttons, of which Tab stops at the checked one.
const std::vector<const char *> &TabOrder()
{
    // clang-format off
    static const std::vector<const char *> order{
        "Option1", "List1", "Command2", "Command7", "Command3",
        "Command4", "Text1", "Command6", "Text3", "Command5", "Text2",
        // 問題数 (横に, 縦に), 余白 (上, 左), 間隔 (左右, 上下)
        "HScroll1", "HScroll2", "HScroll4", "HScroll3", "HScroll5", "HScroll6",
        "Command1", "Option2", "Option3", "Option4", "Command12",
        "Command8", "Command10", "Command9",
    };
    // clang-format on
    return order;
}

void SetTabOrder(QWidget *form)
{
    QWidget *previous = nullptr;
    QWidget *first = nullptr;
    for (const char *name : TabOrder()) {
        // In the order they were made, which for a group is the order of its buttons.
        for (QWidget *control : form->findChildren<QWidget *>(QLatin1String(name))) {
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
            if (!first && (control->focusPolicy() & Qt::TabFocus))
                first = control;
        }
    }
    // The ring of Tab stops has no beginning of its own: the window opens on the first.
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

void Place(QWidget *control, const Box &box)
{
    control->setGeometry(TwipsRect(control, box.Left, box.Top, box.Width, box.Height));
}

void AddButton(QWidget *form, MainWindowActions &actions, const ButtonRow &entry)
{
    auto *button = new QPushButton(entry.Caption, form);
    QObject::connect(button, &QPushButton::clicked, form, [&actions, handler = entry.Handler] {
        (actions.*handler)();
    });
    button->setObjectName(QLatin1String(entry.Name));
    ApplyFont(button, entry.Font);
    if (entry.Colour != 0) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, QColor::fromRgb(entry.Colour));
        button->setPalette(palette);
        // The colour as a plain face, not the desktop's pale gradient.
        button->setStyle(FormStyle::of(form));
    }
    Place(button, entry.Place);
}

QLabel *AddLabel(QWidget *parent, const char *name, const QString &text, LabelLooks look)
{
    auto *label = new FormLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignTop | (look.testFlag(Centred) ? Qt::AlignHCenter : Qt::AlignLeft));
    if (look.testFlag(Bordered)) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
    }
    return label;
}

QLineEdit *AddTextBox(
        QWidget *form, const char *name, const QString &text, const Box &box, const FontLook &font)
{
    auto *edit = new QLineEdit(text, form);
    edit->setObjectName(QLatin1String(name));
    ApplyFont(edit, font);
    edit->setCursorPosition(0);
    Place(edit, box);
    return edit;
}

QButtonGroup *AddFrame(QWidget *form, const FrameRow &entry)
{
    auto *frame = new QGroupBox(entry.Caption, form);
    frame->setObjectName(QLatin1String(entry.Name));
    Place(frame, entry.Place);
    const QString groupName = QLatin1String(entry.GroupName);
    auto *group = new QButtonGroup(form);
    for (int i = 0; i < int(entry.Options.size()); ++i) {
        auto *option = new OptionButton(entry.Options[i].Caption, groupName, i, frame);
        Place(option, entry.Options[i].Place);
        option->setChecked(i == entry.Checked);
        group->addButton(option, i);
    }
    return group;
}

} // namespace

const std::array<BarNames, 6> &ScrollBarNames()
{
    static const std::array<BarNames, 6> names{{
            {"HScroll1", "Label3"},
            {"HScroll2", "Label5"},
            {"HScroll3", "Label12"},
            {"HScroll4", "Label14"},
            {"HScroll5", "Label19"},
            {"HScroll6", "Label21"},
    }};
    return names;
}

MainWindowControls BuildMainWindowControls(QWidget *form, MainWindowActions &actions)
{
    MainWindowControls built;
    const SheetTexts texts;
    const FontLook boxGothic{FontName::PGothic, 20.25};
    built.title = AddTextBox(form, "Text1", texts.TitleText, {480, 120, 4815, 615}, boxGothic);
    built.name = AddTextBox(form, "Text3", texts.NameText, {6000, 120, 4095, 615}, boxGothic);
    built.instruction = AddTextBox(
            form, "Text2", texts.InstructionText, {480, 840, 8175, 615}, {FontName::PMincho, 12});

    for (const ButtonRow &entry : Buttons())
        AddButton(form, actions, entry);

    auto *list = new QListWidget(form);
    list->setObjectName(QStringLiteral("List1"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    list->setFont(FormFont(FontName::UIGothic, 11.25));
    Place(list, {120, 1800, 3735, 5910});
    built.kinds = list;

    for (const LabelRow &entry : Labels()) {
        QLabel *label = AddLabel(form, entry.Name, entry.Text, entry.Look);
        ApplyFont(label, entry.Font);
        Place(label, entry.Place);
        if (entry.Kept)
            built.*entry.Kept = label;
    }

    // The answer colour's swatch starts black; the settings take their colour from it.
    QLabel *swatch = built.answerSwatch;
    QPalette swatchPalette = swatch->palette();
    swatchPalette.setColor(QPalette::Window, ColorFromValue(0));
    swatch->setPalette(swatchPalette);
    swatch->setAutoFillBackground(true);

    const FontLook numberFont{FontName::PGothic, 24};
    const WorksheetSettings defaults; // each bar starts at its setting's default
    for (int i = 0; i < int(ScrollSettings().size()); ++i) {
        const ScrollSetting &setting = ScrollSettings()[i];
        const BarNames &names = ScrollBarNames()[i];
        const BarPlace &place = BarPlaces()[i];
        // A small thumb, dragged by steps, with room beside it to click.
        auto *bar = new StepScrollBar(Qt::Horizontal, form);
        bar->setStyle(FormStyle::of(form));
        bar->setObjectName(QLatin1String(names.Bar));
        bar->setRange(setting.Minimum, setting.Maximum);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        // Left goes down and right goes up, and the bar takes the keyboard like any control.
        bar->setInvertedControls(false);
        bar->setFocusPolicy(Qt::StrongFocus);
        const int start = defaults.*setting.Field;
        bar->setValue(start);
        Place(bar, {place.Left, place.Top, 855, 375});
        built.bars[i] = bar;

        QLabel *number
                = AddLabel(form, names.NumberLabel, ScrollLabelText(start), Bordered | Centred);
        ApplyFont(number, numberFont);
        Place(number, {place.Left, place.LabelTop, 855, 615});
        built.barNumbers[i] = number;
    }

    for (const FrameRow &entry : Frames())
        built.*entry.Group = AddFrame(form, entry);

    SetTabOrder(form);
    return built;
}
