#pragma once

#include "core/classset.h"

#include <QDialog>

class QButtonGroup;
class QSpinBox;

// まとめて作る: 枚数 (1 to 100), 答え (none, a page after each sheet, all at the end) and
// 出力 (a PDF file or the printer), every control reached by its mnemonic.
class ClassSetDialog : public QDialog
{
public:
    explicit ClassSetDialog(const ClassSetChoice &preset, QWidget *parent = nullptr);

    // What the controls show now.
    ClassSetChoice choice() const;

private:
    QSpinBox *m_sheets = nullptr;
    QButtonGroup *m_answers = nullptr;
    QButtonGroup *m_output = nullptr;
};
