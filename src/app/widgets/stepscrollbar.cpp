/*
 * Replaces the thumb drag of a scroll bar with one that counts whole steps. A press goes to
 * QScrollBar first, and if that takes the thumb, the pointer and the slider position are noted;
 * each move is then worked out from these two, not from the move before, so rounding does not add
 * up. Painting adds a focus frame over the usual bar.
 */
#include "app/widgets/stepscrollbar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include <cmath>

namespace {
constexpr int StepsPerThumb = 4;
} // namespace

StepScrollBar::StepScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{}

QRect StepScrollBar::thumbRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

void StepScrollBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    // Two lines in the highlight colour, so that the mark shows on the groove and the thumb.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Highlight));
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
    // height, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

qreal StepScrollBar::dragStep() const
{
    const QRect thumb = thumbRect();
    const int length = orientation() == Qt::Horizontal ? thumb.width() : thumb.height();
    // At least one pixel, as mouseMoveEvent() divides by it. A thumb of 30 pixels gives 7.5.
    return qMax(1.0, qreal(length) / StepsPerThumb);
}

void StepScrollBar::mousePressEvent(QMouseEvent *event)
{
    QScrollBar::mousePressEvent(event);
    // The bar has taken the thumb: the drag is measured from here.
    if (isSliderDown()) {
        const QPointF at = event->position();
        m_pressedAt = orientation() == Qt::Horizontal ? at.x() : at.y();
        m_pressedValue = sliderPosition();
    }
}

void StepScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!isSliderDown() || !(event->buttons() & Qt::LeftButton)) {
        QScrollBar::mouseMoveEvent(event);
        return;
    }
    const QPointF at = event->position();
    qreal moved = (orientation() == Qt::Horizontal ? at.x() : at.y()) - m_pressedAt;
    if (invertedAppearance())
        moved = -moved;
    // Cut towards zero, so both directions need a full step: at 7.5 pixels a step, 20 pixels give
    // 2 and -20 give -2.
    const int steps = int(std::trunc(moved / dragStep()));
    setSliderPosition(qBound(minimum(), m_pressedValue + steps * singleStep(), maximum()));
    event->accept();
}
