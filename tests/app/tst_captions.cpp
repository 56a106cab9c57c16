// Every command button of the main window shows its whole caption: the text, at the size
// it is drawn, measured against the room the button's style leaves it inside its frame.
// Built for Linux and for Windows, where a themed style leaves far less room (under wine).
#include "app/mainwindowfixture.h"
#include "app/widgets/formlabel.h"
#include "app/widgets/formstyle.h"
#include "sheet/fonttable.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

class tst_Captions : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void buttonCaptions();
    void fontNameOnOneLine_data();
    void fontNameOnOneLine();
};

void tst_Captions::initTestCase()
{
    InstallFontSubstitutions();
}

void tst_Captions::buttonCaptions()
{
    QVERIFY(openForm());
    int measured = 0;
    for (QPushButton *button : m_form->findChildren<QPushButton *>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        ++measured;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room
                = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // A button of the form's style shrinks its caption to fit; any other draws it at
        // its own size, and the style clips it to that room.
        const bool fits = dynamic_cast<const FormStyle *>(button->style()) != nullptr;
        const FittedText caption
                = fits ? FormStyle::buttonCaption(button->font(), room, button->text())
                       : FittedText{button->font(),
                                    Qt::AlignCenter | Qt::TextShowMnemonic,
                                    button->text()};
        const QRectF needed = QFontMetricsF(caption.Font)
                                      .boundingRect(QRectF(room), caption.Flags, caption.Text);
        const QString where = QStringLiteral("%1 「%2」: needs %3×%4, has %5×%6 at %7 pt")
                                      .arg(button->objectName(), button->text())
                                      .arg(needed.width())
                                      .arg(needed.height())
                                      .arg(room.width())
                                      .arg(room.height())
                                      .arg(caption.Font.pointSizeF());
        QVERIFY2(needed.width() <= room.width() + 0.5 && needed.height() <= room.height() + 0.5,
                 qPrintable(where));
        QCOMPARE(QString(caption.Text).remove(QLatin1Char('\n')), button->text());
        // Shrunk, but still a caption one reads: no less than half its size.
        QVERIFY2(caption.Font.pointSizeF() >= button->font().pointSizeF() / 2, qPrintable(where));
    }
    // The eight command buttons and the three font buttons beside the text boxes.
    QVERIFY2(measured >= 11, qPrintable(QString::number(measured)));
    closeForm();
}

void tst_Captions::fontNameOnOneLine_data()
{
    QTest::addColumn<QString>("name");

    // Names a teacher's PC offers, the longest among them.
    QTest::newRow("ＭＳ ゴシック") << QStringLiteral("ＭＳ ゴシック");
    QTest::newRow("ＭＳ Ｐ明朝") << QStringLiteral("ＭＳ Ｐ明朝");
    QTest::newRow("UD デジタル 教科書体 N-R") << QStringLiteral("UD デジタル 教科書体 N-R");
    QTest::newRow("BIZ UDPゴシック") << QStringLiteral("BIZ UDPゴシック");
}

// The box beside フォント shows the problems' font by name, on one line, never with its last
// characters broken onto a half-hidden second one.
void tst_Captions::fontNameOnOneLine()
{
    QFETCH(QString, name);

    QVERIFY(openForm());
    auto *box = Probe::child<FormLabel>(m_form.get(), QStringLiteral("Label8"));
    QVERIFY(box);
    box->setText(name);
    QCOMPARE(box->drawnLines(), QStringList{name});
    closeForm();
}

QTEST_MAIN(tst_Captions)
#include "tst_captions.moc"
