// Every control of the main window that shows a caption shows the whole of it, the same
// text as the window's reference list: the text, at the size it is drawn, measured against
// the room its control leaves it. Built for Linux and for Windows, where a themed style
// leaves far less room (under wine).
#include "app/formprobe.h"
#include "app/mainwindowfixture.h"
#include "app/widgets/formlabel.h"
#include "app/widgets/formstyle.h"
#include "app/widgets/optionbutton.h"
#include "sheet/fonttable.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QPushButton>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_Captions : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void captions_data();
    void captions();
    void everyCaptionListed();
    void fontNameOnOneLine_data();
    void fontNameOnOneLine();

private:
    // The test function the open window was loaded for.
    QString m_formFor;
};

namespace {
// A caption as the control draws it: the room it is given and the text fitted into it.
struct Drawn
{
    QRect Room;
    FittedText Caption;
};

// The object name and caption of every captioned control in the reference list of the
// window (a resource of this test, so that the build for Windows reads the same file).
QList<std::pair<QString, QString>> listedCaptions()
{
    QList<std::pair<QString, QString>> rows;
    QFile file(u":/captions/mainwindow_controls.txt"_s);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList columns = line.split(u" | "_s);
        if (line.startsWith(u'#') || columns.size() < 4)
            continue;
        const QString caption = columns[3];
        if (!caption.startsWith(u'"') || columns[1] == u"QLineEdit"_s)
            continue; // no caption, or a box's contents
        const QString text = caption.mid(1, caption.size() - 2);
        if (!text.isEmpty())
            rows.append({columns[0], text});
    }
    return rows;
}

QString captionOf(const QWidget *control)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *frame = qobject_cast<const QGroupBox *>(control))
        return frame->title();
    return {};
}

// How each kind of control lays out its caption; empty room for one that does not fit its
// caption to its size (which no control of the window may be).
Drawn drawnCaption(QWidget *control)
{
    if (auto *option = dynamic_cast<OptionButton *>(control))
        return {option->captionRoom(), option->drawnCaption()};
    if (auto *label = dynamic_cast<FormLabel *>(control))
        return {label->contentsRect(), label->drawn()};
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        if (!dynamic_cast<const FormStyle *>(button->style()))
            return {};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room
                = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return {room, FormStyle::buttonCaption(button->font(), room, button->text())};
    }
    if (auto *frame = qobject_cast<QGroupBox *>(control)) {
        // A frame's title is drawn at its own size in the room the style gives the label.
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.textAlignment = frame->alignment();
        option.lineWidth = 1;
        const QRect room = frame->style()->subControlRect(
                QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        return {room, {frame->font(), Qt::AlignCenter | Qt::TextShowMnemonic, frame->title()}};
    }
    return {};
}
} // namespace

void tst_Captions::initTestCase()
{
    InstallFontSubstitutions();
}

// One window for all the rows of a test function, loaded afresh for the next function: the
// rows only look at it (fontNameOnOneLine sets the box's text each time), and under wine a
// window takes seconds to load.
void tst_Captions::init()
{
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (m_form && m_formFor == function)
        return;
    closeForm();
    m_formFor.clear();
    QVERIFY(openForm());
    m_formFor = function;
}

void tst_Captions::cleanupTestCase()
{
    closeForm();
}

void tst_Captions::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index"); // an option button's place in its group, or -1
    QTest::addColumn<QString>("caption");

    const QList<std::pair<QString, QString>> listed = listedCaptions();
    QVERIFY2(listed.size() >= 30, "the window's reference list is missing");
    for (const auto &[name, caption] : listed)
        QTest::addRow("%s", qPrintable(name)) << name << -1 << caption;

    // The option buttons inside the frames.
    const auto option = [](const char *group, int index, const QString &caption) {
        QTest::addRow("%s#%d", group, index) << QString::fromLatin1(group) << index << caption;
    };
    option("Option1", 0, u"1年"_s);
    option("Option1", 1, u"2年"_s);
    option("Option1", 2, u"3年"_s);
    const QStringList papers{u"Ｂ\u30005\u3000\u3000縦"_s,
                             u"Ｂ\u30005\u3000\u3000横"_s,
                             u"Ｂ\u30006\u3000\u3000縦"_s,
                             u"Ｂ\u30006\u3000\u3000横"_s,
                             u"Ａ\u30004\u3000\u3000縦"_s,
                             u"Ａ\u30004\u3000\u3000横"_s};
    for (int i = 0; i < int(papers.size()); ++i)
        option("Option2", i, papers[i]);
    option("Option3", 0, u"なし"_s);
    option("Option3", 1, u"あり"_s);
    option("Option3", 2, u"下につける"_s);
    option("Option4", 0, u"なし"_s);
    option("Option4", 1, u"あり\u3000\u3000\u3000\u3000（⑳まで）"_s);
}

void tst_Captions::captions()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, caption);

    QWidget *control = index < 0 ? Probe::child<QWidget>(m_form.get(), name)
                                 : Probe::option(m_form.get(), name, index);
    QVERIFY2(control, qPrintable(name));
    QVERIFY(control->isVisible());
    QCOMPARE(captionOf(control), caption);

    const Drawn drawn = drawnCaption(control);
    QVERIFY2(!drawn.Room.isEmpty(),
             qPrintable(u"%1 (%2) does not fit its caption to its size"_s.arg(
                     name, QString::fromLatin1(control->metaObject()->className()))));
    const FittedText &fitted = drawn.Caption;
    const QRectF needed = QFontMetricsF(fitted.Font)
                                  .boundingRect(QRectF(drawn.Room), fitted.Flags, fitted.Text);
    const QString where = u"%1 「%2」: needs %3×%4, has %5×%6 at %7 pt"_s.arg(name, caption)
                                  .arg(needed.width())
                                  .arg(needed.height())
                                  .arg(drawn.Room.width())
                                  .arg(drawn.Room.height())
                                  .arg(fitted.Font.pointSizeF());
    QVERIFY2(needed.width() <= drawn.Room.width() + 0.5
                     && needed.height() <= drawn.Room.height() + 0.5,
             qPrintable(where));
    // The room itself lies inside the control, or the control cuts off what fits the room.
    QVERIFY2(control->rect().contains(drawn.Room), qPrintable(where));
    // The whole text, its lines joined: only breaks between lines may be added.
    QCOMPARE(QString(fitted.Text).remove(u'\n'), caption);
    // Shrunk, but still a caption one reads: no less than half its size.
    QVERIFY2(fitted.Font.pointSizeF() >= control->font().pointSizeF() / 2, qPrintable(where));
}

// No captioned control of the window escapes the table above.
void tst_Captions::everyCaptionListed()
{
    QSet<QString> listed;
    for (const auto &[name, caption] : listedCaptions())
        listed.insert(name);
    QVERIFY(!listed.isEmpty());

    QStringList missing;
    for (QWidget *control : m_form->findChildren<QWidget *>()) {
        if (!control->isVisible() || captionOf(control).isEmpty())
            continue;
        if (!dynamic_cast<OptionButton *>(control) && !listed.contains(control->objectName()))
            missing.append(control->objectName() + u" 「"_s + captionOf(control) + u"」"_s);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", "_s)));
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

    auto *box = Probe::child<FormLabel>(m_form.get(), QStringLiteral("Label8"));
    QVERIFY(box);
    box->setText(name);
    QCOMPARE(box->drawnLines(), QStringList{name});
}

QTEST_MAIN(tst_Captions)
#include "tst_captions.moc"
