// The Qt dialogs made in advance: each use still shows a new dialog, the same to the pixel
// as one built on the spot. A message box fits the screen whatever its text. The address box
// tells a cleared address from a cancel.
#include "app/qtdialogs.h"
#include "sheet/fonttable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

class tst_QtDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fontDialog_data();
    void fontDialog();
    void colourDialog();
    void preparedOnceShown();
    void saveDialogOpensOnEachSuggestion();
    void addressBox();
    void messageFitsTheScreen_data();
    void messageFitsTheScreen();

private:
    // The dialog as it first shows on screen, then closed.
    static QImage shown(QDialog &dialog);
    // While it lives, each modal dialog of type T is handed to `answer` once it is shown,
    // which closes it.
    template<typename T>
    std::unique_ptr<QTimer> answering(const std::function<void(T &)> &answer);
};

template<typename T>
std::unique_ptr<QTimer> tst_QtDialogs::answering(const std::function<void(T &)> &answer)
{
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(50);
    connect(poll.get(), &QTimer::timeout, this, [answer] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible())
            answer(*dialog);
    });
    poll->start();
    return poll;
}

void tst_QtDialogs::initTestCase()
{
    InstallFontSubstitutions();
}

QImage tst_QtDialogs::shown(QDialog &dialog)
{
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return QImage();
    const QImage image = dialog.grab().toImage();
    dialog.hide();
    return image;
}

void tst_QtDialogs::fontDialog_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<float>("size");

    // clang-format off
    QTest::newRow("stand-in, first use") << u"ＭＳ ゴシック"_s << 20.25f;
    QTest::newRow("installed family") << u"IPAMincho"_s << 10.5f;
    QTest::newRow("proportional stand-in") << u"ＭＳ Ｐ明朝"_s << 12.0f;
    QTest::newRow("family far down the list") << u"URW Gothic"_s << 16.0f;
    QTest::newRow("no size") << u"ＭＳ Ｐゴシック"_s << 0.0f;
    // clang-format on
}

void tst_QtDialogs::fontDialog()
{
    QFETCH(QString, family);
    QFETCH(float, size);

    QWidget parent;
    parent.resize(600, 400);
    parent.show();
    QtDialogs dialogs;
    dialogs.setParentWindow(&parent);
    dialogs.prepareDialogs();

    QFontDialog fresh(FontDialogPreset({family, size}), &parent);
    const QImage expected = shown(fresh);
    const std::unique_ptr<QFontDialog> prepared = dialogs.takeFontDialog({family, size});
    QVERIFY(prepared);
    QCOMPARE(prepared->parentWidget(), &parent);
    QCOMPARE(prepared->currentFont(), fresh.currentFont());
    const QImage actual = shown(*prepared);
    QVERIFY(!expected.isNull());
    QCOMPARE(actual, expected);

    // Taken once: the next use gets a dialog of its own.
    const std::unique_ptr<QFontDialog> next = dialogs.takeFontDialog({family, size});
    QVERIFY(next.get() != prepared.get());
    QCOMPARE(shown(*next), expected);
}

void tst_QtDialogs::colourDialog()
{
    QWidget parent;
    parent.resize(600, 400);
    parent.show();
    QtDialogs dialogs;
    dialogs.setParentWindow(&parent);
    dialogs.prepareDialogs();

    // The colour dialog was laid out off screen; shown, it is on screen and as new.
    QColorDialog fresh(Qt::black, &parent);
    const QImage expected = shown(fresh);
    const std::unique_ptr<QColorDialog> prepared = dialogs.takeColorDialog();
    QVERIFY(prepared);
    QVERIFY(!prepared->isVisible());
    QCOMPARE(prepared->currentColor(), QColor(Qt::black));
    prepared->show();
    QVERIFY(QTest::qWaitForWindowExposed(prepared.get()));
    QVERIFY(prepared->windowHandle()->isVisible());
    const QImage actual = prepared->grab().toImage();
    prepared->hide();
    QVERIFY(!expected.isNull());
    QCOMPARE(actual, expected);
    QCOMPARE(shown(*dialogs.takeColorDialog()), expected);
}

void tst_QtDialogs::preparedOnceShown()
{
    // Nothing is made while the parent window is not on screen; soon after it is, both are.
    QWidget parent;
    QtDialogs dialogs;
    dialogs.setParentWindow(&parent);
    QTest::qWait(1200);
    QVERIFY(parent.findChildren<QDialog *>().isEmpty());
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QTRY_COMPARE_WITH_TIMEOUT(parent.findChildren<QDialog *>().size(), 2, 5000);
    QVERIFY(parent.findChild<QFontDialog *>());
    QVERIFY(parent.findChild<QColorDialog *>());
    QVERIFY(!parent.findChild<QColorDialog *>()->isVisible());
}

void tst_QtDialogs::saveDialogOpensOnEachSuggestion()
{
    // The save dialog, opened and cancelled in turn on two folders and names: each time it
    // shows the suggestion of that time, not what the last one was left with.
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    QWidget parent;
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QtDialogs dialogs;
    dialogs.setParentWindow(&parent);
    QStringList folders;
    QStringList names;
    const auto poll = answering<QFileDialog>([&](QFileDialog &dialog) {
        folders.append(dialog.directory().absolutePath());
        auto *name = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
        names.append(name ? name->text() : QString());
        // Typed over, then cancelled: none of it may show next time.
        if (name)
            name->setText(u"typed.pdf"_s);
        dialog.reject();
    });
    QCOMPARE(dialogs.choosePdfPath(first.filePath(u"1年_たし算.pdf"_s)), QString());
    QCOMPARE(dialogs.choosePdfPath(second.filePath(u"2年_ひき算.pdf"_s)), QString());
    QCOMPARE(folders, QStringList({first.path(), second.path()}));
    QCOMPARE(names, QStringList({u"1年_たし算.pdf"_s, u"2年_ひき算.pdf"_s}));
}

void tst_QtDialogs::addressBox()
{
    // 答えのページのアドレス: the box opens on the address given; OK gives what it holds, an
    // emptied box an empty address (to clear it), キャンセル nothing at all.
    QWidget parent;
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QtDialogs dialogs;
    dialogs.setParentWindow(&parent);
    const QString school = u"https://school.example/nukaporu/"_s;
    QStringList opened;
    QString typing;
    bool accept = true;
    const auto poll = answering<QInputDialog>([&](QInputDialog &dialog) {
        auto *box = dialog.findChild<QLineEdit *>();
        opened.append(box ? box->text() : u"no box"_s);
        // The label's (&A) takes the keyboard to the box.
        auto *label = dialog.findChild<QLabel *>();
        if (!label || label->buddy() != box || !label->text().contains(u"(&A)"_s))
            opened.last() += u" (no mnemonic)"_s;
        if (box)
            box->setText(typing);
        accept ? dialog.accept() : dialog.reject();
    });
    typing = u"https://other.example/"_s;
    QCOMPARE(dialogs.askAnswerAddress(school), std::optional<QString>(typing));
    typing.clear();
    const std::optional<QString> emptied = dialogs.askAnswerAddress(school);
    QVERIFY(emptied && emptied->isEmpty());
    accept = false;
    typing = u"typed, then cancelled"_s;
    QCOMPARE(dialogs.askAnswerAddress(QString()), std::nullopt);
    QCOMPARE(opened, (QStringList{school, school, QString()}));
}

void tst_QtDialogs::messageFitsTheScreen_data()
{
    QTest::addColumn<QString>("text");

    const QString note = u"「a.nukaporu」の「settings.Later」は、このバージョンのヌカポルでは"
                         "使わないので読みとばしました。\n"_s;
    QTest::newRow("forty notes") << note.repeated(40).chopped(1);
    QTest::newRow("ten thousand lines") << u"あ\n"_s.repeated(10000);
    QTest::newRow("a million characters without a break") << QString(1000000, u'字');
}

void tst_QtDialogs::messageFitsTheScreen()
{
    // The box as shown, then closed by its OK; the text is cut where the screen ends.
    QFETCH(QString, text);
    QWidget parent;
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QtDialogs dialogs;
    dialogs.setParentWindow(&parent);
    QRect box;
    QString shownText;
    const auto poll = answering<QMessageBox>([&](QMessageBox &message) {
        box = message.frameGeometry();
        shownText = message.text();
        message.button(QMessageBox::Ok)->click();
    });
    dialogs.showMessage(text);

    QVERIFY(box.isValid());
    const QRect screen = parent.screen()->availableGeometry();
    QVERIFY2(box.height() <= screen.height() && box.width() <= screen.width(),
             qPrintable(u"%1 × %2 on %3 × %4"_s.arg(box.width())
                                .arg(box.height())
                                .arg(screen.width())
                                .arg(screen.height())));
    QVERIFY(shownText.endsWith(u"…"_s));
    QVERIFY(text.startsWith(shownText.left(10)));
}

QTEST_MAIN(tst_QtDialogs)
#include "tst_qtdialogs.moc"
