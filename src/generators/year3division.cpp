#include "families.h"

// Not written yet.
KindRules Year3DivisionKinds()
{
    return {};
}
