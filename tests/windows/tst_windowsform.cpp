// The main window as Windows draws it, themed (Windows 10 and 11 always are; wine is too,
// with its own theme): the coloured command buttons keep their colours.
#include "app/formprobe.h"
#include "app/mainwindowfixture.h"
#include "sheet/fonttable.h"

#include <QApplication>
#include <QListWidget>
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
    void selectionWithoutFocus();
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

// The chosen kind is drawn in the highlight colour once the focus has gone to a button, as
// with it (the theme alone would draw it pale grey).
void tst_WindowsForm::selectionWithoutFocus()
{
    QListWidget *kinds = list();
    QVERIFY(kinds && kinds->count() > 3);
    // The row of the shortest name, so that its right end is the row's face, not its text.
    int shortest = 0;
    for (int row = 1; row < kinds->count(); ++row) {
        if (kinds->item(row)->text().size() < kinds->item(shortest)->text().size())
            shortest = row;
    }
    kinds->setFocus();
    kinds->setCurrentRow(shortest);
    kinds->scrollToItem(kinds->item(shortest));
    QVERIFY(kinds->item(shortest)->isSelected());
    button("Command2")->setFocus();
    QTRY_VERIFY(!kinds->hasFocus());
    const QRect row = kinds->visualItemRect(kinds->item(shortest));
    const QImage drawn = kinds->viewport()->grab().toImage();
    const QPoint inside(kinds->viewport()->width() - 4, row.center().y());
    const QColor seen = drawn.pixelColor(inside * drawn.devicePixelRatio());
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    QVERIFY2(
            seen == highlight,
            qPrintable(QStringLiteral("「%1」: %2 for %3")
                               .arg(kinds->item(shortest)->text(), seen.name(), highlight.name())));
}

QTEST_MAIN(tst_WindowsForm)
#include "tst_windowsform.moc"
