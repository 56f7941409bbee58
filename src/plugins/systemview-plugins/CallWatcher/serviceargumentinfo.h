#ifndef SERVICEARGUMENTINFO_H
#define SERVICEARGUMENTINFO_H

#include "callwatcher_export.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <TarnelFramework/document/library/serviceargument.h>

/**
 * @brief One decoded argument of a reply received by the program: the declared
 * argument it was read with, its value and, for a cut payload, a size label.
 *
 * Owned by its ServiceInfo; the QML engine never deletes it. The declared
 * argument is watched: it becomes null when that object is destroyed.
 */
class CALLWATCHER_EXPORT ServiceArgumentInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ServiceArgument* argument READ argument NOTIFY argumentChanged)
    Q_PROPERTY(QVariant value READ value CONSTANT)
    Q_PROPERTY(QString tooltipPrefix READ tooltipPrefix NOTIFY tooltipPrefixChanged)

public:
    ServiceArgumentInfo(ServiceArgument* argument, const QVariant& value, const QString& tooltipPrefix,
                        QObject* parent = nullptr);
    ~ServiceArgumentInfo() override;

    ServiceArgument* argument() const { return _argument; }
    const QVariant& value() const { return _value; }
    QString tooltipPrefix() const { return _tooltipPrefix; }
    void settooltipPrefix(const QString& value);

    /// Puts the value, as text, on the clipboard.
    Q_INVOKABLE void copyToClipboard();

Q_SIGNALS:
    void argumentChanged();
    void tooltipPrefixChanged();

private Q_SLOTS:
    void _onArgumentDestroyed();

private:
    Q_DISABLE_COPY_MOVE(ServiceArgumentInfo)

    ServiceArgument* _argument = nullptr;
    const QVariant _value;
    QString _tooltipPrefix;
};

#endif // SERVICEARGUMENTINFO_H
