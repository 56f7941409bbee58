#ifndef ENCOUNTEREDAGENT_COMMANDS_H
#define ENCOUNTEREDAGENT_COMMANDS_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class EncounteredAgentInfo;
class EncounteredAgentsOnHost;
class SystemViewClassInstance;

// Removal of the launch records that an agent instance keeps per host. The
// commands find their view, instance, host and group again by uuid and IP
// address each time they run; a missing one is logged and nothing changes.

/// Removes one encountered agent from its group; undo makes it again (under a new uuid).
class TARNELFRAMEWORK_EXPORT DeleteEncounteredAgentInfo : public SystemDocumentUndoCommand
{
public:
    DeleteEncounteredAgentInfo(SystemViewClassInstance* instance, EncounteredAgentsOnHost* encounteredAgentsOnHost,
                               EncounteredAgentInfo* encounteredAgentInfo, QUndoCommand* parent = nullptr);
    ~DeleteEncounteredAgentInfo() override;

protected:
    void _undo() override;
    void _redo() override;
    void _performAction(bool restore);

private:
    QString _systemViewUuid;
    QString _instanceUuid;
    bool _isAttachedToTarnel = false;
    QString _hostIpAddress;
    QString _hostName;
    QString _commandLine;
    QString _encounteredAgentUuid;
    QJsonObject _definition;
};

/// Removes a whole group of encountered agents from the instance; undo brings it back empty.
class TARNELFRAMEWORK_EXPORT DeleteEncounteredAgentsOnHost : public SystemDocumentUndoCommand
{
public:
    DeleteEncounteredAgentsOnHost(SystemViewClassInstance* instance, EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                  QUndoCommand* parent = nullptr);
    ~DeleteEncounteredAgentsOnHost() override;

protected:
    void _undo() override;
    void _redo() override;
    void _performAction(bool restore);

private:
    QString _systemViewUuid;
    QString _instanceUuid;
    bool _isAttachedToTarnel = false;
    QString _hostIpAddress;
    QString _hostName;
};

#endif // ENCOUNTEREDAGENT_COMMANDS_H
