/*
 * Scales twips to the nearest whole pixel: 100 at 96 dpi make 6.67, so 7.
 */
#include "sheet/twips.h"

#include <cmath>

int TwipsToPixels(double twips, double dpi)
{
    return int(std::lround(twips * dpi / TwipsPerInch));
}
