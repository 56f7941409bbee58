#ifndef SERVICEEFFECTARGUMENT_H
#define SERVICEEFFECTARGUMENT_H

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>

#include <TarnelFramework/tarnelframework_export.h>

class ServiceArgument;

/**
 * @brief The value a service effect passes for one argument of its service.
 *
 * `argument` is the library's description (name and value type); while it is set,
 * a change of its value type resets `value` to that type's default (INTEGER and
 * DOUBLE the int 0, STRING "", BOOL false, DATA the hexadecimal text "00", other
 * types no value). Held and owned by the argument lists of a service effect.
 */
class TARNELFRAMEWORK_EXPORT ServiceEffectArgument : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE(<TarnelFramework/document/library/serviceargument.h>)
    Q_PROPERTY(ServiceArgument* argument READ argument NOTIFY argumentChanged)
    Q_PROPERTY(QVariant value READ value WRITE setvalue NOTIFY valueChanged)

public:
    static const QString JSON_KEY_NAME;  // "name"
    static const QString JSON_KEY_VALUE; // "value"

    /// From a name (the timeline data): no description, no value.
    explicit ServiceEffectArgument(const QString& argumentName, QObject* parent = nullptr);
    /// From a description: its name, and its type's default value. A null
    /// @p argument gives an argument without description, name or value.
    explicit ServiceEffectArgument(ServiceArgument* argument, QObject* parent = nullptr);
    ~ServiceEffectArgument() override;

    ServiceArgument* argument() const { return _argument; }
    void setargument(ServiceArgument* value);
    QString argumentName() const { return _argumentName; }
    void setargumentName(const QString& value);
    QVariant value() const { return _value; }
    void setvalue(const QVariant& value);

    /// {"name", "value"}: the description's name when set, else the stored name; the
    /// value as text.
    QJsonObject exportToJson() const;
    /// An argument read from @p json, without description; never null.
    static ServiceEffectArgument* loadFrom(const QJsonObject& json, QObject* parent = nullptr);

Q_SIGNALS:
    void argumentChanged();
    void argumentNameChanged();
    void valueChanged();

private Q_SLOTS:
    void _onargumentDestroyed(QObject* object);
    void _typeChanged();

private:
    ServiceArgument* _argument = nullptr;
    QString _argumentName;
    QVariant _value;
};

#endif // SERVICEEFFECTARGUMENT_H
