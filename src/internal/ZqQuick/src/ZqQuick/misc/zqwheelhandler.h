#ifndef ZQWHEELHANDLER_H
#define ZQWHEELHANDLER_H

#include <QtQuick/private/qquickwheelhandler_p.h>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief Wheel handler that reacts to a wheel turned along either axis.
 *
 * The stock handler, while inactive, refuses events without a delta along
 * its own orientation; this one refuses only events without any delta, so
 * a horizontal gesture also reaches a vertical handler.
 */
class ZQQUICK_EXPORT ZqWheelHandler : public QQuickWheelHandler
{
    Q_OBJECT

public:
    explicit ZqWheelHandler(QQuickItem* parent = nullptr);

protected:
    bool wantsPointerEvent(QPointerEvent* event) override;
};

#endif // ZQWHEELHANDLER_H
