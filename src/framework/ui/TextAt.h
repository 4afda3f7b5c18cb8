#pragma once

#include <QPoint>

class QPainter;
class QString;

// Draws strText with the top-left corner of its line at ptTopLeft, in the painter's logical
// units: the baseline lies one ascent of the painter's font below it. Lines of text laid
// out by their tops (one font height apart) are drawn through this.
void DrawTextAt(QPainter& painter, QPoint ptTopLeft, const QString& strText);

// While it lives, sees every text DrawTextAt draws on one painter, at the point it was
// given (before the painter's transformation): what a test checks of a layout. Observers
// of other painters may live at the same time, on the same thread.
class CTextAtObserver
{
public:
    explicit CTextAtObserver(const QPainter& painter);
    CTextAtObserver(const CTextAtObserver&) = delete;
    CTextAtObserver& operator=(const CTextAtObserver&) = delete;
    virtual ~CTextAtObserver();

    virtual void TextDrawn(const QPainter& painter, QPoint ptTopLeft, const QString& strText) = 0;

private:
    friend void DrawTextAt(QPainter&, QPoint, const QString&);

    const QPainter& m_painter;
    CTextAtObserver* m_pOuter; // the observer made before this one, seen after it
};
