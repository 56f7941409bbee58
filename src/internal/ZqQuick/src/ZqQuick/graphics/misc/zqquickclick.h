#ifndef ZQQUICKCLICK_H
#define ZQQUICKCLICK_H

#include <QPointF>

#include <ZqQuick/zqquick_export.h>

class QMouseEvent;
class QQuickItem;

/**
 * @brief Counts consecutive clicks (single, double, triple...) of one item.
 *
 * Plain value object owned by the text items. A release continues the
 * series when it comes within the platform's double-click interval and
 * distance of the previous one, otherwise it starts a new series.
 *
 * The interval and distance are read once per process, from the
 * application's style hints, by the first tracker constructed: the
 * application object must exist by then (asserted).
 */
class ZQQUICK_EXPORT ZqQuickClick
{
public:
    ZqQuickClick();

    /**
     * @brief Registers the release @p event received by @p item.
     * @return the position of this release in the series (1 for a single
     * click, 2 for a double click...), or 0 when the release lies outside
     * the item, which also ends the series.
     */
    int registerRelease(const QQuickItem* item, const QMouseEvent* event);

private:
    int _clickCount = 0;
    QPointF _lastReleasePosition;
    int _lastReleaseTime = 0;

    static int s_doubleClickInterval;
    static int s_doubleClickDistanceSquared;
};

#endif // ZQQUICKCLICK_H
