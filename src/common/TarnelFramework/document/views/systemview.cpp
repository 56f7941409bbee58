/*
 * Keeps one view's tree of instances in step with the indexes that look into it by UUID, by class
 * and by agent. Adding enters an instance and its descendants into the indexes before the parent
 * group takes it; deleting drops its links first, then its index entries, then the instance
 * itself. An instance destroyed by another path reports here, so that no index keeps its address.
 * A pattern view works the same way, but has a class instance as the root of its content and
 * refuses classes that would nest it in itself or too deeply. The destructor takes all this apart
 * in a fixed order, because the parts refer to each other.
 */
#include "systemview.h"

#include <QDebug>
#include <QJSEngine>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>
#include <cassert>

#include <QtCore/private/qobject_p.h>
#include <QtCore/private/qobject_p_p.h>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/tarnelutils.h>

#include "systemviewnumbers_p.h"

const QString SystemView::FIRSTVIEW_NAME = QStringLiteral("Main view");
const QString SystemView::OTHERVIEWS_DEFAULTNAME = QStringLiteral("System view");

namespace {

// Runs of line breaks and other control blanks, dropped from view names.
const QRegularExpression& systemViewNameBreaks()
{
    // Built once, on the first call. A run is removed without a blank in its place, so
    // "Main\r\nview" becomes "Mainview".
    static const QRegularExpression expression(QStringLiteral("[\r\n\t\v\f]+"));
    return expression;
}

// Levels of patterns in the pattern of @p classObject: 0 without a pattern, 1 for a pattern holding no
// instance of a class with a pattern. The instances of nested patterns are instances of the view too, so
// the deepest chain is found among them.
int systemViewPatternNesting(Class* classObject, QHash<Class*, int>& known)
{
    // A class without a pattern ends the recursion and is not stored, as the test costs no more
    // than a look-up.
    if ((classObject == nullptr) || !classObject->hasPattern())
        return 0;
    const auto found = known.constFind(classObject);
    if (found != known.constEnd())
        return found.value();
    // The provisional entry must be in place before the recursion: a class met again further down
    // finds 1 here instead of recursing without end.
    known.insert(classObject, 1); // a cycle, refused elsewhere, stops here
    int level = 1;
    for (SystemViewClassInstance* instance : classObject->pattern()->classInstancesAsReference())
    {
        // If A's pattern holds B, and B's pattern holds only classes without a pattern, B gives 1
        // and A gives 1 + 1 = 2. With several nested classes the deepest one decides.
        if ((instance != nullptr) && (instance->classObject() != classObject))
            level = std::max(level, systemViewPatternNesting(instance->classObject(), known) + 1);
    }
    known.insert(classObject, level);
    return level;
}

// Levels of patterns of @p library holding @p classObject, directly or through other patterns: 0 when
// none does.
int systemViewPatternLevelsAbove(Class* classObject, Library* library, QHash<Class*, int>& known)
{
    // With no library there are no other patterns to search, so nothing can lie above the class.
    if (library == nullptr)
        return 0;
    const auto found = known.constFind(classObject);
    if (found != known.constEnd())
        return found.value();
    // As in the downward count, this entry stops a cycle; here the neutral value is 0, as no
    // holder has been found yet.
    known.insert(classObject, 0);
    int levels = 0;
    for (Class* other : library->classesAsReference())
    {
        // If X's pattern holds the class and Y's pattern holds X, X has 1 level above it and the
        // class has 2. Each class is looked up in every pattern of the library, so the table of
        // known results spares repeated scans.
        if ((other != nullptr) && (other != classObject) && other->hasPattern()
            && other->pattern()->isClassUsed(classObject))
            levels = std::max(levels, systemViewPatternLevelsAbove(other, library, known) + 1);
    }
    known.insert(classObject, levels);
    return levels;
}

} // namespace


SystemView::SystemView(const QString& uuid, const QString& name, QObject* parent)
    : QObject(parent)
    , _uuid(uuid)
    , _isPatternView(false)
{
    // Both asserts test the arguments as given, and vanish in builds with NDEBUG. The name is
    // stripped of line breaks later, in setname().
    assert(!uuid.isEmpty() && "!uuid.isEmpty()");
    assert(!name.isEmpty() && "!name.isEmpty()");
    _init();
    setname(name);
}


SystemView::SystemView(const QString& uuid, QObject* parent)
    : SystemView(uuid, OTHERVIEWS_DEFAULTNAME, parent)
{
}


// Builds the pattern view of a class: its UUID is derived from the class, and its content hangs
// under a pattern root instance that is itself a child of the root group.
SystemView::SystemView(Class* systemClass, QObject* parent)
    : QObject(parent)
    , _isPatternView(true)
{
    assert(systemClass != nullptr && "systemClass");
    const QString classUuid = systemClass->uuid();
    assert(!classUuid.isEmpty() && "!classUuid.isEmpty()");
    _init();
    _uuid = QStringLiteral("class://%1").arg(classUuid);

    auto* patternRoot = new SystemViewClassPatternRootInstance(classUuid, systemClass);
    patternRoot->setsystemView(this);
    patternRoot->setposition(0, 0);
    addInstance(patternRoot, &_rootInstance);
    // Also starts the watch on the root's destruction. Until here _patternRootInstance is null,
    // and defaultParentGroupInstance() would answer with the root group.
    _setpatternRootInstance(patternRoot);
}


void SystemView::_init()
{
    // Without this, the QML engine may take ownership of a view that has no parent when an
    // invokable method returns it, and its garbage collector could then delete it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // Their instances are registered, and registered instances tell the view
    // of their destruction themselves (_onRegisteredInstanceDestroyed()).
    _classInstances.setFollowsItemDestruction(false);
    _agentInstances.setFollowsItemDestruction(false);
    _rootInstance.setsystemView(this);
    _allServices.addSourceModel(&_qtBugWorkaround_emptyServiceList);
}


ZqConcatenateListsProxyModel& SystemView::allServicesAsReference()
{
    // The agents' services are joined on the first request, not at construction. The flag is set
    // before the loop so that a nested call made meanwhile does not add the same services twice.
    if (!_allServicesGathered) {
        _allServicesGathered = true;
        for (SystemViewClassInstance* agent : std::as_const(_agentInstances))
            _allServices.addSourceModel(agent->services());
    }
    return _allServices;
}


SortFilterService& SystemView::sortedServicesAsReference()
{
    // A missing source model marks the first use. Setting it goes through
    // allServicesAsReference(), so asking for the sorted services gathers the services as well.
    if (_sortedServices.sourceModel() == nullptr)
        _sortedServices.setSourceModel(&allServicesAsReference());
    return _sortedServices;
}


// The order matters: child objects are deleted by the QObject destructor, which runs after the
// members of this class are gone. Whatever could call back into the indexes or models therefore
// has to be cut off in this body.
SystemView::~SystemView()
{
    // 1. Connected links stop telling the view of their values.
    while (_firstWrittenLink != nullptr)
        _forgetWrittenLink(static_cast<SystemViewLink*>(_firstWrittenLink->link));

    // 2. Links that cross groups belong to the view: all go, so the list is
    // emptied at once rather than link by link.
    _links.clear();
    // Emptied before the links are deleted, so that the index holds no pointer to a link that is
    // already gone.
    _linkIndex.clear();
    _deleteAllLinksOfDestroyedView(this->children());

    // 3. Indexes and lists, without deleting their items.
    for (SystemViewBaseInstance* instance : std::as_const(_instancesByUuid)) {
        // Cutting this tie before the tree is cleared keeps the instances from reporting their
        // destruction to a view that is itself going. An instance tied to another view keeps its
        // tie.
        if (instance->_registeredView == this)
            instance->_registeredView = nullptr;
    }
    _instancesByUuid.clear();
    _classInstances.clear();
    _agentInstances.clear();
    _runningAgentsByUuid.clear();
    _agentsByUuid.clear();
    {
        // Both tables are guarded by this mutex and are emptied under a single lock, so another
        // thread taking it never sees one cleared and the other still filled.
        QMutexLocker locker(&_toolLinksCountMutex);
        _toolLinksCountBySourceIO.clear();
        _toolLinkSources.clear();
    }

    // 4. The services of the agents go at once: the sorted services, which go
    // with the view, are not updated once per agent removed (and are not
    // reset either: a view freed at exit, the handler's document, must not
    // call into models whose thread data may be gone).
    {
        // The inner block ends the blocking as soon as the sources are removed; the steps below
        // run with signals enabled again.
        const QSignalBlocker blocker(&_allServices);
        _allServices.removeAllSourceModels();
    }

    // 5. The tree.
    if (_patternRootInstance != nullptr)
        disconnect(_patternRootInstance, &QObject::destroyed, this, nullptr);
    // Nulled before the tree is cleared, and with the destroyed signal disconnected, so the end of
    // the pattern root neither calls a slot of this view nor leaves a dangling pointer.
    _patternRootInstance = nullptr;
    _rootInstance.clear();

    // 6.
    if (_rootInstance.systemView() == this)
        _rootInstance.setsystemView(nullptr);

    // 7. The instances that outlive the view forget it. One leaving meanwhile (deleted by a receiver of the
    // change) takes itself out of the list.
    while (!_pointingInstances.isEmpty()) {
        // Each instance is taken out and its index reset before it is told, so a call to
        // _forgetPointingInstance() for it returns at once. The loop tests the list afresh each
        // time, as the call may shorten it.
        SystemViewBaseInstance* instance = _pointingInstances.takeLast();
        instance->_systemViewIndex = -1;
        instance->_onSystemViewDestroyed();
    }
}


// Keeps the rule that _pointingInstances.at(i)->_systemViewIndex equals i, and that -1 means not
// listed. The stored index lets an instance leave without a search.
void SystemView::_notePointingInstance(SystemViewBaseInstance* instance)
{
    assert((instance->_systemViewIndex < 0) && "not noted yet");
    // The size before the append is the row the instance is about to get: with three entries, the
    // new one has index 3.
    instance->_systemViewIndex = _pointingInstances.size();
    _pointingInstances.append(instance);
}


void SystemView::_forgetPointingInstance(SystemViewBaseInstance* instance)
{
    const qsizetype index = instance->_systemViewIndex;
    // Not listed, or already taken out by the destructor: there is nothing to do.
    if (index < 0)
        return;
    assert((index < _pointingInstances.size()) && (_pointingInstances.at(index) == instance) && "noted");
    instance->_systemViewIndex = -1;
    // The last one takes its place.
    SystemViewBaseInstance* last = _pointingInstances.takeLast();
    // Removing A from [A, B, C] takes C off the end and puts it at row 0, giving [C, B] with C's
    // index now 0. When the instance is itself the last one, taking it off was enough. The order
    // of the list is not kept.
    if (last != instance) {
        _pointingInstances[index] = last;
        last->_systemViewIndex = index;
    }
}


// Identity ------------------------------------------------------------------------

void SystemView::setuuid(const QString& uuid)
{
    if (_uuid == uuid)
        return;
    _uuid = uuid;
    Q_EMIT uuidChanged();
}


void SystemView::setname(const QString& name)
{
    // The comparison below uses the cleaned text, so a name differing from the current one by line
    // breaks alone changes nothing and emits nothing.
    QString cleaned = name;
    cleaned.remove(systemViewNameBreaks());
    if (_name == cleaned)
        return;
    _name = cleaned;
    Q_EMIT nameChanged();
}


QString SystemView::cleanName(const QString& name)
{
    // Separate from the stripping in setname(), which does not call this.
    return TarnelUtils::cleanSystemViewName(name);
}


void SystemView::_setpatternRootInstance(SystemViewClassPatternRootInstance* instance)
{
    if (_patternRootInstance == instance)
        return;
    // The old root must be disconnected, or its later destruction would clear the pointer to the
    // new one.
    if (_patternRootInstance != nullptr)
        disconnect(_patternRootInstance, &QObject::destroyed, this, &SystemView::_onpatternRootInstanceDestroyed);
    _patternRootInstance = instance;
    if (_patternRootInstance != nullptr)
        connect(_patternRootInstance, &QObject::destroyed, this, &SystemView::_onpatternRootInstanceDestroyed);
    Q_EMIT patternRootInstanceChanged();
}


void SystemView::_onpatternRootInstanceDestroyed()
{
    // By the time destroyed() is emitted only the QObject part of the instance is left, so the
    // slot drops the pointer without using it.
    _patternRootInstance = nullptr;
    Q_EMIT patternRootInstanceChanged();
}


// Queries ---------------------------------------------------------------------------

bool SystemView::isEmpty() const
{
    return !_rootInstance.hasInstances();
}


QRectF SystemView::boundingBox() const
{
    return _rootInstance.geometry();
}


SystemViewBaseGroupInstance* SystemView::defaultParentGroupInstance()
{
    // A pattern view puts its content under the pattern root; once that root is gone, the root
    // group takes over.
    if (_isPatternView && (_patternRootInstance != nullptr))
        return _patternRootInstance;
    return &_rootInstance;
}


SystemViewBaseInstance* SystemView::getInstanceByUuid(const QString& uuid) const
{
    if (uuid.isEmpty())
        return nullptr;
    // value() leaves the index as it is when the UUID is unknown. The index operator would insert
    // a null entry, which _registerInstance() relies on never finding.
    return _instancesByUuid.value(uuid, nullptr);
}


Class* SystemView::getPatternClass() const
{
    if (!_isPatternView)
        return nullptr;
    assert(_patternRootInstance != nullptr && "_patternRootInstance");
    return _patternRootInstance->classObject();
}


bool SystemView::isClassUsed(Class* classObject) const
{
    assert(classObject != nullptr && "classObject");
    // A linear scan of the registered class instances. It compares class objects by address, not
    // by UUID.
    return std::any_of(_classInstances.begin(), _classInstances.end(), [classObject](const SystemViewClassInstance* i) {
        return (i != nullptr) && (i->classObject() == classObject);
    });
}


bool SystemView::isSnippetUsed(Snippet* snippet) const
{
    assert(snippet != nullptr && "snippet");
    const QString snippetUuid = snippet->uuid();
    // Goes through the whole UUID index and picks out the tools. The tool's UUID is compared
    // first, so the data is searched for snippet tools alone.
    for (SystemViewBaseInstance* instance : std::as_const(_instancesByUuid)) {
        auto* tool = qobject_cast<SystemViewToolInstance*>(instance);
        if ((tool != nullptr) && (tool->toolUuid() == ReservedAgentAndToolFamilies::SNIPPET)
            && Snippet::isReferencedByData(snippetUuid, tool->data()))
            return true;
    }
    return false;
}


bool SystemView::canAddInstanceOfClass(Class* classObject, const QVariant& qmlFlag)
{
    // The flag does not affect the answer. A QML binding that passes a property here is evaluated
    // again when that property changes.
    Q_UNUSED(qmlFlag)
    return canAddInstanceOfClass(classObject);
}


bool SystemView::canAddInstanceOfClass(Class* classObject)
{
    if (classObject == nullptr)
        return false;
    if (!_isPatternView)
        return true;
    SystemView* classPattern = classObject->pattern();
    // A class without a pattern can neither close a cycle nor add a level, so it needs no further
    // check.
    if (classPattern == nullptr)
        return true;
    assert(_patternRootInstance != nullptr && "_patternRootInstance");
    Class* patternRootClass = _patternRootInstance->classObject();
    assert(patternRootClass != nullptr && "patternRootClass");
    // In the pattern of A this refuses A itself, and also B when B's pattern uses A: either way A
    // would end up containing itself.
    if ((classObject == patternRootClass) || classPattern->isClassUsed(patternRootClass))
        return false;
    // The pattern of the root class, and every pattern holding it, would then nest one level more than the
    // added class's pattern: the reader refuses patterns nested beyond the limit.
    QHash<Class*, int> nesting;
    // A second table is needed because the same class has a different value counting upwards than
    // counting downwards.
    QHash<Class*, int> above;
    // The sum is the levels above the root class, the root's own pattern, and the levels of the
    // added class. With one pattern above and an added class nesting two, that is 1 + 1 + 2 = 4,
    // and 4 is compared with the limit.
    const int depth = systemViewPatternLevelsAbove(patternRootClass, Library::libraryHolding(patternRootClass), above)
                      + 1 + systemViewPatternNesting(classObject, nesting);
    return depth <= SystemViewNumbers::MAXIMUM_PATTERN_NESTING;
}


// Adds to the reasons and never clears them, so a caller can collect those of several instances in
// one set of flags.
bool SystemView::_canDeleteOneInstance(SystemViewBaseInstance* instance,
                                       CanNotDeleteSystemViewInstance::Flags& reasons)
{
    assert(instance != nullptr && "instance");
    if (instance == &_rootInstance) {
        reasons |= CanNotDeleteSystemViewInstance::IsRoot;
        return false;
    }
    // Tested before the plain group case, so that an agent's own running state counts as well as
    // what it contains. Both reasons can be set for the same instance.
    if (auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance)) {
        const bool running = classInstance->agentIsRunning();
        const bool containsRunning = classInstance->containsRunningAgents();
        if (running)
            reasons |= CanNotDeleteSystemViewInstance::IsRunningAgent;
        if (containsRunning)
            reasons |= CanNotDeleteSystemViewInstance::ContainsRunningAgents;
        return !running && !containsRunning;
    }
    if (auto* group = qobject_cast<SystemViewBaseGroupInstance*>(instance)) {
        if (!group->containsRunningAgents())
            return true;
        reasons |= CanNotDeleteSystemViewInstance::ContainsRunningAgents;
        return false;
    }
    if (qobject_cast<SystemViewToolInstance*>(instance) != nullptr)
        return true;
    // An instance of any kind not handled above is refused.
    reasons |= CanNotDeleteSystemViewInstance::Unknown;
    return false;
}


bool SystemView::canDeleteInstance(SystemViewBaseInstance* instance, CanNotDeleteSystemViewInstance::Flags* reasons)
{
    // Collected in a local value, so a null pointer is accepted and flags left over from an
    // earlier call are overwritten, not merged.
    CanNotDeleteSystemViewInstance::Flags found;
    const bool canDelete = _canDeleteOneInstance(instance, found);
    if (reasons != nullptr)
        *reasons = found;
    return canDelete;
}


bool SystemView::canDeleteInstances(const QList<SystemViewBaseInstance*>& instances,
                                    CanNotDeleteSystemViewInstance::Flags* reasons)
{
    CanNotDeleteSystemViewInstance::Flags found;
    bool canDelete = true;
    // Goes on after the first refusal, so the caller gets the reasons of all the instances
    // together. An empty list can be deleted.
    for (SystemViewBaseInstance* instance : instances) {
        assert(instance != nullptr && "instance");
        if (!_canDeleteOneInstance(instance, found))
            canDelete = false;
    }
    if (reasons != nullptr)
        *reasons = found;
    return canDelete;
}


bool SystemView::canDeleteClassInstances(const QList<SystemViewClassInstance*>& instances,
                                         CanNotDeleteSystemViewInstance::Flags* reasons)
{
    return canDeleteInstances(QList<SystemViewBaseInstance*>(instances.cbegin(), instances.cend()), reasons);
}


bool SystemView::canConvertInstanceIntoContainer(SystemViewBaseInstance* instance,
                                                 CanNotConvertSystemViewInstanceIntoContainer::Flags* reasons)
{
    assert(instance != nullptr && "instance");
    using namespace CanNotConvertSystemViewInstanceIntoContainer;
    Flags found;
    auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
    // The first match decides, so at most one reason is reported here, unlike for deletion. An
    // agent that contains running agents, for instance, reports IsAgent alone.
    if (instance == &_rootInstance)
        found = IsRoot;
    else if (_isPatternView && (instance == _patternRootInstance))
        found = IsPatternRoot;
    else if (classInstance == nullptr)
        found = IsNotAClassInstance;
    else if (classInstance->isAgent())
        found = IsAgent;
    else if (classInstance->containsRunningAgents())
        found = ContainsRunningAgents;
    if (reasons != nullptr)
        *reasons = found;
    return found == None;
}


// Registration ------------------------------------------------------------------------

void SystemView::_registerInstance(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    // One look-up for both the check and the entry: an entry never holds null.
    SystemViewBaseInstance*& entry = _instancesByUuid[instance->uuid()];
    // Kept as a value because the recursion below inserts into the same hash, which may rehash and
    // leave the reference invalid. If another instance already holds the UUID, that one stays in
    // the index.
    const bool alreadyRegistered = (entry != nullptr);
    if (!alreadyRegistered) {
        entry = instance;
        // Set when its UUID enters the index, cleared when it leaves: the instance tells this view of its
        // destruction (see SystemViewBaseInstance::_registeredView).
        instance->_registeredView = this;
        if (auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance)) {
            _classInstances.append(classInstance);
            if (classInstance->isAgent())
                _addAgent(classInstance);
        }
    }
    // The children are visited even when the group was registered before, so registering it again
    // picks up those added since.
    if (auto* group = qobject_cast<SystemViewBaseGroupInstance*>(instance)) {
        const QList<SystemViewBaseInstance*> children = group->instancesList();
        for (SystemViewBaseInstance* child : children) {
            if (child != nullptr)
                _registerInstance(child);
        }
    }
    // Emitted after the children are registered, so a receiver can already find the whole subtree
    // by UUID.
    if (!alreadyRegistered)
        Q_EMIT systemViewBaseInstanceRegistered(instance);
}


void SystemView::_registerInstances(const QList<SystemViewBaseInstance*>& instances)
{
    // Room for these at once (their children may take more): a loaded file registers thousands together.
    _instancesByUuid.reserve(_instancesByUuid.size() + instances.size());
    for (SystemViewBaseInstance* instance : instances) {
        if (instance != nullptr)
            _registerInstance(instance);
    }
}


// Needs a live instance, as it reads the UUID, the running agents and the children; it must
// therefore run before the instance is deleted.
void SystemView::_unregisterInstance(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    // Only the entry of this very instance: another one may hold the UUID.
    const auto found = _instancesByUuid.constFind(instance->uuid());
    if ((found != _instancesByUuid.constEnd()) && (found.value() == instance))
        _instancesByUuid.erase(found);
    if (instance->_registeredView == this)
        instance->_registeredView = nullptr;

    if (auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance)) {
        // The running records are dropped while the agent is still in the agent list; the agent
        // itself leaves the list next.
        const QList<RunningAgentInfo*> records = classInstance->getAllRunningAgentInfo();
        for (RunningAgentInfo* record : records) {
            assert(record != nullptr && "runningAgentInfo");
            _unregisterRunningAgentInfo(record);
        }
        if (_agentInstances.contains(classInstance))
            _removeAgent(classInstance);
        // From the last row, as the group does with its children.
        const qsizetype row = _classInstances.toList().lastIndexOf(classInstance);
        if (row >= 0)
            _classInstances.remove(row);
    }
    if (auto* group = qobject_cast<SystemViewBaseGroupInstance*>(instance)) {
        const QList<SystemViewBaseInstance*> children = group->instancesList();
        for (SystemViewBaseInstance* child : children) {
            if (child != nullptr)
                _unregisterInstance(child);
        }
    }
    // Comes after the signals of the descendants, and is emitted whether or not the index held an
    // entry for this instance.
    Q_EMIT systemViewBaseInstanceUnregistered(instance);
}


// The instance is being destroyed, so its UUID and type are not asked for. Entries are found by
// address, which means scanning the hashes by value.
void SystemView::_onRegisteredInstanceDestroyed(SystemViewBaseInstance* instance)
{
    // Deleted without being taken out of the view: the indexes must not keep it.
    _instancesByUuid.removeIf([instance](const QHash<QString, SystemViewBaseInstance*>::iterator entry) {
        return static_cast<QObject*>(entry.value()) == instance;
    });
    QStringList agentUuids;
    // The keys are gathered first and removed afterwards, because removing from the hash during
    // this loop would invalidate its iterators.
    for (auto entry = _agentsByUuid.cbegin(); entry != _agentsByUuid.cend(); ++entry) {
        if (static_cast<QObject*>(entry.value()) == instance)
            agentUuids.append(entry.key());
    }
    for (const QString& agentUuid : std::as_const(agentUuids)) {
        _agentsByUuid.remove(agentUuid);
        _runningAgentsByUuid.remove(agentUuid);
    }
    // Updated once after all removals, and skipped when the destroyed instance was no agent.
    if (!agentUuids.isEmpty())
        _updateRunningAgentsCount();
    // The lists of class instances and agents leave this watch to the view.
    _classInstances.itemDestroyed(instance);
    _agentInstances.itemDestroyed(instance);
}


void SystemView::addInstance(SystemViewBaseInstance* instance, SystemViewBaseGroupInstance* parent)
{
    assert(instance != nullptr && "instance");
    // Registered before it has its place in the parent, so receivers of the registration signal
    // run before the group takes it. A null parent means the root group, even in a pattern view;
    // pass defaultParentGroupInstance() to reach the pattern root.
    _registerInstance(instance);
    (parent != nullptr ? parent : &_rootInstance)->addInstance(instance);
}


void SystemView::addInstanceAt(SystemViewBaseInstance* instance, const QPointF& position,
                               SystemViewBaseGroupInstance* parent)
{
    assert(instance != nullptr && "instance");
    _registerInstance(instance);
    (parent != nullptr ? parent : &_rootInstance)->addInstanceAt(instance, position);
}


void SystemView::addInstances(const QList<SystemViewBaseInstance*>& instances, SystemViewBaseGroupInstance* parent)
{
    if (instances.isEmpty())
        return;
    // The whole list is registered before the group receives it in a single call.
    _registerInstances(instances);
    (parent != nullptr ? parent : &_rootInstance)->addInstances(instances);
}


void SystemView::addInstancesAt(const QList<SystemViewBaseInstance*>& instances, const QPointF& position,
                                SystemViewBaseGroupInstance* parent)
{
    if (instances.isEmpty())
        return;
    _registerInstances(instances);
    (parent != nullptr ? parent : &_rootInstance)->addInstancesAt(instances, position);
}


bool SystemView::deleteInstance(SystemViewBaseInstance* instance)
{
    if (!canDeleteInstance(instance)) {
        qWarning() << "Can not delete instance" << instance->uuid() << instance;
        return false;
    }
    SystemViewBaseGroupInstance* parent = instance->parentGroup();
    // The check comes before anything is changed. A broken tie between parent and child ends the
    // program here, before links and index entries are lost.
    if ((parent == nullptr) || !parent->hasInstance(instance))
        qFatal("SystemView::deleteInstance: instance is orphan or its parent is invalid");

    // Links of the descendants are included, since those instances go with the group. The list is
    // complete before the first link is deleted.
    const QList<SystemViewLink*> links = getLinksForInstanceAndDescendants(instance);
    for (SystemViewLink* link : links)
        _deleteLink(link);
    _unregisterInstance(instance);
    return parent->removeInstance(instance, true);
}


// Geometry candidates ------------------------------------------------------------------

void SystemView::computeCandidateInstancesToUpdateGeometry(QList<SystemViewBaseInstance*>& candidates,
                                                           SystemViewBaseInstance* instance,
                                                           SystemViewBaseInstance* excluded)
{
    computeCandidateInstancesToUpdateGeometry(candidates, false, instance, excluded);
}


void SystemView::computeCandidateInstancesToUpdateGeometry(QList<SystemViewBaseInstance*>& candidates, bool skipKnown,
                                                           SystemViewBaseInstance* instance,
                                                           SystemViewBaseInstance* excluded)
{
    // Climbs from the instance towards the top, listing the children of each group before the
    // group itself. For A in a first-level group G that also holds B, the result is A, B, G.
    SystemViewBaseInstance* current = instance;
    while (current != nullptr) {
        // In a list filled by these walks, a known instance has its ancestors listed too, so the
        // climb can stop.
        if (skipKnown && candidates.contains(current))
            return;
        if (auto* group = qobject_cast<SystemViewBaseGroupInstance*>(current)) {
            for (SystemViewBaseInstance* child : group->instancesList()) {
                if ((child == nullptr) || (child == excluded))
                    continue;
                if (skipKnown && candidates.contains(child))
                    continue;
                candidates.append(child);
            }
        }
        candidates.append(current);
        if (current->isAtFirstLevel())
            return;
        SystemViewBaseGroupInstance* parent = current->parentGroup();
        if (skipKnown && ((parent == nullptr) || candidates.contains(parent)))
            return;
        // The instance just listed is excluded among its parent's children, or it would appear
        // twice.
        excluded = current;
        current = parent;
    }
}


void SystemView::computeCandidateInstancesToUpdateGeometry(QList<SystemViewBaseInstance*>& candidates,
                                                           const QList<SystemViewBaseInstance*>& instances)
{
    if (instances.isEmpty())
        return;
    // The first walk skips the look-ups, which are linear searches; the later ones check against
    // what is already listed. A null first instance adds nothing.
    SystemViewBaseInstance* first = instances.first();
    computeCandidateInstancesToUpdateGeometry(candidates, first);
    for (qsizetype i = 1; i < instances.size(); ++i) {
        SystemViewBaseInstance* instance = instances.at(i);
        if ((instance != nullptr) && (instance != first))
            computeCandidateInstancesToUpdateGeometry(candidates, true, instance);
    }
}


namespace {

// Reduces a selection to the instances with no selected ancestor, in their given order. A list of
// at most one entry is returned as it is, even when that entry is null; longer lists lose their
// nulls.
template <typename T>
QList<T*> s_systemview_keepTopMostInstances(const QList<T*>& instances)
{
    if (instances.size() <= 1)
        return instances;
    QList<T*> kept;
    for (T* instance : instances) {
        if (instance == nullptr)
            continue;
        const bool underKept = std::any_of(kept.cbegin(), kept.cend(), [instance](const T* k) {
            return k->isGroup() && k->isAncestorOf(instance);
        });
        if (underKept)
            continue;
        // Handles a descendant that came before its ancestor. For [C, G, D] with C and D inside G,
        // C is kept at first, G then drives it out, D is skipped, and [G] remains.
        kept.removeIf([instance](const T* k) { return k->isDescendantOf(instance); });
        kept.append(instance);
    }
    return kept;
}

} // namespace


// Filters the returned list and nothing else: no instance leaves the view or its group.
QList<SystemViewBaseInstance*> SystemView::removeChildrenInstances(const QList<SystemViewBaseInstance*>& instances)
{
    return s_systemview_keepTopMostInstances(instances);
}


QList<SystemViewClassInstance*> SystemView::removeChildrenInstances(const QList<SystemViewClassInstance*>& instances)
{
    return s_systemview_keepTopMostInstances(instances);
}
