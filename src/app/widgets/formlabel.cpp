#include "app/widgets/formlabel.h"

#include "app/widgets/fittedtext.h"

#include <QFontMetricsF>
#include <QPainter>

#include <QStyle>
#include <algorithm>

FormLabel::FormLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void FormLabel::setClosingSpaceRuns(bool closing)
{
    m_closingSpaceRuns = closing;
    update();
}

void FormLabel::setOneLine(bool oneLine)
{
    m_oneLine = oneLine;
    update();
}

FittedText FormLabel::drawn() const
{
    QRect area = contentsRect();
    // FitText wraps in an area two lines tall: this one is offered less than that.
    if (m_oneLine)
        area.setHeight(std::min(area.height(), 2 * int(QFontMetricsF(font()).lineSpacing()) - 1));
    return m_closingSpaceRuns ? FitTextClosingSpaceRuns(font(), area, int(alignment()), text())
                              : FitText(font(), area, int(alignment()), text());
}

QStringList FormLabel::drawnLines() const
{
    return drawn().Text.split(QLatin1Char('\n'));
}

void FormLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    const FittedText fitted = drawn();
    painter.setFont(fitted.Font);
    style()->drawItemText(
            &painter, area, fitted.Flags, palette(), isEnabled(), fitted.Text, foregroundRole());
    // A label that takes the focus (a paragraph of the help) shows it as the buttons do.
    if (hasFocus()) {
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
