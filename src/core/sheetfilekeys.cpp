/*
 * Builds the tables that tie the fields of WorksheetSettings and the sheet's texts to the keys of
 * a sheet file. Small row functions pair two closures: Write turns a field into JSON, and Read
 * checks a JSON value, then either stores it and returns an empty string or returns a message for
 * the user. The mix row's Read also looks at Grade and KindIndex, so these must be in the settings
 * before it runs. Both tables are made on first use and shared from then on.
 */
#include "core/sheetfilekeys.h"

#include "core/fileexcerpt.h"
#include "core/fontchoice.h"
#include "core/griddrill.h"
#include "core/mixplan.h"
#include "core/papertable.h"
#include "core/problemset.h"
#include "core/settingcontrols.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

// Asks for the JSON type before converting, since the toX() calls of QJsonValue give a default on
// the wrong type instead of failing. An undefined value, such as a key that is not there, falls
// through to the last step and is shown as "{}".
QString ShownValue(const QJsonValue &value)
{
    if (value.isString())
        return FileExcerpt(value.toString());
    // 17 significant digits tell apart two doubles that differ at all, so a refused number just
    // outside a range is not shown as the limit itself. 30 still comes out as "30" and 10.5 as
    // "10.5".
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isNull())
        return QStringLiteral("null");
    // QJsonDocument holds only an array or an object at its top, which is why the simple types are
    // handled above without one.
    const QJsonDocument document
            = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return FileExcerpt(QString::fromUtf8(document.toJson(QJsonDocument::Compact)));
}

// JSON has one number type, so a whole number is known by its value: 3 and 3.0 are both accepted,
// while 3.5 and the text "3" are refused. Both limits belong to the range.
std::optional<int> JsonWholeNumber(const QJsonValue &value, int minimum, int maximum)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range is tested while the number is still a double. Converting a double that does not
    // fit an int is undefined, so the cast below must come after this test.
    if (number != std::floor(number) || number < minimum || number > maximum)
        return std::nullopt;
    return int(number);
}

namespace {
// Takes the limits as doubles so that the whole-number bars and the font sizes can share one
// message; a limit of 30 is still printed as "30".
QString rangeFault(const QString &caption, double minimum, double maximum, const QJsonValue &given)
{
    // The quoted value goes in last: chained arg() calls search the text made so far, so a "%2"
    // inside the user's value would be filled in by a later call.
    return QStringLiteral("%1 は %2 から %3 までです（「%4」は使えません）。")
            .arg(caption)
            .arg(minimum)
            .arg(maximum)
            .arg(ShownValue(given));
}

QString choiceFault(const QString &caption, const QStringList &allowed, const QJsonValue &given)
{
    // The arg() taking several strings replaces the markers in a single pass, so a "%1" inside a
    // choice or the quoted value stays as it is.
    return QStringLiteral("%1 は %2 のどれかです（「%3」は使えません）。")
            .arg(caption, allowed.join(QStringLiteral("、")), ShownValue(given));
}

// A setting of a scroll bar, within the bar's range.
SheetFileSetting barRow(const char *key, const QString &caption, int WorksheetSettings::*field)
{
    // The row keeps the bare key pointer, so keys must outlive the table, as the string literals
    // do. The member pointer is captured by value and lets one function serve each int field.
    return {key,
            caption,
            [field](const WorksheetSettings &s) { return QJsonValue(s.*field); },
            [field, caption](const QJsonValue &v, WorksheetSettings &s) {
                // The limits come from the scroll bar's own setting at the time of reading, so
                // changing a bar's range changes what a file may hold without an edit here.
                const ScrollSetting &bar = ScrollSettingOf(field);
                const std::optional<int> n = JsonWholeNumber(v, bar.Minimum, bar.Maximum);
                if (!n)
                    return rangeFault(caption, bar.Minimum, bar.Maximum, v);
                // Reached only after the check, so a refused value leaves the field with what it
                // held before, such as the default or base value.
                s.*field = *n;
                return QString();
            }};
}

SheetFileSetting
fontNameRow(const char *key, const QString &caption, QString WorksheetSettings::*field)
{
    return {key,
            caption,
            [field](const WorksheetSettings &s) { return QJsonValue(s.*field); },
            [field, caption](const QJsonValue &v, WorksheetSettings &s) {
                const QString name = v.toString();
                // Blanks are trimmed for the test only: a name of nothing but blanks is refused,
                // while a name with blanks around it is stored as written. The length counts
                // UTF-16 units, and a name of exactly the maximum length passes. Nothing here asks
                // whether such a font is installed.
                if (!v.isString() || name.trimmed().isEmpty()
                    || name.size() > MaximumFontNameLength)
                    return QStringLiteral("%1 には %2 文字までのフォント名を書いてください"
                                          "（「%3」は使えません）。")
                            .arg(caption)
                            .arg(MaximumFontNameLength)
                            .arg(ShownValue(v));
                s.*field = name;
                return QString();
            }};
}

// The shortest decimal that reads back as the same float: 10.5 stays 10.5, never
// 10.5000000001.
double shortestDecimal(float value)
{
    // to_chars without a format or precision writes the shortest text that gives the same float,
    // which fits well within 32 characters. Widening the float directly would put its rounding
    // error in the file: 10.1f becomes 10.100000381...
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    return QByteArray(text, int(written.ptr - text)).toDouble();
}

SheetFileSetting
fontSizeRow(const char *key, const QString &caption, float WorksheetSettings::*field)
{
    return {key,
            caption,
            [field](const WorksheetSettings &s) { return QJsonValue(shortestDecimal(s.*field)); },
            [field, caption](const QJsonValue &v, WorksheetSettings &s) {
                // Compared as a double before it is narrowed, so a size slightly over the maximum
                // is refused rather than rounded onto it. Sizes between the half points are
                // accepted: 10.1 is stored as the nearest float and written back as 10.1.
                const double size = v.toDouble();
                if (!v.isDouble() || size < MinimumFontSize || size > MaximumFontSize)
                    return rangeFault(caption, MinimumFontSize, MaximumFontSize, v);
                s.*field = float(size);
                return QString();
            }};
}

// A choice of an option group: one of its values, stored as the group stores it.
SheetFileSetting choiceRow(const char *key,
                           const QString &caption,
                           QString WorksheetSettings::*field,
                           std::function<QStringList()> values,
                           bool (*store)(WorksheetSettings &, int))
{
    // The values are passed as a function and fetched at each read. Their order is part of the
    // contract: the position found in the list is the index given to store, so both must count the
    // choices in the same way.
    return {key,
            caption,
            [field](const WorksheetSettings &s) { return QJsonValue(s.*field); },
            [caption, values, store](const QJsonValue &v, WorksheetSettings &s) {
                const QStringList allowed = values();
                // indexOf gives -1 for an unknown text, and store must refuse that by returning
                // false. The type is tested first because toString() of a number is empty, which
                // would match the empty choice in a list that has one, as gridSignValues does.
                if (!v.isString() || !store(s, int(allowed.indexOf(v.toString()))))
                    return choiceFault(caption, allowed, v);
                return QString();
            }};
}

SheetFileSetting flagRow(const char *key, const QString &caption, bool WorksheetSettings::*field)
{
    return {key,
            caption,
            [field](const WorksheetSettings &s) { return QJsonValue(s.*field); },
            [field, caption](const QJsonValue &v, WorksheetSettings &s) {
                // Only JSON true and false count; 0, 1 and the text "true" are refused, with the
                // two words listed as the choices.
                if (!v.isBool())
                    return choiceFault(
                            caption, {QStringLiteral("true"), QStringLiteral("false")}, v);
                s.*field = v.toBool();
                return QString();
            }};
}

// The kinds of a mixed sheet as [{"kind": row, "cells": n}, ...], [] for one kind. The cells
// need not add up to the grid: the grid may have changed since the mix was chosen, and a
// press then shares it evenly.
SheetFileSetting mixRow(const char *key, const QString &caption)
{
    // Captures no member pointer because it always works on Mix. The parts are collected in a
    // local list and assigned at the very end, so a fault halfway through leaves the old mix
    // whole.
    return {key,
            caption,
            [](const WorksheetSettings &s) {
                QJsonArray parts;
                for (const MixPart &p : s.Mix)
                    parts.append(QJsonObject{{QStringLiteral("kind"), p.KindIndex},
                                             {QStringLiteral("cells"), p.Cells}});
                return QJsonValue(parts);
            },
            [caption](const QJsonValue &v, WorksheetSettings &s) {
                // Made before the checks because two of them return it: one for a value that is no
                // array, one for a bad item inside it.
                const QString form
                        = QStringLiteral("%1 は [{\"kind\": 行, \"cells\": 数}, …] の形です"
                                         "（「%2」は使えません）。")
                                  .arg(caption, ShownValue(v));
                if (!v.isArray())
                    return form;
                std::vector<MixPart> parts;
                int cells = 0;
                for (const QJsonValue &item : v.toArray()) {
                    // An item that is no object gives an empty one here, so both lookups below
                    // find nothing and the item is refused.
                    const QJsonObject part = item.toObject();
                    // Only a negative row is refused at this point. The upper end depends on the
                    // year, and MixProblem is given the grade and the parts further down.
                    const std::optional<int> kind = JsonWholeNumber(
                            part.value(QStringLiteral("kind")), 0, std::numeric_limits<int>::max());
                    const std::optional<int> count = JsonWholeNumber(
                            part.value(QStringLiteral("cells")), 0, ProblemSet::ProblemSetSize);
                    if (!item.isObject() || !kind || !count)
                        return form;
                    parts.push_back({*kind, *count});
                    // The parts' own sum is what MixProblem gets as the total. With parts of 10
                    // and 10 it is told 20, even if the grid in the same settings has 30 cells by
                    // now.
                    cells += *count;
                }
                // An empty list means one kind only. It is settled before the checks that need a
                // kind, so "[]" is good even when KindIndex is negative.
                if (parts.empty()) {
                    s.Mix.clear();
                    return QString();
                }
                // A negative KindIndex stands for no chosen kind. The file's kind must therefore
                // be stored before this row is read, or a good mix would be refused here.
                if (s.KindIndex < 0)
                    return QStringLiteral("%1: 問題の種類（「kind」）が書かれていないので、"
                                          "混ぜられません。")
                            .arg(caption);
                const QString problem = MixProblem(s.Grade, parts, cells);
                if (!problem.isEmpty())
                    return QStringLiteral("%1: %2").arg(caption, problem);
                // A list renumbered since the file was written would mix other kinds.
                if (parts.front().KindIndex != s.KindIndex)
                    return QStringLiteral("%1: はじめの種類が、選ばれた問題の種類（%2 行目）"
                                          "ではありません。")
                            .arg(caption)
                            .arg(s.KindIndex);
                s.Mix = parts;
                return QString();
            }};
}

// A colour as "#RRGGBB"; the setting keeps red in its low byte.
SheetFileSetting
colorRow(const char *key, const QString &caption, quint32 WorksheetSettings::*field)
{
    return {key,
            caption,
            [field](const WorksheetSettings &s) {
                // The swap exchanges the outer bytes and keeps the middle one: 0x0080FF (red FF,
                // green 80, blue 00) becomes 0xFF8000 and is written as "#ff8000". Bits above the
                // low 24 are dropped.
                const quint32 c = s.*field;
                const quint32 rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
                // Padded with zeros to six digits, because the reader takes no shorter form: pure
                // blue of 0x80 is written "#000080", not "#80".
                return QJsonValue(QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')));
            },
            [field, caption](const QJsonValue &v, WorksheetSettings &s) {
                const QString text = v.toString();
                // Six hex digits exactly: the number reader would also take a blank, a
                // sign or "0x" in their place.
                bool ok = text.size() == 7 && text.startsWith(QLatin1Char('#'))
                          && std::all_of(text.begin() + 1, text.end(), [](QChar c) {
                                 const char16_t u = c.unicode();
                                 return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f')
                                        || (u >= u'A' && u <= u'F');
                             });
                const quint32 rgb = ok ? text.mid(1).toUInt(&ok, 16) : 0;
                if (!v.isString() || !ok)
                    return QStringLiteral("%1 は #RRGGBB の形の色です（「%2」は使えません）。")
                            .arg(caption, ShownValue(v));
                // The same exchange as in Write, which undoes itself: 0xFF8000 goes back to
                // 0x0080FF.
                s.*field = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
                return QString();
            }};
}

// Keeps the order of PaperTable, as the position in this list is the index that StorePaper
// receives.
QStringList paperNames()
{
    QStringList names;
    for (const PaperChoice &paper : PaperTable())
        names.append(paper.PaperName);
    return names;
}

// The 百ます signs, after the empty text of a sheet of the kinds.
QStringList gridSignValues()
{
    // The empty text takes index 0, so the signs start at index 1. The row and storeGridSign both
    // use this list and thus agree on the numbering.
    QStringList values{QString()};
    for (const GridSign &sign : GridSigns())
        values.append(sign.Sign);
    return values;
}

// A value of the list by its index into the field, as an option group stores its choice.
bool storeListed(const QStringList &values, int index, QString &field)
{
    // The negative test is what turns an indexOf that found nothing into a refusal; the field is
    // then left alone.
    if (index < 0 || index >= values.size())
        return false;
    field = values[index];
    return true;
}

bool storeGridSign(WorksheetSettings &s, int index)
{
    return storeListed(gridSignValues(), index, s.GridSign);
}

// The sign, or empty for a sheet of the kinds: a refusal names the signs, and the empty
// value in words.
SheetFileSetting gridSignRow(const char *key, const QString &caption)
{
    SheetFileSetting row = choiceRow(
            key, caption, &WorksheetSettings::GridSign, &gridSignValues, &storeGridSign);
    // The plain reader is copied into the new closure before row.Read is replaced. Reaching it
    // through the row instead would make the closure call itself.
    row.Read = [caption, read = row.Read](const QJsonValue &v, WorksheetSettings &s) -> QString {
        if (read(v, s).isEmpty())
            return QString();
        // Listed afresh without the empty value, which would show as a blank before the first "、".
        QStringList signs;
        for (const GridSign &sign : GridSigns())
            signs.append(sign.Sign);
        return choiceFault(caption, signs, v)
               + QStringLiteral("百ます計算でないプリントなら空にしてください。");
    };
    return row;
}

bool storeGridSize(WorksheetSettings &s, int index)
{
    return storeListed(GridSizeCaptions(), index, s.GridSize);
}

// How many fields an aggregate has: the most initialisers it takes.
struct AnyField
{
    // Declared but never defined: it is named only inside a requires expression, which the
    // compiler checks without running.
    template<typename T>
    operator T() const;
};

template<typename T, typename... Fields>
consteval int fieldCount()
{
    // Adds one initialiser at a time until the braces no longer compile. For a struct of three
    // ints, one, two and three are accepted and the fourth is not, so the answer is 3. T must be
    // an aggregate for this count to mean its fields.
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return fieldCount<T, Fields..., AnyField>();
    else
        return int(sizeof...(Fields));
}
} // namespace

// The rows stand in a plain array first because its size is known to the compiler, which the count
// check at the end needs. The 4 added there are the year, the kind and the paper's height and
// width: 30 rows and 4 make 34 fields. A new field thus stops the build until it has a row or the
// 4 is raised. The key texts are part of the file format, and renaming one makes it unknown in
// files already saved.
const std::vector<SheetFileSetting> &SheetFileSettings()
{
    // clang-format off
    static const SheetFileSetting rows[] = {
        barRow("Columns", QStringLiteral("横の問題数"), &WorksheetSettings::Columns),
        barRow("Rows", QStringLiteral("縦の問題数"), &WorksheetSettings::Rows),
        barRow("LeftMargin", QStringLiteral("左の余白"), &WorksheetSettings::LeftMargin),
        barRow("TopMargin", QStringLiteral("上の余白"), &WorksheetSettings::TopMargin),
        barRow("ColumnGap", QStringLiteral("左右の間隔"), &WorksheetSettings::ColumnGap),
        barRow("LineGap", QStringLiteral("上下の間隔"), &WorksheetSettings::LineGap),
        fontNameRow("ProblemFontName", QStringLiteral("問題のフォント"), &WorksheetSettings::ProblemFontName),
        fontSizeRow("ProblemFontSize", QStringLiteral("問題の文字の大きさ"), &WorksheetSettings::ProblemFontSize),
        fontNameRow("TitleFontName", QStringLiteral("タイトルのフォント"), &WorksheetSettings::TitleFontName),
        fontSizeRow("TitleFontSize", QStringLiteral("タイトルの文字の大きさ"), &WorksheetSettings::TitleFontSize),
        fontNameRow("InstructionFontName", QStringLiteral("問題の上の文のフォント"), &WorksheetSettings::InstructionFontName),
        fontSizeRow("InstructionFontSize", QStringLiteral("問題の上の文の文字の大きさ"), &WorksheetSettings::InstructionFontSize),
        fontNameRow("NameFontName", QStringLiteral("名前の欄のフォント"), &WorksheetSettings::NameFontName),
        fontSizeRow("NameFontSize", QStringLiteral("名前の欄の文字の大きさ"), &WorksheetSettings::NameFontSize),
        choiceRow("AnswerMode", QStringLiteral("答え"), &WorksheetSettings::AnswerMode, &AnswerModeCaptions, &StoreAnswerMode),
        choiceRow("NumberingMode", QStringLiteral("問題番号"), &WorksheetSettings::NumberingMode, &NumberingModeValues, &StoreNumberingMode),
        flagRow("ColumnsForm", QStringLiteral("筆算の形で並べる"), &WorksheetSettings::ColumnsForm),
        flagRow("Squares", QStringLiteral("マス目をつける"), &WorksheetSettings::Squares),
        flagRow("NoRepeats", QStringLiteral("同じ問題を出さない"), &WorksheetSettings::NoRepeats),
        mixRow("Mix", QStringLiteral("問題を混ぜる")),
        flagRow("MixShuffled", QStringLiteral("混ぜた問題をばらばらに並べる"), &WorksheetSettings::MixShuffled),
        flagRow("HeaderDate", QStringLiteral("日付の欄"), &WorksheetSettings::HeaderDate),
        flagRow("HeaderClass", QStringLiteral("組・番の欄"), &WorksheetSettings::HeaderClass),
        flagRow("HeaderScore", QStringLiteral("点数の欄"), &WorksheetSettings::HeaderScore),
        flagRow("HeaderTime", QStringLiteral("かかった時間の欄"), &WorksheetSettings::HeaderTime),
        gridSignRow("GridSign", QStringLiteral("百ます計算")),
        choiceRow("GridSize", QStringLiteral("百ます計算の大きさ"), &WorksheetSettings::GridSize, &GridSizeCaptions, &storeGridSize),
        flagRow("GridFromOne", QStringLiteral("かけ算を 1 から"), &WorksheetSettings::GridFromOne),
        choiceRow("PaperName", QStringLiteral("用紙サイズ"), &WorksheetSettings::PaperName, &paperNames, &StorePaper),
        colorRow("AnswerColor", QStringLiteral("答えの色"), &WorksheetSettings::AnswerColor),
    };
    // clang-format on
    static_assert(sizeof(rows) / sizeof(rows[0]) + 4 == fieldCount<WorksheetSettings>(),
                  "every field of WorksheetSettings needs its row here");
    // Copied once into a vector that lives as long as the program, so callers may keep references
    // to its rows.
    static const std::vector<SheetFileSetting> table(std::begin(rows), std::end(rows));
    return table;
}

const std::vector<SheetFileText> &SheetFileTexts()
{
    // These keys stand at the top of the file, outside "settings", and are part of the format in
    // the same way.
    static const std::vector<SheetFileText> rows{
            {"title", QStringLiteral("タイトル"), &SheetTexts::TitleText},
            {"instruction", QStringLiteral("問題の上の文"), &SheetTexts::InstructionText},
            {"name", QStringLiteral("名前の欄の文"), &SheetTexts::NameText},
    };
    return rows;
}
