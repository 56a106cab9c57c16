#include "families.h"

// Not written yet.
KindRules Year3MultiplicationKinds()
{
    return {};
}
