#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QPagedPaintDevice;
class QPainter;

// A drawing surface as the views see it: text placed by its top-left corner in logical
// units (one unit per device pixel), the text metrics of the font in use on the device,
// a movable viewport origin (scrolling), and pages when the device is a printer.
//
// It wraps a QPainter that is already active on the screen, an image or a printer; the
// painter's font and pen are the defaults of that device unless the caller set others.
class CDC
{
public:
    // The metrics of the current font on the device, in device pixels.
    struct TextMetrics
    {
        int tmHeight = 0;       // ascent + descent: the height of one line of text
        int tmAscent = 0;       // from the top of a line down to its baseline
        int tmAveCharWidth = 0; // average width of a character
    };

    // pPrinter is the device when it has pages (a printer or a PDF), null otherwise.
    explicit CDC(QPainter& painter, QPagedPaintDevice* pPrinter = nullptr);
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    // Measured once per font: asking again while the painter keeps its font costs nothing.
    TextMetrics GetTextMetrics() const;
    // The part of the surface that needs drawing, in logical units; empty when the painter
    // draws unclipped (a printer page), where everything is drawn.
    QRect GetClipBox() const;

    // Draws strText with its top-left corner at (x, y) in logical units.
    virtual void TextOut(int x, int y, const QString& strText);

    // Logical (0, 0) lands on device point ptOrigin.
    void SetViewportOrg(QPoint ptOrigin);
    QPoint GetViewportOrg() const { return m_ptViewportOrg; }

    // Ends the current page of a printer and starts the next; false when that failed
    // (or the device has no pages).
    virtual bool StartNextPage();

    QPainter& GetPainter() const { return m_painter; }

private:
    QPainter& m_painter;
    QPagedPaintDevice* m_pPrinter;
    QPoint m_ptViewportOrg;
    mutable std::optional<TextMetrics> m_metrics;
    mutable QFont m_metricsFont;
};
