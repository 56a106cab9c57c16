#pragma once

#include <QScrollBar>

// A scroll bar whose thumb is dragged by steps: every quarter of the thumb's width the
// pointer moves, the value moves by one, so that a short bar over a long range can still
// be set to the number wanted. The thumb is drawn where its value puts it; the focus is drawn
// around the bar as the buttons draw theirs.
class StepScrollBar : public QScrollBar
{
public:
    StepScrollBar(Qt::Orientation orientation, QWidget *parent);

    // How far the pointer moves for one step of a drag, in pixels.
    qreal dragStep() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect thumbRect() const;

    qreal m_pressedAt = 0; // along the bar, where the drag began
    int m_pressedValue = 0;
};
