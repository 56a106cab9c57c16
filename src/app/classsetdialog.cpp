#include "app/classsetdialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// A titled group of radio buttons, one per caption, with ids in caption order.
QButtonGroup *addChoices(QDialog *dialog,
                         QVBoxLayout *layout,
                         const QString &title,
                         const QStringList &captions,
                         int checked)
{
    auto *box = new QGroupBox(title, dialog);
    auto *column = new QVBoxLayout(box);
    auto *group = new QButtonGroup(dialog);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions[i], box);
        group->addButton(button, i);
        column->addWidget(button);
        button->setChecked(i == checked);
    }
    layout->addWidget(box);
    return group;
}
} // namespace

ClassSetDialog::ClassSetDialog(const ClassSetChoice &preset, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("classSetDialog"));
    setWindowTitle(QStringLiteral("まとめて作る"));
    auto *layout = new QVBoxLayout(this);

    auto *form = new QFormLayout;
    m_sheets = new QSpinBox(this);
    m_sheets->setObjectName(QStringLiteral("sheets"));
    m_sheets->setRange(ClassSetChoice::MinimumSheets, ClassSetChoice::MaximumSheets);
    m_sheets->setValue(preset.Sheets);
    m_sheets->setSuffix(QStringLiteral(" 枚"));
    auto *sheetsLabel = new QLabel(QStringLiteral("枚数(&N):"), this);
    sheetsLabel->setBuddy(m_sheets);
    form->addRow(sheetsLabel, m_sheets);
    layout->addLayout(form);

    // The mnemonics follow the captions' own order: A, B, C and F, P.
    const QStringList &captions = AnswerPagesCaptions();
    m_answers = addChoices(this,
                           layout,
                           QStringLiteral("答え"),
                           {captions[0] + QStringLiteral("(&A)"),
                            captions[1] + QStringLiteral("(&B)"),
                            captions[2] + QStringLiteral("(&C)")},
                           int(preset.Answers));
    m_output = addChoices(this,
                          layout,
                          QStringLiteral("出力"),
                          {QStringLiteral("PDF ファイル(&F)"), QStringLiteral("プリンター(&P)")},
                          int(preset.Output));

    // A printer set to two-sided would put each answer page on the back of its sheet.
    m_oneSidedNote = new QLabel(QStringLiteral("1枚ずつ答えのページをつけてプリンターに出すときは、"
                                               "答えが問題の裏に刷られないよう、"
                                               "両面の設定のプリンターでも片面で印刷します。"),
                                this);
    m_oneSidedNote->setObjectName(QStringLiteral("oneSidedNote"));
    m_oneSidedNote->setWordWrap(true);
    layout->addWidget(m_oneSidedNote);
    const auto showNote = [this] {
        const ClassSetChoice chosen = choice();
        m_oneSidedNote->setVisible(chosen.Answers == AnswerPages::Each
                                   && chosen.Output == ClassSetOutput::Printer);
    };
    connect(m_answers, &QButtonGroup::idToggled, this, showNote);
    connect(m_output, &QButtonGroup::idToggled, this, showNote);
    showNote();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("作る"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_sheets->setFocus();
}

ClassSetChoice ClassSetDialog::choice() const
{
    ClassSetChoice chosen;
    chosen.Sheets = m_sheets->value();
    chosen.Answers = AnswerPages(m_answers->checkedId());
    chosen.Output = ClassSetOutput(m_output->checkedId());
    return chosen;
}
