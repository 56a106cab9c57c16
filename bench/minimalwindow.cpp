// The yardstick for start-up: a Qt Widgets program that shows one empty window. With
// --japanese the window also shows one short Japanese label in each of the faces the main
// window uses, which tells what the fonts alone cost.
#include "sheet/fonttable.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    if (app.arguments().contains(QStringLiteral("--japanese"))) {
        InstallFontSubstitutions();
        auto *layout = new QVBoxLayout(&window);
        for (const QString &family : {QStringLiteral("ＭＳ Ｐゴシック"),
                                      QStringLiteral("ＭＳ Ｐ明朝"),
                                      QStringLiteral("ＭＳ ゴシック"),
                                      QStringLiteral("MS UI Gothic")}) {
            auto *label = new QLabel(QStringLiteral("問題をときましょう。"), &window);
            label->setFont(QFont(family, 12));
            layout->addWidget(label);
        }
    }
    window.show();
    return app.exec();
}
