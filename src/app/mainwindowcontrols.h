#pragma once

class MainWindow;

// Creates every control of the main window in its start state: place and size in twips,
// caption, font, colour, ranges and checked buttons. Each control's object name is its
// name on the form (Command2, List1, HScroll1 ...); the option buttons of a group share
// the group's name (Option1 ...) and carry their place in it as the property "index".
// Each button is connected to the window's handler for it; nothing else is connected here.
void BuildMainWindowControls(MainWindow *form);
