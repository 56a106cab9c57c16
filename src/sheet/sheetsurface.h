#pragma once

#include <QString>
#include <QtGlobal>

enum class PrintItemSeparator {
    NewLine, // back to x = 0 (the area's left edge, not the margin), one line of the font down
    SameLine // on along the line by the width of the text
};

// A drawing target that writes like a line printer: text items placed one after another
// from a current position. The preview window, the printer and the tests' recorder each
// provide the metrics and the drawing; the position rules are the same for all.
class SheetSurface
{
public:
    virtual ~SheetSurface() = default;

    float CurrentX = 0; // surface units from the left edge of the drawing area
    float CurrentY = 0; // surface units from the top edge, growing downwards
    QString FontName;
    float FontSize = 12;   // points on every surface, whatever its unit
    quint32 ForeColor = 0; // red in the low byte; 0 is black

    // Width of the drawing area in surface units.
    virtual float ScaleWidth() const = 0;

    // Draws the text with its top-left corner at the current position, in the current
    // font and colour, then moves as the separator says. An empty text with NewLine is
    // a blank line.
    void PrintItem(const QString &text, PrintItemSeparator separator);

    // PrintItem of n blanks on the same line; nothing at all for n = 0.
    void PrintBlanks(int n);

    // The current font's metrics, for layouts that place items themselves.
    float MeasuredWidth(const QString &text) { return TextWidth(text); }
    float MeasuredLineHeight() { return LineHeight(); }

    // A straight line from (x1, y1) to (x2, y2) in the current colour, penWidth points
    // thick on every surface as FontSize is. The current position stays where it is.
    virtual void DrawLine(float x1, float y1, float x2, float y2, float penWidth) = 0;

protected:
    // In the current font, in surface units.
    virtual float TextWidth(const QString &text) = 0;
    virtual float LineHeight() = 0;
    // Draws text in the current font and colour with its top-left corner at (x, y).
    // Called for every item, an empty text (a blank line) included.
    virtual void DrawText(float x, float y, const QString &text) = 0;
};
