#pragma once

#include "app/drillmenus.h"
#include "app/mainwindowactions.h"
#include "app/mainwindowcontrols.h"
#include "app/mainwindowmenu.h"
#include "app/windowdialogs.h"
#include "app/windowhold.h"
#include "core/classset.h"
#include "core/problemset.h"
#include "core/randomsource.h"
#include "core/settingcontrols.h"
#include "core/sheetfile.h"
#include "core/sheetpage.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class KeptSettings;
class QLineEdit;
class ReadabilityStrip;
struct Readability;
class QMenuBar;
class SheetPrinter;

// ヌカポル's main window: every setting of the sheet, the kind list, the three texts and
// the buttons that generate, preview, print and open the help. It owns the settings and
// the problem set for the whole run; the handlers hand them to the model's functions.
class MainWindow : public QWidget, public MainWindowActions
{
    Q_OBJECT

public:
    MainWindow(WindowDialogs &dialogs, SheetPrinter &printer, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence: default settings, the year-3 kinds in the list, then show.
    void load();

    // Replaces the random source 問題作成 draws from (the program's own engine by default).
    void setRandomSource(std::unique_ptr<RandomSource> source);

    // What 終了 and the close box do; ends the application's event loop by default.
    void setProgramEnd(std::function<void()> end);

    // Where the recent sheet files and 前回の設定で始める are kept; set before load().
    // Without it nothing is kept between runs.
    void setKeptSettings(KeptSettings *kept);

    const WorksheetSettings &settings() const { return m_settings; }
    const ProblemSet &problemSet() const { return m_set; }
    // The sheet's texts as they stand in the text boxes now.
    SheetTexts sheetTexts() const;
    // What 設定を保存 keeps: the settings, the texts, and the seed of the problems on
    // screen while the settings still draw them from it (not after the kind, the mix or
    // the grid changed).
    SheetFile sheetFile() const;
    // The answer code of the sheet as it is now, empty when its seed does not draw it again.
    QString sheetCode() const;
    // The sheet as 印刷, 印刷イメージ and PDFに保存 put it on paper: with its answer code,
    // and the QR code of its answer page where the school's web address is set.
    SheetPage sheetPage() const;
    // The school's web address that sheets' QR codes open, empty for none.
    const QString &answerAddress() const { return m_answerAddress; }

    // 設定を開く on this file: the whole sheet and the problems its seed draws. A file that
    // cannot be used is told in a message and changes nothing. Returns whether it opened.
    bool openSheetFile(const QString &path);

    // What the user does: each button and menu entry calls one of these.
    void generate() override;
    void showPreview() override;
    void print() override;
    void showPrinterSetup() override;
    void quit() override;
    void showHelp() override;
    void chooseProblemFont() override;
    void chooseTitleFont() override;
    void chooseInstructionFont() override;
    void chooseNameFont() override;
    void chooseAnswerColor() override;
    void savePdf() override;
    void makeClassSet() override;
    void showAbout() override;
    void toggleColumnsForm() override;
    void toggleNoRepeats() override;
    void mixKinds() override;
    void answersFromCode() override;
    void openSheet() override;
    void saveSheet() override;
    void toggleStartWithLast() override;
    void toggleSquares() override;
    void chooseAnswerAddress() override;

    // The menu bar, and the area below it that holds every control in its place.
    QMenuBar *menuBar() const { return m_menu.bar; }
    QWidget *controlArea() const { return m_controlArea; }

    // Stays hidden while a preview or the help is open.
    void setVisible(bool visible) override;

    // How large the sheet of the settings prints: on the problems on screen, or on those
    // the settings draw from a fixed seed before the first press.
    Readability readability() const;
    // The grid the note offers, put into 横に and 縦に as if the user had moved them.
    void applyReadableGrid(const Readability &readability);
    // The note under the controls, brought up to date now rather than once the settings
    // stop changing.
    void updateReadabilityNow();
    ReadabilityStrip *readabilityStrip() const { return m_readability; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void connectControls();
    void fillKindList(const QStringList &labels);
    void chooseKind(int row);
    void chooseTextBoxFont(QLineEdit *box, SheetTextFont which);
    // 筆算の形で並べる shows the setting, and is offered only for a kind worked in columns.
    void updateColumnsFormEntry();
    void sayFewProblemsOnce();
    void buildControlsBelowMenuBar();
    // 百ます計算 and the drill header's fields, from their menus.
    void fillDrillMenus();
    void chooseGridSign(const QString &sign);
    // Says so when no kind is chosen; returns whether one is.
    bool kindChosenOrSay();
    // Puts a whole sheet into the settings and every control; the problems are cleared,
    // or drawn again from the sheet's seed.
    void showSheet(const SheetFile &sheet);
    SheetFile startValues() const;
    void updateRecentMenu();
    // A setting changed: the note is measured again once the changes stop coming.
    void updateReadability();

    WindowDialogs &m_dialogs;
    SheetPrinter &m_printer;
    std::unique_ptr<RandomSource> m_random;
    std::function<void()> m_end;
    WorksheetSettings m_settings;
    ProblemSet m_set;

    MainWindowControls m_controls;
    MainWindowMenu m_menu;
    DrillMenus m_drillMenus;
    QWidget *m_controlArea = nullptr;
    ReadabilityStrip *m_readability = nullptr;
    QSize m_placedSize; // the window without the note
    bool m_readabilityPending = false;
    ClassSetChoice m_classSetChoice; // what まとめて作る last chose, for its next opening
    QStringList m_saidFewProblems;   // the few-problems messages already shown this run
    WindowHold m_hold{this};
    KeptSettings *m_kept = nullptr;
    quint32 m_swatchStart = 0; // the answer colour the window starts with
    // The seed the problems on screen were drawn from.
    std::optional<std::uint64_t> m_seed;
    QString m_sheetPath;     // the sheet file last opened or saved
    QString m_answerAddress; // the school's web edition, kept across runs; empty for none
};
