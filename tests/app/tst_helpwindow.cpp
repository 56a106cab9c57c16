// The help window: its page of notes and the way back to the main window.
#include "app/helpwindow.h"
#include "app/widgets/fittedtext.h"
#include "app/widgets/formlabel.h"
#include "app/widgets/japaneselines.h"
#include "sheet/fonttable.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Checks the help window against fixed expectations: its title, size and place, the text, fonts
// and line breaks of its labels, and the return of the main window when it closes. Qt Test runs
// the private slots in turn and feeds each row of a _data slot to the test of the same name. One
// test measures the fitted text, one pins the exact breaks of chosen labels, and one applies
// general line rules to the labels it names. Each test builds its own window; the font
// substitutions installed at the start are what they share.
class tst_HelpWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void window();
    void labels_data();
    void labels();
    void lineBreaks_data();
    void lineBreaks();
    void breaksAsJapaneseText_data();
    void breaksAsJapaneseText();
    void closing_data();
    void closing();
};

void tst_HelpWindow::initTestCase()
{
    // Runs once before the other slots, so the windows below are built with the substitutions
    // already in place.
    InstallFontSubstitutions();
}

void tst_HelpWindow::window()
{
    QWidget main;
    // The parent owns the help window: a failed check returns early from the test, and main's
    // destructor then deletes it.
    auto *help = new HelpWindow(&main);
    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->windowTitle(), u"ヌカポルのヘルプ"_s);
    // 6615 × 6120 twips at 3060, 930.
    QCOMPARE(help->size(), QSize(441, 408));
    QCOMPARE(help->pos(), QPoint(204, 62));
    // Equal limits mean the user can't resize the window.
    QCOMPARE(help->minimumSize(), help->maximumSize());
    QVERIFY(!(help->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(help->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(help->windowFlags() & Qt::WindowCloseButtonHint);
    // Although it has a parent, the help must be a window of its own and not a widget drawn inside
    // main.
    QVERIFY(help->isWindow());

    auto *back = help->findChild<QPushButton *>(u"Command1"_s);
    QVERIFY(back);
    QCOMPARE(back->text(), u"もどる"_s);
    QCOMPARE(back->geometry(), QRect(168, 376, 97, 25));
    // Deleting the child here also takes it out of main's children, so main won't delete it again.
    delete help;
}

void tst_HelpWindow::labels_data()
{
    // The column names and types must agree with the QFETCH lines of labels(), and each row fills
    // them in this order.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<bool>("heading"); // ＭＳ Ｐゴシック 14.25 bold, else the window's font

    // Places are kept in twips and turned into pixels by labels(): 600, 120, 1695, 375 becomes 40,
    // 8, 113, 25 after division by 15.
    QTest::newRow("Label12") << u"Label12"_s << u"ヌカポル\u3000Ver.1.01"_s
                             << QRect(600, 120, 1695, 375) << false;
    QTest::newRow("Label1") << u"Label1"_s << u"使\u3000い\u3000方"_s << QRect(2520, 120, 1455, 375)
                            << true;
    QTest::newRow("Label2") << u"Label2"_s << u"①\u3000まず学年を選びます。"_s
                            << QRect(360, 600, 6015, 255) << false;
    QTest::newRow("Label4") << u"Label4"_s << u"②\u3000リストから問題の型を選びます。\u3000"_s
                            << QRect(360, 960, 6255, 255) << false;
    QTest::newRow("Label3")
            << u"Label3"_s
            << u"③\u3000必要があれば、問題の数（縦、横）、余白、問題の間隔、問題のフォントサイズ\u3000\u3000、フォントネームなどを変更、設定します。\u3000"_s
            << QRect(360, 1320, 6135, 495) << false;
    QTest::newRow("Label5")
            << u"Label5"_s
            << u"④\u3000タイトルや設問文、名前の欄を書き込みます。（直接テキストボックスに）\u3000\u3000\u3000\u3000\u3000子ども向けでない文がタイトル欄に挿入されるので、適当に加筆・訂正してくだ\u3000\u3000さい。"_s
            << QRect(360, 1800, 6135, 615) << false;
    QTest::newRow("Label6") << u"Label6"_s << u"⑤\u3000問題作成のボタンで問題を作成します。"_s
                            << QRect(360, 2520, 6135, 255) << false;
    QTest::newRow("Label7")
            << u"Label7"_s
            << u"⑥\u3000印刷イメージで仕上がりを確認できます。(フォームをクリックするともどります）"_s
            << QRect(360, 2880, 6255, 255) << false;
    QTest::newRow("Label8") << u"Label8"_s << u"⑦\u3000印刷ボタンで印刷をします。"_s
                            << QRect(360, 3240, 5175, 255) << false;
    QTest::newRow("Label9")
            << u"Label9"_s
            << u"※\u3000新たに問題作成のボタンをおすまでは、まだ問題と答えはのこっています。\u3000\u3000\u3000問題を作成し問題だけ印刷した後、答えの欄で「あり」や「下につける」を選び、\u3000\u3000もう一度同じ問題を印刷することができます。"_s
            << QRect(360, 3600, 6135, 615) << false;
    QTest::newRow("Label10")
            << u"Label10"_s
            << u"※\u3000各フォントの設定では、「フォントスタイル」は設定できません。"_s
            << QRect(360, 4320, 5415, 255) << false;
}

void tst_HelpWindow::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    QFETCH(bool, heading);

    HelpWindow help(nullptr);
    const QList<QLabel *> found = help.findChildren<QLabel *>(name);
    // Asking for the whole list shows up a second label with the same name, which a plain
    // findChild would hide.
    QCOMPARE(found.size(), 1);
    QLabel *label = found.first();
    QCOMPARE(label->text(), text);
    QCOMPARE(label->geometry(),
             QRect(qRound(twips.x() / 15.0),
                   qRound(twips.y() / 15.0),
                   qRound(twips.width() / 15.0),
                   qRound(twips.height() / 15.0)));
    QCOMPARE(label->font().family(), u"ＭＳ Ｐゴシック"_s);
    QCOMPARE(label->font().pointSizeF(), heading ? 14.25 : 9.0);
    QCOMPARE(label->font().bold(), heading);
    QVERIFY(label->wordWrap());
    // The text as the label draws it, broken into lines where it wraps, fits the label.
    const FittedText drawn = FitTextClosingSpaceRuns(
            label->font(), label->contentsRect(), int(label->alignment()), text);
    // Measured with the flags that came with the fitted text and in the same rectangle, so the
    // result answers to that layout.
    const QRectF needed = QFontMetricsF(drawn.Font)
                                  .boundingRect(label->contentsRect(), drawn.Flags, drawn.Text);
    // Half a pixel of slack allows for fractional font metrics. On failure the message gives the
    // size the text needed.
    QVERIFY2(needed.height() <= label->height() + 0.5 && needed.width() <= label->width() + 0.5,
             qPrintable(QStringLiteral("%1 x %2 px").arg(needed.width()).arg(needed.height())));
    // Every label that wraps does so at the font's own size.
    if (drawn.Text.contains(u'\n'))
        QCOMPARE(drawn.Font.pointSizeF(), label->font().pointSizeF());
}

void tst_HelpWindow::lineBreaks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lineStarts");

    // A run of U+3000 that fills a line to its end starts the next sentence on a new one; a
    // run that falls inside a line is not drawn. The lines break between phrases and keep
    // ください whole.
    // clang-format off
    QTest::newRow("③") << u"Label3"_s << QStringList{u"③"_s, u"フォントネーム"_s};
    // The text of Label5 has two U+3000 between くだ and さい. The third line must still begin with
    // 訂正してください。, so that run is dropped and the word stays whole.
    QTest::newRow("④") << u"Label5"_s << QStringList{u"④"_s, u"子ども向け"_s, u"訂正してください。"_s};
    QTest::newRow("※ 1") << u"Label9"_s << QStringList{u"※"_s, u"問題を作成し"_s, u"もう一度"_s};
    // This text ends in a U+3000, which must not open a second line.
    QTest::newRow("②") << u"Label4"_s << QStringList{u"②"_s};
    // clang-format on
}

void tst_HelpWindow::lineBreaks()
{
    QFETCH(QString, name);
    QFETCH(QStringList, lineStarts);

    HelpWindow help(nullptr);
    auto *label = help.findChild<FormLabel *>(name);
    QVERIFY(label);
    const QStringList lines = label->drawnLines();

    // The counts are compared first because the loop indexes both lists with the same i.
    QCOMPARE(lines.size(), lineStarts.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].startsWith(lineStarts[i]), qPrintable(lines.join(u'\n')));
    // Nothing but runs of U+3000 is left out.
    QCOMPARE(WithoutSpaceRuns(lines.join(QString())), WithoutSpaceRuns(label->text()));
}

void tst_HelpWindow::breaksAsJapaneseText_data()
{
    QTest::addColumn<QString>("name");
    // The same names as in labels_data(); a label added there needs its name here too. Each name
    // serves both as row name and as the object name to look up.
    for (const char *name : {"Label12",
                             "Label1",
                             "Label2",
                             "Label4",
                             "Label3",
                             "Label5",
                             "Label6",
                             "Label7",
                             "Label8",
                             "Label9",
                             "Label10"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_HelpWindow::breaksAsJapaneseText()
{
    QFETCH(QString, name);

    HelpWindow help(nullptr);
    auto *label = help.findChild<FormLabel *>(name);
    QVERIFY(label);
    // The text as the label draws it.
    const FittedText drawn = FitTextClosingSpaceRuns(
            label->font(), label->contentsRect(), int(label->alignment()), label->text());
    const QStringList lines = drawn.Text.split(u'\n');
    // Ties the label's own answer to the fitting function, so the rules below hold for both.
    QCOMPARE(label->drawnLines(), lines);
    // Every character of the text, in order, but runs of U+3000 that would fall inside a
    // line: the label keeps its text as written.
    QCOMPARE(WithoutSpaceRuns(lines.join(QString())), WithoutSpaceRuns(label->text()));
    // A line may not open with a closing mark or with a blank.
    static const QRegularExpression badStart(u"^[、。）」\u3000]"_s);
    // A line ending in くだ, with or without blanks after it, means ください was cut in two.
    static const QRegularExpression splitWord(u"くだ[\u3000 ]*$"_s);
    // Two or more U+3000 count only when something other than a blank follows. The single one
    // after ① passes, and so does a run at the end of a line.
    static const QRegularExpression gapInside(u"\u3000{2,}[^\u3000 ]"_s);
    for (const QString &line : lines) {
        QVERIFY2(!line.isEmpty(), qPrintable(drawn.Text));
        QVERIFY2(!badStart.match(line).hasMatch(), qPrintable(drawn.Text));
        QVERIFY2(!splitWord.match(line).hasMatch(), qPrintable(drawn.Text));
        QVERIFY2(!gapInside.match(line).hasMatch(), qPrintable(line));
        // Within the label's width, its trailing blanks aside.
        QVERIFY2(JapaneseLineWidth(line, QFontMetricsF(drawn.Font))
                         <= label->contentsRect().width() + 0.5,
                 qPrintable(line));
    }
}

void tst_HelpWindow::closing_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("もどる") << true;
    QTest::newRow("close box") << false;
}

void tst_HelpWindow::closing()
{
    QFETCH(bool, byButton);

    // The test itself never shows main, so if main is visible at the end, closing the help has
    // shown it.
    QWidget main;
    main.setWindowTitle(u"main"_s);
    // QPointer turns null when the window is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<HelpWindow> help = new HelpWindow(&main);
    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QVERIFY(!main.isVisible());

    if (byButton)
        QTest::mouseClick(help->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
    else
        QVERIFY(help->close());
    // A deferred delete waits for an event loop, and none runs here, so the pending ones are
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!help);
    QVERIFY(main.isVisible());
    QCOMPARE(main.windowTitle(), u"main"_s);
}

// Creates the application object before any widget is built. The moc include must stay below,
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_HelpWindow)
#include "tst_helpwindow.moc"
