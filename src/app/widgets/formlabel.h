#pragma once

#include "app/widgets/fittedtext.h"

#include <QLabel>

// A label of a form: its text starts at the top, as on every label of these windows, and
// is drawn as FitText() says, so no caption is cut off. One given the focus draws it.
class FormLabel : public QLabel
{
public:
    FormLabel(const QString &text, QWidget *parent);

    // Draws the text as FitTextClosingSpaceRuns() lays it out, for a text whose runs of
    // ideographic spaces were written for another width. Off by default.
    void setClosingSpaceRuns(bool closing);

    // Keeps the text on one line however tall the label is, drawn smaller where it must be:
    // for a name (a font's), which a break would cut in two. Off by default.
    void setOneLine(bool oneLine);

    // What the label draws at its size now: its font, alignment and lines.
    FittedText drawn() const;
    QStringList drawnLines() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_closingSpaceRuns = false;
    bool m_oneLine = false;
};
