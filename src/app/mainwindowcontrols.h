#pragma once

class QWidget;

// Creates every control of the main window in its start state: place and size in twips,
// caption, font, colour, ranges and checked buttons. Each control's object name is its
// name on the form (Command2, List1, HScroll1 ...); the option buttons of a group share
// the group's name (Option1 ...) and carry their place in it as the property "index".
// No control is connected to anything here.
void BuildMainWindowControls(QWidget *form);
