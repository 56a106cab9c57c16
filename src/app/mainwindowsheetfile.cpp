#include "app/mainwindow.h"

// The main window and its sheet files: 設定を開く, 設定を保存, 最近使った設定 and the whole
// sheet a file puts into the settings and every control.

#include "app/keptsettings.h"
#include "app/sheetfilesaving.h"
#include "app/sheetprinter.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/kindcatalogue.h"
#include "core/papertable.h"
#include "sheet/colorvalue.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>

SheetFile MainWindow::startValues() const
{
    SheetFile sheet;
    LoadDefaultSettings(sheet.Settings, m_swatchStart);
    return sheet;
}

SheetFile MainWindow::sheetFile() const
{
    SheetFile sheet{m_settings, sheetTexts(), std::nullopt};
    // Drawn again to see: whatever a setting changed since the press, the file must make
    // the problems on screen or keep none.
    if (m_seed && m_set.isGenerated()) {
        EngineRandomSource source;
        ProblemSet again;
        if (DrawSeededSet(m_settings, *m_seed, source, again)
            && again.ProblemTexts == m_set.ProblemTexts && again.AnswerTexts == m_set.AnswerTexts)
            sheet.Seed = m_seed;
    }
    return sheet;
}

bool MainWindow::openSheetFile(const QString &path)
{
    const SheetFileReading read = ReadSheetFile(path, startValues());
    if (!read.Sheet) {
        m_dialogs.showMessage(read.Message);
        // A file that has gone leaves 最近使った設定; one that is there but unreadable stays,
        // to be tried again once it is put right.
        if (m_kept && !QFileInfo::exists(path)) {
            m_kept->removeRecentSheet(path);
            updateRecentMenu();
        }
        return false;
    }
    showSheet(*read.Sheet);
    m_sheetPath = QFileInfo(path).absoluteFilePath();
    if (m_kept) {
        m_kept->addRecentSheet(path);
        updateRecentMenu();
    }
    if (!read.Notes.isEmpty())
        m_dialogs.showMessage(SheetNotesMessage(read.Notes));
    return true;
}

void MainWindow::showSheet(const SheetFile &sheet)
{
    const WorksheetSettings &s = sheet.Settings;
    const WorksheetSettings before = m_settings;
    // The controls first, each storing what it shows as a click would; then the settings
    // whole, for those no control shows. A setting given a control of its own is shown here.
    const auto check = [](QButtonGroup *group, qsizetype index) {
        if (QAbstractButton *button = group->button(int(index)))
            button->setChecked(true);
    };
    check(m_controls.years, s.Grade - 1);
    fillKindList(KindLabels(s.Grade));
    for (int i = 0; i < int(ScrollSettings().size()); ++i)
        m_controls.bars[i]->setValue(s.*ScrollSettings()[i].Field);
    for (int i = 0; i < int(PaperTable().size()); ++i) {
        if (PaperTable()[i].PaperName == s.PaperName)
            check(m_controls.papers, i);
    }
    check(m_controls.answerModes, AnswerModeCaptions().indexOf(s.AnswerMode));
    check(m_controls.numberingModes, NumberingModeValues().indexOf(s.NumberingMode));
    m_settings = s;

    {
        const QSignalBlocker quiet(m_controls.kinds);
        if (s.KindIndex >= 0)
            m_controls.kinds->setCurrentRow(s.KindIndex);
        else
            m_controls.kinds->clearSelection();
    }
    const SheetTexts &texts = sheet.Texts;
    for (const auto &[box, text] : {std::pair{m_controls.title, texts.TitleText},
                                    std::pair{m_controls.instruction, texts.InstructionText},
                                    std::pair{m_controls.name, texts.NameText}}) {
        box->setText(text);
        box->setCursorPosition(0);
    }
    // A box and the font labels show the font chosen; while the setting stays, they keep
    // what they show.
    const auto showFont = [](QLineEdit *box, const QString &name, float size, bool changed) {
        if (!changed)
            return;
        QFont font = box->font();
        font.setFamily(name);
        font.setPointSizeF(size);
        box->setFont(font);
    };
    showFont(m_controls.title,
             s.TitleFontName,
             s.TitleFontSize,
             s.TitleFontName != before.TitleFontName || s.TitleFontSize != before.TitleFontSize);
    showFont(m_controls.instruction,
             s.InstructionFontName,
             s.InstructionFontSize,
             s.InstructionFontName != before.InstructionFontName
                     || s.InstructionFontSize != before.InstructionFontSize);
    showFont(m_controls.name,
             s.NameFontName,
             s.NameFontSize,
             s.NameFontName != before.NameFontName || s.NameFontSize != before.NameFontSize);
    if (s.ProblemFontName != before.ProblemFontName
        || s.ProblemFontSize != before.ProblemFontSize) {
        m_controls.problemFontSize->setText(FontSizeLabelText(s.ProblemFontSize));
        m_controls.problemFontName->setText(s.ProblemFontName);
    }
    QPalette palette = m_controls.answerSwatch->palette();
    palette.setColor(QPalette::Window, ColorFromValue(s.AnswerColor));
    m_controls.answerSwatch->setPalette(palette);
    m_printer.setPaper(s.PaperWidth, s.PaperHeight);
    updateColumnsFormEntry();

    m_seed.reset();
    if (sheet.Seed && DrawSeededSet(s, *sheet.Seed, *m_random, m_set))
        m_seed = sheet.Seed;
    else
        m_set = ProblemSet{};

    // The focus goes with a restored choice: it never stays on a button now unchecked, where
    // Space would choose it again and drop what was restored.
    auto *focused = qobject_cast<QAbstractButton *>(focusWidget());
    for (QButtonGroup *group :
         {m_controls.years, m_controls.papers, m_controls.answerModes, m_controls.numberingModes}) {
        if (focused && !focused->isChecked() && group->buttons().contains(focused)
            && group->checkedButton())
            group->checkedButton()->setFocus(Qt::OtherFocusReason);
    }
    updateReadability();
}

void MainWindow::updateRecentMenu()
{
    QMenu *menu = m_menu.recentSheets;
    // Later, not now: the entry that was chosen may be the one being replaced.
    for (QAction *entry : menu->actions()) {
        menu->removeAction(entry);
        entry->deleteLater();
    }
    const QStringList recent = m_kept ? m_kept->recentSheets() : QStringList();
    menu->menuAction()->setEnabled(!recent.isEmpty());
    for (int i = 0; i < int(recent.size()); ++i) {
        const QString path = recent[i];
        QAction *entry = menu->addAction(
                QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        entry->setObjectName(QStringLiteral("actionRecentSheet%1").arg(i + 1));
        entry->setToolTip(path);
        entry->setStatusTip(path);
        connect(entry, &QAction::triggered, this, [this, path] { openSheetFile(path); });
    }
}

void MainWindow::openSheet()
{
    const QStringList recent = m_kept ? m_kept->recentSheets() : QStringList();
    const QString near = recent.isEmpty() ? SuggestedSheetPath(QString()) : recent.first();
    const QString path = m_dialogs.chooseSheetToOpen(QFileInfo(near).absolutePath());
    if (!path.isEmpty())
        openSheetFile(path);
}

void MainWindow::saveSheet()
{
    // The file this sheet came from or went to last, else a name made of its title.
    const QString suggested
            = m_sheetPath.isEmpty() ? SuggestedSheetPath(sheetTexts().TitleText) : m_sheetPath;
    const QString saved = SaveSheetAsFile(sheetFile(), suggested, m_dialogs);
    if (!saved.isEmpty())
        m_sheetPath = QFileInfo(saved).absoluteFilePath();
    if (!saved.isEmpty() && m_kept) {
        m_kept->addRecentSheet(saved);
        updateRecentMenu();
    }
}

void MainWindow::toggleStartWithLast()
{
    if (m_kept)
        m_kept->setStartWithLast(m_menu.startWithLast->isChecked());
}
