#ifndef SYSTEMVIEWINTERNALAGENTCONTROLLERWITHUNIQUECMDLINE_H
#define SYSTEMVIEWINTERNALAGENTCONTROLLERWITHUNIQUECMDLINE_H

#include <TarnelFramework/document/views/systemviewinternalagentcontroller.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Controller of internal agents that have a single command line per
 * instance: it follows one current configuration.
 *
 * The first encountered agent's configuration becomes current; later ones get
 * a configuration without becoming current. When the current configuration
 * goes, a remaining one takes its place. When exactly one agent of the
 * instance runs, with a command line no record holds yet, a record with that
 * command line and its configuration become current.
 */
class TARNELFRAMEWORK_EXPORT SystemViewInternalAgentControllerWithUniqueCmdLine : public SystemViewInternalAgentController
{
    Q_OBJECT
    Q_PROPERTY(EncounteredAgentsOnHost* encounteredAgentsOnHost READ encounteredAgentsOnHost NOTIFY
                   encounteredAgentsOnHostChanged)
    Q_PROPERTY(EncounteredAgentInfo* encounteredAgentInfo READ encounteredAgentInfo NOTIFY encounteredAgentInfoChanged)
    Q_PROPERTY(SystemViewInternalAgentConfig* config READ config NOTIFY configChanged)

public:
    SystemViewInternalAgentControllerWithUniqueCmdLine(SystemDocument* document, SystemViewClassInstance* instance,
                                                       const QString& defaultExecutablePath, QObject* parent = nullptr);
    ~SystemViewInternalAgentControllerWithUniqueCmdLine() override;

    EncounteredAgentsOnHost* encounteredAgentsOnHost() const { return _encounteredAgentsOnHost; }
    EncounteredAgentInfo* encounteredAgentInfo() const { return _encounteredAgentInfo; }
    SystemViewInternalAgentConfig* config() const { return _config; }

Q_SIGNALS:
    void encounteredAgentsOnHostChanged();
    void encounteredAgentInfoChanged();
    void configChanged();

protected:
    void setencounteredAgentsOnHost(EncounteredAgentsOnHost* value);
    void setencounteredAgentInfo(EncounteredAgentInfo* value);
    void setconfig(SystemViewInternalAgentConfig* value);

protected Q_SLOTS:
    void _encounteredAgentInfoCreated(EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                      EncounteredAgentInfo* encounteredAgentInfo) override;

private Q_SLOTS:
    void _onencounteredAgentsOnHostDestroyed(QObject* object);
    void _onencounteredAgentInfoDestroyed(QObject* object);
    void _onNumberOfRunningInstancesChanged();
    void _onConfigDestroyed();

private:
    Q_DISABLE_COPY_MOVE(SystemViewInternalAgentControllerWithUniqueCmdLine)

    EncounteredAgentsOnHost* _encounteredAgentsOnHost = nullptr;
    EncounteredAgentInfo* _encounteredAgentInfo = nullptr;
    SystemViewInternalAgentConfig* _config = nullptr;
};

#endif // SYSTEMVIEWINTERNALAGENTCONTROLLERWITHUNIQUECMDLINE_H
