/*
 * Builds the checkable entries of two submenus and later ticks and enables them from the worksheet
 * settings. FillDrillMenus runs first: it creates one action for each row of the sign, size and
 * header-field tables, connects it to a caller's handler and returns the pointers in table order.
 * Show walks the same tables and pairs each row with its action by index, so both must keep that
 * order. The entries change no settings themselves; the handlers do that, and the caller then
 * calls Show.
 */
#include "app/drillmenus.h"

#include "core/drillheader.h"
#include "core/griddrill.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {
// Joining the group makes the entry exclusive with the others in it, as a QActionGroup is by
// default.
QAction *choice(QMenu *menu, QActionGroup *group, const QString &text, const char *name)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    action->setActionGroup(group);
    return action;
}

// One mnemonic a field, in the field table's order.
constexpr char FieldKeys[] = {'D', 'K', 'T', 'J'};
constexpr char SizeKeys[] = {'A', 'B', 'C'};
} // namespace

// Signs must not be empty here, so the menus have to be filled first. setChecked does not emit
// triggered, so ticking from the settings never calls a handler back.
void DrillMenus::Show(const WorksheetSettings &settings) const
{
    const bool drill = IsGridDrill(settings);
    Signs.front()->setChecked(!drill);
    // Action 0 is the entry for no grid, so table row i belongs to action i + 1: row 0 ticks
    // Signs[1].
    for (size_t i = 0; i < GridSigns().size() && i + 1 < Signs.size(); ++i)
        Signs[i + 1]->setChecked(drill && GridSigns()[i].Sign == settings.GridSign);
    for (size_t i = 0; i < GridSizes().size() && i < Sizes.size(); ++i) {
        Sizes[i]->setChecked(GridSizes()[i].Caption == settings.GridSize);
        Sizes[i]->setEnabled(drill);
    }
    FromOne->setChecked(settings.GridFromOne);
    FromOne->setEnabled(drill && settings.GridSign == QStringLiteral("×"));
    const auto &fields = DrillHeaderFields();
    for (size_t i = 0; i < fields.size() && i < Fields.size(); ++i)
        Fields[i]->setChecked(settings.*fields[i].Flag);
}

DrillMenus FillDrillMenus(QMenu *grid, QMenu *header, const DrillMenuHandlers &handlers)
{
    DrillMenus built;
    auto *signs = new QActionGroup(grid);
    QAction *none = choice(
            grid, signs, QStringLiteral("なし（問題の種類から作る）(&N)"), "actionGridNone");
    // The handler is copied into the lambda, because the connection outlives the reference passed
    // in.
    QObject::connect(none, &QAction::triggered, grid, [h = handlers.ChooseSign] { h(QString()); });
    built.Signs.push_back(none);
    int key = 1;
    for (const GridSign &sign : GridSigns()) {
        QAction *action = choice(grid,
                                 signs,
                                 QStringLiteral("%1(&%2)").arg(sign.Title).arg(key++),
                                 "actionGridSign");
        QObject::connect(action,
                         &QAction::triggered,
                         grid,
                         [h = handlers.ChooseSign, s = sign.Sign] { h(s); });
        built.Signs.push_back(action);
    }

    grid->addSeparator();
    auto *sizes = new QActionGroup(grid);
    for (size_t i = 0; i < GridSizes().size(); ++i) {
        const GridSize &size = GridSizes()[i];
        QAction *action = choice(
                grid,
                sizes,
                QStringLiteral("%1 ます(&%2)").arg(size.Caption).arg(QLatin1Char(SizeKeys[i % 3])),
                "actionGridSize");
        QObject::connect(action,
                         &QAction::triggered,
                         grid,
                         [h = handlers.ChooseSize, c = size.Caption] { h(c); });
        built.Sizes.push_back(action);
    }

    grid->addSeparator();
    built.FromOne = grid->addAction(QStringLiteral("かけ算を 1〜9 で(&F)"));
    built.FromOne->setObjectName(QStringLiteral("actionGridFromOne"));
    built.FromOne->setCheckable(true);
    QObject::connect(
            built.FromOne, &QAction::triggered, grid, [h = handlers.ToggleFromOne] { h(); });

    const auto &fields = DrillHeaderFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        // These entries join no group, so several can be ticked at once.
        QAction *action = header->addAction(QStringLiteral("%1(&%2)")
                                                    .arg(fields[i].Caption)
                                                    .arg(QLatin1Char(FieldKeys[i % 4])));
        action->setObjectName(QStringLiteral("actionHeader_%1").arg(QLatin1String(fields[i].Word)));
        action->setCheckable(true);
        QObject::connect(action,
                         &QAction::triggered,
                         header,
                         [h = handlers.ToggleField, f = fields[i].Flag] { h(f); });
        built.Fields.push_back(action);
    }
    return built;
}
