#include "app/classsetdialog.h"

#include "app/widgets/optionbutton.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <vector>

namespace {
// A choice's caption and the mnemonic letter after it.
struct Choice
{
    QString Caption;
    QChar Mnemonic;
};

// A titled group of radio buttons, one per choice, with ids in choice order. Each is read
// out by its caption alone, without the mnemonic's "(A)"; Tab into the group lands on the
// checked one.
QButtonGroup *addChoices(QDialog *dialog,
                         QVBoxLayout *layout,
                         const QString &title,
                         const std::vector<Choice> &choices,
                         int checked)
{
    auto *box = new QGroupBox(title, dialog);
    auto *column = new QVBoxLayout(box);
    auto *group = new QButtonGroup(dialog);
    for (int i = 0; i < int(choices.size()); ++i) {
        const Choice &choice = choices[i];
        auto *button = new QRadioButton(
                QStringLiteral("%1(&%2)").arg(choice.Caption, choice.Mnemonic), box);
        button->setAccessibleName(choice.Caption);
        group->addButton(button, i);
        column->addWidget(button);
        button->setChecked(i == checked);
        TabStopWhileChecked(button);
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
    // Read out as what it sets, not as its label with the mnemonic ("枚数(N):").
    m_sheets->setAccessibleName(QStringLiteral("枚数"));
    m_sheets->setAccessibleDescription(QStringLiteral("%1〜%2 枚")
                                               .arg(ClassSetChoice::MinimumSheets)
                                               .arg(ClassSetChoice::MaximumSheets));
    auto *sheetsLabel = new QLabel(QStringLiteral("枚数(&N):"), this);
    sheetsLabel->setBuddy(m_sheets);
    form->addRow(sheetsLabel, m_sheets);
    layout->addLayout(form);

    // The mnemonics follow the captions' own order: A, B, C and F, P.
    const QStringList &captions = AnswerPagesCaptions();
    m_answers = addChoices(this,
                           layout,
                           QStringLiteral("答え"),
                           {{captions[0], u'A'}, {captions[1], u'B'}, {captions[2], u'C'}},
                           int(preset.Answers));
    m_output = addChoices(
            this,
            layout,
            QStringLiteral("出力"),
            {{QStringLiteral("PDF ファイル"), u'F'}, {QStringLiteral("プリンター"), u'P'}},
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
