/*
 * Draws through a borrowed QPainter, which must outlive this object, and keeps the last font's
 * metrics for placing text.
 */
#include "framework/ui/DC.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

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
        m_metrics = TextMetrics{metrics.height(), metrics.ascent(), metrics.averageCharWidth()};
        m_metricsFont = m_painter.font();
    }
    return *m_metrics;
}

QRect CDC::GetClipBox() const
{
    return m_painter.hasClipping() ? m_painter.clipBoundingRect().toAlignedRect() : QRect();
}

void CDC::TextOut(int x, int y, const QString& strText)
{
    // drawText() wants the baseline, not the top: y = 10 with an ascent of 12 draws at 22.
    m_painter.drawText(QPoint(x, y + GetTextMetrics().tmAscent), strText);
}

void CDC::SetViewportOrg(QPoint ptOrigin)
{
    // translate() adds to the current transform, so only the difference is applied: going from (0,
    // -30) to (0, -50) moves by -20.
    m_painter.translate(ptOrigin - m_ptViewportOrg);
    m_ptViewportOrg = ptOrigin;
}

bool CDC::StartNextPage()
{
    return m_pPrinter != nullptr && m_pPrinter->newPage();
}
