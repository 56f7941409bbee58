/*
 * Keeps one argument's name and value type and turns them into JSON and code-generation values. A
 * setter that would leave the stored value as it is does nothing. Both exports write the common
 * name and type first, then hand the container to a virtual hook where a subclass adds its own
 * entries; the base hooks add nothing.
 */
#include "serviceargument.h"

#include <QJSEngine>

#include <TarnelFramework/global/tarnelutils.h>

const QString ServiceArgument::DEFAULT_NAME = QStringLiteral("new_argument");
const QString ServiceArgument::JSON_KEY_NAME = QStringLiteral("name");
const QString ServiceArgument::JSON_KEY_TYPE = QStringLiteral("type");


ServiceArgument::ServiceArgument(const QString& name, IOValueType::Value valueType, QObject* parent)
    : QObject(parent)
    , _valueType(valueType)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    setname(name);
}


ServiceArgument::~ServiceArgument() = default;


void ServiceArgument::setname(const QString& value)
{
    const QString cleanedName = cleanName(value);
    // Compares the cleaned text, so with "a" stored, setting "a" followed by a tab emits no
    // signal.
    if (_name == cleanedName)
        return;
    _name = cleanedName;
    Q_EMIT recomputeConflicts();
    Q_EMIT nameChanged(cleanedName);
}


void ServiceArgument::setvalueType(IOValueType::Value value)
{
    if (_valueType == value)
        return;
    _valueType = value;
    Q_EMIT recomputeConflicts();
    Q_EMIT valueTypeChanged(value);
}


QString ServiceArgument::cleanName(const QString& name)
{
    return TarnelUtils::cleanServiceOrReplyArgumentName(name);
}


QJsonObject ServiceArgument::exportToJsonObject() const
{
    QJsonObject json;
    json.insert(JSON_KEY_NAME, _name);
    json.insert(JSON_KEY_TYPE, IOValueType::instance().enumToString(_valueType));
    // The hook runs last on the same object, so a subclass entry under "name" or "type" would
    // replace the common one.
    _customExportToJsonObject(json);
    return json;
}


QHash<QString, QString> ServiceArgument::exportToCodeGen() const
{
    QHash<QString, QString> values;
    values.insert(QStringLiteral("name"), _name);
    values.insert(QStringLiteral("type"), IOValueType::instance().enumToString(_valueType));
    _customExportToCodeGen(values);
    return values;
}


void ServiceArgument::customLoadFromJson(const QJsonObject& json, QList<JsonDocumentError>* errors,
                                         const QString& path)
{
    Q_UNUSED(json)
    Q_UNUSED(errors)
    Q_UNUSED(path)
}


void ServiceArgument::_customExportToJsonObject(QJsonObject& json) const
{
    Q_UNUSED(json)
}


void ServiceArgument::_customExportToCodeGen(QHash<QString, QString>& values) const
{
    Q_UNUSED(values)
}
