#pragma once

#include "core/sheetwords.h"

#include <QString>
#include <QtGlobal>

#include <vector>

// One kind of a mixed sheet: its row in the year's list and how many cells of the grid it
// fills.
struct MixPart
{
    int KindIndex = 0;
    int Cells = 0;

    bool operator==(const MixPart &) const = default;
};

// Every choice that shapes a sheet. The member initialisers are the start-up defaults;
// nothing is saved, so every run of the program begins from them.
struct WorksheetSettings
{
    int Grade = 3;       // school year, 1 to 3
    int KindIndex = -1;  // row in the current year's kind list, -1 for none chosen
    int Columns = 2;     // problems across, 1 to 15
    int Rows = 10;       // problems down, 1 to 100
    int LeftMargin = 15; // millimetres, 1 to 120
    int TopMargin = 15;  // millimetres, 1 to 50
    int ColumnGap = 3;   // blanks after each problem, 1 to 20
    int LineGap = 1;     // blank lines after each row of problems, 0 to 15

    QString ProblemFontName = FontName::Gothic;
    float ProblemFontSize = 16;
    QString TitleFontName = FontName::Gothic;
    float TitleFontSize = 20;
    QString InstructionFontName = FontName::Mincho;
    float InstructionFontSize = 16;
    QString NameFontName = FontName::Gothic;
    float NameFontSize = 20;

    // Stored as the captions of their option buttons and compared as texts.
    QString AnswerMode = Mode::Off;    // Mode::Off, Mode::On or Mode::Below
    QString NumberingMode = Mode::Off; // Mode::Off or Mode::On

    // 筆算の形で並べる: problems that have a column form are written as columns.
    bool ColumnsForm = false;
    // マス目をつける: the column form drawn on a notebook's squares, with carry squares.
    bool Squares = false;

    // 同じ問題を出さない: the problems printed on a sheet all differ where the kind allows.
    bool NoRepeats = false;

    // 問題を混ぜる: the kinds of the year on a mixed sheet, in the order of their blocks;
    // empty for a sheet of the one kind at KindIndex (which is the first part's on a mixed
    // sheet). Shuffled, the cells are placed in a random order instead of a block per kind.
    std::vector<MixPart> Mix;
    bool MixShuffled = false;

    // The drill header's fields beside the title and name line; all off, the sheet is as it
    // always was.
    bool HeaderDate = false;  // 　月　日
    bool HeaderClass = false; // 　年　組　番
    bool HeaderScore = false; // 　／n, n the problems printed
    bool HeaderTime = false;  // かかった時間　　分　　秒

    // 百ます計算: the sign of the grid (＋, － or ×), empty for a sheet of the kinds; the size as
    // its caption; × with the numbers 1 to 9 instead of 0 to 9.
    QString GridSign;
    QString GridSize = QStringLiteral("10×10");
    bool GridFromOne = false;

    QString PaperName = QStringLiteral("B5縦");
    int PaperHeight = 257; // millimetres
    int PaperWidth = 182;  // millimetres

    // Red in the low byte, then green, then blue; 0 is black.
    quint32 AnswerColor = 0;

    // Field by field, so a field added later is compared too.
    bool operator==(const WorksheetSettings &) const = default;
};

// Puts every field back to its start value; the answer colour comes from the swatch.
void LoadDefaultSettings(WorksheetSettings &settings, quint32 swatchColor);
