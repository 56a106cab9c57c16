/*
 * Checks the table of problem kinds and the path from a chosen kind to a filled problem set. The
 * lookup tests read labels, rules and column-form flags by year and row. The press tests fill a
 * WorksheetSettings, through SelectGrade and SelectKind or directly, and hand it with a random
 * source to GenerateProblemSet; others call RunKind or GenTest::runSeeded with year and row and
 * need no settings. Where a result must repeat, the source is scripted or seeded. Marker texts or
 * forms put into a set beforehand show afterwards whether an entry was written.
 */
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/kindcatalogue.h"
#include "core/kindselection.h"
#include "core/scriptedrandomsource.h"
#include "support/generatortest.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// QTest runs each private slot as a test. A slot ending in _data is called first and supplies the
// rows that its partner reads with QFETCH.
class tst_Catalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void counts();
    void everyLabelHasItsRule();
    void labels_data();
    void labels();
    void onlyThreeLabelsHaveAsciiBlanks();
    void selectGradeAndKind();
    void noKindChosen();
    void gradeChangeForgetsKind_data();
    void gradeChangeForgetsKind();
    void kindBeyondYearWritesNothing();
    void pressReplacesEveryEntry();
    void pressReseedsOnce();
    void columnKinds_data();
    void columnKinds();
    void columnFormsFollowTheFlag();
    void pressReplacesEveryForm_data();
    void pressReplacesEveryForm();
    void failingSourceKeepsTheOldSet();
};

void tst_Catalogue::counts()
{
    QCOMPARE(KindCount(1), 6);
    QCOMPARE(KindCount(2), 30);
    QCOMPARE(KindCount(3), 32);
    // A year outside 1 to 3 has no kinds and gives 0, so a loop over its rows ends at once. The
    // three real years add up to the whole list: 6 + 30 + 32 = 68.
    QCOMPARE(KindCount(0), 0);
    QCOMPARE(KindCount(4), 0);
    QCOMPARE(AllKinds().size(), 68);
}

// The kind list and the rule lookup read one table: every row of the list has a rule, and
// the lookup has none past the list's end.
void tst_Catalogue::everyLabelHasItsRule()
{
    for (const ProblemKind &kind : AllKinds())
        QVERIFY2(FindKindRule(kind.Grade, kind.KindIndex), qPrintable(kind.Label));
    // Years 0 and 4 lie just outside the real ones. Their count is 0, so the line for the count
    // asks for row 0 and must find no rule there either.
    for (int grade = 0; grade <= 4; ++grade) {
        QCOMPARE(KindCount(grade), int(KindLabels(grade).size()));
        QVERIFY(!FindKindRule(grade, KindCount(grade)));
        QVERIFY(!FindKindRule(grade, -1));
    }
}

void tst_Catalogue::labels_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");

    // clang-format off
    // Spelled with escapes where the eye cannot tell the characters apart.
    QTest::newRow("1-0") << 1 << 0 << u"一桁\uFF0B一桁\uFF1D一桁"_s;
    QTest::newRow("1-1 ideographic spaces") << 1 << 1 << u"一桁の引き算\u3000\u3000\uFF15\uFF0D\uFF11"_s;
    // The bracket opens in ASCII and closes full-width. Labels are compared character by
    // character, so evening out such a pair in the table fails here.
    QTest::newRow("1-3 mixed brackets") << 1 << 3 << u"一桁の足し算(繰り上がりありなし\uFF09"_s;
    QTest::newRow("1-5") << 1 << 5 << u"繰り下がる引き算"_s;
    QTest::newRow("2-0 ascii blank") << 2 << 0 << u"二桁\uFF0B一桁は何十 24+6=30"_s;
    QTest::newRow("2-8 full-width digit") << 2 << 8 << u"二桁の足し算の筆算(\uFF11位数が繰り上がる\uFF09"_s;
    QTest::newRow("2-21 ascii close") << 2 << 21 << u"三桁の引き算の筆算(300-152)"_s;
    QTest::newRow("2-23 ascii plus") << 2 << 23 << u"何百+何百、何千+何千"_s;
    QTest::newRow("2-29") << 2 << 29 << u"4けたの筆算\uFF0B\uFF0D"_s;
    QTest::newRow("3-0") << 3 << 0 << u"10の掛け算\u3000\uFF0A\u00D710\u300010\u00D7\uFF0A"_s;
    QTest::newRow("3-1") << 3 << 1 << u"\u25A1\u00D7\uFF0A\uFF1D\uFF0A\u3000\u3000\uFF0A\u00D7\u25A1\uFF1D\uFF0A"_s;
    QTest::newRow("3-16 ascii blank") << 3 << 16 << u"3桁\u00D71桁の筆算(部分積の和が繰り上がる 239\u00D76)"_s;
    QTest::newRow("3-24 ascii blank") << 3 << 24 << u"3桁\u00F71桁の筆算(はじめの位に答えがたつ 354\u00F72)"_s;
    QTest::newRow("3-25 full-width comma") << 3 << 25 << u"3\uFF0C4桁\u00F71桁の筆算(はじめの位に答えがたたない\u3000156\u00F74)"_s;
    QTest::newRow("3-27 full-width open") << 3 << 27 << u"2桁\u00F71桁の暗算\uFF08割りきれる\u300036\u00F73)"_s;
    QTest::newRow("3-31") << 3 << 31 << u"少数の足し算・引き算(1.3-1)"_s;
    // clang-format on
}

void tst_Catalogue::labels()
{
    QFETCH(int, grade);
    QFETCH(int, row);
    QFETCH(QString, label);
    QCOMPARE(KindLabels(grade).at(row), label);
}

void tst_Catalogue::onlyThreeLabelsHaveAsciiBlanks()
{
    QStringList withBlank;
    for (const ProblemKind &kind : AllKinds()) {
        // Matches U+0020 alone. The ideographic space U+3000, as in label 1-1, does not count as a
        // blank here.
        if (kind.Label.contains(QLatin1Char(' ')))
            withBlank.append(u"%1-%2"_s.arg(kind.Grade).arg(kind.KindIndex));
    }
    // Comparing whole lists also fixes the order: AllKinds must go by year, then by row.
    QCOMPARE(withBlank, (QStringList{u"2-0"_s, u"3-16"_s, u"3-24"_s}));
}

void tst_Catalogue::selectGradeAndKind()
{
    WorksheetSettings s;
    // Taken before any choice, to compare with what SelectGrade returns once year 3 is chosen
    // again.
    const QStringList startList = KindLabels(3);
    // SelectGrade takes the button's place counted from 0, so button 0 is year 1 and button 2 is
    // year 3. It returns the labels of the new year.
    QCOMPARE(SelectGrade(s, 0), KindLabels(1));
    QCOMPARE(s.Grade, 1);
    QCOMPARE(SelectKind(s, 4), u"足して１０"_s);
    QCOMPARE(s.KindIndex, 4);
    QCOMPARE(SelectGrade(s, 2), startList); // the same 32 rows as at start
    QCOMPARE(s.Grade, 3);
    QCOMPARE(SelectKind(s, 31), u"少数の足し算・引き算(1.3-1)"_s);
    QCOMPARE(s.KindIndex, 31);
}

void tst_Catalogue::noKindChosen()
{
    WorksheetSettings s;
    ProblemSet set;
    // A marker: any write to entry 1 would replace it.
    set.ProblemTexts[1] = u"kept"_s;
    ScriptedRandomSource source;

    QCOMPARE(GenerateProblemSet(s, set, source), GenerationOutcome::NoKindChosen);
    QCOMPARE(NoKindChosenMessage(), u"問題を選んでください。"_s);
    // The refusal must come before the source is touched; a reseed or a draw here would mean work
    // was begun for a kind nobody chose.
    QCOMPARE(source.reseedCount(), 0);
    QCOMPARE(source.consumed(), 0);
    QCOMPARE(set.ProblemTexts[1], u"kept"_s);
}

void tst_Catalogue::gradeChangeForgetsKind_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("newGradeButton");

    // clang-format off
    // Year 3 row 3, then 2年: without forgetting, year 2 row 3 would be made unasked.
    QTest::newRow("row 3 then year 2") << 3 << 1;
    // Year 3 row 20, then 1年: year 1 has no row 20.
    QTest::newRow("row 20 then year 1") << 20 << 0;
    // clang-format on
}

void tst_Catalogue::gradeChangeForgetsKind()
{
    QFETCH(int, row);
    QFETCH(int, newGradeButton);

    WorksheetSettings s;
    ProblemSet set;
    EngineRandomSource source(1);
    // The kind has to be chosen before the year. The other way round the kind would rightly stay
    // chosen and the test would show nothing.
    SelectKind(s, row);
    SelectGrade(s, newGradeButton);
    QCOMPARE(s.KindIndex, -1);
    QVERIFY(!KindChosen(s));

    QCOMPARE(GenerateProblemSet(s, set, source), GenerationOutcome::NoKindChosen);
    QVERIFY(!set.isGenerated());
}

void tst_Catalogue::kindBeyondYearWritesNothing()
{
    WorksheetSettings s;
    // Set directly, so that a row the year does not have reaches GenerateProblemSet.
    s.Grade = 1;
    s.KindIndex = 6; // one past year 1's last kind
    ProblemSet set;
    set.ProblemTexts[1] = u"earlier"_s;
    EngineRandomSource source(1);

    // KindChosen accepts row 6 although year 1 ends at row 5. The check against the year is
    // therefore GenerateProblemSet's own, with an outcome different from NoKindChosen.
    QVERIFY(KindChosen(s));
    QCOMPARE(GenerateProblemSet(s, set, source), GenerationOutcome::NoSuchKind);
    QCOMPARE(set.ProblemTexts[1], u"earlier"_s);
    QVERIFY(set.ProblemTexts[2].isEmpty());
}

void tst_Catalogue::pressReplacesEveryEntry()
{
    WorksheetSettings s;
    SelectGrade(s, 0);
    SelectKind(s, 0);
    ProblemSet set;
    // The arrays hold one entry more than ProblemSetSize, since problems are counted from 1. The
    // marker goes into entry 0 as well, for the last check.
    for (int i = 0; i <= ProblemSet::ProblemSetSize; ++i) {
        set.ProblemTexts[i] = u"old"_s;
        set.AnswerTexts[i] = u"old"_s;
    }
    // No seed is given, so the numbers may differ from run to run; the checks below hold for any
    // draw of this kind.
    EngineRandomSource source;

    QCOMPARE(GenerateProblemSet(s, set, source), GenerationOutcome::Generated);
    for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i) {
        QVERIFY2(set.ProblemTexts[i].endsWith(u" ＝"_s), qPrintable(set.ProblemTexts[i]));
        QVERIFY(set.AnswerTexts[i] != u"old"_s);
    }
    QCOMPARE(set.ProblemTexts[0], u"old"_s); // entry 0 is never written
}

void tst_Catalogue::pressReseedsOnce()
{
    WorksheetSettings s;
    SelectGrade(s, 0);
    SelectKind(s, 4); // one draw per entry, never redone
    ProblemSet set;
    // Exactly one fraction for each of the 200 entries. A second draw for any entry would run the
    // script dry before the set is full.
    std::vector<double> fractions(200, 0.25);
    ScriptedRandomSource source(fractions);

    QCOMPARE(GenerateProblemSet(s, set, source), GenerationOutcome::Generated);
    QCOMPARE(source.reseedCount(), 1);
    QCOMPARE(source.consumed(), 200);
    // All fractions are equal, so every entry is made from the same draw; looking at the last one
    // shows that the press got as far as entry 200.
    QCOMPARE(set.ProblemTexts[200], u" 3＋□＝10"_s);
}

namespace {
// Both ends of a span are included: {7, 21} and {26, 29} give 15 + 4 = 19 rows. Spans must be
// given in rising order, because the result is compared with columnRows as a list.
QList<int> rowsFrom(std::initializer_list<std::pair<int, int>> spans)
{
    QList<int> rows;
    for (const auto &[first, last] : spans) {
        for (int row = first; row <= last; ++row)
            rows.append(row);
    }
    return rows;
}

// Asks the flag for each row of the year in rising order; a year without kinds gives an empty
// list.
QList<int> columnRows(int grade)
{
    QList<int> rows;
    for (int row = 0; row < KindCount(grade); ++row) {
        if (KindHasColumnForm(grade, row))
            rows.append(row);
    }
    return rows;
}

// A column form used as a marker for what an earlier press left. It is a product, 111 × 9 = 999,
// while the kinds it is tested against are divisions, so a newly made form cannot equal it by
// chance.
ColumnProblem earlierForm()
{
    return StackedColumn(ColumnSign::Times,
                         {ColumnNumber::Whole(111), ColumnNumber::Whole(9)},
                         ColumnNumber::Whole(999));
}
} // namespace

void tst_Catalogue::columnKinds_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<QList<int>>("rows");

    // clang-format off
    QTest::newRow("year 1: none") << 1 << QList<int>{};
    // Two- and three-digit columns, the sum past 1000, four minus three digits, mixed columns.
    QTest::newRow("year 2") << 2 << rowsFrom({{7, 21}, {26, 29}});
    // Five and six digits, products, long divisions, decimals.
    QTest::newRow("year 3") << 3 << rowsFrom({{3, 4}, {10, 18}, {21, 26}, {28, 31}});
    QTest::newRow("no year 0") << 0 << QList<int>{};
    QTest::newRow("no year 4") << 4 << QList<int>{};
    // clang-format on
}

// The kinds a menu lets the column form reach; every label that says 筆算 is among them.
void tst_Catalogue::columnKinds()
{
    QFETCH(int, grade);
    QFETCH(QList<int>, rows);

    QCOMPARE(columnRows(grade), rows);
    for (int row = 0; row < KindCount(grade); ++row) {
        // The rule runs one way. A label may lack the word and its kind still have a column form,
        // as year 3 row 31 does.
        if (KindLabels(grade)[row].contains(u"筆算"_s))
            QVERIFY2(KindHasColumnForm(grade, row), qPrintable(KindLabels(grade)[row]));
    }
    QVERIFY(!KindHasColumnForm(grade, -1));
    QVERIFY(!KindHasColumnForm(grade, KindCount(grade)));
}

// Over seeded presses of every kind, every entry has a column form exactly when its kind's
// flag says so.
void tst_Catalogue::columnFormsFollowTheFlag()
{
    for (const ProblemKind &kind : AllKinds()) {
        const bool flagged = KindHasColumnForm(kind.Grade, kind.KindIndex);
        // Five seeds for each of 68 kinds, with 200 entries a press, make 68,000 entries looked
        // at.
        for (int seed = 1; seed <= 5; ++seed) {
            const ProblemSet set = GenTest::runSeeded(kind.Grade, kind.KindIndex, seed);
            for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i) {
                // The two values must differ: a flagged kind has a form that is not empty, an
                // unflagged one an empty form. Equal values are the mismatch, and the message is
                // put together just for that case.
                if (set.ColumnForms[i].isEmpty() == flagged) {
                    QFAIL(qPrintable(
                            u"year %1 row %2, seed %3, entry %4: %5"_s.arg(kind.Grade)
                                    .arg(kind.KindIndex)
                                    .arg(seed)
                                    .arg(i)
                                    .arg(flagged ? u"no column form"_s : u"a column form"_s)));
                }
            }
        }
    }
}

void tst_Catalogue::pressReplacesEveryForm_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("row");

    // clang-format off
    QTest::newRow("one-line kind after a column kind") << 3 << 27;
    QTest::newRow("column kind after a column kind") << 3 << 24;
    // clang-format on
}

// No form of an earlier kind stays behind in any of the 200 entries.
void tst_Catalogue::pressReplacesEveryForm()
{
    QFETCH(int, grade);
    QFETCH(int, row);

    ProblemSet set;
    // Fills entry 0 too, which the last check relies on.
    set.ColumnForms.fill(earlierForm());
    EngineRandomSource source(7);
    QVERIFY(RunKind(grade, row, source, set));
    for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i) {
        // For a column kind this check is the one that finds a leftover: the old form is not empty
        // either, so it would pass the check on emptiness below.
        QVERIFY2(set.ColumnForms[i] != earlierForm(), qPrintable(QString::number(i)));
        QCOMPARE(set.ColumnForms[i].isEmpty(), !KindHasColumnForm(grade, row));
    }
    QCOMPARE(set.ColumnForms[0], earlierForm()); // entry 0 is never written
}

// A source that runs out half-way through a press leaves every text and form as it was.
void tst_Catalogue::failingSourceKeepsTheOldSet()
{
    // Year 2 row 11 is a column kind, so the old set has forms to lose as well as texts.
    const ProblemSet before = GenTest::runSeeded(2, 11, 3);
    ProblemSet set = before;
    // Year 3 row 21 keeps 26 ÷ 2 from every two fractions of 0.1: 150 entries, then none.
    ScriptedRandomSource source(std::vector<double>(300, 0.1));
    QVERIFY_THROWS_EXCEPTION(RandomSourceExhausted, RunKind(3, 21, source, set));
    // Shows that the failure came after 150 entries had been made and not at the first draw, so
    // there was finished work that could have leaked into the set.
    QCOMPARE(source.consumed(), 300);
    for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i) {
        QCOMPARE(set.ProblemTexts[i], before.ProblemTexts[i]);
        QCOMPARE(set.AnswerTexts[i], before.AnswerTexts[i]);
        QCOMPARE(set.ColumnForms[i], before.ColumnForms[i]);
    }
}

// Runs without a QCoreApplication, which nothing here needs. The moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_APPLESS_MAIN(tst_Catalogue)
#include "tst_catalogue.moc"
