#pragma once

#include <QFont>
#include <QHash>
#include <QString>

class QFontMetrics;

// Widths of texts in one font, each text shaped once: the lists size their figure columns
// after every change from texts that mostly repeat ("0", "0,00", the same prices). Forgets
// everything when the font or its resolution changes, and when it has grown large.
class CTextWidthCache
{
public:
    // metrics.horizontalAdvance(strText), from the cache when it was measured before in the
    // same font at the same resolution.
    int Width(const QFontMetrics& metrics, const QFont& font, int nDpi, const QString& strText);

private:
    static constexpr qsizetype kMostTexts = 8192;

    QFont m_font;
    int m_nDpi = 0;
    QHash<QString, int> m_widths;
};
