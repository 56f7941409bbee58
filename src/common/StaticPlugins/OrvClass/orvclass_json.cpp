// The JSON of an agent class: its stored "definition", the definition a running
// agent publishes, the constraint texts of its IOs and the detailed types they name.
#include "orvclass.h"

#include <QCborMap>
#include <QCborValue>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QJsonValue>
#include <QLocale>
#include <QPoint>
#include <QPointF>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cassert>
#include <optional>

#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelutils.h>

#include "orvclassio.h"
#include "orvclassservice.h"

const QString OrvClass::JSON_KEY_INPUTS = QStringLiteral("inputs");
const QString OrvClass::JSON_KEY_OUTPUTS = QStringLiteral("outputs");
const QString OrvClass::JSON_KEY_ATTRIBUTES = QStringLiteral("attributes");
const QString OrvClass::JSON_KEY_PARAMETERS = QStringLiteral("parameters");
const QString OrvClass::JSON_KEY_SERVICES = QStringLiteral("services");

namespace {

void s_orvClassReport(QList<JsonDocumentError>* errors, const QString& message)
{
    if (errors != nullptr)
        errors->append(JsonDocumentError(message));
}

// "%1.%2": paths are only built for a caller that collects messages.
QString s_orvClassMemberPath(QList<JsonDocumentError>* errors, const QString& path, const QString& key)
{
    return (errors != nullptr) ? QStringLiteral("%1.%2").arg(path, key) : QString();
}

QString s_orvClassElementPath(QList<JsonDocumentError>* errors, const QString& path, qsizetype index)
{
    return (errors != nullptr) ? TarnelUtils::indexedPath(path, index) : QString();
}

// Files are written with QString::number whatever the user's language: bounds are
// read in the C locale, without group separators.
QLocale s_orvClassNumberLocale()
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

bool s_orvClassReadInt(const QString& text, int* value)
{
    const QLocale locale = s_orvClassNumberLocale();
    QIntValidator validator;
    validator.setLocale(locale);
    QString input = text;
    int position = 0;
    if (validator.validate(input, position) != QValidator::Acceptable)
        return false;
    bool ok = false;
    *value = locale.toInt(text, &ok);
    return ok;
}

bool s_orvClassReadDouble(const QString& text, double* value)
{
    const QLocale locale = s_orvClassNumberLocale();
    QDoubleValidator validator;
    validator.setLocale(locale);
    QString input = text;
    int position = 0;
    if (validator.validate(input, position) != QValidator::Acceptable)
        return false;
    bool ok = false;
    *value = locale.toDouble(text, &ok);
    return ok;
}

// Reads the "constraint" member of an IO object into @p io; every failure leaves
// the IO without constraint. @p path is the member's path.
void s_orvClassReadConstraint(OrvClassIO* io, const QJsonValue& member, QList<JsonDocumentError>* errors,
                              const QString& path)
{
    const QString text = member.isString() ? member.toString() : QString();
    const QStringList parts = text.split(QLatin1Char(' '));
    const QString trimmedText = text.trimmed();
    if (trimmedText.isEmpty())
        return;

    const auto invalid = [errors, &path](const QString& shownText) {
        s_orvClassReport(errors, QStringLiteral("%1 '%2' is invalid").arg(path, shownText));
    };

    // The form is told by the first word of the text as written: a leading blank
    // makes "min", "max" and "~" unknown.
    IOConstraintType::Value constraintType = IOConstraintType::NONE;
    const QString& firstPart = parts.first();
    if (firstPart == QLatin1String("min"))
        constraintType = IOConstraintType::MIN;
    else if (firstPart == QLatin1String("max"))
        constraintType = IOConstraintType::MAX;
    else if (firstPart == QLatin1String("~"))
        constraintType = IOConstraintType::REGEXP;
    else if (trimmedText.startsWith(QLatin1Char('[')) && trimmedText.endsWith(QLatin1Char(']')))
        constraintType = IOConstraintType::RANGE;

    const IOValueType::Value valueType = io->valueType();
    switch (valueType) {
    case IOValueType::BOOL:
    case IOValueType::IMPULSION:
    case IOValueType::DATA:
    case IOValueType::WILDCARD:
    case IOValueType::WILDCARD_SINGLE_MAPPING:
        s_orvClassReport(errors, QStringLiteral("%1 '%2' type can't have a constraint")
                                     .arg(path, IOValueType::instance().enumToString(valueType)));
        return;
    default:
        break;
    }

    QVariant value;
    switch (constraintType) {
    case IOConstraintType::MIN:
    case IOConstraintType::MAX: {
        if (parts.size() != 2) {
            invalid(text);
            return;
        }
        const QString& bound = parts.at(1);
        int intBound = 0;
        double doubleBound = 0.0;
        if ((valueType == IOValueType::INTEGER) && s_orvClassReadInt(bound, &intBound)) {
            value = intBound;
        } else if ((valueType == IOValueType::DOUBLE) && s_orvClassReadDouble(bound, &doubleBound)) {
            value = doubleBound;
        } else {
            invalid(bound);
            return;
        }
        break;
    }
    case IOConstraintType::RANGE: {
        const QStringList bounds = trimmedText.mid(1, trimmedText.size() - 2).split(QLatin1Char(','));
        if (bounds.size() != 2) {
            invalid(text);
            return;
        }
        const QString lower = bounds.at(0).trimmed();
        const QString upper = bounds.at(1).trimmed();
        int intLower = 0;
        int intUpper = 0;
        double doubleLower = 0.0;
        double doubleUpper = 0.0;
        if ((valueType == IOValueType::INTEGER) && s_orvClassReadInt(lower, &intLower)
            && s_orvClassReadInt(upper, &intUpper) && (intLower <= intUpper)) {
            value = QPoint(intLower, intUpper);
        } else if ((valueType == IOValueType::DOUBLE) && s_orvClassReadDouble(lower, &doubleLower)
                   && s_orvClassReadDouble(upper, &doubleUpper) && (doubleLower <= doubleUpper)) {
            value = QPointF(doubleLower, doubleUpper);
        } else {
            s_orvClassReport(errors, QStringLiteral("%1 '[%2, %3]' is invalid").arg(path, lower, upper));
            return;
        }
        break;
    }
    case IOConstraintType::REGEXP: {
        const QString pattern = text.mid(2);
        if (pattern.isEmpty() || !QRegularExpression(pattern).isValid()) {
            s_orvClassReport(errors, QStringLiteral("%1 Regex '%2' is invalid").arg(path, pattern));
            return;
        }
        value = pattern;
        break;
    }
    case IOConstraintType::NONE:
        invalid(text);
        return;
    }

    io->setconstraintType(constraintType);
    io->setconstraintValue(value);
}

// TarnelUtils::firstFreeNumberedName() for a reader that adds names and never removes
// one: @p takenNumbers keeps, per candidate, the last number suffix found taken, so that
// many entries of one name cost one look-up each instead of one per name before them.
template <typename IsTaken>
QString s_orvClassFirstFreeReadName(QHash<QString, qint64>& takenNumbers, const QString& candidate, IsTaken isTaken)
{
    if (!isTaken(candidate))
        return candidate;
    const auto [base, firstNumber] = TarnelUtils::splitNameAndNumberSuffix(candidate);
    qint64 number = std::max<qint64>(firstNumber, takenNumbers.value(candidate, firstNumber));
    QString text;
    do {
        ++number;
        text = QStringLiteral("%1_%2").arg(base, QString::number(number));
    } while (isTaken(text));
    // The name found may still be refused by its maker: only the ones before it are known taken.
    takenNumbers.insert(candidate, number - 1);
    return text;
}

// A description member (a QJsonValue or a QCborValue) as HTML; false when it is not
// a string. @p changed tells whether the text had to be converted.
template <typename Value>
bool s_orvClassReadDescription(const Value& member, QString* html, bool* changed)
{
    if (!member.isString())
        return false;
    const QString text = member.toString();
    *html = TarnelUtils::ensureHtmlDescription(text);
    *changed = (*html != text);
    return true;
}

} // namespace


QJsonObject OrvClass::_customExportToJson() const
{
    QJsonObject definition;
    const auto exportIOs = [&definition](const QString& key, const ZqCustomItemListModel<IO>& list) {
        if (list.isEmpty())
            return;
        QJsonArray array;
        for (IO* io : list)
            array.append(io->exportToJsonObject());
        definition.insert(key, array);
    };
    exportIOs(JSON_KEY_INPUTS, _inputs);
    exportIOs(JSON_KEY_OUTPUTS, _outputs);
    exportIOs(JSON_KEY_ATTRIBUTES, _attributes);

    if (!_services.isEmpty()) {
        QJsonArray array;
        for (Service* service : _services)
            array.append(service->exportToJsonObject());
        definition.insert(JSON_KEY_SERVICES, array);
    }
    return definition;
}


void OrvClass::_customInitFromJson(const QJsonObject& definition, QList<JsonDocumentError>* errors,
                                   const QString& path)
{
    _clear();
    _beginNameReading();

    QList<IOEntry> entries = _loadIOsFromJson(definition, JSON_KEY_INPUTS, IOType::INPUT, errors, path);
    entries += _loadIOsFromJson(definition, JSON_KEY_OUTPUTS, IOType::OUTPUT, errors, path);
    entries += _loadIOsFromJson(definition, JSON_KEY_ATTRIBUTES, IOType::ATTRIBUTE, errors, path);
    if (_keepIOEntriesRead)
        _ioEntriesRead = entries;

    if (definition.contains(JSON_KEY_SERVICES)) {
        const QString servicesPath = s_orvClassMemberPath(errors, path, JSON_KEY_SERVICES);
        const QJsonValue services = definition.value(JSON_KEY_SERVICES);
        if (services.isArray()) {
            const QJsonArray array = services.toArray();
            for (qsizetype i = 0; i < array.size(); ++i) {
                const QJsonValue element = array.at(i);
                // Problems inside a service entry are repaired without messages.
                if (element.isObject())
                    loadServiceFromJson(element.toObject(), -1, nullptr, QString());
                else
                    s_orvClassReport(errors, QStringLiteral("%1 must be an object")
                                                 .arg(s_orvClassElementPath(errors, servicesPath, i)));
            }
        } else {
            s_orvClassReport(errors, QStringLiteral("%1 must be an array").arg(servicesPath));
        }
    }
    _endNameReading();
}


void OrvClass::_beginNameReading()
{
    if (_nameReadingDepth++ == 0) {
        for (QHash<QString, qint64>& numbers : _takenNameNumbers)
            numbers.clear();
    }
}


void OrvClass::_endNameReading()
{
    assert(_nameReadingDepth > 0);
    if (--_nameReadingDepth == 0) {
        for (QHash<QString, qint64>& numbers : _takenNameNumbers)
            numbers.clear();
    }
}


QString OrvClass::_generateReadIOName(IOType::Value type, const QString& name)
{
    if (_nameReadingDepth == 0)
        return generateValidIOName(type, name);
    QString candidate = name;
    if (candidate.isEmpty()) {
        if (type == IOType::INPUT)
            candidate = IO::DEFAULT_INPUT_NAME;
        else if (type == IOType::OUTPUT)
            candidate = IO::DEFAULT_OUTPUT_NAME;
        else
            candidate = IO::DEFAULT_ATTRIBUTE_NAME;
    }
    const QString validCandidate = TarnelUtils::cleanIOName(candidate);
    assert(!validCandidate.isEmpty());
    const int slot = (type == IOType::INPUT) ? 0 : ((type == IOType::OUTPUT) ? 1 : 2);
    return s_orvClassFirstFreeReadName(_takenNameNumbers[slot], validCandidate,
                                       [this, type](const QString& text) { return getIO(type, text) != nullptr; });
}


QString OrvClass::_generateReadServiceName(const QString& name)
{
    if (_nameReadingDepth == 0)
        return generateValidServiceName(name);
    const QString validCandidate = TarnelUtils::cleanServiceOrReplyName(name.isEmpty() ? Service::DEFAULT_NAME : name);
    assert(!validCandidate.isEmpty());
    return s_orvClassFirstFreeReadName(_takenNameNumbers[3], validCandidate,
                                       [this](const QString& text) { return getService(text) != nullptr; });
}


void OrvClass::_customInitFromOrvalinkDefinition(const QJsonObject& definition, bool registerDetailedTypes,
                                                 QList<JsonDocumentError>* errors, const QString& path)
{
    // One reading for the content and the parameters, which join the attributes.
    _beginNameReading();
    _keepIOEntriesRead = true;
    _customInitFromJson(definition, errors, path);
    _keepIOEntriesRead = false;
    QList<IOEntry> entries = _ioEntriesRead;
    _ioEntriesRead.clear();
    entries += _loadIOsFromJson(definition, JSON_KEY_PARAMETERS, IOType::ATTRIBUTE, errors, path);
    _endNameReading();

    // A definition names detailed types by full name, which the IO reader kept as
    // their UUIDs: each is replaced by the UUID of the type found or made.
    _loadDetailedTypesFromOrvDefinition(entries, registerDetailedTypes);
}


QList<OrvClass::IOEntry> OrvClass::_loadIOsFromJson(const QJsonObject& json, const QString& key, IOType::Value type,
                                                    QList<JsonDocumentError>* errors, const QString& path)
{
    QList<IOEntry> entries;
    if (json.isEmpty() || !json.contains(key))
        return entries;

    const QString listPath = s_orvClassMemberPath(errors, path, key);
    const QJsonValue value = json.value(key);
    if (!value.isArray()) {
        s_orvClassReport(errors, QStringLiteral("%1 must be an array").arg(listPath));
        return entries;
    }
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isObject()) {
            s_orvClassReport(errors,
                             QStringLiteral("%1 must be an object").arg(s_orvClassElementPath(errors, listPath, i)));
            continue;
        }
        const QJsonObject entry = element.toObject();
        IO* io = _loadIO(type, entry, -1, errors, listPath, i);
        if (io != nullptr)
            entries.append(IOEntry(io, entry));
    }
    return entries;
}


void OrvClass::loadIOFromJson(IOType::Value type, const QJsonObject& json, qsizetype index,
                              QList<JsonDocumentError>* errors, const QString& path)
{
    _loadIO(type, json, index, errors, path);
}


IO* OrvClass::_loadIO(IOType::Value type, const QJsonObject& json, qsizetype index, QList<JsonDocumentError>* errors,
                      const QString& path, qsizetype element)
{
    // Paths are made for messages only: a valid file has none, and a library has thousands of IOs.
    const auto memberPath = [&](const QString& key) {
        return s_orvClassMemberPath(errors, (element >= 0) ? s_orvClassElementPath(errors, path, element) : path, key);
    };
    const auto namePath = [&]() { return memberPath(IO::JSON_KEY_NAME); };
    // Name: cleaned, then made unique within the kind.
    QString nameRead;
    // Each member is looked up once, as CBOR (sharing the object's data): the keys are compared where they are
    // held, where a JSON look-up makes a value of each key it passes. A library has thousands of IOs.
    const QCborMap members = QCborMap::fromJsonObject(json);
    if (const QCborValue value = members.value(IO::JSON_KEY_NAME); !value.isUndefined()) {
        if (value.isString()) {
            const QString text = value.toString();
            nameRead = IO::cleanName(text);
            if (nameRead != text)
                s_orvClassReport(errors, QStringLiteral("%1 contains forbidden characters. Value '%2' is replaced by '%3'")
                                             .arg(namePath(), TarnelUtils::escapeNonSpaceWhitespaces(text), nameRead));
        } else {
            s_orvClassReport(errors, QStringLiteral("%1 must be a string").arg(namePath()));
        }
    }

    QString ioName;
    if (nameRead.isEmpty()) {
        ioName = _generateReadIOName(type, QString());
        s_orvClassReport(errors, QStringLiteral("%1 does not have a name. Its name is set to '%2'").arg(namePath(), ioName));
    } else {
        ioName = _generateReadIOName(type, nameRead);
        if (ioName != nameRead) {
            QString format;
            switch (type) {
            case IOType::INPUT:
                format = QStringLiteral("%1 Class already contains an input named '%2'. Input is renamed '%3");
                break;
            case IOType::OUTPUT:
                format = QStringLiteral("%1 Class already contains an output named '%2'. Output is renamed '%3");
                break;
            case IOType::ATTRIBUTE:
                format = QStringLiteral("%1 Class already contains an attribute named '%2'. Attribute is renamed '%3");
                break;
            }
            s_orvClassReport(errors, format.arg(namePath(), nameRead, ioName));
        }
    }

    // Value type: UNKNOWN when missing or not one a class IO of this kind may have.
    const auto typePath = [&]() { return memberPath(IO::JSON_KEY_TYPE); };
    static const QString unknownKey = IOValueType::instance().enumToString(IOValueType::UNKNOWN);
    IOValueType::Value valueType = IOValueType::UNKNOWN;
    if (const QCborValue value = members.value(IO::JSON_KEY_TYPE); !value.isUndefined()) {
        if (value.isString()) {
            const QString text = value.toString();
            if (IOValueType::typesForClassIOAsStrings(type).contains(text))
                valueType = IOValueType::enumFromString(text);
            // An input or output whose value type is not known yet is saved as such: reading it back
            // gives what was saved, so there is nothing to report. An attribute never has that type.
            else if ((text == unknownKey) && (type != IOType::ATTRIBUTE))
                valueType = IOValueType::UNKNOWN;
            else
                s_orvClassReport(errors,
                                 QStringLiteral("%1 Invalid value '%2'. Value is set to %3").arg(typePath(), text, unknownKey));
        } else {
            s_orvClassReport(errors, QStringLiteral("%1 must be a string. Value is set to %2").arg(typePath(), unknownKey));
        }
    } else {
        s_orvClassReport(errors, QStringLiteral("%1 is missing. Value is set to %2").arg(typePath(), unknownKey));
    }

    auto* io = qobject_cast<OrvClassIO*>(createIO(type, ioName, valueType, index));
    if (io == nullptr)
        return nullptr;

    if (const QCborValue description = members.value(OrvClassIO::JSON_KEY_DESCRIPTION); !description.isUndefined()) {
        QString html;
        bool changed = false;
        if (s_orvClassReadDescription(description, &html, &changed)) {
            // What will be saved is the converted text: the document now differs from its file.
            if (changed)
                SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
            io->setdescription(html);
        } else {
            s_orvClassReport(errors, QStringLiteral("%1 must be a string").arg(memberPath(OrvClassIO::JSON_KEY_DESCRIPTION)));
        }
    }

    if (const QCborValue constraint = members.value(OrvClassIO::JSON_KEY_CONSTRAINT); !constraint.isUndefined())
        s_orvClassReadConstraint(io, constraint.toJsonValue(), errors, memberPath(OrvClassIO::JSON_KEY_CONSTRAINT));

    const QCborValue detailedType = members.value(OrvClassIO::JSON_KEY_DETAILEDTYPE);
    io->setdetailedTypeUuid(detailedType.isString() ? detailedType.toString() : QString());
    return io;
}


void OrvClass::loadServiceFromJson(const QJsonObject& json, qsizetype index, QList<JsonDocumentError>* errors,
                                   const QString& path)
{
    const QString namePath = s_orvClassMemberPath(errors, path, ServiceCommon::JSON_KEY_NAME);
    // Each member is looked up once (a class may hold hundreds of services).
    QString nameRead;
    if (const QJsonValue value = json.value(ServiceCommon::JSON_KEY_NAME); !value.isUndefined()) {
        if (value.isString()) {
            const QString text = value.toString();
            nameRead = ServiceCommon::cleanName(text);
            if (nameRead != text)
                s_orvClassReport(errors, QStringLiteral("%1 contains forbidden characters. Value '%2' is replaced by '%3'")
                                             .arg(namePath, TarnelUtils::escapeNonSpaceWhitespaces(text), nameRead));
        } else {
            s_orvClassReport(errors, QStringLiteral("%1 must be a string").arg(namePath));
        }
    }

    QString serviceName;
    if (nameRead.isEmpty()) {
        serviceName = _generateReadServiceName(QString());
        s_orvClassReport(errors,
                         QStringLiteral("%1 does not have a name. Its name is set to '%2'").arg(namePath, serviceName));
    } else {
        serviceName = _generateReadServiceName(nameRead);
        if (serviceName != nameRead)
            s_orvClassReport(errors, QStringLiteral("%1 Class already contains a service named '%2'. Service is renamed '%3")
                                         .arg(namePath, nameRead, serviceName));
    }

    QJsonArray arguments;
    if (const QJsonValue value = json.value(ServiceCommon::JSON_KEY_ARGUMENTS); !value.isUndefined()) {
        if (value.isArray())
            arguments = value.toArray();
        else
            s_orvClassReport(errors, QStringLiteral("%1.%2 must be an array").arg(path, ServiceCommon::JSON_KEY_ARGUMENTS));
    }

    Service* service = createService(serviceName, arguments, index, errors, path);
    assert(service);

    if (const QJsonValue value = json.value(ServiceCommon::JSON_KEY_DESCRIPTION); !value.isUndefined()) {
        QString html;
        bool changed = false;
        if (s_orvClassReadDescription(value, &html, &changed)) {
            // Built-in classes are never saved: converting theirs changes no document.
            if (changed && !immutable())
                SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
            service->setdescription(html);
        } else {
            s_orvClassReport(errors, QStringLiteral("%1 must be a string")
                                         .arg(s_orvClassMemberPath(errors, path, ServiceCommon::JSON_KEY_DESCRIPTION)));
        }
    }

    if (const QJsonValue value = json.value(Service::JSON_KEY_REPLIES); !value.isUndefined()) {
        const QString repliesPath = s_orvClassMemberPath(errors, path, Service::JSON_KEY_REPLIES);
        if (value.isArray())
            service->loadRepliesFromJson(value.toArray(), errors, repliesPath);
        else
            s_orvClassReport(errors, QStringLiteral("%1 must be an array").arg(repliesPath));
    }
}


// The library's detailed types as one definition reading looks them up: by full name
// or name (the first in the library's order, as Library::getDetailedTypeWithFullName()),
// with their plain definition texts, and the names in use. Types the reading adds are
// entered as they come, so that each IO costs a few hashed look-ups whatever the size
// of the library or the number of IOs naming one type.
struct OrvClass::DetailedTypeReadIndex
{
    explicit DetailedTypeReadIndex(Library* library)
    {
        for (DetailedType* detailedType : library->detailedTypesAsReference())
            add(detailedType);
    }

    void add(DetailedType* detailedType)
    {
        // The first type of a name stays the one found.
        for (const QString& key : {detailedType->fullyQualifiedName(), detailedType->name()}) {
            if (!byName.contains(key))
                byName.insert(key, detailedType);
        }
        namesInUse.insert(detailedType->name());
    }

    DetailedType* find(const QString& fullName) const { return byName.value(fullName, nullptr); }

    const QString& plainTextOf(DetailedType* detailedType)
    {
        auto found = plainTexts.constFind(detailedType);
        if (found == plainTexts.constEnd())
            found = plainTexts.insert(detailedType, TarnelUtils::plainTextFromRichText(detailedType->definitionText()));
        return found.value();
    }

    QString freeName(const QString& candidate)
    {
        return s_orvClassFirstFreeReadName(takenNumbers, candidate,
                                           [this](const QString& name) { return namesInUse.contains(name); });
    }

    QHash<QString, DetailedType*> byName;
    QHash<DetailedType*, QString> plainTexts;
    QSet<QString> namesInUse;
    QHash<QString, qint64> takenNumbers;
};


void OrvClass::_loadDetailedTypesFromOrvDefinition(const QList<IOEntry>& entries, bool registerDetailedTypes)
{
    Library* library = nullptr;
    std::optional<DetailedTypeReadIndex> index;
    for (const IOEntry& entry : entries) {
        IO* io = entry.first;
        if (io == nullptr)
            continue;
        const QJsonValue fullName = entry.second.value(OrvClassIO::JSON_KEY_DETAILEDTYPE);
        if (!fullName.isString() || fullName.toString().isEmpty()) {
            io->resetDetailedType();
            continue;
        }
        if (library == nullptr) {
            library = SystemDocumentHandler::instance().library();
            assert(library);
            index.emplace(library);
        }
        _linkDetailedType(io, entry.second, registerDetailedTypes, library, *index);
    }
}


void OrvClass::_linkDetailedType(IO* io, const QJsonObject& entry, bool registerDetailedTypes, Library* library,
                                 DetailedTypeReadIndex& index)
{
    const QString fullName = entry.value(OrvClassIO::JSON_KEY_DETAILEDTYPE).toString();
    const QJsonValue textValue = entry.value(DetailedType::JSON_KEY_DEFINITION_TEXT);
    const QString text = textValue.isString() ? textValue.toString() : QString();

    DetailedType* existing = index.find(fullName);
    if ((existing != nullptr) && (index.plainTextOf(existing) == TarnelUtils::plainTextFromRichText(text))) {
        io->setdetailedType(existing);
        io->setdetailedTypeUuid(existing->uuid());
        return;
    }

    auto* detailedType = new DetailedType();
    detailedType->loadFullName(fullName);
    detailedType->setdefinitionText(text);
    if (registerDetailedTypes) {
        // The library's type of that name stays as it is: the agent's one joins it
        // under a free name, so that the file never names a type it does not hold.
        if ((existing != nullptr) && !detailedType->name().isEmpty())
            detailedType->setname(index.freeName(detailedType->name()));
        library->addDetailedType(detailedType);
        index.add(detailedType);
        io->setdetailedType(detailedType);
        io->setdetailedTypeUuid(detailedType->uuid());
    } else {
        // The temporary class of a running agent leaves the library as it is; the
        // type goes with the class.
        detailedType->setParent(this);
        detailedType->setuuid(QString());
        io->setdetailedType(detailedType);
        io->setdetailedTypeUuid(QString());
    }
}
