#include "sheet/columnform.h"
#include "sheet/drawsheet.h"
#include "support/recordingsurface.h"

#include <QMap>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ColumnProblem)

// Problems written as columns, through the recording surface. Every expected position is
// worked out from the surface's metrics and from where the sheet put one reference item
// (a number's point, the bracket), never copied from the layout.
class tst_ColumnForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stacked_data();
    void stacked();
    void signStandsClear_data();
    void signStandsClear();
    void longDivision_data();
    void longDivision();
    void dividendAgainstBracket_data();
    void dividendAgainstBracket();
    void divisionRoom_data();
    void divisionRoom();
    void grid();
    void squares_data();
    void squares();
    void oneLineUnchanged_data();
    void oneLineUnchanged();
};

namespace {
constexpr float Points = 16; // the default problem font
constexpr quint32 Red = 0x0000FF;
const QStringList AnswerModes{u"なし"_s, u"あり"_s, u"下につける"_s};

float digitWidth()
{
    return RecordingSurface::CharWidth(u'0', Points);
}

float lineHeight()
{
    return RecordingSurface::LineHeightOf(Points);
}

ColumnNumber whole(int n)
{
    return ColumnNumber::Whole(n);
}

ColumnNumber tenths(int n)
{
    return ColumnNumber::Tenths(n);
}

bool isNumeral(const QString &text)
{
    return text.size() == 1 && (text[0].isDigit() || text[0] == u'.');
}

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

struct Drawing
{
    QList<RecordedItem> items; // the grid and the key: no header, no blank
    QList<RecordedLine> lines;
};

WorksheetSettings columnSettings(const QString &answerMode, int columns = 1, int rows = 1)
{
    WorksheetSettings settings;
    settings.ColumnsForm = true;
    settings.Columns = columns;
    settings.Rows = rows;
    settings.AnswerMode = answerMode;
    settings.AnswerColor = Red;
    return settings;
}

Drawing draw(const WorksheetSettings &settings, const ProblemSet &set)
{
    RecordingSurface surface;
    DrawSheet(surface, 1, settings, set, SheetTexts());
    Drawing d;
    for (const RecordedItem &item : surface.items().mid(3)) {
        if (!isBlank(item.Text))
            d.items.append(item);
    }
    d.lines = surface.lines();
    return d;
}

ProblemSet oneProblem(const ColumnProblem &form)
{
    ProblemSet set;
    set.ProblemTexts[1] = u" 1 ＋ 1 ＝"_s;
    set.AnswerTexts[1] = u" 2"_s;
    set.ColumnForms[1] = form;
    return set;
}

// The items above `bottom`, line by line from the top, each line left to right.
QList<QList<RecordedItem>> linesAbove(const QList<RecordedItem> &items, float bottom)
{
    QMap<float, QList<RecordedItem>> byY;
    for (const RecordedItem &item : items) {
        if (item.Y < bottom)
            byY[item.Y].append(item);
    }
    QList<QList<RecordedItem>> lines = byY.values();
    for (QList<RecordedItem> &line : lines) {
        std::sort(line.begin(), line.end(), [](const RecordedItem &a, const RecordedItem &b) {
            return a.X < b.X;
        });
    }
    return lines;
}

QString joined(const QList<RecordedItem> &items)
{
    QString text;
    for (const RecordedItem &item : items)
        text += item.Text;
    return text;
}

// Each character one digit width after the one before it.
bool evenlySpaced(const QList<RecordedItem> &items)
{
    for (int i = 1; i < items.size(); ++i) {
        if (!qFuzzyCompare(items[i].X, items[i - 1].X + digitWidth()))
            return false;
    }
    return true;
}

// Where the number's point stands, or would stand after its last digit.
float pointX(const QList<RecordedItem> &number)
{
    for (const RecordedItem &item : number) {
        if (item.Text == u"."_s)
            return item.X;
    }
    return number.last().X + digitWidth();
}

bool hasColor(const QList<RecordedItem> &items, quint32 color)
{
    return std::any_of(items.begin(), items.end(), [color](const RecordedItem &item) {
        return item.Color == color;
    });
}

const RecordedLine *horizontal(const QList<RecordedLine> &lines)
{
    const RecordedLine *found = nullptr;
    for (const RecordedLine &line : lines) {
        if (line.Y1 == line.Y2) {
            if (found)
                return nullptr; // more than one
            found = &line;
        }
    }
    return found;
}
} // namespace

void tst_ColumnForm::stacked_data()
{
    QTest::addColumn<ColumnProblem>("form");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QStringList>("numbers"); // top to bottom, the answer last

    // clang-format off
    QTest::newRow("two digits") << StackedColumn(ColumnSign::Plus, {whole(23), whole(45)}, whole(68)) << u"＋"_s << QStringList{u"23"_s, u"45"_s, u"68"_s};
    QTest::newRow("two digits, carry into the hundreds") << StackedColumn(ColumnSign::Plus, {whole(63), whole(63)}, whole(126)) << u"＋"_s << QStringList{u"63"_s, u"63"_s, u"126"_s};
    QTest::newRow("two digits, borrow") << StackedColumn(ColumnSign::Minus, {whole(52), whole(38)}, whole(14)) << u"－"_s << QStringList{u"52"_s, u"38"_s, u"14"_s};
    QTest::newRow("three digits, two carries") << StackedColumn(ColumnSign::Plus, {whole(478), whole(365)}, whole(843)) << u"＋"_s << QStringList{u"478"_s, u"365"_s, u"843"_s};
    QTest::newRow("three digits, borrow across zero") << StackedColumn(ColumnSign::Minus, {whole(403), whole(329)}, whole(74)) << u"－"_s << QStringList{u"403"_s, u"329"_s, u"74"_s};
    QTest::newRow("four minus three digits") << StackedColumn(ColumnSign::Minus, {whole(1254), whole(732)}, whole(522)) << u"－"_s << QStringList{u"1254"_s, u"732"_s, u"522"_s};
    QTest::newRow("three addends") << StackedColumn(ColumnSign::Plus, {whole(23), whole(45), whole(67)}, whole(135)) << u"＋"_s << QStringList{u"23"_s, u"45"_s, u"67"_s, u"135"_s};
    QTest::newRow("two digits times one") << StackedColumn(ColumnSign::Times, {whole(43), whole(6)}, whole(258)) << u"×"_s << QStringList{u"43"_s, u"6"_s, u"258"_s};
    QTest::newRow("three digits times one") << StackedColumn(ColumnSign::Times, {whole(287), whole(7)}, whole(2009)) << u"×"_s << QStringList{u"287"_s, u"7"_s, u"2009"_s};
    QTest::newRow("tenths") << StackedColumn(ColumnSign::Plus, {tenths(5), tenths(1)}, tenths(6)) << u"＋"_s << QStringList{u"0.5"_s, u"0.1"_s, u"0.6"_s};
    QTest::newRow("tenths, borrow from the ones") << StackedColumn(ColumnSign::Minus, {tenths(13), tenths(5)}, tenths(8)) << u"－"_s << QStringList{u"1.3"_s, u"0.5"_s, u"0.8"_s};
    QTest::newRow("tenths minus a whole number") << StackedColumn(ColumnSign::Minus, {tenths(34), whole(2)}, tenths(14)) << u"－"_s << QStringList{u"3.4"_s, u"2"_s, u"1.4"_s};
    QTest::newRow("tenths to a whole answer") << StackedColumn(ColumnSign::Plus, {tenths(5), tenths(5)}, whole(1)) << u"＋"_s << QStringList{u"0.5"_s, u"0.5"_s, u"1"_s};
    // clang-format on
}

void tst_ColumnForm::stacked()
{
    QFETCH(ColumnProblem, form);
    QFETCH(QString, sign);
    QFETCH(QStringList, numbers);
    const qsizetype operands = numbers.size() - 1;

    for (const QString &mode : AnswerModes) {
        const QByteArray where = mode.toUtf8();
        const bool shown = mode == u"あり"_s;
        const Drawing d = draw(columnSettings(mode), oneProblem(form));

        QCOMPARE(d.lines.size(), 1);
        const RecordedLine &rule = d.lines.first();
        QVERIFY2(rule.Y1 == rule.Y2, where);
        QCOMPARE(rule.Color, 0u);

        // The cell ends one line below the rule, where the answer's line ends.
        const QList<QList<RecordedItem>> lines = linesAbove(d.items, rule.Y1 + lineHeight());
        QCOMPARE(lines.size(), operands + (shown ? 1 : 0));

        QList<QList<RecordedItem>> written;
        QList<RecordedItem> signs;
        for (const QList<RecordedItem> &line : lines) {
            QList<RecordedItem> numerals;
            for (const RecordedItem &item : line)
                (isNumeral(item.Text) ? numerals : signs).append(item);
            written.append(numerals);
        }

        // Digit under digit: every number's point (or end) in one column.
        const float point = pointX(written.first());
        for (int i = 0; i < written.size(); ++i) {
            QVERIFY2(joined(written[i]) == numbers[i], where + ' ' + joined(written[i]).toUtf8());
            QVERIFY2(evenlySpaced(written[i]), where);
            QCOMPARE(pointX(written[i]), point);
            if (i > 0 && i < operands)
                QCOMPARE(written[i].first().Y, written[i - 1].first().Y + lineHeight());
        }

        // The sign left of every digit, on the last operand's line.
        QCOMPARE(signs.size(), 1);
        QCOMPARE(signs.first().Text, sign);
        const float lastOperandY = written[operands - 1].first().Y;
        QCOMPARE(signs.first().Y, lastOperandY);
        float leftmost = point;
        float rightEnd = point;
        for (const QList<RecordedItem> &number : written) {
            leftmost = std::min(leftmost, number.first().X);
            rightEnd = std::max(rightEnd, number.last().X + digitWidth());
        }
        QVERIFY2(signs.first().X + RecordingSurface::WidthOf(sign, Points) <= leftmost, where);

        // The rule under the last operand, from the sign across the widest number.
        QVERIFY2(rule.Y1 >= lastOperandY + lineHeight(), where);
        QVERIFY2(rule.X1 <= signs.first().X, where);
        QVERIFY2(rule.X2 >= rightEnd, where);

        // The answer under the rule in the answer colour, and only when answers are shown.
        QCOMPARE(hasColor(d.items, Red), shown);
        if (shown) {
            QVERIFY2(written.last().first().Y >= rule.Y1, where);
            QVERIFY2(std::all_of(written.last().begin(),
                                 written.last().end(),
                                 [](const RecordedItem &item) { return item.Color == Red; }),
                     where);
            QVERIFY2(!hasColor(lines.first(), Red), where);
        }
        // The key below the grid stays the one-line answer text.
        const bool keyed
                = std::any_of(d.items.begin(), d.items.end(), [&](const RecordedItem &item) {
                      return item.Text == u" 2"_s && item.Y > rule.Y1;
                  });
        QCOMPARE(keyed, mode == u"下につける"_s);
    }
}

void tst_ColumnForm::signStandsClear_data()
{
    QTest::addColumn<ColumnProblem>("form");

    // Every number as wide as the widest, so nothing but the gap parts sign and digits.
    // clang-format off
    QTest::newRow("tenths") << StackedColumn(ColumnSign::Plus, {tenths(2), tenths(2)}, tenths(4));
    QTest::newRow("two digits, no carry") << StackedColumn(ColumnSign::Minus, {whole(78), whole(44)}, whole(34));
    QTest::newRow("four digits first") << StackedColumn(ColumnSign::Minus, {whole(1254), whole(732)}, whole(522));
    QTest::newRow("times, the narrow sign") << StackedColumn(ColumnSign::Times, {whole(21), whole(4)}, whole(84));
    // clang-format on
}

// The sign stands at least a blank's width (one digit) clear of every digit of its cell, as
// the one-line problem writes a blank between its sign and the number.
void tst_ColumnForm::signStandsClear()
{
    QFETCH(ColumnProblem, form);

    const Drawing d = draw(columnSettings(u"あり"_s), oneProblem(form));
    QList<RecordedItem> signs;
    float leftmost = std::numeric_limits<float>::max();
    for (const RecordedItem &item : d.items) {
        if (isNumeral(item.Text))
            leftmost = std::min(leftmost, item.X);
        else
            signs.append(item);
    }
    QCOMPARE(signs.size(), 1);
    const float signEnd = signs.first().X + RecordingSurface::WidthOf(signs.first().Text, Points);
    QVERIFY2(signEnd + digitWidth() <= leftmost + 1e-4f,
             qPrintable(u"sign ends at %1, digits begin at %2"_s.arg(signEnd).arg(leftmost)));
}

void tst_ColumnForm::longDivision_data()
{
    QTest::addColumn<ColumnProblem>("form");
    QTest::addColumn<QString>("divisor");
    QTest::addColumn<QString>("dividend");
    QTest::addColumn<QString>("quotient");
    QTest::addColumn<QString>("remainder"); // empty when the answer has no あまり

    // clang-format off
    QTest::newRow("two digits, exact") << LongDivisionColumn(84, 4, 21, 0, false) << u"4"_s << u"84"_s << u"21"_s << QString();
    QTest::newRow("two digits, remainder") << LongDivisionColumn(73, 6, 12, 1, true) << u"6"_s << u"73"_s << u"12"_s << u"1"_s;
    QTest::newRow("three digits, no remainder 0") << LongDivisionColumn(156, 4, 39, 0, true) << u"4"_s << u"156"_s << u"39"_s << QString();
    QTest::newRow("four digits, remainder") << LongDivisionColumn(1565, 4, 391, 1, true) << u"4"_s << u"1565"_s << u"391"_s << u"1"_s;
    // clang-format on
}

void tst_ColumnForm::longDivision()
{
    QFETCH(ColumnProblem, form);
    QFETCH(QString, divisor);
    QFETCH(QString, dividend);
    QFETCH(QString, quotient);
    QFETCH(QString, remainder);

    for (const QString &mode : AnswerModes) {
        const QByteArray where = mode.toUtf8();
        const bool shown = mode == u"あり"_s;
        const Drawing d = draw(columnSettings(mode), oneProblem(form));

        // The bracket: a roof, and an upright from its left end down past the dividend.
        const RecordedLine *roof = horizontal(d.lines);
        QVERIFY2(roof, where);
        QVERIFY2(roof->X1 < roof->X2, where);
        QVERIFY2(d.lines.size() > 1, where);

        const QList<QList<RecordedItem>> lines = linesAbove(d.items, roof->Y1 + lineHeight());
        QCOMPARE(lines.size(), shown ? 2 : 1);
        const QList<RecordedItem> &dividendLine = lines.last();
        const float dividendY = dividendLine.first().Y;
        QVERIFY2(dividendY >= roof->Y1, where);

        QList<RecordedItem> left;
        QList<RecordedItem> under;
        for (const RecordedItem &item : dividendLine)
            (item.X < roof->X1 ? left : under).append(item);
        QCOMPARE(joined(left), divisor);
        QCOMPARE(joined(under), dividend);
        QVERIFY2(evenlySpaced(left) && evenlySpaced(under), where);
        QVERIFY2(left.last().X + digitWidth() <= roof->X1, where);
        QVERIFY2(under.last().X + digitWidth() <= roof->X2, where);

        float lowest = roof->Y1;
        bool fromRoof = false;
        for (const RecordedLine &line : d.lines) {
            if (&line == roof)
                continue;
            fromRoof = fromRoof || (line.X1 == roof->X1 && line.Y1 == roof->Y1);
            lowest = std::max({lowest, line.Y1, line.Y2});
            // Between the divisor and the dividend, never across either.
            QVERIFY2(std::max(line.X1, line.X2) <= roof->X1, where);
            QVERIFY2(std::min(line.X1, line.X2) >= left.last().X + digitWidth(), where);
        }
        QVERIFY2(fromRoof, where);
        QVERIFY2(lowest >= dividendY + lineHeight(), where);

        QCOMPARE(hasColor(d.items, Red), shown);
        QVERIFY2(!hasColor(dividendLine, Red), where);
        if (!shown)
            continue;

        // The quotient above the roof, right-aligned on the dividend.
        const QList<RecordedItem> &top = lines.first();
        QVERIFY2(top.first().Y + lineHeight() <= roof->Y1, where);
        QList<RecordedItem> quotientItems;
        QList<RecordedItem> after;
        for (const RecordedItem &item : top)
            (item.X < roof->X2 ? quotientItems : after).append(item);
        QCOMPARE(joined(quotientItems), quotient);
        QVERIFY2(evenlySpaced(quotientItems), where);
        QCOMPARE(quotientItems.last().X, under.last().X);

        // The remainder after the roof, as あまり and its digits.
        if (remainder.isEmpty()) {
            QVERIFY2(after.isEmpty(), where);
            continue;
        }
        QVERIFY2(after.size() == 1 + remainder.size(), where);
        QCOMPARE(after.first().Text, ColumnFrame::remainderWord());
        QCOMPARE(joined(after.mid(1)), remainder);
        QCOMPARE(after[1].X,
                 after.first().X + RecordingSurface::WidthOf(ColumnFrame::remainderWord(), Points));
        QVERIFY2(std::all_of(top.begin(),
                             top.end(),
                             [](const RecordedItem &item) { return item.Color == Red; }),
                 where);
    }
}

void tst_ColumnForm::dividendAgainstBracket_data()
{
    QTest::addColumn<QList<int>>("dividends"); // one a row, each divided by 4

    // clang-format off
    QTest::newRow("three and four digits") << QList<int>{156, 1565, 312, 4000};
    QTest::newRow("two and three digits") << QList<int>{84, 156};
    QTest::newRow("one length") << QList<int>{156, 312};
    // clang-format on
}

// Whatever the longest dividend of the sheet, each dividend starts right after its bracket
// and its quotient ends over its last digit.
void tst_ColumnForm::dividendAgainstBracket()
{
    QFETCH(QList<int>, dividends);

    WorksheetSettings settings = columnSettings(u"あり"_s, 1, int(dividends.size()));
    ProblemSet set;
    for (int k = 1; k <= dividends.size(); ++k) {
        const int n = dividends[k - 1];
        set.ProblemTexts[k] = u" 1 ÷ 1 ＝"_s;
        set.AnswerTexts[k] = u" 1"_s;
        set.ColumnForms[k] = LongDivisionColumn(n, 4, n / 4, n % 4, true);
    }
    const Drawing d = draw(settings, set);

    QList<const RecordedLine *> roofs;
    for (const RecordedLine &line : d.lines) {
        if (line.Y1 == line.Y2)
            roofs.append(&line);
    }
    QCOMPARE(roofs.size(), dividends.size());
    for (int i = 0; i < roofs.size(); ++i) {
        const RecordedLine &roof = *roofs[i];
        const QString dividend = QString::number(dividends[i]);
        const QString quotient = QString::number(dividends[i] / 4);
        QList<RecordedItem> under;
        QList<RecordedItem> over;
        for (const RecordedItem &item : d.items) {
            if (!isNumeral(item.Text) || item.X < roof.X1 || item.X >= roof.X2)
                continue;
            if (item.Y >= roof.Y1 && item.Y < roof.Y1 + lineHeight())
                under.append(item);
            else if (item.Y < roof.Y1 && item.Y + lineHeight() >= roof.Y1 - lineHeight())
                over.append(item);
        }
        const QByteArray where = dividend.toUtf8();
        QVERIFY2(joined(under) == dividend, where + " under the roof: " + joined(under).toUtf8());
        QVERIFY2(joined(over) == quotient, where + " over the roof: " + joined(over).toUtf8());
        // Half a digit clear of the upright, never a whole blank.
        QVERIFY2(under.first().X - roof.X1 < digitWidth(), where);
        QCOMPARE(under.first().X - roof.X1, under.first().X - roofs.first()->X1);
        QCOMPARE(over.last().X, under.last().X);
        QVERIFY2(roof.X2 - (under.last().X + digitWidth()) < digitWidth(), where);
    }
}

void tst_ColumnForm::divisionRoom_data()
{
    QTest::addColumn<ColumnProblem>("form");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("remainderRoom"); // whether the cell is wider for あまり

    // clang-format off
    QTest::newRow("remainder shown") << LongDivisionColumn(73, 6, 12, 1, true) << u"あり"_s << true;
    QTest::newRow("remainder hidden") << LongDivisionColumn(73, 6, 12, 1, true) << u"なし"_s << false;
    QTest::newRow("remainder in the key") << LongDivisionColumn(73, 6, 12, 1, true) << u"下につける"_s << false;
    QTest::newRow("remainder 0 shown") << LongDivisionColumn(156, 4, 39, 0, true) << u"あり"_s << false;
    QTest::newRow("three quotient digits") << LongDivisionColumn(1565, 4, 391, 1, true) << u"なし"_s << false;
    QTest::newRow("one quotient digit") << LongDivisionColumn(15, 5, 3, 0, false) << u"あり"_s << false;
    // clang-format on
}

// A division's cell: wide enough for あまり only when it is written, and tall enough to
// work in under the dividend, a product and a difference for every digit of the quotient.
void tst_ColumnForm::divisionRoom()
{
    QFETCH(ColumnProblem, form);
    QFETCH(QString, mode);
    QFETCH(bool, remainderRoom);

    RecordingSurface surface;
    surface.FontSize = Points;
    ProblemSet set = oneProblem(form);
    const ColumnFrame frame(surface, set, 1, mode == u"あり"_s);
    ColumnProblem bare = form;
    bare.ShowsRemainder = false;
    const ColumnFrame bareFrame(surface, oneProblem(bare), 1, false);
    const float extra = frame.width(form) - bareFrame.width(bare);
    if (remainderRoom)
        QVERIFY(extra
                >= RecordingSurface::WidthOf(ColumnFrame::remainderWord(), Points) + digitWidth());
    else
        QCOMPARE(extra, 0.0f);

    // Two rows of the one division: the second starts below the first one's working room.
    const Drawing d = draw(columnSettings(mode, 1, 2), [&] {
        ProblemSet two = set;
        two.ColumnForms[2] = form;
        two.ProblemTexts[2] = set.ProblemTexts[1];
        two.AnswerTexts[2] = set.AnswerTexts[1];
        return two;
    }());
    const RecordedLine *first = nullptr;
    const RecordedLine *second = nullptr;
    for (const RecordedLine &line : d.lines) {
        if (line.Y1 != line.Y2)
            continue;
        (first ? second : first) = &line;
    }
    QVERIFY(first && second);
    const int quotientDigits = int(QString::number(form.Quotient).size());
    const float dividendBottom = first->Y1 + lineHeight();
    QVERIFY2(
            second->Y1 - lineHeight() >= dividendBottom + 2 * quotientDigits * lineHeight(),
            qPrintable(u"%1 below the dividend"_s.arg(second->Y1 - lineHeight() - dividendBottom)));
}

void tst_ColumnForm::grid()
{
    // Three across, two down, numbered; cell 2 has no column form and cell 3 is three
    // addends, the tallest of its row.
    WorksheetSettings settings = columnSettings(u"あり"_s, 3, 2);
    settings.NumberingMode = u"あり"_s;
    settings.LineGap = 2;
    ProblemSet set;
    // clang-format off
    const QList<ColumnProblem> forms{
            StackedColumn(ColumnSign::Plus, {whole(63), whole(63)}, whole(126)),
            ColumnProblem(),
            StackedColumn(ColumnSign::Plus, {whole(23), whole(45), whole(67)}, whole(135)),
            StackedColumn(ColumnSign::Minus, {whole(403), whole(329)}, whole(74)),
            StackedColumn(ColumnSign::Times, {whole(43), whole(6)}, whole(258)),
            StackedColumn(ColumnSign::Minus, {whole(52), whole(38)}, whole(14)),
    };
    // clang-format on
    for (int k = 1; k <= forms.size(); ++k) {
        set.ProblemTexts[k] = u" 1 ＋ 2 ＝"_s;
        set.AnswerTexts[k] = u" 3"_s;
        set.ColumnForms[k] = forms[k - 1];
    }
    const Drawing d = draw(settings, set);

    QList<RecordedItem> marks;
    for (const RecordedItem &item : d.items) {
        if (item.Text.size() == 1 && item.Text[0] >= QChar(0x2460) && item.Text[0] <= QChar(0x2473))
            marks.append(item);
    }
    QCOMPARE(marks.size(), 6);
    QCOMPARE(d.lines.size(), 5);

    // Each rule starts right after its mark, all of one width, so the columns line up.
    const float markWidth = RecordingSurface::CharWidth(QChar(0x2460), Points);
    const QList<int> columnCells{1, 3, 4, 5, 6};
    for (int i = 0; i < columnCells.size(); ++i) {
        QCOMPARE(d.lines[i].X1, marks[columnCells[i] - 1].X + markWidth);
        QCOMPARE(d.lines[i].X2 - d.lines[i].X1, d.lines[0].X2 - d.lines[0].X1);
    }

    // The cells spread evenly over the width between the margins: the first column at the
    // left margin, one pitch between columns, the last cell ending inside the right margin
    // and its start past the middle of the printable width.
    const float left = float(settings.LeftMargin);
    const float right = float(settings.PaperWidth - settings.LeftMargin);
    QCOMPARE(marks[0].X, left);
    const float pitch = marks[1].X - marks[0].X;
    QCOMPARE(marks[2].X - marks[1].X, pitch);
    QVERIFY(d.lines[1].X2 <= right);
    QVERIFY(marks[2].X > (left + right) / 2);
    QVERIFY(pitch >= d.lines[0].X2 - marks[0].X + settings.ColumnGap * digitWidth());
    for (int c = 0; c < 3; ++c)
        QCOMPARE(marks[3 + c].X, marks[c].X);

    // Cell 2 is written on the first line of its row, as on the one-line sheet, straight
    // after its mark.
    const auto text = std::find_if(d.items.begin(), d.items.end(), [](const RecordedItem &item) {
        return item.Text == u" 1 ＋ 2 ＝"_s;
    });
    QVERIFY(text != d.items.end());
    QCOMPARE(text->Y, marks[1].Y);
    QCOMPARE(text->X, marks[1].X + markWidth);

    // All marks of a row on its top line; the second row starts at least LineGap lines
    // below the first row's tallest cell, whose last line is its answer, and lower down
    // the page when there is room.
    QCOMPARE(marks[1].Y, marks[0].Y);
    QCOMPARE(marks[2].Y, marks[0].Y);
    float firstRowBottom = 0;
    for (const RecordedItem &item : d.items) {
        if (item.Y < marks[3].Y)
            firstRowBottom = std::max(firstRowBottom, item.Y + lineHeight());
    }
    QVERIFY(marks[3].Y >= firstRowBottom + settings.LineGap * lineHeight());
    QVERIFY(marks[3].Y > float(settings.PaperHeight) / 2);
    QCOMPARE(marks[4].Y, marks[3].Y);
    QCOMPARE(marks[5].Y, marks[3].Y);
}

void tst_ColumnForm::squares_data()
{
    QTest::addColumn<ColumnProblem>("form");
    QTest::addColumn<int>("carrySquares"); // one a column of a sum or a product

    // clang-format off
    QTest::newRow("two digits") << StackedColumn(ColumnSign::Plus, {whole(63), whole(63)}, whole(126)) << 3;
    QTest::newRow("three addends") << StackedColumn(ColumnSign::Plus, {whole(23), whole(45), whole(67)}, whole(135)) << 3;
    QTest::newRow("product") << StackedColumn(ColumnSign::Times, {whole(287), whole(7)}, whole(2009)) << 4;
    QTest::newRow("difference: no carries") << StackedColumn(ColumnSign::Minus, {whole(403), whole(329)}, whole(74)) << 0;
    QTest::newRow("tenths") << StackedColumn(ColumnSign::Plus, {tenths(13), tenths(5)}, tenths(18)) << 2;
    QTest::newRow("long division") << LongDivisionColumn(1565, 4, 391, 1, true) << 0;
    // clang-format on
}

// マス目: every digit in the middle of a light square a line of the font wide and tall,
// with a small square over each column of a sum or a product for its carry; the answer's
// squares stay empty unless answers are shown.
void tst_ColumnForm::squares()
{
    QFETCH(ColumnProblem, form);
    QFETCH(int, carrySquares);

    const float square = lineHeight();
    for (const QString &mode : AnswerModes) {
        const QByteArray where = mode.toUtf8();
        WorksheetSettings settings = columnSettings(mode);
        settings.Squares = true;
        const Drawing d = draw(settings, oneProblem(form));

        QList<RecordedLine> grid;
        QList<RecordedLine> carryTops;
        float smallest = std::numeric_limits<float>::max();
        for (const RecordedLine &line : d.lines) {
            if (line.Color != ColumnFrame::SquareColor)
                continue;
            const float length = std::max(line.X2 - line.X1, line.Y2 - line.Y1);
            if (qFuzzyCompare(length, square / 2)) {
                if (line.Y1 == line.Y2)
                    carryTops.append(line);
                smallest = std::min(smallest, line.Y1);
            } else {
                grid.append(line);
            }
        }
        QVERIFY2(!grid.isEmpty(), where);
        float left = std::numeric_limits<float>::max();
        float right = -left;
        float top = left;
        float bottom = -left;
        for (const RecordedLine &line : grid) {
            left = std::min(left, line.X1);
            right = std::max(right, line.X2);
            top = std::min(top, line.Y1);
            bottom = std::max(bottom, line.Y2);
        }
        // Whole squares.
        const float across = (right - left) / square;
        const float down = (bottom - top) / square;
        QVERIFY2(qAbs(across - std::round(across)) < 1e-3f && qAbs(down - std::round(down)) < 1e-3f,
                 where);

        int digits = 0;
        for (const RecordedItem &item : d.items) {
            if (!isNumeral(item.Text) || item.Text == u"."_s || item.X > right)
                continue; // the point stands on an edge, the remainder after the squares
            ++digits;
            const float column = (item.X + digitWidth() / 2 - left) / square;
            const float row = (item.Y - top) / square;
            QVERIFY2(qAbs(column - std::floor(column) - 0.5f) < 1e-3f,
                     where + " " + item.Text.toUtf8() + " off its column's middle");
            QVERIFY2(qAbs(row - std::round(row)) < 1e-3f && row >= 0 && row < down,
                     where + " " + item.Text.toUtf8() + " off its row");
        }
        QVERIFY2(digits > 0, where);

        // The carries' squares sit on the top row, one over each digit column.
        QCOMPARE(carryTops.size() / 2, carrySquares);
        if (carrySquares > 0)
            QCOMPARE(smallest, top - square / 2);

        // Nothing of the squares without the choice.
        const Drawing plain = draw(columnSettings(mode), oneProblem(form));
        QVERIFY2(std::none_of(plain.lines.begin(),
                              plain.lines.end(),
                              [](const RecordedLine &line) {
                                  return line.Color == ColumnFrame::SquareColor;
                              }),
                 where);
    }
}

void tst_ColumnForm::oneLineUnchanged_data()
{
    QTest::addColumn<bool>("choice");
    QTest::addColumn<int>("firstForm"); // entries from here on have a column form; 0: none

    // The grid is 2 × 10: entries past 20 are never drawn.
    // clang-format off
    QTest::newRow("choice off, every entry with a form") << false << 1;
    QTest::newRow("choice on, no entry with a form") << true << 0;
    QTest::newRow("choice on, forms only past the grid") << true << 21;
    // clang-format on
}

void tst_ColumnForm::oneLineUnchanged()
{
    QFETCH(bool, choice);
    QFETCH(int, firstForm);

    for (const QString &mode : AnswerModes) {
        ProblemSet plain;
        for (int k = 1; k <= ProblemSet::ProblemSetSize; ++k) {
            plain.ProblemTexts[k] = u" %1 ＋ 7 ＝"_s.arg(k);
            plain.AnswerTexts[k] = u" %1"_s.arg(k + 7);
        }
        ProblemSet withForms = plain;
        for (int k = std::max(firstForm, 1); firstForm > 0 && k <= ProblemSet::ProblemSetSize; ++k)
            withForms.ColumnForms[k]
                    = StackedColumn(ColumnSign::Plus, {whole(k), whole(7)}, whole(k + 7));

        WorksheetSettings today = columnSettings(mode, 2, 10);
        today.NumberingMode = u"あり"_s;
        today.ColumnsForm = false;
        WorksheetSettings chosen = today;
        chosen.ColumnsForm = choice;

        RecordingSurface before;
        DrawSheet(before, 1, today, plain, SheetTexts());
        RecordingSurface after;
        DrawSheet(after, 1, chosen, withForms, SheetTexts());

        QCOMPARE(after.items().size(), before.items().size());
        for (int i = 0; i < before.items().size(); ++i) {
            const RecordedItem &a = after.items()[i];
            const RecordedItem &b = before.items()[i];
            QCOMPARE(a.Text, b.Text);
            QCOMPARE(a.X, b.X);
            QCOMPARE(a.Y, b.Y);
            QCOMPARE(a.FontName, b.FontName);
            QCOMPARE(a.FontSize, b.FontSize);
            QCOMPARE(a.Color, b.Color);
        }
        QVERIFY(after.lines().isEmpty());
        QCOMPARE(after.CurrentX, before.CurrentX);
        QCOMPARE(after.CurrentY, before.CurrentY);
    }
}

QTEST_APPLESS_MAIN(tst_ColumnForm)
#include "tst_columnform.moc"
