/*
 * Turns template measures into pixels by scaling them with two base values, one per axis, taken
 * from a font or given directly, and rounding each result to the nearest whole pixel.
 */
#include "framework/ui/DialogUnits.h"

#include <QFontMetrics>

using namespace Qt::StringLiterals;

namespace {

// n * numerator / denominator, rounded half away from zero.
int MulDiv(int n, int numerator, int denominator)
{
    // The product is taken in 64 bits so it cannot overflow before the division. With base 7, 2
    // units across give (14 + 2) / 4 = 4, and -2 units give -4.
    const long long product = static_cast<long long>(n) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

int AverageCharWidth(const QFontMetrics& metrics)
{
    // The average over the 52 letters of the Latin alphabet, rounded.
    const int nWidth = metrics.horizontalAdvance(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_s);
    // The division by 26 leaves twice the average, so adding 1 before halving rounds it: a width
    // of 338 gives 13, then 7.
    return (nWidth / 26 + 1) / 2;
}

} // namespace

CDialogUnits::CDialogUnits(const QFont& font)
    : CDialogUnits(AverageCharWidth(QFontMetrics(font)), QFontMetrics(font).height())
{
}

CDialogUnits::CDialogUnits(int nBaseX, int nBaseY)
    : m_nBaseX(qMax(1, nBaseX))
    , m_nBaseY(qMax(1, nBaseY))
{
}

int CDialogUnits::XToPixels(int nDialogUnits) const
{
    return MulDiv(nDialogUnits, m_nBaseX, 4);
}

int CDialogUnits::YToPixels(int nDialogUnits) const
{
    return MulDiv(nDialogUnits, m_nBaseY, 8);
}

QRect CDialogUnits::ToPixels(const QRect& rectDialogUnits) const
{
    // With base 6, x 1 and width 1 become 2 and 1; converting the width alone would give 2 and
    // overlap a neighbour starting at 3.
    const int nLeft = XToPixels(rectDialogUnits.x());
    const int nTop = YToPixels(rectDialogUnits.y());
    const int nRight = XToPixels(rectDialogUnits.x() + rectDialogUnits.width());
    const int nBottom = YToPixels(rectDialogUnits.y() + rectDialogUnits.height());
    return QRect(nLeft, nTop, nRight - nLeft, nBottom - nTop);
}

QSize CDialogUnits::ToPixels(const QSize& sizeDialogUnits) const
{
    return QSize(XToPixels(sizeDialogUnits.width()), YToPixels(sizeDialogUnits.height()));
}
