#pragma once

#include "app/windowdialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFont>
#include <QFontDialog>
#include <QObject>
#include <QPointer>

#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

// The dialogs of the running program: Qt's font, colour, print and message dialogs.
class QtDialogs : public WindowDialogs
{
public:
    QtDialogs();
    ~QtDialogs() override;

    // The window the dialogs are centred on and modal to. The font and colour dialogs are
    // built for it soon after, while the program waits for input.
    void setParentWindow(QWidget *window);

    // The font and colour dialogs cost more to build and lay out than to show, so each
    // next one is made in advance: built (the colour dialog also laid out, off screen) but
    // never shown, so each use still gets a new dialog. Makes those not ready yet.
    void prepareDialogs();
    // The dialog chooseFont() shows, preset: the one made in advance, or else a new one.
    std::unique_ptr<QFontDialog> takeFontDialog(const FontChoice &preset);
    // The dialog chooseColor() shows, on the colour it last returned.
    std::unique_ptr<QColorDialog> takeColorDialog();

    void showMessage(const QString &text) override;
    FontChoice chooseFont(const FontChoice &preset) override;
    quint32 chooseColor() override;
    bool choosePrinter(QPrinter &printer) override;
    QString choosePdfPath(const QString &suggested) override;
    QString chooseSheetSavePath(const QString &suggested) override;
    QString chooseSheetToOpen(const QString &folder) override;
    void showAbout(const QString &text) override;
    std::optional<ClassSetChoice> chooseClassSet(const ClassSetChoice &preset) override;
    std::optional<MixChoice> chooseMix(int grade, const MixChoice &preset, int cells) override;
    std::unique_ptr<Progress> startProgress(const QString &text, int steps) override;
    QString askAnswerCode(const QString &typed) override;
    std::optional<QString> askAnswerAddress(const QString &typed) override;

private:
    void prepareOnceShown();
    void deleteKeptDialogs();
    // The file dialog kept for one use, made on first need and shown again each time; its
    // list's header draws no image, which Qt's model would make anew (and cache) each time.
    QFileDialog &fileDialog(QPointer<QFileDialog> &kept, const QString &title);

    QPointer<QWidget> m_parent;
    quint32 m_lastColor = 0; // what the colour dialog last returned; black before any choice
    // The next dialogs, children of the parent window until taken.
    QPointer<QFontDialog> m_nextFontDialog;
    QPointer<QColorDialog> m_nextColorDialog;
    quint32 m_nextColor = 0; // the colour the next colour dialog was made with
    QPointer<QFileDialog> m_pdfDialog;
    QPointer<QFileDialog> m_sheetSaveDialog;
    QPointer<QFileDialog> m_sheetOpenDialog;
    QObject m_timers; // the context of the preparations still to come
};

// The lines a message box shows a text in, in that font: broken between phrases, as
// JapaneseLines() breaks them, none wider than twenty full-width characters. The box itself
// would break a long line anywhere, and leave "さい。" alone on the last. Past `mostLines`
// (when above 0) the text is cut, its last line "…", so that the box fits the screen.
QStringList MessageLines(const QString &text, const QFont &font, int mostLines = 0);

// The font to preset a font dialog with: the size first, then the name, or for a name
// that is not installed the family drawn in its place.
QFont FontDialogPreset(const FontChoice &preset);

// What an accepted font dialog gives back: name and size only. The dialog lists installed
// families and whole sizes, so it shows a preset such as "ＭＳ ゴシック" 20.25 as IPAGothic
// 20; what the user left as first shown keeps the preset's name or size.
FontChoice FontDialogAnswer(const FontChoice &preset, const QFont &shown, const QFont &selected);

// The print dialog of プリンターの設定 on this printer, opening on the printer's own choice:
// a print to a PDF file shows that choice again, with its file name.
std::unique_ptr<QPrintDialog> PrinterSetupDialog(QPrinter &printer, QWidget *parent);
