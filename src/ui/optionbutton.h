#pragma once

#include <QRadioButton>

// An option button of a group. Like the other buttons of its group it shares the group's
// object name and carries its place in the group as the property "index". A caption too
// long for one line wraps within the button's width when the button is tall enough for
// two lines ("あり　　　　（⑳まで）" is laid out so), and the whole button takes clicks.
class OptionButton : public QRadioButton
{
public:
    OptionButton(const QString &caption, const QString &groupName, int index, QWidget *parent);

    int index() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};
