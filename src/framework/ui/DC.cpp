#include "framework/ui/DC.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <QtMath>

#include <algorithm>

CDC::CDC(QPainter& painter, QPagedPaintDevice* pPrinter)
    : m_painter(painter), m_pPrinter(pPrinter)
{
}

CDC::~CDC() = default;

CDC::TextMetrics CDC::GetTextMetrics() const
{
    // The painter's metrics are those of its font at the resolution of its device.
    if (!m_metrics || m_painter.font() != m_metricsFont) {
        const QFontMetrics metrics = m_painter.fontMetrics();
        m_metrics = TextMetrics{metrics.height(), metrics.ascent(), CharCellWidth(metrics)};
        m_metricsFont = m_painter.font();
    }
    return *m_metrics;
}

int CDC::CharCellWidth(const QFontMetrics& metrics)
{
    const QFontMetricsF exact(metrics);
    qreal dWidest = 0;
    for (const QChar c : QStringView(u"0123456789-.: "))
        dWidest = std::max(dWidest, exact.horizontalAdvance(c));
    // Advances are exact to 1/64 pixel: a whole width must not round up to the next.
    const int nCell = qCeil(dWidest - 1.0 / 128);
    const bool bFixedPitch = exact.horizontalAdvance(u'i') == exact.horizontalAdvance(u'M');
    return std::max({1, nCell, bFixedPitch ? 0 : metrics.averageCharWidth()});
}

QRect CDC::GetClipBox() const
{
    return m_painter.hasClipping() ? m_painter.clipBoundingRect().toAlignedRect() : QRect();
}

void CDC::TextOut(int x, int y, const QString& strText)
{
    m_painter.drawText(QPoint(x, y + GetTextMetrics().tmAscent), strText);
}

void CDC::SetViewportOrg(QPoint ptOrigin)
{
    m_painter.translate(ptOrigin - m_ptViewportOrg);
    m_ptViewportOrg = ptOrigin;
}

bool CDC::StartNextPage()
{
    return m_pPrinter != nullptr && m_pPrinter->newPage();
}
