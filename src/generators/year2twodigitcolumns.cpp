#include "families.h"

// Not written yet.
KindRules Year2TwoDigitColumnKinds()
{
    return {};
}
