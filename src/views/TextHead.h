#pragma once

#include <QString>

class QFontMetrics;

// Measures and cuts texts by their heads, so that the cost of a long text that is cut
// follows what is shown, not how long the text is: only heads about as long as what the
// width holds are shaped. A longer head of a text is never narrower than a shorter one of
// the same text; every function here relies on that, except at a head that splits a
// surrogate pair (its half is drawn as a glyph of its own), which they treat apart.
class CTextHead
{
public:
    // A head and its width in pixels.
    struct Measured
    {
        qsizetype nLength = 0;
        int nWidth = 0;
    };

    // A head of strText wider than nWidth, found by doubling its length from about twice
    // what nWidth holds in the font's average characters; the whole text (measured whole)
    // when no shorter head is wider.
    static Measured WiderThan(const QFontMetrics& metrics, const QString& strText, int nWidth);

    // The longest head of strText shorter than nTooLong characters (a head known to be
    // wider than nLimit) that is at most nLimit wide; one character when none is.
    static qsizetype LongestWithin(const QFontMetrics& metrics, const QString& strText, qsizetype nTooLong, int nLimit);

    // metrics.horizontalAdvance(strText) when that is at most nLimit, otherwise a width
    // above nLimit (that of a head already wider).
    static int WidthUpTo(const QFontMetrics& metrics, const QString& strText, int nLimit);

    // What metrics.elidedText(strText, Qt::ElideRight, nWidth) returns, made from a head
    // well wider than nWidth instead of the whole text.
    static QString ElidedRight(const QFontMetrics& metrics, const QString& strText, int nWidth);
};
