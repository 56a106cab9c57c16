/*
 * Lets the user tick kinds of problem and divide a fixed number of cells among them. The table
 * itself holds the state: choice() reads it back, and both splitEvenly() and check() work from
 * that reading. Edits arrive through itemChanged, where a changed tick splits the cells anew and a
 * changed number is only checked. Either way control ends in check(), which sets the status line
 * and enables or disables the OK button. m_filling mutes the handler while the code itself writes
 * to the table.
 */
#include "app/mixdialog.h"

#include "core/kindcatalogue.h"
#include "core/mixplan.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Column positions in the table; the header labels are given in the same order.
enum Column { KindColumn, CellsColumn };
} // namespace

// The preset is shown as it is, even if its numbers do not add up to cells; the check at the end
// then reports it.
MixDialog::MixDialog(int grade, const MixChoice &preset, int cells, QWidget *parent)
    : QDialog(parent)
    , m_grade(grade)
    , m_cells(cells)
{
    setObjectName(QStringLiteral("mixDialog"));
    setWindowTitle(QStringLiteral("混ぜて作る"));
    auto *layout = new QVBoxLayout(this);

    // choice() and splitEvenly() use both items of every row without a null check, so KindCount
    // must agree with the number of labels that fill the rows below.
    m_table = new QTableWidget(KindCount(grade), 2, this);
    m_table->setObjectName(QStringLiteral("mixKinds"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("問題の種類"), QStringLiteral("問題の数")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(KindColumn, QHeaderView::Stretch);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::DoubleClicked);
    m_table->setTabKeyNavigation(false); // Tab goes on to the next control
    m_filling = true;
    const QStringList &labels = KindLabels(grade);
    for (int row = 0; row < labels.size(); ++row) {
        // A preset part is matched by its kind index, so the order of the parts does not matter.
        // If an index occurs twice the first part counts, and one beyond the list is ignored.
        const auto chosen = std::find_if(preset.Parts.begin(),
                                         preset.Parts.end(),
                                         [row](const MixPart &p) { return p.KindIndex == row; });
        auto *kind = new QTableWidgetItem(labels[row]);
        // Without ItemIsEditable the edit triggers above do not open an editor on the kind's name;
        // only its box can be changed.
        kind->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        kind->setCheckState(chosen != preset.Parts.end() ? Qt::Checked : Qt::Unchecked);
        m_table->setItem(row, KindColumn, kind);
        auto *count = new QTableWidgetItem;
        // Stored as an int rather than as text, so the default editor is a number box and choice()
        // can read the value with toInt().
        count->setData(Qt::EditRole, chosen != preset.Parts.end() ? chosen->Cells : 0);
        m_table->setItem(row, CellsColumn, count);
    }
    m_filling = false;
    m_table->setCurrentCell(0, KindColumn);
    auto *tableLabel = new QLabel(
            QStringLiteral("混ぜる問題の種類(&K)（スペースで選び、数を入れます。合計 %1 問）:")
                    .arg(cells),
            this);
    tableLabel->setBuddy(m_table);
    layout->addWidget(tableLabel);
    layout->addWidget(m_table);

    auto *even = new QPushButton(QStringLiteral("同じ数ずつ(&E)"), this);
    even->setObjectName(QStringLiteral("evenSplit"));
    // Push buttons in a dialog are auto-default; turned off here so that Enter does not overwrite
    // the typed numbers with an even split.
    even->setAutoDefault(false);
    connect(even, &QPushButton::clicked, this, &MixDialog::splitEvenly);
    auto *evenRow = new QHBoxLayout;
    evenRow->addWidget(even);
    evenRow->addStretch();
    layout->addLayout(evenRow);

    auto *order = new QGroupBox(QStringLiteral("並べ方"), this);
    auto *orderColumn = new QVBoxLayout(order);
    auto *blocks = new QRadioButton(QStringLiteral("種類ごとにまとめて並べる(&B)"), order);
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
    layout->addWidget(m_status);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_make = buttons->button(QDialogButtonBox::Ok);
    m_make->setText(QStringLiteral("作る"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Connected only after m_status and m_make exist, because check() uses both. Ticks and typed
    // numbers both arrive as itemChanged, and the column tells them apart.
    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (m_filling)
            return;
        if (item->column() == KindColumn)
            splitEvenly(); // a kind added or taken away: an even split to start from
        else
            check();
    });
    check();
    resize(520, 480);
}

// Only ticked rows are taken, so a number typed beside an unticked kind has no effect. A ticked
// kind with 0 cells is still included, leaving it to check() to judge.
MixChoice MixDialog::choice() const
{
    MixChoice chosen;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, KindColumn)->checkState() == Qt::Checked)
            chosen.Parts.push_back(
                    {row, m_table->item(row, CellsColumn)->data(Qt::EditRole).toInt()});
    }
    chosen.Shuffled = m_shuffled->isChecked();
    return chosen;
}

// The shares are handed out in row order: with rows 1 and 4 ticked, EvenSplit is asked for two
// parts, row 1 gets split[0] and row 4 gets split[1]. Every other row is set to 0. With nothing
// ticked, split is never indexed.
void MixDialog::splitEvenly()
{
    const MixChoice chosen = choice();
    const std::vector<int> split = EvenSplit(m_cells, int(chosen.Parts.size()));
    // Each setData below emits itemChanged; unmuted, the handler would run check() on a
    // half-written table for every changed row.
    m_filling = true;
    size_t next = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const bool ticked = m_table->item(row, KindColumn)->checkState() == Qt::Checked;
        m_table->item(row, CellsColumn)->setData(Qt::EditRole, ticked ? split[next++] : 0);
    }
    m_filling = false;
    // Run once here because the handler was muted during the writing.
    check();
}

// MixProblem returns an empty text when the choice makes a sheet; that one answer decides both the
// message and whether OK can be pressed.
void MixDialog::check()
{
    const QString problem = MixProblem(m_grade, choice().Parts, m_cells);
    m_status->setText(problem.isEmpty() ? QStringLiteral("合計 %1 問です。").arg(m_cells)
                                        : problem);
    m_make->setEnabled(problem.isEmpty());
}
