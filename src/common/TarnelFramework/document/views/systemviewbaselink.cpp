/*
 * Connects a source IO to a destination IO and keeps that connection valid while its ends come and
 * go. Each end holds a chain of watches, and a link enters one watch per end: an end being
 * destroyed walks its chain so that the links drop their pointers, and news of written values and
 * types travels the same way. incrementLinksCountAtBothEnds() and clear() pair up to keep the link
 * counts of the IOs. Geometry is made on the first store, and the JSON export names each end by
 * instance uuid, IO type and, for some types, IO name.
 */
#include "systemviewbaselink.h"

#include <QVarLengthArray>

#include <cassert>
#include <utility>

#include "systemviewbasegroupinstance.h"
#include "systemviewbaseinstance.h"
#include "systemviewbaseio.h"
#include "systemviewiosubtype.h"

// The first four keys belong to the link object; type and name are used inside the nested objects
// of the two IOs.
const QString SystemViewBaseLink::JSON_KEY_SOURCE = QStringLiteral("source");
const QString SystemViewBaseLink::JSON_KEY_SOURCE_IO = QStringLiteral("sourceIO");
const QString SystemViewBaseLink::JSON_KEY_DESTINATION = QStringLiteral("destination");
const QString SystemViewBaseLink::JSON_KEY_DESTINATION_IO = QStringLiteral("destinationIO");
const QString SystemViewBaseLink::JSON_KEY_IO_TYPE = QStringLiteral("type");
const QString SystemViewBaseLink::JSON_KEY_IO_NAME = QStringLiteral("name");

// SystemViewLinkWatchers

namespace {
/// Changes of any chain of watches (GUI thread only): a walk that calls out sees whether it must check
/// the links it still has to tell.
quint64 s_linkWatchChanges = 0;
} // namespace

SystemViewLinkWatchers::~SystemViewLinkWatchers()
{
    // Taken from the front one at a time: a link told may leave, or delete other links, meanwhile.
    while (_first != nullptr) {
        SystemViewLinkWatch* watch = _first;
        SystemViewBaseLink* link = watch->link;
        // The watch leaves before the link is told, so the chain is already whole when the link
        // reacts, and the loop moves on whatever the link does.
        remove(watch);
        link->_forgetEnd(watch);
    }
}

void SystemViewLinkWatchers::add(SystemViewLinkWatch* watch, SystemViewBaseLink* link)
{
    assert(!watch->isWatching() && "watch not in a chain yet");
    // The counter is shared by all chains, so a walk in _tellEach() may notice a change that is
    // not its own; that costs it an extra check and no more.
    ++s_linkWatchChanges;
    watch->enterChain(_first, link);
}

void SystemViewLinkWatchers::remove(SystemViewLinkWatch* watch)
{
    assert(watch->isWatching() && "watch in a chain");
    // A watch without a previous one must be the first of its chain, so the head of another
    // object's chain is caught here.
    assert(((watch->previous != nullptr) || (_first == watch)) && "watch in this chain");
    ++s_linkWatchChanges;
    watch->leaveChain(_first);
}

void SystemViewLinkWatchers::tellIsAgentChanged() const
{
    // A link recomputing its type changes no chain.
    for (const SystemViewLinkWatch* watch = _first; watch != nullptr; watch = watch->next)
        watch->link->_endIsAgentChanged();
}

bool SystemViewLinkWatchers::_isWatchedBy(const SystemViewBaseLink* link) const
{
    // Compares addresses and does not follow @p link, which may already be deleted when
    // _tellEach() asks.
    for (const SystemViewLinkWatch* watch = _first; watch != nullptr; watch = watch->next) {
        if (watch->link == link)
            return true;
    }
    return false;
}

/// Calls @p tell with each watching link and the end it watches, from a copy of the chain: a link told may
/// leave it, or delete other links, meanwhile. Once anything changed, a link still to be told is told only
/// while it watches this object.
template <typename Tell>
void SystemViewLinkWatchers::_tellEach(Tell tell) const
{
    if (_first == nullptr)
        return;
    // Holds 8 entries on the stack before it has to allocate.
    QVarLengthArray<std::pair<SystemViewBaseLink*, SystemViewBaseLink::WatchedEnd>, 8> told;
    // The watch is an element of its link's _watches array, so its distance from the start of that
    // array is the end it stands for.
    for (const SystemViewLinkWatch* watch = _first; watch != nullptr; watch = watch->next)
        told.append({watch->link, static_cast<SystemViewBaseLink::WatchedEnd>(watch - watch->link->_watches)});
    // The chain is searched again only after a change. A link deleted on the way has left the
    // chain in its destructor, so the check below skips it instead of calling it.
    const quint64 changes = s_linkWatchChanges;
    for (const auto& [link, end] : told) {
        if ((s_linkWatchChanges != changes) && !_isWatchedBy(link))
            continue;
        tell(link, end);
    }
}

void SystemViewLinkWatchers::tellWritten() const
{
    // Only links that start at this IO react, since a value goes from source to destination; a
    // link that ends here is passed over.
    _tellEach([](SystemViewBaseLink* link, SystemViewBaseLink::WatchedEnd end) {
        if (end == SystemViewBaseLink::SourceIOEnd)
            link->_sourceIOWritten();
    });
}

void SystemViewLinkWatchers::tellResolvedValueTypeChanged() const
{
    // Both ends matter here; the flag tells the link which of its IOs has the new type.
    _tellEach([](SystemViewBaseLink* link, SystemViewBaseLink::WatchedEnd end) {
        link->_endIOValueTypeChanged(end == SystemViewBaseLink::SourceIOEnd);
    });
}

// SystemViewBaseLink

SystemViewLinkWatchers& SystemViewBaseLink::_watchersOf(SystemViewBaseInstance* instance)
{
    return instance->_linkWatchers;
}

// Overloaded on the type of the end, so that _setWatchedEnd() serves instances and IOs with one
// body. The member is private to the IO, which names this class as a friend.
SystemViewLinkWatchers& SystemViewBaseLink::_watchersOf(SystemViewBaseIO* io)
{
    return io->_linkWatchers;
}

/// Moves the watch of one end from its old object to @p value.
template <typename T>
void SystemViewBaseLink::_setWatchedEnd(T*& field, T* value, WatchedEnd end, void (SystemViewBaseLink::*changed)(),
                                        bool notify)
{
    if (field == value)
        return;
    // A watch can be in one chain at a time, so it leaves the old object's chain before add(),
    // which asserts that it is free.
    if (field != nullptr)
        _watchersOf(field).remove(&_watches[end]);
    field = value;
    if (value != nullptr)
        _watchersOf(value).add(&_watches[end], this);
    // Pointer and watch agree by now, so a receiver finds the link consistent. The destructor
    // passes no signal at all, so this call must stay behind the flag.
    if (notify)
        (this->*changed)();
}

SystemViewBaseLink::SystemViewBaseLink(bool isSubLink, SystemViewBaseInstance* source, SystemViewBaseIO* sourceIO,
                                       SystemViewBaseInstance* destination, SystemViewBaseIO* destinationIO,
                                       QObject* parent)
    : QObject(parent)
    , _isSubLink(isSubLink)
{
    // A link starts with all four ends set; an end turns null later when it is destroyed or when a
    // setter is given null. Nothing is counted on the IOs yet.
    assert(source != nullptr && "source");
    assert(sourceIO != nullptr && "sourceIO");
    assert(destination != nullptr && "destination");
    assert(destinationIO != nullptr && "destinationIO");
    // No QJSEngine::setObjectOwnership here: it would make QML data for every link, and
    // the engine never deletes an object that has a parent (see the class comment).
    _setWatchedEnd(_source, source, SourceEnd, &SystemViewBaseLink::sourceChanged, false);
    // No end is announced here, as nothing can be connected to a link that is still being
    // constructed.
    _setWatchedEnd(_sourceIO, sourceIO, SourceIOEnd, &SystemViewBaseLink::sourceIOChanged, false);
    _setWatchedEnd(_destination, destination, DestinationEnd, &SystemViewBaseLink::destinationChanged, false);
    _setWatchedEnd(_destinationIO, destinationIO, DestinationIOEnd, &SystemViewBaseLink::destinationIOChanged, false);
}

SystemViewBaseLink::~SystemViewBaseLink()
{
    // Runs while the IO pointers are still set, because the counts are released through them.
    SystemViewBaseLink::clear();
    // The casts give the template a typed null, since T cannot be deduced from a bare nullptr.
    // Taking the watches out here keeps the ends from telling a deleted link later.
    _setWatchedEnd(_source, static_cast<SystemViewBaseInstance*>(nullptr), SourceEnd, nullptr, false);
    _setWatchedEnd(_sourceIO, static_cast<SystemViewBaseIO*>(nullptr), SourceIOEnd, nullptr, false);
    _setWatchedEnd(_destination, static_cast<SystemViewBaseInstance*>(nullptr), DestinationEnd, nullptr, false);
    _setWatchedEnd(_destinationIO, static_cast<SystemViewBaseIO*>(nullptr), DestinationIOEnd, nullptr, false);
    // A link deleted while its group still holds it leaves the group's lists and index (a group
    // being destroyed is no longer a group here: its lists are gone with it).
    if (SystemViewBaseGroupInstance* group = parentAsGroup())
        group->_forgetLink(this);
}

// Called by the watchers' destructor with the watch already out of the chain. The link count of a
// dying IO is not lowered, since it goes with the IO; clear() later skips the null pointer.
void SystemViewBaseLink::_forgetEnd(const SystemViewLinkWatch* watch)
{
    // Only the pointer is cleared: the end is being destroyed.
    switch (static_cast<WatchedEnd>(watch - _watches)) {
    case SourceEnd:
        // Null before the signal goes out, so a receiver cannot reach the dying object through the
        // link.
        _source = nullptr;
        Q_EMIT sourceChanged();
        break;
    case SourceIOEnd:
        _sourceIO = nullptr;
        Q_EMIT sourceIOChanged();
        break;
    case DestinationEnd:
        _destination = nullptr;
        Q_EMIT destinationChanged();
        break;
    case DestinationIOEnd:
        _destinationIO = nullptr;
        Q_EMIT destinationIOChanged();
        break;
    // This is the number of ends and not an end, so no watch of this link leads here.
    case WatchedEndCount:
        assert(false && "watch of this link");
        break;
    }
}

void SystemViewBaseLink::setsource(SystemViewBaseInstance* instance)
{
    _setWatchedEnd(_source, instance, SourceEnd, &SystemViewBaseLink::sourceChanged, true);
}

// Moves the pointer and the watch; the link counts of the old and the new IO are left as they are.
void SystemViewBaseLink::setsourceIO(SystemViewBaseIO* io)
{
    _setWatchedEnd(_sourceIO, io, SourceIOEnd, &SystemViewBaseLink::sourceIOChanged, true);
}

void SystemViewBaseLink::setdestination(SystemViewBaseInstance* instance)
{
    _setWatchedEnd(_destination, instance, DestinationEnd, &SystemViewBaseLink::destinationChanged, true);
}

void SystemViewBaseLink::setdestinationIO(SystemViewBaseIO* io)
{
    _setWatchedEnd(_destinationIO, io, DestinationIOEnd, &SystemViewBaseLink::destinationIOChanged, true);
}

void SystemViewBaseLink::setisSelected(bool value)
{
    if (_isSelected == value)
        return;
    _isSelected = value;
    Q_EMIT isSelectedChanged();
}

// One constant set of default values for the whole class; a link that stores geometry gets its own
// from _madeGeometry().
const SystemViewBaseLink::DrawnGeometry SystemViewBaseLink::s_undrawn;

// Called by the setters just before they store. A link without stored geometry has no allocation,
// so direct users of _geometry must be ready for null.
SystemViewBaseLink::DrawnGeometry& SystemViewBaseLink::_madeGeometry()
{
    if (_geometry == nullptr)
        _geometry = std::make_unique<DrawnGeometry>();
    return *_geometry;
}

void SystemViewBaseLink::setsourcePointIsClipped(bool value)
{
    // Checked first, so setting the value a link already has neither allocates nor emits.
    if (sourcePointIsClipped() == value)
        return;
    _madeGeometry().source.isClipped = value;
    Q_EMIT sourcePointIsClippedChanged();
}

void SystemViewBaseLink::setdestinationPointIsClipped(bool value)
{
    if (destinationPointIsClipped() == value)
        return;
    _madeGeometry().destination.isClipped = value;
    Q_EMIT destinationPointIsClippedChanged();
}

namespace {

bool baseLinkDeltaIsExplicit(const QPointF& delta)
{
    // Compares each component exactly: (0, 5) is explicit, while (0, 0) stands for no delta.
    return !(delta.x() == 0.0 && delta.y() == 0.0);
}

} // namespace

void SystemViewBaseLink::setrawSourceDelta(const QPointF& delta)
{
    // A zero delta is skipped only while there is no geometry, where it would allocate just to
    // store no delta. Once (5, 0) was stored, (0, 0) must be able to replace it. No signal is
    // emitted.
    if ((_geometry != nullptr) || baseLinkDeltaIsExplicit(delta))
        _madeGeometry().source.rawDelta = delta;
}

void SystemViewBaseLink::setrawDestinationDelta(const QPointF& delta)
{
    if ((_geometry != nullptr) || baseLinkDeltaIsExplicit(delta))
        _madeGeometry().destination.rawDelta = delta;
}

bool SystemViewBaseLink::rawSourceDeltaIsExplicit() const
{
    return baseLinkDeltaIsExplicit(_drawn().source.rawDelta);
}

bool SystemViewBaseLink::rawDestinationDeltaIsExplicit() const
{
    return baseLinkDeltaIsExplicit(_drawn().destination.rawDelta);
}

/// Stores one end's geometry (QPointF compares fuzzily) and emits what changed.
void SystemViewBaseLink::_storeEnd(DrawnEnd& end, bool isExplicit, const QPointF& point, const QPointF& rawPoint,
                                   void (SystemViewBaseLink::*pointChanged)(),
                                   void (SystemViewBaseLink::*rawPointChanged)(),
                                   void (SystemViewBaseLink::*clippedChanged)())
{
    // The comparisons use the old values, so they come before the stores. The signals follow the
    // last store, so a receiver of the first one already reads the complete end.
    const bool samePoint = (point == end.point);
    const bool sameRawPoint = (rawPoint == end.rawPoint);
    // Clipping is derived from the two points: a raw point (0, 0) drawn at (10, 0) is clipped,
    // equal points are not. This replaces a flag set earlier through the clipped setters.
    const bool clipped = (point != rawPoint);
    const bool explicitChanged = (end.isExplicit != isExplicit);
    end.isExplicit = isExplicit;
    if (!samePoint)
        end.point = point;
    if (!sameRawPoint)
        end.rawPoint = rawPoint;
    const bool clippedWasChanged = (end.isClipped != clipped);
    end.isClipped = clipped;
    // isExplicit has no signal of its own. If it changes while the point stays the same, the point
    // signal announces it, unless the clipped signal below goes out anyway.
    if (!samePoint || (explicitChanged && !clippedWasChanged))
        (this->*pointChanged)();
    if (!sameRawPoint)
        (this->*rawPointChanged)();
    if (clippedWasChanged)
        (this->*clippedChanged)();
}

void SystemViewBaseLink::setsourcePointsData(bool isExplicit, const QPointF& point, const QPointF& rawPoint)
{
    _storeEnd(_madeGeometry().source, isExplicit, point, rawPoint, &SystemViewBaseLink::sourcePointChanged,
              &SystemViewBaseLink::rawSourcePointChanged, &SystemViewBaseLink::sourcePointIsClippedChanged);
}

void SystemViewBaseLink::setdestinationPointData(bool isExplicit, const QPointF& point, const QPointF& rawPoint)
{
    _storeEnd(_madeGeometry().destination, isExplicit, point, rawPoint, &SystemViewBaseLink::destinationPointChanged,
              &SystemViewBaseLink::rawDestinationPointChanged, &SystemViewBaseLink::destinationPointIsClippedChanged);
}

void SystemViewBaseLink::resetsourcePointData()
{
    // Replaces the whole end, raw delta included. Without geometry there is nothing to reset, yet
    // the three signals still go out.
    if (_geometry != nullptr)
        _geometry->source = DrawnEnd();
    Q_EMIT rawSourcePointChanged();
    Q_EMIT sourcePointChanged();
    Q_EMIT sourcePointIsClippedChanged();
}

void SystemViewBaseLink::resetdestinationPointData()
{
    if (_geometry != nullptr)
        _geometry->destination = DrawnEnd();
    Q_EMIT rawDestinationPointChanged();
    Q_EMIT destinationPointChanged();
    Q_EMIT destinationPointIsClippedChanged();
}

// Drops only the explicit mark: the points stay until the next store, and no signal is emitted.
void SystemViewBaseLink::endMoved(bool sourceEnd)
{
    if (_geometry != nullptr)
        (sourceEnd ? _geometry->source : _geometry->destination).isExplicit = false;
}

bool SystemViewBaseLink::_countsOn(const SystemViewBaseIO* io) const
{
    // An ordinary link counts on both IOs, a sub-link only on implicit ones. A sub-link from a
    // plain output to an implicit IO thus raises one count, not two.
    return !_isSubLink || io->isImplicit();
}

// To be called once per link, with both IOs set: clear() gives back a single count per end, so a
// second call would leave counts behind.
void SystemViewBaseLink::incrementLinksCountAtBothEnds()
{
    assert(_sourceIO != nullptr && "_sourceIO");
    assert(_destinationIO != nullptr && "_destinationIO");
    if (_countsOn(_sourceIO))
        _sourceIO->incrementLinksCountAsSource();
    if (_countsOn(_destinationIO))
        _destinationIO->incrementLinksCountAsDestination();
    // Set even when neither end took a count, because clear() asks _countsOn() again for each end.
    _counted = true;
}

void SystemViewBaseLink::clear()
{
    // The destructor calls clear() too, so a link cleared earlier comes here twice; the flag keeps
    // the counts from being lowered again.
    if (_cleared)
        return;
    // A link that was never placed (counted) has nothing to release.
    if (_counted && (_sourceIO != nullptr) && _countsOn(_sourceIO))
        _sourceIO->decrementLinksCountAsSource();
    // An IO that was destroyed first is null and is skipped. For the counts to balance,
    // isImplicit() must answer as it did when they were raised.
    if (_counted && (_destinationIO != nullptr) && _countsOn(_destinationIO))
        _destinationIO->decrementLinksCountAsDestination();
    _cleared = true;
}

bool SystemViewBaseLink::isSame(const SystemViewBaseInstance* instance1, const SystemViewBaseIO* io1,
                                const SystemViewBaseInstance* instance2, const SystemViewBaseIO* io2) const
{
    assert(instance1 != nullptr && "instance1");
    assert(io1 != nullptr && "io1");
    assert(instance2 != nullptr && "instance2");
    assert(io2 != nullptr && "io2");
    // Direction does not matter: the same two pairs given in reverse order match as well. Each IO
    // stays tied to its own instance, so swapping only the IOs does not match.
    return (_source == instance1 && _sourceIO == io1 && _destination == instance2 && _destinationIO == io2)
        || (_source == instance2 && _sourceIO == io2 && _destination == instance1 && _destinationIO == io1);
}

bool SystemViewBaseLink::useIO(const SystemViewBaseIO* io) const
{
    assert(io != nullptr && "io");
    return _sourceIO == io || _destinationIO == io;
}

bool SystemViewBaseLink::useInstance(const SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    return _source == instance || _destination == instance;
}

bool SystemViewBaseLink::useInstanceOrDescendants(const SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    if (useInstance(instance))
        return true;
    // Only a group has descendants, so other instances are spared the walk.
    if (!instance->isGroup())
        return false;
    // Climbs from the source's group to the outermost one; a null source gives an empty walk.
    for (const SystemViewBaseInstance* ancestor = (_source != nullptr) ? _source->parentGroup() : nullptr;
         ancestor != nullptr; ancestor = ancestor->parentGroup()) {
        if (ancestor == instance)
            return true;
    }
    // Reached when the source is not inside the group; a destination inside it is enough.
    return (_destination != nullptr) && instance->isAncestorOf(_destination);
}

bool SystemViewBaseLink::useImplicitIOs() const
{
    // A null IO counts as not implicit, so the question can still be asked after an end is gone.
    return ((_sourceIO != nullptr) && _sourceIO->isImplicit())
        || ((_destinationIO != nullptr) && _destinationIO->isImplicit());
}

bool SystemViewBaseLink::useTriggerIOs() const
{
    return ((_sourceIO != nullptr) && _sourceIO->isTrigger())
        || ((_destinationIO != nullptr) && _destinationIO->isTrigger());
}

SystemViewBaseGroupInstance* SystemViewBaseLink::parentAsGroup() const
{
    // The cast goes by the parent's current dynamic type. Once the group's own destructor has run
    // and QObject's deletes the children, it gives null, as it does without a parent.
    return qobject_cast<SystemViewBaseGroupInstance*>(parent());
}

bool SystemViewBaseLink::firstInstanceIsSource(const SystemViewBaseInstance* instance1, const SystemViewBaseIO* io1,
                                               const SystemViewBaseInstance* instance2, const SystemViewBaseIO* io2)
{
    assert(instance1 != nullptr && "instance1");
    assert(io1 != nullptr && "io1");
    assert(instance2 != nullptr && "instance2");
    assert(io2 != nullptr && "io2");
    assert(instance1 != instance2 && "instance1 != instance2");
    assert(io1 != io2 && "io1 != io2");
    // With different directions the output is the source, whichever argument holds it.
    if (io1->isInput() != io2->isInput())
        return !io1->isInput();
    // Same direction: a group's IO joined to an IO of an instance inside it.
    const bool inside = instance1->isGroup() && instance1->isAncestorOf(instance2);
    // A group's input feeds inputs inside it, and an output inside feeds the group's output. With
    // instance1 as the group, two inputs give true and two outputs false; with instance2 as the
    // group, the answers swap.
    return io1->isInput() ? inside : !inside;
}

QJsonObject SystemViewBaseLink::_ioToJson(const SystemViewBaseIO* io)
{
    QJsonObject object;
    const SystemViewIOSubType::Value subType = io->subType();
    object.insert(JSON_KEY_IO_TYPE, SystemViewIOSubType::instance().enumToKey(subType));
    // Other sub types are written without a name, which leaves a reader only the type to find them
    // by.
    if (subType == SystemViewIOSubType::INPUT || subType == SystemViewIOSubType::OUTPUT)
        object.insert(JSON_KEY_IO_NAME, io->name());
    return object;
}

QJsonObject SystemViewBaseLink::exportToJsonObject() const
{
    // The pointers are followed below, so a link that has lost an end must not be exported.
    assert(_source != nullptr && "_source");
    assert(_sourceIO != nullptr && "_sourceIO");
    assert(_destinationIO != nullptr && "_destinationIO");
    assert(_destination != nullptr && "_destination");
    QJsonObject object;
    object.insert(JSON_KEY_SOURCE, _source->uuid());
    object.insert(JSON_KEY_SOURCE_IO, _ioToJson(_sourceIO));
    object.insert(JSON_KEY_DESTINATION, _destination->uuid());
    object.insert(JSON_KEY_DESTINATION_IO, _ioToJson(_destinationIO));
    return object;
}
