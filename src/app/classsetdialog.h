#pragma once

#include "core/classset.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QSpinBox;

// まとめて作る: 枚数 (1 to 100), 答え (none, a page after each sheet, all at the end) and
// 出力 (a PDF file or the printer), every control reached by its mnemonic. An answer page
// after each sheet on the printer gets a note that the job prints one-sided.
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
    QLabel *m_oneSidedNote = nullptr; // shown for an answer page after each sheet on a printer
};
