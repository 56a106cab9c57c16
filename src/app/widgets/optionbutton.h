#pragma once

#include "app/widgets/fittedtext.h"

#include <QRadioButton>

// An option button of a group. Like the other buttons of its group it shares the group's
// object name and carries its place in the group as the property "index". Its caption is
// drawn as FitText() says: a button two lines tall wraps it ("あり　　　　（⑳まで）" is
// laid out so), and a caption too wide is drawn smaller rather than cut off. The whole
// button takes clicks, not just the circle and the caption. Of a group, only the checked
// button is a tab stop, so that Tab into the group lands on it.
class OptionButton : public QRadioButton
{
public:
    OptionButton(const QString &caption, const QString &groupName, int index, QWidget *parent);

    int index() const;

    // The room the style leaves the caption beside the circle, and the caption as drawn there.
    QRect captionRoom() const;
    FittedText drawnCaption() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

// Makes a button of an exclusive group a tab stop only while it is checked, so that Tab into
// the group lands on the checked button; the arrow keys still move within the group.
void TabStopWhileChecked(QAbstractButton *button);
