#pragma once

#include "core/kinds/kindrule.h"

// Each family is one source file. Rows are the kinds' indices in their year's list.
KindRules Year1Kinds();                 // year 1, rows 0-5
KindRules Year2ShortSumKinds();         // year 2, rows 0-6
KindRules Year2TwoDigitColumnKinds();   // year 2, rows 7-13
KindRules Year2ThreeDigitColumnKinds(); // year 2, rows 14-21
KindRules Year2TimesThousandsKinds();   // year 2, rows 22-29
KindRules Year3TensMentalKinds();       // year 3, rows 0-9
KindRules Year3MultiplicationKinds();   // year 3, rows 10-18
KindRules Year3DivisionKinds();         // year 3, rows 19-27
KindRules Year3DecimalKinds();          // year 3, rows 28-31
