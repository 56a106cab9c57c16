#pragma once

#include <QLabel>

// A label of a form: its text starts at the top, as on every label of these windows, and
// is drawn as FitText() says, so no caption is cut off.
class FormLabel : public QLabel
{
public:
    FormLabel(const QString &text, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
