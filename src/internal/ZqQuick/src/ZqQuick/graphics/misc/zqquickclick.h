#ifndef ZQQUICKCLICK_H
#define ZQQUICKCLICK_H

#include <QPointF>

#include <functional>

#include <ZqQuick/zqquick_export.h>

class QMouseEvent;
class QQuickItem;
class QQuickMouseEvent;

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

    /**
     * @brief Registers the release @p event received by @p item and, when
     * it is the first, second or third click of its series, emits the
     * matching signal of @p item (@p clicked, @p doubleClicked or
     * @p tripleClicked). The MouseEvent argument carries the release's local
     * position, button, buttons and modifiers and only lives during the
     * emission.
     */
    template <typename Item>
    void emitForRelease(Item* item, const QMouseEvent* event, void (Item::*clicked)(QQuickMouseEvent*),
                        void (Item::*doubleClicked)(QQuickMouseEvent*), void (Item::*tripleClicked)(QQuickMouseEvent*))
    {
        const int count = registerRelease(item, event);
        if (count < 1 || count > 3)
            return;

        void (Item::*signal)(QQuickMouseEvent*) = count == 1 ? clicked : (count == 2 ? doubleClicked : tripleClicked);
        s_withMouseEvent(event, [item, signal](QQuickMouseEvent* mouseEvent) { Q_EMIT(item->*signal)(mouseEvent); });
    }

private:
    // Calls @p use with a MouseEvent describing the release @p event.
    static void s_withMouseEvent(const QMouseEvent* event, const std::function<void(QQuickMouseEvent*)>& use);

    int _clickCount = 0;
    QPointF _lastReleasePosition;
    int _lastReleaseTime = 0;

    static int s_doubleClickInterval;
    static int s_doubleClickDistanceSquared;
};

#endif // ZQQUICKCLICK_H
