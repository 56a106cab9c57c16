#pragma once

#include <QString>

#include <array>

struct PaperChoice
{
    QString Caption; // the option button's caption
    QString PaperName;
    int PaperHeight; // millimetres
    int PaperWidth;  // millimetres
};

// The six papers of the 用紙サイズ group, in button order.
const std::array<PaperChoice, 6> &PaperTable();
