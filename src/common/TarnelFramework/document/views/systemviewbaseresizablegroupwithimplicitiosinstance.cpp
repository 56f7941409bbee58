#include "systemviewbaseresizablegroupwithimplicitiosinstance.h"

#include <QHash>
#include <QJSEngine>
#include <QVarLengthArray>

#include <algorithm>
#include <cassert>

#include <TarnelFramework/document/views/systemviewnumbers_p.h>

namespace {
// Height of one IO row on the border.
constexpr double s_implicitIOsRowHeight = 22;
// Up to this many implicit IOs, a border is searched IO by IO, without an index of their tags.
constexpr qsizetype s_implicitIOsSearchedOneByOne = 16;
} // namespace


/// Nearly every tag is on one IO of a direction: it sits in a plain hash, and only the further IOs under a tag
/// already taken go to a multi-hash.
struct SystemViewBaseResizableGroupWithImplicitIOsInstance::ImplicitIOsByTag
{
    struct OfDirection
    {
        QHash<const QObject*, SystemViewIO*> first;
        QMultiHash<const QObject*, SystemViewIO*> more;
    };
    OfDirection directions[2];

    static int direction(const SystemViewIO* io) { return (io->type() == IOType::INPUT) ? 0 : 1; }
    void insert(const QObject* tag, SystemViewIO* io)
    {
        OfDirection& index = directions[direction(io)];
        if (!index.first.contains(tag))
            index.first.insert(tag, io);
        else
            index.more.insert(tag, io);
    }
    void remove(const QObject* tag, SystemViewIO* io)
    {
        OfDirection& index = directions[direction(io)];
        const auto first = index.first.find(tag);
        if ((first == index.first.end()) || (first.value() != io)) {
            index.more.remove(tag, io);
            return;
        }
        // Another IO under that tag takes the first place.
        const auto next = index.more.find(tag);
        if (next == index.more.end()) {
            index.first.erase(first);
            return;
        }
        first.value() = next.value();
        index.more.erase(next);
    }
    /// Enters or takes out @p io under each of its tags.
    void insertAll(SystemViewIO* io)
    {
        io->_forEachImplicitTag([this, io](const QObject* tag) { insert(tag, io); });
    }
    void removeAll(SystemViewIO* io)
    {
        io->_forEachImplicitTag([this, io](const QObject* tag) { remove(tag, io); });
    }
    /// Calls @p call(io) for each IO of that direction under @p tag.
    template<typename Call>
    void forEach(bool input, const QObject* tag, Call call) const
    {
        const OfDirection& index = directions[input ? 0 : 1];
        const auto first = index.first.constFind(tag);
        if (first == index.first.cend())
            return;
        call(first.value());
        if (index.more.isEmpty())
            return;
        for (auto [it, end] = index.more.equal_range(tag); it != end; ++it)
            call(it.value());
    }
};


SystemViewBaseResizableGroupWithImplicitIOsInstance::SystemViewBaseResizableGroupWithImplicitIOsInstance(
    const QString& uuid, QObject* parent)
    : SystemViewBaseResizableGroupInstance(uuid, parent)
{
}


ZqCustomItemListModel<SystemViewIO>& SystemViewBaseResizableGroupWithImplicitIOsInstance::_implicitIOList(bool inputs)
{
    // Only removeImplicitIO() deletes a listed IO, after taking it out; the rest are our QObject children,
    // deleted after the lists.
    return (inputs ? _implicitInputs : _implicitOutputs).model();
}


SystemViewBaseResizableGroupWithImplicitIOsInstance::~SystemViewBaseResizableGroupWithImplicitIOsInstance()
{
    // The IOs are our QObject children; the lists, which tell this group of their count, are not changed here and
    // go before the parts of the group they would call.
    _implicitIOsByTag.reset();
    for (const auto* list : {&_implicitInputs, &_implicitOutputs}) {
        for (SystemViewIO* io : *list)
            io->_listedOnBorder = false;
    }
}


void SystemViewBaseResizableGroupWithImplicitIOsInstance::setiosTopMargin(double value)
{
    value = std::max(value, 0.0);
    if (SystemViewNumbers::areEqual(value, _iosTopMargin))
        return;
    _iosTopMargin = value;
    _updateMinimumHeight();
    Q_EMIT iosTopMarginChanged();
}


void SystemViewBaseResizableGroupWithImplicitIOsInstance::setiosBottomMargin(double value)
{
    value = std::max(value, 0.0);
    if (SystemViewNumbers::areEqual(value, _iosBottomMargin))
        return;
    _iosBottomMargin = value;
    _updateMinimumHeight();
    Q_EMIT iosBottomMarginChanged();
}


SystemViewIO* SystemViewBaseResizableGroupWithImplicitIOsInstance::addImplicitIO(SystemViewBaseIO* mainIO,
                                                                                 SystemViewBaseIO* secondaryIO)
{
    assert(mainIO != nullptr && "mainIO");
    assert(secondaryIO != nullptr && "secondaryIO");
    const bool isInput = mainIO->isInput();
    auto* io = new SystemViewIO(isInput ? IOType::INPUT : IOType::OUTPUT, QString(), mainIO->resolvedValueType(), true,
                                this);
    io->addImplicitTag(mainIO);
    io->addImplicitTag(secondaryIO);
    (isInput ? _implicitInputs : _implicitOutputs).append(io);
    _subscribeToImplicitIO(io);
    return io;
}


SystemViewIO* SystemViewBaseResizableGroupWithImplicitIOsInstance::getImplicitIO(SystemViewBaseIO* mainIO,
                                                                                 SystemViewBaseIO* secondaryIO) const
{
    assert(mainIO != nullptr && "mainIO");
    assert(secondaryIO != nullptr && "secondaryIO");
    const bool input = mainIO->isInput();
    const ImplicitIOList& list = input ? _implicitInputs : _implicitOutputs;
    if (_implicitIOsByTag == nullptr) {
        if (_implicitInputs.count() + _implicitOutputs.count() <= s_implicitIOsSearchedOneByOne) {
            for (SystemViewIO* io : list) {
                if (io->hasImplicitTag(mainIO, secondaryIO))
                    return io;
            }
            return nullptr;
        }
        _implicitIOsByTag = std::make_unique<ImplicitIOsByTag>();
        for (const ImplicitIOList* listed : {&_implicitInputs, &_implicitOutputs}) {
            for (SystemViewIO* io : *listed)
                _implicitIOsByTag->insertAll(io);
        }
    }
    QVarLengthArray<SystemViewIO*, 4> tagged;
    for (const QObject* tag : {static_cast<const QObject*>(mainIO), static_cast<const QObject*>(secondaryIO)}) {
        _implicitIOsByTag->forEach(input, tag, [&tagged](SystemViewIO* io) {
            if (!tagged.contains(io))
                tagged.append(io);
        });
    }
    if (tagged.size() <= 1)
        return tagged.isEmpty() ? nullptr : tagged.first();
    // Several: the first listed.
    for (SystemViewIO* io : list) {
        if (tagged.contains(io))
            return io;
    }
    return nullptr;
}


void SystemViewBaseResizableGroupWithImplicitIOsInstance::removeImplicitIO(SystemViewIO* io)
{
    assert(io != nullptr && "io");
    assert(io->isImplicit() && "io->isImplicit()");
    auto& list = (io->type() == IOType::INPUT) ? _implicitInputs : _implicitOutputs;
    if (!list.contains(io))
        return;
    _unsubscribeToImplicitIO(io);
    list.remove(io);
    // Without parent until deleted: the engine must not take it over meanwhile.
    QJSEngine::setObjectOwnership(io, QJSEngine::CppOwnership);
    io->setParent(nullptr);
    io->deleteLater();
}


double SystemViewBaseResizableGroupWithImplicitIOsInstance::computeMinHeightFromIoCount(qsizetype inputsCount,
                                                                                       qsizetype outputsCount) const
{
    const qsizetype rows = std::max(inputsCount, outputsCount);
    if (rows <= 0)
        return defaultGroupMinimumHeight();
    return std::max(defaultGroupMinimumHeight(), _iosTopMargin + contentTopMargin()
                                                     + s_implicitIOsRowHeight * static_cast<double>(rows)
                                                     + _iosBottomMargin + contentBottomMargin());
}


void SystemViewBaseResizableGroupWithImplicitIOsInstance::_updateMinimumHeight()
{
    if (_holdsGeometryUpdates)
        return;
    const double minimumHeight = _computeMinimumHeight();
    if (!SystemViewNumbers::areEqual(minimumHeight, groupMinimumHeight()))
        _setGroupMinimumHeight(minimumHeight);
    // Also when the minimum stays: a margin change moves the content area all the same.
    _updateGeometryData(true);
}


void SystemViewBaseResizableGroupWithImplicitIOsInstance::_onIOCountChanged()
{
    const double heightBefore = height();
    _updateMinimumHeight();
    if (height() > heightBefore)
        _notifyGeometryChanged();
}


void SystemViewBaseResizableGroupWithImplicitIOsInstance::_onImplicitIOHasLinksChanged(SystemViewIO* io)
{
    // Taken off the border, then deleted later: the IO goes on to signal the change.
    if (io->linksCount() <= 0)
        removeImplicitIO(io);
}


void SystemViewBaseResizableGroupWithImplicitIOsInstance::_subscribeToImplicitIO(SystemViewIO* io)
{
    assert(io != nullptr && "io");
    assert((io->parent() == this) && "implicit IO of this group");
    assert(!io->_listedOnBorder && "not listed yet");
    io->_listedOnBorder = true;
    if (_implicitIOsByTag != nullptr)
        _implicitIOsByTag->insertAll(io);
}


void SystemViewBaseResizableGroupWithImplicitIOsInstance::_unsubscribeToImplicitIO(SystemViewIO* io)
{
    assert(io != nullptr && "io");
    if (_implicitIOsByTag != nullptr)
        _implicitIOsByTag->removeAll(io);
    io->_listedOnBorder = false;
}


void SystemViewBaseResizableGroupWithImplicitIOsInstance::_indexImplicitTag(SystemViewIO* io, const QObject* tag)
{
    if (_implicitIOsByTag != nullptr)
        _implicitIOsByTag->insert(tag, io);
}


void SystemViewBaseResizableGroupWithImplicitIOsInstance::_unindexImplicitTag(SystemViewIO* io, const QObject* tag)
{
    if (_implicitIOsByTag != nullptr)
        _implicitIOsByTag->remove(tag, io);
}
