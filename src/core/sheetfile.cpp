/*
 * Turns a sheet's settings, texts and seed into JSON and back. Both directions walk the tables
 * SheetFileSettings and SheetFileTexts, so one row there serves writing and reading alike. Reading
 * moves from size and encoding through JSON syntax and format version to the single values, and
 * stops at the first fault with a message. Values gather in a copy of the caller's base, which is
 * handed over only when everything has passed; an unknown key at the top level, in the settings or
 * in the texts merely adds a note.
 */
#include "core/sheetfile.h"

#include "core/fileexcerpt.h"
#include "core/kindcatalogue.h"
#include "core/kindselection.h"
#include "core/sheetfilekeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <limits>

namespace {

// A file this large is no sheet of ours; it is refused before it is parsed. Three texts
// at their longest take about 300 KB.
constexpr qint64 LargestFile = 4 * 1024 * 1024;

// Written by SheetFileBytes and demanded by ParseSheetFile; another spelling here would make
// existing files unreadable.
const QString FormatName = QStringLiteral("nukaporu");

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
    // The prefix only serves the note: an unknown "x" among the settings is reported as
    // "settings.x", while the lookup uses the bare key.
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
    // The range only bounds the number; KindCount then decides whether the year exists.
    const std::optional<int> grade = JsonWholeNumber(year, 0, 99);
    if (!grade || KindCount(*grade) == 0)
        return QStringLiteral("学年「%1」は、このバージョンのヌカポルにはありません。")
                .arg(ShownValue(year));
    // SelectGrade counts from 0, so year 3 passes 2. The year goes first because a kind's row and
    // label have meaning only within it.
    SelectGrade(settings, *grade - 1);

    const QJsonValue kind = root.value(QStringLiteral("kind"));
    // SheetFileBytes writes null when no valid kind is set, so null has to be read back without a
    // fault.
    if (kind.isNull() || kind.isUndefined())
        return QString(); // no kind chosen yet
    if (!kind.isObject())
        return QStringLiteral("問題の種類の書き方が正しくありません。");
    const QJsonObject object = kind.toObject();
    const QJsonValue label = object.value(QStringLiteral("label"));
    const QJsonValue row = object.value(QStringLiteral("row"));
    const QStringList &labels = KindLabels(*grade);
    // A label that is a text decides alone. If the year's list lacks it the file is refused and
    // the row is not tried, since that row may now hold a different problem.
    if (label.isString()) {
        const qsizetype at = labels.indexOf(label.toString());
        if (at < 0)
            return QStringLiteral("%1年の問題「%2」は、このバージョンのヌカポルにはありません。")
                    .arg(*grade)
                    .arg(FileExcerpt(label.toString()));
        SelectKind(settings, int(at));
        return QString();
    }
    // The row counts only when the label key is absent; a label of another type, such as a number,
    // is refused even beside a valid row. With 12 labels the rows 0 to 11 are accepted.
    const std::optional<int> index = JsonWholeNumber(row, 0, int(labels.size()) - 1);
    if (!label.isUndefined() || !index)
        return QStringLiteral("%1年の問題の %2 行目は、このバージョンのヌカポルにはありません。")
                .arg(*grade)
                .arg(ShownValue(row));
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
    // Walks back over the trailing continuation bytes (10xxxxxx) to the lead byte. Three steps are
    // enough, as a UTF-8 character has at most four bytes.
    qsizetype lead = bytes.size() - 1;
    int following = 0;
    while (lead >= 0 && following < 3 && (uchar(bytes[lead]) & 0xC0) == 0x80) {
        --lead;
        ++following;
    }
    // The input was empty or held nothing but continuation bytes, so there is no lead byte to
    // judge by.
    if (lead < 0)
        return false;
    const uchar first = uchar(bytes[lead]);
    // The lead byte tells how many bytes must follow. An end of E3 81 needs 2 and has 1, so a byte
    // is lacking; ASCII and bytes that cannot lead need 0 and do not count as cut.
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
    // Bytes can be scanned instead of characters because every byte of a multi-byte UTF-8
    // character is 0x80 or above, so none passes for a quote, a backslash or a control character.
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (!inString) {
            inString = c == '"';
        } else if (c == '\\') {
            // Steps over the escaped character, so that \" does not end the string.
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
    // 20 digits is the length of the largest 64-bit seed, 18446744073709551615.
    if (!value.isString() || text.isEmpty() || text.size() > 20)
        return std::nullopt;
    // toULongLong alone would also take a plus sign or blanks in front; this loop lets only the
    // digits 0 to 9 through.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    // A text of 20 digits can still be too large: 99999999999999999999 passes the loop and fails
    // here.
    bool ok = false;
    const qulonglong seed = text.toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return seed;
}
} // namespace

// An empty answer means the text fits. The length counts UTF-16 units, so a character outside the
// basic plane, such as many emoji, counts as two.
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
    // The surplus becomes one closing line: three notes more than ListedNotes give a line that
    // says 3.
    if (notes.size() > ListedNotes)
        listed.append(QStringLiteral("ほかに %1 個の項目も読みとばしました。")
                              .arg(notes.size() - ListedNotes));
    return listed.join(QLatin1Char('\n'));
}

QString SheetFileNameFilter()
{
    return QStringLiteral("ヌカポルの設定 (*.%1)").arg(SheetFileSuffix);
}

// Only the part after the last dot is compared, so a name with some other suffix keeps it and gets
// ours added behind.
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
    for (const SheetFileSetting &row : SheetFileSettings())
        settings.insert(QLatin1String(row.Key), row.Write(s));
    QJsonObject texts;
    for (const SheetFileText &row : SheetFileTexts())
        texts.insert(QLatin1String(row.Key), sheet.Texts.*row.Field);

    // QJsonObject keeps its keys sorted, so the order of these inserts does not show in the file.
    QJsonObject root;
    root.insert(QStringLiteral("format"), FormatName);
    root.insert(QStringLiteral("version"), SheetFileVersion);
    root.insert(QStringLiteral("year"), s.Grade);
    // The check also keeps the label lookup within the list. Row and label are both written, as
    // readKind goes by the label and needs the row only without one.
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
    // The refusals below go through here. Notes gathered so far are dropped, since skipped keys no
    // longer matter once the file is refused, and Sheet is left unassigned.
    const auto fault = [&](const QString &reason) {
        reading.Message = openFailure(path, reason);
        reading.Notes.clear();
        return reading;
    };
    // Also catches what ReadSheetFile passes on from a file that has grown: it reads up to
    // LargestFile + 1 bytes, and that one byte more trips this test.
    if (bytes.size() > LargestFile)
        return fault(
                QStringLiteral("ファイルが大きすぎます。ヌカポルの設定ファイルではありません。"));
    // Stateless makes an unfinished character at the very end an error; otherwise the decoder
    // would keep it and wait for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    if (utf8.hasError())
        return fault(cutInsideCharacter(bytes)
                             ? QStringLiteral("ファイルが途中で切れています（最後の文字が"
                                              "欠けています）。")
                             : QStringLiteral("文字コードが UTF-8 ではありません。"));
    // Runs on the bytes as they came, so the position counts from the start of the input; index 4
    // is reported as byte 5.
    if (const qsizetype at = rawControlCharacter(bytes); at >= 0)
        return fault(QStringLiteral("ファイルがこわれています（%1 バイト目の文字列の中に"
                                    "制御文字があります）。")
                             .arg(at + 1));

    QJsonParseError error;
    // The parser gets the decoded text encoded again, so error.offset counts in those bytes, from
    // 0.
    const QJsonDocument document = QJsonDocument::fromJson(decoded.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return fault(QStringLiteral(
                             "ファイルがこわれています（JSON の %1 バイト目が正しくありません）。")
                             .arg(error.offset + 1));
    // For a document that is an array, object() gives an empty object; the lookup then finds
    // nothing and the isObject() test refuses it.
    const QJsonObject root = document.object();
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != FormatName
        || !JsonWholeNumber(version, 1, std::numeric_limits<int>::max()))
        return fault(QStringLiteral("ヌカポルの設定ファイルではありません。"));
    // Tested before the keys and values are looked at, so a file from a newer format gets this
    // message and not a fault about some value it may define differently.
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

    // A setting or text the file leaves out keeps its value from base, and a fault halfway through
    // leaves base itself untouched.
    SheetFile sheet = base;
    const QString kindFault = readKind(root, sheet.Settings);
    if (!kindFault.isEmpty())
        return fault(kindFault);

    // The object may be absent, which changes no setting, but a null or any other type is a fault.
    const QJsonValue settingsValue = root.value(QStringLiteral("settings"));
    if (!settingsValue.isUndefined() && !settingsValue.isObject())
        return fault(QStringLiteral("「settings」の書き方が正しくありません。"));
    const QJsonObject settings = settingsValue.toObject();
    // Filled from the same rows that are read, so a setting added to the table is not reported as
    // unknown.
    QStringList known;
    for (const SheetFileSetting &row : SheetFileSettings()) {
        known.append(QLatin1String(row.Key));
        const QJsonValue value = settings.value(QLatin1String(row.Key));
        if (value.isUndefined())
            continue;
        // Read puts the value into the copy and answers with the fault's text, empty when there is
        // none. The year and kind are already set by then.
        const QString wrong = row.Read(value, sheet.Settings);
        if (!wrong.isEmpty())
            return fault(wrong);
    }
    noteUnknownKeys(settings, known, QStringLiteral("settings."), path, reading.Notes);

    const QJsonValue textsValue = root.value(QStringLiteral("texts"));
    if (!textsValue.isUndefined() && !textsValue.isObject())
        return fault(QStringLiteral("「texts」の書き方が正しくありません。"));
    const QJsonObject texts = textsValue.toObject();
    // Emptied so that a settings key misplaced among the texts is still noted as unknown.
    known.clear();
    for (const SheetFileText &row : SheetFileTexts()) {
        known.append(QLatin1String(row.Key));
        const QJsonValue value = texts.value(QLatin1String(row.Key));
        if (value.isUndefined())
            continue;
        if (!value.isString())
            return fault(QStringLiteral("%1は文字列です（「%2」は使えません）。")
                                 .arg(row.Caption, ShownValue(value)));
        const QString wrong = SheetTextFault(row.Caption, value.toString());
        if (!wrong.isEmpty())
            return fault(wrong);
        sheet.Texts.*row.Field = value.toString();
    }
    noteUnknownKeys(texts, known, QStringLiteral("texts."), path, reading.Notes);

    const QJsonValue seed = root.value(QStringLiteral("seed"));
    // Unlike a setting or a text, a missing seed is not taken from base: the sheet then has none.
    sheet.Seed.reset();
    if (!seed.isUndefined()) {
        // A seed that is present but unusable, such as a bare number or null, refuses the file;
        // passing over it would lose the sheet's problems without a word.
        sheet.Seed = seedOf(seed);
        if (!sheet.Seed)
            return fault(
                    QStringLiteral("乱数の種は 0 から %1 までの整数です（「%2」は使えません）。")
                            .arg(std::numeric_limits<std::uint64_t>::max())
                            .arg(ShownValue(seed)));
    }
    reading.Sheet = sheet;
    return reading;
}

SheetFileReading ReadSheetFile(const QString &path, const SheetFile &base)
{
    QFile file(path);
    const QFileInfo info(path);
    QString reason;
    // The order matters: the first reason found ends the chain, and open() stands last, so a
    // folder, a device or a file already known to be too large is not opened at all.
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
