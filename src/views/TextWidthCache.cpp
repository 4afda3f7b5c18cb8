/*
 * Looks widths up by text alone, measuring only those not yet stored.
 */
#include "views/TextWidthCache.h"

#include <QFontMetrics>

int CTextWidthCache::Width(const QFontMetrics& metrics, const QFont& font, int nDpi, const QString& strText)
{
    // Neither font nor resolution is in the key, so old widths must go before the lookup.
    if (nDpi != m_nDpi || font != m_font || m_widths.size() >= kMostTexts) {
        m_widths.clear();
        m_font = font;
        m_nDpi = nDpi;
    }
    const auto it = m_widths.constFind(strText);
    if (it != m_widths.cend())
        return *it;
    const int nWidth = metrics.horizontalAdvance(strText);
    m_widths.insert(strText, nWidth);
    return nWidth;
}
