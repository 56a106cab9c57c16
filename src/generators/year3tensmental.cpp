#include "families.h"

// Not written yet.
KindRules Year3TensMentalKinds()
{
    return {};
}
