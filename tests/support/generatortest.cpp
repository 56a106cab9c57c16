/*
 * Runs the problem generators and checks the column form they store against one read back from the
 * printed texts. readColumn parses problem and answer without looking at the stored form,
 * expectedColumn decides whether the kind should have one at all, and forEachSeededEntry compares
 * the two for the entries of each seeded set. runEntry instead plays a scripted list of draws
 * through a single entry. describe puts forms into words for the failure messages.
 */
#include "support/generatortest.h"

#include "core/enginerandomsource.h"
#include "core/kindcatalogue.h"
#include "core/scriptedrandomsource.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {
// "34" is 34, "0.5" five tenths, "1.0" ten tenths: the places are the digits after the point.
std::optional<ColumnNumber> readNumber(const QString &text)
{
    const qsizetype point = text.indexOf(u'.');
    bool ok = false;
    if (point < 0) {
        const int value = text.toInt(&ok);
        return ok ? std::optional(ColumnNumber::Whole(value)) : std::nullopt;
    }
    // Dropping the point keeps the zeros that matter: 0.05 reads as 005, which is 5 with 2 places,
    // and 1.0 as 10 with 1. Digits beyond the range of int give no number.
    const int scaled = (text.left(point) + text.mid(point + 1)).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return ColumnNumber{scaled, int(text.size() - point - 1)};
}

// Marks texts that should have parsed but did not. readColumn only counts operands upwards, so it
// never yields -1, and the mark stays distinct from the default form, which means that no column
// form is due.
ColumnProblem unread()
{
    ColumnProblem form;
    form.OperandCount = -1;
    return form;
}

std::optional<ColumnProblem> readColumn(const QString &problem, const QString &answer)
{
    // A third number may follow only after a ＋, and nothing may stand after ＝. Group 2 is the
    // sign; groups 1, 3 and 4 are the numbers.
    static const QRegularExpression problemForm(
            u"^ *(\\d*\\.?\\d+) ([＋－×÷]) +(\\d*\\.?\\d+)(?: ＋ +(\\d*\\.?\\d+))? ＝$"_s);
    static const QRegularExpression answerForm(u"^ *(\\d*\\.?\\d+) *(?:… *(\\d+))? *$"_s);
    const auto p = problemForm.match(problem);
    const auto a = answerForm.match(answer);
    if (!p.hasMatch() || !a.hasMatch())
        return std::nullopt;
    const QString sign = p.captured(2);
    const std::optional<ColumnNumber> result = readNumber(a.captured(1));
    if (sign == u"÷"_s) {
        const std::optional<ColumnNumber> dividend = readNumber(p.captured(1));
        const std::optional<ColumnNumber> divisor = readNumber(p.captured(3));
        if (!dividend || !divisor || !result || p.hasCaptured(4))
            return std::nullopt;
        // A written remainder of 0 is not the same as none: "12 … 0" sets the flag, "12" leaves it
        // off.
        const bool remainder = a.hasCaptured(2);
        return LongDivisionColumn(dividend->Scaled,
                                  divisor->Scaled,
                                  result->Scaled,
                                  remainder ? a.captured(2).toInt() : 0,
                                  remainder);
    }
    if (a.hasCaptured(2) || !result)
        return std::nullopt;
    ColumnProblem form;
    form.Sign = sign == u"＋"_s   ? ColumnSign::Plus
                : sign == u"－"_s ? ColumnSign::Minus
                                  : ColumnSign::Times;
    for (int i : {1, 3, 4}) {
        if (!p.hasCaptured(i))
            continue;
        const std::optional<ColumnNumber> n = readNumber(p.captured(i));
        if (!n)
            return std::nullopt;
        form.Operands[form.OperandCount++] = *n;
    }
    form.Answer = *result;
    return form;
}

QString numberText(const ColumnNumber &n)
{
    // Padding to one digit more than the places supplies the leading zero: 5 with 2 places becomes
    // 005, then 0.05. The clamp keeps a damaged form printable.
    const int places = std::clamp(n.Places, 0, 9);
    if (places == 0)
        return QString::number(n.Scaled);
    const QString digits = QString::number(qAbs(n.Scaled)).rightJustified(places + 1, u'0');
    return (n.Scaled < 0 ? u"-"_s : QString()) + digits.left(digits.size() - places) + u'.'
           + digits.right(places);
}

QString describe(const ColumnProblem &form)
{
    if (form.Sign == ColumnSign::None) {
        if (form.OperandCount == -1)
            return u"<unread>"_s;
        return form == ColumnProblem() ? u"<none>"_s : u"<none, with numbers>"_s;
    }
    // clean receives just the fields that belong to the sign. If form still differs from it,
    // something is set that the text does not show, such as an operand count out of range, and the
    // message says so.
    ColumnProblem clean;
    QString text;
    if (form.Sign == ColumnSign::Divide) {
        clean = LongDivisionColumn(
                form.Dividend, form.Divisor, form.Quotient, form.Remainder, form.ShowsRemainder);
        text = u"%1 ÷ %2 = %3 … %4"_s.arg(form.Dividend)
                       .arg(form.Divisor)
                       .arg(form.Quotient)
                       .arg(form.Remainder);
        if (!form.ShowsRemainder)
            text += u" (no あまり)"_s;
    } else {
        static const QStringList signs{QString(), u"＋"_s, u"－"_s, u"×"_s};
        clean.Sign = form.Sign;
        clean.Answer = form.Answer;
        text = signs.value(int(form.Sign), u"?"_s);
        for (int i = 0; i < std::clamp(form.OperandCount, 0, ColumnProblem::MaxOperands); ++i) {
            clean.Operands[clean.OperandCount++] = form.Operands[i];
            text += u' ' + numberText(form.Operands[i]);
        }
        text += u" = "_s + numberText(form.Answer);
    }
    return form == clean ? text : text + u" (and stray fields)"_s;
}
} // namespace

// Qt Test calls this for the values of a failed QCOMPARE and releases the result with delete[],
// hence the copy made by qstrdup.
char *toString(const ColumnProblem &form)
{
    return qstrdup(describe(form).toUtf8().constData());
}

namespace GenTest {

ColumnProblem expectedColumn(int grade, int row, const QString &problem, const QString &answer)
{
    if (!KindHasColumnForm(grade, row))
        return ColumnProblem();
    return readColumn(problem, answer).value_or(unread());
}

EntryRun runEntry(int grade, int row, const Draws &fractions)
{
    EntryRun run;
    const KindRule rule = FindKindRule(grade, row);
    if (!rule) {
        run.exhausted = true;
        run.problem = u"<no such kind>"_s;
        return run;
    }
    // The source lives outside the try, so the number of draws consumed is known even when they
    // run out; the texts then stay empty.
    ScriptedRandomSource source(std::vector<double>(fractions.begin(), fractions.end()));
    try {
        const Attempt kept = GenerateEntry(rule, source);
        run.problem = kept.Problem;
        run.answer = kept.Answer;
        run.column = kept.Column;
    } catch (const RandomSourceExhausted &) {
        run.exhausted = true;
    }
    run.consumed = source.consumed();
    return run;
}

ProblemSet runSeeded(int grade, int row, std::uint64_t seed)
{
    EngineRandomSource source(seed);
    ProblemSet set;
    RunKind(grade, row, source, set);
    return set;
}

void forEachSeededEntry(int grade,
                        int row,
                        int runs,
                        const std::function<QString(const QString &, const QString &)> &check)
{
    // The soak run asks for many more presses through the environment.
    bool ok = false;
    // The variable can raise the count but not lower it: with runs at 200, a value of 50 changes
    // nothing and 5000 takes over.
    const int soakPresses = qEnvironmentVariableIntValue("NUKAPORU_SOAK_PRESSES", &ok);
    if (ok && soakPresses > runs)
        runs = soakPresses;
    for (int seed = 1; seed <= runs; ++seed) {
        const ProblemSet set = runSeeded(grade, row, std::uint64_t(seed));
        for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i) {
            const QString problem = set.ProblemTexts[i];
            const QString answer = set.AnswerTexts[i];
            QString fault = check(problem, answer);
            const ColumnProblem expected = expectedColumn(grade, row, problem, answer);
            if (fault.isEmpty() && set.ColumnForms[i] != expected)
                fault = u"column form %1, the texts say %2"_s.arg(describe(set.ColumnForms[i]),
                                                                  describe(expected));
            if (!fault.isEmpty()) {
                // QFAIL leaves just this function, so the calling test carries on after it. The
                // seed in the message lets runSeeded repeat the set.
                QFAIL(qPrintable(
                        u"year %1 row %2, seed %3, entry %4: \"%5\" → \"%6\": %7"_s.arg(grade)
                                .arg(row)
                                .arg(seed)
                                .arg(i)
                                .arg(problem, answer, fault)));
            }
        }
    }
}

// The conditions are all evaluated before the call, so a later one cannot count on an earlier one
// having held. The first broken promise in list order is the one reported.
QString firstFault(std::initializer_list<std::pair<bool, const char *>> promises)
{
    for (const auto &[kept, what] : promises) {
        if (!kept)
            return QString::fromLatin1(what);
    }
    return QString();
}

} // namespace GenTest
