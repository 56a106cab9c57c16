// Sheet files written and read back: every setting survives, a damaged or foreign file is
// refused with the file's name and what is wrong, and a later version's additions are
// skipped with a note.
#include "core/kindcatalogue.h"
#include "core/sheetfile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::Literals::StringLiterals;

// Builds sheets in memory, turns them into bytes with SheetFileBytes and reads them back with
// ParseSheetFile, or with ReadSheetFile for a real file. The refusal tests start from the bytes of
// one fully filled sheet and spoil a single value, or the bytes themselves, so that the message
// can be tied to that change. A reading carries a sheet or a refusal message, and notes on skipped
// keys; the tests check which of these came back before looking inside the sheet. The start values
// are mostly passed as the base that fills in what a file leaves out. The metatype declaration
// lets a SheetFile be a column of a test table.
Q_DECLARE_METATYPE(SheetFile)

namespace {
// Nothing is opened under this path. ParseSheetFile gets the bytes directly and uses the path for
// its wording: refusals quote it whole, notes quote only the file name.
const QString FilePath = u"/tmp/2年1組.nukaporu"_s;

// A sheet that differs from the start values in every field.
SheetFile everythingChanged()
{
    // Several numbers sit on the limits the refusal table names: 15 across, 100 down, left margin
    // 120, top margin 1, column gap 20, line gap 0, font size 512. Reading this sheet back
    // therefore also shows that the limits themselves are allowed.
    SheetFile sheet;
    WorksheetSettings &s = sheet.Settings;
    // The refusal table depends on this year and kind: its messages speak of 2年 and of row 13, and
    // its mixes are judged against kind 13. Change them together.
    s.Grade = 2;
    s.KindIndex = 13;
    s.Columns = 15;
    s.Rows = 100;
    s.LeftMargin = 120;
    s.TopMargin = 1;
    s.ColumnGap = 20;
    s.LineGap = 0;
    s.ProblemFontName = u"ＭＳ Ｐ明朝"_s;
    // 10.5 and 9.75 are exact in binary; a size that is not gets its own row in roundTrip_data.
    s.ProblemFontSize = 10.5f;
    s.TitleFontName = u"MS UI Gothic"_s;
    s.TitleFontSize = 36;
    s.InstructionFontName = u"ＭＳ Ｐゴシック"_s;
    s.InstructionFontSize = 9.75f;
    s.NameFontName = u"IPAexMincho"_s;
    s.NameFontSize = 512;
    s.AnswerMode = u"下につける"_s;
    s.NumberingMode = u"あり"_s;
    s.ColumnsForm = true;
    s.Squares = true;
    s.NoRepeats = true;
    s.MixShuffled = true; // kept even without a mix (see the mixed row)
    s.HeaderDate = true;
    s.HeaderClass = true;
    s.HeaderScore = true;
    s.HeaderTime = true;
    s.GridSign = u"×"_s;
    s.GridSize = u"5×10"_s;
    s.GridFromOne = true;
    s.PaperName = u"A4横"_s;
    s.PaperHeight = 210;
    s.PaperWidth = 297;
    // That makes red 0xF0, green 0x20 and blue 0x10. As the three differ, a swap of channels made
    // only in writing or only in reading would fail the round trip.
    s.AnswerColor = 0x1020F0; // blue in the high byte
    // The quotation marks and the backslash must be escaped in JSON, and the empty text must come
    // back empty. faultyBytesRefused_data looks for the bytes of 2年1組 from this title to know
    // where to cut or spoil the file.
    sheet.Texts = {u"2年1組　ひき算"_s, u"\"よく\" 見て\\ときましょう。"_s, u""_s};
    // The largest 64-bit value, which a double cannot hold exactly.
    sheet.Seed = std::numeric_limits<std::uint64_t>::max();
    return sheet;
}

SheetFile startValues()
{
    // No seed is set here, which stands for a sheet without problems.
    SheetFile sheet;
    LoadDefaultSettings(sheet.Settings, 0);
    return sheet;
}

QJsonObject fileObject(const SheetFile &sheet)
{
    // Going through the real writer means that each altered file starts as one the program itself
    // would produce.
    return QJsonDocument::fromJson(SheetFileBytes(sheet)).object();
}

// Sets a value at a dotted path ("settings.Columns"); Undefined removes the key.
void put(QJsonObject &root, const QString &path, const QJsonValue &value)
{
    // Only the first dot splits the path; the rest is left to the recursion. "settings.Columns"
    // takes out "settings", then sets "Columns" in it.
    const qsizetype dot = path.indexOf(u'.');
    if (dot < 0) {
        if (value.isUndefined())
            root.remove(path);
        else
            root.insert(path, value);
        return;
    }
    // This is a copy, since QJsonObject is a value type, so the changed object has to be inserted
    // again below or the change would be lost. A parent that is missing or not an object starts as
    // an empty one.
    QJsonObject inner = root.value(path.left(dot)).toObject();
    put(inner, path.mid(dot + 1), value);
    root.insert(path.left(dot), inner);
}

QByteArray withValue(const QString &path, const QJsonValue &value)
{
    // Everything but the one path stays valid, so a refusal can only come from the value put
    // there.
    QJsonObject root = fileObject(everythingChanged());
    put(root, path, value);
    return QJsonDocument(root).toJson();
}
} // namespace

class tst_SheetFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void faultyValueRefused_data();
    void faultyValueRefused();
    void faultyBytesRefused_data();
    void faultyBytesRefused();
    void laterKeysSkippedWithNote();
    void longTextsQuotedInPart_data();
    void longTextsQuotedInPart();
    void manyNotesSummarised_data();
    void manyNotesSummarised();
    void missingSettingTakesBase();
    void kindFoundByLabel();
    void seedKeptExactly();
    void fileOnDisk();
};

void tst_SheetFile::roundTrip_data()
{
    QTest::addColumn<SheetFile>("sheet");

    SheetFile noKind = startValues();
    SheetFile yearOne = startValues();
    yearOne.Settings.Grade = 1;
    // Kind indexes count from 0, so this is the last one that year 1 accepts.
    yearOne.Settings.KindIndex = KindCount(1) - 1;
    // Zero is a real seed and must not be taken for "no seed".
    yearOne.Seed = 0;
    SheetFile oddSizes = everythingChanged();
    oddSizes.Settings.ProblemFontSize = 10.3f; // no exact binary fraction
    oddSizes.Settings.TitleFontSize = 1;
    oddSizes.Settings.AnswerColor = 0xFFFFFF;
    SheetFile texts = everythingChanged();
    // The line end and the tab have to be written as escapes, because the reader refuses raw
    // control characters inside strings. The emoji takes two UTF-16 units and four UTF-8 bytes.
    texts.Texts = {u"改行\nと\tタブ"_s,
                   u"絵文字 🍙 と ＼ と \u3000"_s,
                   QString(MaximumSheetTextLength, u'名')};

    SheetFile mixed = everythingChanged();
    // The cells add up to 200 while the layout has 15 × 100 places; the reader is expected to take
    // this without a message or a note.
    mixed.Settings.Mix = {{13, 120}, {7, 80}}; // the first kind is the chosen one
    SheetFile drill = startValues();
    drill.Settings.GridSign = u"－"_s;
    drill.Settings.HeaderScore = true;
    drill.Seed = 42;
    // As the window saves a sheet of the kinds: the grid's size and 1〜9 kept without a sign.
    SheetFile kindsKeepGrid = everythingChanged();
    // With the sign empty there is no grid, yet its size and its 1〜9 setting must still be written
    // and read.
    kindsKeepGrid.Settings.GridSign.clear();
    kindsKeepGrid.Settings.GridSize = u"5×5"_s;
    kindsKeepGrid.Settings.GridFromOne = true;
    QTest::newRow("start values, no kind, no problems") << noKind;
    QTest::newRow("kinds, a grid size and 1〜9 kept without a grid") << kindsKeepGrid;
    QTest::newRow("百ます without a kind, score only") << drill;
    QTest::newRow("mixed, shuffled, without repeats") << mixed;
    QTest::newRow("every field changed") << everythingChanged();
    QTest::newRow("year 1, last kind, seed 0") << yearOne;
    QTest::newRow("sizes without a short binary form, white answers") << oddSizes;
    QTest::newRow("texts with controls, emoji, and the longest") << texts;
}

void tst_SheetFile::roundTrip()
{
    QFETCH(SheetFile, sheet);
    // The base holds start values, so a setting that the writer forgot would come back as its
    // start value. That shows up only in sheets that differ from the start, which is why
    // everythingChanged must cover each new field.
    const SheetFileReading read = ParseSheetFile(SheetFileBytes(sheet), FilePath, startValues());
    QCOMPARE(read.Message, QString());
    // An empty list also proves that the writer uses no key its own reader would skip.
    QCOMPARE(read.Notes, QStringList());
    // QVERIFY leaves the test on failure, so the lines below never dereference a missing sheet.
    QVERIFY(read.Sheet);
    QVERIFY(read.Sheet->Settings == sheet.Settings);
    QVERIFY(read.Sheet->Texts == sheet.Texts);
    QCOMPARE(read.Sheet->Seed, sheet.Seed);
}

void tst_SheetFile::faultyValueRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value"); // Undefined: the key removed
    QTest::addColumn<QString>("message");  // a part of what is said

    // put removes the key when it meets this value, which is how the rows for missing keys are
    // made.
    const QJsonValue gone(QJsonValue::Undefined);
    // clang-format off
    QTest::newRow("version 999") << u"version"_s << QJsonValue(999) << u"新しいバージョンのヌカポルで作られたファイルです（形式 999。"_s;
    // Too high a version is explained as a newer file, while zero or none means that the file is
    // not one of this program's at all.
    QTest::newRow("version 0") << u"version"_s << QJsonValue(0) << u"ヌカポルの設定ファイルではありません"_s;
    QTest::newRow("no version") << u"version"_s << gone << u"ヌカポルの設定ファイルではありません"_s;
    QTest::newRow("another program's JSON") << u"format"_s << QJsonValue(u"other"_s) << u"ヌカポルの設定ファイルではありません"_s;
    // Only the label is replaced and the rest of the kind object stays as written; the unknown
    // label must still be refused.
    QTest::newRow("kind that no longer exists") << u"kind.label"_s << QJsonValue(u"五桁のわり算"_s) << u"2年の問題「五桁のわり算」は、このバージョンのヌカポルにはありません"_s;
    QTest::newRow("row past the list, no label") << u"kind"_s << QJsonValue(QJsonObject{{u"row"_s, 30}}) << u"2年の問題の 30 行目は"_s;
    QTest::newRow("kind as a number") << u"kind"_s << QJsonValue(3) << u"問題の種類の書き方"_s;
    QTest::newRow("year 4") << u"year"_s << QJsonValue(4) << u"学年「4」は"_s;
    QTest::newRow("year missing") << u"year"_s << gone << u"学年が書かれていません"_s;
    // One past the limit that everythingChanged uses, so the two together pin the edge at 15. The
    // other number rows work in the same way.
    QTest::newRow("across 16") << u"settings.Columns"_s << QJsonValue(16) << u"横の問題数 は 1 から 15 までです（「16」は使えません）"_s;
    QTest::newRow("across 0") << u"settings.Columns"_s << QJsonValue(0) << u"横の問題数 は 1 から 15 まで"_s;
    QTest::newRow("down 101") << u"settings.Rows"_s << QJsonValue(101) << u"縦の問題数 は 1 から 100 まで"_s;
    QTest::newRow("left 121") << u"settings.LeftMargin"_s << QJsonValue(121) << u"左の余白 は 1 から 120 まで"_s;
    QTest::newRow("top 51") << u"settings.TopMargin"_s << QJsonValue(51) << u"上の余白 は 1 から 50 まで"_s;
    QTest::newRow("gap 21") << u"settings.ColumnGap"_s << QJsonValue(21) << u"左右の間隔 は 1 から 20 まで"_s;
    QTest::newRow("line gap -1") << u"settings.LineGap"_s << QJsonValue(-1) << u"上下の間隔 は 0 から 15 まで"_s;
    // A fraction inside the range is refused, not rounded to 2 or 3.
    QTest::newRow("line gap 2.5") << u"settings.LineGap"_s << QJsonValue(2.5) << u"上下の間隔 は 0 から 15 までです（「2.5」"_s;
    // 3 would be in range as a number; as a text it is refused.
    QTest::newRow("across as text") << u"settings.Columns"_s << QJsonValue(u"3"_s) << u"横の問題数 は 1 から 15 まで"_s;
    QTest::newRow("font size 0") << u"settings.ProblemFontSize"_s << QJsonValue(0) << u"問題の文字の大きさ は 1 から 512 まで"_s;
    QTest::newRow("font size 513") << u"settings.NameFontSize"_s << QJsonValue(513) << u"名前の欄の文字の大きさ は 1 から 512"_s;
    // A name made only of a blank counts as empty.
    QTest::newRow("empty font name") << u"settings.TitleFontName"_s << QJsonValue(u" "_s) << u"タイトルのフォント には"_s;
    QTest::newRow("paper B4") << u"settings.PaperName"_s << QJsonValue(u"B4"_s) << u"用紙サイズ は B5縦、B5横、B6縦、B6横、A4縦、A4横 のどれかです"_s;
    QTest::newRow("answers yes") << u"settings.AnswerMode"_s << QJsonValue(u"yes"_s) << u"答え は なし、あり、下につける のどれか"_s;
    QTest::newRow("numbering by its caption") << u"settings.NumberingMode"_s << QJsonValue(u"あり　　　　（⑳まで）"_s) << u"問題番号 は なし、あり のどれか"_s;
    QTest::newRow("column form as text") << u"settings.ColumnsForm"_s << QJsonValue(u"yes"_s) << u"筆算の形で並べる は"_s;
    QTest::newRow("no repeats as text") << u"settings.NoRepeats"_s << QJsonValue(u"yes"_s) << u"同じ問題を出さない は"_s;
    QTest::newRow("mix as a number") << u"settings.Mix"_s << QJsonValue(7) << u"問題を混ぜる は [{\"kind\": 行, \"cells\": 数}, …] の形です"_s;
    // The mix rows cover its rules in turn: at least two kinds, none twice, each within the year's
    // list, the chosen kind first, and a cell count for each entry.
    QTest::newRow("mix of one kind") << u"settings.Mix"_s << QJsonValue(QJsonArray{QJsonObject{{u"kind"_s, 13}, {u"cells"_s, 20}}}) << u"問題を混ぜる: 混ぜる問題の種類を 2 つ以上"_s;
    QTest::newRow("mix naming a kind twice") << u"settings.Mix"_s << QJsonValue(QJsonArray{QJsonObject{{u"kind"_s, 13}, {u"cells"_s, 10}}, QJsonObject{{u"kind"_s, 13}, {u"cells"_s, 10}}}) << u"同じ問題の種類（13）が 2 回"_s;
    QTest::newRow("mix with a kind past the year") << u"settings.Mix"_s << QJsonValue(QJsonArray{QJsonObject{{u"kind"_s, 13}, {u"cells"_s, 10}}, QJsonObject{{u"kind"_s, 30}, {u"cells"_s, 10}}}) << u"2年の問題にない種類（30）"_s;
    // Kind 30 in first place breaks two rules, since it is also not the chosen kind 13. The
    // message about the unknown kind has to win.
    QTest::newRow("mix with a kind past the year, first") << u"settings.Mix"_s << QJsonValue(QJsonArray{QJsonObject{{u"kind"_s, 30}, {u"cells"_s, 10}}, QJsonObject{{u"kind"_s, 13}, {u"cells"_s, 10}}}) << u"2年の問題にない種類（30）"_s;
    // Kinds 7 and 14 both exist in year 2, so only the leading place is at fault.
    QTest::newRow("mix not led by the kind") << u"settings.Mix"_s << QJsonValue(QJsonArray{QJsonObject{{u"kind"_s, 7}, {u"cells"_s, 10}}, QJsonObject{{u"kind"_s, 14}, {u"cells"_s, 10}}}) << u"問題を混ぜる: はじめの種類が、選ばれた問題の種類（13 行目）ではありません"_s;
    QTest::newRow("mix without cells") << u"settings.Mix"_s << QJsonValue(QJsonArray{QJsonObject{{u"kind"_s, 13}}, QJsonObject{{u"kind"_s, 7}, {u"cells"_s, 10}}}) << u"問題を混ぜる は"_s;
    QTest::newRow("百ます with ÷") << u"settings.GridSign"_s << QJsonValue(u"÷"_s) << u"百ます計算 は ＋、－、× のどれかです（「÷」は使えません）。百ます計算でないプリントなら空にしてください。"_s;
    QTest::newRow("百ます with a number") << u"settings.GridSign"_s << QJsonValue(1) << u"百ます計算 は ＋、－、× のどれかです（「1」は使えません）"_s;
    QTest::newRow("百ます size 7×7") << u"settings.GridSize"_s << QJsonValue(u"7×7"_s) << u"百ます計算の大きさ は 10×10、5×5、5×10 のどれか"_s;
    QTest::newRow("header flag as text") << u"settings.HeaderScore"_s << QJsonValue(u"yes"_s) << u"点数の欄 は"_s;
    QTest::newRow("colour by name") << u"settings.AnswerColor"_s << QJsonValue(u"red"_s) << u"答えの色 は #RRGGBB の形"_s;
    // This and the next two rows have the right length of seven characters, but hold a blank, a
    // sign or a 0x that a lenient hex conversion such as QString::toInt would accept.
    QTest::newRow("colour with a blank") << u"settings.AnswerColor"_s << QJsonValue(u"# 12345"_s) << u"答えの色 は #RRGGBB の形の色です（「# 12345」は使えません）"_s;
    QTest::newRow("colour with a sign") << u"settings.AnswerColor"_s << QJsonValue(u"#+12345"_s) << u"答えの色 は #RRGGBB の形"_s;
    QTest::newRow("colour with 0x") << u"settings.AnswerColor"_s << QJsonValue(u"#0x1234"_s) << u"答えの色 は #RRGGBB の形"_s;
    QTest::newRow("paper with an ordinary blank") << u"settings.PaperName"_s << QJsonValue(u"B5 縦"_s) << u"用紙サイズ は B5縦、B5横、B6縦、B6横、A4縦、A4横 のどれかです（「B5 縦」は使えません）"_s;
    // The quote keeps 26 characters from the start and 13 from the end, 40 with the … between
    // them. Different letters in the two halves show that both ends are kept.
    QTest::newRow("kind label of 10,000 characters") << u"kind.label"_s << QJsonValue(u"あ"_s.repeated(5000) + u"ん"_s.repeated(5000)) << u"2年の問題「%1…%2」は"_s.arg(u"あ"_s.repeated(26), u"ん"_s.repeated(13));
    QTest::newRow("colour as a number") << u"settings.AnswerColor"_s << QJsonValue(255) << u"答えの色 は #RRGGBB の形"_s;
    QTest::newRow("settings not an object") << u"settings"_s << QJsonValue(u"x"_s) << u"「settings」の書き方"_s;
    QTest::newRow("title of 100,000 characters") << u"texts.title"_s << QJsonValue(QString(100000, u'あ')) << u"タイトルが長すぎます（100000 文字。32767 文字までです）"_s;
    QTest::newRow("name as a number") << u"texts.name"_s << QJsonValue(5) << u"名前の欄の文は文字列です"_s;
    QTest::newRow("seed negative") << u"seed"_s << QJsonValue(u"-1"_s) << u"乱数の種は 0 から 18446744073709551615 まで"_s;
    // Exactly 2^64, one more than the largest seed.
    QTest::newRow("seed past 64 bits") << u"seed"_s << QJsonValue(u"18446744073709551616"_s) << u"乱数の種は"_s;
    // 12 would be a valid seed as a text; a JSON number is refused whatever its size.
    QTest::newRow("seed as a number") << u"seed"_s << QJsonValue(12) << u"乱数の種は"_s;
    // clang-format on
}

void tst_SheetFile::faultyValueRefused()
{
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(QString, message);

    const SheetFileReading read = ParseSheetFile(withValue(path, value), FilePath, startValues());
    QVERIFY(!read.Sheet);
    // The first line names the file by its full path, and the reason follows on the next line.
    QVERIFY2(read.Message.startsWith(u"「/tmp/2年1組.nukaporu」を開けませんでした。\n"_s),
             qPrintable(read.Message));
    QVERIFY2(read.Message.contains(message), qPrintable(read.Message));
}

void tst_SheetFile::faultyBytesRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QByteArray whole = SheetFileBytes(everythingChanged());
    // This case changes two places at once, the kind and the mix, so it cannot be a row of the
    // one-value table and is passed as bytes.
    QJsonObject mixed = fileObject(everythingChanged());
    put(mixed, u"kind"_s, QJsonValue::Null);
    put(mixed,
        u"settings.Mix"_s,
        QJsonArray{QJsonObject{{u"kind"_s, 13}, {u"cells"_s, 10}},
                   QJsonObject{{u"kind"_s, 7}, {u"cells"_s, 10}}});
    const QByteArray withoutKind = QJsonDocument(mixed).toJson();
    QByteArray shiftJis = whole;
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, \x4e would swallow the 1. The byte 0x94 cannot begin a UTF-8 character, so decoding
    // fails there.
    shiftJis.replace("2年1組",
                     "2\x94\x4e"
                     "1\x91\x67"); // the title in Shift JIS
    // clang-format off
    QTest::newRow("broken JSON") << whole.left(whole.size() / 2) << u"ファイルがこわれています（JSON の"_s;
    QTest::newRow("empty file") << QByteArray() << u"ファイルがこわれています"_s;
    QTest::newRow("not UTF-8") << shiftJis << u"文字コードが UTF-8 ではありません"_s;
    QTest::newRow("an array") << QByteArray("[1, 2]") << u"ヌカポルの設定ファイルではありません"_s;
    // One byte over 4 MiB. The blanks are not JSON either, so the size has to be judged before the
    // content.
    QTest::newRow("too large") << QByteArray(4 * 1024 * 1024 + 1, ' ') << u"ファイルが大きすぎます"_s;
    // Cut after the first of the three bytes of 年, and after two of them.
    QTest::newRow("cut inside a character") << whole.left(whole.indexOf("2年1組") + 2) << u"ファイルが途中で切れています"_s;
    // The offset counts bytes: one for the 2, then two of the three that make up 年.
    QTest::newRow("cut two bytes into a character") << whole.left(whole.indexOf("2年1組") + 3) << u"ファイルが途中で切れています"_s;
    // The same incomplete 年, but with an x after it. As the file does not end there, it is a wrong
    // encoding and not a cut file.
    QTest::newRow("a bad byte before the end") << whole.left(whole.indexOf("2年1組") + 2) + "x" << u"文字コードが UTF-8 ではありません"_s;
    // replace changes the array in place, so it works on a copy and leaves the shared bytes as
    // they are.
    QTest::newRow("a raw line end in a string") << QByteArray(whole).replace("2年1組", "2年\n1組") << u"制御文字があります"_s;
    // The 2 and 年 take 1 + 3 = 4 bytes, so the control character is the fifth byte from the start
    // of the title's 2. The message counts from 1, hence index + 5. The literal is split so that
    // \x01 does not take in the digit 1.
    QTest::newRow("a raw control character in a string") << QByteArray(whole).replace("2年1組", "2年\x01""1組") << u"%1 バイト目の文字列の中に制御文字があります"_s.arg(whole.indexOf("2年1組") + 5);
    QTest::newRow("a mix with no kind") << withoutKind << u"問題を混ぜる: 問題の種類（「kind」）が書かれていないので、混ぜられません"_s;
    // clang-format on
}

void tst_SheetFile::faultyBytesRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    const SheetFileReading read = ParseSheetFile(bytes, FilePath, startValues());
    QVERIFY(!read.Sheet);
    QVERIFY2(read.Message.startsWith(u"「/tmp/2年1組.nukaporu」を開けませんでした。"_s),
             qPrintable(read.Message));
    QVERIFY2(read.Message.contains(message), qPrintable(read.Message));
}

void tst_SheetFile::laterKeysSkippedWithNote()
{
    QJsonObject root = fileObject(everythingChanged());
    // One unknown key at each level: in the settings, in the texts and at the top of the file.
    put(root, u"settings.PageBorder"_s, true);
    put(root, u"texts.subtitle"_s, u"x"_s);
    put(root, u"teacher"_s, u"山田"_s);
    const SheetFileReading read
            = ParseSheetFile(QJsonDocument(root).toJson(), FilePath, startValues());
    QVERIFY(read.Sheet);
    QVERIFY(read.Sheet->Settings == everythingChanged().Settings);
    QVERIFY(read.Sheet->Texts == everythingChanged().Texts);
    QStringList notes = read.Notes;
    // Sorting keeps the test independent of the order in which the reader comes upon the keys.
    notes.sort();
    QCOMPARE(notes.size(), 3);
    // The %1 takes the dotted path of the key, so a reader of the note can tell where it stood.
    const QString note
            = u"「2年1組.nukaporu」の「%1」は、このバージョンのヌカポルでは使わないので読みとばしました。"_s;
    QCOMPARE(notes,
             QStringList({note.arg(u"settings.PageBorder"_s),
                          note.arg(u"teacher"_s),
                          note.arg(u"texts.subtitle"_s)}));
}

void tst_SheetFile::longTextsQuotedInPart_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");

    // A million characters: without a break point, and with line ends in it.
    const QString run = QString(1000000, u'字');
    // Four characters 250,000 times make a million, a quarter of them line ends that must not
    // spill into the message.
    const QString lines = u"あいう\n"_s.repeated(250000);
    // clang-format off
    QTest::newRow("kind label") << u"kind.label"_s << QJsonValue(run);
    QTest::newRow("kind label of lines") << u"kind.label"_s << QJsonValue(lines);
    QTest::newRow("font name") << u"settings.ProblemFontName"_s << QJsonValue(run);
    QTest::newRow("paper") << u"settings.PaperName"_s << QJsonValue(run);
    QTest::newRow("colour") << u"settings.AnswerColor"_s << QJsonValue(run);
    QTest::newRow("mix") << u"settings.Mix"_s << QJsonValue(QJsonArray{run});
    QTest::newRow("seed") << u"seed"_s << QJsonValue(run);
    // An unknown key is skipped and not refused, so this row alone yields a sheet and checks the
    // length of a note. The long name has no dot, so put still splits the path correctly.
    QTest::newRow("unknown key") << u"settings.%1"_s.arg(run) << QJsonValue(true);
    // clang-format on
}

void tst_SheetFile::longTextsQuotedInPart()
{
    // What the file holds is quoted by its start, 「…」 and its end: the message stays short
    // and on few lines whatever the file holds.
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);

    const SheetFileReading read = ParseSheetFile(withValue(path, value), FilePath, startValues());
    // Either way it is the text shown to the user: the notes if the file was read, the refusal if
    // not.
    const QString said = read.Sheet ? read.Notes.join(u'\n') : read.Message;
    QVERIFY(!said.isEmpty());
    QVERIFY2(said.size() < 200, qPrintable(said.left(300)));
    // One line end is allowed because a refusal puts its reason on a second line.
    QVERIFY2(said.count(u'\n') <= 1, qPrintable(said));
    QVERIFY2(said.contains(u"…"_s), qPrintable(said));
}

void tst_SheetFile::manyNotesSummarised_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("last");

    // clang-format off
    QTest::newRow("one") << 1 << 1 << u"「k0」は"_s;
    // Two notes are still listed in full. From three on, the first two are followed by one line
    // that counts the rest: 3 gives 1 more, 40 gives 38.
    QTest::newRow("as many as are listed") << 2 << 2 << u"「k1」は"_s;
    QTest::newRow("one more") << 3 << 3 << u"ほかに 1 個の項目も読みとばしました。"_s;
    QTest::newRow("forty") << 40 << 3 << u"ほかに 38 個の項目も読みとばしました。"_s;
    QTest::newRow("ten thousand") << 10000 << 3 << u"ほかに 9998 個の項目も読みとばしました。"_s;
    // clang-format on
}

void tst_SheetFile::manyNotesSummarised()
{
    QFETCH(int, keys);
    QFETCH(int, lines);
    QFETCH(QString, last);

    QJsonObject root = fileObject(everythingChanged());
    for (int i = 0; i < keys; ++i)
        root.insert(u"k%1"_s.arg(i), i);
    const SheetFileReading read
            = ParseSheetFile(QJsonDocument(root).toJson(), FilePath, startValues());
    QVERIFY(read.Sheet);
    // The reading keeps each note; the shortening happens only in SheetNotesMessage.
    QCOMPARE(read.Notes.size(), keys);
    const QStringList said = SheetNotesMessage(read.Notes).split(u'\n');
    QCOMPARE(said.size(), lines);
    QVERIFY2(said.last().contains(last), qPrintable(said.last()));
    QCOMPARE(said.first(), read.Notes.first());
}

void tst_SheetFile::missingSettingTakesBase()
{
    // A file of an earlier version lacks the settings added since.
    SheetFile base = startValues();
    // The file says 100 and the start value is not used as the base here, so 42 can only have come
    // from this base. The name works the same way, since the file's own is empty.
    base.Settings.Rows = 42;
    base.Texts.NameText = u"なまえ"_s;
    QJsonObject root = fileObject(everythingChanged());
    put(root, u"settings.Rows"_s, QJsonValue::Undefined);
    put(root, u"texts.name"_s, QJsonValue::Undefined);
    const SheetFileReading read = ParseSheetFile(QJsonDocument(root).toJson(), FilePath, base);
    QVERIFY(read.Sheet);
    QCOMPARE(read.Sheet->Settings.Rows, 42);
    QCOMPARE(read.Sheet->Texts.NameText, u"なまえ"_s);
    // A setting that is present still comes from the file, so the base fills gaps and does not
    // replace the whole.
    QCOMPARE(read.Sheet->Settings.Columns, everythingChanged().Settings.Columns);
}

void tst_SheetFile::kindFoundByLabel()
{
    // A list renumbered since the file was written: the label wins over the row.
    const QString label = KindLabels(3)[5];
    QJsonObject root = fileObject(everythingChanged());
    put(root, u"year"_s, 3);
    // Row and label disagree on purpose: the label belongs to index 5, so the result shows which
    // of them was followed.
    put(root, u"kind"_s, QJsonObject{{u"row"_s, 9}, {u"label"_s, label}});
    SheetFileReading read = ParseSheetFile(QJsonDocument(root).toJson(), FilePath, startValues());
    QVERIFY(read.Sheet);
    QCOMPARE(read.Sheet->Settings.Grade, 3);
    QCOMPARE(read.Sheet->Settings.KindIndex, 5);

    // Without a label the row is taken; without a kind none is chosen.
    put(root, u"kind"_s, QJsonObject{{u"row"_s, 9}});
    read = ParseSheetFile(QJsonDocument(root).toJson(), FilePath, startValues());
    QVERIFY(read.Sheet);
    QCOMPARE(read.Sheet->Settings.KindIndex, 9);
    // A null kind is a valid way to say that none is chosen, unlike the number that the refusal
    // table tries.
    put(root, u"kind"_s, QJsonValue::Null);
    read = ParseSheetFile(QJsonDocument(root).toJson(), FilePath, startValues());
    QVERIFY(read.Sheet);
    QCOMPARE(read.Sheet->Settings.KindIndex, -1);
}

void tst_SheetFile::seedKeptExactly()
{
    // Written as a text: a double would round the largest seeds.
    SheetFile sheet = everythingChanged();
    // This is 2^64 − 59. Doubles of this size lie 2048 apart, so it would round up to 2^64, which
    // is past the range.
    sheet.Seed = 18446744073709551557ull;
    QVERIFY(SheetFileBytes(sheet).contains("\"seed\": \"18446744073709551557\""));
    sheet.Seed.reset();
    // The key is left out altogether when there is no seed. The search covers the whole file, so
    // no text of the test sheet may contain this word.
    QVERIFY(!SheetFileBytes(sheet).contains("seed"));
}

void tst_SheetFile::fileOnDisk()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"月曜.nukaporu"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(SheetFileBytes(everythingChanged()));
    // Closing writes out what is still buffered; ReadSheetFile opens the path anew and would
    // otherwise see an incomplete file.
    file.close();
    const SheetFileReading read = ReadSheetFile(path, startValues());
    QVERIFY(read.Sheet);
    // Compares settings, texts and seed in one go, this time after a real trip through the disk.
    QVERIFY(*read.Sheet == everythingChanged());

    const SheetFileReading missing
            = ReadSheetFile(folder.filePath(u"ない.nukaporu"_s), startValues());
    QVERIFY(!missing.Sheet);
    QVERIFY2(missing.Message.contains(
                     u"ない.nukaporu」を開けませんでした。\nファイルがありません。"_s),
             qPrintable(missing.Message));
    // A folder exists but is no file, so it gets its own reason instead of the one for a missing
    // file.
    const SheetFileReading folderRead = ReadSheetFile(folder.path(), startValues());
    QVERIFY(!folderRead.Sheet);
    QVERIFY(folderRead.Message.contains(u"フォルダーです"_s));
    // Reading this device never reaches an end, so it has to be refused for what it is and not by
    // its content.
    const SheetFileReading device = ReadSheetFile(u"/dev/zero"_s, startValues());
    QVERIFY(!device.Sheet);
    QVERIFY2(device.Message.contains(u"ふつうのファイルではありません"_s),
             qPrintable(device.Message));
}

// Runs the tests without an application object, which they do not need.
QTEST_APPLESS_MAIN(tst_SheetFile)
#include "tst_sheetfile.moc"
