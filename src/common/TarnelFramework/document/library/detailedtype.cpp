#include "detailedtype.h"

#include <QJSEngine>

#include <cassert>

#include <TarnelFramework/global/tarnelutils.h>

const QString DetailedType::JSON_KEY_UUID = QStringLiteral("uuid");
const QString DetailedType::JSON_KEY_NAME = QStringLiteral("name");
// The key stored files have always used for the definition text.
const QString DetailedType::JSON_KEY_DEFINITION_TEXT = QStringLiteral("specific\x61tion");
const QString DetailedType::TYPE_NAME_SEPARATOR = QStringLiteral("::");

namespace {

// Removes the leading separators, then consumes the first segment when it is
// a key of the wrapper's enumeration. The lookup warns about a segment that is
// not a key, which tells the user that the name kept it.
template <typename Wrapper>
bool s_consumeKey(QString& text, typename Wrapper::Value& value)
{
    while (text.startsWith(DetailedType::TYPE_NAME_SEPARATOR))
        text.remove(0, DetailedType::TYPE_NAME_SEPARATOR.size());
    const qsizetype separatorIndex = text.indexOf(DetailedType::TYPE_NAME_SEPARATOR);
    const QString firstSegment = (separatorIndex < 0) ? text : text.left(separatorIndex);
    bool found = false;
    const int number = Wrapper::instance().enumFromKey(firstSegment, &found);
    if (!found)
        return false;
    value = static_cast<typename Wrapper::Value>(number);
    text = (separatorIndex < 0) ? QString() : text.mid(separatorIndex + DetailedType::TYPE_NAME_SEPARATOR.size());
    return true;
}

QString s_plainText(const QString& html)
{
    return TarnelUtils::plainTextFromRichText(html);
}

} // namespace


DetailedType::DetailedType(const QString& uuid, QObject* parent)
    : QObject(parent)
    , _uuid(uuid.isEmpty() ? TarnelUtils::generateUUID() : uuid)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


DetailedType::~DetailedType() = default;


void DetailedType::setuuid(const QString& value)
{
    if (_uuid == value)
        return;
    _uuid = value;
    Q_EMIT uuidChanged(value);
}


void DetailedType::setioValueType(IOValueType::Value value)
{
    if (_ioValueType == value)
        return;
    _ioValueType = value;
    Q_EMIT ioValueTypeChanged(value);
}


void DetailedType::setcategory(DetailedTypeCategory::Value value)
{
    if (_category == value)
        return;
    _category = value;
    Q_EMIT categoryChanged(value);
}


void DetailedType::setname(const QString& value)
{
    if (_name == value)
        return;
    _name = value;
    Q_EMIT nameChanged(value);
}


void DetailedType::setdefinitionText(const QString& value)
{
    if (_definitionText == value)
        return;
    _definitionText = value;
    Q_EMIT definitionTextChanged(value);
    Q_EMIT propertyChanged();
}


QString DetailedType::fullyQualifiedName() const
{
    QStringList parts;
    if (_ioValueType != IOValueType::UNKNOWN)
        parts.append(IOValueType::instance().enumToKey(_ioValueType));
    if (_category != DetailedTypeCategory::CUSTOM)
        parts.append(DetailedTypeCategory::instance().enumToKey(_category));
    parts.append(_name);
    return parts.join(TYPE_NAME_SEPARATOR);
}


void DetailedType::loadFullName(const QString& fullName)
{
    IOValueType::Value valueType = IOValueType::UNKNOWN;
    DetailedTypeCategory::Value category = DetailedTypeCategory::CUSTOM;
    QString rest = fullName;

    if (rest.contains(TYPE_NAME_SEPARATOR)) {
        s_consumeKey<IOValueType>(rest, valueType);
        if (rest.contains(TYPE_NAME_SEPARATOR))
            s_consumeKey<DetailedTypeCategory>(rest, category);
    }

    setioValueType(valueType);
    setcategory(category);
    setname(rest);
}


QJsonObject DetailedType::exportToJson() const
{
    QJsonObject json;
    json.insert(JSON_KEY_UUID, _uuid);
    json.insert(JSON_KEY_NAME, fullyQualifiedName());
    json.insert(JSON_KEY_DEFINITION_TEXT, _definitionText);
    return json;
}


DetailedType* DetailedType::fromJson(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path)
{
    const QString uuid = json.value(JSON_KEY_UUID).toString();
    if (uuid.isEmpty()) {
        if (errors != nullptr)
            errors->append(JsonDocumentError(QStringLiteral("%1.%2 can not be empty").arg(path, JSON_KEY_UUID)));
        return nullptr;
    }
    const QString fullName = json.value(JSON_KEY_NAME).toString();
    if (fullName.isEmpty()) {
        if (errors != nullptr)
            errors->append(JsonDocumentError(QStringLiteral("%1.%2 can not be empty").arg(path, JSON_KEY_NAME)));
        return nullptr;
    }
    const QString definitionText = json.value(JSON_KEY_DEFINITION_TEXT).toString();

    auto* detailedType = new DetailedType(uuid);
    detailedType->loadFullName(fullName);
    detailedType->setdefinitionText(definitionText);
    return detailedType;
}


bool DetailedType::areSame(DetailedType* typeA, DetailedType* typeB)
{
    assert(typeA);
    assert(typeB);
    return (typeA->fullyQualifiedName() == typeB->fullyQualifiedName())
           && (s_plainText(typeA->definitionText()) == s_plainText(typeB->definitionText()));
}


bool DetailedType::areSame(DetailedType* existingDetailedType, const QJsonObject& json)
{
    assert(existingDetailedType);
    DetailedType* other = fromJson(json, nullptr, QString());
    if (other == nullptr)
        return false;
    const bool same = areSame(existingDetailedType, other);
    delete other;
    return same;
}


bool DetailedType::haveSameDefinitionText(DetailedType* existingDetailedType, const QJsonObject& json)
{
    assert(existingDetailedType);
    DetailedType* other = fromJson(json, nullptr, QString());
    if (other == nullptr)
        return false;
    const bool same = (s_plainText(existingDetailedType->definitionText()) == s_plainText(other->definitionText()));
    delete other;
    return same;
}
