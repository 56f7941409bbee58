// What is dropped on the canvas of a system view: whether a drag is acceptable,
// which kind of group receives it, and where the dropped content goes.

#include "tarnel.h"

#include <QDebug>
#include <QFileInfo>
#include <QMimeData>
#include <QQuickItem>

#include <TarnelFramework/global/modelweave.h>
#include <TarnelFramework/plugins/basetarnelsystemviewplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <ZqQuick/dragndrop/zqdropareadrag.h>
#include <ZqQuick/dragndrop/zqdropareaevent.h>


// Decides whether dragged or dropped data is acceptable, which group filter applies to it, and
// where its content goes. The drag check, the drop check, the filter query and the drop handler
// all go through the same acceptance test, so they agree on what is refused. Data with URLs is
// sorted in a fixed order: system files first, then models, then whatever plug-ins can open; data
// without URLs is left to the drag-and-drop manager. The filter query and the drop handler walk
// that order separately, so a change to one must be matched in the other.
bool Tarnel::canHandleMimeDataOfDropAreaEvent(ZqDropAreaEvent* event) const
{
    return (event != nullptr) && _canHandleMimeData(event->mimeData());
}


bool Tarnel::canHandleMimeDataOfDropAreaDrag(ZqDropAreaDrag* drag) const
{
    return (drag != nullptr) && _canHandleMimeData(drag->mimeData());
}


// Acceptance is tested again here, so a caller need not have asked beforehand; refused data is
// dropped silently, while a null event is logged.
void Tarnel::handleMimeDataOfDropAreaEvent(ZqDropAreaEvent* event, QQuickItem* item, const QString& token)
{
    if (event == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: DropAreaEvent is null";
        return;
    }
    const QMimeData* mimeData = event->mimeData();
    if (!_canHandleMimeData(mimeData))
        return;

    // Mapping to a null item gives scene coordinates. Without an item the event's position is used
    // unchanged, so it must already be in the coordinates the receivers expect.
    QPointF position = event->position();
    if (item != nullptr)
        position = item->mapToItem(nullptr, position);

    if (!mimeData->hasUrls()) {
        _dragNDropManager.handleMimeData(mimeData, position.x(), position.y(), token);
        return;
    }
    const QList<QUrl> urls = mimeData->urls();
    const QList<QUrl> tarnelFiles = _getUrlsOfTarnelFiles(urls);
    if (!tarnelFiles.isEmpty()) {
        // A system replaces the current one: the other dropped URLs are left aside.
        _processOpenTarnelFileRequest(tarnelFiles.first());
        return;
    }
    _processOpenOtherUrlsRequest(urls, position, token);
}


// Must answer as the drop handler would act. Null or refused data gives FORCE_ROOT_INSTANCE, the
// same value as a system file.
SystemViewParentGroupFilter::Value Tarnel::parentGroupFilterForDropAreaEvent(ZqDropAreaEvent* event) const
{
    const QMimeData* mimeData = (event != nullptr) ? event->mimeData() : nullptr;
    if (!_canHandleMimeData(mimeData))
        return SystemViewParentGroupFilter::FORCE_ROOT_INSTANCE;
    if (!mimeData->hasUrls())
        return _dragNDropManager.parentGroupFilterForMimeData(mimeData);

    const QList<QUrl> urls = mimeData->urls();
    if (!_getUrlsOfTarnelFiles(urls).isEmpty())
        return SystemViewParentGroupFilter::FORCE_ROOT_INSTANCE;
    // A model is imported as a group, which any group may receive.
    const Modelweave& modelweave = Modelweave::instance();
    QList<QUrl> others;
    for (const QUrl& url : urls) {
        // A single model settles the answer, because the handler then imports the models and
        // ignores the other URLs. With one model and two other files, the plug-ins are never
        // asked.
        if (modelweave.canOpenUrl(url))
            return SystemViewParentGroupFilter::DEFAULT;
        others.append(url);
    }
    QStringList errors;
    const QList<PluginManager::UrlsOfPlugin> plugins = PluginManager::instance().getSystemViewPluginsToOpenUrls(others,
                                                                                                               errors);
    for (const PluginManager::UrlsOfPlugin& entry : plugins) {
        // One plug-in that will create an agent instance decides for the whole drop; entries
        // without a plug-in are skipped.
        if ((entry.first != nullptr) && entry.first->willCreateAgentInstance())
            return SystemViewParentGroupFilter::ADD_AGENT_INSTANCE;
    }
    return SystemViewParentGroupFilter::DEFAULT;
}


bool Tarnel::_canHandleMimeData(const QMimeData* mimeData) const
{
    if (mimeData == nullptr)
        return false;
    if (mimeData->hasUrls())
        return _containsSupportedFiles(mimeData->urls());
    return _dragNDropManager.canHandleMimeData(mimeData);
}


// One supported URL is enough to accept the drop: with one web link and one existing local file
// the result is true. An empty list gives false.
bool Tarnel::_containsSupportedFiles(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls) {
        if (_isSupportedFile(url))
            return true;
    }
    return false;
}


bool Tarnel::_isSupportedFile(const QUrl& url)
{
    return url.isLocalFile() && QFileInfo::exists(url.toLocalFile());
}


bool Tarnel::_isTarnelFile(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo fileInfo(url.toLocalFile());
    // The suffix is what follows the last dot, lowercased before the lookup, so the listed
    // extensions must be lowercase. Requiring a regular file keeps out a folder whose name ends in
    // such an extension.
    return supportedFileExtensions().contains(fileInfo.suffix().toLower()) && fileInfo.isFile();
}


QList<QUrl> Tarnel::_getUrlsOfTarnelFiles(const QList<QUrl>& urls)
{
    QList<QUrl> files;
    for (const QUrl& url : urls) {
        if (_isTarnelFile(url))
            files.append(url);
    }
    return files;
}


void Tarnel::_processOpenOtherUrlsRequest(const QList<QUrl>& urls, const QPointF& position, const QString& token)
{
    // SysML v2 models are imported; only without them do the other URLs go to the system-view plug-ins.
    const Modelweave& modelweave = Modelweave::instance();
    QList<QUrl> models;
    QList<QUrl> others;
    for (const QUrl& url : urls)
        (modelweave.canOpenUrl(url) ? models : others).append(url);
    // Models win over everything else in the drop, matching the DEFAULT answer of the group
    // filter.
    if (!models.isEmpty()) {
        raiseMainWindow();
        _importModelweave(models, position.x(), position.y());
        return;
    }
    if (!others.isEmpty())
        Q_EMIT _dragNDropManager.createInstancesFromUrls(position.x(), position.y(), others, token);
}
