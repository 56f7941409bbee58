/*
 * Backs the view of one instance: a drop area whose keys, selection and lock state follow the
 * instance it shows. The base class holds the view properties and forwards actions to
 * SystemViewManager, reaching the instance through the virtual _getInstance(); three subclasses
 * store it with its concrete type. Each setinstance() first calls _watchInstance(), which drops
 * the former connections, then appends its own and emits the change signals last. When the
 * instance is destroyed, the subclass clears its connections and its pointer. Class and group tool
 * roots also recompute their drop keys.
 */
#include "baseinstanceviewrootitem.h"

#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/systemviewmanager.h>

// BaseInstanceViewRootItem ---------------------------------------------------

BaseInstanceViewRootItem::BaseInstanceViewRootItem(QQuickItem* parent)
    : ZqDropSubArea(parent)
{
    // Every root starts with the two basic keys; the tool root leaves them so, the class and group
    // tool roots replace them in _updateKeys().
    setkeys(defaultKeys());
}

BaseInstanceViewRootItem::~BaseInstanceViewRootItem() = default;

QStringList BaseInstanceViewRootItem::defaultKeys()
{
    return {SystemViewManager::DRAGNDROP_KEY_IO, SystemViewManager::DRAGNDROP_KEY_TRIGGER};
}

// Builds the keys from the group's present abilities: two for null or a group that takes no
// instances, three when it takes instances, four when it takes agents as well. The agent key sits
// inside the first condition, so it never comes without the basic instance key.
QStringList BaseInstanceViewRootItem::keysForGroup(const SystemViewBaseGroupInstance* group)
{
    QStringList keys = defaultKeys();
    if ((group != nullptr) && group->canHaveInstances()) {
        keys.append(SystemViewManager::DRAGNDROP_KEY_BASIC_INSTANCE);
        if (group->canHaveAgentInstances())
            keys.append(SystemViewManager::DRAGNDROP_KEY_AGENT_INSTANCE);
    }
    return keys;
}

void BaseInstanceViewRootItem::setisComplete(bool value)
{
    if (_isComplete != value) {
        _isComplete = value;
        Q_EMIT isCompleteChanged();
    }
}

void BaseInstanceViewRootItem::setzoom(double value)
{
    if (!qFuzzyCompare(_zoom, value)) {
        _zoom = value;
        Q_EMIT zoomChanged();
    }
}

void BaseInstanceViewRootItem::setparentVisibleArea(const QRectF& value)
{
    if (_parentVisibleArea != value) {
        _parentVisibleArea = value;
        Q_EMIT parentVisibleAreaChanged();
    }
}

// Keeps the corner permission equal to horizontal AND vertical until setallowsCornerResizing()
// fixes it: with both sides on, turning one off turns the corner off too. It leaves
// updateContainer to the calling setter, so that one change asks for one update.
void BaseInstanceViewRootItem::_updateCornerFromSides()
{
    if (_allowsCornerResizingIsExplicit)
        return;
    const bool corner = _allowsHorizontalResizing && _allowsVerticalResizing;
    if (_allowsCornerResizing != corner) {
        _allowsCornerResizing = corner;
        Q_EMIT allowsCornerResizingChanged();
    }
}

void BaseInstanceViewRootItem::setallowsHorizontalResizing(bool value)
{
    if (_allowsHorizontalResizing == value)
        return;
    _allowsHorizontalResizing = value;
    // Done before the side's own signal, so that a handler of it already reads the matching corner
    // value.
    _updateCornerFromSides();
    Q_EMIT allowsHorizontalResizingChanged();
    Q_EMIT updateContainer();
}

void BaseInstanceViewRootItem::setallowsVerticalResizing(bool value)
{
    if (_allowsVerticalResizing == value)
        return;
    _allowsVerticalResizing = value;
    _updateCornerFromSides();
    Q_EMIT allowsVerticalResizingChanged();
    Q_EMIT updateContainer();
}

void BaseInstanceViewRootItem::setallowsCornerResizing(bool value)
{
    // Set even when the value stays the same: assigning the current value still cuts the corner
    // loose from the sides.
    _allowsCornerResizingIsExplicit = true;
    if (_allowsCornerResizing == value)
        return;
    _allowsCornerResizing = value;
    Q_EMIT allowsCornerResizingChanged();
    Q_EMIT updateContainer();
}

// Undoes an explicit corner value: the corner follows the sides again and takes their present
// combination at once, signalling only if that differs.
void BaseInstanceViewRootItem::resetallowsCornerResizing()
{
    _allowsCornerResizingIsExplicit = false;
    const bool corner = _allowsHorizontalResizing && _allowsVerticalResizing;
    if (_allowsCornerResizing == corner)
        return;
    _allowsCornerResizing = corner;
    Q_EMIT allowsCornerResizingChanged();
    Q_EMIT updateContainer();
}

void BaseInstanceViewRootItem::setshowDraggableHeader(bool value)
{
    if (_showDraggableHeader == value)
        return;
    _showDraggableHeader = value;
    Q_EMIT showDraggableHeaderChanged();
    Q_EMIT updateContainer();
}

// Shared by both hover setters. hovered() is read before and after the flag is written, so
// hoveredChanged comes only when the overall result moves, and after the flag's own signal.
void BaseInstanceViewRootItem::_setHoverFlag(bool& flag, bool value, void (BaseInstanceViewRootItem::*signal)())
{
    if (flag == value)
        return;
    const bool wasHovered = hovered();
    flag = value;
    Q_EMIT(this->*signal)();
    if (hovered() != wasHovered)
        Q_EMIT hoveredChanged();
}

void BaseInstanceViewRootItem::setrealHovered(bool value)
{
    _setHoverFlag(_realHovered, value, &BaseInstanceViewRootItem::realHoveredChanged);
}

void BaseInstanceViewRootItem::setforceHovered(bool value)
{
    _setHoverFlag(_forceHovered, value, &BaseInstanceViewRootItem::forceHoveredChanged);
}

void BaseInstanceViewRootItem::setpressed(bool value)
{
    if (_pressed != value) {
        _pressed = value;
        Q_EMIT pressedChanged();
    }
}

void BaseInstanceViewRootItem::setdragged(bool value)
{
    if (_dragged != value) {
        _dragged = value;
        Q_EMIT draggedChanged();
    }
}

// Read from the instance on each call, with no copy kept here; false without an instance.
// _watchInstance() relays the instance's signal so that bindings read it again.
bool BaseInstanceViewRootItem::selected() const
{
    const SystemViewBaseInstance* instance = _getInstance();
    return (instance != nullptr) && instance->selected();
}

bool BaseInstanceViewRootItem::locked() const
{
    const SystemViewBaseInstance* instance = _getInstance();
    return (instance != nullptr) && instance->locked();
}

void BaseInstanceViewRootItem::setpaletteButtonActiveFocusOnPress(bool value)
{
    if (_paletteButtonActiveFocusOnPress != value) {
        _paletteButtonActiveFocusOnPress = value;
        Q_EMIT paletteButtonActiveFocusOnPressChanged();
    }
}

void BaseInstanceViewRootItem::selectInstance(bool multiSelection)
{
    if (SystemViewBaseInstance* instance = _getInstance())
        SystemViewManager::instance().selectInstance(instance, multiSelection);
}

void BaseInstanceViewRootItem::openPalette()
{
    SystemViewBaseInstance* instance = _getInstance();
    // The interaction context is looked up by system view, so an instance that is in none cannot
    // open a palette.
    if ((instance == nullptr) || (instance->systemView() == nullptr))
        return;
    SystemViewManager::instance()._getOrCreateContextForSystemView(instance->systemView())->openPalette(instance);
}

void BaseInstanceViewRootItem::closePalette()
{
    SystemViewBaseInstance* instance = _getInstance();
    if ((instance == nullptr) || (instance->systemView() == nullptr))
        return;
    SystemViewManager::instance()._getOrCreateContextForSystemView(instance->systemView())->closePalette(instance);
}

void BaseInstanceViewRootItem::deleteInstance()
{
    if (SystemViewBaseInstance* instance = _getInstance())
        SystemViewManager::instance().deleteInstance(instance);
}

void BaseInstanceViewRootItem::componentComplete()
{
    ZqDropSubArea::componentComplete();
    setisComplete(true);
}

// Replaces all instance connections at once. It empties the list that the subclasses extend, so
// they must call it before appending their own; called afterwards it would drop those too. Null
// just disconnects.
void BaseInstanceViewRootItem::_watchInstance(SystemViewBaseInstance* instance)
{
    for (const QMetaObject::Connection& connection : std::as_const(_instanceConnections))
        disconnect(connection);
    _instanceConnections.clear();
    if (instance == nullptr)
        return;
    // Signal connected to signal: selected() and locked() read the instance, so its changes need
    // only be passed on.
    _instanceConnections.append(connect(instance, &SystemViewBaseInstance::selectedChanged, this,
                                        &BaseInstanceViewRootItem::selectedChanged));
    _instanceConnections.append(connect(instance, &SystemViewBaseInstance::lockedChanged, this,
                                        &BaseInstanceViewRootItem::lockedChanged));
}

// Emitted without comparing old and new values: another instance may differ in any of them, and
// the former state is not remembered.
void BaseInstanceViewRootItem::_emitInstanceSignals()
{
    Q_EMIT instanceChanged();
    Q_EMIT selectedChanged();
    Q_EMIT lockedChanged();
}

// BaseClassInstanceViewRootItem ----------------------------------------------

BaseClassInstanceViewRootItem::BaseClassInstanceViewRootItem(QQuickItem* parent)
    : BaseInstanceViewRootItem(parent)
{
}

BaseClassInstanceViewRootItem::~BaseClassInstanceViewRootItem() = default;

void BaseClassInstanceViewRootItem::setinstance(SystemViewClassInstance* instance)
{
    if (_instance == instance)
        return;
    // Must precede the appends below, since it clears the list. It also removes the old instance's
    // destroyed() connection, whose handler would otherwise clear the new instance.
    _watchInstance(instance);
    _instance = instance;
    if (instance != nullptr) {
        _instanceConnections.append(connect(instance, &QObject::destroyed, this,
                                            &BaseClassInstanceViewRootItem::_onInstanceDestroyed));
        // Each of these signals leads to a fresh key list. There are two loops because a braced
        // list needs one element type, and the signals of the two classes have different
        // pointer-to-member types.
        for (auto signal : {&SystemViewClassInstance::canHaveInstancesChanged,
                            &SystemViewClassInstance::agentIsRunningChanged,
                            &SystemViewClassInstance::canChangeIsAgentChanged}) {
            _instanceConnections.append(connect(instance, signal, this, &BaseClassInstanceViewRootItem::_updateKeys));
        }
        for (auto signal : {&SystemViewBaseInstance::hasARunningAgentAncestorChanged,
                            &SystemViewBaseInstance::isAgentChanged}) {
            _instanceConnections.append(connect(instance, signal, this, &BaseClassInstanceViewRootItem::_updateKeys));
        }
    }
    // Also runs for null, which brings back the basic keys; they are in place before
    // instanceChanged is emitted.
    _updateKeys();
    _emitInstanceSignals();
}

void BaseClassInstanceViewRootItem::updateInstance(SystemViewBaseInstance* instance)
{
    setinstance(qobject_cast<SystemViewClassInstance*>(instance));
}

SystemViewBaseInstance* BaseClassInstanceViewRootItem::_getInstance() const
{
    return _instance;
}

void BaseClassInstanceViewRootItem::_updateKeys()
{
    setkeys(keysForGroup(_instance));
}

// Runs while the instance is being destroyed, so its group methods must not be called any more:
// the pointer is cleared first, and _updateKeys() then sees null and returns to the basic keys.
void BaseClassInstanceViewRootItem::_onInstanceDestroyed()
{
    _watchInstance(nullptr);
    _instance = nullptr;
    _updateKeys();
    Q_EMIT instanceChanged();
}

// BaseToolInstanceViewRootItem -----------------------------------------------

BaseToolInstanceViewRootItem::BaseToolInstanceViewRootItem(QQuickItem* parent)
    : BaseInstanceViewRootItem(parent)
{
}

BaseToolInstanceViewRootItem::~BaseToolInstanceViewRootItem() = default;

void BaseToolInstanceViewRootItem::setinstance(SystemViewToolInstance* instance)
{
    if (_instance == instance)
        return;
    _watchInstance(instance);
    _instance = instance;
    if (instance != nullptr) {
        _instanceConnections.append(connect(instance, &QObject::destroyed, this,
                                            &BaseToolInstanceViewRootItem::_onInstanceDestroyed));
    }
    _emitInstanceSignals();
}

void BaseToolInstanceViewRootItem::updateInstance(SystemViewBaseInstance* instance)
{
    setinstance(qobject_cast<SystemViewToolInstance*>(instance));
}

SystemViewBaseInstance* BaseToolInstanceViewRootItem::_getInstance() const
{
    return _instance;
}

void BaseToolInstanceViewRootItem::_onInstanceDestroyed()
{
    // Emptying the list also removes the connection that is calling this slot, which Qt permits.
    _watchInstance(nullptr);
    _instance = nullptr;
    Q_EMIT instanceChanged();
}

// BaseGroupToolInstanceViewRootItem ------------------------------------------

BaseGroupToolInstanceViewRootItem::BaseGroupToolInstanceViewRootItem(QQuickItem* parent)
    : BaseInstanceViewRootItem(parent)
{
}

BaseGroupToolInstanceViewRootItem::~BaseGroupToolInstanceViewRootItem() = default;

// Works like the class root, but the keys hang on a single watched signal,
// hasARunningAgentAncestorChanged.
void BaseGroupToolInstanceViewRootItem::setinstance(SystemViewGroupToolInstance* instance)
{
    if (_instance == instance)
        return;
    _watchInstance(instance);
    _instance = instance;
    if (instance != nullptr) {
        _instanceConnections.append(connect(instance, &QObject::destroyed, this,
                                            &BaseGroupToolInstanceViewRootItem::_onInstanceDestroyed));
        _instanceConnections.append(connect(instance, &SystemViewBaseInstance::hasARunningAgentAncestorChanged, this,
                                            &BaseGroupToolInstanceViewRootItem::_updateKeys));
    }
    _updateKeys();
    _emitInstanceSignals();
}

void BaseGroupToolInstanceViewRootItem::updateInstance(SystemViewBaseInstance* instance)
{
    setinstance(qobject_cast<SystemViewGroupToolInstance*>(instance));
}

SystemViewBaseInstance* BaseGroupToolInstanceViewRootItem::_getInstance() const
{
    return _instance;
}

void BaseGroupToolInstanceViewRootItem::_updateKeys()
{
    // Rebuilt from scratch, so no key of an earlier instance survives.
    setkeys(keysForGroup(_instance));
}

void BaseGroupToolInstanceViewRootItem::_onInstanceDestroyed()
{
    _watchInstance(nullptr);
    // Cleared before _updateKeys(), which would otherwise query an object whose derived parts are
    // already destroyed.
    _instance = nullptr;
    _updateKeys();
    Q_EMIT instanceChanged();
}
