#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// Numbers at the start of a text, read the way the C library's atoi and atof read them,
// but independent of the locale: "." is always the decimal point.
//
// Leading white space is skipped, an optional sign is taken, then as many characters as
// form a number; whatever follows is ignored ("12abc" gives 12). A text that does not
// start with a number gives 0.

// A whole number; values beyond the 32-bit range are clamped to its ends.
qint32 LeadingInt(QByteArrayView text);

// A decimal number with optional fraction and exponent; a value too large for a double
// gives an infinity of its sign, one too small gives 0.
double LeadingDouble(QByteArrayView text);
