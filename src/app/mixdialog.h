#pragma once

#include "core/worksheetsettings.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;

// What 混ぜて作る chose: the kinds and their cells, and whether they are shuffled.
struct MixChoice
{
    std::vector<MixPart> Parts;
    bool Shuffled = false;

    bool operator==(const MixChoice &) const = default;
};

// 混ぜて作る: the year's kinds, each a check box (Space ticks it, Up and Down go from
// kind to kind) with its number of problems beside it; ticking a kind shares the cells
// evenly again, as 同じ数ずつ does. Plain check boxes and spin boxes, which screen readers
// read with their state and value. The line above the list names every ticked kind with
// its count, so that no kind out of view is made unseen; the line above the buttons gives
// the total, or what to change. In a block per kind or shuffled.
class MixDialog : public QDialog
{
public:
    MixDialog(int grade, const MixChoice &preset, int cells, QWidget *parent = nullptr);

    // What the controls show now, the kinds in list order.
    MixChoice choice() const;

    // 作る: closes only with a choice that makes a sheet; otherwise the status line says
    // what to change, and the dialog stays.
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row
    {
        QCheckBox *Tick;
        QSpinBox *Count;
    };

    void splitEvenly();
    void check();

    int m_grade;
    int m_cells;
    bool m_filling = false; // the counts are being written, not edited
    std::vector<Row> m_rows;
    QScrollArea *m_area = nullptr;
    QLabel *m_chosen = nullptr;
    QRadioButton *m_shuffled = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_make = nullptr;
};
