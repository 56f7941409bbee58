#ifndef SYSTEMVIEWINTERNALAGENTCONFIG_H
#define SYSTEMVIEWINTERNALAGENTCONFIG_H

#include <QObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

class EncounteredAgentInfo;
class EncounteredAgentsOnHost;
class SystemViewClassInstance;

/**
 * @brief The launch configuration of one encountered agent of a class instance
 * whose agents the editor starts itself.
 *
 * The agent's name in its command line is the instance's name, and an agent
 * on this computer gets the editor's own network port and device. Verbosity
 * ("--verbose") and the agent framework's security ("--orvCert" for the
 * private certificate file, "--publicCerts" for the folder of public
 * certificates) are read out of the command line by load() and written back
 * into it by the update slots.
 *
 * `isOnLocalMachine`: the group is attached to the application, or its host
 * has the editor's current IP address. `canBeLaunched`: on this computer, or
 * the encountered agent's host has a launcher.
 *
 * Follows (never owns) its instance, group and encounteredagent. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SystemViewInternalAgentConfig : public QObject
{
    Q_OBJECT
    Q_PROPERTY(EncounteredAgentInfo* agentInfo READ agentInfo WRITE setagentInfo NOTIFY agentInfoChanged)
    Q_PROPERTY(EncounteredAgentsOnHost* encounteredAgentsOnHost READ encounteredAgentsOnHost WRITE
                   setencounteredAgentsOnHost NOTIFY encounteredAgentsOnHostChanged)
    Q_PROPERTY(bool canBeLaunched READ canBeLaunched NOTIFY canBeLaunchedChanged)
    Q_PROPERTY(bool isOnLocalMachine READ isOnLocalMachine NOTIFY isOnLocalMachineChanged)
    Q_PROPERTY(QString commandLine READ commandLine NOTIFY commandLineChanged)
    Q_PROPERTY(bool isVerbose READ isVerbose NOTIFY isVerboseChanged)
    Q_PROPERTY(bool isOrvalinkSecurityActivated READ isOrvalinkSecurityActivated NOTIFY
                   isOrvalinkSecurityActivatedChanged)
    Q_PROPERTY(QString privateAgentCertificateFilePath READ privateAgentCertificateFilePath NOTIFY
                   privateAgentCertificateFilePathChanged)
    Q_PROPERTY(QString publicCertificatesDirectoryPath READ publicCertificatesDirectoryPath NOTIFY
                   publicCertificatesDirectoryPathChanged)

public:
    /// All three must be given; the command line is read by load(), which the creator calls next.
    SystemViewInternalAgentConfig(SystemViewClassInstance* instance, EncounteredAgentsOnHost* group,
                                  EncounteredAgentInfo* encounteredAgent, QObject* parent = nullptr);
    ~SystemViewInternalAgentConfig() override;

    SystemViewClassInstance* instance() const { return _instance; }
    EncounteredAgentInfo* agentInfo() const { return _agentInfo; }
    void setagentInfo(EncounteredAgentInfo* value);
    EncounteredAgentsOnHost* encounteredAgentsOnHost() const { return _encounteredAgentsOnHost; }
    void setencounteredAgentsOnHost(EncounteredAgentsOnHost* value);

    virtual bool canBeLaunched() const;
    bool isOnLocalMachine() const;
    /// The encountered agent's command line (empty once it is gone).
    QString commandLine() const;
    bool isVerbose() const { return _isVerbose; }
    bool isOrvalinkSecurityActivated() const { return _isOrvalinkSecurityActivated; }
    QString privateAgentCertificateFilePath() const { return _privateAgentCertificateFilePath; }
    QString publicCertificatesDirectoryPath() const { return _publicCertificatesDirectoryPath; }

    /// Reads verbosity and security out of the agent's command line.
    void load();
    /// The command line this configuration wants, built from @p baseCommandLine.
    QString buildCommandLine(const QString& baseCommandLine) const;

    /// @p commandLine with "--name" set to @p agentName and, when asked, "--port" and "--device" the editor's.
    static QString defaultCommandLine(const QString& commandLine, const QString& agentName,
                                      bool withNetworkOptions);
    /// The same from @p executablePath, put between double quotes unless it already is.
    static QString defaultCommandLineFromExe(const QString& executablePath, const QString& agentName,
                                             bool withNetworkOptions);
    /// The arguments a user added: no program, no "--name", "--port" or "--device" with their values.
    static QString getCommandLineCustomArguments(const QString& commandLine);

public Q_SLOTS:
    void updateNameInCommandLine();
    void markVerbose(bool verbose);
    virtual void updateIsOrvalinkSecurityActivated(bool isOrvalinkSecurityActivated);
    void updatePrivateAgentCertificateFilePath(QString newFilePath);
    void updatePublicCertificatesDirectoryPath(QString newDirectoryPath);

Q_SIGNALS:
    void instanceChanged();
    void agentInfoChanged();
    void encounteredAgentsOnHostChanged();
    void isVerboseChanged();
    void isOrvalinkSecurityActivatedChanged();
    void privateAgentCertificateFilePathChanged();
    void publicCertificatesDirectoryPathChanged();
    void canBeLaunchedChanged();
    void isOnLocalMachineChanged();
    void commandLineChanged();

protected:
    void setinstance(SystemViewClassInstance* value);
    /// A subclass reads its own options from the command line (nothing here).
    virtual void _loadSpecificCommandLineParameters() {}
    /// A subclass recomputes what depends on the command line (nothing here).
    virtual void _recomputeSpecificDependentParameters() {}
    /// Gives @p commandLine to the encountered agent when it differs, without undo, then reads it again.
    void _updateConfigCommandLineNoUndoRedo(const QString& commandLine);

private Q_SLOTS:
    void _recomputeDependentParameters();
    void _oninstanceDestroyed(QObject* object);
    void _onagentInfoDestroyed(QObject* object);
    void _onencounteredAgentsOnHostDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(SystemViewInternalAgentConfig)

    void _setisVerbose(bool value);
    void _setisOrvalinkSecurityActivated(bool value);
    void _setprivateAgentCertificateFilePath(const QString& value);
    void _setpublicCertificatesDirectoryPath(const QString& value);
    /// Builds the wanted command line from the agent's current one and applies it.
    void _applyWantedCommandLine();

    SystemViewClassInstance* _instance = nullptr;
    EncounteredAgentInfo* _agentInfo = nullptr;
    EncounteredAgentsOnHost* _encounteredAgentsOnHost = nullptr;
    bool _isVerbose = false;
    bool _isOrvalinkSecurityActivated = false;
    QString _privateAgentCertificateFilePath;
    QString _publicCertificatesDirectoryPath;
};

#endif // SYSTEMVIEWINTERNALAGENTCONFIG_H
