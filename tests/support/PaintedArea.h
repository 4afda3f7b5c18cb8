#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

// What a widget has painted since it was watched (or last cleared): the union of the
// regions of its paint events.
class PaintedArea : public QObject
{
public:
    explicit PaintedArea(QWidget* pWidget) { pWidget->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            m_region += static_cast<QPaintEvent*>(pEvent)->region();
        return false;
    }

    QRegion m_region;
};
