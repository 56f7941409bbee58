/*
 * Lets many editors share one toolbar popup. Each editor has an attached object holding its
 * formatting state; making that object visible moves the popup to the editor and makes the object
 * the controller's current item. The embedded QML shows the current item's state through bindings
 * and passes the user's choices back to it. The controller creates the popup when it is first
 * needed and forgets the popup or the current item when either is destroyed.
 */
#include "sharedrichtexttoolbar.h"

#include <QDebug>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlinfo.h>
#include <QtQuickTemplates2/private/qquickpopup_p.h>

namespace {
Q_LOGGING_CATEGORY(s_sharedToolbarLog, "zq.common.richtexttoolbar")

// The toolbar: a RichTextToolbar bound to the controller's current item.
const char s_sharedToolbarQml[] = R"QML(
import QtQuick
import ZqCommon 1.0
import ZqCommon.Controls 1.0

RichTextToolbar {
    id: root

    readonly property var current: SharedRichTextToolbarController.currentItem
    property bool hasCurrentItem: current !== null

    x: hasCurrentItem ? current.itemWidth - width : 0
    y: hasCurrentItem ? current.y : 0
    bold: hasCurrentItem ? current.bold : false
    italic: hasCurrentItem ? current.italic : false
    underline: hasCurrentItem ? current.underline : false
    strikeOut: hasCurrentItem ? current.strikeOut : false
    antialiasing: hasCurrentItem ? current.antialiasing : false
    isInList: hasCurrentItem ? current.isInList : false
    horizontalAlignment: hasCurrentItem ? current.horizontalAlignment : Qt.AlignLeft
    foregroundColor: hasCurrentItem ? current.foregroundColor : "black"
    backgroundColor: hasCurrentItem ? current.backgroundColor : "transparent"
    toggleColorPickerEmptyBackgroundColor: hasCurrentItem ? current.toggleColorPickerEmptyBackgroundColor : "transparent"
    toggleColorPickerEmptyBorderColor: hasCurrentItem ? current.toggleColorPickerEmptyBorderColor : "transparent"
    toggleColorPickerEmptyBorderWidth: hasCurrentItem ? current.toggleColorPickerEmptyBorderWidth : 0

    onHasCurrentItemChanged: {
        if (!hasCurrentItem)
            close()
        else if (parent)
            open()
    }

    onChangeBold: value => { if (current) current.changeBold(value) }
    onChangeItalic: value => { if (current) current.changeItalic(value) }
    onChangeUnderline: value => { if (current) current.changeUnderline(value) }
    onChangeStrikeOut: value => { if (current) current.changeStrikeOut(value) }
    onChangeHorizontalAlignment: value => { if (current) current.changeHorizontalAlignment(value) }
    onChangeIsInList: value => { if (current) current.changeIsInList(value) }
    onChangeForegroundColor: value => { if (current) current.changeForegroundColor(value) }
    onChangeBackgroundColor: value => { if (current) current.changeBackgroundColor(value) }
    onAddImage: { if (current) current.addImage() }
}
)QML";

// Returns whether the value was stored, which tells the setter to emit its signal. Staying silent
// on equal values keeps bindings from running again for nothing.
template <typename T>
bool s_sharedToolbarAssign(T& member, const T& value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

// Chosen over the template for doubles. qFuzzyCompare works relative to the values and is of no
// use next to 0, so both are shifted by 1: 0 and 1e-13 then count as equal.
bool s_sharedToolbarAssign(double& member, double value)
{
    if (qFuzzyCompare(member + 1.0, value + 1.0))
        return false;
    member = value;
    return true;
}
} // namespace

// The setters of the plain properties: store and notify on a real change.
#define SHARED_TOOLBAR_SETTER(Type, name)                                                                              \
    void SharedRichTextToolbarAttachedProperty::set##name(Type value)                                                  \
    {                                                                                                                  \
        if (s_sharedToolbarAssign(_##name, value))                                                                     \
            Q_EMIT name##Changed();                                                                                    \
    }

SharedRichTextToolbarAttachedProperty::SharedRichTextToolbarAttachedProperty(QObject* parent) : QObject(parent) {}

SharedRichTextToolbarAttachedProperty::~SharedRichTextToolbarAttachedProperty() = default;

SharedRichTextToolbarAttachedProperty* SharedRichTextToolbarAttachedProperty::qmlAttachedProperties(QObject* object)
{
    // A wrong target is only reported; the object is still created, as a child of its target, and
    // is deleted with it.
    if (!qobject_cast<QQuickItem*>(object))
        qmlWarning(object) << "SharedRichTextToolbar must be attached to an Item";
    return new SharedRichTextToolbarAttachedProperty(object);
}

// The controller is brought up to date before the value is stored and announced, so listeners to
// visibleChanged already find the new current item.
void SharedRichTextToolbarAttachedProperty::setvisible(bool value)
{
    if (_visible == value)
        return;
    SharedRichTextToolbarController* controller = SharedRichTextToolbarController::instance();
    if (value && parent()) {
        // The popup is placed on this editor before the editor becomes current, and
        // opened afterwards: switching straight from another current editor closes it,
        // and a popup without a parent item cannot open.
        QQuickPopup* popup = controller->popupFor(this);
        // If the target is not an Item the cast gives null, and the test before opening then
        // leaves the popup closed.
        if (popup)
            popup->setParentItem(qobject_cast<QQuickItem*>(parent()));
        controller->setcurrentItem(this);
        // When one editor follows another directly, hasCurrentItem stays true and its handler in
        // the QML does not run, so the popup has to be opened from here.
        if (popup && popup->parentItem())
            QMetaObject::invokeMethod(popup, "open", Qt::AutoConnection);
    } else if (!value && controller->currentItem() == this) {
        // Only the current editor may clear the current item; one that hides after another has
        // taken over leaves the other's toolbar alone.
        controller->setcurrentItem(nullptr);
    }
    _visible = value;
    Q_EMIT visibleChanged();
}

SHARED_TOOLBAR_SETTER(double, itemWidth)
SHARED_TOOLBAR_SETTER(double, y)
SHARED_TOOLBAR_SETTER(bool, bold)
SHARED_TOOLBAR_SETTER(bool, italic)
SHARED_TOOLBAR_SETTER(bool, underline)
SHARED_TOOLBAR_SETTER(bool, strikeOut)
SHARED_TOOLBAR_SETTER(bool, antialiasing)
SHARED_TOOLBAR_SETTER(Qt::Alignment, horizontalAlignment)
SHARED_TOOLBAR_SETTER(bool, isInList)
SHARED_TOOLBAR_SETTER(const QColor&, foregroundColor)
SHARED_TOOLBAR_SETTER(const QColor&, backgroundColor)
SHARED_TOOLBAR_SETTER(const QColor&, toggleColorPickerEmptyBackgroundColor)
SHARED_TOOLBAR_SETTER(const QColor&, toggleColorPickerEmptyBorderColor)
SHARED_TOOLBAR_SETTER(int, toggleColorPickerEmptyBorderWidth)

#undef SHARED_TOOLBAR_SETTER

SharedRichTextToolbarController::SharedRichTextToolbarController() : QObject(nullptr) {}

SharedRichTextToolbarController::~SharedRichTextToolbarController()
{
    setcurrentItem(nullptr);
}

SharedRichTextToolbarController* SharedRichTextToolbarController::instance()
{
    static SharedRichTextToolbarController controller;
    // The controller is a static object, so the QML engine must not take ownership and delete it.
    QJSEngine::setObjectOwnership(&controller, QJSEngine::CppOwnership);
    return &controller;
}

QObject* SharedRichTextToolbarController::qmlSingleton(QQmlEngine*, QJSEngine*)
{
    return instance();
}

const char* SharedRichTextToolbarController::toolbarQml()
{
    return s_sharedToolbarQml;
}

// The popup is closed for the old item before the new one is stored and announced. Setting the
// same item again does nothing, so the popup is not closed and no signal is sent.
void SharedRichTextToolbarController::setcurrentItem(SharedRichTextToolbarAttachedProperty* item)
{
    if (_currentItem == item)
        return;
    if (_currentItem) {
        if (_currentItem->parent()) {
            if (QQuickPopup* popup = popupFor(_currentItem))
                QMetaObject::invokeMethod(popup, "close", Qt::AutoConnection);
            else
                qCDebug(s_sharedToolbarLog) << "No popup to close";
        }
        // Otherwise the later destruction of the former item would clear whichever item is current
        // by then.
        disconnect(_currentItem, &QObject::destroyed, this, &SharedRichTextToolbarController::_onCurrentItemDestroyed);
    }
    _currentItem = item;
    if (_currentItem)
        connect(_currentItem, &QObject::destroyed, this, &SharedRichTextToolbarController::_onCurrentItemDestroyed);
    Q_EMIT currentItemChanged();
}

// The item is already being destroyed, so it is only forgotten and not used to find the popup. The
// signal makes hasCurrentItem false, and the toolbar closes itself.
void SharedRichTextToolbarController::_onCurrentItemDestroyed()
{
    _currentItem = nullptr;
    Q_EMIT currentItemChanged();
}

void SharedRichTextToolbarController::_onQmlPopupDestroyed()
{
    // With the pointer cleared, the next popupFor call creates a new popup.
    _popup = nullptr;
}

// Returns the one shared popup, whichever item asks; the item matters only for the first creation,
// where its parent supplies the QML engine. The result is null if the parent has no engine or the
// toolbar cannot be created, so callers have to test it.
QQuickPopup* SharedRichTextToolbarController::popupFor(SharedRichTextToolbarAttachedProperty* item)
{
    if (!item)
        return nullptr;
    if (_popup)
        return _popup;
    QQmlEngine* engine = qmlEngine(item->parent());
    if (!engine)
        return nullptr;
    QQmlComponent component(engine);
    component.setData(QByteArray(s_sharedToolbarQml), QUrl());
    // The root context lives as long as the engine, so the popup does not depend on the context of
    // the editor that happened to ask first.
    QObject* object = component.create(engine->rootContext());
    if (!object) {
        qCDebug(s_sharedToolbarLog) << component.status();
        qCDebug(s_sharedToolbarLog) << component.errorString();
        qCDebug(s_sharedToolbarLog) << component.errors();
        return nullptr;
    }
    QQuickPopup* popup = qobject_cast<QQuickPopup*>(object);
    if (!popup) {
        // Nothing else owns the new object yet, so it has to be deleted here.
        delete object;
        return nullptr;
    }
    // The engine becomes the owner: the popup outlives single editors and is deleted with the
    // engine, which leads to _onQmlPopupDestroyed.
    popup->setParent(engine);
    _popup = popup;
    // Drops the link to an earlier popup, so that only the present one can clear _popup.
    disconnect(_popupDestroyedConnection);
    _popupDestroyedConnection =
        connect(popup, &QObject::destroyed, this, &SharedRichTextToolbarController::_onQmlPopupDestroyed);
    return _popup;
}
