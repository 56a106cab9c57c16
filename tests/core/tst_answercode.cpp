// Answer codes: every kind, mix and grid read back as the sheet it was printed from, and
// codes mistyped, cut or forged refused with a message instead of giving another sheet.
#include "core/answercode.h"
#include "core/classset.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/griddrill.h"
#include "core/kindcatalogue.h"
#include "core/kindselection.h"
#include "core/papertable.h"
#include "core/settingcontrols.h"

#include <QTest>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {
// A sign's place in this string is its five-bit value, so "A" stands for 10, or 01010. I, L, O and
// U are not in it; the first three may still be typed in place of 1 and 0.
const QString Signs = u"0123456789ABCDEFGHJKMNPQRSTVWXYZ"_s;

// The grade counts from 1 but SelectGrade takes a place counted from 0, hence the step down. The
// kind is already counted from 0 within its year.
WorksheetSettings kindSettings(int grade, int kind)
{
    WorksheetSettings s;
    SelectGrade(s, grade - 1);
    SelectKind(s, kind);
    return s;
}

// Only the texts are compared. For a 百ます sheet that still covers the grid, since each square's
// text is built from its row's and column's numbers.
bool same(const ProblemSet &a, const ProblemSet &b)
{
    return a.ProblemTexts == b.ProblemTexts && a.AnswerTexts == b.AnswerTexts;
}

// The problems as they were printed: the sheet on its own, or sheet n of a set of 30 or more.
ProblemSet printed(const WorksheetSettings &s, std::uint64_t seed, int number)
{
    // One source starts from the sheet's seed for both ways of printing. For a class, sheet 3 is
    // the third of 30 and sheet 100 the last of 100; the sets are drawn in turn, so those after
    // the wanted one do not alter it. The number must not be negative.
    EngineRandomSource source(seed);
    ProblemSet set;
    if (number == 0) {
        DrawSeededSet(s, seed, source, set);
        return set;
    }
    return GenerateClassSet(s, std::max(30, number), source)[size_t(number - 1)];
}

// The signs of a code as bits, and back with a fresh check: a forger who knows the layout,
// to show that values the program lacks are refused even under a good check.
std::vector<bool> bitsOf(const QString &code)
{
    // Takes each sign apart into five bits, highest first, and passes over dashes because they are
    // not in Signs. The padding before the check stays in the result. The code must hold at least
    // three signs, or the cut at the end would wrap below zero.
    std::vector<bool> bits;
    for (const QChar c : code) {
        const qsizetype v = Signs.indexOf(c);
        if (v < 0)
            continue;
        for (int b = 4; b >= 0; --b)
            bits.push_back(((v >> b) & 1) != 0);
    }
    // The check is the last three signs, 3 × 5 = 15 bits.
    bits.resize(bits.size() - 15);
    return bits;
}

// The reverse of bitsOf, with the check worked out anew and no dashes put in. The bits 00001
// alone, for example, give the check 0x4599, which is 10001 01100 11001, and so the code "1HCS".
QString signed15(std::vector<bool> bits)
{
    // The padding comes before the check is computed, so the check covers it too and begins on a
    // sign of its own. Bits from bitsOf are already a multiple of five and gain nothing here.
    while (bits.size() % 5 != 0)
        bits.push_back(false);
    // A 15-bit cyclic check taken highest bit first. The register starts at 0, so leading zero
    // bits leave it at 0 and a run of zeros alone has a zero check.
    unsigned crc = 0;
    for (const bool bit : bits) {
        const bool top = ((crc >> 14) & 1u) != unsigned(bit);
        crc = (crc << 1) & 0x7FFFu;
        if (top)
            crc ^= 0x4599u;
    }
    for (int i = 14; i >= 0; --i)
        bits.push_back(((crc >> i) & 1u) != 0);
    QString code;
    for (size_t i = 0; i < bits.size(); i += 5) {
        int v = 0;
        for (size_t b = 0; b < 5; ++b)
            v = v * 2 + int(bits[i + b]);
        code += Signs[v];
    }
    return code;
}

// Writes the value highest bit first: 1 in two bits at place 3 clears bit 3 and sets bit 4. Bits
// of the value above the width are dropped, and the caller must keep the field inside the vector.
void setField(std::vector<bool> &bits, int at, int width, unsigned value)
{
    for (int i = 0; i < width; ++i)
        bits[size_t(at + i)] = ((value >> (width - 1 - i)) & 1u) != 0;
}

// The start of the message shared by codes that fail as a whole; tests compare only this start, so
// the text after it may vary.
const QString Damaged = u"答えのコードが正しくありません。"_s;
} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data fills the table of rows
// for the slot it is named after.
class tst_AnswerCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKindRoundTrips();
    void sheetsRoundTrip_data();
    void sheetsRoundTrip();
    void typedLooselyReadsTheSame_data();
    void typedLooselyReadsTheSame();
    void everyMistypedSignRefused();
    void damagedRefused_data();
    void damagedRefused();
    void forgedValuesRefused_data();
    void forgedValuesRefused();
};

void tst_AnswerCode::everyKindRoundTrips()
{
    // Every kind of every year, alone and as sheet 30 of a class, gives back its problems.
    for (const ProblemKind &kind : AllKinds()) {
        const WorksheetSettings s = kindSettings(kind.Grade, kind.KindIndex);
        // Number 0 means a sheet printed on its own; 30 has to be reached through the class set.
        for (const int number : {0, 30}) {
            // The product wraps modulo 2^64, which spreads the seeds over different widths: kind 0
            // gets one of 64 bits, kind 1 one of 62.
            const std::uint64_t seed = 0x9E3779B97F4A7C15ull * std::uint64_t(kind.KindIndex + 1);
            const QString code = AnswerCodeOf(s, seed, number);
            // Only the code and default settings go in, so whatever matches below came through one
            // of these and not from s.
            const AnswerCodeReading read = ReadAnswerCode(code, WorksheetSettings());
            // This check has to come first: it leaves the slot when there is no sheet, and the
            // lines after it dereference the sheet.
            QVERIFY2(read.Sheet, qPrintable(code + u' ' + read.Message));
            QCOMPARE(read.Sheet->Settings, s);
            QCOMPARE(read.Sheet->Title, kind.Label);
            QCOMPARE(read.Sheet->Seed, seed);
            QCOMPARE(read.Sheet->Number, number);
            ProblemSet again;
            // The sheet is drawn from what was read alone, then held against a drawing made
            // directly from the settings, seed and number.
            QVERIFY(DrawCodedSheet(*read.Sheet, again));
            QVERIFY2(same(again, printed(s, seed, number)), qPrintable(kind.Label));
        }
    }
}

void tst_AnswerCode::sheetsRoundTrip_data()
{
    QTest::addColumn<WorksheetSettings>("settings");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("number");

    WorksheetSettings grid = kindSettings(2, 13);
    grid.Columns = 15;
    grid.Rows = 100;
    StorePaper(grid, int(PaperTable().size()) - 1);
    QTest::newRow("largest grid, last paper, seed 0") << grid << quint64(0) << 100;
    // A row keeps its own copy of the settings, so the same variable can be changed for the next
    // row.
    grid.Columns = 1;
    grid.Rows = 1;
    StorePaper(grid, 0);
    // The complement of 0 is 2^64 - 1, a seed that needs all 64 bits.
    QTest::newRow("one cell, largest seed") << grid << ~quint64(0) << 1;

    WorksheetSettings looks = kindSettings(3, 5);
    looks.ColumnsForm = true;
    looks.Squares = true;
    looks.NumberingMode = Mode::On;
    QTest::newRow("columns on squares, numbered") << looks << quint64(42) << 0;

    WorksheetSettings fresh = kindSettings(1, 2);
    fresh.NoRepeats = true;
    QTest::newRow("no repeats in a class") << fresh << quint64(7) << 12;

    WorksheetSettings mix = kindSettings(2, 0);
    // Each pair is a kind and its number of problems, here 8 + 6 + 6 = 20. KindIndex repeats the
    // first kind, 7; whole settings are compared after reading, so it must hold the value that
    // reading restores.
    mix.Mix = {{7, 8}, {13, 6}, {2, 6}};
    mix.KindIndex = 7;
    QTest::newRow("mix in blocks") << mix << quint64(123456789) << 3;
    mix.MixShuffled = true;
    mix.NoRepeats = true;
    QTest::newRow("mix shuffled without repeats") << mix << quint64(99) << 0;

    // Every 百ます sign and size, with no kind chosen and with one, and with header fields.
    for (const GridSign &sign : GridSigns()) {
        for (const GridSize &size : GridSizes()) {
            WorksheetSettings drill;
            drill.GridSign = sign.Sign;
            drill.GridSize = size.Caption;
            drill.HeaderScore = true;
            QTest::addRow("百ます %s %s", qPrintable(sign.Word), qPrintable(size.Caption))
                    << drill << quint64(2027) << 0;
            // Assigning afresh drops the score field and brings in a kind, so this row does not
            // build on the one before.
            drill = kindSettings(1, 4);
            drill.GridSign = sign.Sign;
            drill.GridSize = size.Caption;
            // Set for the other signs as well, though it changes only the numbers of ×: the choice
            // itself must still come back from the code.
            drill.GridFromOne = true;
            drill.HeaderDate = drill.HeaderTime = true;
            QTest::addRow("百ます %s %s from 1, sheet 30",
                          qPrintable(sign.Word),
                          qPrintable(size.Caption))
                    << drill << quint64(5) << 30;
        }
    }
}

void tst_AnswerCode::sheetsRoundTrip()
{
    QFETCH(WorksheetSettings, settings);
    QFETCH(quint64, seed);
    QFETCH(int, number);
    const QString code = AnswerCodeOf(settings, seed, number);
    const AnswerCodeReading read = ReadAnswerCode(code, WorksheetSettings());
    QVERIFY2(read.Sheet, qPrintable(code + u' ' + read.Message));
    QCOMPARE(read.Sheet->Settings, settings);
    QCOMPARE(read.Sheet->Seed, seed);
    QCOMPARE(read.Sheet->Number, number);
    ProblemSet again;
    QVERIFY(DrawCodedSheet(*read.Sheet, again));
    QVERIFY(again.isGenerated());
    QVERIFY(same(again, printed(settings, seed, number)));
    // Grouped in fours for reading aloud, in the code's own signs only.
    for (const QString &group : code.split(u'-')) {
        // Splitting at dashes would give an empty group for a doubled, leading or trailing dash,
        // so the lower bound rules those out.
        QVERIFY(group.size() >= 1 && group.size() <= 4);
        for (const QChar c : group)
            QVERIFY(Signs.contains(c));
    }
}

void tst_AnswerCode::typedLooselyReadsTheSame_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("small letters") << 0;
    QTest::newRow("without dashes, with blanks") << 1;
    QTest::newRow("full-width, long dashes") << 2;
    QTest::newRow("O for 0, I and L for 1") << 3;
}

void tst_AnswerCode::typedLooselyReadsTheSame()
{
    QFETCH(int, how);
    const WorksheetSettings s = kindSettings(3, 20);
    // A seed whose code holds 0s and 1s to be typed as letters.
    std::uint64_t seed = 0;
    QString code;
    // Tries seeds from 0 upwards until the code has both signs, without which the last row would
    // replace nothing. The seed found is also the one expected back.
    for (;; ++seed) {
        code = AnswerCodeOf(s, seed, 4);
        if (code.contains(u'0') && code.contains(u'1'))
            break;
    }
    QString typed = code;
    switch (how) {
    case 0:
        typed = code.toLower();
        break;
    case 1:
        typed = u"  "_s + QString(code).replace(u'-', u' ') + u" "_s;
        break;
    case 2:
        typed.clear();
        // Full-width forms lie 0xFEE0 above the ASCII ones, so "0" (0x30) becomes 0xFF10. The dash
        // is typed as 0x30FC, the long vowel mark of a kana keyboard.
        for (const QChar c : code)
            typed += c == u'-' ? QChar(0x30FC) : QChar(c.unicode() + 0xFEE0);
        break;
    case 3:
        typed = QString(code).replace(u'0', u'O');
        // The first 1 becomes a small l before the others become I; the other way round no 1 would
        // be left to find. A code with a single 1 therefore tests only the l.
        typed.replace(typed.indexOf(u'1'), 1, u"l"_s);
        typed.replace(u'1', u'I');
        break;
    }
    const AnswerCodeReading read = ReadAnswerCode(typed, WorksheetSettings());
    QVERIFY2(read.Sheet, qPrintable(typed + u' ' + read.Message));
    QCOMPARE(read.Sheet->Seed, seed);
    QCOMPARE(read.Sheet->Number, 4);
    QCOMPARE(read.Sheet->Settings, s);
}

// One wrong sign alters at most 5 neighbouring bits and a swap at most 10. A 15-bit cyclic check
// like that of signed15 catches any run of damage up to 15 bits long, so these refusals do not
// depend on a lucky seed.
void tst_AnswerCode::everyMistypedSignRefused()
{
    // Any one sign replaced by any other, and any two neighbours swapped, is refused: never
    // read as another sheet.
    WorksheetSettings mix = kindSettings(3, 0);
    mix.Mix = {{4, 10}, {9, 10}};
    mix.KindIndex = 4;
    for (const WorksheetSettings &s : {kindSettings(2, 29), mix}) {
        // Dashes are taken out so that each place is a sign and neighbours across a group's edge
        // are swapped too.
        const QString code = QString(AnswerCodeOf(s, 0xDEADBEEFCAFEF00Dull, 17)).remove(u'-');
        for (int at = 0; at < code.size(); ++at) {
            for (const QChar other : Signs) {
                if (other == code[at])
                    continue;
                QString wrong = code;
                wrong[at] = other;
                const AnswerCodeReading read = ReadAnswerCode(wrong, WorksheetSettings());
                QVERIFY2(!read.Sheet, qPrintable(wrong));
                // The first sign holds the version, yet a wrong one must be called damaged and not
                // a later version. That needs the check to be tested before the fields are looked
                // at.
                QVERIFY(read.Message.startsWith(Damaged));
            }
            // Swapping two equal signs gives back the good code, which would rightly be read.
            if (at + 1 < code.size() && code[at] != code[at + 1]) {
                QString swapped = code;
                std::swap(swapped[at], swapped[at + 1]);
                QVERIFY2(!ReadAnswerCode(swapped, WorksheetSettings()).Sheet, qPrintable(swapped));
            }
        }
    }
}

void tst_AnswerCode::damagedRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // how the message starts

    const QString code = AnswerCodeOf(kindSettings(2, 5), 20240401, 9);
    // The rows that cut or insert signs work on the bare code, so a place counts signs and not
    // dashes.
    const QString bare = QString(code).remove(u'-');
    QTest::newRow("empty") << QString() << u"答えのコードを入力してください"_s;
    QTest::newRow("blanks and dashes only") << u" - - "_s << u"答えのコードを入力してください"_s;
    QTest::newRow("a letter not used")
            << QString(code).replace(2, 1, u"U"_s) << u"答えのコードに使えない文字「U」"_s;
    QTest::newRow("a kana") << code + u"あ"_s << u"答えのコードに使えない文字「あ」"_s;
    QTest::newRow("one sign") << u"7"_s << Damaged;
    QTest::newRow("last sign lost") << bare.chopped(1) << Damaged;
    QTest::newRow("first sign lost") << bare.mid(1) << Damaged;
    QTest::newRow("a middle sign lost") << QString(bare).remove(10, 1) << Damaged;
    QTest::newRow("a sign doubled") << QString(bare).insert(10, bare[10]) << Damaged;
    QTest::newRow("a sign added at the end") << bare + u"0"_s << Damaged;
    QTest::newRow("two codes run together") << bare + bare << Damaged;
    // Three signs are just the 15 check bits, with nothing left for them to cover.
    QTest::newRow("only the check") << bare.right(3) << Damaged;
    // The check of all-zero bits is itself zero, so these signs agree with their check and have to
    // be refused for what they hold, such as version 0.
    QTest::newRow("all zeros") << u"0000-0000-0000-0000-0000"_s << Damaged;
}

void tst_AnswerCode::damagedRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const AnswerCodeReading read = ReadAnswerCode(typed, WorksheetSettings());
    QVERIFY(!read.Sheet);
    QVERIFY2(read.Message.startsWith(message), qPrintable(read.Message));
}

void tst_AnswerCode::forgedValuesRefused_data()
{
    // Bit places of the first fields: version 3, year 2, kind 6, across 4, down 7, paper 3,
    // flags 5, 百ます sign 2, size 2, from 1 1, header fields 4, number 7, parts 6; then the
    // seed's width (7) and the seed.
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("width");
    QTest::addColumn<unsigned>("value");
    QTest::addColumn<QString>("message");

    QTest::newRow("version 0") << 0 << 3 << 0u << Damaged;
    QTest::newRow("a later version") << 0 << 3 << 3u << u"この答えのコードは、新しいバージョン"_s;
    QTest::newRow("year 0") << 3 << 2 << 0u << Damaged;
    QTest::newRow("a kind year 1 lacks") << 5 << 6 << 6u << Damaged;
    // The field holds the rows less one: 99 is the 100 rows of the largest grid, and 100 would be
    // 101.
    QTest::newRow("101 down") << 15 << 7 << 100u << Damaged;
    QTest::newRow("a paper past the table") << 22 << 3 << 6u << Damaged;
    QTest::newRow("shuffled with no mix") << 25 << 5 << 16u << Damaged;
    QTest::newRow("a 百ます size past the table") << 32 << 2 << 3u << Damaged;
    // All six bits set stand for no kind, which a 百ます sheet may have; the sheet altered here has
    // no 百ます sign.
    QTest::newRow("no kind on a sheet of the kinds") << 5 << 6 << 63u << Damaged;
    QTest::newRow("sheet 101") << 39 << 7 << 101u << Damaged;
    QTest::newRow("a seed of 65 bits") << 52 << 7 << 65u << Damaged;
    // The seed's bits are 101. Read two wide they give 10 and leave a 1 in front of the three
    // padding zeros.
    QTest::newRow("a seed narrower than its bits") << 52 << 7 << 2u << Damaged;
    // 011 is the number 3, which needs only two bits; accepting it would give one sheet two codes.
    QTest::newRow("a seed with a leading zero") << 59 << 3 << 3u << Damaged;
}

void tst_AnswerCode::forgedValuesRefused()
{
    QFETCH(int, at);
    QFETCH(int, width);
    QFETCH(unsigned, value);
    QFETCH(QString, message);
    // Year 1, kind 2, seed 5 (3 bits): the forger's layout is checked on the good code first.
    const QString code = AnswerCodeOf(kindSettings(1, 2), 5, 3);
    std::vector<bool> bits = bitsOf(code);
    // Signing the unchanged bits must give the very same code. This shows that sign order, bit
    // order and check agree with the program's, so a refusal further down is due to the altered
    // field.
    QCOMPARE(QString(signed15(bits)), QString(code).remove(u'-'));
    QVERIFY(ReadAnswerCode(signed15(bits), WorksheetSettings()).Sheet);
    setField(bits, at, width, value);
    const AnswerCodeReading read = ReadAnswerCode(signed15(bits), WorksheetSettings());
    QVERIFY(!read.Sheet);
    QVERIFY2(read.Message.startsWith(message), qPrintable(read.Message));
}

QTEST_GUILESS_MAIN(tst_AnswerCode)
#include "tst_answercode.moc"
