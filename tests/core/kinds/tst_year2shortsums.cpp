#include "support/generatortest.h"

#include <QRegularExpression>
#include <QTest>

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

using GenTest::below;
using GenTest::firstFault;

namespace {

// One kept entry read back from its texts.
struct Entry
{
    int a = 0;
    int b = 0;
    char op = 0;        // '+' or '-'
    bool plain = false; // exactly " a ＋ b ＝": one blank before each number and sign
    int problemLength = 0;
    int answer = 0;
    int answerLength = 0;
};

std::optional<Entry> read(const QString &problem, const QString &answer)
{
    static const QRegularExpression form(QStringLiteral("^ +(\\d+) ([＋－]) +(\\d+) +＝$"));
    static const QRegularExpression number(QStringLiteral("^ ([1-9]\\d*|0) *$"));
    const auto p = form.match(problem);
    const auto r = number.match(answer);
    if (!p.hasMatch() || !r.hasMatch())
        return std::nullopt;
    Entry e;
    e.a = p.captured(1).toInt();
    e.b = p.captured(3).toInt();
    e.op = p.captured(2) == QStringLiteral("＋") ? '+' : '-';
    e.plain = problem
              == QStringLiteral(" %1 %2 %3 ＝").arg(p.captured(1), p.captured(2), p.captured(3));
    e.problemLength = int(problem.size());
    e.answer = r.captured(1).toInt();
    e.answerLength = int(answer.size());
    return e;
}

int length(int n)
{
    return int(QString::number(n).size());
}

using Check = QString (*)(const Entry &);

const std::array<Check, 7> checks{
        // 0: two-digit (never a whole ten) plus one-digit makes a whole ten
        [](const Entry &e) {
            return firstFault({{e.op == '+' && e.plain, "not a plain sum"},
                               {e.b >= 1 && e.b <= 9, "one-digit addend out of range"},
                               {e.a >= 11 && e.a <= 89 && e.a % 10 != 0, "two-digit addend"},
                               {e.answer % 10 == 0 && e.answer >= 20 && e.answer <= 90,
                                "sum not a whole ten from 20 to 90"},
                               {e.answerLength == 3, "answer not three characters"}});
        },
        // 1: the units carry; 9 in the units only with 1
        [](const Entry &e) {
            return firstFault({{e.op == '+' && e.plain, "not a plain sum"},
                               {e.b >= 1 && e.b <= 9, "one-digit addend out of range"},
                               {e.a / 10 >= 1 && e.a / 10 <= 8, "tens digit out of range"},
                               {e.a % 10 + e.b >= 10, "units do not carry"},
                               {e.a % 10 != 9 || e.b == 1, "units digit 9 with an addend above 1"},
                               {e.answerLength == length(e.answer) + 1, "answer padded"}});
        },
        // 2: whole ten minus one-digit
        [](const Entry &e) {
            return firstFault({{e.op == '-' && e.plain, "not a plain difference"},
                               {e.a % 10 == 0 && e.a >= 20 && e.a <= 80, "minuend"},
                               {e.b >= 1 && e.b <= 9, "subtrahend"},
                               {e.answerLength == 3, "answer not three characters"}});
        },
        // 3: the subtrahend is at least the units digit; 9 only from 9
        [](const Entry &e) {
            const int u = e.a % 10;
            return firstFault({{e.op == '-' && e.plain, "not a plain difference"},
                               {e.a / 10 >= 2 && e.a / 10 <= 8 && u >= 1, "minuend"},
                               {e.b >= u && e.b <= 9, "subtrahend below the units digit"},
                               {e.b != 9 || u == 9, "9 subtracted from a units digit below 9"},
                               {e.answerLength == length(e.answer) + 1, "answer padded"}});
        },
        // 4: both tens or both hundreds, in twelve-character problems
        [](const Entry &e) {
            const bool tens = e.a % 10 == 0 && e.a >= 10 && e.a <= 90 && e.b % 10 == 0 && e.b >= 10
                              && e.b <= 90;
            const bool hundreds = e.a % 100 == 0 && e.a >= 100 && e.a <= 900 && e.b % 100 == 0
                                  && e.b >= 100 && e.b <= 900;
            return firstFault({{e.op == '+', "not a sum"},
                               {tens || hundreds, "not both tens or both hundreds"},
                               {e.problemLength == 12, "problem not twelve characters"},
                               {e.answerLength == (e.answer < 1000 ? 4 : 5), "answer width"}});
        },
        // 5: 110-190 minus 10-90 in tens, answered in four characters
        [](const Entry &e) {
            return firstFault({{e.op == '-' && e.plain, "not a plain difference"},
                               {e.a % 10 == 0 && e.a >= 110 && e.a <= 190, "minuend"},
                               {e.b % 10 == 0 && e.b >= 10 && e.b <= 90, "subtrahend"},
                               {e.answerLength == 4, "answer not four characters"}});
        },
        // 6: whole hundreds minus smaller whole hundreds
        [](const Entry &e) {
            return firstFault({{e.op == '-' && e.plain, "not a plain difference"},
                               {e.a % 100 == 0 && e.a >= 200 && e.a <= 900, "minuend"},
                               {e.b % 100 == 0 && e.b >= 100 && e.b < e.a, "subtrahend"},
                               {e.answerLength == 4, "answer not four characters"}});
        },
};

} // namespace

class tst_Year2ShortSums : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExamples_data();
    void workedExamples();
    void invariants_data();
    void invariants();
    void bothScalesOccur();
};

void tst_Year2ShortSums::workedExamples_data()
{
    GenTest::addExampleColumns();

    QTest::newRow("0: 24 + 6") << 0 << QList<double>{below(5, 9), below(1, 8)}
                               << QStringLiteral(" 24 ＋ 6 ＝") << QStringLiteral(" 30") << 2;
    QTest::newRow("0: 11 + 9") << 0 << QList<double>{below(8, 9), below(0, 8)}
                               << QStringLiteral(" 11 ＋ 9 ＝") << QStringLiteral(" 20") << 2;
    QTest::newRow("0: 89 + 1") << 0 << QList<double>{below(0, 9), below(7, 8)}
                               << QStringLiteral(" 89 ＋ 1 ＝") << QStringLiteral(" 90") << 2;

    QTest::newRow("1: 45 + 7") << 1 << QList<double>{below(6, 9), 0.4, below(3, 8)}
                               << QStringLiteral(" 45 ＋ 7 ＝") << QStringLiteral(" 52") << 3;
    QTest::newRow("1: 1 forces units 9")
            << 1 << QList<double>{below(0, 9), 0.999, below(4, 8)} << QStringLiteral(" 59 ＋ 1 ＝")
            << QStringLiteral(" 60") << 3;
    QTest::newRow("1: 2 forces units 8")
            << 1 << QList<double>{below(1, 9), 0.999, below(0, 8)} << QStringLiteral(" 18 ＋ 2 ＝")
            << QStringLiteral(" 20") << 3;

    QTest::newRow("2: 50 - 4") << 2 << QList<double>{below(3, 9), below(3, 7)}
                               << QStringLiteral(" 50 － 4 ＝") << QStringLiteral(" 46") << 2;

    QTest::newRow("3: 43 - 6") << 3 << QList<double>{below(2, 9), 0.5, below(2, 7)}
                               << QStringLiteral(" 43 － 6 ＝") << QStringLiteral(" 37") << 3;
    QTest::newRow("3: units 9 forces 9")
            << 3 << QList<double>{below(8, 9), 0.999, below(3, 7)} << QStringLiteral(" 59 － 9 ＝")
            << QStringLiteral(" 50") << 3;
    QTest::newRow("3: subtrahend equals units")
            << 3 << QList<double>{below(2, 9), 0.0, below(2, 7)} << QStringLiteral(" 43 － 3 ＝")
            << QStringLiteral(" 40") << 3;

    QTest::newRow("4: tens") << 4 << QList<double>{below(2, 9), below(4, 9), 0.7}
                             << QStringLiteral("  50 ＋ 30  ＝") << QStringLiteral(" 80 ") << 3;
    QTest::newRow("4: hundreds") << 4 << QList<double>{below(2, 9), below(4, 9), 0.2}
                                 << QStringLiteral(" 500 ＋ 300 ＝") << QStringLiteral(" 800") << 3;
    QTest::newRow("4: 0.5 gives hundreds")
            << 4 << QList<double>{below(0, 9), below(0, 9), 0.5} << QStringLiteral(" 100 ＋ 100 ＝")
            << QStringLiteral(" 200") << 3;
    QTest::newRow("4: hundreds past 1000")
            << 4 << QList<double>{below(5, 9), below(4, 9), 0.2} << QStringLiteral(" 500 ＋ 600 ＝")
            << QStringLiteral(" 1100") << 3;
    QTest::newRow("4: largest hundreds")
            << 4 << QList<double>{below(8, 9), below(8, 9), 0.1} << QStringLiteral(" 900 ＋ 900 ＝")
            << QStringLiteral(" 1800") << 3;
    QTest::newRow("4: smallest tens")
            << 4 << QList<double>{below(0, 9), below(0, 9), 0.9} << QStringLiteral("  10 ＋ 10  ＝")
            << QStringLiteral(" 20 ") << 3;
    QTest::newRow("4: largest tens")
            << 4 << QList<double>{below(8, 9), below(8, 9), 0.9} << QStringLiteral("  90 ＋ 90  ＝")
            << QStringLiteral(" 180") << 3;

    QTest::newRow("5: 130 - 50") << 5 << QList<double>{below(4, 9), below(2, 9)}
                                 << QStringLiteral(" 130 － 50 ＝") << QStringLiteral(" 80 ") << 2;
    QTest::newRow("5: smallest") << 5 << QList<double>{below(8, 9), below(0, 9)}
                                 << QStringLiteral(" 110 － 90 ＝") << QStringLiteral(" 20 ") << 2;
    QTest::newRow("5: largest answer")
            << 5 << QList<double>{below(0, 9), below(8, 9)} << QStringLiteral(" 190 － 10 ＝")
            << QStringLiteral(" 180") << 2;

    QTest::newRow("6: 700 - 400") << 6 << QList<double>{below(5, 8), 0.5}
                                  << QStringLiteral(" 700 － 400 ＝") << QStringLiteral(" 300")
                                  << 2;
    QTest::newRow("6: 200 allows only 100")
            << 6 << QList<double>{below(0, 8), 0.999} << QStringLiteral(" 200 － 100 ＝")
            << QStringLiteral(" 100") << 2;
}

void tst_Year2ShortSums::workedExamples()
{
    GenTest::checkExample(2);
}

void tst_Year2ShortSums::invariants_data()
{
    GenTest::addKindRows(0, int(checks.size()) - 1);
}

void tst_Year2ShortSums::invariants()
{
    QFETCH(int, row);
    GenTest::forEachSeededEntry(2, row, 50, [row](const QString &problem, const QString &answer) {
        const std::optional<Entry> e = read(problem, answer);
        if (!e)
            return QStringLiteral("not of the form a ＋ b ＝ / a － b ＝ with a number answer");
        if (e->answer != (e->op == '+' ? e->a + e->b : e->a - e->b))
            return QStringLiteral("wrong answer");
        return checks[row](*e);
    });
}

// The coin of row 4 must reach both of its forms.
void tst_Year2ShortSums::bothScalesOccur()
{
    int tens = 0;
    int hundreds = 0;
    for (int seed = 1; seed <= 5; ++seed) {
        const ProblemSet set = GenTest::runSeeded(2, 4, std::uint64_t(seed));
        for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i)
            ++(set.ProblemTexts[i].startsWith(QStringLiteral("  ")) ? tens : hundreds);
    }
    QVERIFY(tens > 0);
    QVERIFY(hundreds > 0);
}

QTEST_APPLESS_MAIN(tst_Year2ShortSums)
#include "tst_year2shortsums.moc"
