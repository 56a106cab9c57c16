#pragma once

#include "core/settingcontrols.h"

#include <QString>

#include <array>

class MainWindowActions;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;
class QWidget;

// The controls of the main window its handlers read and write after they are built.
struct MainWindowControls
{
    QListWidget *kinds = nullptr;      // List1
    QLineEdit *title = nullptr;        // Text1
    QLineEdit *instruction = nullptr;  // Text2
    QLineEdit *name = nullptr;         // Text3
    QLabel *problemFontSize = nullptr; // Label9
    QLabel *problemFontName = nullptr; // Label8
    QLabel *answerSwatch = nullptr;    // Label25
    // In the order of ScrollSettings(), each bar with the number label below it.
    std::array<QScrollBar *, 6> bars{};
    std::array<QLabel *, 6> barNumbers{};
    // The option groups, each button under its index in the group.
    QButtonGroup *years = nullptr;          // Option1, under 学年
    QButtonGroup *papers = nullptr;         // Option2, under 用紙サイズ
    QButtonGroup *answerModes = nullptr;    // Option3, under 答え
    QButtonGroup *numberingModes = nullptr; // Option4, under 問題番号
};

// Each scroll bar's object name and its number label's, and what a screen reader calls the
// bar and the unit of its number, in the order of ScrollSettings().
struct BarNames
{
    const char *Bar;
    const char *NumberLabel;
    QString Name; // the setting, as the labels beside the bar say it: "横に並べる問題の数"
    QString Unit; // "問", "㎜", "文字"
};
const std::array<BarNames, 6> &ScrollBarNames();

// A bar's accessible description: its range and unit ("1〜15 問").
QString BarDescription(const ScrollSetting &setting, const BarNames &names);

// The answer colour's swatch described for a screen reader, red in the low byte.
QString AnswerColourDescription(quint32 colour);

// Creates every control of the main window in its start state: place and size in twips,
// caption, font, colour, ranges and checked buttons. Each control's object name is its
// name on the form (Command2, List1, HScroll1 ...); the option buttons of a group share
// the group's name (Option1 ...) and carry their place in it as the property "index".
// Each button is connected to its action; nothing else is connected here.
MainWindowControls BuildMainWindowControls(QWidget *form, MainWindowActions &actions);
