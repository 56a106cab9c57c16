#pragma once

class QWidget;

// Makes Enter, and the keypad's Enter, press the focused push button of a window that is
// no dialog, as Space does: outside a dialog Qt's buttons leave Enter to their window.
void PressOnEnter(QWidget *window);
