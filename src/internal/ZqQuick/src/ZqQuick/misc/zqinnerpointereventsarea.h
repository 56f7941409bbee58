#ifndef ZQINNERPOINTEREVENTSAREA_H
#define ZQINNERPOINTEREVENTSAREA_H

#include <QPointF>
#include <QQuickItem>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief Item that reports the presses and releases of its descendants.
 *
 * For each press or release that a descendant receives, the area emits
 * innerPressStarted / innerReleaseStarted before the descendant sees it and
 * innerPressEnded / innerReleaseEnded after the event was delivered (from
 * the event loop), both with the same buttons and modifiers. Between the
 * two, firstEventTarget is the descendant for which the event was filtered
 * first and the initialActiveFocusItem* properties describe the item that
 * had the active focus when the event arrived (popups use them to decide
 * whether a press outside a text field should end its edition).
 *
 * Presses and releases that reach the area itself (no descendant took them)
 * emit both signals of the pair at once; they are accepted unless
 * propagateEvents is true. The area follows at most one event at a time and
 * never filters an event out. A disabled or invisible area reports nothing.
 */
class ZQQUICK_EXPORT ZqInnerPointerEventsArea : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QPointF scenePosition READ scenePosition NOTIFY scenePositionChanged)
    Q_PROPERTY(QQuickItem* firstEventTarget READ firstEventTarget NOTIFY firstEventTargetChanged)
    Q_PROPERTY(QQuickItem* initialActiveFocusItem READ initialActiveFocusItem NOTIFY initialActiveFocusItemChanged)
    Q_PROPERTY(bool initialActiveFocusItemContainsPointer READ initialActiveFocusItemContainsPointer NOTIFY initialActiveFocusItemContainsPointerChanged)
    Q_PROPERTY(bool initialActiveFocusItemIsTextInput READ initialActiveFocusItemIsTextInput NOTIFY initialActiveFocusItemIsTextInputChanged)
    Q_PROPERTY(bool propagateEvents READ propagateEvents WRITE setpropagateEvents NOTIFY propagateEventsChanged)

public:
    explicit ZqInnerPointerEventsArea(QQuickItem* parent = nullptr);
    ~ZqInnerPointerEventsArea() override;

    /// Scene position of the last pointer event seen, (-1, -1) when none.
    const QPointF& scenePosition() const;
    QQuickItem* firstEventTarget() const;
    QQuickItem* initialActiveFocusItem() const;
    bool initialActiveFocusItemContainsPointer() const;
    /// The focus item is a single-line text input or a text edit.
    bool initialActiveFocusItemIsTextInput() const;

    bool propagateEvents() const;
    void setpropagateEvents(bool value);

Q_SIGNALS:
    void scenePositionChanged();
    void firstEventTargetChanged();
    void initialActiveFocusItemChanged();
    void initialActiveFocusItemContainsPointerChanged();
    void initialActiveFocusItemIsTextInputChanged();
    void propagateEventsChanged();
    void innerPressStarted(Qt::MouseButtons buttons, Qt::KeyboardModifiers modfiers);
    void innerPressEnded(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void innerReleaseStarted(Qt::MouseButtons buttons, Qt::KeyboardModifiers modfiers);
    void innerReleaseEnded(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    /// Queued to the deferred end of the followed event.
    void checkInnerEvent();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;

private Q_SLOTS:
    void _onscenePositionDestroyed();
    void _onfirstEventTargetDestroyed();
    void _oninitialActiveFocusItemDestroyed();
    void _oninitialActiveFocusItemContainsPointerDestroyed();
    void _oninitialActiveFocusItemIsTextInputDestroyed();
    void _onpropagateEventsDestroyed();
    void _onCheckInnerEvent();

private:
    void _setscenePosition(const QPointF& value);
    void _setfirstEventTarget(QQuickItem* value);
    void _setinitialActiveFocusItem(QQuickItem* value);
    void _setinitialActiveFocusItemContainsPointer(bool value);
    void _setinitialActiveFocusItemIsTextInput(bool value);
    void _reset();
    void _finishOwnEvent(QEvent* event);

    QPointF _scenePosition{-1.0, -1.0};
    QQuickItem* _firstEventTarget = nullptr;
    QQuickItem* _initialActiveFocusItem = nullptr;
    bool _initialActiveFocusItemContainsPointer = false;
    bool _initialActiveFocusItemIsTextInput = false;
    bool _propagateEvents = false;

    // Compared by address only, never dereferenced: the event is gone by
    // the time the deferred end runs.
    const QEvent* _followedEvent = nullptr;
    Qt::MouseButtons _followedButtons = Qt::NoButton;
    Qt::KeyboardModifiers _followedModifiers = Qt::NoModifier;
    bool _followedIsRelease = false;
};

#endif // ZQINNERPOINTEREVENTSAREA_H
