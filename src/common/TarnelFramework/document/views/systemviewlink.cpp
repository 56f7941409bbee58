/*
 * Implements the logical links of a view and the drawn segments that carry them. A link claims
 * state on its end IOs when built (a resolved wildcard type, a trigger count) and gives it back in
 * _clearData(), with one flag per claim so that nothing is released twice. Links and segments
 * point at each other: addSubLink() and removeSubLink() on the link update both lists, and a
 * segment leaving does so through its links. Writes, value type changes and agent changes at the
 * ends arrive through the base class hooks, and lead to highlighting, retyping of implicit IOs and
 * a new link type.
 */
#include "systemviewlink.h"

#include <QDebug>
#include <QTimerEvent>

#include <cassert>

#include "systemview.h"
#include "systemviewbaseinstance.h"
#include "systemviewclassinstance.h"
#include "systemviewio.h"
#include "systemviewtriggerio.h"
#include "systemviewwildcardio.h"

#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

// Keys of the JSON written for mappings and splits. The "to" keys describe the link's source and
// the "from" keys its destination, the reverse of what the words suggest; see
// exportToJsonObjectAs().
const QString SystemViewLink::JSON_KEY_MAPPING_SPLIT_TO = QStringLiteral("to");
const QString SystemViewLink::JSON_KEY_MAPPING_SPLIT_TOOUTPUT = QStringLiteral("toOutput");
const QString SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROM = QStringLiteral("from");
const QString SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROMINPUT = QStringLiteral("fromInput");
const QString SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROMAGENT = QStringLiteral("fromAgent");
const QString SystemViewLink::JSON_KEY_MAPPING_SPLIT_TOAGENT = QStringLiteral("toAgent");

SystemViewLink::SystemViewLink(SystemViewLinkType::Value type, SystemViewBaseInstance* source,
                               SystemViewBaseIO* sourceIO, SystemViewBaseInstance* destination,
                               SystemViewBaseIO* destinationIO, QObject* parent)
    : SystemViewBaseLink(false, source, sourceIO, destination, destinationIO, parent)
    , _type(type)
{
    auto* sourceWildcard = qobject_cast<SystemViewWildcardIO*>(sourceIO);
    auto* destinationWildcard = qobject_cast<SystemViewWildcardIO*>(destinationIO);
    // The value types matter to a link with a wildcard end to resolve or with implicit IOs along its
    // chain: the others (most links) follow them from their first sub-link on.
    if ((sourceWildcard != nullptr) || (destinationWildcard != nullptr))
        _followValueTypes();

    // Each wildcard takes its type from the other end, so two wildcards have nothing to start
    // from. Neither flag is set then, and later type changes resolve neither end.
    if (sourceWildcard != nullptr && destinationWildcard != nullptr) {
        qWarning() << "IO" << sourceIO->name() << "and IO" << destinationIO->name()
                   << "are wildcards, impossible to resolve their value type";
    } else if (sourceWildcard != nullptr) {
        // The flag tells _endIOValueTypeChanged() to resolve again when the other end changes
        // type, and _clearData() that there is a connection and a resolved type to undo. The
        // signal lets the wildcard ask for the same work itself; the direct call gives it a type
        // at once.
        _sourceWildcardResolved = true;
        connect(sourceWildcard, &SystemViewWildcardIO::resolveWildcard, this, &SystemViewLink::_resolveSourceWildcardIO);
        _resolveSourceWildcardIO();
    } else if (destinationWildcard != nullptr) {
        _destinationWildcardResolved = true;
        connect(destinationWildcard, &SystemViewWildcardIO::resolveWildcard, this,
                &SystemViewLink::_resolveDestinationWildcardIO);
        _resolveDestinationWildcardIO();
    }

    auto* sourceTrigger = qobject_cast<SystemViewTriggerIO*>(sourceIO);
    // Counts only a group's own input trigger feeding something inside that group. The flag
    // records the decision, so _clearData() gives back exactly what was counted even if the
    // instances have since been moved to other parents.
    if (sourceTrigger != nullptr && sourceTrigger->isInput() && source->isAncestorOf(destination)) {
        sourceTrigger->incrementLinksToDescendantCount();
        _sourceTriggerCounted = true;
    }
    auto* destinationTrigger = qobject_cast<SystemViewTriggerIO*>(destinationIO);
    // The mirror case: something inside a group leads to that group's own output trigger.
    if (destinationTrigger != nullptr && !destinationTrigger->isInput() && destination->isAncestorOf(source)) {
        destinationTrigger->incrementLinksToDescendantCount();
        _destinationTriggerCounted = true;
    }

    // The agent flags of both instances reach _endIsAgentChanged(), the values written on the source IO
    // _sourceIOWritten() and the value types _endIOValueTypeChanged(), through the ends' watches.

    if (_type == SystemViewLinkType::UNKNOWN)
        _updateType();
    // Done once here; the later type updates leave the pattern flag as it is, so a value given to
    // setisPatternLink() stays.
    _updateIsPatternLink();
}

SystemViewLink::SystemViewLink(SystemViewBaseInstance* source, SystemViewBaseIO* sourceIO,
                               SystemViewBaseInstance* destination, SystemViewBaseIO* destinationIO, QObject* parent)
    : SystemViewLink(SystemViewLinkType::UNKNOWN, source, sourceIO, destination, destinationIO, parent)
{
}

// The view keeps this link among those that report writes, so it is told first, while the link is
// still whole. The isCleared() test keeps the claims on the end IOs from being released a second
// time after an explicit clear().
SystemViewLink::~SystemViewLink()
{
    if (_writtenView != nullptr)
        _writtenView->_forgetWrittenLink(this);
    if (!isCleared())
        _clearData();
    SystemViewBaseLink::clear();
}

// Puts the two ends in source and destination order, so callers may pass them either way round.
// Each IO must stay paired with its own instance, and the instances must differ. An explicit type
// is kept by the constructor, but update() or a change of an agent flag computes it afresh.
SystemViewLink* SystemViewLink::_createLink(SystemViewLinkType::Value type, SystemViewBaseInstance* instance1,
                                            SystemViewBaseIO* io1, SystemViewBaseInstance* instance2,
                                            SystemViewBaseIO* io2, QObject* parent)
{
    assert(instance1 != nullptr && "instance1");
    assert(io1 != nullptr && "io1");
    assert(instance2 != nullptr && "instance2");
    assert(io2 != nullptr && "io2");
    assert(instance1 != instance2 && "instance1 != instance2");
    if (firstInstanceIsSource(instance1, io1, instance2, io2))
        return new SystemViewLink(type, instance1, io1, instance2, io2, parent);
    return new SystemViewLink(type, instance2, io2, instance1, io1, parent);
}

SystemViewLink* SystemViewLink::createLink(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                           SystemViewBaseInstance* instance2, SystemViewBaseIO* io2, QObject* parent)
{
    return _createLink(SystemViewLinkType::UNKNOWN, instance1, io1, instance2, io2, parent);
}

SystemViewLink* SystemViewLink::createMapping(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                              SystemViewBaseInstance* instance2, SystemViewBaseIO* io2,
                                              QObject* parent)
{
    return _createLink(SystemViewLinkType::MAPPING, instance1, io1, instance2, io2, parent);
}

SystemViewLink* SystemViewLink::createSplit(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                            SystemViewBaseInstance* instance2, SystemViewBaseIO* io2, QObject* parent)
{
    return _createLink(SystemViewLinkType::SPLIT, instance1, io1, instance2, io2, parent);
}

// Padded to a fixed width: an address of 0x7f12ab gives "0x00000000007f12ab". It identifies the
// link only while the object lives, since a later link may get the same address.
QString SystemViewLink::key() const
{
    return QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(this), 16, 16, QLatin1Char('0'));
}

// Collected anew from the segments at each call. Two neighbouring segments can meet at the same
// border IO, which the set then holds once.
QSet<SystemViewIO*> SystemViewLink::implicitIOs() const
{
    QSet<SystemViewIO*> result;
    for (SystemViewSubLink* subLink : _subLinks) {
        if (subLink == nullptr)
            continue;
        for (SystemViewBaseIO* io : {subLink->sourceIO(), subLink->destinationIO()}) {
            auto* implicitIO = qobject_cast<SystemViewIO*>(io);
            if (implicitIO != nullptr && implicitIO->isImplicit())
                result.insert(implicitIO);
        }
    }
    return result;
}

// Safe to call repeatedly: it only raises a flag, which stays up until _clearData(). Both IOs must
// be present, because _endIOValueTypeChanged() reads them without asking again.
void SystemViewLink::_followValueTypes()
{
    if (isCleared() || (sourceIO() == nullptr) || (destinationIO() == nullptr))
        return;
    _followsValueTypes = true;
}

void SystemViewLink::_endIOValueTypeChanged(bool sourceEnd)
{
    if (!_followsValueTypes)
        return;
    // The implicit IOs of that end's chains take its type, and a wildcard at the other end resolves from it.
    SystemViewBaseIO* changed = sourceEnd ? sourceIO() : destinationIO();
    assert(changed != nullptr && "changed end");
    // Implicit IOs are retyped before the opposite wildcard is resolved. With a plain source and a
    // wildcard destination, a change at the source reaches both; a change at the wildcard itself
    // only reaches the implicit IOs whose main tag is that wildcard.
    _setImplicitIOsValueType(changed);
    if (sourceEnd) {
        if (_destinationWildcardResolved && (destinationIO() != nullptr))
            _resolveDestinationWildcardIO();
    } else if (_sourceWildcardResolved && (sourceIO() != nullptr)) {
        _resolveSourceWildcardIO();
    }
}

// Runs for each value written on the source IO. The link lights up even when no view has asked to
// be told; otherwise _writtenCopies chooses which of the view's two ways of passing the value on
// is used.
void SystemViewLink::_sourceIOWritten()
{
    _highlight();
    if (_writtenView == nullptr)
        return;
    if (_writtenCopies)
        _writtenView->_propagateCopy(this);
    else
        _writtenView->_propagateToAgent(this);
}

// Registers the segment in both directions, the link's list and the segment's. A segment already
// in the chain is ignored, so it appears once in each list. The first one also makes the link
// follow value types, which its implicit IOs now depend on.
void SystemViewLink::addSubLink(SystemViewSubLink* subLink)
{
    assert(subLink != nullptr && "link");
    if (_subLinks.contains(subLink))
        return;
    _followValueTypes();
    _subLinks.append(subLink);
    subLink->_addLinkchain(this);
}

void SystemViewLink::removeSubLink(SystemViewSubLink* subLink)
{
    assert(subLink != nullptr && "link");
    // Stopping when the segment is not held keeps _removeLinkchain() from running for a link that
    // never had it. That call can do more than drop a pointer: it may retag the segment's implicit
    // IOs for the one link left.
    if (!_subLinks.removeOne(subLink))
        return;
    subLink->_removeLinkchain(this);
}

// Has no isCleared() test, unlike _endIsAgentChanged(): the caller must make sure that both
// instances and both IOs are still set.
void SystemViewLink::update()
{
    _updateType();
}

void SystemViewLink::_endIsAgentChanged()
{
    // A cleared link no longer follows its ends.
    if (!isCleared())
        _updateType();
}

// Decides from the ends alone and ignores the present type; no signal tells of a change. The
// mapping test comes first, so two agents joined from an OUTPUT to an INPUT make a mapping whether
// or not one of them is a splitter. A split needs a splitter at one end and an agent at the other,
// in either direction, and whatever remains is a plain link.
void SystemViewLink::_updateType()
{
    assert(source() != nullptr && "_source");
    assert(sourceIO() != nullptr && "_sourceIO");
    assert(destination() != nullptr && "_destination");
    assert(destinationIO() != nullptr && "_destinationIO");
    if (source()->isAgent() && destination()->isAgent() && sourceIO()->subType() == SystemViewIOSubType::OUTPUT
        && destinationIO()->subType() == SystemViewIOSubType::INPUT) {
        _type = SystemViewLinkType::MAPPING;
        return;
    }
    if ((ReservedAgentAndToolFamilies::isSplitter(source()) && destination()->isAgent())
        || (ReservedAgentAndToolFamilies::isSplitter(destination()) && source()->isAgent())) {
        _type = SystemViewLinkType::SPLIT;
        return;
    }
    _type = SystemViewLinkType::LINK;
}

// A link belongs to a pattern only if both ends lie in, or are, pattern instances under the same
// topmost one. A link between two separate patterns is therefore not a pattern link and can be
// deleted, as canBeDeleted() shows.
void SystemViewLink::_updateIsPatternLink()
{
    assert(source() != nullptr && "_source");
    assert(destination() != nullptr && "_destination");
    const bool sourceInPattern = source()->isPatternInstance() || source()->isInPatternInstance();
    const bool destinationInPattern = destination()->isPatternInstance() || destination()->isInPatternInstance();
    _isPatternLink = sourceInPattern && destinationInPattern
        && source()->getTopMostPatternAncestor() == destination()->getTopMostPatternAncestor();
}

void SystemViewLink::setisHighlighted(bool value)
{
    // More than a saving: each segment counts the links that light it, so passing on the same
    // value twice would add or take away one count too many.
    if (_isHighlighted == value)
        return;
    _isHighlighted = value;
    for (SystemViewSubLink* subLink : std::as_const(_subLinks)) {
        if (subLink != nullptr)
            subLink->setisHighlighted(value);
    }
    Q_EMIT isHighlightedChanged();
}

void SystemViewLink::_highlight()
{
    setisHighlighted(true);
    // Starting a running timer again replaces it, so the light lasts 500 ms from the latest write:
    // writes at 0 and 300 ms keep the link lit until 800 ms.
    _highlightTimer.start(HIGHLIGHT_DURATION_MS, this);
}

// Only the light is shown; unlike _sourceIOWritten(), nothing is handed on to the view.
void SystemViewLink::forceHighlight()
{
    _highlight();
}

void SystemViewLink::timerEvent(QTimerEvent* event)
{
    // Any other timer of this object is left to the base class.
    if (event->timerId() != _highlightTimer.timerId()) {
        SystemViewBaseLink::timerEvent(event);
        return;
    }
    // A QBasicTimer keeps firing until stopped, so this stop is what makes it a single shot.
    _highlightTimer.stop();
    setisHighlighted(false);
}

// Gives the type of mainIO to the implicit IOs that have it as their main tag. Those whose main
// tag is another IO are skipped, since they show that IO's type. The resolved type is used, so a
// wildcard passes on what it stands for.
void SystemViewLink::_setImplicitIOsValueType(const SystemViewBaseIO* mainIO)
{
    if (_subLinks.isEmpty())
        return;
    const QSet<SystemViewIO*> ios = implicitIOs();
    for (SystemViewIO* io : ios) {
        if (io->isMainImplicitTag(mainIO))
            io->setvalueType(mainIO->resolvedValueType());
    }
}

void SystemViewLink::_resolveDestinationWildcardIO()
{
    assert(destinationIO() != nullptr && "_destinationIO");
    if (sourceIO() == nullptr)
        return;
    auto* wildcard = qobject_cast<SystemViewWildcardIO*>(destinationIO());
    assert(wildcard != nullptr && "destinationIOWildcard");
    // Plain valueType() is enough, because the flag that leads here is set only when the other end
    // is not a wildcard.
    wildcard->setresolvedValueType(sourceIO()->valueType());
}

void SystemViewLink::_resolveSourceWildcardIO()
{
    assert(sourceIO() != nullptr && "_sourceIO");
    if (destinationIO() == nullptr)
        return;
    auto* wildcard = qobject_cast<SystemViewWildcardIO*>(sourceIO());
    assert(wildcard != nullptr && "sourceIOWildcard");
    wildcard->setresolvedValueType(destinationIO()->valueType());
}

void SystemViewLink::clear()
{
    if (isCleared())
        return;
    SystemViewBaseLink::clear();
    _clearData();
}

// Gives back everything the link took from its ends and its segments. Each claim is tested by its
// own flag, which is then lowered, so a claim never made is left alone. Both clear() and the
// destructor come here, each after checking isCleared().
void SystemViewLink::_clearData()
{
    _highlightTimer.stop();
    _followsValueTypes = false;

    if (_sourceWildcardResolved) {
        if (auto* wildcard = qobject_cast<SystemViewWildcardIO*>(sourceIO())) {
            // Disconnected before the reset, so that a resolveWildcard sent meanwhile cannot make
            // this link resolve the IO again.
            disconnect(wildcard, &SystemViewWildcardIO::resolveWildcard, this, nullptr);
            wildcard->resetResolvedValueType();
        }
        _sourceWildcardResolved = false;
    }
    if (_sourceTriggerCounted) {
        if (auto* trigger = qobject_cast<SystemViewTriggerIO*>(sourceIO()))
            trigger->decrementLinksToDescendantCount();
        _sourceTriggerCounted = false;
    }
    if (_destinationWildcardResolved) {
        if (auto* wildcard = qobject_cast<SystemViewWildcardIO*>(destinationIO())) {
            disconnect(wildcard, &SystemViewWildcardIO::resolveWildcard, this, nullptr);
            wildcard->resetResolvedValueType();
        }
        _destinationWildcardResolved = false;
    }
    if (_destinationTriggerCounted) {
        if (auto* trigger = qobject_cast<SystemViewTriggerIO*>(destinationIO()))
            trigger->decrementLinksToDescendantCount();
        _destinationTriggerCounted = false;
    }

    // A copy is walked because dropping the highlight emits a signal, and a listener could change
    // the chain during the loop.
    const SubLinks subLinks = _subLinks;
    for (SystemViewSubLink* subLink : subLinks) {
        if (subLink == nullptr)
            continue;
        // A lit link holds one count on its segments. It is returned here, as the timer that would
        // have done so has been stopped; otherwise a segment shared with other links would stay
        // lit.
        if (_isHighlighted)
            subLink->setisHighlighted(false);
        subLink->_removeLinkchain(this);
    }
    _subLinks.clear();
}

QJsonObject SystemViewLink::exportToJsonObject() const
{
    return exportToJsonObjectAs(_type);
}

// Takes the type as an argument so that a link can be written in another form without changing
// _type. Types other than SPLIT and MAPPING use the base class form. For a mapping from output
// "out" of A to input "in" of B, the object is to "A", toOutput "out", from "B", fromInput "in".
QJsonObject SystemViewLink::exportToJsonObjectAs(SystemViewLinkType::Value type) const
{
    if (type == SystemViewLinkType::SPLIT)
        return _exportSplitToJsonObject();
    if (type != SystemViewLinkType::MAPPING)
        return SystemViewBaseLink::exportToJsonObject();
    assert(source() != nullptr && "_source");
    assert(sourceIO() != nullptr && "_sourceIO");
    assert(destination() != nullptr && "_destination");
    assert(destinationIO() != nullptr && "_destinationIO");
    assert(qobject_cast<SystemViewClassInstance*>(source()) != nullptr && "sourceClassInstance");
    assert(qobject_cast<SystemViewClassInstance*>(destination()) != nullptr && "destinationClassInstance");
    QJsonObject object;
    object.insert(JSON_KEY_MAPPING_SPLIT_TO, source()->name());
    object.insert(JSON_KEY_MAPPING_SPLIT_TOOUTPUT, sourceIO()->name());
    object.insert(JSON_KEY_MAPPING_SPLIT_FROM, destination()->name());
    object.insert(JSON_KEY_MAPPING_SPLIT_FROMINPUT, destinationIO()->name());
    return object;
}

// The splitter is named by its uuid and without an IO, the other end by its name and IO name. With
// the splitter as source the keys are to, from and fromInput; with the splitter as destination
// they are to, toOutput and from. If both ends are splitters, the source is treated as the
// splitter.
QJsonObject SystemViewLink::_exportSplitToJsonObject() const
{
    assert(source() != nullptr && "_source");
    assert(sourceIO() != nullptr && "_sourceIO");
    assert(destination() != nullptr && "_destination");
    assert(destinationIO() != nullptr && "_destinationIO");
    const bool sourceIsSplitter = ReservedAgentAndToolFamilies::isSplitter(source());
    const bool destinationIsSplitter = ReservedAgentAndToolFamilies::isSplitter(destination());
    assert((sourceIsSplitter || destinationIsSplitter) && "sourceIsSplitter || destinationIsSplitter");
    QJsonObject object;
    if (sourceIsSplitter) {
        assert(qobject_cast<SystemViewClassInstance*>(destination()) != nullptr && "destinationClassInstance");
        object.insert(JSON_KEY_MAPPING_SPLIT_TO, source()->uuid());
        object.insert(JSON_KEY_MAPPING_SPLIT_FROM, destination()->name());
        object.insert(JSON_KEY_MAPPING_SPLIT_FROMINPUT, destinationIO()->name());
    } else {
        assert(qobject_cast<SystemViewClassInstance*>(source()) != nullptr && "sourceClassInstance");
        object.insert(JSON_KEY_MAPPING_SPLIT_TO, source()->name());
        object.insert(JSON_KEY_MAPPING_SPLIT_TOOUTPUT, sourceIO()->name());
        object.insert(JSON_KEY_MAPPING_SPLIT_FROM, destination()->uuid());
    }
    return object;
}

// SystemViewSubLink

SystemViewSubLink::SystemViewSubLink(SystemViewBaseInstance* source, SystemViewBaseIO* sourceIO,
                                     SystemViewBaseInstance* destination, SystemViewBaseIO* destinationIO,
                                     QObject* parent)
    : SystemViewBaseLink(true, source, sourceIO, destination, destinationIO, parent)
{
}

// The links hold plain pointers to this segment, so it has to leave their chains before it goes,
// unless clear() already did that.
SystemViewSubLink::~SystemViewSubLink()
{
    if (!isCleared())
        _clearLinkchains();
    SystemViewBaseLink::clear();
}

// Counts the lit links instead of storing a flag, and signals only when the count leaves or
// reaches zero. With two links lighting up and going dark in turn, the count runs 1, 2, 1, 0 and
// the signal comes at the first and last step only.
void SystemViewSubLink::setisHighlighted(bool value)
{
    if (value) {
        ++_highlightCount;
        if (_highlightCount == 1)
            Q_EMIT isHighlightedChanged();
        return;
    }
    // A release with no count held is ignored, so the count never drops below zero.
    if (_highlightCount <= 0)
        return;
    --_highlightCount;
    if (_highlightCount == 0)
        Q_EMIT isHighlightedChanged();
}

void SystemViewSubLink::clear()
{
    if (isCleared())
        return;
    SystemViewBaseLink::clear();
    _clearLinkchains();
}

void SystemViewSubLink::_clearLinkchains()
{
    // A copy is needed: removeSubLink() calls back into _removeLinkchain(), which shortens
    // _linkchains during the loop.
    const QVarLengthArray<SystemViewLink*, 1> links = _linkchains;
    for (SystemViewLink* link : links) {
        if (link != nullptr)
            link->removeSubLink(this);
    }
    _linkchains.clear();
}

void SystemViewSubLink::_addLinkchain(SystemViewLink* link)
{
    assert(link != nullptr && "linkchain");
    if (!_linkchains.contains(link))
        _linkchains.append(link);
}

// Called from the link's side, which takes care of its own list. When exactly one link is left,
// the implicit IOs at both ends no longer serve several links and can be tagged for that one. With
// none or several left, the tags stay as they are. Both IOs must still be set for the retagging.
void SystemViewSubLink::_removeLinkchain(SystemViewLink* link)
{
    assert(link != nullptr && "linkchain");
    _linkchains.removeOne(link);
    if (_linkchains.size() != 1)
        return;
    const SystemViewLink* remaining = _linkchains.first();
    assert(remaining != nullptr && "link");
    assert(sourceIO() != nullptr && "_sourceIO");
    assert(destinationIO() != nullptr && "_destinationIO");
    _retagImplicitEnd(source(), sourceIO(), true, remaining);
    _retagImplicitEnd(destination(), destinationIO(), false, remaining);
}

// Tags an implicit IO with both ends of the only link still using the segment. Ordinary IOs are
// left alone, and so are implicit ones that do not hold exactly one tag.
void SystemViewSubLink::_retagImplicitEnd(SystemViewBaseInstance* end, SystemViewBaseIO* io, bool isSourceEnd,
                                          const SystemViewLink* link)
{
    if (!io->isImplicit())
        return;
    auto* implicitIO = qobject_cast<SystemViewIO*>(io);
    assert(implicitIO != nullptr && "implicitIO");
    if (implicitIO->numberOfImplicitTags() != 1)
        return;
    SystemViewBaseIO* linkSourceIO = link->sourceIO();
    SystemViewBaseIO* linkDestinationIO = link->destinationIO();
    SystemViewBaseInstance* linkSource = link->source();
    SystemViewBaseInstance* linkDestination = link->destination();
    assert(linkSourceIO != nullptr && "linkSourceIO");
    assert(linkDestinationIO != nullptr && "linkDestinationIO");
    assert(end != nullptr && (isSourceEnd ? "_source" : "_destination"));
    assert(linkSource != nullptr && "linkSource");
    assert(linkDestination != nullptr && "linkDestination");

    SystemViewBaseIO* mainIO = nullptr;
    // Two IOs of the same direction occur when a group is linked to its own contents; the main IO
    // is then the inner one. Otherwise it is the link end lying inside the group whose border
    // holds this IO. For X inside group G linked to Y outside, the segment from G to Y finds G
    // above X and picks X's IO; the segment from X to G finds G not above Y and picks X's IO too.
    if (linkSourceIO->isInput() == linkDestinationIO->isInput())
        mainIO = linkSource->isAncestorOf(linkDestination) ? linkDestinationIO : linkSourceIO;
    else if (isSourceEnd)
        mainIO = end->isAncestorOf(linkSource) ? linkSourceIO : linkDestinationIO;
    else
        mainIO = end->isAncestorOf(linkDestination) ? linkDestinationIO : linkSourceIO;
    SystemViewBaseIO* secondaryIO = (mainIO == linkSourceIO) ? linkDestinationIO : linkSourceIO;
    assert(mainIO != nullptr && "mainIO");
    assert(secondaryIO != nullptr && "secondaryIO");

    // Emptied first because tags are appended and the first one counts as main: mainIO has to go
    // in before secondaryIO. The type is set last to match the new main tag, by which
    // _setImplicitIOsValueType() will find this IO at later changes.
    implicitIO->clearImplicitTags();
    implicitIO->addImplicitTag(mainIO);
    implicitIO->addImplicitTag(secondaryIO);
    implicitIO->setvalueType(mainIO->resolvedValueType());
}
