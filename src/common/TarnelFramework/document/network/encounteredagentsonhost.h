#ifndef ENCOUNTEREDAGENTSONHOST_H
#define ENCOUNTEREDAGENTSONHOST_H

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/network/agentdefinition.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/tarnelframework_export.h>

class SystemDocument;

/**
 * @brief An agent of a class instance met on the network or named in the system
 * file, identified by the command line that starts it on its host.
 *
 * `canBeLaunched`: the host is known, has a launcher, and the command line is
 * not empty; recomputed when the host is set, gains or loses its launcher, or is
 * destroyed. The host is not owned. Owned by its group; native ownership
 * towards QML. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT EncounteredAgentInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Host* host READ host NOTIFY hostChanged)
    Q_PROPERTY(QString commandLine READ commandLine NOTIFY commandLineChanged)
    Q_PROPERTY(bool canBeLaunched READ canBeLaunched NOTIFY canBeLaunchedChanged)

public:
    /// @p uuid empty: a fresh one.
    EncounteredAgentInfo(const QString& commandLine, Host* host, const QString& uuid, QObject* parent = nullptr);
    ~EncounteredAgentInfo() override;

    QString uuid() const { return _uuid; }
    Host* host() const { return _host; }
    void sethost(Host* host);
    QString commandLine() const { return _commandLine; }
    void setcommandLine(const QString& value);
    AgentDefinition* definition() { return &_definition; }
    AgentDefinition& definitionAsReference() { return _definition; }
    QJsonObject definitionJson() const { return _definitionJson; }
    void setdefinitionJson(const QJsonObject& value);
    /// Reloads the definition from @p json, then keeps the JSON.
    void loadDefinitionFromJson(const QJsonObject& json);
    bool canBeLaunched() const { return _canBeLaunched; }
    void setcanBeLaunched(bool value);
    /// The host is the computer this editor runs on (by the current IP address).
    bool isOnLocalMachine() const;

Q_SIGNALS:
    void uuidChanged();
    void hostChanged();
    void commandLineChanged();
    void definitionJsonChanged();
    void canBeLaunchedChanged();

protected:
    void setuuid(const QString& value);

private Q_SLOTS:
    void _updateCanBeLaunched();
    void _onhostDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(EncounteredAgentInfo)

    QString _uuid;
    Host* _host = nullptr;
    QString _commandLine;
    AgentDefinition _definition;
    QJsonObject _definitionJson;
    bool _canBeLaunched = false;
};

/**
 * @brief The encountered agents of one class instance on one computer.
 *
 * A group read from a file has no host until updateBackrefs() finds or creates
 * it in the document from the group's own address; the group attached to the
 * application stands for this editor's computer. `ipAddress`, `hostname` and
 * `macAddress` read the host while it lives, else the group's own copies.
 * `canBeLaunched`: at least one record can be launched.
 *
 * Owns its records (deleted with it); owned by its class instance; native
 * ownership towards QML. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT EncounteredAgentsOnHost : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Host* host READ host NOTIFY hostChanged)
    Q_PROPERTY(QString ipAddress READ ipAddress WRITE setipAddress NOTIFY ipAddressChanged)
    Q_PROPERTY(QString hostname READ hostname WRITE sethostname NOTIFY hostnameChanged)
    Q_PROPERTY(QString macAddress READ macAddress WRITE setmacAddress NOTIFY macAddressChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* encounteredAgentsInfo READ encounteredAgentsInfo CONSTANT)
    Q_PROPERTY(bool canBeLaunched READ canBeLaunched NOTIFY canBeLaunchedChanged)
    Q_PROPERTY(bool isAttachedToTarnel READ isAttachedToTarnel NOTIFY isAttachedToTarnelChanged)

public:
    /// A group read from a file, without host.
    EncounteredAgentsOnHost(const QString& ipAddress, const QString& hostname, QObject* parent = nullptr);
    /// A group of @p host (may be null for the group attached to the application).
    explicit EncounteredAgentsOnHost(Host* host, QObject* parent = nullptr);
    ~EncounteredAgentsOnHost() override;

    Host* host() const { return _host; }
    /// Gives @p host to every record, then takes it.
    void sethost(Host* host);
    QString ipAddress() const;
    void setipAddress(const QString& value);
    QString hostname() const;
    void sethostname(const QString& value);
    QString macAddress() const;
    void setmacAddress(const QString& value);

    AbstractZqCustomItemListModel* encounteredAgentsInfo() { return &_encounteredAgentsInfo; }
    ZqCustomItemListModel<EncounteredAgentInfo>& encounteredAgentsInfoAsReference() { return _encounteredAgentsInfo; }
    bool canBeLaunched() const { return _canBeLaunched; }
    void setcanBeLaunched(bool value);
    bool isAttachedToTarnel() const { return _isAttachedToTarnel; }
    void setisAttachedToTarnel(bool value);

    /// A new record of this group's host; @p commandLine must not be empty, @p uuid empty gives a fresh one.
    EncounteredAgentInfo* createEncounteredAgentInfo(const QString& commandLine, const QString& uuid = QString());
    /// Removes @p info (not null) and deletes it later.
    void deleteEncounteredAgentInfo(EncounteredAgentInfo* info);
    /// The same by UUID; an unknown UUID is logged and changes nothing.
    void deleteEncounteredAgentInfo(const QString& uuid);
    /// The first record whose command line equals @p commandLine (arguments in any order); null when none.
    EncounteredAgentInfo* getExistingEncounteredAgentInfo(const QString& commandLine) const;
    EncounteredAgentInfo* getExistingEncounteredAgentInfoFromUuid(const QString& uuid) const;
    /// Sets the command line of @p info (not null) to @p commandLine (not empty).
    void updateEncounteredAgentInfoCommandLine(EncounteredAgentInfo* info, const QString& commandLine);

    /// Attaches a group read from a file (no host yet) to the document's host of its address, created when missing.
    void updateBackrefs(SystemDocument* document);

Q_SIGNALS:
    void hostChanged();
    void canBeLaunchedChanged();
    void isAttachedToTarnelChanged();
    void ipAddressChanged();
    void hostnameChanged();
    void macAddressChanged();

private Q_SLOTS:
    void _updateCanBeLaunched();
    void _onhostDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(EncounteredAgentsOnHost)

    void _registerEncounteredAgentInfo(EncounteredAgentInfo* info);
    void _unregisterEncounteredAgentInfo(EncounteredAgentInfo* info);

    Host* _host = nullptr;
    ZqCustomItemListModel<EncounteredAgentInfo> _encounteredAgentsInfo;
    bool _canBeLaunched = false;
    bool _isAttachedToTarnel = false;
    QHash<QString, EncounteredAgentInfo*> _encounteredAgentsInfoByUuid;
    QString _ipAddress;
    QString _hostname;
    QString _macAddress;
};

#endif // ENCOUNTEREDAGENTSONHOST_H
