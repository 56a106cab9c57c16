#pragma once

// Window sizes and positions are laid out in twips (1/1440 inch): 15 twips are one pixel
// at 96 dpi, and more pixels on a screen with a larger logical dpi.
inline constexpr double TwipsPerInch = 1440;
inline constexpr double TwipsPerMillimetre = 56.7;

int TwipsToPixels(double twips, double dpi);
