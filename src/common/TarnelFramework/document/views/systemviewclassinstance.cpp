/*
 * Ties an instance shown in a system view to its library class: it lists the class's IOs and
 * services, follows the class's changes, and computes height and IO positions from the listed
 * rows. One followers object per class holds the connections to that class and relays each signal
 * to the registered instances. IOs and services start as pending entries, with null places
 * standing for IOs in the lists, so rows can be counted before anything is made. A controller may
 * be attached and can take over the minimum height. The binding set by setclassObject() has to be
 * undone before the class pointer is dropped, and the destructor takes parts down in a fixed
 * order. The pattern root variant, at the end, also reports its geometry changes back to the
 * class.
 */
#include "systemviewclassinstance.h"

#include <QDebug>
#include <QSignalBlocker>

#include <algorithm>
#include <cassert>
#include <functional>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewfollowers_p.h>
#include <TarnelFramework/document/views/systemviewnumbers_p.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_update_commands.h>

namespace {
// Margins of the IO rows and of the content below the header band.
constexpr double s_classInstanceIOsTopMargin = 8;
// With the IO margin of 8 set beside it, the first IO row starts 62 + 8 = 70 below the top of the
// group; both the minimum height and the IO positions add these two margins.
constexpr double s_classInstanceContentTopMargin = 62;
constexpr double s_classInstanceWidth = 250;
// Only a starting height: the constructor ends by computing the minimum height, which may ask for
// more when the class has many IOs.
constexpr double s_classInstanceHeight = 100;

// Colour and icon: an explicit value, else the class's. Each returns whether
// the value shown changed.
bool s_classInstanceSetExplicit(int& stored, bool& isExplicit, int value, int classValue)
{
    if (value != stored) {
        stored = value;
        isExplicit = true;
        return true;
    }
    // The stored value is the same but may not have been the one shown. With 3 stored, a class
    // value of 5 and no explicit flag, setting 3 turns the display from 5 to 3 and returns true;
    // with the flag already set, nothing moves.
    if (isExplicit)
        return false;
    isExplicit = true;
    return classValue != stored;
}

bool s_classInstanceResetExplicit(const int& stored, bool& isExplicit, int classValue)
{
    if (!isExplicit)
        return false;
    // The stored value is kept and merely stops being shown. With 3 stored and a class value of 5
    // the display goes back to 5, so the result is true; with a class value of 3 it is false, and
    // no signal is due although the flag changed.
    isExplicit = false;
    return classValue != stored;
}
} // namespace


/// The instances of one class (see SystemViewFollowers).
class SystemViewClassInstanceFollowers
    : public SystemViewFollowers<SystemViewClassInstance, &SystemViewClassInstance::_classFollowerIndex>
{
public:
    // The class is connected to once here, not once per instance: each lambda passes the signal on
    // to the registered instances through tell(). An instance that is not added, or that has been
    // removed, hears nothing from its class.
    explicit SystemViewClassInstanceFollowers(Class* classObject)
        : SystemViewFollowers(classObject)
    {
        connect(classObject, &PackageOrElement::uuidChanged, this, [this](const QString& value) {
            tell([&value](SystemViewClassInstance* instance) { instance->_classUuid = value; });
        });
        connect(classObject, &QObject::destroyed, this, [this]() {
            // What the instances had not made goes with the class: its members going afterwards concern none.
            _classGone = true;
            tell(std::mem_fn(&SystemViewClassInstance::_onClassObjectDestroyed));
        });
        connect(classObject, &PackageOrClass::colorChanged, this,
                [this]() { tell(std::mem_fn(&SystemViewClassInstance::colorChanged)); });
        connect(classObject, &PackageOrClass::iconChanged, this,
                [this]() { tell(std::mem_fn(&SystemViewClassInstance::iconChanged)); });
        connect(classObject, &Class::recomputeConflicts, this,
                [this]() { tell(std::mem_fn(&SystemViewClassInstance::recomputeConflictsRequest)); });
        // Both are announced because canHaveInstances() refuses pattern instances: a class gaining
        // or losing its pattern can change the two answers together.
        connect(classObject, &Class::patternChanged, this, [this]() {
            tell([](SystemViewClassInstance* instance) {
                instance->_notifyIsPatternInstanceChanged();
                Q_EMIT instance->canHaveInstancesChanged();
            });
        });
        connect(classObject, &Class::instanceCanHaveChildrenChanged, this,
                [this]() { tell(std::mem_fn(&SystemViewClassInstance::canHaveInstancesChanged)); });
    }

    static SystemViewClassInstanceFollowers* of(Class* classObject, bool create)
    {
        return SystemViewFollowers::of<SystemViewClassInstanceFollowers>(classObject, create);
    }

    /// Nulls, one per IO of @p ios, shared by every instance listing them as IOs not made yet. @p kind: 0 inputs,
    /// 1 outputs.
    const QList<SystemViewIO*>& placesFor(int kind, const QList<IO*>& ios)
    {
        QList<SystemViewIO*>& places = _places[kind];
        // The places are all null and carry nothing of the IO they stand for, so the size alone
        // decides whether the kept list still fits. If a class goes from 4 inputs to 5, the next
        // caller gets a fresh list of 5 nulls, while instances already listed keep their own rows.
        if (places.size() != ios.size())
            places = QList<SystemViewIO*>(ios.size(), nullptr);
        return places;
    }

    /// Each IO or service of the class that an instance lists without having made it is watched: as it goes,
    /// the instances forget it. Instances made one after another from an unchanged class share its lists:
    /// each list is looked at once. @p kind: 0 inputs, 1 outputs.
    void watch(int kind, const QList<IO*>& ios) { _watch(_watchedIOs[kind], ios); }
    void watch(const QList<Service*>& services) { _watch(_watchedServices, services); }

private:
    template<typename Member>
    void _watch(QList<Member*>& seen, const QList<Member*>& members)
    {
        // The list seen last is held: its data cannot be freed and given to another list meanwhile.
        if (members.isEmpty() || (members.constData() == seen.constData()))
            return;
        seen = members;
        for (Member* member : members) {
            // A member is connected once, however many lists it appears in: after a list of a and
            // b, a new list of a, b and c adds a connection for c only. A second connection would
            // make the instances handle the same destruction twice.
            if ((member == nullptr) || _watched.contains(member))
                continue;
            _watched.insert(member);
            connect(member, &QObject::destroyed, this, [this](QObject* gone) {
                // The address is dropped from the set as the member goes, since a later member may
                // be allocated at the same address and must then be watched anew. Here the object
                // is already reduced to its QObject part, so it serves only as an address to
                // compare.
                _watched.remove(gone);
                if (!_classGone)
                    tell([gone](SystemViewClassInstance* instance) { instance->_forgetPendingClassMember(gone); });
            });
        }
    }

    QList<SystemViewIO*> _places[2];
    QSet<const QObject*> _watched;
    QList<IO*> _watchedIOs[2];
    QList<Service*> _watchedServices;
    bool _classGone = false;
};


SystemViewClassInstance::SystemViewClassInstance(const QString& uuid, Class* classObject, QObject* parent)
    // Instances refuse an empty UUID at construction: an instance without one takes it afterwards.
    : SystemViewBaseResizableGroupWithImplicitIOsInstance(uuid.isEmpty() ? QStringLiteral("_") : uuid, parent)
{
    assert(classObject != nullptr && "classObject");
    // Puts back the empty UUID that the caller gave; the base was constructed with "_" only to get
    // past its refusal.
    if (uuid.isEmpty())
        forceUUID(QString());
    // Nothing can be connected to an instance still being made: what it sets below is not announced (a file
    // of thousands of instances would emit some twenty signals for each, to no receiver).
    const QSignalBlocker unannounced(this);
    // Margins, size and rows are set one by one below: the geometry that follows from them is computed once,
    // at the end.
    _holdsGeometryUpdates = true;
    // The minimums are set before the size, so the width and height that follow are applied to a
    // group whose limits are already those of a class instance: at least 110 by 100.
    _setGroupMinimumWidth(std::max(defaultGroupMinimumWidth(), 110.0));
    _setGroupMinimumHeight(std::max(defaultGroupMinimumHeight(), 100.0));
    setiosTopMargin(s_classInstanceIOsTopMargin);
    setcontentTopMargin(s_classInstanceContentTopMargin);
    if (_setWidth(s_classInstanceWidth))
        _notifyGeometryChanged();
    if (_setHeight(s_classInstanceHeight))
        _notifyGeometryChanged();
    setcanDisplayName(true);
    setcanOpenCodeGeneration(true);
    setcanOpenLibrary(true);
    setcanOpenPalette(true);

    _triggersDue = classObject->instanceHasTriggers();
    setsimulationDuration(DEFAULT_SIMULATION_DURATION);
    _connectToIOChanges();

    setclassObject(classObject);
    // The hold has to be lifted before the call below: _updateMinimumHeight() returns at once
    // while it is set, and the new instance would keep a height that ignores its IO rows.
    _holdsGeometryUpdates = false;
    _updateMinimumHeight();
}


SystemViewClassInstance::SystemViewClassInstance(Class* classObject, QObject* parent)
    : SystemViewClassInstance(QString(), classObject, parent)
{
}


void SystemViewClassInstance::_onHasARunningAgentAncestorChanged()
{
    SystemViewBaseResizableGroupWithImplicitIOsInstance::_onHasARunningAgentAncestorChanged();
    Q_EMIT canHaveInstancesChanged();
}


void SystemViewClassInstance::_onNameChanged()
{
    SystemViewBaseResizableGroupWithImplicitIOsInstance::_onNameChanged();
    // The services this instance shows are its children: it tells them of its renames (see SystemViewService).
    // Those not made yet take the name when made.
    for (SystemViewService* service : std::as_const(_services))
        service->_updateInstanceServiceName();
}


// The order matters. The timer and the connections that react to changes go first, so that
// emptying the lists does not set off work on a half-dismantled instance. Links go before their
// IOs, and the class is left only after the running counts have been given back to it.
SystemViewClassInstance::~SystemViewClassInstance()
{
    if (_taskTimer != nullptr)
        _taskTimer->stop();
    if (_tracksIOCounts)
        _disconnectToIOChanges();
    if (_runningAgentsInfo.madeModel() != nullptr)
        disconnect(_runningAgentsInfo.madeModel(), nullptr, this, nullptr);
    _unsubscribeFromAllChildren();
    // Links go before the IOs they end on.
    _clearLinks();

    if (_controller != nullptr) {
        // Detached without recomputing a layout that is going away.
        SystemViewClassInstanceController* controller = _controller;
        // Without this disconnection, deleting the controller would run _oncontrollerDestroyed(),
        // which connects to the IO counts again and announces the controller's loss a second time.
        // The member is nulled before the signal, so a receiver reading it finds no controller
        // instead of one about to be deleted.
        disconnect(controller, nullptr, this, nullptr);
        _controller = nullptr;
        Q_EMIT controllerChanged();
        delete controller;
    }

    _deleteClassIOsAndServices();
    _agentInputs.deleteAllItems();
    _agentOutputs.deleteAllItems();
    // The class counts its running instances: give back the count of every record still registered.
    for (RunningAgentInfo* agentInfo : _runningAgentsInfo) {
        disconnect(agentInfo, nullptr, this, nullptr);
        if (_classObject != nullptr)
            _classObject->decrementRunningClassInstances();
    }
    _runningAgentsInfo.deleteAllItems();
    for (EncounteredAgentsOnHost* group : _allEncounteredAgentsOnHost)
        disconnect(group, nullptr, this, nullptr);
    _allEncounteredAgentsOnHost.deleteAllItems();
    _encounteredAgentsOnHostAttachedToTarnel = nullptr;
    _encounteredAgentsOnHostByHost.clear();
    // Pending groups are deleted separately from those in the list emptied above. A group must
    // therefore be in one of the two and never in both, or it would be deleted twice.
    qDeleteAll(_pendingEncounteredAgentsOnHost);
    _pendingEncounteredAgentsOnHost.clear();
    _pendingEncounteredAgentsOnHostKeys.clear();

    // A non-null class pointer means that this instance is registered with the followers of that
    // class, which is why the result is used without a null check. If the class went first,
    // _onClassObjectDestroyed() has nulled the pointer and there is nothing to leave.
    if (_classObject != nullptr)
        SystemViewClassInstanceFollowers::of(_classObject, false)->remove(this);
    for (const QList<Conflict*>& conflicts : std::as_const(_conflictsByAgent))
        qDeleteAll(conflicts);
    _conflictsByAgent.clear();

    // The trigger is detached from its owner, then the member is nulled and the change announced,
    // and only then is it deleted: no receiver can reach a deleted trigger through this instance.
    if (_triggerIn != nullptr) {
        SystemViewTriggerIO* trigger = _triggerIn;
        trigger->setowner(nullptr);
        _triggerIn = nullptr;
        Q_EMIT triggerInChanged();
        delete trigger;
    }
    if (_triggerOut != nullptr) {
        SystemViewTriggerIO* trigger = _triggerOut;
        trigger->setowner(nullptr);
        _triggerOut = nullptr;
        Q_EMIT triggerOutChanged();
        delete trigger;
    }
}


// Class binding ----------------------------------------------------------------

void SystemViewClassInstance::setclassObject(Class* classObject)
{
    if (_classObject == classObject)
        return;
    // The old class is left before its IOs and services are deleted, so none of its signals can
    // reach the instance while the lists are being emptied. The pending entries go too, as they
    // point at members of the old class.
    if (_classObject != nullptr) {
        SystemViewClassInstanceFollowers::of(_classObject, false)->remove(this);
        _deleteClassIOsAndServices();
    }
    _classObject = classObject;
    if (_classObject != nullptr) {
        // A copy, kept in step by the followers. It still names the class after the class object
        // has been destroyed, when the pointer is null.
        _classUuid = _classObject->uuid();
        SystemViewClassInstanceFollowers::of(_classObject, true)->add(this);
        // The flag is set directly because setisAgent() refuses when the class does not let its
        // instances change it. It is only ever raised here: moving from an agent class to one that
        // is not an agent by default leaves it on. The branch without a class also needs the
        // direct way, since canChangeIsAgent() is then false.
        if (_classObject->instanceIsAgentByDefault() && !_isAgent)
            _setIsAgent(true);

        // Listed, not made: each IO and the services are made when first asked for.
        _listClassMembersPending();
    } else {
        _setIsAgent(false);
    }

    // Not told while the instance is being made (see the constructor): a blocked signal still costs the
    // search for its receivers, and a file makes thousands of instances.
    const bool announced = !signalsBlocked();
    if (announced && !_colorIsExplicit)
        Q_EMIT colorChanged();
    if (announced && !_iconIsExplicit)
        Q_EMIT iconChanged();
    _updateMinimumHeight();
    if (announced)
        Q_EMIT classObjectChanged();
    _notifyIsPatternInstanceChanged();
    if (!announced)
        return;
    Q_EMIT canHaveInstancesChanged();
    Q_EMIT canChangeIsAgentChanged();
    Q_EMIT cornerResizingPreservesAspectRatioChanged();
}


void SystemViewClassInstance::_listClassMembersPending()
{
    // Keeps the rule that the rest relies on: for each direction, the pending IOs and the listed
    // places have the same length and order, and a null place at an index means that the pending
    // IO at that index is still to be made. A class with 4 inputs gives 4 null places, so the
    // count is already right for the layout.
    auto* followers = SystemViewClassInstanceFollowers::of(_classObject, true);
    for (IOType::Value type : {IOType::INPUT, IOType::OUTPUT}) {
        const int kind = _pendingIndex(type);
        const QList<IO*> ios = (type == IOType::INPUT) ? _classObject->getInputs() : _classObject->getOutputs();
        ClassIOList& list = _classIOList(type);
        // One insertion: an emptied list takes the items' data as it is.
        list.clear();
        // A model in use must not show null rows, so every IO is made now and appended in one go.
        // Nothing is recorded as pending for this direction, and the loop moves on to the next
        // one.
        if (list.hasModel()) {
            // Someone holds the model: its rows are the IOs themselves.
            QList<SystemViewIO*> made;
            made.reserve(ios.size());
            for (IO* io : ios)
                made.append(_createIO(io));
            list.append(made);
            continue;
        }
        followers->watch(kind, ios);
        list.append(followers->placesFor(kind, ios));
        _pendingClassIOs[kind] = ios;
    }
    _services.clear();
    _pendingServices = _classObject->getServices();
    followers->watch(_pendingServices);
    // Services have no null places: their list stays empty until they are made, and this flag
    // alone tells an instance with services still due from one whose class has none. It is set
    // before _makeServices(), which may run right below when a model is held.
    _servicesDue = true;
    if (_services.hasModel())
        _makeServices();
}


// Used both when the class is replaced and when it is destroyed, so it asks nothing of the class.
// Pending entries are dropped along with the places they match; keeping them would pair old IOs
// with the rows of the next class.
void SystemViewClassInstance::_deleteClassIOsAndServices()
{
    // Those not made yet are forgotten.
    for (QList<IO*>& pending : _pendingClassIOs)
        pending = QList<IO*>();
    _pendingServices = QList<Service*>();
    _servicesDue = false;
    // The instance's own parts, each listed once: deleting one deletes no other (nor a null place).
    _inputs.deleteAllIndependentItems();
    _outputs.deleteAllIndependentItems();
    _services.deleteAllIndependentItems();
}


void SystemViewClassInstance::_forgetPendingClassMember(const QObject* member)
{
    for (IOType::Value type : {IOType::INPUT, IOType::OUTPUT}) {
        QList<IO*>& pending = _pendingClassIOs[_pendingIndex(type)];
        ClassIOList& list = _classIOList(type);
        // Walks backwards so that a removal does not shift the indexes still to be visited, and
        // removes from both lists at the same index to keep them aligned. With a, b and c pending
        // and only b made, losing c leaves two rows, while losing b changes nothing here because
        // its place is no longer null.
        for (qsizetype index = pending.size() - 1; index >= 0; --index) {
            if ((pending.at(index) == member) && (list.at(index) == nullptr)) {
                pending.removeAt(index);
                list.removeAt(index);
            }
        }
    }
    // The member is already being destroyed, so only addresses are compared and nothing is read
    // through the pointer. The cast makes both sides addresses of the QObject part.
    if (_servicesDue)
        _pendingServices.removeIf([member](Service* service) { return static_cast<QObject*>(service) == member; });
}


void SystemViewClassInstance::_onClassObjectDestroyed()
{
    // The followers go with the class.
    _classFollowerIndex = -1;
    qWarning().noquote() << QStringLiteral("Something went wrong: class of instance (uuid=%1) has been destroyed")
                                .arg(uuid());
    // Nulled before the deletions and signals below, so that receivers asking for the colour, icon
    // or flags get the answers for an instance without a class instead of reading a dying object.
    // The instance does not remove itself from the followers, which are calling it at this moment.
    _classObject = nullptr;
    _deleteClassIOsAndServices();
    Q_EMIT classObjectChanged();
    _notifyIsPatternInstanceChanged();
    Q_EMIT canHaveInstancesChanged();
    Q_EMIT canChangeIsAgentChanged();
}


// Colour, icon, name, comment --------------------------------------------------

SystemDocumentColor::Value SystemViewClassInstance::color() const
{
    if (_colorIsExplicit)
        return static_cast<SystemDocumentColor::Value>(_color);
    if (_classObject != nullptr)
        return _classObject->color();
    return SystemDocumentColor::GREY;
}


void SystemViewClassInstance::setcolor(SystemDocumentColor::Value value)
{
    const int classColor = (_classObject != nullptr) ? _classObject->color() : SystemDocumentColor::GREY;
    if (s_classInstanceSetExplicit(_color, _colorIsExplicit, value, classColor))
        Q_EMIT colorChanged();
}


QUndoCommand* SystemViewClassInstance::getUndoRedoCommandToSetColor(SystemDocumentColor::Value color)
{
    return new UpdateInstanceColorCommand(this, color);
}


void SystemViewClassInstance::resetcolor()
{
    const int classColor = (_classObject != nullptr) ? _classObject->color() : SystemDocumentColor::GREY;
    if (s_classInstanceResetExplicit(_color, _colorIsExplicit, classColor))
        Q_EMIT colorChanged();
}


SystemDocumentIcon::Value SystemViewClassInstance::icon() const
{
    if (_iconIsExplicit)
        return static_cast<SystemDocumentIcon::Value>(_icon);
    if (_classObject != nullptr)
        return _classObject->icon();
    return SystemDocumentIcon::ICON_CLASS;
}


void SystemViewClassInstance::seticon(SystemDocumentIcon::Value value)
{
    const int classIcon = (_classObject != nullptr) ? _classObject->icon() : SystemDocumentIcon::ICON_CLASS;
    if (s_classInstanceSetExplicit(_icon, _iconIsExplicit, value, classIcon))
        Q_EMIT iconChanged();
}


void SystemViewClassInstance::reseticon()
{
    const int classIcon = (_classObject != nullptr) ? _classObject->icon() : SystemDocumentIcon::ICON_CLASS;
    if (s_classInstanceResetExplicit(_icon, _iconIsExplicit, classIcon))
        Q_EMIT iconChanged();
}


void SystemViewClassInstance::setcomment(const QString& comment)
{
    if (_comment == comment)
        return;
    _comment = comment;
    Q_EMIT commentChanged();
}


void SystemViewClassInstance::setname(const QString& name)
{
    SystemViewBaseResizableGroupWithImplicitIOsInstance::setname(cleanName(name));
}


QString SystemViewClassInstance::cleanName(const QString& name)
{
    return TarnelUtils::cleanSystemViewInstanceName(name);
}


// Agent flag and derived flags -----------------------------------------------

void SystemViewClassInstance::setisAgent(bool value)
{
    if (value == _isAgent)
        return;
    if (!canChangeIsAgent()) {
        qWarning() << "Can not change isAgent flag of instance" << uuid();
        return;
    }
    _setIsAgent(value);
}


// Changes the flag without asking the class, for callers that follow the class itself; outside
// requests go through setisAgent(). The flag is stored before the links, the view and the signals
// are told, so whoever reads it back sees the new value. As equal values return early, the pair
// passed on is always old then new: false, true when it becomes an agent.
void SystemViewClassInstance::_setIsAgent(bool value)
{
    if (value == _isAgent)
        return;
    _isAgent = value;
    _tellLinksIsAgentChanged();
    Q_EMIT isAgentChanged();
    if (_registeredView != nullptr)
        _registeredView->_onClassInstanceIsAgentToggled(this, !value, value);
    Q_EMIT isAgentToggled(!value, value);
}


bool SystemViewClassInstance::canChangeIsAgent() const
{
    return (_classObject != nullptr) && _classObject->instanceCanChangeIsAgent();
}


bool SystemViewClassInstance::isPureAgent() const
{
    // Without a class, canChangeIsAgent() is false, so an instance whose agent flag is still set
    // counts as a pure agent.
    return _isAgent && !canChangeIsAgent();
}


bool SystemViewClassInstance::isPatternInstance() const
{
    return !isPatternRoot() && (_classObject != nullptr) && _classObject->hasPattern();
}


// A pattern root and an ordinary instance of the same class answer differently: if the class has a
// pattern, the ordinary instance is refused outright, while the root goes on to what the class
// allows.
bool SystemViewClassInstance::canHaveInstances() const
{
    if (!isPatternRoot() && isPatternInstance())
        return false;
    return (_classObject != nullptr) && _classObject->instanceCanHaveChildren();
}


bool SystemViewClassInstance::canHaveAgentInstances() const
{
    if (!canHaveInstances())
        return false;
    if (!_isAgent)
        return SystemViewBaseResizableGroupWithImplicitIOsInstance::canHaveAgentInstances();
    // An agent may take agent instances only while its own flag could still be switched off and no
    // running agent is recorded for it; a single record is enough to refuse.
    return canChangeIsAgent() && _runningAgentsInfo.isEmpty();
}


// One launchable source is enough, be it the controller or any group of encountered agents. With
// neither a controller nor groups the answer is false.
bool SystemViewClassInstance::canBeLaunched() const
{
    if ((_controller != nullptr) && _controller->canBeLaunched())
        return true;
    return std::any_of(_allEncounteredAgentsOnHost.begin(), _allEncounteredAgentsOnHost.end(),
                       [](const EncounteredAgentsOnHost* group) { return group->canBeLaunched(); });
}


// Controller ------------------------------------------------------------------

void SystemViewClassInstance::setcontroller(SystemViewClassInstanceController* controller)
{
    // Keeps one source for the minimum height: either the controller defines it, or the IO counts
    // are tracked. Going from a controller that defines it to one that does not, or to none,
    // starts the tracking again further down. A controller has to give the same answer from
    // definesMinimumHeight() for as long as it is attached, as the disconnection depends on it.
    // The previous controller is released, not deleted.
    if (_controller == controller)
        return;
    if (_controller != nullptr) {
        disconnect(_controller, &QObject::destroyed, this, &SystemViewClassInstance::_oncontrollerDestroyed);
        if (_controller->definesMinimumHeight())
            disconnect(_controller, &SystemViewClassInstanceController::minimumHeightChanged, this,
                       &SystemViewClassInstance::_updateMinimumHeight);
        disconnect(_controller, &SystemViewClassInstanceController::canBeLaunchedChanged, this,
                   &SystemViewClassInstance::canBeLaunchedChanged);
    }
    _controller = controller;
    if (_controller != nullptr) {
        connect(_controller, &QObject::destroyed, this, &SystemViewClassInstance::_oncontrollerDestroyed);
        if (_controller->definesMinimumHeight()) {
            connect(_controller, &SystemViewClassInstanceController::minimumHeightChanged, this,
                    &SystemViewClassInstance::_updateMinimumHeight);
            if (_tracksIOCounts)
                _disconnectToIOChanges();
        }
        connect(_controller, &SystemViewClassInstanceController::canBeLaunchedChanged, this,
                &SystemViewClassInstance::canBeLaunchedChanged);
    }
    if (((_controller == nullptr) || !_controller->definesMinimumHeight()) && !_tracksIOCounts)
        _connectToIOChanges();
    _updateMinimumHeight();
    Q_EMIT canBeLaunchedChanged();
    Q_EMIT controllerChanged();
}


void SystemViewClassInstance::_oncontrollerDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _controller = nullptr;
    // The controller can no longer be asked whether it defined the height, so the tracking flag
    // decides. Qt drops the connections of a destroyed object by itself, which leaves none to undo
    // here.
    if (!_tracksIOCounts)
        _connectToIOChanges();
    Q_EMIT controllerChanged();
}


void SystemViewClassInstance::onAllLinksReady()
{
    // Unlike other groups, the children's own links are not our business here.
    if (_controller != nullptr)
        _controller->onAllLinksReady();
}


// Layout ------------------------------------------------------------------------

double SystemViewClassInstance::_computeMinimumHeight()
{
    // A controller that defines the height replaces the row count altogether, but still cannot go
    // below 100.
    if ((_controller != nullptr) && _controller->definesMinimumHeight())
        return std::max(_controller->minimumHeight(), 100.0);
    const qsizetype inputRows = _inputs.count() + _agentInputs.count() + implicitInputsList().count();
    const qsizetype outputRows = _outputs.count() + _agentOutputs.count() + implicitOutputsList().count();
    // Inputs and outputs face each other, so the longer side decides: 5 inputs and 3 outputs need
    // 5 rows. With the constructor's margins and the default bottom IO margin, that is 8 + 62 + 3
    // = 73 plus 5 row heights and the bottom content margin. IOs not made yet count as well,
    // through their null places.
    const qsizetype rows = std::max(inputRows, outputRows);
    double result = defaultGroupMinimumHeight();
    if (rows > 0)
        result = std::max(result, iosTopMargin() + contentTopMargin() + IO_ROW_HEIGHT * static_cast<double>(rows)
                                      + iosBottomMargin() + contentBottomMargin());
    return std::max(result, 100.0);
}


QPointF SystemViewClassInstance::getPaintPositionOfTriggerOrIO(SystemViewBaseIO* io) const
{
    return defaultGetPaintPositionOfTriggerOrIO(io);
}


// Positions are relative to the group: inputs at x = 0, outputs at its full width. Rows run
// through class IOs, then agent IOs, then implicit ones, the same three lists that
// _computeMinimumHeight() counts; a list added to one has to be added to the other, or IOs would
// fall outside the height reserved for them.
QPointF SystemViewClassInstance::defaultGetPaintPositionOfTriggerOrIO(SystemViewBaseIO* io) const
{
    assert(io != nullptr && "io");
    if (io->isTrigger())
        return QPointF(io->isInput() ? 0 : width(), HEADER_HEIGHT);
    auto* viewIO = qobject_cast<SystemViewIO*>(io);
    assert(viewIO != nullptr && "viewIO");
    const bool input = viewIO->isInput();
    const auto& classIOs = input ? _inputs : _outputs;
    const auto& agentIOs = input ? _agentInputs : _agentOutputs;
    const QList<SystemViewIO*>& implicitIOs = input ? implicitInputsList() : implicitOutputsList();
    qsizetype row = 0;
    if (viewIO->isImplicit()) {
        // With 3 class inputs and 2 agent inputs, the implicit input at index 1 is on row 3 + 2 +
        // 1 = 6. An IO that is not listed has index -1, which is raised to 0 so that it takes the
        // first implicit row instead of overlapping the one before.
        row = classIOs.count() + agentIOs.count() + std::max<qsizetype>(implicitIOs.indexOf(viewIO), 0);
    } else if (agentIOs.contains(viewIO)) {
        row = classIOs.count() + agentIOs.indexOf(viewIO);
    } else {
        row = std::max<qsizetype>(classIOs.indexOf(viewIO), 0);
    }
    // The middle of the row: with margins of 8 and 62, row 0 is half a row height below 70.
    const double y = static_cast<double>(row) * IO_ROW_HEIGHT + IO_ROW_HEIGHT / 2 + iosTopMargin() + contentTopMargin();
    return QPointF(input ? 0 : width(), y);
}


// Pattern root ----------------------------------------------------------------

SystemViewClassPatternRootInstance::SystemViewClassPatternRootInstance(const QString& uuid, Class* classObject,
                                                                       QObject* parent)
    : SystemViewClassInstance(uuid, classObject, parent)
{
    _initPatternRoot();
}


SystemViewClassPatternRootInstance::SystemViewClassPatternRootInstance(Class* classObject, QObject* parent)
    : SystemViewClassInstance(classObject, parent)
{
    _initPatternRoot();
}


SystemViewClassPatternRootInstance::~SystemViewClassPatternRootInstance() = default;


void SystemViewClassPatternRootInstance::_initPatternRoot()
{
    if (_setWidth(250))
        _notifyGeometryChanged();
    if (_setHeight(125))
        _notifyGeometryChanged();
    // Connected after the size is set, so that giving the root its starting size is not reported
    // to the class as a change of its pattern.
    connect(this, &SystemViewBaseInstance::geometryChanged, this,
            &SystemViewClassPatternRootInstance::_onGeometryChanged);
    setcanOpenPalette(false);
    // Built as a plain class instance: the flags that depend on being a pattern root change now.
    Q_EMIT canHaveInstancesChanged();
    _notifyIsPatternInstanceChanged();
}


void SystemViewClassPatternRootInstance::_onGeometryChanged()
{
    // The root can outlive its class, whose destruction nulls the pointer; geometry changes after
    // that concern no pattern.
    if (classObject() != nullptr)
        classObject()->notifyPatternUpdated();
}
