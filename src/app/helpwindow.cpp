#include "app/helpwindow.h"

#include "app/widgets/enterpress.h"
#include "app/widgets/formfonts.h"
#include "app/widgets/formlabel.h"
#include "app/widgets/framerole.h"
#include "app/widgets/japaneselines.h"
#include "app/widgets/windowplacement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <vector>

namespace {

struct HelpLabel
{
    const char *Name;
    QString Text;
    struct
    {
        int Left, Top, Width, Height; // twips
    } Place;
    FontLook Font;
};

// Every "　" below is U+3000: the runs of them are part of the texts, written to push the
// words after them onto the next line of the label. Where one falls inside a line at the
// label's width it is not drawn (nor read out), so that it never shows as a gap in a word.
const std::vector<HelpLabel> &HelpLabels()
{
    static const std::vector<HelpLabel> labels{
            {"Label12", QStringLiteral("ヌカポル　Ver.1.01"), {600, 120, 1695, 375}, {}},
            {"Label1",
             QStringLiteral("使　い　方"),
             {2520, 120, 1455, 375},
             {FontName::PGothic, 14.25, true}},
            {"Label2", QStringLiteral("①　まず学年を選びます。"), {360, 600, 6015, 255}, {}},
            {"Label4",
             QStringLiteral("②　リストから問題の型を選びます。　"),
             {360, 960, 6255, 255},
             {}},
            {"Label3",
             QStringLiteral("③　必要があれば、問題の数（縦、横）、余白、問題の間隔、問題のフォント"
                            "サイズ　　、フォントネームなどを変更、設定します。　"),
             {360, 1320, 6135, 495},
             {}},
            {"Label5",
             QStringLiteral("④　タイトルや設問文、名前の欄を書き込みます。（直接テキストボックスに"
                            "）　　　　　子ども向けでない文がタイトル欄に挿入されるので、適当に加筆"
                            "・訂正してくだ　　さい。"),
             {360, 1800, 6135, 615},
             {}},
            {"Label6",
             QStringLiteral("⑤　問題作成のボタンで問題を作成します。"),
             {360, 2520, 6135, 255},
             {}},
            {"Label7",
             QStringLiteral("⑥　印刷イメージで仕上がりを確認できます。("
                            "フォームをクリックするともどります）"),
             {360, 2880, 6255, 255},
             {}},
            {"Label8", QStringLiteral("⑦　印刷ボタンで印刷をします。"), {360, 3240, 5175, 255}, {}},
            {"Label9",
             QStringLiteral("※　新たに問題作成のボタンをおすまでは、まだ問題と答えはのこっています"
                            "。　　　問題を作成し問題だけ印刷した後、答えの欄で「あり」や「下につけ"
                            "る」を選び、　　もう一度同じ問題を印刷することができます。"),
             {360, 3600, 6135, 615},
             {}},
            {"Label10",
             QStringLiteral("※　各フォントの設定では、「フォントスタイル」は設定できません。"),
             {360, 4320, 5415, 255},
             {}},
    };
    return labels;
}

} // namespace

HelpWindow::HelpWindow(QWidget *mainWindow)
    : QWidget(nullptr,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowCloseButtonHint)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("Form3"));
    ReadAsFrame(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ヌカポルのヘルプ"));
    setFont(DefaultFormFont());
    PlaceWindow(this, 3060, 930, 6615, 6120);

    for (const HelpLabel &entry : HelpLabels()) {
        auto *label = new FormLabel(entry.Text, this);
        label->setObjectName(QLatin1String(entry.Name));
        label->setClosingSpaceRuns(true);
        label->setAccessibleName(WithoutSpaceRuns(entry.Text));
        ApplyFont(label, entry.Font);
        label->setGeometry(TwipsRect(
                this, entry.Place.Left, entry.Place.Top, entry.Place.Width, entry.Place.Height));
        // Each paragraph is a stop of Tab, in reading order, so that a screen reader reads
        // it as the focus reaches it; the window opens on the first.
        label->setFocusPolicy(Qt::TabFocus);
    }

    auto *back = new QPushButton(QStringLiteral("もどる"), this);
    back->setObjectName(QStringLiteral("Command1"));
    back->setAccessibleDescription(QStringLiteral("メインの画面にもどります"));
    back->setGeometry(TwipsRect(this, 2520, 5640, 1455, 375));
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    PressOnEnter(this);
    setAccessibleDescription(
            QStringLiteral("使い方の説明です。Tab キーで段落を順に読み、Esc キーでもどります。"));
    if (QWidget *first = findChild<FormLabel *>(QLatin1String(HelpLabels().front().Name)))
        first->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Close)) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::closeEvent(QCloseEvent *event)
{
    // Closed by もどる or by its close box alike: the main window comes back.
    event->accept();
    if (m_mainWindow)
        m_mainWindow->show();
}
