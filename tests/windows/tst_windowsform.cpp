// The main window as Windows draws it, themed (Windows 10 and 11 always are; wine is too,
// with its own theme): the coloured command buttons keep their colours.
#include "app/formprobe.h"
#include "app/mainwindowfixture.h"
#include "sheet/fonttable.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <windows.h>

#include <uxtheme.h>

class tst_WindowsForm : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void buttonColours();
};

void tst_WindowsForm::initTestCase()
{
    InstallFontSubstitutions();
    // The fault showed only with a theme: without one the test would prove nothing.
    QVERIFY2(IsThemeActive(), "no visual style is active");
    QCOMPARE(QApplication::style()->name(), QStringLiteral("windowsvista"));
}

void tst_WindowsForm::init()
{
    QVERIFY(openForm());
}

void tst_WindowsForm::cleanup()
{
    closeForm();
}

// Every button with a colour of its own shows it as its face, read back from what the
// window draws, not from the palette it was given.
void tst_WindowsForm::buttonColours()
{
    const QColor desktop = QApplication::palette().color(QPalette::Button);
    int coloured = 0;
    for (QPushButton *button : m_form->findChildren<QPushButton *>()) {
        const QColor face = button->palette().color(QPalette::Button);
        if (!button->isVisible() || face == desktop)
            continue;
        ++coloured;
        const QImage drawn = button->grab().toImage();
        // Inside the frame and the focus ring, above the caption.
        const QColor seen = drawn.pixelColor(QPoint(3, 3) * drawn.devicePixelRatio());
        QVERIFY2(seen == face,
                 qPrintable(QStringLiteral("%1 (%2): face %3, drawn %4")
                                    .arg(button->objectName(),
                                         button->text(),
                                         face.name(),
                                         seen.name())));
    }
    // 印刷, 印刷イメージ, 問題作成, プリンターの設定, ヘルプ, 答えの色 and the font buttons.
    QVERIFY2(coloured >= 7, qPrintable(QString::number(coloured)));
}

QTEST_MAIN(tst_WindowsForm)
#include "tst_windowsform.moc"
