// Class sets: distinct problem sets drawn in turn from one source, and the order, numbers
// and answer settings of their pages.
#include "core/classset.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/scriptedrandomsource.h"

#include <QTest>

#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {
// Makes a repeatable script of draws. The shift keeps the upper 53 of 64 bits, as many as a double
// holds exactly, and the factor 2^-53 brings them into the range from 0 up to but not including 1.
std::vector<double> fractions(std::uint64_t seed, int count)
{
    std::mt19937_64 engine(seed);
    std::vector<double> out;
    for (int i = 0; i < count; ++i)
        out.push_back(double(engine() >> 11) * 0x1.0p-53);
    return out;
}

// Every draw the same fraction: a kind then has no choice left at all.
class ConstantSource : public RandomSource
{
protected:
    int fill(double *out, int capacity) override
    {
        std::fill(out, out + capacity, 0.25);
        return capacity;
    }
    // Reseeding does nothing, so a redraw cannot get other numbers by starting the source anew.
    void reseedEngine(std::uint64_t) override {}
};

bool same(const ProblemSet &a, const ProblemSet &b)
{
    return a.ProblemTexts == b.ProblemTexts && a.AnswerTexts == b.AnswerTexts;
}
} // namespace

class tst_ClassSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setsInTurnFromOneSource();
    void repeatIsDrawnAgain();
    void kindWithoutChoiceStillEnds();
    void noSuchKind();
    void pageOrder_data();
    void pageOrder();
};

void tst_ClassSet::setsInTurnFromOneSource()
{
    // Sheet n is the n-th press's worth of draws from the seeded stream, so a seed gives
    // the same class again.
    EngineRandomSource source(7);
    const std::vector<ProblemSet> sets = GenerateClassSet(2, 13, 30, source);
    QCOMPARE(sets.size(), size_t(30));
    // A second source with the same seed runs the kind once per sheet, in step with the class.
    // This relies on seed 7 giving no repeat among the 30: a sheet drawn again would use extra
    // draws and put the two out of step.
    EngineRandomSource replay(7);
    for (int n = 0; n < 30; ++n) {
        ProblemSet expected;
        QVERIFY(RunKind(2, 13, replay, expected));
        QVERIFY2(same(sets[n], expected), qPrintable(QString::number(n + 1)));
        // Each sheet is held against all those before it, 435 pairs in all.
        for (int m = 0; m < n; ++m)
            QVERIFY(!same(sets[n], sets[m]));
    }
}

void tst_ClassSet::repeatIsDrawnAgain()
{
    // The second sheet's first draws repeat the first sheet's exactly; it is drawn again
    // from the draws that follow.
    const std::vector<double> first = fractions(1, 40000);
    // A trial run finds how many draws one sheet takes; the script is then cut to exactly that
    // length, so the next sheet starts at its first number.
    ScriptedRandomSource measure(first);
    ProblemSet one;
    QVERIFY(RunKind(1, 3, measure, one));
    const std::vector<double> used(first.begin(), first.begin() + measure.consumed());

    const std::vector<double> fresh = fractions(2, 40000);
    ScriptedRandomSource measureFresh(fresh);
    ProblemSet two;
    QVERIFY(RunKind(1, 3, measureFresh, two));
    // The test needs this: if the fresh draws gave the same sheet, they would be refused as a
    // repeat as well.
    QVERIFY(!same(one, two));

    // The script is the first sheet's draws twice, then the fresh ones. Sheet 1 takes the first
    // run, sheet 2 repeats it with the second and is drawn again from the third.
    std::vector<double> script = used;
    script.insert(script.end(), used.begin(), used.end());
    script.insert(script.end(), fresh.begin(), fresh.end());
    ScriptedRandomSource source(script);
    const std::vector<ProblemSet> sets = GenerateClassSet(1, 3, 2, source);
    QCOMPARE(sets.size(), size_t(2));
    QVERIFY(same(sets[0], one));
    QVERIFY(same(sets[1], two));
    // Two runs of the first sheet's draws and one of the fresh sheet's: the repeat cost one redraw
    // and nothing was read beyond it.
    QCOMPARE(source.consumed(), 2 * int(used.size()) + measureFresh.consumed());
}

// Each redraw gives the same sheet here, so the search for a distinct one has to give up and
// accept the repeat. The class still gets its full count of three.
void tst_ClassSet::kindWithoutChoiceStillEnds()
{
    ConstantSource source;
    const std::vector<ProblemSet> sets = GenerateClassSet(3, 0, 3, source);
    QCOMPARE(sets.size(), size_t(3));
    QVERIFY(sets[0].isGenerated());
    QVERIFY(same(sets[0], sets[2]));
}

// Kind 6 is one past the last of year 1, year 4 does not exist, and -1 lies below the first kind.
// Each gives an empty class and not a class of blank sheets.
void tst_ClassSet::noSuchKind()
{
    EngineRandomSource source(1);
    QVERIFY(GenerateClassSet(1, 6, 5, source).empty());
    QVERIFY(GenerateClassSet(4, 0, 5, source).empty());
    QVERIFY(GenerateClassSet(1, -1, 5, source).empty());
}

void tst_ClassSet::pageOrder_data()
{
    QTest::addColumn<int>("answers");
    QTest::addColumn<QString>("order"); // sheet numbers, "A" for an answer page

    // clang-format off
    QTest::newRow("none") << int(AnswerPages::None) << u"1 2 3"_s;
    QTest::newRow("each") << int(AnswerPages::Each) << u"1 1A 2 2A 3 3A"_s;
    QTest::newRow("end") << int(AnswerPages::End) << u"1 2 3 1A 2A 3A"_s;
    // clang-format on
}

void tst_ClassSet::pageOrder()
{
    QFETCH(int, answers);
    QFETCH(QString, order);

    WorksheetSettings settings;
    settings.AnswerMode = u"下につける"_s;
    settings.Columns = 4;
    SheetTexts texts;
    texts.TitleText = u"暗算"_s;
    // The sets can stay blank, since the pages are matched to them by address and not by content.
    // The pages point into this vector, so it must outlive them and not be resized meanwhile.
    const std::vector<ProblemSet> sets(3);
    const std::vector<SheetPage> pages = ClassSetPages(settings, texts, sets, AnswerPages(answers));

    QStringList seen;
    for (const SheetPage &page : pages) {
        // An answer page is told by its changed title; one that kept the sheet's title would show
        // up in the order as a second plain page.
        const bool answerPage = page.Texts.TitleText != texts.TitleText;
        seen << QString::number(page.Number) + (answerPage ? u"A"_s : QString());
        QCOMPARE(page.Set, &sets[page.Number - 1]);
        QCOMPARE(page.Settings.Columns, 4);
        QCOMPARE(page.Texts.InstructionText, texts.InstructionText);
        if (answerPage) {
            QCOMPARE(page.Texts.TitleText, u"暗算（答え）"_s);
            // The answer page shows its answers whatever the settings say, while the problem page
            // below keeps the mode it was given.
            QCOMPARE(page.Settings.AnswerMode, u"あり"_s);
        } else {
            QCOMPARE(page.Settings.AnswerMode, u"下につける"_s);
        }
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), order);
}

QTEST_APPLESS_MAIN(tst_ClassSet)
#include "tst_classset.moc"
