// Resolving a running agent's class conflict: changing the class of its
// instance, or detaching the running agent into a new agent instance.

#include "systemviewmanager.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelclassplugin.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>

namespace {

/// One link of an instance whose class changes, by the names of its IOs.
struct SystemViewManagerLinkRecord
{
    // The type decides which call rebuilds the link. The instances can be kept as pointers because
    // they outlive the class change; their IOs belong to the old class and are looked up again by
    // name and subtype.
    SystemViewLinkType::Value type;
    SystemViewBaseInstance* source;
    QString sourceIOName;
    SystemViewIOSubType::Value sourceIOSubType;
    SystemViewBaseInstance* destination;
    QString destinationIOName;
    SystemViewIOSubType::Value destinationIOSubType;
};

/// The library's class of @p systemClass's package and name, copied into the library when it lacks one.
Class* systemviewmanagerclasschange_libraryClass(Library* library, Class* systemClass)
{
    // Package and name decide whether the library already has the class, not the uuid or the
    // object itself. The class returned can therefore be a different object from the one passed
    // in.
    if (Class* existing = library->getClassWithPackageAndName(systemClass->package(), systemClass->name()))
        return existing;
    // The plugin that handles the class's type has to create the copy. It starts with a uuid
    // generated by the library and is then filled from the JSON export of the original.
    TarnelClassPlugin* plugin = PluginManager::instance().getClassPluginForType(systemClass->plugin());
    assert(plugin != nullptr && "plugin");
    Class* createdClass = plugin->createClass(library->generatePackageOrClassUUID(QString()));
    assert(createdClass != nullptr && "createdClass");
    createdClass->initFromJsonObject(systemClass->exportToJsonObject(), nullptr, QString());
    library->addClass(createdClass);
    return createdClass;
}

// Brings the instance that now holds @p agentInfo in line with its running
// agent, as a definition received from the network would.
void systemviewmanagerclasschange_syncWithRunningAgent(const RunningAgentInfo* agentInfo)
{
    assert(agentInfo != nullptr && "agentInfo");
    // The live peer is preferred; the uuid stored in the record serves when the peer is not known.
    const QString peerUuid = (agentInfo->peer() != nullptr) ? agentInfo->peer()->uuid() : agentInfo->peerUuid();
    // Taken first: the record may be replaced by the definition's handling.
    const QString agentUuid = agentInfo->agentUuid();
    const QJsonArray mappings = agentInfo->mappingsJson();
    const QJsonArray splits = agentInfo->splitsJson();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // This is the last statement that reads agentInfo. The mappings and splits follow from the
    // local copies, found through the agent's uuid.
    handler.createOrUpdateAgentInstanceWithOrvDefinition(peerUuid, agentInfo->agentName(), agentUuid,
                                                         agentInfo->definitionJson());
    handler._updateAgentInstanceSplitsOrMappingWithOrvMappings(SystemViewLinkType::MAPPING, agentUuid, mappings);
    handler._updateAgentInstanceSplitsOrMappingWithOrvMappings(SystemViewLinkType::SPLIT, agentUuid, splits);
}

} // namespace


// Works as a take-down and rebuild: the running agent is cloned and removed, the links are noted
// and deleted, the class is swapped, the links are rebuilt where both ends still exist, and the
// clone is attached and synchronised. The steps depend on this order, as links and running agent
// must be off the instance while its class changes.
void SystemViewManager::changeInstanceClass(SystemViewClassInstance* instance, Class* newClass)
{
    assert(instance != nullptr && "instance");
    assert(newClass != nullptr && "newClass");
    if (instance->classObject() == newClass)
        return;
    Library* library = SystemDocumentHandler::instance().library();
    assert(library != nullptr && "library");
    SystemView* systemView = instance->systemView();
    assert(systemView != nullptr && "systemView");
    assert(instance->classObject() != nullptr && "previousClass");

    // The network may have changed the number of running agents since QML asked.
    const QList<RunningAgentInfo*> agentsInfo = instance->getAllRunningAgentInfo();
    // Checked before anything is altered, so an instance with no running agent or with several is
    // left exactly as it was.
    if (agentsInfo.size() != 1) {
        qWarning() << Q_FUNC_INFO << "warning: instance" << instance->name() << "holds" << agentsInfo.size()
                   << "running agents instead of one, its class is not changed";
        return;
    }
    // The clone must be made before the delete, because it carries the agent's definition,
    // mappings and splits over to the end of the method.
    RunningAgentInfo* tempAgentInfo = agentsInfo.constFirst()->clone();
    assert(tempAgentInfo != nullptr && "tempAgentInfo");
    systemView->deleteRunningAgentInfo(agentsInfo.constFirst()->agentUuid());

    QList<SystemViewManagerLinkRecord> records;
    const QList<SystemViewLink*> links = systemView->getLinksForInstance(instance);
    // Each record is filled before its link is deleted, since it reads the IOs through the link.
    // The list is held separately, so the deletions do not affect the loop.
    for (SystemViewLink* link : links) {
        records.append({link->type(), link->source(), link->sourceIO()->name(), link->sourceIO()->subType(),
                        link->destination(), link->destinationIO()->name(), link->destinationIO()->subType()});
        systemView->deleteLink(link);
    }

    // The instance gets the library's class, which may be a copy of newClass made just now, and
    // not necessarily newClass itself.
    instance->setclassObject(systemviewmanagerclasschange_libraryClass(library, newClass));

    for (const SystemViewManagerLinkRecord& record : std::as_const(records)) {
        assert(record.source != nullptr && "to");
        assert(record.destination != nullptr && "from");
        // Both ends are looked up, though usually only one belongs to the changed instance; a link
        // from the instance to itself needs both.
        SystemViewBaseIO* sourceIO = record.source->getIO(record.sourceIOSubType, record.sourceIOName, false);
        SystemViewBaseIO* destinationIO =
            record.destination->getIO(record.destinationIOSubType, record.destinationIOName, false);
        // A link whose IO has no counterpart in the new class is dropped. If the old class had an
        // output named out and the new one has not, the links from out disappear and the others
        // come back.
        if ((sourceIO == nullptr) || (destinationIO == nullptr))
            continue;
        switch (record.type) {
        case SystemViewLinkType::MAPPING:
            systemView->createMapping(record.source, sourceIO, record.destination, destinationIO);
            break;
        case SystemViewLinkType::SPLIT: {
            // A split is created on its own before being offered to the view. It is connected only
            // if the view accepts it; otherwise it still belongs to this method and must be
            // deleted here.
            SystemViewLink* link =
                SystemViewLink::createSplit(record.source, sourceIO, record.destination, destinationIO);
            assert(link != nullptr && "link");
            if (systemView->_addLink(link))
                systemView->_connectLink(link);
            else
                delete link;
            break;
        }
        case SystemViewLinkType::LINK:
            systemView->_createLinkWithConditionalConnect(record.source, sourceIO, record.destination, destinationIO,
                                                          true);
            break;
        default:
            break;
        }
    }

    // The conflict is resolved by the new class, so the mark is removed before the view sees the
    // record. The synchronisation comes last, when the instance already holds the agent.
    tempAgentInfo->setisConflictingAgentInfo(false);
    systemView->addRunningAgentInfo(instance, tempAgentInfo);
    systemviewmanagerclasschange_syncWithRunningAgent(tempAgentInfo);
}

// Leaves the old instance in place as a plain instance and moves the conflicting agent to a new
// one, which takes over its name, size and parent group but has the class of the running agent.
void SystemViewManager::detachRunningIntoNewAgent(SystemViewClassInstance* instance,
                                                  ConflictingRunningAgentInfo* conflictingAgentInfo)
{
    assert(instance != nullptr && "instance");
    assert(conflictingAgentInfo != nullptr && "conflictingAgentInfo");
    SystemDocument* document = SystemDocumentHandler::instance().document();
    assert(document != nullptr && "document");
    Library* library = SystemDocumentHandler::instance().library();
    assert(library != nullptr && "library");
    SystemView* systemView = instance->systemView();
    assert(systemView != nullptr && "systemView");

    // Clone and class are fetched while the conflicting record still exists; it is not used again
    // once it has been removed from the view.
    RunningAgentInfo* tempAgentInfo = conflictingAgentInfo->clone();
    assert(tempAgentInfo != nullptr && "tempAgentInfo");
    Class* agentClass = conflictingAgentInfo->agentClass();
    assert(agentClass != nullptr && "agentClass");
    Class* libraryClass = systemviewmanagerclasschange_libraryClass(library, agentClass);

    systemView->deleteRunningAgentInfo(conflictingAgentInfo->agentUuid());
    // The old instance gives up the flag before the new one receives it. They share a name, and
    // otherwise the view would for a time hold two agents called the same.
    instance->setisAgent(false);

    SystemViewClassInstance* newClassInstance =
        systemView->createInstanceFromClass(document, libraryClass, true, QJsonObject(), QString(), false, QString());
    assert(newClassInstance != nullptr && "newClassInstance");
    // The shift keeps the new instance from covering the old one exactly: from 100, 40 it goes to
    // 160, 100. Both have the same parent group, so the coordinates are comparable.
    newClassInstance->setposition(instance->x() + 60, instance->y() + 60);
    // The limits first, so that the new class's own limits do not bend the size.
    newClassInstance->setminimumHeight(instance->minimumHeight());
    newClassInstance->setmaximumHeight(instance->maximumHeight());
    newClassInstance->setminimumWidth(instance->minimumWidth());
    newClassInstance->setmaximumWidth(instance->maximumWidth());
    newClassInstance->setsize(instance->width(), instance->height());
    newClassInstance->setname(instance->name());
    newClassInstance->setisAgent(true);
    systemView->addInstance(newClassInstance, instance->parentGroup());

    // The new instance is already in the view here, so the record can be attached to it and the
    // network definition applied to it.
    tempAgentInfo->setisConflictingAgentInfo(false);
    systemView->addRunningAgentInfo(newClassInstance, tempAgentInfo);
    systemviewmanagerclasschange_syncWithRunningAgent(tempAgentInfo);

    FullSystemViewInteractionContext* context = _getOrCreateContextForSystemView(systemView);
    assert(context != nullptr && "context");
    // The palette belongs to the old instance, whose conflict no longer exists.
    context->closePalette(instance);
}
