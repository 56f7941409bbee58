#ifndef SERVICEINFOVM_H
#define SERVICEINFOVM_H

#include "callwatcher_export.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include "serviceinfotype.h"

class ServiceInfo;

/**
 * @brief One display row of a Service Observer: the call itself, its time, an
 * error about its arguments or one argument, with the full text and, for a
 * long argument or error text, a short text to show.
 *
 * Remembers the call it belongs to only to tell calls apart. Owned by the
 * controller; the QML engine never deletes it.
 */
class CALLWATCHER_EXPORT ServiceInfoVM : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isIncoming READ isIncoming CONSTANT)
    Q_PROPERTY(qint64 timestamp READ timestamp CONSTANT)
    Q_PROPERTY(ServiceInfoType::Value type READ type CONSTANT)
    Q_PROPERTY(QString value READ value CONSTANT)
    Q_PROPERTY(QVariant displayedValue READ displayedValue NOTIFY displayedValueChanged)

public:
    /// Longest text shown as it is; a longer ARGUMENT or ARGUMENT_ERROR text is cut.
    static constexpr qsizetype MAXIMUM_DISPLAYED_LENGTH = 512;

    /// @p timestamp in milliseconds since the epoch.
    ServiceInfoVM(ServiceInfo* serviceInfo, bool isIncoming, qint64 timestamp, ServiceInfoType::Value type,
                  const QString& value, QObject* parent = nullptr);
    ~ServiceInfoVM() override;

    bool isIncoming() const { return _isIncoming; }
    qint64 timestamp() const { return _timestamp; }
    ServiceInfoType::Value type() const { return _type; }
    const QString& value() const { return _value; }
    /// The short text when one was made, else the value.
    QVariant displayedValue() const;
    /// The call of this row (not watched: only compared).
    const ServiceInfo* serviceInfo() const { return _serviceInfo; }

    /// Puts the full value on the clipboard.
    Q_INVOKABLE void copyToClipboard();

Q_SIGNALS:
    void displayedValueChanged();

private:
    Q_DISABLE_COPY_MOVE(ServiceInfoVM)

    const ServiceInfo* const _serviceInfo;
    const bool _isIncoming;
    const qint64 _timestamp;
    const ServiceInfoType::Value _type;
    const QString _value;
    QString _shortValue;
};

#endif // SERVICEINFOVM_H
