#pragma once

class QWidget;

// Makes a screen reader read this top-level window as a frame, a window of the desktop, and
// not as a filler: a plain widget made a window is read as the latter.
void ReadAsFrame(QWidget *window);
