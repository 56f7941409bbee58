#ifndef DETECTINNERPRESSAREA_H
#define DETECTINNERPRESSAREA_H

#include <QQuickItem>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Reports presses anywhere inside its subtree without taking them: every area
 * around the pressed point emits innerPressDetected, and exactly the innermost one
 * emits innerPressAccepted, once the press has been dispatched to the items (queued
 * check).
 */
class TARNELFRAMEWORK_EXPORT DetectInnerPressArea : public QQuickItem
{
    Q_OBJECT

public:
    explicit DetectInnerPressArea(QQuickItem* parent = nullptr);
    ~DetectInnerPressArea() override;

Q_SIGNALS:
    void innerPressDetected(Qt::KeyboardModifiers modfiers);
    void innerPressAccepted(Qt::KeyboardModifiers modifiers);
    void checkLastPressEvent();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;

    void _handlePressEvent(Qt::KeyboardModifiers modifiers);

protected Q_SLOTS:
    void _onCheckLastPressEvent();
    void _onLastPressEventTargetDestroyed();

protected:
    void _reset();

private:
    Q_DISABLE_COPY_MOVE(DetectInnerPressArea)

    void _setLastPressEventTarget(QQuickItem* item);

    QQuickItem* _lastPressEventTarget = nullptr;
    // Only compared with later events, never dereferenced: it tells a press already seen.
    const QEvent* _lastPressEvent = nullptr;
    Qt::KeyboardModifiers _lastPressEventModifiers = Qt::NoModifier;
    bool _lastPressEventAccepted = false;
};

#endif // DETECTINNERPRESSAREA_H
