#pragma once

#include <QRect>

class QWidget;

// A rectangle given as left, top, width, height in twips, in the pixels of the widget's screen.
QRect TwipsRect(const QWidget *widget, int left, int top, int width, int height);

// Gives a top-level window its place (frame's top-left) and its inner size in twips.
void PlaceWindow(QWidget *window, int left, int top, int width, int height);
