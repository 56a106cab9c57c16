/*
 * Asks which kinds of problem to mix, how many of each and in what order, for a sheet of a fixed
 * number of cells. Ticking a kind runs splitEvenly(), which rewrites all the counts; changing a
 * count runs only check(), which reports whether the mix can be made. Both work from choice(),
 * which reads the controls afresh, so there is no second copy of the mix to keep in step.
 * m_filling silences the count signals while code sets the counts. The caller reads choice() for
 * the result.
 */
#include "app/mixdialog.h"

#include "core/kindcatalogue.h"
#include "core/mixplan.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

// The preset is read only here, to set the start state. The signals of the rows are connected near
// the end, since their slots reach check(), which needs m_shuffled, m_status and m_make to exist.
MixDialog::MixDialog(int grade, const MixChoice &preset, int cells, QWidget *parent)
    : QDialog(parent)
    , m_grade(grade)
    , m_cells(cells)
{
    setObjectName(QStringLiteral("mixDialog"));
    setWindowTitle(QStringLiteral("混ぜて作る"));
    auto *layout = new QVBoxLayout(this);

    m_chosen = new QLabel(this);
    m_chosen->setObjectName(QStringLiteral("mixChosen"));
    m_chosen->setWordWrap(true);
    m_chosen->setTextFormat(Qt::PlainText);
    layout->addWidget(m_chosen);

    // The group's title names the list for the reader, and Alt+K goes to its first kind.
    auto *kinds = new QGroupBox(
            QStringLiteral("混ぜる問題の種類(&K)（スペースで選び、数を入れます。合計 %1 問）")
                    .arg(cells),
            this);
    kinds->setObjectName(QStringLiteral("mixKinds"));
    auto *kindsColumn = new QVBoxLayout(kinds);
    m_area = new QScrollArea(kinds);
    m_area->setWidgetResizable(true);
    m_area->setFocusPolicy(Qt::NoFocus); // the rows take the focus, not the frame
    auto *rows = new QWidget(m_area);
    auto *grid = new QGridLayout(rows);
    grid->setColumnStretch(0, 1);
    const QStringList &labels = KindLabels(grade);
    m_filling = true;
    for (int row = 0; row < labels.size(); ++row) {
        // The preset's parts may come in any order; each row looks for its own index and takes the
        // first match. A kind that is not in the preset starts unticked with 0.
        const auto chosen = std::find_if(preset.Parts.begin(),
                                         preset.Parts.end(),
                                         [row](const MixPart &p) { return p.KindIndex == row; });
        auto *tick = new QCheckBox(labels[row], rows);
        tick->setObjectName(QStringLiteral("mixKind%1").arg(row));
        tick->setChecked(chosen != preset.Parts.end());
        auto *count = new QSpinBox(rows);
        count->setObjectName(QStringLiteral("mixCount%1").arg(row));
        // Set before the value: a spin box starts with a maximum of 99 and would cut a larger
        // preset count down to it.
        count->setRange(0, cells);
        count->setSuffix(QStringLiteral(" 問"));
        count->setAccessibleName(QStringLiteral("%1の問題の数").arg(labels[row]));
        count->setValue(chosen != preset.Parts.end() ? chosen->Cells : 0);
        count->setEnabled(tick->isChecked());
        grid->addWidget(tick, row, 0);
        grid->addWidget(count, row, 1);
        // The filter sees these events before the widgets do: focus on either one scrolls the row
        // into view, and the arrow keys are taken from the tick alone.
        tick->installEventFilter(this);
        count->installEventFilter(this);
        // A row's position in m_rows is its kind's index; choice() and check() rely on that, so
        // rows must be added in label order with none left out.
        m_rows.push_back({tick, count});
    }
    m_filling = false;
    m_area->setWidget(rows);
    kindsColumn->addWidget(m_area);
    layout->addWidget(kinds, 1);

    auto *even = new QPushButton(QStringLiteral("同じ数ずつ(&E)"), this);
    even->setObjectName(QStringLiteral("evenSplit"));
    // An auto-default button would take Enter while it has the focus; without that, Enter is left
    // to the dialog's default button.
    even->setAutoDefault(false);
    connect(even, &QPushButton::clicked, this, &MixDialog::splitEvenly);
    auto *evenRow = new QHBoxLayout;
    evenRow->addWidget(even);
    evenRow->addStretch();
    layout->addLayout(evenRow);

    auto *order = new QGroupBox(QStringLiteral("並べ方"), this);
    auto *orderColumn = new QVBoxLayout(order);
    auto *blocks = new QRadioButton(QStringLiteral("種類ごとにまとめて並べる(&B)"), order);
    blocks->setObjectName(QStringLiteral("blocks"));
    m_shuffled = new QRadioButton(QStringLiteral("ばらばらに並べる(&R)"), order);
    m_shuffled->setObjectName(QStringLiteral("shuffled"));
    auto *group = new QButtonGroup(this);
    group->addButton(blocks);
    group->addButton(m_shuffled);
    orderColumn->addWidget(blocks);
    orderColumn->addWidget(m_shuffled);
    (preset.Shuffled ? m_shuffled : blocks)->setChecked(true);
    layout->addWidget(order);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("mixStatus"));
    m_status->setWordWrap(true);
    m_status->setTextFormat(Qt::PlainText);
    layout->addWidget(m_status);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_make = buttons->button(QDialogButtonBox::Ok);
    m_make->setText(QStringLiteral("作る"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    // Goes to the accept() of this class, which may keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &MixDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    for (const Row &row : m_rows) {
        connect(row.Tick, &QCheckBox::toggled, this, [this, count = row.Count](bool on) {
            count->setEnabled(on);
            if (!m_filling)
                splitEvenly(); // a kind added or taken away: an even split to start from
        });
        connect(row.Count, &QSpinBox::valueChanged, this, [this] {
            if (!m_filling)
                check();
        });
    }
    // Counts that do not add up (the window's own kind comes with none) start evenly split,
    // so that what the dialog opens on is what 作る makes.
    int sum = 0;
    // With 20 cells, a preset of one kind at 0 sums to 0 and is split; 12 and 8 sum to 20 and are
    // kept as they came. An empty preset has nothing to split and is only checked.
    for (const MixPart &part : preset.Parts)
        sum += part.Cells;
    if (!preset.Parts.empty() && sum != cells)
        splitEvenly();
    else
        check();
    resize(560, 520);

    // The focus opens on the first ticked kind, scrolled into view.
    const auto first = std::find_if(
            m_rows.begin(), m_rows.end(), [](const Row &r) { return r.Tick->isChecked(); });
    if (!m_rows.empty())
        (first != m_rows.end() ? first->Tick : m_rows.front().Tick)->setFocus();
}

// Parts come out in row order, whatever order the preset had. A ticked kind with a count of 0 is
// included, so it is left to MixProblem() to judge.
MixChoice MixDialog::choice() const
{
    MixChoice chosen;
    for (int row = 0; row < int(m_rows.size()); ++row) {
        if (m_rows[row].Tick->isChecked())
            chosen.Parts.push_back({row, m_rows[row].Count->value()});
    }
    chosen.Shuffled = m_shuffled->isChecked();
    return chosen;
}

// 作る stays enabled while the mix has a problem. Pressing it then refreshes the status line, which
// says what is wrong, and the dialog stays open with its entries kept.
void MixDialog::accept()
{
    check();
    if (MixProblem(m_grade, choice().Parts, m_cells).isEmpty())
        QDialog::accept();
}

bool MixDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A kind reached by arrow or Tab comes into view.
    if (event->type() == QEvent::FocusIn) {
        if (auto *widget = qobject_cast<QWidget *>(watched))
            m_area->ensureWidgetVisible(widget);
    }
    // Up and down go from kind to kind, as in a list (a count's own arrows change it).
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const auto row = std::find_if(m_rows.begin(), m_rows.end(), [watched](const Row &r) {
            return r.Tick == watched;
        });
        // At either end the row stays the same, and the key is still consumed so that it does not
        // reach the check box. Moving the focus sends a FocusIn back through this filter, which
        // scrolls the new row into view.
        if (row != m_rows.end() && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            const auto next = key == Qt::Key_Up ? (row == m_rows.begin() ? row : row - 1)
                                                : (row + 1 == m_rows.end() ? row : row + 1);
            next->Tick->setFocus(key == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Counts typed before are overwritten. The shares go to the ticked rows from the top: with rows 1
// and 3 ticked, row 1 gets split[0] and row 3 split[1], the others 0. EvenSplit() must return a
// share for each ticked kind, as next is not checked against its size.
void MixDialog::splitEvenly()
{
    const MixChoice chosen = choice();
    const std::vector<int> split = EvenSplit(m_cells, int(chosen.Parts.size()));
    // Without this, each setValue() that changes a count would run check() on a half-filled mix;
    // the one call at the end sees the finished counts.
    m_filling = true;
    size_t next = 0;
    for (const Row &row : m_rows)
        row.Count->setValue(row.Tick->isChecked() ? split[next++] : 0);
    m_filling = false;
    check();
}

// Reports and never changes a count or a tick, so it can run after any change. An empty text from
// MixProblem() means the mix can be made, and the status line then shows the total instead.
void MixDialog::check()
{
    const MixChoice chosen = choice();
    QStringList named;
    int sum = 0;
    for (const MixPart &part : chosen.Parts) {
        named.append(QStringLiteral("%1（%2 問）")
                             .arg(m_rows[part.KindIndex].Tick->text())
                             .arg(part.Cells));
        sum += part.Cells;
    }
    m_chosen->setText(named.isEmpty() ? QStringLiteral("選んだ種類：まだありません。")
                                      : QStringLiteral("選んだ種類：%1").arg(named.join(u'、')));
    const QString problem = MixProblem(m_grade, chosen.Parts, m_cells);
    const QString status
            = problem.isEmpty() ? QStringLiteral("合計 %1 問です。").arg(sum) : problem;
    m_status->setText(status);
    // The controls carry the line in their description: Qt tells a screen reader of the
    // change, which it says where the focus is.
    for (const Row &row : m_rows) {
        row.Tick->setAccessibleDescription(status);
        row.Count->setAccessibleDescription(status);
    }
    // Gets the problem alone, not the total: the description is empty when there is nothing to put
    // right.
    m_make->setAccessibleDescription(problem);
}
