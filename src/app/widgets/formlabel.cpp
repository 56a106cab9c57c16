#include "app/widgets/formlabel.h"

#include "app/widgets/fittedtext.h"

#include <QPainter>
#include <QStyle>

FormLabel::FormLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void FormLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    const FittedText fitted = FitText(font(), area, int(alignment()), text());
    painter.setFont(fitted.Font);
    style()->drawItemText(
            &painter, area, fitted.Flags, palette(), isEnabled(), fitted.Text, foregroundRole());
}
