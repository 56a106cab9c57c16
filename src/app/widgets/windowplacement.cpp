#include "app/widgets/windowplacement.h"

#include "sheet/twips.h"

#include <QWidget>

QRect TwipsRect(const QWidget *widget, int left, int top, int width, int height)
{
    const double dpiX = widget->logicalDpiX();
    const double dpiY = widget->logicalDpiY();
    return QRect(TwipsToPixels(left, dpiX),
                 TwipsToPixels(top, dpiY),
                 TwipsToPixels(width, dpiX),
                 TwipsToPixels(height, dpiY));
}

void PlaceWindow(QWidget *window, int left, int top, int width, int height)
{
    const QRect r = TwipsRect(window, left, top, width, height);
    // The controls are laid out to the pixel, so the window keeps its size.
    window->setFixedSize(r.size());
    window->move(r.topLeft());
}
