// IOs, services, triggers and the simulated task of class instances.

#include "systemviewclassinstance.h"

#include <QDebug>

#include <algorithm>
#include <cassert>
#include <utility>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/views/systemviewclassinstancecontroller.h>

namespace {

// Guards the agent IO lists, which exist for these two kinds alone. Lookups test it and return
// nothing for another kind, while code that must pick a list asserts it.
bool s_classInstanceIsInputOrOutput(IOType::Value type)
{
    return (type == IOType::INPUT) || (type == IOType::OUTPUT);
}

/// The kind of the instance's list that shows the class IO @p io: inputs, or outputs for every other kind.
IOType::Value s_classInstanceListKind(const IO* io)
{
    return (io->type() == IOType::INPUT) ? IOType::INPUT : IOType::OUTPUT;
}

void s_classInstanceWarnMissingClassIO(IOType::Value type, const QString& name)
{
    qWarning() << "Class does not have an" << IOType::instance().enumToString(type) << "named" << name;
}

// A duration in milliseconds read as a time of day.
// The text is that of QTime's "HH:mm:ss.zzz" (empty outside a day), written digit by digit: every
// instance read formats its duration, and QTime's formats go through a calendar and a locale.
QString s_classInstanceFormatDuration(int milliseconds)
{
    // A day has 86400000 milliseconds, so the largest value with a text is 86399999, giving
    // 23:59:59.999.
    if ((milliseconds < 0) || (milliseconds >= 24 * 3600 * 1000))
        return QString();
    // Two digits three times, three digits once and three separators make 12 characters. The text
    // starts uninitialized, so each place has to be written below.
    QString text(12, Qt::Uninitialized);
    QChar* out = text.data();
    // Writes the digits from last to first, padding with zeros, then moves past them: 5 on two
    // digits gives 05. The caller keeps the value small enough for its digits, as higher ones
    // would be dropped.
    const auto put = [&out](int value, int digits) {
        for (int digit = digits - 1; digit >= 0; --digit, value /= 10)
            out[digit] = QChar(u'0' + value % 10);
        out += digits;
    };
    // For 3725042 the four parts are 1 hour, 62 % 60 = 2 minutes, 3725 % 60 = 5 seconds and 42
    // milliseconds, hence 01:02:05.042. The hours need no modulo, being below 24 already.
    put(milliseconds / 3600000, 2);
    *out++ = u':';
    put((milliseconds / 60000) % 60, 2);
    *out++ = u':';
    put((milliseconds / 1000) % 60, 2);
    *out++ = u'.';
    put(milliseconds % 1000, 3);
    return text;
}

} // namespace


// Gives the list for changing it, making its model if needed. A model made while IO counts are
// tracked gets connected here, since _connectToIOChanges() could not reach it earlier.
ZqCustomItemListModel<SystemViewIO>& SystemViewClassInstance::_agentIOList(IOType::Value type)
{
    assert(s_classInstanceIsInputOrOutput(type) && "type");
    SystemViewListOnDemand<SystemViewIO>& list = (type == IOType::INPUT) ? _agentInputs : _agentOutputs;
    return list.model([this](ZqCustomItemListModel<SystemViewIO>& model) {
        // Connected first, as the lists made with the instance are.
        if (_tracksIOCounts)
            connect(&model, &AbstractZqCustomItemListModel::countChanged, this,
                    &SystemViewClassInstance::_onIOCountChanged);
    });
}


// For reading: hands out the on-demand list itself without asking for its model.
const SystemViewListOnDemand<SystemViewIO>& SystemViewClassInstance::_agentIOs(IOType::Value type) const
{
    assert(s_classInstanceIsInputOrOutput(type) && "type");
    return (type == IOType::INPUT) ? _agentInputs : _agentOutputs;
}


// Class IOs ---------------------------------------------------------------------

SystemViewIO* SystemViewClassInstance::_createIO(IO* io)
{
    assert(io != nullptr && "io");
    auto* viewIO = new SystemViewIO(io, this);
    // Told by the IO itself (see _onOwnIONameChanged()), before anyone connected to its signals.
    viewIO->_ownerInstance = this;
    viewIO->_ownerFollowsName = true;
    // An output's value type matters outside the instance, which passes the change on as
    // outputValueTypeChanged().
    viewIO->_ownerFollowsValueType = (io->type() == IOType::OUTPUT);
    return viewIO;
}


void SystemViewClassInstance::_onOwnIONameChanged(SystemViewIO* viewIO)
{
    // A renamed IO may or may not exist in the running agents.
    _updateIOIsInRunningInstance(viewIO);
}


void SystemViewClassInstance::_onOwnOutputValueTypeChanged(SystemViewIO* viewIO)
{
    Q_EMIT outputValueTypeChanged(viewIO, viewIO->valueType());
}


// Fills the places still null and leaves the view IOs already made where they are. The pending
// class IOs are dropped after the loop, not during it, because each place is matched to its class
// IO by index.
void SystemViewClassInstance::_makePendingClassIOs(IOType::Value type)
{
    ClassIOList& list = _classIOList(type);
    for (qsizetype index = 0; index < list.count(); ++index) {
        if (list.at(index) == nullptr)
            _makePendingClassIO(type, index);
    }
    // Every place holds its IO: nothing is pending any more.
    _pendingClassIOs[_pendingIndex(type)] = QList<IO*>();
}


// Makes the view IO of a single place. The list and the pending class IOs run in parallel: place 2
// of the list is filled from pending entry 2. That entry is not taken out, as the following ones
// would then shift and no longer match their places.
SystemViewIO* SystemViewClassInstance::_makePendingClassIO(IOType::Value type, qsizetype index)
{
    const int kind = _pendingIndex(type);
    ClassIOList& list = _classIOList(type);
    assert((list.at(index) == nullptr) && (index < _pendingClassIOs[kind].size()));
    SystemViewIO* viewIO = _createIO(_pendingClassIOs[kind].at(index));
    list.fill(index, viewIO);
    // As it would have been told when made with the instance.
    if (!_runningAgentsInfo.isEmpty())
        _updateIOIsInRunningInstance(viewIO);
    return viewIO;
}


// The IO is looked up in the class, so it must have been added there first; otherwise a warning is
// logged and nothing changes.
void SystemViewClassInstance::addClassIO(IOType::Value type, const QString& name, qsizetype index)
{
    assert(_classObject != nullptr && "_classObject");
    IO* io = _classObject->getIO(type, name);
    if (io == nullptr) {
        s_classInstanceWarnMissingClassIO(type, name);
        return;
    }
    auto& list = _madeClassIOs(type);
    SystemViewIO* viewIO = _createIO(io);
    // An index outside the list means at the end: with 3 IOs listed, -1 and 3 both append, while 1
    // inserts before the second.
    if ((index < 0) || (index >= list.count()))
        list.append(viewIO);
    else
        list.insert(index, viewIO);
    _updateIOIsInRunningInstance(viewIO);
}


// The view IO is found through the class's own IO of that name, so this has to run while the class
// still has it. Afterwards the lookup would just warn and the view IO would stay listed.
void SystemViewClassInstance::removeClassIO(IOType::Value type, const QString& name)
{
    SystemViewIO* viewIO = getClassIO(type, name);
    if (viewIO == nullptr)
        return;
    _madeClassIOs(type).remove(viewIO);
    delete viewIO;
}


void SystemViewClassInstance::moveClassIO(IOType::Value type, qsizetype fromIndex, qsizetype toIndex)
{
    auto& list = _madeClassIOs(type);
    const qsizetype count = list.count();
    // Unlike an insertion, a move has no fallback to the end: with 3 IOs, a target of 3 is
    // refused.
    if ((fromIndex < 0) || (fromIndex >= count) || (toIndex < 0) || (toIndex >= count)) {
        const bool input = (type == IOType::INPUT);
        qWarning() << (input ? "Can't move input from index" : "Can't move output from index") << fromIndex << "to"
                   << toIndex << "class has only" << count << (input ? "inputs" : "outputs");
        return;
    }
    list.move(fromIndex, toIndex);
}


SystemViewIO* SystemViewClassInstance::getClassIO(IO* io) const
{
    assert(io != nullptr && "io");
    // Without a class the index is -1, which skips the direct look and leaves the walk through the
    // list.
    return getClassIO(s_classInstanceListKind(io), io, (_classObject != nullptr) ? _classObject->getIOIndex(io) : -1);
}


// Finds the view IO that shows a given class IO, comparing pointers and not names. The class index
// is a hint: a wrong or negative one costs a walk but does not change the result. The kind must be
// the one of the list that shows the IO, as the assertion checks.
SystemViewIO* SystemViewClassInstance::getClassIO(IOType::Value type, IO* io, qsizetype classIndex) const
{
    assert(io != nullptr && "io");
    assert((type == s_classInstanceListKind(io)) && "type");
    const ClassIOList& list = _classIOList(type);
    const QList<IO*>& pending = _pendingClassIOs[_pendingIndex(type)];
    // The IO at that place, made when it is the null place of a class IO not made yet.
    const auto at = [this, type, &list, &pending, io](qsizetype index) -> SystemViewIO* {
        // A place already filled is settled by its view IO; the pending entry counts only while
        // the place is null.
        if (SystemViewIO* viewIO = list.at(index))
            return (viewIO->io() == io) ? viewIO : nullptr;
        // Makes just the IO that was asked for and leaves other pending places null. The
        // const_cast is needed because a const lookup fills the list here.
        if ((index < pending.size()) && (pending.at(index) == io))
            return const_cast<SystemViewClassInstance*>(this)->_makePendingClassIO(type, index);
        return nullptr;
    };
    // The instance lists its class IOs in the class's order: the IO at the class's index is the one, unless an
    // edit in progress moved them apart. Looking there first reads one view IO instead of each in turn.
    if ((classIndex >= 0) && (classIndex < list.count())) {
        if (SystemViewIO* viewIO = at(classIndex))
            return viewIO;
    }
    // Goes through the whole list, including places not made yet, so an IO that was moved is still
    // found.
    for (qsizetype index = 0; index < list.count(); ++index) {
        if (SystemViewIO* viewIO = at(index))
            return viewIO;
    }
    return nullptr;
}


// Logs a warning for a name the class lacks, or when there is no class. Code that merely probes
// for a name asks the class directly, as getIO() does.
SystemViewIO* SystemViewClassInstance::getClassIO(IOType::Value type, const QString& name) const
{
    IO* io = (_classObject != nullptr) ? _classObject->getIO(type, name) : nullptr;
    if (io == nullptr) {
        s_classInstanceWarnMissingClassIO(type, name);
        return nullptr;
    }
    return getClassIO(io);
}


// Agent IOs ---------------------------------------------------------------------

SystemViewIO* SystemViewClassInstance::createAgentIO(IOType::Value type, const QString& name,
                                                     IOValueType::Value valueType)
{
    // The new IO has no class IO behind it, so name, kind and value type must all be known now. It
    // is in no list yet: addAgentIO() does that.
    assert(s_classInstanceIsInputOrOutput(type) && "type");
    assert(!name.isEmpty() && "name");
    assert(valueType != IOValueType::UNKNOWN && "valueType");
    auto* viewIO = new SystemViewIO(type, name, valueType, false, this);
    viewIO->_ownerInstance = this;
    viewIO->_ownerFollowsValueType = (type == IOType::OUTPUT);
    return viewIO;
}


void SystemViewClassInstance::addAgentIO(SystemViewIO* io, qsizetype index)
{
    assert(io != nullptr && "io");
    ZqCustomItemListModel<SystemViewIO>& list = _agentIOList(io->type());
    if ((index < 0) || (index >= list.count()))
        list.append(io);
    else
        list.insert(index, io);
    // Done once the IO is listed, as for class IOs.
    _updateIOIsInRunningInstance(io);
}


// Takes the IO off its list before deleting it, so the list never holds a dangling pointer. The
// caller's pointer is invalid afterwards.
void SystemViewClassInstance::removeAgentIO(SystemViewIO* io)
{
    assert(io != nullptr && "io");
    (io->type() == IOType::INPUT ? _agentInputs : _agentOutputs).remove(io);
    delete io;
}


void SystemViewClassInstance::removeAgentIO(IOType::Value type, const QString& name)
{
    assert(s_classInstanceIsInputOrOutput(type) && "type");
    assert(!name.isEmpty() && "name");
    SystemViewIO* io = getAgentIO(type, name);
    assert(io != nullptr && "io");
    // Where assertions are compiled out, an unknown name is ignored.
    if (io != nullptr)
        removeAgentIO(io);
}


void SystemViewClassInstance::removeAllAgentIOs()
{
    _agentInputs.deleteAllItems();
    _agentOutputs.deleteAllItems();
}


SystemViewIO* SystemViewClassInstance::getAgentIO(IOType::Value type, const QString& name) const
{
    // Tested before choosing a list, because _agentIOs() asserts on other kinds. Such a kind is
    // simply not found.
    if (!s_classInstanceIsInputOrOutput(type))
        return nullptr;
    for (SystemViewIO* io : _agentIOs(type)) {
        if ((io != nullptr) && (io->name() == name))
            return io;
    }
    return nullptr;
}


qsizetype SystemViewClassInstance::getAgentIOIndex(SystemViewIO* io) const
{
    assert(io != nullptr && "io");
    // Same guard as in getAgentIO(): a kind without an agent list has index -1, like an IO that is
    // not listed.
    if (!s_classInstanceIsInputOrOutput(io->type()))
        return -1;
    return _agentIOs(io->type()).indexOf(io);
}


// Turns an agent IO into the view of a class IO. The same object moves from one list to the other
// instead of being replaced, so pointers to it stay valid.
void SystemViewClassInstance::transformAgentIoIntoClassIo(SystemViewIO* agentIO, IO* classIO, qsizetype index)
{
    assert(agentIO != nullptr && "agentIO");
    assert(classIO != nullptr && "classIO");
    if (!_agentIOs(agentIO->type()).contains(agentIO))
        return;
    // Taken off the agent list before it gets its class IO, so that list never shows an IO backed
    // by the class.
    _agentIOList(agentIO->type()).remove(agentIO);
    agentIO->setio(classIO);
    auto& classList = _madeClassIOs(agentIO->type());
    if ((index < 0) || (index >= classList.count()))
        classList.append(agentIO);
    else
        classList.insert(index, agentIO);
}


// The reverse move, for a class IO that is to live on as an agent IO. It has to run while the
// class IO still exists, as its name and value type are read from it.
void SystemViewClassInstance::transformClassIoIntoAgentIO(SystemViewIO* classIO)
{
    assert(classIO != nullptr && "classIO");
    const IOType::Value type = classIO->type();
    auto& classList = _madeClassIOs(type);
    if (!classList.contains(classIO))
        return;
    classList.remove(classIO);
    IO* prevIO = classIO->io();
    assert(prevIO != nullptr && "prevIO");
    // Name and value type are copied before setio(nullptr) cuts the link, then written back to the
    // view IO, which has to stand on its own from there.
    const QString name = prevIO->name();
    const IOValueType::Value classValueType = prevIO->valueType();
    classIO->setio(nullptr);
    classIO->setname(name);
    const std::optional<IOValueType::Value> agentValueType = getRunningAgentIOValueType(type, name);
    // The running agent's type wins: if the class says one type and the agent reports another, the
    // agent's is kept. The class's type serves when no agent gives one.
    classIO->setvalueType(agentValueType.value_or(classValueType));
    // Appended last, so that whoever reacts to the list change finds the name and value type
    // already set.
    _agentIOList(type).append(classIO);
}


// Looks for an IO in order of cost: the class's index of names, then the instance's lists, then
// the controller's fallback if allowed. For triggers, neither the name nor the fallback flag plays
// a part.
SystemViewBaseIO* SystemViewClassInstance::getIO(SystemViewIOSubType::Value subType, const QString& name,
                                                 bool useFallback)
{
    switch (subType) {
    case SystemViewIOSubType::INPUT:
    case SystemViewIOSubType::OUTPUT: {
        const bool input = (subType == SystemViewIOSubType::INPUT);
        // A class IO of that name is found through the class's index of names; the lists are walked, name by
        // name, only for agent IOs and names the class does not have.
        if (IO* io = (_classObject != nullptr) ? _classObject->getIO(input ? IOType::INPUT : IOType::OUTPUT, name)
                                              : nullptr) {
            // The class may know an IO that the instance does not list; the search then goes on
            // below.
            if (SystemViewIO* classIO = getClassIO(io))
                return classIO;
        }
        // Names the class does not have (or not under that kind): rare, every class IO made.
        const IOType::Value type = input ? IOType::INPUT : IOType::OUTPUT;
        // Class IOs are walked before agent IOs, so a class IO wins when both have the name.
        for (const QList<SystemViewIO*>* list : {&classIOs(type), &_agentIOs(type).toList()}) {
            for (SystemViewIO* io : *list) {
                if ((io != nullptr) && (io->name() == name))
                    return io;
            }
        }
        // Asked for only after both lists failed, so a fallback never hides a real IO.
        if (useFallback && (_controller != nullptr))
            return input ? _controller->fallbackMissingInput(name) : _controller->fallbackMissingOutput(name);
        return nullptr;
    }
    case SystemViewIOSubType::TRIGGER_IN:
        return triggerIn();
    case SystemViewIOSubType::TRIGGER_OUT:
        return triggerOut();
    default:
        return nullptr;
    }
}


void SystemViewClassInstance::_connectToIOChanges()
{
    // Called only while not tracking (see _tracksIOCounts): no connection to find first. The class IO lists
    // tell the instance themselves; an agent list not made yet is connected when it is made.
    for (AbstractZqCustomItemListModel* list : {static_cast<AbstractZqCustomItemListModel*>(_agentInputs.madeModel()),
                                                static_cast<AbstractZqCustomItemListModel*>(_agentOutputs.madeModel())}) {
        if (list != nullptr)
            connect(list, &AbstractZqCustomItemListModel::countChanged, this,
                    &SystemViewClassInstance::_onIOCountChanged);
    }
    // From here on, _agentIOList() connects the models it makes and _onClassIOCountChanged()
    // passes changes on.
    _tracksIOCounts = true;
}


// Undoes _connectToIOChanges() for the agent models made so far. With the flag down, one made
// later is not connected either.
void SystemViewClassInstance::_disconnectToIOChanges()
{
    for (AbstractZqCustomItemListModel* list : {static_cast<AbstractZqCustomItemListModel*>(_agentInputs.madeModel()),
                                                static_cast<AbstractZqCustomItemListModel*>(_agentOutputs.madeModel())}) {
        if (list != nullptr)
            disconnect(list, &AbstractZqCustomItemListModel::countChanged, this,
                       &SystemViewClassInstance::_onIOCountChanged);
    }
    _tracksIOCounts = false;
}


// The class IO lists call this whether or not counts are tracked, so the flag does the work of
// connecting and disconnecting.
void SystemViewClassInstance::_onClassIOCountChanged()
{
    if (_tracksIOCounts)
        _onIOCountChanged();
}


// Services ----------------------------------------------------------------------

Service* SystemViewClassInstance::getClassService(const QString& name) const
{
    assert(_classObject != nullptr && "_classObject");
    if (_classObject == nullptr)
        return nullptr;
    Service* service = _classObject->getService(name);
    if (service == nullptr)
        qWarning() << "Class" << _classObject->name() << "does not have a service named" << name;
    return service;
}


// Turns the pending class services into view services. The flag is lowered and the pending list
// emptied before the first is made, so a nested request finds nothing left to make.
void SystemViewClassInstance::_makeServices()
{
    _servicesDue = false;
    const QList<Service*> services = std::exchange(_pendingServices, QList<Service*>());
    QList<SystemViewService*> shown;
    shown.reserve(services.size());
    for (Service* service : services) {
        assert(service != nullptr && "service");
        shown.append(new SystemViewService(this, service, false, this));
    }
    // Nothing else was listed: every addition makes these first.
    assert(_services.isEmpty());
    // One append for the whole list instead of one per service.
    _services.append(shown);
}


void SystemViewClassInstance::addClassService(const QString& name)
{
    Service* service = getClassService(name);
    if (service == nullptr)
        return;
    if (SystemViewService* agentService = getSystemViewAgentService(name)) {
        // The agent's own service gives way to the class's, which is not owned.
        agentService->changeService(service, false);
        return;
    }
    _madeServices().append(new SystemViewService(this, service, false, this));
}


// The class must still have the service, since it is looked up there first. The view is then
// matched by pointer, so an agent service of the same name is left alone.
void SystemViewClassInstance::removeClassService(const QString& name)
{
    Service* service = getClassService(name);
    if (service == nullptr)
        return;
    if (SystemViewService* shown = getSystemViewClassService(service))
        removeSystemViewService(shown);
}


// Refuses a name already shown, whether by a class or an agent service. On false the service was
// not taken and remains the caller's to keep or delete.
bool SystemViewClassInstance::addAgentService(Service* service)
{
    assert(service != nullptr && "service");
    if (getSystemViewService(service->name()) != nullptr) {
        qWarning() << "Service" << service->name() << "already exists";
        return false;
    }
    _addAgentService(service);
    return true;
}


// Makes no check of the name: a caller has to know that it is free.
void SystemViewClassInstance::_addAgentService(Service* service)
{
    _madeServices().append(new SystemViewService(this, service, true, this));
}


// Unlisted first, then deleted, so the list never holds a dangling pointer.
void SystemViewClassInstance::removeSystemViewService(SystemViewService* service)
{
    assert(service != nullptr && "service");
    _madeServices().remove(service);
    delete service;
}


Service* SystemViewClassInstance::getService(const QString& name) const
{
    SystemViewService* shown = getSystemViewService(name);
    return (shown != nullptr) ? shown->service() : nullptr;
}


// Finds class and agent services alike, the first of that name winning. The two lookups that
// follow narrow this to one kind.
SystemViewService* SystemViewClassInstance::getSystemViewService(const QString& name) const
{
    for (SystemViewService* service : _madeServices()) {
        if ((service != nullptr) && (service->name() == name))
            return service;
    }
    return nullptr;
}


SystemViewService* SystemViewClassInstance::getSystemViewAgentService(const QString& name) const
{
    for (SystemViewService* service : _madeServices()) {
        if ((service != nullptr) && service->isAgentService() && (service->name() == name))
            return service;
    }
    return nullptr;
}


SystemViewService* SystemViewClassInstance::getSystemViewClassService(const QString& name) const
{
    for (SystemViewService* service : _madeServices()) {
        if ((service != nullptr) && !service->isAgentService() && (service->name() == name))
            return service;
    }
    return nullptr;
}


// Compares the service itself, which tells apart two services of the same name.
SystemViewService* SystemViewClassInstance::getSystemViewClassService(Service* service) const
{
    for (SystemViewService* shown : _madeServices()) {
        if ((shown != nullptr) && !shown->isAgentService() && (shown->service() == service))
            return shown;
    }
    return nullptr;
}


// Triggers and simulated task ----------------------------------------------------

void SystemViewClassInstance::_makeTriggers()
{
    _triggersDue = false;
    // Not announced: whoever asked gets them as the instance's triggers from the start. They tell this instance
    // of their writes, links and destruction (triggerWritten() and the others).
    _triggerIn = new SystemViewTriggerIO(true, this);
    _triggerIn->setowner(this);
    _triggerOut = new SystemViewTriggerIO(false, this);
    _triggerOut->setowner(this);
}


void SystemViewClassInstance::settriggerIn(SystemViewTriggerIO* trigger)
{
    // Making the triggers assigns both pointers. Were that left for later, it would overwrite the
    // trigger set here.
    _makeTriggersWhenDue();
    if (_triggerIn == trigger)
        return;
    // The former trigger is released only if it still belongs to this instance; one already handed
    // to another owner keeps that owner. It is not deleted here.
    if ((_triggerIn != nullptr) && (_triggerIn->owner() == this))
        _triggerIn->setowner(nullptr);
    _triggerIn = trigger;
    if (_triggerIn != nullptr)
        _triggerIn->setowner(this);
    Q_EMIT triggerInChanged();
}


void SystemViewClassInstance::settriggerOut(SystemViewTriggerIO* trigger)
{
    // Made first for the same reason as in settriggerIn().
    _makeTriggersWhenDue();
    if (_triggerOut == trigger)
        return;
    if ((_triggerOut != nullptr) && (_triggerOut->owner() == this))
        _triggerOut->setowner(nullptr);
    _triggerOut = trigger;
    if (_triggerOut != nullptr)
        _triggerOut->setowner(this);
    Q_EMIT triggerOutChanged();
}


// Entry point for writes of either trigger: the input starts the simulated task at once, the
// output ends it from the event loop. Another trigger is ignored.
void SystemViewClassInstance::triggerWritten(SystemViewTriggerIO* trigger)
{
    if (trigger == _triggerIn) {
        _onTriggerIn();
    } else if (trigger == _triggerOut) {
        // After whatever else the write of the trigger output sets off.
        QMetaObject::invokeMethod(this, &SystemViewClassInstance::_onTriggerOut, Qt::QueuedConnection);
    }
}


void SystemViewClassInstance::triggerHasLinksChanged(SystemViewTriggerIO* trigger)
{
    // Only the input's links count in handleSimulationTimer(), so those of the output change
    // nothing.
    if (trigger == _triggerIn)
        Q_EMIT handleSimulationTimerChanged();
}


void SystemViewClassInstance::triggerIsLinkedToDescendantChanged(SystemViewTriggerIO* trigger)
{
    if ((trigger == _triggerIn) || (trigger == _triggerOut))
        _onTriggerLinkedToDescendantsChanged();
}


// Forgets a trigger that is going away, so the null checks elsewhere hold. Its owner is not reset,
// as the object is being destroyed.
void SystemViewClassInstance::triggerDestroyed(SystemViewTriggerIO* trigger)
{
    if (trigger == _triggerIn) {
        _triggerIn = nullptr;
        Q_EMIT triggerInChanged();
    } else if (trigger == _triggerOut) {
        _triggerOut = nullptr;
        Q_EMIT triggerOutChanged();
    }
}


void SystemViewClassInstance::setsimulationDuration(int duration)
{
    // Clamped before the comparison: a negative value becomes 0, and setting it again when 0 is
    // stored does nothing.
    duration = std::clamp(duration, 0, MAXIMUM_SIMULATION_DURATION);
    if (duration == _simulationDuration)
        return;
    _simulationDuration = duration;
    if (duration == DEFAULT_SIMULATION_DURATION) {
        // Most instances keep the default: they share its text.
        static const QString defaultText = s_classInstanceFormatDuration(DEFAULT_SIMULATION_DURATION);
        setsimulationDurationStr(defaultText);
        return;
    }
    setsimulationDurationStr(s_classInstanceFormatDuration(duration));
}


void SystemViewClassInstance::setsimulationDurationStr(const QString& value)
{
    if (_simulationDurationStr == value)
        return;
    _simulationDurationStr = value;
    Q_EMIT simulationDurationStrChanged();
}


void SystemViewClassInstance::setsimulationCountdownStr(const QString& value)
{
    // The timer sets this text at each tick, so equal texts must not be announced again.
    if (_simulationCountdownStr == value)
        return;
    _simulationCountdownStr = value;
    Q_EMIT simulationCountdownStrChanged();
}


// Tells whether the instance itself times its task. A running timer settles it, even if links
// change meanwhile. Otherwise both triggers must exist, the input must be linked, and at least one
// of them must have no link to a descendant. With just the input linked inside, the result is
// true; with both linked inside, the descendants do the work and it is false.
bool SystemViewClassInstance::handleSimulationTimer() const
{
    if (isSimulationTimerRunning())
        return true;
    return (_triggerIn != nullptr) && (_triggerOut != nullptr) && (_triggerIn->linksCount() > 0)
        && (!_triggerIn->isLinkedToDescendant() || !_triggerOut->isLinkedToDescendant());
}


void SystemViewClassInstance::_onTriggerIn()
{
    assert((_triggerIn != nullptr) && (_triggerOut != nullptr));
    setsimulationActive(true);
    SystemSimulationContext context = _triggerIn->currentSimulationContext();
    context.logEntry(QStringLiteral("Task %1 started").arg(name()));
    // Kept for the end of the task, where the timeout logs to it and hands it to the trigger
    // output.
    _currentSimulationContext = context;
    // With both triggers linked to descendants no timer starts: the task remains active until the
    // descendants write the trigger output.
    if (!_triggerIn->isLinkedToDescendant() || !_triggerOut->isLinkedToDescendant()) {
        // A trigger arriving during a task restarts the clock, so the full duration counts again
        // from here.
        _taskClock.start();
        if (_taskTimer == nullptr) {
            _taskTimer = std::make_unique<QTimer>();
            // A short interval rather than every pass of the event loop: the end is
            // measured on the task clock, so precision does not depend on it.
            _taskTimer->setInterval(20);
            // Connected once, when the timer is made; later tasks reuse both.
            connect(_taskTimer.get(), &QTimer::timeout, this, &SystemViewClassInstance::_onSimulationTimerTimeout);
        }
        _taskTimer->start();
        Q_EMIT handleSimulationTimerChanged();
    }
}


void SystemViewClassInstance::_onSimulationTimerTimeout()
{
    assert(_triggerOut != nullptr && "_triggerOut");
    // With a duration of 1000 and 980 elapsed, 20 remain and the countdown shows 00:00:00.020. A
    // next tick at 1003 gives -3: the text is emptied and the task ends. Exactly 0 still shows
    // zeros, and ends it too.
    const qint64 remaining = static_cast<qint64>(_simulationDuration) - _taskClock.elapsed();
    setsimulationCountdownStr((remaining < 0) ? QString() : s_classInstanceFormatDuration(static_cast<int>(remaining)));
    if (remaining > 0)
        return;
    if (_taskTimer != nullptr)
        _taskTimer->stop();
    SystemSimulationContext& context = _madeSimulationContext();
    context.logEntry(QStringLiteral("Task %1 finished").arg(name()));
    // Must precede the written signal, whose receivers may read the context from the trigger.
    _triggerOut->setcurrentSimulationContext(context);
    Q_EMIT handleSimulationTimerChanged();
    // Comes back through triggerWritten(), which queues _onTriggerOut(); the instance thus turns
    // inactive after the receivers of this signal have run.
    _triggerOut->emitWrittenSignal();
}


void SystemViewClassInstance::_onTriggerOut()
{
    _updateSimulationActive();
}


// The end of the instance's own timer is not enough to make it inactive: a simulation still active
// inside keeps it active.
void SystemViewClassInstance::_updateSimulationActive()
{
    setsimulationActive(isSimulationTimerRunning() || containsActiveSimulations());
}


void SystemViewClassInstance::_updateContainsActiveSimulation()
{
    // The base class goes first, so that the activity below is worked out from its updated state.
    SystemViewBaseResizableGroupWithImplicitIOsInstance::_updateContainsActiveSimulation();
    _updateSimulationActive();
}


void SystemViewClassInstance::_onTriggerLinkedToDescendantsChanged()
{
    // If both triggers are now linked to descendants, an active task is left as it is, to be ended
    // by a write of the trigger output. Otherwise its activity is worked out again.
    if (simulationActive() && (_triggerIn != nullptr) && (_triggerOut != nullptr)
        && (!_triggerIn->isLinkedToDescendant() || !_triggerOut->isLinkedToDescendant()))
        _updateSimulationActive();
    // Sent even when inactive, because handleSimulationTimer() depends on these links at any time.
    Q_EMIT handleSimulationTimerChanged();
}
