// The file name PDFに保存 suggests, and the suffix a chosen name gets.
#include "core/pdffilename.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Checks three steps of naming a PDF: the name suggested for one sheet, the name for a set of
// sheets, and the suffix put on a chosen path. The suggested names share one shape, the cleaned
// title, then the sheet count for a set, then the date as year-month-day and .pdf, joined by
// underscores.
class tst_PdfFileName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void suggested_data();
    void suggested();
    void classSet_data();
    void classSet();
    void suffix_data();
    void suffix();
};

void tst_PdfFileName::suggested_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("kind label") << u"二桁の足し算の筆算(繰り上がらない）"_s << u"二桁の足し算の筆算(繰り上がらない）_2026-12-20.pdf"_s;
    QTest::newRow("slash of a fraction") << u"2/3の計算"_s << u"2_3の計算_2026-12-20.pdf"_s;
    // Each forbidden sign turns into one underscore of its own, so the eight signs here leave the
    // nine letters apart and in order.
    QTest::newRow("every forbidden sign") << u"a\\b:c*d?e\"f<g>h|i"_s << u"a_b_c_d_e_f_g_h_i_2026-12-20.pdf"_s;
    QTest::newRow("tab and newline") << u"a\tb\nc"_s << u"a_b_c_2026-12-20.pdf"_s;
    QTest::newRow("full-width signs stay") << u"１＋１＝？"_s << u"１＋１＝？_2026-12-20.pdf"_s;
    // Blanks at the ends go, the ideographic U+3000 included; one inside a title stays, as the
    // first class set row shows.
    QTest::newRow("blanks around") << u"\u3000 タイトル "_s << u"タイトル_2026-12-20.pdf"_s;
    QTest::newRow("empty") << u""_s << u"ヌカポル_2026-12-20.pdf"_s;
    QTest::newRow("ideographic blanks only") << u"\u3000\u3000"_s << u"ヌカポル_2026-12-20.pdf"_s;
    QTest::newRow("dots only") << u".."_s << u"ヌカポル_2026-12-20.pdf"_s;
    // clang-format on
}

void tst_PdfFileName::suggested()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    // The date is passed in, not read from the clock, so the expected names hold on any day.
    QCOMPARE(SuggestedPdfFileName(title, QDate(2026, 12, 20)), expected);
}

void tst_PdfFileName::classSet_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("thirty") << u"暗算　23＋45"_s << 30 << u"暗算　23＋45_30枚組_2026-12-20.pdf"_s;
    // A set of one still carries its count, which keeps its name apart from the single sheet's.
    QTest::newRow("one") << u"九九"_s << 1 << u"九九_1枚組_2026-12-20.pdf"_s;
    QTest::newRow("a hundred, forbidden signs") << u"2/3の計算"_s << 100 << u"2_3の計算_100枚組_2026-12-20.pdf"_s;
    QTest::newRow("empty") << QString() << 5 << u"ヌカポル_5枚組_2026-12-20.pdf"_s;
    // clang-format on
}

// Never the single sheet's name, so a set does not replace a sheet saved the same day.
void tst_PdfFileName::classSet()
{
    QFETCH(QString, title);
    QFETCH(int, sheets);
    QFETCH(QString, expected);
    const QDate day(2026, 12, 20);
    QCOMPARE(SuggestedClassSetPdfFileName(title, sheets, day), expected);
    QVERIFY(SuggestedClassSetPdfFileName(title, sheets, day) != SuggestedPdfFileName(title, day));
}

void tst_PdfFileName::suffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("bare") << u"/home/a/sheet"_s << u"/home/a/sheet.pdf"_s;
    QTest::newRow("has it") << u"/home/a/sheet.pdf"_s << u"/home/a/sheet.pdf"_s;
    // The suffix is matched without regard to case, and the path keeps its own spelling.
    QTest::newRow("capitals") << u"/home/a/SHEET.PDF"_s << u"/home/a/SHEET.PDF"_s;
    QTest::newRow("other suffix") << u"/home/a/sheet.txt"_s << u"/home/a/sheet.txt.pdf"_s;
    // The dot is part of the match: a name that merely ends in the letters pdf still gets the
    // suffix.
    QTest::newRow("pdf in the name only") << u"/home/a/pdf"_s << u"/home/a/pdf.pdf"_s;
    // clang-format on
}

void tst_PdfFileName::suffix()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(WithPdfSuffix(path), expected);
}

QTEST_APPLESS_MAIN(tst_PdfFileName)
#include "tst_pdffilename.moc"
