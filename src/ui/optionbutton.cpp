/*
 * Paints a radio button in two passes, the style's indicator first and the caption after it, so
 * that the caption can wrap. The flags chosen for the caption also shape the focus frame.
 */
#include "optionbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

OptionButton::OptionButton(const QString &caption,
                           const QString &groupName,
                           int index,
                           QWidget *parent)
    : QRadioButton(caption, parent)
{
    setObjectName(groupName);
    setProperty("index", index);
}

int OptionButton::index() const
{
    return property("index").toInt();
}

void OptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // An empty text makes the style draw the indicator alone; the caption goes back in before the
    // contents rectangle is asked for.
    option.text.clear();
    painter.drawControl(QStyle::CE_RadioButton, option);

    option.text = caption;
    const QRect textRect = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    int flags = Qt::AlignLeft | Qt::AlignVCenter;
    if (textRect.height() >= 2 * fontMetrics().lineSpacing())
        flags |= Qt::TextWordWrap;
    style()->drawItemText(
            &painter, textRect, flags, palette(), isEnabled(), caption, QPalette::WindowText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Clipped to the text area, so a long caption cannot push the frame outside it.
        focus.rect = fontMetrics().boundingRect(textRect, flags, caption).intersected(textRect);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool OptionButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
