/*
 * Keeps the selection of one system view and turns it into clipboard JSON. The copy collects
 * instances and links, places the instances relative to one reference instance and writes the
 * links in sorted order. The context does not own the view: it watches for its destruction and
 * then works with a null pointer.
 */
#include "systemviewinteractioncontext.h"

#include <QJSEngine>
#include <QJsonArray>
#include <QSet>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewlink.h>

SystemViewInteractionContext::SystemViewInteractionContext(SystemView* systemView, QObject* parent)
    : QObject(parent)
    , _systemView(systemView)
{
    Q_ASSERT(systemView != nullptr);
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    _systemViewDestroyedConnection = connect(systemView, &QObject::destroyed, this,
                                             &SystemViewInteractionContext::_onSystemViewDestroyed);
    connect(&_links, &AbstractZqCustomItemListModel::countChanged, this,
            &SystemViewInteractionContext::hasLinksChanged);
}

SystemViewInteractionContext::~SystemViewInteractionContext()
{
    // Cut first, so that the end of the view cannot call the slot while this context is being
    // destroyed.
    disconnect(_systemViewDestroyedConnection);
}

void SystemViewInteractionContext::setClipboard(const QJsonObject& json, qint64 numberOfInstances)
{
    _jsonToPaste = json;
    // Emitted at each call, even when the answer stays the same; the number is signalled only when
    // it differs.
    Q_EMIT canPasteInstancesChanged();
    if (_numberOfInstancesToPaste != numberOfInstances) {
        _numberOfInstancesToPaste = numberOfInstances;
        Q_EMIT numberOfInstancesToPasteChanged();
    }
}

QJsonObject SystemViewInteractionContext::toJson() const
{
    if (_instances.count() == 0 || _systemView == nullptr)
        return {};

    // A set, because one link can be found several times: selected itself, through a chain, and as
    // an inner link of an instance.
    QSet<SystemViewLink*> linksToCopy;
    for (SystemViewBaseLink* link : _links) {
        if (auto* plainLink = qobject_cast<SystemViewLink*>(link)) {
            linksToCopy.insert(plainLink);
        } else if (link->isInLinkchain()) {
            // A selected sub-link is replaced by the full links of its chains.
            for (SystemViewLink* chained : link->linkchains())
                linksToCopy.insert(chained);
        } else {
            qWarning() << "Interaction context: a selected link outside any chain is not copied";
        }
    }

    // The least deep instance is the reference; on a tie the first selected wins. Depths 3, 1, 1
    // give the second one.
    SystemViewBaseInstance* reference = nullptr;
    for (SystemViewBaseInstance* instance : _instances) {
        if (reference == nullptr || instance->depth() < reference->depth())
            reference = instance;
    }

    QJsonArray children;
    for (SystemViewBaseInstance* instance : _instances) {
        QJsonObject json = instance->exportToJsonObject(true);
        if (instance != reference) {
            // Instances may sit in different groups, so their own x and y are not comparable. Each
            // origin goes through system coordinates into those of the reference's parent; the
            // reference keeps its exported position.
            const QPointF topLeft = reference->mapFromSystemToParentContent(instance->mapToSystem(0, 0));
            json[QStringLiteral("x")] = topLeft.x();
            json[QStringLiteral("y")] = topLeft.y();
        }
        children.append(json);
        for (SystemViewLink* inner : _systemView->getInnerLinksForInstance(instance))
            linksToCopy.insert(inner);
    }

    QList<SystemViewLink*> sortedLinks = linksToCopy.values();
    // A QSet has no defined order, so the links are sorted before they are written.
    _systemView->sortLinks(sortedLinks, false);
    QJsonArray linksArray;
    for (SystemViewLink* link : sortedLinks)
        linksArray.append(link->exportToJsonObjectAs(SystemViewLinkType::LINK));

    QJsonObject result;
    result.insert(QStringLiteral("children"), children);
    result.insert(QStringLiteral("links"), linksArray);
    return result;
}

std::pair<QJsonObject, qint64> SystemViewInteractionContext::copy(bool* ok) const
{
    const bool hasSelectedInstances = hasInstances();
    if (ok != nullptr)
        *ok = hasSelectedInstances;
    if (!hasSelectedInstances)
        return {QJsonObject(), 0};
    return {toJson(), _instances.count()};
}

void SystemViewInteractionContext::_onSystemViewDestroyed()
{
    // QObject emits destroyed from its own destructor, when the SystemView part is already gone;
    // the pointer may only be cleared here, not used.
    _systemView = nullptr;
    Q_EMIT systemViewChanged();
}
