#pragma once

#include <QString>

// What the program says about itself: in the about box, in --version and in the PDFs it
// writes.
QString ProgramName();    // ヌカポル
QString ProgramVersion(); // the project's version, "1.0.1"
QString ProgramLicence(); // the licence the program is under
