#pragma once

#include <QColor>

class QPalette;

// The colour of a short error text drawn on the palette's window colour: a red that keeps
// a contrast of at least 4.5 : 1 against that background, in light and dark palettes.
QColor ErrorTextColour(const QPalette& palette);

// The contrast ratio of two colours (1 to 21), from their relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);
