#pragma once

#include <QColor>

class QPalette;

// The colour of a short error text drawn on the palette's window colour: a red that keeps
// a contrast of at least 4.5 : 1 against that background, in light and dark palettes.
QColor ErrorTextColour(const QPalette& palette);

// A text colour as near to preferred as reads on background: preferred itself when its
// contrast is at least 4.5 : 1, else the same hue made lighter (on a dark background) or
// darker (on a light one) step by step until it reads; the palette's text colour where no
// shade of the hue does.
QColor ReadableTextColour(const QColor& preferred, const QColor& background, const QColor& text);

// The contrast ratio of two colours (1 to 21), from their relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);
