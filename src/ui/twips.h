#pragma once

#include <QRect>

class QWidget;

// Window sizes and positions are laid out in twips (1/1440 inch): 15 twips are one pixel
// at 96 dpi, and more pixels on a screen with a larger logical dpi.
int TwipsToPixels(double twips, double dpi);

// A rectangle given as left, top, width, height in twips, in the pixels of the widget's screen.
QRect TwipsRect(const QWidget *widget, int left, int top, int width, int height);

// Gives a top-level window its place (frame's top-left) and its inner size in twips.
void PlaceWindow(QWidget *window, int left, int top, int width, int height);
