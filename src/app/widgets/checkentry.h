#pragma once

class QAction;

// Makes a screen reader read a checkable menu entry as a check box of its menu, which says
// "checked" or "not checked" alike; Qt reads every entry as a plain menu item, which says
// nothing while the entry is off.
void ReadAsCheckEntry(QAction *entry);
