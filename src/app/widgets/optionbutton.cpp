/*
 * Lets the style draw the circle of a radio button and draws the caption itself, at the size and
 * wrapping that FitText() settles. captionRoom() asks the style for the space, drawnCaption() fits
 * the text into it, and paintEvent() uses both on every paint, so a change of font, size or text
 * needs no stored state. Tab focus follows the checked state through a connection made in the
 * constructor.
 */
#include "app/widgets/optionbutton.h"

#include "app/widgets/fittedtext.h"
#include "app/widgets/japaneselines.h"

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
    // Read out without the blanks that lay the caption out: "あり（⑳まで）".
    if (const QString spoken = WithoutSpaceRuns(caption); spoken != caption)
        setAccessibleName(spoken);
    TabStopWhileChecked(this);
}

void TabStopWhileChecked(QAbstractButton *button)
{
    // Set once by hand, since toggled comes only with a change and would leave the starting state
    // unhandled.
    button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    // The button is also the context object, so the connection ends with it and the captured
    // pointer is not used afterwards.
    QObject::connect(button, &QAbstractButton::toggled, button, [button](bool checked) {
        button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    });
}

int OptionButton::index() const
{
    return property("index").toInt();
}

QRect OptionButton::captionRoom() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
}

FittedText OptionButton::drawnCaption() const
{
    return FitText(font(), captionRoom(), Qt::AlignLeft | Qt::AlignVCenter, text());
}

void OptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With the text left in, the style would draw the caption too, unfitted and under the fitted
    // one.
    option.text.clear();
    painter.drawControl(QStyle::CE_RadioButton, option);

    const QRect textRect = captionRoom();
    const FittedText fitted = drawnCaption();
    painter.setFont(fitted.Font);
    style()->drawItemText(&painter,
                          textRect,
                          fitted.Flags,
                          palette(),
                          isEnabled(),
                          fitted.Text,
                          QPalette::WindowText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Measured with the fitted font and flags, so that the frame surrounds the caption as
        // drawn, and cut to the room it has.
        focus.rect = QFontMetrics(fitted.Font)
                             .boundingRect(textRect, fitted.Flags, fitted.Text)
                             .intersected(textRect);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool OptionButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
