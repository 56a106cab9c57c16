#include "core/sheetfile.h"

#include "core/fileexcerpt.h"
#include "core/fontchoice.h"
#include "core/griddrill.h"
#include "core/kindcatalogue.h"
#include "core/kindselection.h"
#include "core/mixplan.h"
#include "core/papertable.h"
#include "core/problemset.h"
#include "core/settingcontrols.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

namespace {

// A file this large is no sheet of ours; it is refused before it is parsed. Three texts
// at their longest take about 300 KB.
constexpr qint64 LargestFile = 4 * 1024 * 1024;

const QString FormatName = QStringLiteral("nukaporu");

// One setting of WorksheetSettings in the file: its key, its name in messages, how it is
// written and how it is read back. Read stores the value, or says what is wrong with it.
struct SettingRow
{
    const char *Key;
    QString Caption;
    std::function<QJsonValue(const WorksheetSettings &)> Write;
    std::function<QString(const QJsonValue &, WorksheetSettings &)> Read;
};

QString shown(const QJsonValue &value)
{
    if (value.isString())
        return FileExcerpt(value.toString());
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isNull())
        return QStringLiteral("null");
    const QJsonDocument document
            = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return FileExcerpt(QString::fromUtf8(document.toJson(QJsonDocument::Compact)));
}

QString rangeFault(const QString &caption, double minimum, double maximum, const QJsonValue &given)
{
    return QStringLiteral("%1 は %2 から %3 までです（「%4」は使えません）。")
            .arg(caption)
            .arg(minimum)
            .arg(maximum)
            .arg(shown(given));
}

QString choiceFault(const QString &caption, const QStringList &allowed, const QJsonValue &given)
{
    return QStringLiteral("%1 は %2 のどれかです（「%3」は使えません）。")
            .arg(caption, allowed.join(QStringLiteral("、")), shown(given));
}

// A whole number in the range, or nothing.
std::optional<int> wholeNumber(const QJsonValue &value, int minimum, int maximum)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < minimum || number > maximum)
        return std::nullopt;
    return int(number);
}

const ScrollSetting &barOf(int WorksheetSettings::*field)
{
    for (const ScrollSetting &bar : ScrollSettings()) {
        if (bar.Field == field)
            return bar;
    }
    Q_UNREACHABLE();
}

// A setting of a scroll bar, within the bar's range.
SettingRow barRow(const char *key, const QString &caption, int WorksheetSettings::*field)
{
    return {key,
            caption,
            [field](const WorksheetSettings &s) { return QJsonValue(s.*field); },
            [field, caption](const QJsonValue &v, WorksheetSettings &s) {
                const ScrollSetting &bar = barOf(field);
                const std::optional<int> n = wholeNumber(v, bar.Minimum, bar.Maximum);
                if (!n)
                    return rangeFault(caption, bar.Minimum, bar.Maximum, v);
                s.*field = *n;
                return QString();
            }};
}

SettingRow fontNameRow(const char *key, const QString &caption, QString WorksheetSettings::*field)
{
    return {key,
            caption,
            [field](const WorksheetSettings &s) { return QJsonValue(s.*field); },
            [field, caption](const QJsonValue &v, WorksheetSettings &s) {
                const QString name = v.toString();
                if (!v.isString() || name.trimmed().isEmpty()
                    || name.size() > MaximumFontNameLength)
                    return QStringLiteral("%1 には %2 文字までのフォント名を書いてください"
                                          "（「%3」は使えません）。")
                            .arg(caption)
                            .arg(MaximumFontNameLength)
                            .arg(shown(v));
                s.*field = name;
                return QString();
            }};
}

// The shortest decimal that reads back as the same float: 10.5 stays 10.5, never
// 10.5000000001.
double shortestDecimal(float value)
{
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    return QByteArray(text, int(written.ptr - text)).toDouble();
}

SettingRow fontSizeRow(const char *key, const QString &caption, float WorksheetSettings::*field)
{
    return {key,
            caption,
            [field](const WorksheetSettings &s) { return QJsonValue(shortestDecimal(s.*field)); },
            [field, caption](const QJsonValue &v, WorksheetSettings &s) {
                const double size = v.toDouble();
                if (!v.isDouble() || size < MinimumFontSize || size > MaximumFontSize)
                    return rangeFault(caption, MinimumFontSize, MaximumFontSize, v);
                s.*field = float(size);
                return QString();
            }};
}

// A choice of an option group: one of its values, stored as the group stores it.
SettingRow choiceRow(const char *key,
                     const QString &caption,
                     QString WorksheetSettings::*field,
                     std::function<QStringList()> values,
                     bool (*store)(WorksheetSettings &, int))
{
    return {key,
            caption,
            [field](const WorksheetSettings &s) { return QJsonValue(s.*field); },
            [caption, values, store](const QJsonValue &v, WorksheetSettings &s) {
                const QStringList allowed = values();
                if (!v.isString() || !store(s, int(allowed.indexOf(v.toString()))))
                    return choiceFault(caption, allowed, v);
                return QString();
            }};
}

SettingRow flagRow(const char *key, const QString &caption, bool WorksheetSettings::*field)
{
    return {key,
            caption,
            [field](const WorksheetSettings &s) { return QJsonValue(s.*field); },
            [field, caption](const QJsonValue &v, WorksheetSettings &s) {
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
SettingRow mixRow(const char *key, const QString &caption)
{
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
                const QString form
                        = QStringLiteral("%1 は [{\"kind\": 行, \"cells\": 数}, …] の形です"
                                         "（「%2」は使えません）。")
                                  .arg(caption, shown(v));
                if (!v.isArray())
                    return form;
                std::vector<MixPart> parts;
                int cells = 0;
                for (const QJsonValue &item : v.toArray()) {
                    const QJsonObject part = item.toObject();
                    const std::optional<int> kind = wholeNumber(
                            part.value(QStringLiteral("kind")), 0, std::numeric_limits<int>::max());
                    const std::optional<int> count = wholeNumber(
                            part.value(QStringLiteral("cells")), 0, ProblemSet::ProblemSetSize);
                    if (!item.isObject() || !kind || !count)
                        return form;
                    parts.push_back({*kind, *count});
                    cells += *count;
                }
                if (parts.empty()) {
                    s.Mix.clear();
                    return QString();
                }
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
SettingRow colorRow(const char *key, const QString &caption, quint32 WorksheetSettings::*field)
{
    return {key,
            caption,
            [field](const WorksheetSettings &s) {
                const quint32 c = s.*field;
                const quint32 rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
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
                            .arg(caption, shown(v));
                s.*field = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
                return QString();
            }};
}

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
    QStringList values{QString()};
    for (const GridSign &sign : GridSigns())
        values.append(sign.Sign);
    return values;
}

bool storeGridSign(WorksheetSettings &s, int index)
{
    const QStringList values = gridSignValues();
    if (index < 0 || index >= values.size())
        return false;
    s.GridSign = values[index];
    return true;
}

// The sign, or empty for a sheet of the kinds: a refusal names the signs, and the empty
// value in words.
SettingRow gridSignRow(const char *key, const QString &caption)
{
    SettingRow row = choiceRow(
            key, caption, &WorksheetSettings::GridSign, &gridSignValues, &storeGridSign);
    row.Read = [caption, read = row.Read](const QJsonValue &v, WorksheetSettings &s) -> QString {
        if (read(v, s).isEmpty())
            return QString();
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
    const QStringList values = GridSizeCaptions();
    if (index < 0 || index >= values.size())
        return false;
    s.GridSize = values[index];
    return true;
}

// How many fields an aggregate has: the most initialisers it takes.
struct AnyField
{
    template<typename T>
    operator T() const;
};

template<typename T, typename... Fields>
consteval int fieldCount()
{
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return fieldCount<T, Fields..., AnyField>();
    else
        return int(sizeof...(Fields));
}

// The settings the file keeps under "settings", one row each. The year and the kind have
// keys of their own; the paper's height and width come with its name.
const std::vector<SettingRow> &settingRows()
{
    // clang-format off
    static const SettingRow rows[] = {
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
    static const std::vector<SettingRow> table(std::begin(rows), std::end(rows));
    return table;
}

struct TextRow
{
    const char *Key;
    QString Caption;
    QString SheetTexts::*Field;
};

const std::vector<TextRow> &textRows()
{
    static const std::vector<TextRow> rows{
            {"title", QStringLiteral("タイトル"), &SheetTexts::TitleText},
            {"instruction", QStringLiteral("問題の上の文"), &SheetTexts::InstructionText},
            {"name", QStringLiteral("名前の欄の文"), &SheetTexts::NameText},
    };
    return rows;
}

QString openFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("「%1」を開けませんでした。\n%2")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
}

QString skippedNote(const QString &path, const QString &key)
{
    return QStringLiteral(
                   "「%1」の「%2」は、このバージョンのヌカポルでは使わないので読みとばしました。")
            .arg(QFileInfo(path).fileName(), FileExcerpt(key));
}

// Notes every key of the object that `known` does not list.
void noteUnknownKeys(const QJsonObject &object,
                     const QStringList &known,
                     const QString &prefix,
                     const QString &path,
                     QStringList &notes)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key()))
            notes.append(skippedNote(path, prefix + it.key()));
    }
}

// The year and the kind: the label finds the kind first, so that a list renumbered by a
// later version still finds it; the row is the hint when there is no label.
QString readKind(const QJsonObject &root, WorksheetSettings &settings)
{
    const QJsonValue year = root.value(QStringLiteral("year"));
    if (year.isUndefined())
        return QStringLiteral("学年が書かれていません。");
    const std::optional<int> grade = wholeNumber(year, 0, 99);
    if (!grade || KindCount(*grade) == 0)
        return QStringLiteral("学年「%1」は、このバージョンのヌカポルにはありません。")
                .arg(shown(year));
    SelectGrade(settings, *grade - 1);

    const QJsonValue kind = root.value(QStringLiteral("kind"));
    if (kind.isNull() || kind.isUndefined())
        return QString(); // no kind chosen yet
    if (!kind.isObject())
        return QStringLiteral("問題の種類の書き方が正しくありません。");
    const QJsonObject object = kind.toObject();
    const QJsonValue label = object.value(QStringLiteral("label"));
    const QJsonValue row = object.value(QStringLiteral("row"));
    const QStringList &labels = KindLabels(*grade);
    if (label.isString()) {
        const qsizetype at = labels.indexOf(label.toString());
        if (at < 0)
            return QStringLiteral("%1年の問題「%2」は、このバージョンのヌカポルにはありません。")
                    .arg(*grade)
                    .arg(FileExcerpt(label.toString()));
        SelectKind(settings, int(at));
        return QString();
    }
    const std::optional<int> index = wholeNumber(row, 0, int(labels.size()) - 1);
    if (!label.isUndefined() || !index)
        return QStringLiteral("%1年の問題の %2 行目は、このバージョンのヌカポルにはありません。")
                .arg(*grade)
                .arg(shown(row));
    SelectKind(settings, *index);
    return QString();
}

bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    utf8.decode(bytes);
    return !utf8.hasError();
}

// Whether the bytes would be UTF-8 but for their end, which stops inside a character: the
// file was cut short (a copy or a download that did not finish).
bool cutInsideCharacter(const QByteArray &bytes)
{
    qsizetype lead = bytes.size() - 1;
    int following = 0;
    while (lead >= 0 && following < 3 && (uchar(bytes[lead]) & 0xC0) == 0x80) {
        --lead;
        ++following;
    }
    if (lead < 0)
        return false;
    const uchar first = uchar(bytes[lead]);
    const int needs = first >= 0xC2 && first <= 0xDF   ? 1
                      : first >= 0xE0 && first <= 0xEF ? 2
                      : first >= 0xF0 && first <= 0xF4 ? 3
                                                       : 0;
    return following < needs && isUtf8(QByteArrayView(bytes).first(lead));
}

// Where a string of the JSON text holds a raw control character (a tab, a line end, any
// below U+0020), which JSON allows only escaped; -1 when none does.
qsizetype rawControlCharacter(const QByteArray &json)
{
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (!inString) {
            inString = c == '"';
        } else if (c == '\\') {
            ++i;
        } else if (c == '"') {
            inString = false;
        } else if (uchar(c) < 0x20) {
            return i;
        }
    }
    return -1;
}

std::optional<std::uint64_t> seedOf(const QJsonValue &value)
{
    const QString text = value.toString();
    if (!value.isString() || text.isEmpty() || text.size() > 20)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong seed = text.toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return seed;
}

} // namespace

QString SheetTextFault(const QString &what, const QString &text)
{
    if (text.size() <= MaximumSheetTextLength)
        return QString();
    return QStringLiteral("%1が長すぎます（%2 文字。%3 文字までです）。")
            .arg(what)
            .arg(text.size())
            .arg(MaximumSheetTextLength);
}

QString SheetNotesMessage(const QStringList &notes)
{
    QStringList listed = notes.mid(0, ListedNotes);
    if (notes.size() > ListedNotes)
        listed.append(QStringLiteral("ほかに %1 個の項目も読みとばしました。")
                              .arg(notes.size() - ListedNotes));
    return listed.join(QLatin1Char('\n'));
}

QString SheetFileNameFilter()
{
    return QStringLiteral("ヌカポルの設定 (*.%1)").arg(SheetFileSuffix);
}

QString WithSheetFileSuffix(const QString &path)
{
    if (QFileInfo(path).suffix().compare(SheetFileSuffix, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + SheetFileSuffix;
}

QByteArray SheetFileBytes(const SheetFile &sheet)
{
    const WorksheetSettings &s = sheet.Settings;
    QJsonObject settings;
    for (const SettingRow &row : settingRows())
        settings.insert(QLatin1String(row.Key), row.Write(s));
    QJsonObject texts;
    for (const TextRow &row : textRows())
        texts.insert(QLatin1String(row.Key), sheet.Texts.*row.Field);

    QJsonObject root;
    root.insert(QStringLiteral("format"), FormatName);
    root.insert(QStringLiteral("version"), SheetFileVersion);
    root.insert(QStringLiteral("year"), s.Grade);
    if (s.KindIndex >= 0 && s.KindIndex < KindCount(s.Grade))
        root.insert(QStringLiteral("kind"),
                    QJsonObject{{QStringLiteral("row"), s.KindIndex},
                                {QStringLiteral("label"), KindLabels(s.Grade)[s.KindIndex]}});
    else
        root.insert(QStringLiteral("kind"), QJsonValue::Null);
    root.insert(QStringLiteral("settings"), settings);
    root.insert(QStringLiteral("texts"), texts);
    // As a text: a JSON number is a double to most readers, which cannot hold every seed.
    if (sheet.Seed)
        root.insert(QStringLiteral("seed"), QString::number(*sheet.Seed));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

SheetFileReading ParseSheetFile(const QByteArray &bytes, const QString &path, const SheetFile &base)
{
    SheetFileReading reading;
    const auto fault = [&](const QString &reason) {
        reading.Message = openFailure(path, reason);
        reading.Notes.clear();
        return reading;
    };
    if (bytes.size() > LargestFile)
        return fault(
                QStringLiteral("ファイルが大きすぎます。ヌカポルの設定ファイルではありません。"));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    if (utf8.hasError())
        return fault(cutInsideCharacter(bytes)
                             ? QStringLiteral("ファイルが途中で切れています（最後の文字が"
                                              "欠けています）。")
                             : QStringLiteral("文字コードが UTF-8 ではありません。"));
    if (const qsizetype at = rawControlCharacter(bytes); at >= 0)
        return fault(QStringLiteral("ファイルがこわれています（%1 バイト目の文字列の中に"
                                    "制御文字があります）。")
                             .arg(at + 1));

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(decoded.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return fault(QStringLiteral(
                             "ファイルがこわれています（JSON の %1 バイト目が正しくありません）。")
                             .arg(error.offset + 1));
    const QJsonObject root = document.object();
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != FormatName
        || !wholeNumber(version, 1, std::numeric_limits<int>::max()))
        return fault(QStringLiteral("ヌカポルの設定ファイルではありません。"));
    if (version.toInt() > SheetFileVersion)
        return fault(QStringLiteral("新しいバージョンのヌカポルで作られたファイルです（形式 %1。"
                                    "このヌカポルが読めるのは形式 %2 までです）。")
                             .arg(version.toInt())
                             .arg(SheetFileVersion));
    noteUnknownKeys(root,
                    {QStringLiteral("format"),
                     QStringLiteral("version"),
                     QStringLiteral("year"),
                     QStringLiteral("kind"),
                     QStringLiteral("settings"),
                     QStringLiteral("texts"),
                     QStringLiteral("seed")},
                    QString(),
                    path,
                    reading.Notes);

    SheetFile sheet = base;
    const QString kindFault = readKind(root, sheet.Settings);
    if (!kindFault.isEmpty())
        return fault(kindFault);

    const QJsonValue settingsValue = root.value(QStringLiteral("settings"));
    if (!settingsValue.isUndefined() && !settingsValue.isObject())
        return fault(QStringLiteral("「settings」の書き方が正しくありません。"));
    const QJsonObject settings = settingsValue.toObject();
    QStringList known;
    for (const SettingRow &row : settingRows()) {
        known.append(QLatin1String(row.Key));
        const QJsonValue value = settings.value(QLatin1String(row.Key));
        if (value.isUndefined())
            continue;
        const QString wrong = row.Read(value, sheet.Settings);
        if (!wrong.isEmpty())
            return fault(wrong);
    }
    noteUnknownKeys(settings, known, QStringLiteral("settings."), path, reading.Notes);

    const QJsonValue textsValue = root.value(QStringLiteral("texts"));
    if (!textsValue.isUndefined() && !textsValue.isObject())
        return fault(QStringLiteral("「texts」の書き方が正しくありません。"));
    const QJsonObject texts = textsValue.toObject();
    known.clear();
    for (const TextRow &row : textRows()) {
        known.append(QLatin1String(row.Key));
        const QJsonValue value = texts.value(QLatin1String(row.Key));
        if (value.isUndefined())
            continue;
        if (!value.isString())
            return fault(QStringLiteral("%1は文字列です（「%2」は使えません）。")
                                 .arg(row.Caption, shown(value)));
        const QString wrong = SheetTextFault(row.Caption, value.toString());
        if (!wrong.isEmpty())
            return fault(wrong);
        sheet.Texts.*row.Field = value.toString();
    }
    noteUnknownKeys(texts, known, QStringLiteral("texts."), path, reading.Notes);

    const QJsonValue seed = root.value(QStringLiteral("seed"));
    sheet.Seed.reset();
    if (!seed.isUndefined()) {
        sheet.Seed = seedOf(seed);
        if (!sheet.Seed)
            return fault(
                    QStringLiteral("乱数の種は 0 から %1 までの整数です（「%2」は使えません）。")
                            .arg(std::numeric_limits<std::uint64_t>::max())
                            .arg(shown(seed)));
    }
    reading.Sheet = sheet;
    return reading;
}

SheetFileReading ReadSheetFile(const QString &path, const SheetFile &base)
{
    QFile file(path);
    const QFileInfo info(path);
    QString reason;
    if (!info.exists())
        reason = QStringLiteral("ファイルがありません。");
    else if (info.isDir())
        reason = QStringLiteral("ファイルではなくフォルダーです。");
    else if (!info.isFile()) // a device or a pipe would never end, or never begin
        reason = QStringLiteral("ふつうのファイルではありません。");
    else if (info.size() > LargestFile)
        reason = QStringLiteral("ファイルが大きすぎます。ヌカポルの設定ファイルではありません。");
    else if (!file.open(QIODevice::ReadOnly))
        reason = QStringLiteral("ファイルを読めません（読む権限がないかもしれません）。");
    if (!reason.isEmpty()) {
        SheetFileReading reading;
        reading.Message = openFailure(path, reason);
        return reading;
    }
    // One more byte than allowed, so that a file grown since it was looked at is caught.
    return ParseSheetFile(file.read(LargestFile + 1), path, base);
}
