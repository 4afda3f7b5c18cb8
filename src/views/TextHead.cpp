#include "views/TextHead.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

// Characters the toolkit's elision carries over from the part it cuts off (bidirectional
// controls and zero-width marks), and the separator of its text variants.
bool ElisionKeepsFromTheCut(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)
        || c == 0x9C;
}

// The head of that length ends between the two halves of a surrogate pair.
bool SplitsAPair(const QString& strText, qsizetype nLength)
{
    return nLength > 0 && nLength < strText.size() && strText[nLength - 1].isHighSurrogate()
        && strText[nLength].isLowSurrogate();
}

} // namespace

CTextHead::Measured CTextHead::WiderThan(const QFontMetrics& metrics, const QString& strText, int nWidth)
{
    const qsizetype n = strText.size();
    const qsizetype nHolds = qsizetype(std::max(nWidth, 0) / std::max(metrics.averageCharWidth(), 1));
    Measured head{std::min(n, 2 * nHolds + 16), 0};
    if (SplitsAPair(strText, head.nLength))
        ++head.nLength;
    for (;;) {
        head.nWidth = metrics.horizontalAdvance(head.nLength == n ? strText : strText.left(head.nLength));
        if (head.nWidth > nWidth || head.nLength == n)
            return head;
        head.nLength = std::min(n, 2 * head.nLength);
        if (SplitsAPair(strText, head.nLength))
            ++head.nLength;
    }
}

qsizetype CTextHead::LongestWithin(const QFontMetrics& metrics, const QString& strText, qsizetype nTooLong, int nLimit)
{
    const auto fits = [&](qsizetype k) { return metrics.horizontalAdvance(strText.left(k)) <= nLimit; };
    // Halving over the heads that split no pair; a head that splits one is tried only when
    // it is all that is left between the longest that fits and the shortest that does not.
    qsizetype nFits = 1;
    while (nTooLong - nFits > 1) {
        qsizetype k = nFits + (nTooLong - nFits) / 2;
        if (SplitsAPair(strText, k)) {
            if (k + 1 < nTooLong) {
                ++k;
            } else if (k - 1 > nFits) {
                --k;
            } else {
                if (fits(k))
                    nFits = k;
                break;
            }
        }
        if (fits(k))
            nFits = k;
        else
            nTooLong = k;
    }
    return nFits;
}

int CTextHead::WidthUpTo(const QFontMetrics& metrics, const QString& strText, int nLimit)
{
    return WiderThan(metrics, strText, nLimit).nWidth;
}

QString CTextHead::ElidedRight(const QFontMetrics& metrics, const QString& strText, int nWidth)
{
    // The cut falls where the head reaches nWidth; a head twice as wide leaves the shaping
    // around the cut as it is in the whole text.
    const Measured head = WiderThan(metrics, strText, 2 * std::max(nWidth, 0) + 4 * metrics.height());
    const QStringView tail = QStringView(strText).mid(head.nLength);
    if (head.nLength == strText.size() || std::any_of(tail.begin(), tail.end(), ElisionKeepsFromTheCut))
        return metrics.elidedText(strText, Qt::ElideRight, nWidth);
    return metrics.elidedText(strText.left(head.nLength), Qt::ElideRight, nWidth);
}
