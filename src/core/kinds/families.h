#pragma once

#include "core/kinds/kindrule.h"

// Each family is one source file and one table of kinds. Rows are the kinds' indices in
// their year's list, which is the year's families joined in this order.
//
// Labels are shown as they stand: mixed full-width and ASCII signs, brackets and digits,
// ideographic spaces (U+3000), and three ASCII blanks (year 2 row 0, year 3 rows 16, 24).
KindRows Year1Kinds();                 // year 1, rows 0-5
KindRows Year2ShortSumKinds();         // year 2, rows 0-6
KindRows Year2TwoDigitColumnKinds();   // year 2, rows 7-13
KindRows Year2ThreeDigitColumnKinds(); // year 2, rows 14-21
KindRows Year2TimesThousandsKinds();   // year 2, rows 22-29
KindRows Year3TensMentalKinds();       // year 3, rows 0-9
KindRows Year3MultiplicationKinds();   // year 3, rows 10-18
KindRows Year3DivisionKinds();         // year 3, rows 19-27
KindRows Year3DecimalKinds();          // year 3, rows 28-31

// Every kind of a school year in list order; empty for a year that does not exist. The
// kind list's labels and the rule lookup are both read from here.
KindRows YearKinds(int grade);
