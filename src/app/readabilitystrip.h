#pragma once

#include "core/readablesize.h"

#include <QWidget>

#include <functional>

class QPushButton;

// The note to the teacher under a window's own controls when the sheet would print too
// small to read, with a button that puts in the grid that reads well: one step.
class ReadabilityStrip : public QWidget
{
public:
    explicit ReadabilityStrip(QWidget *parent);

    // Shows the note for this readability (the sheet's own across given, so the note names
    // only what changes), or hides the strip when the sheet reads well.
    void showFor(const Readability &readability, int across);

    // What the button does with the readability shown.
    void setApply(std::function<void(const Readability &)> apply) { m_apply = std::move(apply); }

    // The strip's height for this width, as tall as two lines of its note.
    int heightFor(int width) const;

    QPushButton *button() const { return m_button; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_note; // draws its text itself: the note is no setting the window shows
    QPushButton *m_button;
    Readability m_shown;
    std::function<void(const Readability &)> m_apply;
};

// The button's caption: the grid it puts in, "縦に 4 問にする" or "横に 1 問、縦に 3 問にする".
QString ReadableGridCaption(const Readability &readability, int across);
