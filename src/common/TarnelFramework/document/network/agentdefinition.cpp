#include "agentdefinition.h"

#include <QJSEngine>
#include <QJsonArray>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/global/tarnelutils.h>

const QString AgentDefinition::JSON_KEY_FAMILY = QStringLiteral("family");
const QString AgentDefinition::JSON_KEY_INPUTS = QStringLiteral("inputs");
const QString AgentDefinition::JSON_KEY_OUTPUTS = QStringLiteral("outputs");
const QString AgentDefinition::JSON_KEY_ATTRIBUTES = QStringLiteral("attributes");
const QString AgentDefinition::JSON_KEY_SERVICES = QStringLiteral("services");
const QString AgentDefinition::JSON_KEY_NAME = QStringLiteral("name");
const QString AgentDefinition::JSON_KEY_DESCRIPTION = QStringLiteral("description");
const QString AgentDefinition::JSON_KEY_VERSION = QStringLiteral("version");
const QString AgentDefinition::JSON_KEY_CLASS = QStringLiteral("class");
const QString AgentDefinition::JSON_KEY_PACKAGE = QStringLiteral("package");

namespace {

// Value-type texts that each kind accepts (exact case).
bool s_agentDefinitionAcceptsType(IOType::Value type, const QString& text)
{
    static const QStringList inputOrOutput = {QStringLiteral("IMPULSION"), QStringLiteral("BOOL"),
                                              QStringLiteral("INTEGER"),   QStringLiteral("DOUBLE"),
                                              QStringLiteral("STRING"),    QStringLiteral("DATA")};
    static const QStringList attribute = {QStringLiteral("BOOL"), QStringLiteral("INTEGER"), QStringLiteral("DOUBLE"),
                                          QStringLiteral("STRING"), QStringLiteral("DATA")};
    return (type == IOType::ATTRIBUTE ? attribute : inputOrOutput).contains(text, Qt::CaseSensitive);
}

// The entries of @p value (when it is an array) that are objects with a
// non-empty text under @p nameKey, with that text.
QList<QPair<QJsonObject, QString>> s_agentDefinitionNamedEntries(const QJsonValue& value, const QString& nameKey)
{
    QList<QPair<QJsonObject, QString>> entries;
    const QJsonArray array = value.toArray();
    for (const QJsonValue& entry : array) {
        const QJsonObject object = entry.toObject();
        const QString name = object.value(nameKey).toString();
        if (entry.isObject() && !name.isEmpty())
            entries.append(qMakePair(object, name));
    }
    return entries;
}

} // namespace

AgentDefinition::AgentDefinition(QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

AgentDefinition::~AgentDefinition()
{
    clear();
}

void AgentDefinition::clear()
{
    _family.clear();
    _inputsByName.clear();
    _outputsByName.clear();
    _attributesByName.clear();
    _servicesByName.clear();
    qDeleteAll(_inputs);
    _inputs.clear();
    qDeleteAll(_outputs);
    _outputs.clear();
    qDeleteAll(_attributes);
    _attributes.clear();
    qDeleteAll(_services);
    _services.clear();
}

void AgentDefinition::loadFrom(const QJsonObject& json)
{
    clear();
    const QJsonValue family = json.value(JSON_KEY_FAMILY);
    if (family.isString())
        _family = family.toString().toLower();
    _readIOs(IOType::INPUT, json.value(JSON_KEY_INPUTS));
    _readIOs(IOType::OUTPUT, json.value(JSON_KEY_OUTPUTS));
    _readIOs(IOType::ATTRIBUTE, json.value(JSON_KEY_ATTRIBUTES));
    _readServices(json.value(JSON_KEY_SERVICES));
}

void AgentDefinition::_readIOs(IOType::Value type, const QJsonValue& value)
{
    for (const auto& [object, name] : s_agentDefinitionNamedEntries(value, IO::JSON_KEY_NAME)) {
        const QString typeText = object.value(IO::JSON_KEY_TYPE).toString();
        if (!s_agentDefinitionAcceptsType(type, typeText))
            continue;
        _createIO(type, name, IOValueType::instance().enumFromKey(typeText));
    }
}

IO* AgentDefinition::_createIO(IOType::Value type, const QString& name, int valueType)
{
    QList<IO*>* list = nullptr;
    QHash<QString, IO*>* index = nullptr;
    switch (type) {
    case IOType::INPUT:
        list = &_inputs;
        index = &_inputsByName;
        break;
    case IOType::OUTPUT:
        list = &_outputs;
        index = &_outputsByName;
        break;
    case IOType::ATTRIBUTE:
        list = &_attributes;
        index = &_attributesByName;
        break;
    default:
        qWarning() << "Definition::createIO unsupported type" << IOType::instance().enumToKey(type);
        return nullptr;
    }
    const QString cleanedName = TarnelUtils::cleanIOName(name);
    if (index->contains(cleanedName))
        return nullptr;
    IO* io = new IO(type, cleanedName, IOValueType::Value(valueType));
    list->append(io);
    index->insert(cleanedName, io);
    return io;
}

void AgentDefinition::_readServices(const QJsonValue& value)
{
    for (const auto& [object, name] : s_agentDefinitionNamedEntries(value, ServiceCommon::JSON_KEY_NAME)) {
        const QJsonArray arguments = object.value(ServiceCommon::JSON_KEY_ARGUMENTS).toArray();
        const QString description = object.value(ServiceCommon::JSON_KEY_DESCRIPTION).toString();

        const QString cleanedName = TarnelUtils::cleanServiceOrReplyName(name);
        if (_servicesByName.contains(cleanedName))
            continue;
        Service* service = new Service(cleanedName);
        if (!arguments.isEmpty())
            service->loadArgumentsFromJson(arguments, nullptr, QString());
        service->setdescription(description);
        _services.append(service);
        _servicesByName.insert(cleanedName, service);

        // Replies only for a name that needed no cleaning: the service is
        // looked up under the name as written.
        if (!_servicesByName.contains(name) || !object.contains(Service::JSON_KEY_REPLIES))
            continue;
        const QJsonValue replies = object.value(Service::JSON_KEY_REPLIES);
        for (const auto& [replyObject, replyName] :
             s_agentDefinitionNamedEntries(replies, ServiceCommon::JSON_KEY_NAME)) {
            Reply* reply = service->createReply(replyName,
                                                replyObject.value(ServiceCommon::JSON_KEY_ARGUMENTS).toArray(), -1,
                                                nullptr, QString());
            reply->setdescription(replyObject.value(ServiceCommon::JSON_KEY_DESCRIPTION).toString());
        }
    }
}

IO* AgentDefinition::getIO(IOType::Value type, const QString& name) const
{
    switch (type) {
    case IOType::INPUT: return getInput(name);
    case IOType::OUTPUT: return getOutput(name);
    case IOType::ATTRIBUTE: return getAttribute(name);
    default: return nullptr;
    }
}

IO* AgentDefinition::getInput(const QString& name) const
{
    return name.isEmpty() ? nullptr : _inputsByName.value(name, nullptr);
}

IO* AgentDefinition::getOutput(const QString& name) const
{
    return name.isEmpty() ? nullptr : _outputsByName.value(name, nullptr);
}

IO* AgentDefinition::getAttribute(const QString& name) const
{
    return name.isEmpty() ? nullptr : _attributesByName.value(name, nullptr);
}

Service* AgentDefinition::getService(const QString& name) const
{
    return name.isEmpty() ? nullptr : _servicesByName.value(name, nullptr);
}

Reply* AgentDefinition::getReply(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (const Service* service : _services) {
        if (Reply* reply = service->getReply(name))
            return reply;
    }
    return nullptr;
}
