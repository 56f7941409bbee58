#ifndef SERVICEINFO_H
#define SERVICEINFO_H

#include "callwatcher_export.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include "serviceargumentinfo.h"

/**
 * @brief One service call seen by a Service Observer: its direction for the
 * observed party, the other party, the service (or reply) with its
 * description, the time it was recorded and, for a reply received by the
 * program, its decoded arguments or an error about them.
 *
 * Owns its arguments. Owned by the controller that recorded it; the QML engine
 * never deletes it. GUI thread only.
 */
class CALLWATCHER_EXPORT ServiceInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isIncoming READ isIncoming CONSTANT)
    Q_PROPERTY(QString agentName READ agentName CONSTANT)
    Q_PROPERTY(QString serviceName READ serviceName CONSTANT)
    Q_PROPERTY(QString serviceDescription READ serviceDescription CONSTANT)
    Q_PROPERTY(QDateTime time READ time CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* arguments READ arguments CONSTANT)
    Q_PROPERTY(bool hasArgumentsError READ hasArgumentsError NOTIFY hasArgumentsErrorChanged)
    Q_PROPERTY(QString argumentsErrorMessage READ argumentsErrorMessage NOTIFY argumentsErrorMessageChanged)
    Q_PROPERTY(QString timeLabel READ timeLabel CONSTANT)

public:
    /// Format of timeLabel and of the exported times.
    static const QString TIME_FORMAT;

    /// The time is taken now.
    ServiceInfo(bool isIncoming, const QString& agentName, const QString& serviceName, const QString& description,
                QObject* parent = nullptr);
    /// Deletes the arguments.
    ~ServiceInfo() override;

    bool isIncoming() const { return _isIncoming; }
    const QString& agentName() const { return _agentName; }
    const QString& serviceName() const { return _serviceName; }
    const QString& serviceDescription() const { return _serviceDescription; }
    const QDateTime& time() const { return _time; }
    QString timeLabel() const;

    AbstractZqCustomItemListModel* arguments() { return &_arguments; }
    const ZqCustomItemListModel<ServiceArgumentInfo>& argumentsAsReference() const { return _arguments; }
    /// Appends @p arguments in one insertion; the call takes them over.
    void appendArguments(const QList<ServiceArgumentInfo*>& arguments);

    bool hasArgumentsError() const { return _hasArgumentsError; }
    const QString& argumentsErrorMessage() const { return _argumentsErrorMessage; }
    /// Stores a different text; hasArgumentsError follows whether it is empty.
    void setargumentsErrorMessage(const QString& value);

Q_SIGNALS:
    void hasArgumentsErrorChanged();
    void argumentsErrorMessageChanged();

private:
    Q_DISABLE_COPY_MOVE(ServiceInfo)

    void _sethasArgumentsError(bool value);

    const bool _isIncoming;
    const QString _agentName;
    const QString _serviceName;
    const QString _serviceDescription;
    const QDateTime _time;
    ZqCustomItemListModel<ServiceArgumentInfo> _arguments;
    bool _hasArgumentsError = false;
    QString _argumentsErrorMessage;
};

#endif // SERVICEINFO_H
