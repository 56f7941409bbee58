/*
 * Deletes recorded agent launches from a class instance, either one record or a whole per-host
 * group, and brings them back on undo. The constructors copy uuids, addresses and contents out of
 * the live objects, and each run resolves these again in the current document, so no pointer is
 * held between runs. Undo and redo share one _performAction() per command, where restore is true
 * for undo. A group comes back without its records, and a record can be restored only into an
 * existing group, so the group's undo has to run before the undo of its records.
 */
#include "encounteredagent_commands.h"

#include <QDebug>

#include <cassert>
#include <utility>

#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

namespace {

// The class instance @p instanceUuid of the view @p viewUuid in the current
// document, with its document; null (after a warning) when either is gone.
std::pair<SystemDocument*, SystemViewClassInstance*> s_encounteredAgentCommandsFind(const QString& viewUuid,
                                                                                    const QString& instanceUuid)
{
    // The handler's current document is asked on each run. Having no document at all gives the
    // null pair without a warning, unlike a missing view or instance.
    SystemDocument* document = SystemDocumentHandler::instance().document();
    if (document == nullptr)
        return {nullptr, nullptr};
    SystemView* view = document->getSystemViewForUUID(viewUuid);
    if (view == nullptr) {
        qWarning() << "SystemView" << viewUuid << "does not exist";
        return {nullptr, nullptr};
    }
    SystemViewBaseInstance* instance = view->getInstanceByUuid(instanceUuid);
    if (instance == nullptr) {
        qWarning() << "Instance" << instanceUuid << "does not exist in SystemView" << viewUuid;
        return {nullptr, nullptr};
    }
    // The cast gives null for an instance that is not a class instance, while the document is
    // still set. Callers therefore have to test the instance, not the document.
    return {document, qobject_cast<SystemViewClassInstance*>(instance)};
}

// The document's host of @p ipAddress; null after a warning.
Host* s_encounteredAgentCommandsHost(SystemDocument* document, const QString& ipAddress, const QString& hostName)
{
    Host* host = document->getHost(ipAddress);
    if (host == nullptr)
        qWarning() << "Host" << hostName << "with ip" << ipAddress << "does not exist";
    return host;
}

} // namespace

//
// DeleteEncounteredAgentInfo
//

DeleteEncounteredAgentInfo::DeleteEncounteredAgentInfo(SystemViewClassInstance* instance,
                                                       EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                                       EncounteredAgentInfo* encounteredAgentInfo,
                                                       QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    assert(instance != nullptr && "instance");
    assert(encounteredAgentsOnHost != nullptr && "encounteredAgentsOnHost");
    assert(encounteredAgentInfo != nullptr && "encounteredAgentInfo");
    assert(instance->systemView() != nullptr && "instance->systemView()");
    _systemViewUuid = instance->systemView()->uuid();
    _instanceUuid = instance->uuid();
    _isAttachedToTarnel = encounteredAgentsOnHost->isAttachedToTarnel();
    // A record may have no host. Address and name then stay empty, which does no harm for the
    // group attached to Tarnel because that group is found without a host.
    if (const Host* host = encounteredAgentInfo->host()) {
        _hostIpAddress = host->ipAddress();
        _hostName = host->hostName();
    }
    _commandLine = encounteredAgentInfo->commandLine();
    _encounteredAgentUuid = encounteredAgentInfo->uuid();
    // The definition is saved next to the command line because creating the record again takes
    // just the command line; the definition is loaded in a second step.
    _definition = encounteredAgentInfo->definitionJson();
}

DeleteEncounteredAgentInfo::~DeleteEncounteredAgentInfo() = default;

void DeleteEncounteredAgentInfo::_undo()
{
    _performAction(true);
}

void DeleteEncounteredAgentInfo::_redo()
{
    _performAction(false);
}

void DeleteEncounteredAgentInfo::_performAction(bool restore)
{
    const auto [document, instance] = s_encounteredAgentCommandsFind(_systemViewUuid, _instanceUuid);
    if (instance == nullptr)
        return;
    EncounteredAgentsOnHost* group = nullptr;
    if (_isAttachedToTarnel) {
        // Both lookups ask for an existing group and create none, so restoring a record does not
        // bring back a group that was deleted separately.
        group = instance->getExistingEncounteredAgentsOnHostAttachedToTarnel();
    } else if (Host* host = s_encounteredAgentCommandsHost(document, _hostIpAddress, _hostName)) {
        group = instance->getExistingEncounteredAgentsOnHost(host);
    }
    // A missing host also ends up here, so that case logs two warnings: one for the host and one
    // for the group.
    if (group == nullptr) {
        qWarning() << "EncounteredAgentOnHost for" << _hostName << "does not exist";
        return;
    }
    if (!restore) {
        group->deleteEncounteredAgentInfo(_encounteredAgentUuid);
        return;
    }
    if (EncounteredAgentInfo* agentInfo = instance->createEncounteredAgentInfo(group, _commandLine)) {
        // The re-created record has a new uuid, and it must replace the stored one. If record A is
        // deleted and undo makes record B, the next redo has to delete B; with the old uuid it
        // would look for A, which no longer exists. When creation fails, the stored uuid and the
        // instance stay as they are.
        _encounteredAgentUuid = agentInfo->uuid();
        agentInfo->loadDefinitionFromJson(_definition);
    }
}

//
// DeleteEncounteredAgentsOnHost
//

DeleteEncounteredAgentsOnHost::DeleteEncounteredAgentsOnHost(SystemViewClassInstance* instance,
                                                             EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                                             QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    assert(instance != nullptr && "instance");
    assert(encounteredAgentsOnHost != nullptr && "encounteredAgentsOnHost");
    // The host is required here even for the attached group, since its address and name are read
    // below without a check.
    assert(encounteredAgentsOnHost->host() != nullptr && "encounteredAgentsOnHost->host()");
    assert(instance->systemView() != nullptr && "instance->systemView()");
    _systemViewUuid = instance->systemView()->uuid();
    _instanceUuid = instance->uuid();
    _isAttachedToTarnel = encounteredAgentsOnHost->isAttachedToTarnel();
    _hostIpAddress = encounteredAgentsOnHost->host()->ipAddress();
    _hostName = encounteredAgentsOnHost->host()->hostName();
}

DeleteEncounteredAgentsOnHost::~DeleteEncounteredAgentsOnHost() = default;

void DeleteEncounteredAgentsOnHost::_undo()
{
    _performAction(true);
}

void DeleteEncounteredAgentsOnHost::_redo()
{
    _performAction(false);
}

void DeleteEncounteredAgentsOnHost::_performAction(bool restore)
{
    const auto [document, instance] = s_encounteredAgentCommandsFind(_systemViewUuid, _instanceUuid);
    if (instance == nullptr)
        return;
    // The attached group is handled before any host lookup, so its removal and return work even
    // when the recorded host is no longer in the document.
    if (_isAttachedToTarnel) {
        if (restore) {
            EncounteredAgentsOnHost* group = instance->getOrCreateEncounteredAgentsOnHostAttachedToTarnel();
            // A newly made attached group may not have its host yet, and the document is needed to
            // fill it in. A group that already has one is not touched.
            if (group->host() == nullptr)
                instance->updateEncounteredAgentsOnHostAttachedToTarnelBackrefs(document);
        } else {
            instance->deleteEncounteredAgentsOnHostAttachedToTarnel();
        }
        return;
    }
    Host* host = s_encounteredAgentCommandsHost(document, _hostIpAddress, _hostName);
    if (host == nullptr)
        return;
    // Restoring goes through get-or-create, so a group that exists again by now, perhaps from a
    // later launch, is reused instead of doubled.
    if (restore)
        instance->getOrCreateEncounteredAgentsOnHost(host);
    else
        instance->deleteEncounteredAgentsOnHost(host);
}
