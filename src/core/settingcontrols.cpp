/*
 * Applies the main window's controls to settings the caller owns. The scroll bars share one table
 * that ties a field to its range, and the option groups turn a button's index into the stored
 * value, refusing an index outside the group before anything is written. Fonts and the answer
 * colour come from the Dialogs passed in and are stored as returned.
 */
#include "core/settingcontrols.h"

#include "core/papertable.h"

// A row's position is the bar number StoreScrollSetting takes, so reordering the rows changes
// which field a bar writes.
const std::array<ScrollSetting, 6> &ScrollSettings()
{
    static const std::array<ScrollSetting, 6> bars{{
            {&WorksheetSettings::Columns, 1, 15},
            {&WorksheetSettings::Rows, 1, 100},
            {&WorksheetSettings::LeftMargin, 1, 120},
            {&WorksheetSettings::TopMargin, 1, 50},
            {&WorksheetSettings::ColumnGap, 1, 20},
            {&WorksheetSettings::LineGap, 0, 15},
    }};
    return bars;
}

// Compares member pointers, not values, so two fields that hold the same number stay apart.
const ScrollSetting &ScrollSettingOf(int WorksheetSettings::*field)
{
    for (const ScrollSetting &bar : ScrollSettings()) {
        if (bar.Field == field)
            return bar;
    }
    Q_UNREACHABLE();
}

QString ScrollLabelText(int value)
{
    return QString::number(value);
}

// An unknown bar or a text that is no whole number leaves the settings as they were. A number out
// of range is clamped: "130" for the left margin stores 120.
void StoreScrollSetting(WorksheetSettings &settings, int bar, const QString &labelText)
{
    if (bar < 0 || bar >= int(ScrollSettings().size()))
        return;
    const ScrollSetting &row = ScrollSettings()[bar];
    bool ok = false;
    const int value = labelText.trimmed().toInt(&ok);
    if (ok)
        settings.*row.Field = std::clamp(value, row.Minimum, row.Maximum);
}

// These captions are also the values StoreAnswerMode writes, so rewording one changes the stored
// setting.
const QStringList &AnswerModeCaptions()
{
    static const QStringList captions{Mode::Off, Mode::On, Mode::Below};
    return captions;
}

const QStringList &NumberingModeCaptions()
{
    // "あり", four U+3000, "（⑳まで）"
    static const QStringList captions{Mode::Off, QStringLiteral("あり　　　　（⑳まで）")};
    return captions;
}

bool StoreAnswerMode(WorksheetSettings &settings, int index)
{
    if (index < 0 || index >= AnswerModeCaptions().size())
        return false;
    settings.AnswerMode = AnswerModeCaptions()[index];
    return true;
}

// StoreNumberingMode takes its value from here and not from the caption, which carries extra text;
// both lists must keep the same order.
const QStringList &NumberingModeValues()
{
    static const QStringList values{Mode::Off, Mode::On};
    return values;
}

bool StoreNumberingMode(WorksheetSettings &settings, int index)
{
    if (index < 0 || index >= NumberingModeValues().size())
        return false;
    settings.NumberingMode = NumberingModeValues()[index];
    return true;
}

// Name, height and width are copied together, so the settings do not mix two papers.
bool StorePaper(WorksheetSettings &settings, int index)
{
    if (index < 0 || index >= int(PaperTable().size()))
        return false;
    const PaperChoice &paper = PaperTable()[index];
    settings.PaperName = paper.PaperName;
    settings.PaperHeight = paper.PaperHeight;
    settings.PaperWidth = paper.PaperWidth;
    return true;
}

FontChoice ChooseProblemFont(WorksheetSettings &settings, Dialogs &dialogs)
{
    const FontChoice chosen
            = dialogs.chooseFont({settings.ProblemFontName, settings.ProblemFontSize});
    settings.ProblemFontSize = chosen.Size;
    settings.ProblemFontName = chosen.Name;
    return chosen;
}

QString FontSizeLabelText(float size)
{
    // 'g' with enough digits drops a zero fraction and keeps a real one (10.5, 20.25).
    return QLatin1Char(' ') + QString::number(double(size), 'g', 6);
}

void StoreSheetTextFont(WorksheetSettings &settings, SheetTextFont which, const FontChoice &boxFont)
{
    switch (which) {
    case SheetTextFont::Title:
        settings.TitleFontSize = boxFont.Size;
        settings.TitleFontName = boxFont.Name;
        break;
    case SheetTextFont::Instruction:
        settings.InstructionFontName = boxFont.Name;
        settings.InstructionFontSize = boxFont.Size;
        break;
    case SheetTextFont::Name:
        settings.NameFontName = boxFont.Name;
        settings.NameFontSize = boxFont.Size;
        break;
    }
}

quint32 ChooseAnswerColor(WorksheetSettings &settings, Dialogs &dialogs)
{
    settings.AnswerColor = dialogs.chooseColor();
    return settings.AnswerColor;
}
