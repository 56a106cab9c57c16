#include "core/worksheetsettings.h"
#include "sheet/fonttable.h"
#include "sheet/paintersurface.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QTest>

// The painter surface on real fonts: units, point sizes, colours, and the substitutes for
// the Windows font names.
class tst_PainterSurface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void substitutes_data();
    void substitutes();
    void problemFontColumns_data();
    void problemFontColumns();
    void fontsStayInPoints();
    void drawsAtItsPosition();
    void linesInUnitsAndPoints_data();
    void linesInUnitsAndPoints();
    void millimetresOfTheDevice();
};

namespace {
constexpr int Dpi = 96;

QImage page(int width, int height, int dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// How far one item moves the current position along its line.
float advance(SheetSurface &surface, const QString &text)
{
    const float before = surface.CurrentX;
    surface.PrintItem(text, PrintItemSeparator::SameLine);
    return surface.CurrentX - before;
}

// The bounding box of the pixels where red clearly wins over green and blue.
QRect redInk(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 128 && c.green() < 100 && c.blue() < 100)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}
} // namespace

void tst_PainterSurface::initTestCase()
{
    InstallFontSubstitutions();
}

void tst_PainterSurface::substitutes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");

    QTest::newRow("ＭＳ ゴシック")
            << QStringLiteral("ＭＳ ゴシック") << QStringLiteral("IPAGothic");
    QTest::newRow("ＭＳ 明朝") << QStringLiteral("ＭＳ 明朝") << QStringLiteral("IPAMincho");
    QTest::newRow("ＭＳ Ｐゴシック")
            << QStringLiteral("ＭＳ Ｐゴシック") << QStringLiteral("IPAPGothic");
    QTest::newRow("ＭＳ Ｐ明朝") << QStringLiteral("ＭＳ Ｐ明朝") << QStringLiteral("IPAPMincho");
    QTest::newRow("MS UI Gothic") << QStringLiteral("MS UI Gothic") << QStringLiteral("IPAPGothic");
    QTest::newRow("MS Gothic") << QStringLiteral("MS Gothic") << QStringLiteral("IPAGothic");
    QTest::newRow("MS Mincho") << QStringLiteral("MS Mincho") << QStringLiteral("IPAMincho");
    QTest::newRow("MS PGothic") << QStringLiteral("MS PGothic") << QStringLiteral("IPAPGothic");
    QTest::newRow("MS PMincho") << QStringLiteral("MS PMincho") << QStringLiteral("IPAPMincho");
}

void tst_PainterSurface::substitutes()
{
    QFETCH(QString, name);
    QFETCH(QString, family);

    const QFont font(name);
    QCOMPARE(font.family(), name); // the name stays what the user sees
    QCOMPARE(QFontInfo(font).family(), family);
}

void tst_PainterSurface::problemFontColumns_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<float>("points");

    QTest::newRow("preview, 8 pt") << Dpi << 8.0f;
    QTest::newRow("preview, 10 pt") << Dpi << 10.0f;
    QTest::newRow("screen, 16 pt") << Dpi << 16.0f;
    QTest::newRow("printer, 16 pt") << 600 << 16.0f;
    QTest::newRow("printer, 11.25 pt") << 1200 << 11.25f;
}

void tst_PainterSurface::problemFontColumns()
{
    // Blanks stand in for hidden answers, so they must be as wide as the digits they
    // replace, and half as wide as the full-width signs, or the columns drift.
    QFETCH(int, dpi);
    QFETCH(float, points);

    QImage image = page(200, 200, dpi);
    QPainter painter(&image);
    PainterSurface surface = PainterSurface::InMillimetres(painter);
    surface.FontName = WorksheetSettings().ProblemFontName;
    surface.FontSize = points;

    const float blank = advance(surface, QStringLiteral(" "));
    QVERIFY(blank > 0);
    for (const QString &digit : {QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("=")})
        QCOMPARE(advance(surface, digit), blank);
    for (const QString &sign : {QStringLiteral("＋"), QStringLiteral("□"), QStringLiteral("＝")})
        QCOMPARE(advance(surface, sign), 2 * blank);
    QCOMPARE(advance(surface, QStringLiteral(" 34＋ 42＝")), 10 * blank);
}

void tst_PainterSurface::fontsStayInPoints()
{
    // Two surfaces on one device, one unit 10 pixels across and 10 down, the other 20
    // across and 5 down: a 16-point ＋ is one em on the device either way.
    QImage image = page(2000, 2000, 300);
    QPainter painter(&image);
    PainterSurface fine = PainterSurface::SpanningArea(painter, QSizeF(1820, 2570), 182, 257);
    PainterSurface coarse = PainterSurface::SpanningArea(painter, QSizeF(1820, 2570), 91, 514);
    QCOMPARE(fine.ScaleWidth(), 182.0f);
    QCOMPARE(coarse.ScaleWidth(), 91.0f);

    const qreal em = 16.0 * 300 / 72;
    for (PainterSurface *surface : {&fine, &coarse}) {
        surface->FontName = WorksheetSettings().ProblemFontName;
        surface->FontSize = 16;
    }
    const float fineWidth = advance(fine, QStringLiteral("＋"));
    const float coarseWidth = advance(coarse, QStringLiteral("＋"));
    QVERIFY2(qAbs(fineWidth * 10 - em) < 1, qPrintable(QString::number(fineWidth * 10)));
    QCOMPARE(coarseWidth * 20, fineWidth * 10);

    fine.PrintItem(QString(), PrintItemSeparator::NewLine);
    coarse.PrintItem(QString(), PrintItemSeparator::NewLine);
    QCOMPARE(fine.CurrentX, 0.0f);
    QCOMPARE(coarse.CurrentY * 5, fine.CurrentY * 10);
    // A line of IPAGothic is a little more than its em.
    QVERIFY(fine.CurrentY * 10 >= em);
    QVERIFY(fine.CurrentY * 10 < 1.6 * em);
}

void tst_PainterSurface::drawsAtItsPosition()
{
    // 10 pixels a unit: the text's top-left corner at (15, 15) puts the ink of ■ just
    // right of and below pixel (150, 150); red is the low byte of the colour value.
    QImage image = page(1000, 1000, 300);
    {
        QPainter painter(&image);
        PainterSurface surface
                = PainterSurface::SpanningArea(painter, QSizeF(1000, 1000), 100, 100);
        surface.FontName = WorksheetSettings().ProblemFontName;
        surface.FontSize = 16;
        surface.ForeColor = 0x0000FF;
        surface.CurrentX = 15;
        surface.CurrentY = 15;
        surface.PrintItem(QStringLiteral("■"), PrintItemSeparator::SameLine);
        surface.ForeColor = 0xFF0000; // blue: no red ink
        surface.PrintItem(QStringLiteral("■"), PrintItemSeparator::SameLine);
    }
    const QRect ink = redInk(image);
    const qreal em = 16.0 * 300 / 72;
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.left() >= 150 && ink.left() < 150 + em / 4,
             qPrintable(QString::number(ink.left())));
    QVERIFY2(ink.top() >= 150 && ink.top() < 150 + em / 2, qPrintable(QString::number(ink.top())));
    QVERIFY2(ink.width() > em / 2 && ink.width() <= em, qPrintable(QString::number(ink.width())));
}

void tst_PainterSurface::linesInUnitsAndPoints_data()
{
    QTest::addColumn<QSizeF>("area"); // pixels for 100 × 100 units
    QTest::addColumn<QLineF>("line"); // in units
    QTest::addColumn<float>("pen");   // points

    // clang-format off
    QTest::newRow("across, 10 pixels a unit") << QSizeF(1000, 1000) << QLineF(10, 20, 60, 20) << 2.0f;
    QTest::newRow("down, 10 pixels a unit") << QSizeF(1000, 1000) << QLineF(30, 10, 30, 70) << 1.0f;
    QTest::newRow("across, 15 across and 5 down") << QSizeF(1500, 500) << QLineF(10, 20, 60, 20) << 0.5f;
    QTest::newRow("down, 15 across and 5 down") << QSizeF(1500, 500) << QLineF(30, 10, 30, 70) << 2.0f;
    // clang-format on
}

void tst_PainterSurface::linesInUnitsAndPoints()
{
    // The ends follow the surface units on each axis; the thickness is in points of the
    // device whatever the unit, as font sizes are.
    QFETCH(QSizeF, area);
    QFETCH(QLineF, line);
    QFETCH(float, pen);

    constexpr int dpi = 300;
    QImage image = page(1600, 1100, dpi);
    const qreal perX = area.width() / 100;
    const qreal perY = area.height() / 100;
    {
        QPainter painter(&image);
        PainterSurface surface = PainterSurface::SpanningArea(painter, area, 100, 100);
        surface.ForeColor = 0x0000FF;
        surface.CurrentX = 5;
        surface.CurrentY = 7;
        surface.DrawLine(
                float(line.x1()), float(line.y1()), float(line.x2()), float(line.y2()), pen);
        QCOMPARE(surface.CurrentX, 5.0f);
        QCOMPARE(surface.CurrentY, 7.0f);
    }
    const QRectF expected(QPointF(line.x1() * perX, line.y1() * perY),
                          QPointF(line.x2() * perX, line.y2() * perY));
    const qreal thickness = pen * dpi / 72.0;
    const QRect ink = redInk(image);
    const QString where = QStringLiteral("ink %1,%2 %3×%4")
                                  .arg(ink.left())
                                  .arg(ink.top())
                                  .arg(ink.width())
                                  .arg(ink.height());
    const bool across = line.y1() == line.y2();
    const qreal along = across ? ink.width() : ink.height();
    const qreal length = across ? expected.width() : expected.height();
    const qreal thick = across ? ink.height() : ink.width();
    const QPointF centre = QRectF(ink).center();
    QVERIFY2(qAbs(along - length) <= 2, qPrintable(where));
    QVERIFY2(qAbs(thick - thickness) <= 2, qPrintable(where));
    QVERIFY2(qAbs(centre.x() - expected.center().x()) <= 1.5, qPrintable(where));
    QVERIFY2(qAbs(centre.y() - expected.center().y()) <= 1.5, qPrintable(where));
}

void tst_PainterSurface::millimetresOfTheDevice()
{
    // On a 96 dpi device of 344 pixels the area is 91 mm wide, and a 10-point line is
    // measured in millimetres.
    QImage image = page(344, 503, Dpi);
    QPainter painter(&image);
    PainterSurface surface = PainterSurface::InMillimetres(painter);
    QCOMPARE(surface.ScaleWidth(), float(344 * 25.4 / Dpi));

    surface.FontName = WorksheetSettings().TitleFontName;
    surface.FontSize = 10;
    surface.PrintItem(QStringLiteral("タイトル"), PrintItemSeparator::NewLine);
    const float lineMm = surface.CurrentY;
    // 10 points are 3.53 mm; a line of it a little more.
    QVERIFY2(lineMm > 3.5f && lineMm < 5.5f, qPrintable(QString::number(lineMm)));
}

QTEST_MAIN(tst_PainterSurface)
#include "tst_paintersurface.moc"
