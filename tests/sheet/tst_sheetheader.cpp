/*
 * Draws a sheet's header lines with given settings and texts, collects the boxes they occupy, and
 * checks how the boxes lie to one another and to the paper. headerOf picks the boxes out of the
 * drawn items by their text, and faults turns them into one message that is empty when the layout
 * holds. Both tests look a paper up by name, fill the settings and go through these two helpers.
 * One runs the label of each kind on each paper, the other hand-picked extremes of text, margin
 * and size.
 */
#include "core/kindcatalogue.h"
#include "core/papertable.h"
#include "sheet/drawsheet.h"
#include "sheet/fonttable.h"
#include "sheet/paintersurface.h"
#include "support/textboxes.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTest>

using namespace Qt::StringLiterals;

// The header of a sheet in the real fonts: title, name line and instruction never cover
// one another and stay between the margins, and the name line keeps its usual place
// wherever the title leaves it room.
class tst_SheetHeader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row added there.
    void everyLabel_data();
    void everyLabel();
    void longTexts_data();
    void longTexts();
};

namespace {
// Tolerance in millimetres, so float rounding in the layout is not taken for a moved or
// overlapping line.
constexpr float Slack = 1e-3f;

// A box left null means its text was not found among the drawn items.
struct Header
{
    QRectF title, name, instruction;
    float gridTop = 0;
};

// Items are told apart by text alone, so the title, name, instruction and problem texts must
// differ. The title keeps its first box if the same text is drawn again. Without a drawn problem
// gridTop stays 0.
Header headerOf(const WorksheetSettings &settings, const SheetTexts &texts)
{
    ProblemSet set;
    set.ProblemTexts[1] = u" 1 ＋ 1 ＝"_s;
    Header h;
    for (const auto &[text, box] : DrawnTextBoxes(settings, set, texts)) {
        if (text == texts.TitleText && h.title.isNull())
            h.title = box;
        else if (text == texts.NameText)
            h.name = box;
        else if (text == texts.InstructionText)
            h.instruction = box;
        else if (text == set.ProblemTexts[1])
            h.gridTop = float(box.top());
    }
    return h;
}

bool overlap(const QRectF &a, const QRectF &b)
{
    return a.adjusted(Slack, Slack, -Slack, -Slack).intersects(b);
}

// Collects the broken rules into one text instead of stopping at the first; only a missing line
// returns early, since the other checks need all three boxes.
QString faults(const WorksheetSettings &s, const Header &h)
{
    QStringList found;
    const float left = float(s.LeftMargin);
    // The right margin equals the left one: paper 182 wide with a margin of 120 gives left 120 and
    // right 62, which is the crossed case.
    const float right = float(s.PaperWidth - s.LeftMargin);
    if (h.title.isNull() || h.name.isNull() || h.instruction.isNull())
        return u"a header line is missing"_s;
    if (overlap(h.title, h.name))
        found << u"title over the name line"_s;
    if (overlap(h.instruction, h.name) || overlap(h.instruction, h.title))
        found << u"instruction over the title or the name line"_s;
    // Margins wider than half the paper leave nothing between them: the lines then only
    // have to stay on the paper.
    const bool between = left < right;
    for (const QRectF &box : {h.title, h.instruction}) {
        if (between && (box.left() < left - Slack || box.right() > right + Slack))
            found << u"a line from %1 to %2 mm"_s.arg(box.left()).arg(box.right());
    }
    // The name line is held to the paper's edges only, not to the margins.
    if (h.name.left() < -Slack || h.name.right() > s.PaperWidth + Slack)
        found << u"the name line from %1 to %2 mm, off the paper"_s.arg(h.name.left())
                         .arg(h.name.right());
    if (h.gridTop < h.instruction.bottom() - Slack)
        found << u"grid over the instruction"_s;

    // The usual places, wherever they leave the two lines apart and the name line on the
    // paper, even past the right margin.
    const QPointF usual(s.PaperWidth / 2.1, s.TopMargin + 0.3 * s.TitleFontSize);
    // On paper 210 wide with top margin 15 and title size 20 the usual corner is (100, 21). There
    // is room if the title ends at or before 100 and the name is at most 110 wide. Without room
    // neither place check below applies.
    const bool room = h.title.right() <= usual.x() && usual.x() + h.name.width() <= s.PaperWidth;
    const bool usualPlace
            = qAbs(h.name.left() - usual.x()) < Slack && qAbs(h.name.top() - usual.y()) < Slack;
    if (room && !usualPlace)
        found << u"the name line left its place for no reason"_s;
    // The instruction belongs 6 mm under the name line's usual top, so at 27 in that example.
    if (room && qAbs(h.instruction.top() - (usual.y() + 6)) > Slack)
        found << u"the instruction line moved for no reason"_s;
    return found.join(u"; "_s);
}
} // namespace

void tst_SheetHeader::initTestCase()
{
    // Runs once before the first test, so the substitutions stand before any text is measured.
    InstallFontSubstitutions();
}

void tst_SheetHeader::everyLabel_data()
{
    QTest::addColumn<QString>("paper");
    // Only the name goes into the row; the test finds the paper's size again in the same table.
    for (const PaperChoice &paper : PaperTable())
        QTest::newRow(qPrintable(paper.PaperName)) << paper.PaperName;
}

// All 68 labels as titles, as a sheet and as its answer page, on the paper.
void tst_SheetHeader::everyLabel()
{
    QFETCH(QString, paper);
    WorksheetSettings s;
    for (const PaperChoice &p : PaperTable()) {
        if (p.PaperName == paper) {
            s.PaperName = p.PaperName;
            s.PaperWidth = p.PaperWidth;
            s.PaperHeight = p.PaperHeight;
        }
    }
    int checked = 0;
    int moved = 0;
    for (const ProblemKind &kind : AllKinds()) {
        for (const QString &suffix : {QString(), u"（答え）"_s}) {
            SheetTexts texts;
            texts.TitleText = kind.Label + suffix;
            const Header h = headerOf(s, texts);
            const QString found = faults(s, h);
            // A failure returns from the slot, so the remaining labels of this paper go unchecked;
            // the message therefore starts with the title at fault.
            QVERIFY2(found.isEmpty(), qPrintable(texts.TitleText + u": "_s + found));
            if (qAbs(h.name.left() - s.PaperWidth / 2.1) > Slack
                || qAbs(h.name.top() - (s.TopMargin + 0.3 * s.TitleFontSize)) > Slack)
                ++moved;
            ++checked;
        }
    }
    // 136 titles for each paper, so a kind added or dropped fails here until the number is
    // changed.
    QCOMPARE(checked, 2 * 68);
    QVERIFY(moved > 0); // the long labels do move it
}

void tst_SheetHeader::longTexts_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("margin");
    QTest::addColumn<float>("titlePoints");

    // clang-format off
    QTest::newRow("short title, B6") << u"B6縦"_s << u"たし算"_s << SheetTexts().NameText << 15 << 20.0f;
    QTest::newRow("no title") << u"B5縦"_s << QString() << SheetTexts().NameText << 15 << 20.0f;
    QTest::newRow("title wider than the page") << u"B6縦"_s << QString(30, QChar(0x3042)) << SheetTexts().NameText << 15 << 20.0f;
    // Forty full-width blanks between the brackets widen the line without adding visible text.
    QTest::newRow("name wider than the page") << u"B6縦"_s << u"たし算"_s << u"名前（"_s + QString(40, QChar(0x3000)) + u"）"_s << 15 << 20.0f;
    QTest::newRow("wide margins, big title") << u"A4縦"_s << u"二桁の足し算の筆算(繰り上がる）"_s << SheetTexts().NameText << 40 << 36.0f;
    // The small size also lifts the usual place: 15 + 0.3 * 8 = 17.4 instead of 21.
    QTest::newRow("small title just short of the name line") << u"B5縦"_s << u"かけ算"_s << SheetTexts().NameText << 15 << 8.0f;
    QTest::newRow("name line past the right margin, on the paper") << u"B5縦"_s << u"たし算"_s << SheetTexts().NameText << 30 << 20.0f;
    QTest::newRow("title past the name line, margins crossing") << u"B5縦"_s << u"たし算"_s << SheetTexts().NameText << 120 << 20.0f;
    QTest::newRow("margins crossing on B6") << u"B6縦"_s << u"二桁の足し算の筆算(繰り上がる）"_s << SheetTexts().NameText << 100 << 20.0f;
    // clang-format on
}

void tst_SheetHeader::longTexts()
{
    QFETCH(QString, paper);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QFETCH(int, margin);
    QFETCH(float, titlePoints);

    WorksheetSettings s;
    for (const PaperChoice &p : PaperTable()) {
        if (p.PaperName == paper) {
            s.PaperName = p.PaperName;
            s.PaperWidth = p.PaperWidth;
            s.PaperHeight = p.PaperHeight;
        }
    }
    s.LeftMargin = margin;
    // Caps the top margin alone: the row with margin 120 gets 120 at the left and 50 at the top,
    // while 15, 30 and 40 pass unchanged.
    s.TopMargin = std::min(margin, 50);
    s.TitleFontSize = titlePoints;
    SheetTexts texts;
    // headerOf looks for this same blank, so the title drawn and the title searched for stay
    // equal.
    texts.TitleText = title.isEmpty() ? u" "_s : title;
    texts.NameText = name;
    const Header h = headerOf(s, texts);
    if (title.isEmpty()) {
        // Nothing to clear: the name line stays where it always is.
        QVERIFY(!h.name.isNull());
        // Only the left edge is checked for this row; faults is not called.
        QVERIFY(qAbs(h.name.left() - s.PaperWidth / 2.1) < Slack);
        return;
    }
    const QString found = faults(s, h);
    QVERIFY2(found.isEmpty(), qPrintable(found));
}

// Supplies main with the application object that fonts need. The moc include below has to stay
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_SheetHeader)
#include "tst_sheetheader.moc"
