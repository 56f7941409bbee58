/*
 * Implements the port of a class: cleaned name, kind, value type and an optional link to a
 * detailed type. Setters ignore an unchanged value; those that affect conflicts emit
 * recomputeConflicts before their own signal. The link is watched for destruction and for property
 * changes, and the destructor decides whether the linked type belongs to this IO or to a library.
 * Both exports write the shared values first and then call a hook that subclasses override.
 */
#include "io.h"

#include <QJSEngine>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelutils.h>

const QString IO::DEFAULT_INPUT_NAME = QStringLiteral("new_input");
const QString IO::DEFAULT_OUTPUT_NAME = QStringLiteral("new_output");
const QString IO::DEFAULT_ATTRIBUTE_NAME = QStringLiteral("new_attribute");
const QString IO::JSON_KEY_NAME = QStringLiteral("name");
const QString IO::JSON_KEY_TYPE = QStringLiteral("type");


IO::IO(IOType::Value type, const QString& name, IOValueType::Value valueType, QObject* parent)
    : DocumentSectionBlock(parent)
    , _type(type)
    , _valueType(valueType)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // Goes through the setter so that the initial name is cleaned like any later one.
    setname(name);

    switch (type) {
    case IOType::INPUT:
        setsection(QStringLiteral("inputs"));
        break;
    case IOType::OUTPUT:
        setsection(QStringLiteral("outputs"));
        break;
    case IOType::ATTRIBUTE:
        setsection(QStringLiteral("attributes"));
        break;
    }
}


IO::~IO()
{
    if (_detailedType == nullptr)
        return;

    // A linked detailed type that the library does not hold has no other owner
    // than this IO. A type that any library holds is that library's, whichever
    // document is current. Otherwise the library asked is the one holding this
    // IO's class, or the current one for an IO outside any library's tree;
    // without either, ownership cannot be decided, so nothing is deleted rather
    // than risking a library's own type.
    const Library* library = Library::libraryHolding(this);
    if (library == nullptr)
        library = SystemDocumentHandler::instance().library();
    if ((library != nullptr) && !Library::isDetailedTypeHeldByAnyLibrary(_detailedType)
        && (library->getDetailedType(_detailedType->uuid()) == nullptr)) {
        // Unlinking comes before the delete: it disconnects _ondetailedTypeDestroyed, which would
        // otherwise run on this half-destroyed IO. The local copy keeps the pointer that the
        // unlinking clears.
        DetailedType* ownDetailedType = _detailedType;
        setdetailedType(nullptr);
        delete ownDetailedType;
        return;
    }
    // The type stays alive with its library, so only the connections to this IO are dropped.
    disconnect(_detailedType, nullptr, this, nullptr);
}


void IO::setname(const QString& value)
{
    // The comparison uses the cleaned text: with "ab" stored, setting "a", a tab and "b" changes
    // nothing and emits nothing.
    const QString cleanedName = cleanName(value);
    if (_name == cleanedName)
        return;
    _name = cleanedName;
    Q_EMIT recomputeConflicts();
    Q_EMIT nameChanged(cleanedName);
}


void IO::settype(IOType::Value value)
{
    if (_type == value)
        return;
    _type = value;
    Q_EMIT recomputeConflicts();
    Q_EMIT typeChanged(value);
}


void IO::setvalueType(IOValueType::Value value)
{
    if (_valueType == value)
        return;
    _valueType = value;
    Q_EMIT recomputeConflicts();
    Q_EMIT valueTypeChanged(value);
}


void IO::setdetailedTypeUuid(const QString& value)
{
    if (_detailedTypeUuid == value)
        return;
    _detailedTypeUuid = value;
    Q_EMIT detailedTypeUuidChanged(value);
}


void IO::setdetailedType(DetailedType* value)
{
    if (_detailedType == value)
        return;
    if (_detailedType != nullptr) {
        disconnect(_detailedType, &QObject::destroyed, this, &IO::_ondetailedTypeDestroyed);
        // Must mirror the connections made below, or a type no longer linked would go on raising
        // conflicts here.
        disconnect(_detailedType, &DetailedType::propertyChanged, this, &IO::recomputeConflicts);
    }
    _detailedType = value;
    if (_detailedType != nullptr) {
        connect(_detailedType, &QObject::destroyed, this, &IO::_ondetailedTypeDestroyed);
        // recomputeConflicts is itself a signal, so this connection forwards one signal to another
        // with no slot between.
        connect(_detailedType, &DetailedType::propertyChanged, this, &IO::recomputeConflicts);
    }
    Q_EMIT recomputeConflicts();
    Q_EMIT detailedTypeChanged(value);
}


void IO::resetDetailedType()
{
    // The link goes first, so a listener of detailedTypeChanged can still read the old UUID.
    setdetailedType(nullptr);
    setdetailedTypeUuid(QString());
}


void IO::setisMuted(bool value)
{
    if (_isMuted == value)
        return;
    _isMuted = value;
    Q_EMIT isMutedChanged(value);
}


QString IO::cleanName(const QString& name)
{
    return TarnelUtils::cleanIOName(name);
}


QJsonObject IO::exportToJsonObject() const
{
    QJsonObject json;
    json.insert(JSON_KEY_NAME, _name);
    json.insert(JSON_KEY_TYPE, IOValueType::instance().enumToString(_valueType));
    // Runs last, so a subclass that inserts "name" or "type" replaces the shared value.
    _customExportToJsonObject(json);
    return json;
}


QHash<QString, QString> IO::exportToCodeGen() const
{
    QHash<QString, QString> values;
    values.insert(QStringLiteral("name"), _name);
    values.insert(QStringLiteral("type"), IOValueType::instance().enumToString(_valueType));
    // Without a detailed type these four keys are absent, not empty, so a reader has to test for
    // them.
    if (_detailedType != nullptr) {
        values.insert(QStringLiteral("detailedTypeFullName"), _detailedType->fullyQualifiedName());
        values.insert(QStringLiteral("detailedTypeName"), _detailedType->name());
        values.insert(QStringLiteral("detailedTypeCategory"),
                      DetailedTypeCategory::instance().enumToKey(_detailedType->category()));
        values.insert(QStringLiteral("detailedTypeSpecific\x61tion"),
                      TarnelUtils::cSafeStringFromRichText(_detailedType->definitionText()));
    }
    _customExportToCodeGen(values);
    return values;
}


void IO::_customExportToJsonObject(QJsonObject& json) const
{
    Q_UNUSED(json)
}


void IO::_customExportToCodeGen(QHash<QString, QString>& values) const
{
    Q_UNUSED(values)
}


void IO::_ondetailedTypeDestroyed()
{
    // Cleared before the signals, so that listeners read null and not an object in the middle of
    // its destruction.
    _detailedType = nullptr;
    Q_EMIT recomputeConflicts();
    Q_EMIT detailedTypeChanged(nullptr);
}
