/*
 * Watches presses and releases on their way to descendant items and reports each as a started and
 * an ended signal. The child event filter records the event in the _followed fields and the
 * properties, emits the started signal and queues checkInnerEvent, whose slot emits the ended
 * signal and resets the state. Events that reach the area itself go to its own handlers, which
 * emit both signals at once, but only while nothing is being followed. A null _followedEvent means
 * idle, and it is what keeps the two paths from reporting the same event twice.
 */
#include "zqinnerpointereventsarea.h"

#include <QQuickWindow>
#include <QTouchEvent>
#include <QtQuick/private/qquicktextedit_p.h>
#include <QtQuick/private/qquicktextinput_p.h>

ZqInnerPointerEventsArea::ZqInnerPointerEventsArea(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Needed for events that no descendant takes: the area's own handlers only receive touches and
    // buttons it accepts.
    setAcceptTouchEvents(true);
    setAcceptedMouseButtons(Qt::AllButtons);
    // Without this flag Qt Quick would not call childMouseEventFilter.
    setFiltersChildMouseEvents(true);

    // Queued: the end of an event is only known once its delivery to the
    // descendants is over.
    connect(this, &ZqInnerPointerEventsArea::checkInnerEvent, this,
            &ZqInnerPointerEventsArea::_onCheckInnerEvent, Qt::QueuedConnection);
}

ZqInnerPointerEventsArea::~ZqInnerPointerEventsArea()
{
    if (_firstEventTarget != nullptr)
        disconnect(_firstEventTarget, &QObject::destroyed, this, &ZqInnerPointerEventsArea::_onfirstEventTargetDestroyed);
    if (_initialActiveFocusItem != nullptr)
        disconnect(_initialActiveFocusItem, &QObject::destroyed, this, &ZqInnerPointerEventsArea::_oninitialActiveFocusItemDestroyed);
}

const QPointF& ZqInnerPointerEventsArea::scenePosition() const
{
    return _scenePosition;
}

QQuickItem* ZqInnerPointerEventsArea::firstEventTarget() const
{
    return _firstEventTarget;
}

QQuickItem* ZqInnerPointerEventsArea::initialActiveFocusItem() const
{
    return _initialActiveFocusItem;
}

bool ZqInnerPointerEventsArea::initialActiveFocusItemContainsPointer() const
{
    return _initialActiveFocusItemContainsPointer;
}

bool ZqInnerPointerEventsArea::initialActiveFocusItemIsTextInput() const
{
    return _initialActiveFocusItemIsTextInput;
}

bool ZqInnerPointerEventsArea::propagateEvents() const
{
    return _propagateEvents;
}

void ZqInnerPointerEventsArea::setpropagateEvents(bool value)
{
    if (_propagateEvents == value)
        return;

    _propagateEvents = value;
    Q_EMIT propagateEventsChanged();
}

bool ZqInnerPointerEventsArea::childMouseEventFilter(QQuickItem* item, QEvent* event)
{
    Q_ASSERT(event);

    // A pass for the area itself is left out, since its own event handlers report such events.
    if (!isVisible() || !isEnabled() || item == this)
        return false;

    bool isRelease = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        isRelease = false;
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
        isRelease = true;
        break;
    default:
        // Moves, touch updates and other events pass on to the descendant unreported.
        return false;
    }

    // Each ancestor of the target filters the same event: only the first
    // pass (the deepest filtered item) counts.
    if (event == _followedEvent)
        return false;

    // The state is filled in before the started signal is emitted, so that its handlers can
    // already read the properties.
    _setfirstEventTarget(item);
    _followedEvent = event;
    _followedIsRelease = isRelease;

    const bool isTouch = event->type() == QEvent::TouchBegin || event->type() == QEvent::TouchEnd;
    // The switch let through only mouse and touch types, which derive from QPointerEvent, so the
    // cast holds.
    auto* pointerEvent = static_cast<QPointerEvent*>(event);
    _followedModifiers = pointerEvent->modifiers();

    bool hasPosition = false;
    QPointF position;
    if (isTouch) {
        // Touches carry no mouse button and are reported as the left one.
        _followedButtons = Qt::LeftButton;
        if (pointerEvent->pointCount() > 0) {
            position = pointerEvent->point(0).scenePosition();
            hasPosition = true;
        }
    } else {
        auto* singlePointEvent = static_cast<QSinglePointEvent*>(event);
        // Qt leaves the released button out of this set: a lone left click gives LeftButton for
        // the press and NoButton for the release.
        _followedButtons = singlePointEvent->buttons();
        position = singlePointEvent->scenePosition();
        hasPosition = true;
    }

    if (hasPosition)
        _setscenePosition(position);

    QQuickWindow* quickWindow = window();
    QQuickItem* focusItem = quickWindow != nullptr ? quickWindow->activeFocusItem() : nullptr;
    // With no focus item the three focus properties are not touched; they hold their reset values
    // unless an earlier event is still being followed.
    if (focusItem != nullptr) {
        _setinitialActiveFocusItem(focusItem);

        const bool isTextItem = qobject_cast<QQuickTextInput*>(focusItem) != nullptr
                                || qobject_cast<QQuickTextEdit*>(focusItem) != nullptr;
        _setinitialActiveFocusItemIsTextInput(isTextItem);

        if (hasPosition) {
            const QPointF local = focusItem->mapFromScene(position);
            bool contains = false;
            // Text controls often set a containment mask that widens their
            // hit area; here only the visible text box matters.
            if (isTextItem && focusItem->containmentMask() != nullptr) {
                // The right and bottom edges are excluded: a box 100 wide contains x = 0 and x =
                // 99.5 but not x = 100.
                contains = local.x() >= 0.0 && local.x() < focusItem->width()
                           && local.y() >= 0.0 && local.y() < focusItem->height();
            } else {
                contains = focusItem->contains(local);
            }
            _setinitialActiveFocusItemContainsPointer(contains);
        }
    }

    if (isRelease)
        Q_EMIT innerReleaseStarted(_followedButtons, _followedModifiers);
    else
        Q_EMIT innerPressStarted(_followedButtons, _followedModifiers);

    Q_EMIT checkInnerEvent();

    // False lets the event go on to the descendant, whatever was recorded.
    return false;
}

void ZqInnerPointerEventsArea::mousePressEvent(QMouseEvent* event)
{
    Q_ASSERT(event);

    // If an event is being followed, the filter has already announced it for a descendant that did
    // not take it, and the queued slot will end it.
    if (_followedEvent == nullptr) {
        const Qt::MouseButtons buttons(event->button());
        Q_EMIT innerPressStarted(buttons, event->modifiers());
        Q_EMIT innerPressEnded(buttons, event->modifiers());
        _reset();
    }

    // Runs after the signals, so a handler that changes propagateEvents still decides what happens
    // to this event.
    _finishOwnEvent(event);
}

void ZqInnerPointerEventsArea::mouseReleaseEvent(QMouseEvent* event)
{
    Q_ASSERT(event);

    _setscenePosition(event->scenePosition());

    if (_followedEvent == nullptr) {
        Q_EMIT innerReleaseStarted(event->buttons(), event->modifiers());
        Q_EMIT innerReleaseEnded(event->buttons(), event->modifiers());
        // Returns scenePosition to (-1, -1) only after both signals, whose handlers can still read
        // the position set above.
        _reset();
    }

    _finishOwnEvent(event);
}

void ZqInnerPointerEventsArea::touchEvent(QTouchEvent* event)
{
    Q_ASSERT(event);

    const QEventPoint::States states = event->touchPointStates();
    const bool presses = states.testFlag(QEventPoint::Pressed);
    const bool releases = states.testFlag(QEventPoint::Released);

    if (presses || releases) {
        // Takes the first point of the event, which need not be the finger that was pressed or
        // released.
        if (event->pointCount() > 0)
            _setscenePosition(event->point(0).scenePosition());

        if (_followedEvent == nullptr) {
            // An event that holds both a pressed and a released point counts as a press only.
            if (presses) {
                Q_EMIT innerPressStarted(Qt::LeftButton, event->modifiers());
                Q_EMIT innerPressEnded(Qt::LeftButton, event->modifiers());
            } else {
                Q_EMIT innerReleaseStarted(Qt::LeftButton, event->modifiers());
                Q_EMIT innerReleaseEnded(Qt::LeftButton, event->modifiers());
            }
            _reset();
        }

        _finishOwnEvent(event);
    } else {
        // Only moved or stationary points: nothing is reported and the state stays as it is.
        QQuickItem::touchEvent(event);
    }
}

void ZqInnerPointerEventsArea::_finishOwnEvent(QEvent* event)
{
    // An ignored event can go on to items below the area. Ignoring a press also keeps the area
    // from becoming the mouse grabber, so the matching release may not arrive here.
    if (_propagateEvents)
        event->ignore();
    else
        event->accept();
}

void ZqInnerPointerEventsArea::_onCheckInnerEvent()
{
    // When several calls are queued, the first one clears the state, and a later one finds nothing
    // to end unless another event has been followed meanwhile.
    if (_followedEvent == nullptr)
        return;

    if (_followedIsRelease)
        Q_EMIT innerReleaseEnded(_followedButtons, _followedModifiers);
    else
        Q_EMIT innerPressEnded(_followedButtons, _followedModifiers);

    // Comes after the ended signal, so that its handlers can still read the target and focus
    // properties.
    _reset();
}

void ZqInnerPointerEventsArea::_reset()
{
    // The properties go through their setters, which drop the connections to the old items and
    // notify only on a real change. propagateEvents is a setting, not event state, and is kept.
    _setfirstEventTarget(nullptr);
    _setinitialActiveFocusItem(nullptr);
    _setinitialActiveFocusItemContainsPointer(false);
    _setinitialActiveFocusItemIsTextInput(false);
    _setscenePosition(QPointF(-1.0, -1.0));

    _followedEvent = nullptr;
    _followedButtons = Qt::NoButton;
    _followedModifiers = Qt::NoModifier;
    _followedIsRelease = false;
}

void ZqInnerPointerEventsArea::_setscenePosition(const QPointF& value)
{
    if (_scenePosition == value)
        return;

    _scenePosition = value;
    Q_EMIT scenePositionChanged();
}

void ZqInnerPointerEventsArea::_setfirstEventTarget(QQuickItem* value)
{
    if (_firstEventTarget == value)
        return;

    // Dropped first, as the slot clears the pointer without checking the sender: the old item's
    // destruction would otherwise erase the new target.
    if (_firstEventTarget != nullptr)
        disconnect(_firstEventTarget, &QObject::destroyed, this, &ZqInnerPointerEventsArea::_onfirstEventTargetDestroyed);
    _firstEventTarget = value;
    // The target may be deleted while it handles the event, before the queued end runs; the slot
    // then clears the pointer so that it never dangles.
    if (_firstEventTarget != nullptr)
        connect(_firstEventTarget, &QObject::destroyed, this, &ZqInnerPointerEventsArea::_onfirstEventTargetDestroyed);

    Q_EMIT firstEventTargetChanged();
}

void ZqInnerPointerEventsArea::_setinitialActiveFocusItem(QQuickItem* value)
{
    if (_initialActiveFocusItem == value)
        return;

    if (_initialActiveFocusItem != nullptr)
        disconnect(_initialActiveFocusItem, &QObject::destroyed, this, &ZqInnerPointerEventsArea::_oninitialActiveFocusItemDestroyed);
    _initialActiveFocusItem = value;
    // One item can be both event target and focus item. Each role has its own slot, so
    // disconnecting one leaves the other connected.
    if (_initialActiveFocusItem != nullptr)
        connect(_initialActiveFocusItem, &QObject::destroyed, this, &ZqInnerPointerEventsArea::_oninitialActiveFocusItemDestroyed);

    Q_EMIT initialActiveFocusItemChanged();
}

void ZqInnerPointerEventsArea::_setinitialActiveFocusItemContainsPointer(bool value)
{
    if (_initialActiveFocusItemContainsPointer == value)
        return;

    _initialActiveFocusItemContainsPointer = value;
    Q_EMIT initialActiveFocusItemContainsPointerChanged();
}

void ZqInnerPointerEventsArea::_setinitialActiveFocusItemIsTextInput(bool value)
{
    if (_initialActiveFocusItemIsTextInput == value)
        return;

    _initialActiveFocusItemIsTextInput = value;
    Q_EMIT initialActiveFocusItemIsTextInputChanged();
}

void ZqInnerPointerEventsArea::_onscenePositionDestroyed()
{
}

void ZqInnerPointerEventsArea::_onfirstEventTargetDestroyed()
{
    // Set directly, without the setter: the item is already being destroyed, and its connections
    // go with it.
    _firstEventTarget = nullptr;
    Q_EMIT firstEventTargetChanged();
}

void ZqInnerPointerEventsArea::_oninitialActiveFocusItemDestroyed()
{
    _initialActiveFocusItem = nullptr;
    Q_EMIT initialActiveFocusItemChanged();
}

void ZqInnerPointerEventsArea::_oninitialActiveFocusItemContainsPointerDestroyed()
{
}

void ZqInnerPointerEventsArea::_oninitialActiveFocusItemIsTextInputDestroyed()
{
}

void ZqInnerPointerEventsArea::_onpropagateEventsDestroyed()
{
}
