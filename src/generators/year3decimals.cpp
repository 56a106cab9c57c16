#include "families.h"

// Not written yet.
KindRules Year3DecimalKinds()
{
    return {};
}
