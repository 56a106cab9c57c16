#pragma once

#include "app/readabilitystrip.h"
#include "core/dialogs.h"
#include "core/problemset.h"
#include "core/sheetpage.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"

#include <QWidget>

#include <functional>

// Form2: the half-size preview. Created anew by each ShowPreview and destroyed when it
// closes; a click anywhere in it, Esc, Enter or Ctrl+W closes it. Either way the main window comes
// back.
// A sheet that prints too small to read gets the note over the foot of the sheet.
class PreviewWindow : public QWidget
{
    Q_OBJECT

public:
    PreviewWindow(QWidget *mainWindow,
                  const WorksheetSettings &settings,
                  const ProblemSet &set,
                  const SheetTexts &texts);

    // Half the paper in pixels of this screen, the caption bar's share included: the size
    // the window takes with its frame.
    QSize outerSize() const;

    // Sizes the drawing area so that, with the frame the window system reports, the
    // window has outerSize(); fixed, so the user cannot resize it.
    void fitOuterSize();

    // The frame to reckon with until the window system reports this window's own: that of
    // a window with the same frame, such as the main window. Without it the preview would
    // first be drawn at a size it loses as soon as its frame is known, and drawn again.
    void setExpectedFrame(const QSize &frame) { m_expectedFrame = frame; }

    // What the note's button does: puts the grid into the main window's settings, which
    // this window draws from; the preview then shows the sheet in that grid.
    void setApplyGrid(std::function<void(const Readability &)> apply);

    // The page it draws, asked at each drawing (the settings can change while the preview is
    // open): the main window's sheet with its answer code and QR code. Without one it draws
    // the sheet it was opened on, with neither.
    void setPage(std::function<SheetPage()> page);

    // The note over the foot of the sheet, measured again for the settings as they are now.
    void updateReadability();
    ReadabilityStrip *readabilityStrip() const { return m_readability; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    QWidget *m_mainWindow;
    const WorksheetSettings &m_settings;
    const ProblemSet &m_set;
    SheetTexts m_texts;
    QSize m_expectedFrame{0, 0};
    ReadabilityStrip *m_readability;
    std::function<void(const Readability &)> m_applyGrid;
    std::function<SheetPage()> m_page;
};

// What a screen reader says for the preview, whose drawing it cannot read: its name, with
// the paper, and a description of the sheet (grid, how many problems, answers).
QString PreviewName(const WorksheetSettings &settings);
QString PreviewDescription(const WorksheetSettings &settings);

// The message shown when the preview is asked for before anything was generated.
QString NothingGeneratedMessage();

// " 印刷イメージ": hides the main window and opens the preview, or, before the first
// generation, shows NothingGeneratedMessage() and changes nothing (returns nullptr).
PreviewWindow *ShowPreview(QWidget *mainWindow,
                           const WorksheetSettings &settings,
                           const ProblemSet &set,
                           const SheetTexts &texts,
                           Dialogs &dialogs);
