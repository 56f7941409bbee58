#include "systemviewbaseresizablegroupwithimplicitiosinstance.h"

#include <QJSEngine>
#include <QVarLengthArray>

#include <algorithm>
#include <cassert>

#include <TarnelFramework/document/views/systemviewnumbers_p.h>

namespace {
// Height of one IO row on the border.
constexpr double s_implicitIOsRowHeight = 22;
} // namespace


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
    for (QMultiHash<const QObject*, SystemViewIO*>& index : _implicitIOsByTag)
        index.clear();
    for (const auto* list : {&_implicitInputs, &_implicitOutputs}) {
        for (SystemViewIO* io : *list)
            io->_borderGroup = nullptr;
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
    const QMultiHash<const QObject*, SystemViewIO*>& index = _implicitIOsByTag[input ? 0 : 1];
    QVarLengthArray<SystemViewIO*, 4> tagged;
    for (const QObject* tag : {static_cast<const QObject*>(mainIO), static_cast<const QObject*>(secondaryIO)}) {
        for (auto [it, end] = index.equal_range(tag); it != end; ++it) {
            if (!tagged.contains(it.value()))
                tagged.append(it.value());
        }
    }
    if (tagged.size() <= 1)
        return tagged.isEmpty() ? nullptr : tagged.first();
    // Several: the first listed.
    for (SystemViewIO* io : (input ? _implicitInputs : _implicitOutputs)) {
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
    assert((io->_borderGroup == nullptr) && "not listed yet");
    io->_borderGroup = this;
    io->_forEachImplicitTag([this, io](const QObject* tag) { _indexImplicitTag(io, tag); });
}


void SystemViewBaseResizableGroupWithImplicitIOsInstance::_unsubscribeToImplicitIO(SystemViewIO* io)
{
    assert(io != nullptr && "io");
    io->_forEachImplicitTag([this, io](const QObject* tag) { _unindexImplicitTag(io, tag); });
    io->_borderGroup = nullptr;
}


void SystemViewBaseResizableGroupWithImplicitIOsInstance::_indexImplicitTag(SystemViewIO* io, const QObject* tag)
{
    _implicitIOsByTag[(io->type() == IOType::INPUT) ? 0 : 1].insert(tag, io);
}


void SystemViewBaseResizableGroupWithImplicitIOsInstance::_unindexImplicitTag(SystemViewIO* io, const QObject* tag)
{
    _implicitIOsByTag[(io->type() == IOType::INPUT) ? 0 : 1].remove(tag, io);
}
