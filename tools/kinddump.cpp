// kinddump GRADE ROW < fractions
//
// Runs the generator of one kind on the fractions read from standard input (one per
// line, each in [0, 1)) and prints its 200 entries as "problem<TAB>answer", then
// "consumed N". The quickest way to look at a kind on a fixed random stream.
#include "core/generationdriver.h"
#include "core/kindcatalogue.h"
#include "core/scriptedrandomsource.h"

#include <QString>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

namespace {
int fail(int code, const QString &message)
{
    QTextStream(stderr) << "kinddump: " << message << Qt::endl;
    return code;
}

bool parseInt(const char *text, int &value)
{
    bool ok = false;
    value = QString::fromLocal8Bit(text).toInt(&ok);
    return ok;
}
} // namespace

int main(int argc, char *argv[])
{
    int grade = 0;
    int row = 0;
    if (argc != 3 || !parseInt(argv[1], grade) || !parseInt(argv[2], row))
        return fail(2, QStringLiteral("usage: kinddump GRADE ROW < fractions"));
    if (KindCount(grade) == 0)
        return fail(5, QStringLiteral("there is no school year %1 (1 to 3)").arg(grade));
    // The same lookup the program and the tests use.
    if (!FindKindRule(grade, row))
        return fail(5,
                    QStringLiteral("year %1 has no row %2 (0 to %3)")
                            .arg(grade)
                            .arg(row)
                            .arg(KindCount(grade) - 1));

    ScriptedRandomSource source;
    std::string line;
    int lineNumber = 0;
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        const QString text = QString::fromStdString(line).trimmed();
        bool ok = false;
        const double fraction = text.toDouble(&ok);
        if (!ok || !(fraction >= 0.0 && fraction < 1.0))
            return fail(3,
                        QStringLiteral("line %1 is not a fraction in [0, 1): \"%2\"")
                                .arg(lineNumber)
                                .arg(text));
        source.append(fraction);
    }

    ProblemSet set;
    try {
        RunKind(grade, row, source, set);
    } catch (const RandomSourceExhausted &) {
        return fail(4,
                    QStringLiteral("the input ran out after %1 fractions; the kind needs more")
                            .arg(source.consumed()));
    }

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i)
        out << set.ProblemTexts[i] << '\t' << set.AnswerTexts[i] << '\n';
    out << "consumed " << source.consumed() << '\n';
    return 0;
}
