/*
 * Sets the smallest readable size for a year and words the note for a sheet that prints below it.
 * The note gives the present size, then either says that even one problem cannot reach the floor
 * or names a grid that does.
 */
#include "core/readablesize.h"

#include <cmath>

namespace {
constexpr float YoungReaderPoints = 12; // years 1 and 2
constexpr float OlderReaderPoints = 10.5f;
} // namespace

float ReadablePoints(int grade)
{
    return grade >= 3 ? OlderReaderPoints : YoungReaderPoints;
}

// 5.68 makes 56 tenths and reads "5.6"; 11.99999 makes 119.9999, which the slack lifts over 120,
// and reads "12".
QString PointsText(float points)
{
    // A hair of slack so that 12 measured as 11.99999 still reads 12.
    const double tenths = std::floor(double(points) * 10 + 1e-3);
    if (std::fmod(tenths, 10) == 0)
        return QString::number(tenths / 10, 'f', 0);
    return QString::number(tenths / 10, 'f', 1);
}

QString ReadabilityNote(const Readability &r, int across)
{
    if (!r.TooSmall())
        return QString();
    QString note = QStringLiteral("この並べ方では問題の文字が %1 ポイントになります。")
                           .arg(PointsText(r.Points));
    if (!r.HasGrid())
        return note
               + QStringLiteral("1 問だけでも %1 ポイントには届きません。"
                                "余白を小さくするか、大きな用紙にしてください。")
                         .arg(PointsText(r.Floor));
    const QString grid
            = r.Columns == across
                      ? QStringLiteral("縦に %1 問").arg(r.Rows)
                      : QStringLiteral("横に %1 問、縦に %2 問").arg(r.Columns).arg(r.Rows);
    return note
           + QStringLiteral("%1にすると %2 ポイントで入ります。")
                     .arg(grid, PointsText(r.GridPoints));
}
