#pragma once

#include "sheet/sheetsurface.h"

#include <QList>

// One item as the surface was asked to draw it.
struct RecordedItem
{
    QString Text;
    float X = 0;
    float Y = 0;
    QString FontName;
    float FontSize = 0;
    quint32 Color = 0;
};

// One line as the surface was asked to draw it.
struct RecordedLine
{
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    float PenWidth = 0;
    quint32 Color = 0;
};

// A surface for tests: draws nothing and logs every item, blank lines included, and every
// line in a list of its own. Its metrics are simple and exact: a half-width character
// (Latin-1 or half-width katakana) is FontSize / 8 units wide, any other character
// FontSize / 4, and a line is FontSize / 2 units high. So at 16 points a digit or blank is 2 units,
// ＋ or ① is 4, a line is 8.
class RecordingSurface : public SheetSurface
{
public:
    explicit RecordingSurface(float scaleWidth = 182)
        : m_scaleWidth(scaleWidth)
    {}

    float ScaleWidth() const override { return m_scaleWidth; }

    const QList<RecordedItem> &items() const { return m_items; }
    const QList<RecordedLine> &lines() const { return m_lines; }

    void DrawLine(float x1, float y1, float x2, float y2, float penWidth) override;

    static float CharWidth(QChar c, float fontSize);
    static float WidthOf(const QString &text, float fontSize);
    static float LineHeightOf(float fontSize) { return fontSize / 2; }

protected:
    float TextWidth(const QString &text) override { return WidthOf(text, FontSize); }
    float LineHeight() override { return LineHeightOf(FontSize); }
    void DrawText(float x, float y, const QString &text) override;

private:
    float m_scaleWidth;
    QList<RecordedItem> m_items;
    QList<RecordedLine> m_lines;
};
