#pragma once

#include <QString>

#include <utility>

struct OptionReading;

// The readers of the options that choose a sheet's problems: the year, the kind or the kinds
// mixed, or a 百ます grid in their place.

// The years that have kinds: 1 to 3.
std::pair<int, int> YearRange();
QString ReadYear(OptionReading &r, const QString &given);
// The kind by its row, or by its label, which names the year as well; several, separated by
// commas, make a mixed sheet in the order given.
QString ReadKinds(OptionReading &r, const QString &given);
// Once every option is read: a kind chosen, or a grid in its place, or what is missing.
QString SettleKind(OptionReading &r);
// The cells of each kind mixed, from --mix or shared evenly; refused beside a single kind.
QString SettleMix(OptionReading &r);

QString ReadGridDrill(OptionReading &r, const QString &given);
// The size in either multiplication sign: 5×10 or 5x10.
QString ReadGridSize(OptionReading &r, const QString &given);
// The grid's own options would change nothing without a grid: refused, so that a sheet of
// the kinds is never made where a 百ます sheet was meant. A sheet file keeps its size without
// a grid (it saves every setting), and only an option given here is refused.
QString SettleGrid(OptionReading &r);
