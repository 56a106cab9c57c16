#pragma once

#include "core/worksheetsettings.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

// What 混ぜて作る chose: the kinds and their cells, and whether they are shuffled.
struct MixChoice
{
    std::vector<MixPart> Parts;
    bool Shuffled = false;

    bool operator==(const MixChoice &) const = default;
};

// 混ぜて作る: the year's kinds in a table, each with a box to tick (Space) and its number of
// problems (type a number, or F2); ticking a kind shares the cells evenly again, as
// 同じ数ずつ does. In a block per kind or shuffled. 作る is offered only while the choice
// makes a sheet; the line above the buttons says what is missing.
class MixDialog : public QDialog
{
public:
    MixDialog(int grade, const MixChoice &preset, int cells, QWidget *parent = nullptr);

    // What the controls show now, the kinds in list order.
    MixChoice choice() const;

private:
    void splitEvenly();
    void check();

    int m_grade;
    int m_cells;
    bool m_filling = false; // the table is being written, not edited
    QTableWidget *m_table = nullptr;
    QRadioButton *m_shuffled = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_make = nullptr;
};
