#include "views/RowPainter.h"

#include "views/TextHead.h"

#include <QFontMetrics>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

const QString kEllipsis = u"..."_s;

} // namespace

QString CRowPainter::ShortenText(const QFontMetrics& metrics, const QString& strText, int nColumnLen, int nMargin)
{
    // The longest head that fits is found by halving between one character and a head
    // already too wide, so only heads about as long as what the column shows are measured.
    if (strText.isEmpty())
        return strText;
    const CTextHead::Measured tooWide = CTextHead::WiderThan(metrics, strText, nColumnLen - nMargin);
    if (tooWide.nWidth + nMargin <= nColumnLen)
        return strText;

    // The longest head shorter than that which fits together with "..."; never below one
    // character: a head that does not fit runs over the inset.
    const int nDots = metrics.horizontalAdvance(kEllipsis);
    const qsizetype nFits = CTextHead::LongestWithin(metrics, strText, tooWide.nLength, nColumnLen - nMargin - nDots);
    return strText.left(nFits) + kEllipsis;
}

QRect CRowPainter::RowBand(const Row& row)
{
    QRect rcRow = row.rcBounds;
    rcRow.setLeft(row.rcLabel.left());
    return rcRow;
}

void CRowPainter::DrawItem(QPainter& painter, const Row& row, const Surface& surface)
{
    const bool bHighlighted = row.bSelected && (surface.bViewHasFocus || surface.bShowSelAlways);
    const QRect rcRow = RowBand(row);

    const QPen oldPen = painter.pen();
    if (bHighlighted) {
        painter.fillRect(rcRow, surface.clrHighlight);
        painter.setPen(surface.clrHighlightText);
    } else {
        painter.fillRect(rcRow, surface.clrRowBack);
    }

    const QFontMetrics metrics = painter.fontMetrics();

    // The first column is always drawn left-aligned, whatever its format.
    QRect rcCell = row.rcLabel;
    const QString strFirst = row.texts.value(0);
    if (!strFirst.isEmpty()) {
        DrawCellText(painter, rcCell, kFirstColumnInset, Qt::AlignLeft,
                     ShortenText(metrics, strFirst, rcCell.width(), kFirstColumnMargin));
    }

    // Further cells are laid out strictly by column index, each starting where the last ended.
    for (qsizetype n = 1; n < row.columnWidths.size(); ++n) {
        rcCell = QRect(rcCell.left() + rcCell.width(), rcCell.top(), row.columnWidths[n], rcCell.height());
        const QString strCell = row.texts.value(n);
        if (strCell.isEmpty())
            continue;
        const QString strShown = ShortenText(metrics, strCell, rcCell.width(), kColumnMargin);
        // A cut text reads from its start, so it is left-aligned.
        const int nAlignment = strShown != strCell ? int(Qt::AlignLeft) : AlignmentOf(row.columnFormats.value(n));
        DrawCellText(painter, rcCell, kColumnInset, nAlignment, strShown);
    }

    if (row.bFocused && surface.bViewHasFocus)
        DrawFocusRect(painter, rcRow);

    painter.setPen(oldPen);
}

int CRowPainter::AlignmentOf(int nFormat)
{
    switch (nFormat & 3) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight;
    case LVCFMT_CENTER:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

void CRowPainter::DrawCellText(QPainter& painter, const QRect& rcCell, int nInset, int nAlignment,
                               const QString& strText)
{
    // One line, vertically centred, not clipped; "&" is an ordinary character.
    const QRect rcText = rcCell.adjusted(nInset, 0, -nInset, 0);
    painter.drawText(rcText, nAlignment | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, strText);
}

void CRowPainter::DrawFocusRect(QPainter& painter, const QRect& rcRow)
{
    // A dotted frame just inside the band, in the row's text colour so it shows on both
    // the highlight and the plain background.
    painter.save();
    QPen pen(painter.pen().color(), 1, Qt::DotLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rcRow.adjusted(0, 0, -1, -1));
    painter.restore();
}
