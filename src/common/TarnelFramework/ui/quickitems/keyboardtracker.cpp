/*
 * Filters the events of the whole application, keeps those sent to the item's own window and turns
 * presses and releases of Space into the spacePressed flag. A release clears the flag directly,
 * while a press must first pass checks on its modifiers, on the focus item and on that item's
 * parent. Changes go through _setspacePressed, which emits only when the value differs, so two
 * presses in a row give one signal.
 */
#include "keyboardtracker.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickWindow>

#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/systemview/quickitems/instanceviewcontainer.h>

KeyboardTracker::KeyboardTracker(QQuickItem* parent)
    : QQuickItem(parent)
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installEventFilter(this);
    }
}

KeyboardTracker::~KeyboardTracker()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool KeyboardTracker::eventFilter(QObject* watched, QEvent* event)
{
    Q_ASSERT(watched != nullptr);
    Q_ASSERT(event != nullptr);
    // window() is read for each event, so the tracker follows its item into another window without
    // being installed again. Outside a window it is null and nothing is tracked.
    if (watched != window() || window() == nullptr) {
        return false;
    }

    if (event->type() == QEvent::KeyRelease) {
        // Modifiers are not checked on release: Space pressed alone and let go while Shift is down
        // must still end the hold.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            _setspacePressed(false);
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (keyEvent->key() != Qt::Key_Space || keyEvent->modifiers() != Qt::NoModifier) {
        return false;
    }
    QQuickItem* focusItem = window()->activeFocusItem();
    if (focusItem == nullptr) {
        return false;
    }

    // The video tool uses Space itself (play and pause): its view keeps the key.
    if (auto* container = qobject_cast<InstanceViewContainer*>(focusItem->parentItem())) {
        const auto* tool = qobject_cast<const SystemViewToolInstance*>(container->instance());
        if ((tool != nullptr) && (tool->toolUuid() == ReservedAgentAndToolFamilies::VIDEO)) {
            _setspacePressed(false);
        }
        // For other tools in such a container the flag keeps its value.
        return false;
    }

    // The Qt Quick classes below are private: they are recognised by name, and the
    // visual focus of a control is read through its property.
    const bool isControl = focusItem->inherits("QQuickControl");
    const bool controlWithoutVisualFocus = isControl && !focusItem->property("visualFocus").toBool();
    const bool isTextItem = focusItem->inherits("QQuickTextEdit") || focusItem->inherits("QQuickTextInput");
    if (controlWithoutVisualFocus || !isTextItem) {
        _setspacePressed(true);
    }
    return false;
}

void KeyboardTracker::_setspacePressed(bool value)
{
    if (_spacePressed != value) {
        _spacePressed = value;
        Q_EMIT spacePressedChanged();
    }
}

void KeyboardTracker::_onspacePressedDestroyed(QObject* object)
{
    Q_UNUSED(object)
}
