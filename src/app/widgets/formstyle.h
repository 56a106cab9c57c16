#pragma once

#include "app/widgets/fittedtext.h"

#include <QProxyStyle>

// The desktop's style with two changes for the main window's controls:
// - a horizontal scroll bar has a small square thumb, as wide as the desktop's bars are
//   thick, so that the short bars of the form keep a track on both sides of it to click;
// - a push button given a colour of its own shows it as a plain filled face (the desktop
//   style turns it into a pale gradient, and a themed Windows paints its own face over it);
// - a push button's caption takes all of the face inside its frame and is drawn just small
//   enough to fit (FitText()), never cut off by the desktop's wide button margins;
// - a selected row of a list is filled with the highlight colour, with the focus or without.
// Set it on the controls that need it; it is shared by the window it belongs to.
class FormStyle : public QProxyStyle
{
public:
    // The window's own style object, made on first use and destroyed with the window.
    static FormStyle *of(QWidget *window);

    QRect subControlRect(ComplexControl control,
                         const QStyleOptionComplex *option,
                         SubControl subControl,
                         const QWidget *widget) const override;
    SubControl hitTestComplexControl(ComplexControl control,
                                     const QStyleOptionComplex *option,
                                     const QPoint &pos,
                                     const QWidget *widget) const override;
    int styleHint(StyleHint hint,
                  const QStyleOption *option,
                  const QWidget *widget,
                  QStyleHintReturn *returnData) const override;
    void drawPrimitive(PrimitiveElement element,
                       const QStyleOption *option,
                       QPainter *painter,
                       const QWidget *widget) const override;
    QRect subElementRect(SubElement element,
                         const QStyleOption *option,
                         const QWidget *widget) const override;
    void drawControl(ControlElement element,
                     const QStyleOption *option,
                     QPainter *painter,
                     const QWidget *widget) const override;

    // The caption as a button of this style draws it in its contents.
    static FittedText buttonCaption(const QFont &font, const QRect &contents, const QString &text);

private:
    FormStyle() = default;
};
