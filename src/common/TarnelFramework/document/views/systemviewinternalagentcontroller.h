#ifndef SYSTEMVIEWINTERNALAGENTCONTROLLER_H
#define SYSTEMVIEWINTERNALAGENTCONTROLLER_H

#include <QHash>
#include <QJsonObject>
#include <QMetaObject>
#include <QString>
#include <QVariant>

#include <TarnelFramework/document/views/systemviewclassinstancecontroller.h>
#include <TarnelFramework/tarnelframework_export.h>

class EncounteredAgentInfo;
class EncounteredAgentsOnHost;
class SystemViewInternalAgentConfig;

/**
 * @brief Controller of a class instance whose agents the editor starts itself.
 *
 * Keeps one launch configuration per encountered agent of its instance (the
 * controller owns them), keeps the command lines of the agents attached to the
 * application in step with the editor's port and device, and starts an agent
 * either as a detached local process or through the launcher of its host.
 * Started agents are left alone: the instance learns that they run when they
 * enter the bus.
 *
 * A local start runs only the controller's own program: the command line's
 * program, resolved to a canonical path, must be the canonical
 * defaultExecutablePath(). Its arguments go to the process as a list, never
 * through a shell.
 *
 * Abstract: the plug-in that serves a kind of internal agent supplies
 * _createConfig() and _attachInstanceToTarnel(). GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SystemViewInternalAgentController : public SystemViewClassInstanceController
{
    Q_OBJECT
    Q_PROPERTY(QString defaultSecurityDirectoryPath READ defaultSecurityDirectoryPath NOTIFY
                   defaultSecurityDirectoryPathChanged)
    Q_PROPERTY(bool isAgentConfigListChanged READ isAgentConfigListChanged NOTIFY agentConfigListChanged)

public:
    /// @p instance must be given; @p defaultExecutablePath is the program of the agents started here.
    SystemViewInternalAgentController(SystemDocument* document, SystemViewClassInstance* instance,
                                      const QString& defaultExecutablePath, QObject* parent = nullptr);
    ~SystemViewInternalAgentController() override;

    QString defaultSecurityDirectoryPath() const { return _defaultSecurityDirectoryPath; }
    void setdefaultSecurityDirectoryPath(const QString& value);
    QString defaultExecutablePath() const { return _defaultExecutablePath; }

    /// Always true: QML passes it to getConfigFromEncounteredAgentInfo() to re-evaluate its binding.
    Q_INVOKABLE bool isAgentConfigListChanged() const { return true; }
    /// The configuration registered for @p encounteredAgentInfo (not null), or null.
    Q_INVOKABLE SystemViewInternalAgentConfig* getConfigFromEncounteredAgentInfo(
        EncounteredAgentInfo* encounteredAgentInfo, QVariant qmlExtraFlagToForceUpdate = QVariant()) const;
    /// Every registered configuration, in no defined order.
    QList<SystemViewInternalAgentConfig*> configs() const { return _configs.values(); }

    /// True when any configuration can be launched.
    bool canBeLaunched() const override;
    /// Starts the agent of the record's configuration; a warning when it has none.
    void turnOn(EncounteredAgentInfo* agentInfo) override;
    /// Starts the agent of every configuration.
    void turnOn() override;
    /// Starts locally when the configuration is on this computer, else through its host's launcher.
    void turnOn(SystemViewInternalAgentConfig* agentConfig);

    /// Creates (or re-creates) the instance's group attached to the application.
    virtual void _attachInstanceToTarnel() = 0;
    /// The agent's object of the previous platform format, read after the instance was made; nothing here.
    virtual void updateInstanceDefinitionFromV3Json(const QJsonObject& json);

public Q_SLOTS:
    /// Runs the configuration's command line as a detached process, when its program is this controller's.
    void startLocally(SystemViewInternalAgentConfig* agentConfig);
    /// Drops the record's configuration, then deletes the record with an undoable command.
    void deleteEncounteredAgentInfo(EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                    EncounteredAgentInfo* encounteredAgentInfo);

Q_SIGNALS:
    void defaultSecurityDirectoryPathChanged();
    void defaultExecutablePathChanged();
    void agentConfigListChanged();
    void encounteredAgentsOnHostAndInfoCreated(EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                               EncounteredAgentInfo* encounteredAgentInfo);

protected:
    void setdefaultExecutablePath(const QString& value);
    /// A new configuration of @p encounteredAgentInfo, loaded and registered; null when none was made.
    SystemViewInternalAgentConfig* _createAndRegisterConfig(EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                                            EncounteredAgentInfo* encounteredAgentInfo);
    /// A new configuration, possibly of a subclass, or null.
    virtual SystemViewInternalAgentConfig* _createConfig(EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                                         EncounteredAgentInfo* encounteredAgentInfo) = 0;

protected Q_SLOTS:
    virtual void _encounteredAgentInfoCreated(EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                              EncounteredAgentInfo* encounteredAgentInfo);

private Q_SLOTS:
    void _ondefaultSecurityDirectoryPathDestroyed(QObject* object);
    void _ondefaultExecutablePathDestroyed(QObject* object);
    void _onAllEncounteredAgentOnHostCountChanged();
    void _onEncounteredAgentsOnHostAttachedToTarnelDeleted();
    void _attachInstanceToTarnelIfNeeded();
    void _updateCommandLineOfAgentsAttachedToTarnel();

private:
    Q_DISABLE_COPY_MOVE(SystemViewInternalAgentController)

    /// Takes @p agentConfig out of the hash and stops following it; it is deleted later.
    void _unregisterConfig(EncounteredAgentInfo* encounteredAgentInfo);

    QString _defaultSecurityDirectoryPath;
    QString _defaultExecutablePath;
    QHash<EncounteredAgentInfo*, SystemViewInternalAgentConfig*> _configs;
    /// The connections made for each registered configuration (its relay and its record's destruction).
    QHash<EncounteredAgentInfo*, QList<QMetaObject::Connection>> _configConnections;
    QList<QMetaObject::Connection> _connections;
};

#endif // SYSTEMVIEWINTERNALAGENTCONTROLLER_H
