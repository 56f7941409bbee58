#ifndef SYSTEMVIEWSERVICE_H
#define SYSTEMVIEWSERVICE_H

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

class Service;
class SystemViewClassInstance;
class SystemViewServiceFollowers;

/**
 * @brief A service shown on a class instance.
 *
 * The instance (not owned) names it on the instance: "<instance>.<service>"
 * (`instanceServiceName`), followed as either is renamed.
 *
 * Shows a service of the library class, or a service the running agent
 * declared on its own; only the latter is owned (`isAgentService`) and then
 * deleted when replaced or when this object is destroyed. A service that is
 * not owned is watched and forgotten when the library deletes it.
 * GUI thread; native ownership towards QML.
 */
class TARNELFRAMEWORK_EXPORT SystemViewService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Service* service READ service NOTIFY serviceChanged)
    Q_PROPERTY(bool isAgentService READ isAgentService NOTIFY isAgentServiceChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(qsizetype argumentsCount READ argumentsCount NOTIFY argumentsCountChanged)
    Q_PROPERTY(QString instanceServiceName READ instanceServiceName NOTIFY instanceServiceNameChanged)

public:
    /// Joins an instance's name and a service's name.
    static const QString SEPARATOR;

    /// Neither pointer may be null; @p service is deleted with this object when @p ownsService.
    SystemViewService(SystemViewClassInstance* classInstance, Service* service, bool ownsService,
                      QObject* parent = nullptr);
    ~SystemViewService() override;

    SystemViewClassInstance* classInstance() const { return _classInstance; }
    Service* service() const { return _service; }
    bool isAgentService() const { return _ownsService; }
    /// The service's name; empty without service.
    QString name() const;
    /// Number of the service's arguments; 0 without service.
    qsizetype argumentsCount() const;
    /// "<instance>.<service>"; empty until both are known.
    const QString& instanceServiceName() const;
    /// The service's JSON object; empty without service.
    QJsonObject toJson() const;

    /// Shows @p service instead (deleting the previous one when it was owned), then owns it or not.
    void changeService(Service* service, bool ownsService);
    void setownsService(bool ownsService);

Q_SIGNALS:
    void serviceChanged();
    void isAgentServiceChanged();
    void nameChanged();
    void argumentsCountChanged();
    void instanceServiceNameChanged();
    void classInstanceChanged();

private Q_SLOTS:
    void _onClassInstanceDestroyed();
    void _onServiceDestroyed();
    void _updateInstanceServiceName();

private:
    friend class SystemViewClassInstance;
    friend class SystemViewServiceFollowers;

    void _setclassInstance(SystemViewClassInstance* classInstance);
    void _setservice(Service* service);
    /// Watches @p classInstance unless it is the parent (see _watchesClassInstance); no signal.
    void _attachclassInstance(SystemViewClassInstance* classInstance);
    /// Follows @p service (null: none) without a signal; the previous one must be left first.
    void _attachservice(Service* service);
    /// Brings the instance service name up to date; true when it changed. No signal.
    bool _refreshInstanceServiceName();

    SystemViewClassInstance* _classInstance = nullptr;
    /// False when the instance is the parent: it then tells its services of its renames and outlives them.
    bool _watchesClassInstance = false;
    bool _ownsService = false;
    Service* _service = nullptr;
    /// Place among the followers of _service (see SystemViewServiceFollowers), -1 when not following.
    qsizetype _followerIndex = -1;
    /**
     * The instance service name is kept as its two names (shared with the instance and the service, so
     * nothing is allocated for them) and joined when first read after a change: a view names its services
     * once when it is made and again when its instances are named, mostly before anyone reads them.
     */
    QString _instanceName;
    QString _serviceName;
    mutable QString _instanceServiceName;
    mutable bool _instanceServiceNameJoined = true;
};

#endif // SYSTEMVIEWSERVICE_H
