#ifndef SYSTEMVIEWSERVICE_H
#define SYSTEMVIEWSERVICE_H

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

class Service;

/**
 * @brief A service shown on a class instance.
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

    /// @p service must not be null; it is deleted with this object when @p ownsService.
    SystemViewService(Service* service, bool ownsService, QObject* parent = nullptr);
    ~SystemViewService() override;

    Service* service() const { return _service; }
    bool isAgentService() const { return _ownsService; }
    /// The service's name; empty without service.
    QString name() const;
    /// Number of the service's arguments; 0 without service.
    qsizetype argumentsCount() const;
    const QString& instanceServiceName() const { return _instanceServiceName; }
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
    void _onServiceDestroyed();
    void _updateInstanceServiceName();

private:
    void _setservice(Service* service);

    bool _ownsService = false;
    Service* _service = nullptr;
    QString _instanceServiceName;
};

#endif // SYSTEMVIEWSERVICE_H
