#pragma once

#include <QIcon>

// The program's own icon in every size it is drawn in, for the windows and the task bar.
QIcon ProgramIcon();
