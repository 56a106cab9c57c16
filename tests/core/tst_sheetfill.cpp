// The sheet's 200 entries with 同じ問題を出さない and 問題を混ぜる: the plain draws when both
// are off, no printed repeat where the kind has enough problems, rounds where it has not,
// class sets that differ, and mixed sheets made kind by kind and placed as asked.
#include "core/classset.h"
#include "core/generationdriver.h"
#include "core/kindcatalogue.h"
#include "core/mixplan.h"
#include "core/problemvariety.h"
#include "core/sheetfill.h"

#include <QSet>
#include <QTest>

#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {
// A seeded engine of the test's own, so that nothing here depends on the program's.
class TestSource : public RandomSource
{
public:
    explicit TestSource(std::uint64_t seed)
        : m_engine(seed)
    {}

protected:
    int fill(double *out, int capacity) override
    {
        for (int i = 0; i < capacity; ++i)
            out[i] = double(m_engine() >> 11) * 0x1.0p-53;
        return capacity;
    }
    void reseedEngine(std::uint64_t seed) override { m_engine.seed(seed); }

private:
    std::mt19937_64 m_engine;
};

WorksheetSettings sheetOf(int grade, int kind, int across, int down, bool noRepeats = false)
{
    WorksheetSettings s;
    s.Grade = grade;
    s.KindIndex = kind;
    s.Columns = across;
    s.Rows = down;
    s.NoRepeats = noRepeats;
    return s;
}

WorksheetSettings mixOf(int grade,
                        const std::vector<MixPart> &parts,
                        int across,
                        int down,
                        bool shuffled,
                        bool noRepeats)
{
    WorksheetSettings s = sheetOf(grade, -1, across, down, noRepeats);
    if (StoreMix(s, parts, shuffled).isNull())
        qFatal("a mix the test meant to be good was refused");
    return s;
}

bool sameSets(const ProblemSet &a, const ProblemSet &b)
{
    return a.ProblemTexts == b.ProblemTexts && a.AnswerTexts == b.AnswerTexts
           && a.ColumnForms == b.ColumnForms;
}

QStringList problemsOf(const ProblemSet &set, int first, int count)
{
    QStringList texts;
    for (int i = first; i < first + count; ++i)
        texts.append(set.ProblemTexts[i]);
    return texts;
}

// Where the list repeats a problem before every one of `different` problems has come:
// consecutive stretches of `different` texts each hold no repeat. Empty when none does.
QString firstEarlyRepeat(const QStringList &texts, int different)
{
    for (int start = 0; start < texts.size(); start += different) {
        QSet<QString> seen;
        for (int i = start; i < std::min<int>(start + different, texts.size()); ++i) {
            if (seen.contains(texts[i]))
                return u"「%1」 again at %2 of %3"_s.arg(texts[i]).arg(i + 1).arg(texts.size());
            seen.insert(texts[i]);
        }
    }
    return QString();
}

// The number of different problems the fill may count on: every entry differs from the
// others where the kind has at least 200.
int roundOf(int grade, int kind)
{
    return DifferentProblemCount(grade, kind).value_or(ProblemSet::ProblemSetSize);
}

void addKindRows()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("kind");
    for (const ProblemKind &k : AllKinds())
        QTest::addRow("y%d r%d", k.Grade, k.KindIndex) << k.Grade << k.KindIndex;
}
} // namespace

class tst_SheetFill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choicesOffDrawAsBefore_data();
    void choicesOffDrawAsBefore();
    void varietyCounts_data() { addKindRows(); }
    void varietyCounts();
    void noRepeatedProblem_data() { addKindRows(); }
    void noRepeatedProblem();
    void fewProblemsNotice_data();
    void fewProblemsNotice();
    void classSetsDiffer_data();
    void classSetsDiffer();
    void mixedSheet_data();
    void mixedSheet();
};

void tst_SheetFill::choicesOffDrawAsBefore_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    for (const ProblemKind &k : AllKinds()) {
        for (const auto &[across, down] : {std::pair{2, 10}, {1, 1}, {15, 100}})
            QTest::addRow("y%d r%d %dx%d", k.Grade, k.KindIndex, across, down)
                    << k.Grade << k.KindIndex << across << down;
    }
}

// With both choices off a press, a sheet of the command line and a class set take exactly
// the draws the kind alone takes, whatever the grid: the same entries, and the same
// number of draws (the next fraction of both sources agrees).
void tst_SheetFill::choicesOffDrawAsBefore()
{
    QFETCH(int, grade);
    QFETCH(int, kind);
    QFETCH(int, across);
    QFETCH(int, down);
    const WorksheetSettings settings = sheetOf(grade, kind, across, down);

    TestSource plain(7);
    TestSource chosen(7);
    ProblemSet before;
    ProblemSet after;
    QVERIFY(RunKind(grade, kind, plain, before));
    QVERIFY(SheetFill(settings).fill(chosen, after));
    QVERIFY(sameSets(before, after));
    QCOMPARE(chosen.randomFraction(), plain.randomFraction());

    const std::vector<ProblemSet> classBefore = GenerateClassSet(grade, kind, 3, plain);
    const std::vector<ProblemSet> classAfter = GenerateClassSet(settings, 3, chosen);
    QCOMPARE(classAfter.size(), classBefore.size());
    for (size_t n = 0; n < classBefore.size(); ++n)
        QVERIFY(sameSets(classBefore[n], classAfter[n]));
    QCOMPARE(chosen.randomFraction(), plain.randomFraction());
}

// The table of kinds with few problems agrees with the kinds: drawn until long after the
// last new problem turned up, a kind in the table shows exactly its count, any other at
// least ManyProblems.
void tst_SheetFill::varietyCounts()
{
    QFETCH(int, grade);
    QFETCH(int, kind);
    const KindRule rule = FindKindRule(grade, kind);
    const std::optional<int> counted = DifferentProblemCount(grade, kind);
    TestSource source(11);
    QSet<QString> seen;
    // The table's largest count turns up complete within about 5,000 entries.
    for (int i = 0; i < 30000 && (counted || seen.size() < ManyProblems); ++i)
        seen.insert(GenerateEntry(rule, source).Problem);
    if (counted)
        QCOMPARE(int(seen.size()), *counted);
    else
        QVERIFY2(seen.size() >= ManyProblems, qPrintable(QString::number(seen.size())));
}

// No problem comes twice among the 200 entries where the kind has 200; where it has fewer,
// each comes once before any comes again. Several presses, so a lucky draw does not pass.
void tst_SheetFill::noRepeatedProblem()
{
    QFETCH(int, grade);
    QFETCH(int, kind);
    SheetFill fill(sheetOf(grade, kind, 10, 20, true));
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        TestSource source(seed);
        ProblemSet set;
        QVERIFY(fill.fill(source, set));
        const QStringList texts = problemsOf(set, 1, ProblemSet::ProblemSetSize);
        const QString repeat = firstEarlyRepeat(texts, roundOf(grade, kind));
        QVERIFY2(repeat.isEmpty(), qPrintable(repeat));
        // Each problem keeps its own answer and column form.
        for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i) {
            for (int j = 1; j < i; ++j) {
                if (set.ProblemTexts[j] == set.ProblemTexts[i]) {
                    QCOMPARE(set.AnswerTexts[j], set.AnswerTexts[i]);
                    QCOMPARE(set.ColumnForms[j], set.ColumnForms[i]);
                    break;
                }
            }
        }
    }
}

void tst_SheetFill::fewProblemsNotice_data()
{
    QTest::addColumn<WorksheetSettings>("settings");
    QTest::addColumn<QStringList>("notices");

    const QString makeTen
            = u"「足して１０」の問題は 9 通りしかありません。10 問の中では、どの問題も 1 回ずつ出てから、同じ問題がもう一度出ます。"_s;
    // clang-format off
    QTest::newRow("9 problems, 9 cells") << sheetOf(1, 4, 3, 3, true) << QStringList();
    QTest::newRow("9 problems, 10 cells") << sheetOf(1, 4, 2, 5, true) << QStringList{makeTen};
    QTest::newRow("9 problems, 10 cells, repeats allowed") << sheetOf(1, 4, 2, 5) << QStringList();
    QTest::newRow("9 problems, one cell") << sheetOf(1, 4, 1, 1, true) << QStringList();
    QTest::newRow("16 problems, 16 cells") << sheetOf(3, 0, 2, 8, true) << QStringList();
    QTest::newRow("16 problems, 17 cells") << sheetOf(3, 0, 1, 17, true) << QStringList{u"「%1」の問題は 16 通りしかありません。17 問の中では、どの問題も 1 回ずつ出てから、同じ問題がもう一度出ます。"_s.arg(KindLabels(3)[0])};
    QTest::newRow("340 problems on the largest grid") << sheetOf(3, 23, 15, 100, true) << QStringList();
    QTest::newRow("many problems on the largest grid") << sheetOf(2, 13, 15, 100, true) << QStringList();
    QTest::newRow("mixed: only the kind short of problems") << mixOf(1, {{4, 10}, {2, 10}}, 2, 10, false, true) << QStringList{makeTen};
    QTest::newRow("mixed: both have enough") << mixOf(1, {{4, 9}, {2, 11}}, 2, 10, false, true) << QStringList();
    QTest::newRow("mixed, repeats allowed") << mixOf(1, {{4, 10}, {2, 10}}, 2, 10, false, false) << QStringList();
    // clang-format on
}

// The message comes exactly when a kind has fewer problems than the cells it fills, and
// names how many it has.
void tst_SheetFill::fewProblemsNotice()
{
    QFETCH(WorksheetSettings, settings);
    QFETCH(QStringList, notices);
    QCOMPARE(FewProblemsNotices(settings), notices);
}

void tst_SheetFill::classSetsDiffer_data()
{
    QTest::addColumn<WorksheetSettings>("settings");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("different");      // the kind's problems; 0 for plenty
    QTest::addColumn<bool>("otherProblems"); // no two sheets print the same problems

    // clang-format off
    QTest::newRow("9 problems, one cell, 30 sheets") << sheetOf(1, 4, 1, 1, true) << 30 << 9 << false;
    QTest::newRow("9 problems, 2 cells, 9 sheets") << sheetOf(1, 4, 1, 2, true) << 9 << 9 << false;
    QTest::newRow("45 problems, 20 cells, 30 sheets") << sheetOf(1, 2, 2, 10, true) << 30 << 45 << true;
    QTest::newRow("9 problems, 15 cells, 10 sheets") << sheetOf(1, 4, 3, 5, true) << 10 << 9 << false;
    QTest::newRow("many problems, 20 cells, 30 sheets") << sheetOf(2, 13, 2, 10, true) << 30 << 0 << true;
    QTest::newRow("mixed, 20 cells, 10 sheets") << mixOf(2, {{7, 10}, {13, 10}}, 2, 10, true, true) << 10 << 0 << true;
    // clang-format on
}

// Within a sheet no early repeat; across the class every sheet prints another list, and
// a kind with fewer problems than the class prints prints each of them once before any
// again, sheet after sheet.
void tst_SheetFill::classSetsDiffer()
{
    QFETCH(WorksheetSettings, settings);
    QFETCH(int, sheets);
    QFETCH(int, different);
    QFETCH(bool, otherProblems);
    const int cells = PrintedCells(settings);

    TestSource source(5);
    const std::vector<ProblemSet> sets = GenerateClassSet(settings, sheets, source);
    QCOMPARE(int(sets.size()), sheets);
    QStringList stream;
    QList<QStringList> printed;
    for (const ProblemSet &set : sets) {
        const QStringList texts = problemsOf(set, 1, cells);
        const QString repeat = firstEarlyRepeat(texts, different ? different : cells);
        QVERIFY2(repeat.isEmpty(), qPrintable(repeat));
        stream += texts;
        printed.append(texts);
    }
    if (different > cells) {
        const QString repeat = firstEarlyRepeat(stream, different);
        QVERIFY2(repeat.isEmpty(), qPrintable(u"across the class: "_s + repeat));
    }
    // Every sheet another list where the kind has as many lists to print: the orders of
    // `cells` of its problems.
    double lists = 1;
    for (int c = 0; c < cells; ++c)
        lists *= different && different > c ? different - c : 1e9;
    if (lists < sheets)
        return;
    for (int n = 0; n < sheets; ++n) {
        for (int m = 0; m < n; ++m) {
            QVERIFY2(printed[n] != printed[m],
                     qPrintable(u"sheets %1 and %2"_s.arg(m + 1).arg(n + 1)));
            if (otherProblems) {
                QStringList a = printed[n];
                QStringList b = printed[m];
                a.sort();
                b.sort();
                QVERIFY2(a != b, qPrintable(u"sheets %1 and %2 as sets"_s.arg(m + 1).arg(n + 1)));
            }
        }
    }
}

void tst_SheetFill::mixedSheet_data()
{
    QTest::addColumn<WorksheetSettings>("settings");

    // Kinds that tell themselves apart by their sign.
    // clang-format off
    QTest::newRow("＋ 10, － 10, blocks") << mixOf(2, {{7, 10}, {13, 10}}, 2, 10, false, false);
    QTest::newRow("＋ 5, － 15, shuffled") << mixOf(2, {{7, 5}, {13, 15}}, 2, 10, true, false);
    QTest::newRow("－ first, 3 × 7 cells") << mixOf(2, {{13, 11}, {7, 10}}, 3, 7, false, false);
    QTest::newRow("× ÷ ＋ －, 4 × 8, shuffled, no repeats") << mixOf(3, {{12, 8}, {22, 8}, {28, 8}, {29, 8}}, 4, 8, true, true);
    QTest::newRow("× ÷, 1 × 3, no repeats") << mixOf(3, {{12, 2}, {22, 1}}, 1, 3, false, true);
    QTest::newRow("＋ －, 10 × 20, shuffled, no repeats") << mixOf(2, {{7, 150}, {13, 50}}, 10, 20, true, true);
    QTest::newRow("＋ －, past 200 cells") << mixOf(2, {{7, 100}, {13, 100}}, 15, 100, false, false);
    // clang-format on
}

// Each printed cell holds the kind the mix puts there, every stretch of the grid's size
// after it the same kinds again; the entries of a kind are the ones it draws itself, in
// order, from the same source after the kinds before it (no repeats aside); the same seed
// gives the same sheet.
void tst_SheetFill::mixedSheet()
{
    QFETCH(WorksheetSettings, settings);
    const std::vector<MixPart> parts = MixInUse(settings);
    const int cells = PrintedCells(settings);
    const auto signOf = [&](int kind) {
        const QString problem = problemsOf(
                                        [&] {
                                            ProblemSet one;
                                            TestSource s(1);
                                            RunKind(settings.Grade, kind, s, one);
                                            return one;
                                        }(),
                                        1,
                                        1)
                                        .first();
        for (QChar sign : u"＋－×÷"_s) {
            if (problem.contains(sign))
                return sign;
        }
        return QChar();
    };
    std::vector<QChar> signs;
    for (const MixPart &p : parts)
        signs.push_back(signOf(p.KindIndex));

    TestSource source(3);
    ProblemSet set;
    SheetFill fill(settings);
    QVERIFY(fill.fill(source, set));
    TestSource again(3);
    ProblemSet repeated;
    QVERIFY(SheetFill(settings).fill(again, repeated));
    QVERIFY(sameSets(set, repeated));

    // Which part each entry belongs to, by its sign.
    std::vector<int> partOf;
    for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i) {
        const auto at = std::find_if(signs.begin(), signs.end(), [&](QChar sign) {
            return set.ProblemTexts[i].contains(sign);
        });
        QVERIFY2(at != signs.end(), qPrintable(set.ProblemTexts[i]));
        partOf.push_back(int(at - signs.begin()));
    }
    bool inBlocks = true;
    for (int start = 0; start < ProblemSet::ProblemSetSize; start += cells) {
        const int end = std::min(start + cells, ProblemSet::ProblemSetSize);
        std::vector<int> expected;
        for (int p = 0; p < int(parts.size()); ++p)
            expected.insert(expected.end(), parts[p].Cells, p);
        expected.resize(end - start);
        std::vector<int> got(partOf.begin() + start, partOf.begin() + end);
        if (got != expected)
            inBlocks = false;
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        QCOMPARE(got, expected);
    }
    QCOMPARE(inBlocks, !settings.MixShuffled);

    if (settings.NoRepeats) {
        const QStringList printed = problemsOf(set, 1, cells);
        QCOMPARE(QSet<QString>(printed.begin(), printed.end()).size(), printed.size());
        return;
    }
    // Kind by kind from the one source: each kind's entries, in the order of their cells,
    // are what the kind draws alone right after the kinds before it.
    TestSource alone(3);
    for (int p = 0; p < int(parts.size()); ++p) {
        const KindRule rule = FindKindRule(settings.Grade, parts[p].KindIndex);
        for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i) {
            if (partOf[i - 1] != p)
                continue;
            const Attempt entry = GenerateEntry(rule, alone);
            QCOMPARE(set.ProblemTexts[i], entry.Problem);
            QCOMPARE(set.AnswerTexts[i], entry.Answer);
            QCOMPARE(set.ColumnForms[i], entry.Column);
        }
    }
}

QTEST_APPLESS_MAIN(tst_SheetFill)
#include "tst_sheetfill.moc"
