#pragma once

#include "core/dialogs.h"
#include "core/fontchoice.h"
#include "core/worksheetsettings.h"

#include <QString>
#include <QStringList>

#include <array>

// What the main window's setting controls write. The window only wires its controls to
// these functions; the rules of each setting live here.

// The six settings set by a scroll bar (横に, 縦に, 左, 上, 左右, 上下), with their fields and
// ranges. A bar starts at its field's default.
struct ScrollSetting
{
    int WorksheetSettings::*Field;
    int Minimum;
    int Maximum;
};

const std::array<ScrollSetting, 6> &ScrollSettings();

// The bar of a field; the field must be one of the six.
const ScrollSetting &ScrollSettingOf(int WorksheetSettings::*field);

// A bar's value as its number label shows it: digits only, no blank.
QString ScrollLabelText(int value);

// Stores the number shown in a bar's label into the bar's field.
void StoreScrollSetting(WorksheetSettings &settings, int bar, const QString &labelText);

// Captions of the option buttons, in index order.
const QStringList &AnswerModeCaptions();
const QStringList &NumberingModeCaptions();

// The values the numbering buttons store, in index order.
const QStringList &NumberingModeValues();

// Option groups: each stores the value of the clicked button; an index outside the
// group stores nothing and returns false.
bool StoreAnswerMode(WorksheetSettings &settings, int index);
bool StoreNumberingMode(WorksheetSettings &settings, int index);
bool StorePaper(WorksheetSettings &settings, int index);

// The problem font: presets from the settings, then the dialog's choice is stored.
// Returns what the dialog gave, for the window's size and name labels.
FontChoice ChooseProblemFont(WorksheetSettings &settings, Dialogs &dialogs);

// The size as the label beside the font button shows it: one blank, then the number,
// with a fraction only when it has one (" 16", " 10.5").
QString FontSizeLabelText(float size);

enum class SheetTextFont { Title, Instruction, Name };

// Stores the font a text box took after its font button (name and size only).
void StoreSheetTextFont(WorksheetSettings &settings,
                        SheetTextFont which,
                        const FontChoice &boxFont);

// The answer colour: whatever the colour dialog returns is stored and returned.
quint32 ChooseAnswerColor(WorksheetSettings &settings, Dialogs &dialogs);
