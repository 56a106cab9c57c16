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

// A rectangle measured from the parent's top left corner: the form's for most controls, the
// frame's for an option button. A twip is 1/1440 inch.
struct Box
{
    int Left, Top, Width, Height; // twips
};

// What a screen reader says for a control: its name, in the words a sighted user reads
// beside it, and where that is not enough a description.
struct Spoken
{
    QString Name;
    QString Description = {}; // empty where the name says it all
};

// A button, what it looks like, what a press of it does and what it is called.
struct ButtonRow
{
    // Becomes the object name, which TabOrder() and the labels' Buddy entries repeat. Renaming a
    // button here without changing them drops it from the Tab chain, or leaves a label without a
    // buddy, with no error.
    const char *Name;
    QString Caption;
    Box Place;
    // Red is in the high byte here, 0xRRGGBB, the reverse of the answer colour in the settings. As
    // 0 means no colour, a black button cannot be asked for.
    QRgb Colour; // 0: the system's button colour
    FontLook Font;
    // Called through the interface, so the window's override runs. It is called without a null
    // check, so each row has to give one.
    void (MainWindowActions::*Handler)();
    Spoken Speech;
};

// OneLine: a name, kept on one line however tall the label (FormLabel::setOneLine()).
enum LabelLook { Plain = 0x0, Bordered = 0x1, Centred = 0x2, OneLine = 0x4 };
// Makes Bordered | Centred a LabelLooks; without the operators it would be an int, which does not
// convert to the field's type.
Q_DECLARE_FLAGS(LabelLooks, LabelLook)
Q_DECLARE_OPERATORS_FOR_FLAGS(LabelLooks)

struct LabelRow
{
    const char *Name;
    QString Text;
    Box Place;
    FontLook Font;
    LabelLooks Look;
    // A member of MainWindowControls to receive the pointer. Null suits a label whose text and
    // colour stay as the table gives them.
    QLabel *MainWindowControls::*Kept = nullptr; // where the window finds the label again
    Spoken Speech = {};                          // an empty name: the label's own text
    // Kept as a name because the scroll bars are made after the labels. Several labels may share
    // one control: 横に and 問 both name HScroll1.
    const char *Buddy = nullptr;                 // the control the label stands beside and names
};

// The position of a row in its frame's list becomes the button's id, which the window's handlers
// take as the chosen index. Reordering rows therefore changes what a click stores.
struct OptionRow
{
    QString Caption;
    Box Place;           // inside the frame
    QString Spoken = {}; // what a screen reader says; empty: the caption without its blanks
};

struct FrameRow
{
    const char *Name;
    QString Caption;
    Box Place;
    const char *GroupName;
    std::vector<OptionRow> Options;
    // Index of the option checked at the start. The window connects its handlers after the
    // controls are built, so this check stores nothing, and the index has to agree with the
    // default settings.
    int Checked;
    // The member that receives the finished group, so that the window can connect to it and check
    // buttons by id.
    QButtonGroup *MainWindowControls::*Group;
    bool OwnColour = false; // filled with the desktop's border colour, buttons and all
};

// Looks that several rows share; a look used in one row is written out there, and {} takes
// FontLook's own defaults.
const FontLook PGothic9_75Bold{FontName::PGothic, 9.75, true};
const FontLook PGothic11_25Bold{FontName::PGothic, 11.25, true};
const FontLook PGothic18{FontName::PGothic, 18};
const FontLook PGothic20_25{FontName::PGothic, 20.25};

const QString FontButtonCaption = QStringLiteral("ﾌｫﾝﾄ"); // half-width katakana

// The table is made on the first call and then kept. Row order decides the order of creation, not
// of Tab, which SetTabOrder lays down afterwards.
const std::vector<ButtonRow> &Buttons()
{
    // clang-format off
    static const std::vector<ButtonRow> buttons{
        {"Command4", FontButtonCaption, {120, 120, 375, 615}, 0, {}, &MainWindowActions::chooseTitleFont, {QStringLiteral("タイトルのフォント")}},
        {"Command6", FontButtonCaption, {5640, 120, 375, 615}, 0, {}, &MainWindowActions::chooseNameFont, {QStringLiteral("名前の欄のフォント")}},
        {"Command5", FontButtonCaption, {120, 840, 375, 615}, 0, {}, &MainWindowActions::chooseInstructionFont, {QStringLiteral("設問文のフォント")}},
        {"Command3", QStringLiteral("印刷"), {10440, 120, 1335, 735}, 0x80FF80, PGothic20_25, &MainWindowActions::print, {QStringLiteral("印刷"), QStringLiteral("いまの問題をプリンターに印刷します")}},
        {"Command9", QStringLiteral("終了"), {8880, 840, 1095, 615}, 0xE0E0E0, {}, &MainWindowActions::quit, {QStringLiteral("終了")}},
        // One leading blank.
        {"Command7", QStringLiteral(" 印刷イメージ"), {10440, 1080, 1335, 735}, 0xFFC080, PGothic9_75Bold, &MainWindowActions::showPreview, {QStringLiteral("印刷イメージ"), QStringLiteral("仕上がりを半分の大きさで見せます")}},
        {"Command2", QStringLiteral("問題作成"), {10440, 2040, 1335, 735}, 0x80FFFF, {FontName::PGothic, 14.25, true}, &MainWindowActions::generate, {QStringLiteral("問題作成"), QStringLiteral("選んだ種類の問題を新しく作ります")}},
        {"Command8", QStringLiteral("プリンターの設定"), {10200, 7200, 1455, 375}, 0xFFC0FF, {}, &MainWindowActions::showPrinterSetup, {QStringLiteral("プリンターの設定")}},
        {"Command10", QStringLiteral("ヘルプ"), {10200, 7680, 1455, 375}, 0xFFE0C0, {}, &MainWindowActions::showHelp, {QStringLiteral("ヘルプ")}},
        {"Command1", QStringLiteral("フォント"), {10440, 3000, 1335, 495}, 0xC0FFC0, {}, &MainWindowActions::chooseProblemFont, {QStringLiteral("問題のフォント")}},
        {"Command12", QStringLiteral("答えの色"), {8400, 7200, 855, 375}, 0xFFFFC0, {}, &MainWindowActions::chooseAnswerColor, {QStringLiteral("答えの色"), QStringLiteral("答えを書く色を選びます")}},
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
             Bordered | Centred,
             nullptr,
             {QStringLiteral("問題数")}},
            {"Label16",
             QStringLiteral("　余　　白"),
             {6360, 1800, 1815, 495},
             PGothic20_25,
             Bordered,
             nullptr,
             {QStringLiteral("余白")}},
            {"Label17",
             QStringLiteral("間　隔"),
             {8520, 1800, 1455, 495},
             PGothic18,
             Bordered | Centred,
             nullptr,
             {QStringLiteral("間隔")}},
            {"Label2",
             QStringLiteral("横に"),
             {4080, 3120, 735, 375},
             PGothic18,
             Plain,
             nullptr,
             {},
             "HScroll1"},
            {"Label4",
             QStringLiteral("縦に"),
             {4080, 4560, 735, 375},
             PGothic18,
             Plain,
             nullptr,
             {},
             "HScroll2"},
            {"Label6",
             QStringLiteral("問"),
             {5640, 3120, 495, 495},
             PGothic20_25,
             Plain,
             nullptr,
             {},
             "HScroll1"},
            {"Label7",
             QStringLiteral("問"),
             {5640, 4560, 495, 495},
             PGothic20_25,
             Plain,
             nullptr,
             {},
             "HScroll2"},
            {"Label15",
             QStringLiteral("上"),
             {6240, 3120, 495, 495},
             PGothic20_25,
             Plain,
             nullptr,
             {},
             "HScroll4"},
            {"Label13",
             QStringLiteral("左"),
             {6240, 4560, 495, 495},
             PGothic20_25,
             Plain,
             nullptr,
             {},
             "HScroll3"},
            {"Label11",
             QStringLiteral("㎜"),
             {7680, 3120, 495, 495},
             PGothic20_25,
             Plain,
             nullptr,
             {},
             "HScroll4"},
            {"Label10",
             QStringLiteral("㎜"),
             {7680, 4560, 495, 495},
             PGothic20_25,
             Plain,
             nullptr,
             {},
             "HScroll3"},
            {"Label18",
             QStringLiteral("左右"),
             {8280, 3120, 495, 495},
             PGothic11_25Bold,
             Plain,
             nullptr,
             {},
             "HScroll5"},
            {"Label20",
             QStringLiteral("上下"),
             {8280, 4560, 495, 495},
             PGothic11_25Bold,
             Plain,
             nullptr,
             {},
             "HScroll6"},
            {"Label22",
             QStringLiteral("文字"),
             {9720, 3120, 495, 495},
             PGothic11_25Bold,
             Plain,
             nullptr,
             {},
             "HScroll5"},
            {"Label23",
             QStringLiteral("文字"),
             {9720, 4560, 495, 495},
             PGothic11_25Bold,
             Plain,
             nullptr,
             {},
             "HScroll6"},
            {"Label9",
             QStringLiteral("16"),
             {10440, 3840, 615, 495},
             {FontName::PGothic, 15.75, true},
             Bordered | Centred,
             &MainWindowControls::problemFontSize,
             {{}, QStringLiteral("問題のフォントの大きさ")},
             "Command1"},
            {"Label24",
             QStringLiteral("ポイント"),
             {11160, 3960, 735, 255},
             PGothic9_75Bold,
             Plain,
             nullptr,
             {},
             "Command1"},
            {"Label8",
             FontName::Gothic,
             {10440, 4560, 1335, 495},
             {FontName::Gothic, 9.75, true},
             Bordered | OneLine,
             &MainWindowControls::problemFontName,
             {{}, QStringLiteral("問題のフォントの名前")},
             "Command1"},
            {"Label25",
             QString(),
             {9240, 7200, 735, 375},
             {},
             Bordered,
             &MainWindowControls::answerSwatch,
             {QStringLiteral("答えの色の見本")}},
    };
    return labels;
}

// Where each scroll bar stands; its number label is the same width, just below it.
struct BarPlace
{
    // Twips from the form's corner; the width of 855 and the height of 375 are the same for all
    // bars and are given where they are made.
    int Left, Top;
    // It is 360 below Top in each row. A bar at 2640 ends at 3015 and its label begins at 3000, so
    // the two overlap by 15 twips.
    int LabelTop;
};

// The order follows the settings and not the screen: the third bar, the left margin, stands at
// 4080, below the fourth, the top margin, at 2640.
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
            papers.push_back({paper.Caption, {240, 360 + 360 * index, 1095, 255}, paper.PaperName});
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
                 &MainWindowControls::years,
                 true},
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
                 // Read with their frame's caption: two controls of the window say なし.
                 {{answers[0], {240, 360, 1215, 375}, QStringLiteral("答えなし")},
                  {answers[1], {240, 840, 1215, 375}},
                  {answers[2], {240, 1320, 1215, 375}}},
                 0,
                 &MainWindowControls::answerModes},
                {"Frame4",
                 QStringLiteral("問題番号"),
                 {10200, 5280, 1455, 1815},
                 "Option4",
                 {{numbering[0], {240, 480, 855, 375}, QStringLiteral("問題番号なし")},
                  {numbering[1], {240, 1080, 1095, 615}}},
                 0,
                 &MainWindowControls::numberingModes},
        };
    }();
    return frames;
}

// The order Tab goes through the controls: the work first (year, kind, 問題作成, preview,
// print), then the settings from the top of the window down, 終了 where it stands beside the
// 設問文, and the buttons at the bottom.
// An option group stands for all of its buttons, of which Tab stops at the checked one.
const std::vector<const char *> &TabOrder()
{
    // clang-format off
    static const std::vector<const char *> order{
        "Option1", "List1", "Command2", "Command7", "Command3",
        "Command4", "Text1", "Command6", "Text3", "Command5", "Text2", "Command9",
        // 問題数 (横に, 縦に), 余白 (上, 左), 間隔 (左右, 上下)
        "HScroll1", "HScroll2", "HScroll4", "HScroll3", "HScroll5", "HScroll6",
        "Command1", "Option2", "Option3", "Option4", "Command12",
        "Command8", "Command10",
    };
    // clang-format on
    return order;
}

// Chains each control to the one before it. The search goes through all descendants, so option
// buttons inside their frames are found too. A name that matches nothing is skipped without
// notice, and its control keeps whatever place it had.
void SetTabOrder(QWidget *form)
{
    QWidget *previous = nullptr;
    // The first control in the list whose focus policy lets Tab stop at it. The focus it gets
    // below is what addMenuBar reads with focusWidget() and gives back after moving the controls
    // to another parent.
    QWidget *first = nullptr;
    for (const char *name : TabOrder()) {
        // In the order they were made, which for a group is the order of its buttons.
        for (QWidget *control : form->findChildren<QWidget *>(QLatin1String(name))) {
            // The very first control has nothing before it to be linked from.
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
            // Controls that Tab passes by still take their place in the chain, but must not be
            // given the starting focus.
            if (!first && (control->focusPolicy() & Qt::TabFocus))
                first = control;
        }
    }
    // The ring of Tab stops has no beginning of its own: the window opens on the first.
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

// The geometry is in the parent's coordinates, so the control needs its final parent, or one with
// the same origin for its children, for the box to hold.
void Place(QWidget *control, const Box &box)
{
    control->setGeometry(TwipsRect(control, box.Left, box.Top, box.Width, box.Height));
}

// Sets just the parts that are given. An empty one leaves the control as it is, which lets a
// caller add the other part later, as is done for the swatch's description.
void Speak(QWidget *control, const Spoken &speech)
{
    if (!speech.Name.isEmpty())
        control->setAccessibleName(speech.Name);
    if (!speech.Description.isEmpty())
        control->setAccessibleDescription(speech.Description);
}

void AddButton(QWidget *form, MainWindowActions &actions, const ButtonRow &entry)
{
    auto *button = new QPushButton(entry.Caption, form);
    QObject::connect(button, &QPushButton::clicked, form, [&actions, handler = entry.Handler] {
        (actions.*handler)();
    });
    button->setObjectName(QLatin1String(entry.Name));
    Speak(button, entry.Speech);
    ApplyFont(button, entry.Font);
    if (entry.Colour != 0) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, QColor::fromRgb(entry.Colour));
        button->setPalette(palette);
    }
    // A colour as a plain face, not the desktop's pale gradient; the caption whole, whatever
    // margins the desktop's buttons have.
    button->setStyle(FormStyle::of(form));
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
    label->setOneLine(look.testFlag(OneLine));
    return label;
}

// The text given is the starting one; the window reads the current text from the box whenever it
// needs the sheet's texts.
QLineEdit *AddTextBox(QWidget *form,
                      const char *name,
                      const QString &text,
                      const Box &box,
                      const FontLook &font,
                      const Spoken &speech)
{
    auto *edit = new QLineEdit(text, form);
    edit->setObjectName(QLatin1String(name));
    Speak(edit, speech);
    ApplyFont(edit, font);
    // A new line edit has its cursor at the end, and a text wider than the box would show its
    // tail.
    edit->setCursorPosition(0);
    Place(edit, box);
    return edit;
}

// Makes the frame and, inside it, one button per option, and returns the group that ties them
// together. The group is no widget, so it stays a child of the form when the window moves its
// widgets into the control area.
QButtonGroup *AddFrame(QWidget *form, const FrameRow &entry)
{
    auto *frame = new QGroupBox(entry.Caption, form);
    frame->setObjectName(QLatin1String(entry.Name));
    if (entry.OwnColour) {
        // The desktop's colour for borders, so that the frame stands apart from the window
        // in a dark scheme as in a light one; its buttons let it show through.
        QPalette palette = frame->palette();
        // Copies one role onto another within the frame's palette: Mid, which the desktop uses for
        // borders, becomes the background.
        palette.setColor(QPalette::Window, palette.color(QPalette::Mid));
        frame->setPalette(palette);
        // A child widget does not paint its own background by default, so the palette change alone
        // would not show.
        frame->setAutoFillBackground(true);
    }
    Place(frame, entry.Place);
    const QString groupName = QLatin1String(entry.GroupName);
    auto *group = new QButtonGroup(form);
    for (int i = 0; i < int(entry.Options.size()); ++i) {
        auto *option = new OptionButton(entry.Options[i].Caption, groupName, i, frame);
        Place(option, entry.Options[i].Place);
        // Without spoken text, the name OptionButton has by itself is left in place.
        if (!entry.Options[i].Spoken.isEmpty())
            option->setAccessibleName(entry.Options[i].Spoken);
        // Done before the button joins, so the group sends no signal for the starting choice.
        option->setChecked(i == entry.Checked);
        // The explicit id is what idToggled later reports. Without it Qt would give out negative
        // ids, which are no index into the model's lists.
        group->addButton(option, i);
    }
    return group;
}

} // namespace

// Entry i names the bar, the number label, the spoken name and the unit of ScrollSettings()[i].
// The assertion below compares the counts when compiling, but not the order, which has to be kept
// by hand.
const std::array<BarNames, 6> &ScrollBarNames()
{
    // clang-format off
    static const std::array<BarNames, 6> names{{
            {"HScroll1", "Label3", QStringLiteral("横に並べる問題の数"), QStringLiteral("問")},
            {"HScroll2", "Label5", QStringLiteral("縦に並べる問題の数"), QStringLiteral("問")},
            {"HScroll3", "Label12", QStringLiteral("左の余白"), QStringLiteral("㎜")},
            {"HScroll4", "Label14", QStringLiteral("上の余白"), QStringLiteral("㎜")},
            {"HScroll5", "Label19", QStringLiteral("問題の左右の間隔"), QStringLiteral("文字")},
            {"HScroll6", "Label21", QStringLiteral("問題の上下の間隔"), QStringLiteral("文字")},
    }};
    // clang-format on
    static_assert(std::tuple_size_v<std::decay_t<
                          decltype(ScrollSettings())>> == std::tuple_size_v<decltype(names)>);
    return names;
}

// The range and unit as one text: a setting from 1 to 10 counted in 問 gives "1〜10 問".
QString BarDescription(const ScrollSetting &setting, const BarNames &names)
{
    return QStringLiteral("%1〜%2 %3").arg(setting.Minimum).arg(setting.Maximum).arg(names.Unit);
}

// For example 0x0080FF gives red 255, green 128, blue 0; bits above the third byte are ignored.
// The window calls this again when another colour is chosen, so the swatch is described in the
// same form from the start.
QString AnswerColourDescription(quint32 colour)
{
    // Red in the low byte, as the settings keep it.
    return QStringLiteral("赤 %1、緑 %2、青 %3")
            .arg(colour & 0xFF)
            .arg((colour >> 8) & 0xFF)
            .arg((colour >> 16) & 0xFF);
}

MainWindowControls BuildMainWindowControls(QWidget *form, MainWindowActions &actions)
{
    MainWindowControls built;
    const SheetTexts texts;
    const FontLook boxGothic{FontName::PGothic, 20.25};
    built.title
            = AddTextBox(form,
                         "Text1",
                         texts.TitleText,
                         {480, 120, 4815, 615},
                         boxGothic,
                         {QStringLiteral("タイトル"), QStringLiteral("プリントのいちばん上の行")});
    built.name = AddTextBox(
            form,
            "Text3",
            texts.NameText,
            {6000, 120, 4095, 615},
            boxGothic,
            {QStringLiteral("名前の欄"), QStringLiteral("タイトルの右の、名前を書く欄")});
    built.instruction = AddTextBox(form,
                                   "Text2",
                                   texts.InstructionText,
                                   {480, 840, 8175, 615},
                                   {FontName::PMincho, 12},
                                   {QStringLiteral("設問文"), QStringLiteral("タイトルの下の行")});

    for (const ButtonRow &entry : Buttons())
        AddButton(form, actions, entry);

    auto *list = new QListWidget(form);
    list->setObjectName(QStringLiteral("List1"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    list->setFont(FormFont(FontName::UIGothic, 11.25));
    Speak(list, {QStringLiteral("問題の種類"), QStringLiteral("選んだ学年の問題の種類")});
    // The chosen kind stands out as plainly when the focus is elsewhere: a themed Windows
    // would turn it pale grey.
    QPalette listPalette = list->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        listPalette.setBrush(QPalette::Inactive, role, listPalette.brush(QPalette::Active, role));
    list->setPalette(listPalette);
    list->setStyle(FormStyle::of(form));
    Place(list, {120, 1800, 3735, 5910});
    built.kinds = list;

    // The labels name the controls they stand beside once those are made.
    std::vector<std::pair<QLabel *, const char *>> buddies;
    for (const LabelRow &entry : Labels()) {
        QLabel *label = AddLabel(form, entry.Name, entry.Text, entry.Look);
        ApplyFont(label, entry.Font);
        Place(label, entry.Place);
        Speak(label, entry.Speech);
        if (entry.Kept)
            built.*entry.Kept = label;
        if (entry.Buddy)
            buddies.emplace_back(label, entry.Buddy);
    }

    // The answer colour's swatch starts black; the settings take their colour from it.
    QLabel *swatch = built.answerSwatch;
    QPalette swatchPalette = swatch->palette();
    swatchPalette.setColor(QPalette::Window, ColorFromValue(0));
    swatch->setPalette(swatchPalette);
    swatch->setAutoFillBackground(true);
    swatch->setAccessibleDescription(AnswerColourDescription(0));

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
        Speak(bar, {names.Name, BarDescription(setting, names)});
        built.bars[i] = bar;

        QLabel *number
                = AddLabel(form, names.NumberLabel, ScrollLabelText(start), Bordered | Centred);
        ApplyFont(number, numberFont);
        Place(number, {place.Left, place.LabelTop, 855, 615});
        number->setAccessibleDescription(names.Name);
        number->setBuddy(bar);
        built.barNumbers[i] = number;
    }

    for (const FrameRow &entry : Frames())
        built.*entry.Group = AddFrame(form, entry);

    for (const auto &[label, buddy] : buddies)
        label->setBuddy(form->findChild<QWidget *>(QLatin1String(buddy)));

    SetTabOrder(form);
    return built;
}
