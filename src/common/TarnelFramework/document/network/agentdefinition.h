#ifndef AGENTDEFINITION_H
#define AGENTDEFINITION_H

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/tarnelframework_export.h>

class IO;
class Reply;
class Service;

/**
 * @brief What a running or encountered agent announces on the bus: its family,
 * inputs, outputs, attributes and services, built from the agent framework's
 * definition JSON as the document model's own elements.
 *
 * Reading never fails: entries of the wrong JSON type, without a name or with a
 * value type their kind does not accept are dropped silently, names lose their
 * control whitespace, and a repeated name keeps the first entry. Within one kind
 * names are unique; the definition owns every element.
 *
 * Native ownership towards QML. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT AgentDefinition : public QObject
{
    Q_OBJECT

public:
    static const QString JSON_KEY_FAMILY;
    static const QString JSON_KEY_INPUTS;
    static const QString JSON_KEY_OUTPUTS;
    static const QString JSON_KEY_ATTRIBUTES;
    static const QString JSON_KEY_SERVICES;
    static const QString JSON_KEY_NAME;
    static const QString JSON_KEY_DESCRIPTION;
    static const QString JSON_KEY_VERSION;
    static const QString JSON_KEY_CLASS;
    static const QString JSON_KEY_PACKAGE;

    explicit AgentDefinition(QObject* parent = nullptr);
    ~AgentDefinition() override;

    /// Replaces the whole content by the definition @p json ("family", "inputs", ...).
    void loadFrom(const QJsonObject& json);
    /// Empty family; deletes every element.
    void clear();

    /// Always lower case.
    QString family() const { return _family; }
    QList<IO*> inputs() const { return _inputs; }
    QList<IO*> outputs() const { return _outputs; }
    QList<IO*> attributes() const { return _attributes; }
    QList<Service*> services() const { return _services; }

    /// The element of kind @p type (INPUT, OUTPUT or ATTRIBUTE) named @p name, or null.
    IO* getIO(IOType::Value type, const QString& name) const;
    IO* getInput(const QString& name) const;
    IO* getOutput(const QString& name) const;
    IO* getAttribute(const QString& name) const;
    Service* getService(const QString& name) const;
    /// The first reply named @p name, services taken in order; null when none.
    Reply* getReply(const QString& name) const;

private:
    Q_DISABLE_COPY_MOVE(AgentDefinition)

    void _readIOs(IOType::Value type, const QJsonValue& value);
    void _readServices(const QJsonValue& value);
    IO* _createIO(IOType::Value type, const QString& name, int valueType);

    QString _family;
    QList<IO*> _inputs;
    QHash<QString, IO*> _inputsByName;
    QList<IO*> _outputs;
    QHash<QString, IO*> _outputsByName;
    QList<IO*> _attributes;
    QHash<QString, IO*> _attributesByName;
    QList<Service*> _services;
    QHash<QString, Service*> _servicesByName;
};

#endif // AGENTDEFINITION_H
