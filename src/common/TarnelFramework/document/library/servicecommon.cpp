/*
 * Holds the name, description and ordered arguments of a service or reply, and converts them to
 * JSON, to code-generation values and, for the arguments, back from JSON. Creating an argument and
 * loading one both end in _insertArgument(), which refuses a taken name, builds the object through
 * a virtual factory and forwards its conflict signal. Loading repairs the name and type first, so
 * a flawed entry still becomes an argument.
 */
#include "servicecommon.h"

#include <QJSEngine>
#include <QJsonValue>

#include <cassert>

#include <TarnelFramework/global/tarnelutils.h>

const QString ServiceCommon::JSON_KEY_NAME = QStringLiteral("name");
const QString ServiceCommon::JSON_KEY_DESCRIPTION = QStringLiteral("description");
const QString ServiceCommon::JSON_KEY_ARGUMENTS = QStringLiteral("arguments");


ServiceCommon::ServiceCommon(const QString& name, bool isReply, QObject* parent)
    : DocumentSectionBlock(parent)
    , _isReply(isReply)
{
    // Keeps the garbage collector of a QML engine from deleting the object once a script has seen
    // it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // Its arguments are its own, and always taken out of the list before being deleted (removeArgument(),
    // the destructor): no watch per argument.
    _arguments.setFollowsItemDestruction(false);
    // Goes through the setter so that the initial name is cleaned like any later one.
    setname(name);
}


ServiceCommon::~ServiceCommon()
{
    // The base factory gives arguments no QObject parent, so the parent mechanism would not delete
    // them; the list has to.
    _arguments.deleteAllItems();
}


void ServiceCommon::setname(const QString& value)
{
    const QString cleanedName = cleanName(value);
    if (_name == cleanedName)
        return;
    _name = cleanedName;
    Q_EMIT recomputeConflicts();
    Q_EMIT nameChanged(cleanedName);
}


void ServiceCommon::setdescription(const QString& value)
{
    if (_description == value)
        return;
    _description = value;
    Q_EMIT recomputeConflicts();
    Q_EMIT descriptionChanged(value);
}


QString ServiceCommon::cleanName(const QString& name)
{
    return TarnelUtils::cleanServiceOrReplyName(name);
}


ServiceArgument* ServiceCommon::createArgument(IOValueType::Value valueType, const QString& name, qsizetype index)
{
    // Only this entry point restricts the kinds. Loading calls _insertArgument() directly because
    // it may have to store UNKNOWN.
    assert((valueType != IOValueType::IMPULSION) && (valueType != IOValueType::UNKNOWN));
    return _insertArgument(valueType, name, index);
}


ServiceArgument* ServiceCommon::_insertArgument(IOValueType::Value valueType, const QString& name, qsizetype index)
{
    assert(!name.isEmpty());
    const QString cleanedName = ServiceArgument::cleanName(name);
    // Tested before anything is created, so a refused name leaves no object to dispose of and
    // emits no signal.
    if (getArgument(cleanedName) != nullptr)
        return nullptr;

    ServiceArgument* argument = _createCustomArgument(cleanedName, valueType);
    assert(argument != nullptr);
    // With three arguments, index 2 inserts before the last one, while 3 and -1 both append.
    if ((index < 0) || (index >= _arguments.count()))
        _arguments.append(argument);
    else
        _arguments.insert(index, argument);
    // Connected after construction, so the signal the argument's constructor emits while setting
    // its name is not forwarded; listeners get the single one below, when the list is already
    // complete.
    connect(argument, &ServiceArgument::recomputeConflicts, this, &ServiceCommon::recomputeConflicts);
    Q_EMIT recomputeConflicts();
    return argument;
}


ServiceArgument* ServiceCommon::_createCustomArgument(const QString& name, IOValueType::Value valueType)
{
    return new ServiceArgument(name, valueType);
}


void ServiceCommon::removeArgument(ServiceArgument* argument)
{
    assert(argument != nullptr);
    // Disconnected first because the argument lives on until the event loop deletes it, and a
    // change made to it meanwhile must not reach this object's listeners. It also leaves the list
    // before the signal, so listeners recompute without it.
    disconnect(argument, &ServiceArgument::recomputeConflicts, this, &ServiceCommon::recomputeConflicts);
    _arguments.remove(argument);
    Q_EMIT recomputeConflicts();
    argument->deleteLater();
}


// A linear, exact comparison with the stored names, which are cleaned. A caller holding raw text
// must clean it first, as _insertArgument() does, or a duplicate goes unnoticed.
ServiceArgument* ServiceCommon::getArgument(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (ServiceArgument* argument : _arguments) {
        if (argument->name() == name)
            return argument;
    }
    return nullptr;
}


qsizetype ServiceCommon::getArgumentIndex(ServiceArgument* argument) const
{
    assert(argument != nullptr);
    return _arguments.indexOf(argument);
}


void ServiceCommon::moveArgument(qsizetype fromIndex, qsizetype toIndex)
{
    assert(fromIndex >= 0);
    assert(fromIndex < _arguments.count());
    assert(toIndex >= 0);
    assert(toIndex < _arguments.count());
    _arguments.move(fromIndex, toIndex, 1);
    // Emitted even when both indexes are equal.
    Q_EMIT recomputeConflicts();
}


QString ServiceCommon::generateValidArgumentName(const QString& name) const
{
    return generateValidArgumentNameFromPreviousName(QString(), name);
}


QString ServiceCommon::generateValidArgumentNameFromPreviousName(const QString& previousName,
                                                                 const QString& name) const
{
    const QString validCandidate = cleanName(name.isEmpty() ? ServiceArgument::DEFAULT_NAME : name);
    assert(!validCandidate.isEmpty());
    // Without arguments no name can be taken, so the search is skipped.
    if (_arguments.isEmpty())
        return validCandidate;

    // The predicate answers whether a text is taken. With arguments "x" and "x_1", asking for "x"
    // gives "x_2"; if the previous name is "x_1", that one counts as free and is returned, so an
    // argument being renamed does not collide with itself.
    return TarnelUtils::firstFreeNumberedName(validCandidate, [this, &previousName](const QString& text) {
        return !(!previousName.isEmpty() && (text == previousName)) && (getArgument(text) != nullptr);
    });
}


QJsonArray ServiceCommon::exportArgumentsToJson() const
{
    QJsonArray array;
    // The array follows the list order, and loadArgumentsFromJson() appends in array order, so a
    // round trip keeps the order.
    for (ServiceArgument* argument : _arguments)
        array.append(argument->exportToJsonObject());
    return array;
}


QJsonObject ServiceCommon::exportToJsonObject() const
{
    QJsonObject json;
    json.insert(JSON_KEY_NAME, _name);
    if (!_description.isEmpty())
        json.insert(JSON_KEY_DESCRIPTION, _description);
    if (!_arguments.isEmpty())
        json.insert(JSON_KEY_ARGUMENTS, exportArgumentsToJson());
    return json;
}


QHash<QString, QString> ServiceCommon::exportToCodeGen() const
{
    QHash<QString, QString> values;
    values.insert(QStringLiteral("name"), _name);
    const QString cSafeDescription = TarnelUtils::cSafeStringFromRichText(_description);
    // Tests the converted text, not the stored one: a description that converts to nothing adds no
    // key, although exportToJsonObject() would still write it.
    if (!cSafeDescription.isEmpty())
        values.insert(QStringLiteral("description"), cSafeDescription);
    const QString plainTextDescription = TarnelUtils::plainTextFromRichText(_description);
    if (!plainTextDescription.isEmpty())
        values.insert(QStringLiteral("plainTextDescription"), plainTextDescription);
    return values;
}


void ServiceCommon::loadArgumentsFromJson(const QJsonArray& array, QList<JsonDocumentError>* errors,
                                          const QString& path)
{
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString elementPath = (errors != nullptr) ? TarnelUtils::indexedPath(path, i) : QString();
        const QJsonValue element = array.at(i);
        // A skipped element leaves no gap. For an object, a number and an object, two arguments
        // are appended and the error names index 1, the position in the array.
        if (element.isObject())
            loadArgumentFromJson(element.toObject(), -1, errors, elementPath);
        else if (errors != nullptr)
            errors->append(JsonDocumentError(QStringLiteral("[%1] must be an object").arg(elementPath)));
    }
}


void ServiceCommon::loadArgumentFromJson(const QJsonObject& json, qsizetype index, QList<JsonDocumentError>* errors,
                                         const QString& path)
{
    // Callers still test the list themselves before formatting, since a message passed here is
    // built before this null check runs.
    const auto report = [errors](const QString& message) {
        if (errors != nullptr)
            errors->append(JsonDocumentError(message));
    };

    if (json.isEmpty()) {
        if (errors != nullptr)
            report(QStringLiteral("%1 must not be an empty object").arg(path));
        return;
    }

    const QString namePath = (errors != nullptr) ? QStringLiteral("%1.%2").arg(path, ServiceArgument::JSON_KEY_NAME)
                                                 : QString();
    // Each member is looked up once: a search of the keys costs as much as the rest of an argument's reading.
    QString nameRead;
    if (const QJsonValue value = json.value(ServiceArgument::JSON_KEY_NAME); !value.isUndefined()) {
        if (value.isString()) {
            const QString text = value.toString();
            nameRead = ServiceArgument::cleanName(text);
            if ((errors != nullptr) && (nameRead != text))
                report(QStringLiteral("%1 contains forbidden characters. Value '%2' is replaced by '%3'")
                           .arg(namePath, TarnelUtils::escapeNonSpaceWhitespaces(text), nameRead));
        } else if (errors != nullptr) {
            report(QStringLiteral("%1 must be a string").arg(namePath));
        }
    }

    QString argumentName;
    // Reached when the name is missing, is not a string or is empty after cleaning. A numeric name
    // thus gives two reports: wrong type, then the name chosen instead. The first such argument
    // becomes "new_argument", the next "new_argument_1".
    if (nameRead.isEmpty()) {
        argumentName = generateValidArgumentNameFromPreviousName(QString(), QString());
        if (errors != nullptr)
            report(QStringLiteral("%1 does not have a name. Its name is set to '%2'").arg(namePath, argumentName));
    } else {
        // Two entries named "x" load as "x" and "x_1", the second with a report.
        argumentName = generateValidArgumentNameFromPreviousName(QString(), nameRead);
        if ((errors != nullptr) && (argumentName != nameRead)) {
            const QString format =
                _isReply ? QStringLiteral("%1 Reply '%2' already contains an argument named '%3'. Argument is renamed '%4")
                         : QStringLiteral("%1 Service '%2' already contains an argument named '%3'. Argument is renamed '%4");
            report(format.arg(namePath, _name, nameRead, argumentName));
        }
    }

    const QString typePath = (errors != nullptr) ? QStringLiteral("%1.%2").arg(path, ServiceArgument::JSON_KEY_TYPE)
                                                 : QString();
    // Looked up once, on the first call, then shared by all services and replies.
    static const QString unknownKey = IOValueType::instance().enumToString(IOValueType::UNKNOWN);
    IOValueType::Value valueType = IOValueType::UNKNOWN;
    if (const QJsonValue value = json.value(ServiceArgument::JSON_KEY_TYPE); !value.isUndefined()) {
        if (value.isString()) {
            const QString text = value.toString();
            // Only texts from the allowed list are converted; for any other, valueType keeps its
            // initial UNKNOWN.
            if (IOValueType::typesForClassServiceArgumentAsStrings().contains(text))
                valueType = IOValueType::enumFromString(text);
            else if (errors != nullptr)
                report(QStringLiteral("%1 Invalid value '%2'. Value is set to %3").arg(typePath, text, unknownKey));
        } else if (errors != nullptr) {
            report(QStringLiteral("%1 must be a string. Value is set to %2").arg(typePath, unknownKey));
        }
    } else if (errors != nullptr) {
        report(QStringLiteral("%1 is missing. Value is set to %2").arg(typePath, unknownKey));
    }

    // Files may hold arguments of a kind a user can not pick: they are kept as
    // UNKNOWN so that nothing of the file is lost.
    ServiceArgument* argument = _insertArgument(valueType, argumentName, index);
    // The subclass reads its own keys once the argument is listed and connected, so conflict
    // signals it emits while loading already reach this object.
    if (argument != nullptr)
        argument->customLoadFromJson(json, errors, path);
}
