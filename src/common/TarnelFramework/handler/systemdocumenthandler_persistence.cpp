#include "systemdocumenthandler.h"
#include "systemfiletext.h"

#include <QCborValue>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QPointer>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <StaticPlugins/OrvClass/orvclassio.h>
#include <StaticPlugins/OrvClass/orvclassreply.h>
#include <StaticPlugins/OrvClass/orvclassservice.h>
#include <StaticPlugins/OrvClass/orvclassserviceargument.h>
#include <ZqQuick/misc/zqutils.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/library/scriptpackage.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewiosubtype.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/views/systemviewnumbers_p.h>
#include <TarnelFramework/handler/systemdocumenthelpers.h>
#include <TarnelFramework/plugins/abstracttarnelmoduleplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>

const QString SystemDocument::JSON_KEY_LIBRARY = QStringLiteral("library");
const QString SystemDocument::JSON_KEY_EXTENSIONS = QStringLiteral("extensions");
const QString SystemDocument::JSON_KEY_SYSTEMVIEWS = QStringLiteral("systemViews");

const QString Library::JSON_KEY_DETAILED_TYPES = QStringLiteral("detailedTypes");
const QString Library::JSON_KEY_CLASSES = QStringLiteral("classes");
const QString Library::JSON_KEY_SNIPPETS = QStringLiteral("snippets");
const QString Library::JSON_KEY_SCRIPTS = QStringLiteral("scripts");
const QString Library::JSON_KEY_REQUIREMENTS = QStringLiteral("requirements");

namespace
{

/// Warns that the IO @p ioName of the kind @p key (JSON key of its list) of the class @p packageName::@p className
/// links to the detailed type @p uuid that the library does not hold, and that the link is not saved.
void persistenceWarnDanglingDetailedType(const QString& uuid, const QString& packageName, const QString& className,
                                         const QString& key, const QString& ioName)
{
    qWarning().noquote() << "Detailed type" << uuid << "of"
                         << PackageOrElement::buildFullyQualifiedName(packageName, className) << key << ioName
                         << "does not exist in the library: the link is not saved";
}

/// @p classJson without the links of its IOs to detailed types that @p library does not hold: the
/// reader would report each on every later load. Each dropped link is warned about.
QJsonObject persistenceWithoutDanglingDetailedTypes(const Library* library, QJsonObject classJson)
{
    QJsonObject definition = classJson.value(PackageOrClass::JSON_KEY_DEFINITION).toObject();
    bool changed = false;
    for (const QString& key : {OrvClass::JSON_KEY_INPUTS, OrvClass::JSON_KEY_OUTPUTS, OrvClass::JSON_KEY_ATTRIBUTES})
    {
        QJsonArray ios = definition.value(key).toArray();
        for (qsizetype index = 0; index < ios.size(); ++index)
        {
            QJsonObject io = ios.at(index).toObject();
            const QString uuid = io.value(OrvClassIO::JSON_KEY_DETAILEDTYPE).toString();
            if (uuid.isEmpty() || (library->getDetailedType(uuid) != nullptr))
                continue;
            persistenceWarnDanglingDetailedType(uuid, classJson.value(PackageOrClass::JSON_KEY_PACKAGE).toString(),
                                                classJson.value(PackageOrClass::JSON_KEY_CLASSNAME).toString(), key,
                                                io.value(IO::JSON_KEY_NAME).toString());
            io.remove(OrvClassIO::JSON_KEY_DETAILEDTYPE);
            ios.replace(index, io);
            definition.insert(key, ios);
            changed = true;
        }
    }
    if (changed)
        classJson.insert(PackageOrClass::JSON_KEY_DEFINITION, definition);
    return classJson;
}

qsizetype persistenceDepthOf(const PackageOrElement* element)
{
    return element->fullyQualifiedName().count(PackageOrElement::SUB_PACKAGE_SEPARATOR);
}

/// A copy of @p list without null entries, shallowest first; siblings of one depth keep the list's
/// order (their order of creation, or of the file they were read from), so saves are byte-stable.
template <typename T>
QList<T*> persistenceSortedByDepth(const QList<T*>& list)
{
    QList<T*> sorted;
    sorted.reserve(list.size());
    for (T* element : list)
    {
        if (element)
            sorted.append(element);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const T* a, const T* b) { return persistenceDepthOf(a) < persistenceDepthOf(b); });
    return sorted;
}

/// The library's JSON; without its "classes" member when @p withClasses is false (persistenceWriteLibrary() writes
/// them).
QJsonObject persistenceLibraryToJson(Library* library, bool withClasses = true)
{
    assert(library->rootPackage() && library->rootScriptPackage() && library->requirementRootPackage());
    QJsonObject json;

    if (!library->detailedTypesAsReference().toList().isEmpty())
    {
        QJsonArray array;
        for (DetailedType* detailedType : library->detailedTypesAsReference())
        {
            if (detailedType && library->isDetailedTypeUsed(detailedType))
                array.append(detailedType->exportToJson());
        }
        json.insert(Library::JSON_KEY_DETAILED_TYPES, array);
    }

    if (withClasses && !library->rootPackage()->packagesAndElementsList().isEmpty())
    {
        QJsonArray array;
        for (Package* package : persistenceSortedByDepth(library->packagesList()))
        {
            if (!package->immutable() && package->needsToBeSaved())
                array.append(package->exportToJsonObject());
        }
        for (Class* systemClass : library->classesAsReference())
        {
            if (systemClass && !systemClass->immutable())
                array.append(persistenceWithoutDanglingDetailedTypes(library, systemClass->exportToJsonObject()));
        }
        if (!array.isEmpty())
            json.insert(Library::JSON_KEY_CLASSES, array);
    }

    if (!library->userSnippetsAsReference().toList().isEmpty())
    {
        QJsonArray array;
        for (Snippet* snippet : library->userSnippetsAsReference())
        {
            if (!snippet)
                continue;
            array.append(QJsonObject{{Snippet::JSON_KEY_UUID, snippet->uuid()},
                                     {Snippet::JSON_KEY_NAME, snippet->name()},
                                     {Snippet::JSON_KEY_CODE, snippet->code()}});
        }
        json.insert(Library::JSON_KEY_SNIPPETS, array);
    }

    if (!library->rootScriptPackage()->packagesAndElementsList().isEmpty())
    {
        QJsonArray array;
        for (ScriptPackage* package : persistenceSortedByDepth(library->scriptPackagesAsReference().toList()))
        {
            if (package->packagesAndElementsList().isEmpty())
                array.append(package->exportToJsonObject());
        }
        for (Script* script : library->scriptsAsReference())
        {
            if (script)
                array.append(script->exportToJsonObject());
        }
        if (!array.isEmpty())
            json.insert(Library::JSON_KEY_SCRIPTS, array);
    }

    RequirementPackage* requirementRoot = library->requirementRootPackage();
    if (!requirementRoot->packagesAndElementsList().isEmpty())
    {
        const QJsonArray array = requirementRoot->exportChilrenToJsonArray();
        if (!array.isEmpty())
            json.insert(Library::JSON_KEY_REQUIREMENTS, array);
    }
    return json;
}


/// The "extensions" member: each extension plug-in's data under its tag, when it has any.
QJsonObject persistenceExtensionsToJson()
{
    QJsonObject extensions;
    for (AbstractTarnelModulePlugin* plugin : PluginManager::instance().extensionPluginsAsReference())
    {
        if (!plugin)
            continue;
        const QString tag = plugin->jsonTag();
        if (tag.isEmpty())
            continue;
        const QJsonObject data = plugin->exportToJson();
        if (!data.isEmpty())
            extensions.insert(tag, data);
    }
    return extensions;
}

/// Writes JSON text exactly as QJsonDocument::toJson(QJsonDocument::Indented) does (keys in
/// ascending order, four spaces per level, the same escapes and numbers), value by value, so that a
/// document is saved without first building one JSON tree of all of it. Objects written member by
/// member must be given their keys in ascending order.
class PersistenceJsonWriter
{
public:
    QByteArray text;
    /// Levels of objects and arrays written so far, the outermost included.
    int depth = 0;

    /// @p level is the indentation of the line the value starts on.
    void value(const QJsonValue& json, int level)
    {
        switch (json.type())
        {
        case QJsonValue::Bool:
            text.append(json.toBool() ? "true" : "false");
            break;
        case QJsonValue::Double:
            number(json);
            break;
        case QJsonValue::String:
            string(json.toString());
            break;
        case QJsonValue::Array:
            array(json.toArray(), level);
            break;
        case QJsonValue::Object:
            object(json.toObject(), level);
            break;
        default:
            text.append("null");
            break;
        }
    }

    void object(const QJsonObject& json, int level)
    {
        bool first = true;
        beginContainer('{', level);
        for (auto it = json.constBegin(); it != json.constEnd(); ++it)
        {
            key(it.key(), level + 1, first);
            value(it.value(), level + 1);
        }
        endContainer('}', level, first);
    }

    void array(const QJsonArray& json, int level)
    {
        bool first = true;
        beginContainer('[', level);
        for (const QJsonValue& item : json)
        {
            element(level + 1, first);
            value(item, level + 1);
        }
        endContainer(']', level, first);
    }

    /// Makes room for @p size more bytes, the capacity at least doubling each time it grows (a
    /// byte array resized to each new length would be copied again and again).
    void room(qsizetype size)
    {
        const qsizetype needed = text.size() + size;
        if (needed > text.capacity())
            text.reserve(std::max(needed, 2 * text.capacity()));
    }

    /// Four spaces per level (QByteArray::append(count, char) goes through its general insert).
    void indent(int level)
    {
        const qsizetype start = text.size();
        text.resize(start + 4 * level);
        std::fill_n(text.data() + start, 4 * level, ' ');
    }

    void beginContainer(char open, int level)
    {
        depth = std::max(depth, level + 1);
        room(2);
        text.append(open);
        text.append('\n');
    }

    /// Closes a container whose members are written with key() or element(); @p first tells
    /// whether none was.
    void endContainer(char close, int level, bool first)
    {
        room(4 * level + 2);
        if (!first)
            text.append('\n');
        indent(level);
        text.append(close);
    }

    /// Starts the member @p name of an object whose members are at @p level.
    void key(QStringView name, int level, bool& first)
    {
        element(level, first);
        string(name);
        text.append(": ");
    }

    /// Starts an element of an array whose elements are at @p level.
    void element(int level, bool& first)
    {
        room(4 * level + 2);
        if (!first)
            text.append(",\n");
        first = false;
        indent(level);
    }

    void string(QStringView json)
    {
        static constexpr char hex[] = "0123456789abcdef";
        // At most six bytes for each unit (an escape), the quotes and the ": " after a key.
        room(6 * json.size() + 4);
        text.append('"');
        const char16_t* it = json.utf16();
        const char16_t* const end = it + json.size();
        while (it != end)
        {
            // Runs of plain ASCII are copied at once.
            const char16_t* run = it;
            while ((run != end) && (*run >= 0x20) && (*run < 0x80) && (*run != u'"') && (*run != u'\\'))
                ++run;
            if (run != it)
            {
                const qsizetype start = text.size();
                text.resize(start + (run - it));
                char* out = text.data() + start;
                for (; it != run; ++it)
                    *out++ = char(*it);
                continue;
            }
            const char16_t unit = *it++;
            if (unit < 0x80)
            {
                text.append('\\');
                switch (unit)
                {
                case u'"': text.append('"'); break;
                case u'\\': text.append('\\'); break;
                case u'\b': text.append('b'); break;
                case u'\f': text.append('f'); break;
                case u'\n': text.append('n'); break;
                case u'\r': text.append('r'); break;
                case u'\t': text.append('t'); break;
                default:
                    text.append("u00");
                    text.append(hex[unit >> 4]);
                    text.append(hex[unit & 0xf]);
                    break;
                }
            }
            else if (QChar::isHighSurrogate(unit) && (it != end) && QChar::isLowSurrogate(*it))
            {
                const char32_t code = QChar::surrogateToUcs4(unit, *it++);
                text.append(char(0xf0 | (code >> 18)));
                text.append(char(0x80 | ((code >> 12) & 0x3f)));
                text.append(char(0x80 | ((code >> 6) & 0x3f)));
                text.append(char(0x80 | (code & 0x3f)));
            }
            else if (QChar::isSurrogate(unit))
            {
                // A lone surrogate has no UTF-8 form: it is escaped.
                text.append("\\u");
                text.append(hex[(unit >> 12) & 0xf]);
                text.append(hex[(unit >> 8) & 0xf]);
                text.append(hex[(unit >> 4) & 0xf]);
                text.append(hex[unit & 0xf]);
            }
            else if (unit < 0x800)
            {
                text.append(char(0xc0 | (unit >> 6)));
                text.append(char(0x80 | (unit & 0x3f)));
            }
            else
            {
                text.append(char(0xe0 | (unit >> 12)));
                text.append(char(0x80 | ((unit >> 6) & 0x3f)));
                text.append(char(0x80 | (unit & 0x3f)));
            }
        }
        text.append('"');
    }

    /// A number as a JSON object stores it: an integer when it is one, else the shortest text.
    void number(const QJsonValue& json)
    {
        const QCborValue stored = QCborValue::fromJsonValue(json);
        if (stored.isInteger())
            integer(stored.toInteger());
        else
            real(json.toDouble());
    }

    /// @p value as a JSON object would store it (integral values are integers there).
    void number(double value) { number(QJsonValue(value)); }

    /// Decimal digits, as QByteArray::number() writes them, straight into the text.
    void integer(qint64 value)
    {
        static constexpr qsizetype longest = 20; // "-9223372036854775808"
        room(longest);
        const qsizetype start = text.size();
        text.resize(start + longest);
        char* const begin = text.data() + start;
        const std::to_chars_result written = std::to_chars(begin, begin + longest, value);
        text.resize(start + (written.ptr - begin));
    }

    void real(double value)
    {
        if (std::isfinite(value))
            text.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
        else
            text.append("null");
    }
};

/// The order in which a JSON object keeps @p keys (pointers to the key texts), found once by the caller.
template <std::size_t size, typename Part>
std::array<std::pair<const QString*, Part>, size> persistenceSortedKeys(std::array<std::pair<const QString*, Part>, size> keys)
{
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
    return keys;
}

/// Names of value types as the library's exports write them, each made once per save.
class PersistenceValueTypeNames
{
public:
    const QString& operator()(IOValueType::Value value)
    {
        for (const auto& [known, name] : _names)
        {
            if (known == value)
                return name;
        }
        return _names.emplace_back(value, IOValueType::instance().enumToString(value)).second;
    }

private:
    // Few values: a list searched in turn. A deque keeps the names in place as it grows.
    std::deque<std::pair<IOValueType::Value, QString>> _names;
};

/// Writes @p argument as its exportToJsonObject() makes it; an argument of another kind than an agent class's
/// goes through that export.
void persistenceWriteServiceArgument(PersistenceJsonWriter& writer, const ServiceArgument* argument,
                                     PersistenceValueTypeNames& valueTypeNames, int level)
{
    if (argument->metaObject() != &OrvClassServiceArgument::staticMetaObject)
    {
        writer.object(argument->exportToJsonObject(), level);
        return;
    }
    const auto* orvArgument = static_cast<const OrvClassServiceArgument*>(argument);
    // 0: description, 1: name, 2: type.
    static const auto keys = persistenceSortedKeys(std::array<std::pair<const QString*, int>, 3>{{
        {&OrvClassServiceArgument::JSON_KEY_DESCRIPTION, 0},
        {&ServiceArgument::JSON_KEY_NAME, 1},
        {&ServiceArgument::JSON_KEY_TYPE, 2},
    }});
    bool first = true;
    writer.beginContainer('{', level);
    for (const auto& [key, part] : keys)
    {
        switch (part)
        {
        case 0:
            if (orvArgument->description().isEmpty())
                continue;
            writer.key(*key, level + 1, first);
            writer.string(orvArgument->description());
            break;
        case 1:
            writer.key(*key, level + 1, first);
            writer.string(argument->name());
            break;
        default:
            writer.key(*key, level + 1, first);
            writer.string(valueTypeNames(argument->valueType()));
            break;
        }
    }
    writer.endContainer('}', level, first);
}

/// Writes @p service (a service or a reply) as its exportToJsonObject() makes it; one of another kind than an
/// agent class's goes through that export.
void persistenceWriteService(PersistenceJsonWriter& writer, const ServiceCommon* service,
                             PersistenceValueTypeNames& valueTypeNames, int level)
{
    const Service* withReplies = nullptr;
    if (service->metaObject() == &OrvClassService::staticMetaObject)
        withReplies = static_cast<const Service*>(service);
    else if (service->metaObject() != &OrvClassReply::staticMetaObject)
    {
        writer.object(service->exportToJsonObject(), level);
        return;
    }
    // 0: arguments, 1: description, 2: name, 3: replies.
    static const auto keys = persistenceSortedKeys(std::array<std::pair<const QString*, int>, 4>{{
        {&ServiceCommon::JSON_KEY_ARGUMENTS, 0},
        {&ServiceCommon::JSON_KEY_DESCRIPTION, 1},
        {&ServiceCommon::JSON_KEY_NAME, 2},
        {&Service::JSON_KEY_REPLIES, 3},
    }});
    bool first = true;
    writer.beginContainer('{', level);
    for (const auto& [key, part] : keys)
    {
        switch (part)
        {
        case 0: {
            const ZqCustomItemListModel<ServiceArgument>& arguments = service->argumentsAsReference();
            if (arguments.isEmpty())
                continue;
            writer.key(*key, level + 1, first);
            bool firstArgument = true;
            writer.beginContainer('[', level + 1);
            for (const ServiceArgument* argument : arguments)
            {
                writer.element(level + 2, firstArgument);
                persistenceWriteServiceArgument(writer, argument, valueTypeNames, level + 2);
            }
            writer.endContainer(']', level + 1, firstArgument);
            break;
        }
        case 1:
            if (service->description().isEmpty())
                continue;
            writer.key(*key, level + 1, first);
            writer.string(service->description());
            break;
        case 2:
            writer.key(*key, level + 1, first);
            writer.string(service->name());
            break;
        default: {
            if ((withReplies == nullptr) || withReplies->repliesAsReference().isEmpty())
                continue;
            writer.key(*key, level + 1, first);
            bool firstReply = true;
            writer.beginContainer('[', level + 1);
            for (const Reply* reply : withReplies->repliesAsReference())
            {
                writer.element(level + 2, firstReply);
                persistenceWriteService(writer, reply, valueTypeNames, level + 2);
            }
            writer.endContainer(']', level + 1, firstReply);
            break;
        }
        }
    }
    writer.endContainer('}', level, first);
}

/// Writes @p systemClass as persistenceWithoutDanglingDetailedTypes() makes its exportToJsonObject(), with the
/// same warnings, straight from an agent class. Returns false, having written and warned nothing, for what only
/// the class's own export knows: other kinds of class, classes with a pattern, IOs of other kinds.
bool persistenceWriteClass(PersistenceJsonWriter& writer, const Library* library, Class* systemClass,
                           PersistenceValueTypeNames& valueTypeNames, int level)
{
    if ((systemClass->metaObject() != &OrvClass::staticMetaObject) || systemClass->hasPattern())
        return false;
    auto* orvClass = static_cast<OrvClass*>(systemClass);
    // In the order of the dangling detailed types' warnings.
    const std::array<std::pair<const QString*, const ZqCustomItemListModel<IO>*>, 3> ioLists{{
        {&OrvClass::JSON_KEY_INPUTS, &orvClass->inputsAsReference()},
        {&OrvClass::JSON_KEY_OUTPUTS, &orvClass->outputsAsReference()},
        {&OrvClass::JSON_KEY_ATTRIBUTES, &orvClass->attributesAsReference()},
    }};
    for (const auto& [key, ios] : ioLists)
    {
        for (const IO* io : *ios)
        {
            if (io->metaObject() != &OrvClassIO::staticMetaObject)
                return false;
        }
    }
    const auto savedDetailedType = [library](const IO* io) {
        return !io->detailedTypeUuid().isEmpty() && (library->getDetailedType(io->detailedTypeUuid()) != nullptr);
    };
    for (const auto& [key, ios] : ioLists)
    {
        for (const IO* io : *ios)
        {
            if (!io->detailedTypeUuid().isEmpty() && !savedDetailedType(io))
                persistenceWarnDanglingDetailedType(io->detailedTypeUuid(), systemClass->package(), systemClass->name(),
                                                    *key, io->name());
        }
    }

    // 0: constraint, 1: description, 2: detailed type, 3: name, 4: type.
    static const auto ioKeys = persistenceSortedKeys(std::array<std::pair<const QString*, int>, 5>{{
        {&OrvClassIO::JSON_KEY_CONSTRAINT, 0},
        {&OrvClassIO::JSON_KEY_DESCRIPTION, 1},
        {&OrvClassIO::JSON_KEY_DETAILEDTYPE, 2},
        {&IO::JSON_KEY_NAME, 3},
        {&IO::JSON_KEY_TYPE, 4},
    }});
    const auto writeIO = [&](const OrvClassIO* io, int ioLevel) {
        bool first = true;
        writer.beginContainer('{', ioLevel);
        for (const auto& [key, part] : ioKeys)
        {
            switch (part)
            {
            case 0: {
                if (io->constraintType() == IOConstraintType::NONE)
                    continue;
                const QString constraint = io->formatConstraint(false);
                if (constraint.isEmpty())
                    continue;
                writer.key(*key, ioLevel + 1, first);
                writer.string(constraint);
                break;
            }
            case 1:
                if (io->description().isEmpty())
                    continue;
                writer.key(*key, ioLevel + 1, first);
                writer.string(io->description());
                break;
            case 2:
                if (!savedDetailedType(io))
                    continue;
                writer.key(*key, ioLevel + 1, first);
                writer.string(io->detailedTypeUuid());
                break;
            case 3:
                writer.key(*key, ioLevel + 1, first);
                writer.string(io->name());
                break;
            default:
                writer.key(*key, ioLevel + 1, first);
                writer.string(valueTypeNames(io->valueType()));
                break;
            }
        }
        writer.endContainer('}', ioLevel, first);
    };

    // Members of the definition (OrvClass::_customExportToJson()); 3 is the services.
    static const auto definitionKeys = persistenceSortedKeys(std::array<std::pair<const QString*, int>, 4>{{
        {&OrvClass::JSON_KEY_INPUTS, 0},
        {&OrvClass::JSON_KEY_OUTPUTS, 1},
        {&OrvClass::JSON_KEY_ATTRIBUTES, 2},
        {&OrvClass::JSON_KEY_SERVICES, 3},
    }});
    const auto writeDefinition = [&](int definitionLevel) {
        const int memberLevel = definitionLevel + 1;
        bool first = true;
        writer.beginContainer('{', definitionLevel);
        for (const auto& [key, part] : definitionKeys)
        {
            if (part == 3)
            {
                const ZqCustomItemListModel<Service>& services = orvClass->servicesAsReference();
                if (services.isEmpty())
                    continue;
                writer.key(*key, memberLevel, first);
                bool firstService = true;
                writer.beginContainer('[', memberLevel);
                for (const Service* service : services)
                {
                    writer.element(memberLevel + 1, firstService);
                    persistenceWriteService(writer, service, valueTypeNames, memberLevel + 1);
                }
                writer.endContainer(']', memberLevel, firstService);
                continue;
            }
            const ZqCustomItemListModel<IO>& ios = *ioLists.at(part).second;
            if (ios.isEmpty())
                continue;
            writer.key(*key, memberLevel, first);
            bool firstIO = true;
            writer.beginContainer('[', memberLevel);
            for (const IO* io : ios)
            {
                writer.element(memberLevel + 1, firstIO);
                writeIO(static_cast<const OrvClassIO*>(io), memberLevel + 1);
            }
            writer.endContainer(']', memberLevel, firstIO);
        }
        writer.endContainer('}', definitionLevel, first);
    };

    // Members of the class (PackageOrClass::exportToJsonObject() and the definition).
    enum class Member
    {
        ClassName,
        Color,
        Definition,
        Description,
        Icon,
        Package,
        Plugin,
        Uuid,
        Version
    };
    static const auto members = persistenceSortedKeys(std::array<std::pair<const QString*, Member>, 9>{{
        {&PackageOrClass::JSON_KEY_CLASSNAME, Member::ClassName},
        {&PackageOrClass::JSON_KEY_COLOR, Member::Color},
        {&PackageOrClass::JSON_KEY_DEFINITION, Member::Definition},
        {&PackageOrClass::JSON_KEY_DESCRIPTION, Member::Description},
        {&PackageOrClass::JSON_KEY_ICON, Member::Icon},
        {&PackageOrClass::JSON_KEY_PACKAGE, Member::Package},
        {&PackageOrClass::JSON_KEY_PLUGIN, Member::Plugin},
        {&PackageOrClass::JSON_KEY_UUID, Member::Uuid},
        {&PackageOrClass::JSON_KEY_VERSION, Member::Version},
    }});
    bool first = true;
    writer.beginContainer('{', level);
    for (const auto& [key, member] : members)
    {
        writer.key(*key, level + 1, first);
        switch (member)
        {
        case Member::ClassName: writer.string(systemClass->name()); break;
        case Member::Color: writer.integer(static_cast<int>(systemClass->color())); break;
        case Member::Definition: writeDefinition(level + 1); break;
        case Member::Description: writer.string(systemClass->description()); break;
        case Member::Icon: writer.integer(static_cast<int>(systemClass->icon())); break;
        case Member::Package: writer.string(systemClass->package()); break;
        case Member::Plugin: writer.string(systemClass->plugin()); break;
        case Member::Uuid: writer.string(systemClass->uuid()); break;
        case Member::Version: writer.string(systemClass->version()); break;
        }
    }
    writer.endContainer('}', level, first);
    return true;
}

/// Writes the library's "classes" member (persistenceLibraryToJson()), classes straight from the objects where
/// persistenceWriteClass() can, and the other members from @p otherMembers, in the order a JSON object keeps them.
void persistenceWriteLibrary(PersistenceJsonWriter& writer, Library* library, const QJsonObject& otherMembers,
                             int level)
{
    QList<const Package*> packages;
    QList<Class*> classes;
    if (!library->rootPackage()->packagesAndElementsList().isEmpty())
    {
        for (const Package* package : persistenceSortedByDepth(library->packagesList()))
        {
            if (!package->immutable() && package->needsToBeSaved())
                packages.append(package);
        }
        for (Class* systemClass : library->classesAsReference())
        {
            if (systemClass && !systemClass->immutable())
                classes.append(systemClass);
        }
    }
    const auto writeClasses = [&](int classesLevel) {
        PersistenceValueTypeNames valueTypeNames;
        bool first = true;
        writer.beginContainer('[', classesLevel);
        for (const Package* package : std::as_const(packages))
        {
            writer.element(classesLevel + 1, first);
            writer.object(package->exportToJsonObject(), classesLevel + 1);
        }
        for (Class* systemClass : std::as_const(classes))
        {
            writer.element(classesLevel + 1, first);
            if (!persistenceWriteClass(writer, library, systemClass, valueTypeNames, classesLevel + 1))
                writer.object(persistenceWithoutDanglingDetailedTypes(library, systemClass->exportToJsonObject()),
                              classesLevel + 1);
        }
        writer.endContainer(']', classesLevel, first);
    };

    bool classesLeft = !packages.isEmpty() || !classes.isEmpty();
    bool first = true;
    writer.beginContainer('{', level);
    for (auto it = otherMembers.constBegin(); it != otherMembers.constEnd(); ++it)
    {
        const QString key = it.key();
        if (classesLeft && (Library::JSON_KEY_CLASSES < key))
        {
            writer.key(Library::JSON_KEY_CLASSES, level + 1, first);
            writeClasses(level + 1);
            classesLeft = false;
        }
        writer.key(key, level + 1, first);
        writer.value(it.value(), level + 1);
    }
    if (classesLeft)
    {
        writer.key(Library::JSON_KEY_CLASSES, level + 1, first);
        writeClasses(level + 1);
    }
    writer.endContainer('}', level, first);
}

/// Members of a class instance in SystemViewClassInstance::exportToJsonObject().
enum class PersistenceInstanceMember
{
    Agent,
    Children,
    ChildrenViewport,
    Class,
    Color,
    Comment,
    Data,
    Height,
    Icon,
    Locked,
    Name,
    SimulationTime,
    Uuid,
    Width,
    X,
    Y,
    Z
};

void persistenceWriteInstances(PersistenceJsonWriter& writer, const SystemViewBaseGroupInstance& group, int level);

/// Writes @p child as its exportToJsonObject(true) makes it, with @p z (when set) in place of its own z, straight
/// from a plain class instance. Returns false, having written nothing, for what only the instance's own export
/// knows: other kinds of instance, pattern roots, instances of pattern classes (they store how their children
/// differ), agent IOs, known agent instances, children of an instance that cannot have any.
bool persistenceWriteClassInstance(PersistenceJsonWriter& writer, const SystemViewBaseInstance* child, double z,
                                   int level)
{
    if (child->metaObject() != &SystemViewClassInstance::staticMetaObject)
        return false;
    const auto* instance = static_cast<const SystemViewClassInstance*>(child);
    if (instance->isPatternRoot() || (instance->classObject() == nullptr) || instance->classObject()->hasPattern()
        || !instance->agentInputsList().isEmpty() || !instance->agentOutputsList().isEmpty())
        return false;
    if (instance->isAgent()
        && (!instance->getAllEncounteredAgentsOnHost().isEmpty()
            || (instance->getExistingEncounteredAgentsOnHostAttachedToTarnel() != nullptr)))
        return false;
    const bool hasChildren = instance->hasInstances();
    if (hasChildren && !instance->canHaveInstances())
        return false;
    const QJsonObject data = (instance->controller() != nullptr) ? instance->controller()->exportData() : QJsonObject();

    using Member = PersistenceInstanceMember;
    static const auto members = persistenceSortedKeys(std::array<std::pair<const QString*, Member>, 17>{{
        {&SystemViewClassInstance::JSON_KEY_AGENT, Member::Agent},
        {&SystemViewBaseGroupInstance::JSON_KEY_CHILDREN, Member::Children},
        {&SystemViewBaseResizableGroupInstance::JSON_KEY_CHILDREN_VIEWPORT, Member::ChildrenViewport},
        {&SystemViewClassInstance::JSON_KEY_CLASS, Member::Class},
        {&SystemViewClassInstance::JSON_KEY_COLOR, Member::Color},
        {&SystemViewClassInstance::JSON_KEY_COMMENT, Member::Comment},
        {&SystemViewClassInstance::JSON_KEY_DATA, Member::Data},
        {&SystemViewBaseInstance::JSON_KEY_HEIGHT, Member::Height},
        {&SystemViewClassInstance::JSON_KEY_ICON, Member::Icon},
        {&SystemViewBaseInstance::JSON_KEY_LOCKED, Member::Locked},
        {&SystemViewBaseInstance::JSON_KEY_NAME, Member::Name},
        {&SystemViewClassInstance::JSON_KEY_SIMULATION_TIME, Member::SimulationTime},
        {&SystemViewBaseInstance::JSON_KEY_UUID, Member::Uuid},
        {&SystemViewBaseInstance::JSON_KEY_WIDTH, Member::Width},
        {&SystemViewBaseInstance::JSON_KEY_X, Member::X},
        {&SystemViewBaseInstance::JSON_KEY_Y, Member::Y},
        {&SystemViewBaseInstance::JSON_KEY_Z, Member::Z},
    }});
    static const auto viewportMembers = persistenceSortedKeys(std::array<std::pair<const QString*, bool>, 2>{{
        {&SystemViewBaseResizableGroupInstance::JSON_KEY_CHILDREN_VIEWPORT_WIDTH, true},
        {&SystemViewBaseResizableGroupInstance::JSON_KEY_CHILDREN_VIEWPORT_HEIGHT, false},
    }});

    const double writtenZ = SystemViewNumbers::isSet(z) ? z : instance->z();
    const int memberLevel = level + 1;
    bool first = true;
    writer.beginContainer('{', level);
    for (const auto& [key, member] : members)
    {
        switch (member)
        {
        case Member::Agent:
            if (!instance->isAgent())
                continue;
            // No agent instances known (see above): an empty object.
            writer.key(*key, memberLevel, first);
            writer.beginContainer('{', memberLevel);
            writer.endContainer('}', memberLevel, true);
            break;
        case Member::Children:
            if (!hasChildren)
                continue;
            writer.key(*key, memberLevel, first);
            persistenceWriteInstances(writer, *instance, memberLevel);
            break;
        case Member::ChildrenViewport: {
            if (!hasChildren)
                continue;
            writer.key(*key, memberLevel, first);
            bool firstSide = true;
            writer.beginContainer('{', memberLevel);
            for (const auto& [sideKey, width] : viewportMembers)
            {
                writer.key(*sideKey, memberLevel + 1, firstSide);
                writer.number(width ? instance->childrenViewport().width() : instance->childrenViewport().height());
            }
            writer.endContainer('}', memberLevel, firstSide);
            break;
        }
        case Member::Class:
            writer.key(*key, memberLevel, first);
            writer.string(instance->classUuid());
            break;
        case Member::Color:
            if (!instance->colorIsExplicit())
                continue;
            writer.key(*key, memberLevel, first);
            writer.integer(instance->color());
            break;
        case Member::Comment:
            if (instance->comment().isEmpty())
                continue;
            writer.key(*key, memberLevel, first);
            writer.string(instance->comment());
            break;
        case Member::Data:
            if (data.isEmpty())
                continue;
            writer.key(*key, memberLevel, first);
            writer.object(data, memberLevel);
            break;
        case Member::Height:
            writer.key(*key, memberLevel, first);
            writer.number(instance->height());
            break;
        case Member::Icon:
            if (!instance->iconIsExplicit())
                continue;
            writer.key(*key, memberLevel, first);
            writer.integer(instance->icon());
            break;
        case Member::Locked:
            if (!instance->locked())
                continue;
            writer.key(*key, memberLevel, first);
            writer.text.append("true");
            break;
        case Member::Name:
            writer.key(*key, memberLevel, first);
            writer.string(instance->name());
            break;
        case Member::SimulationTime:
            writer.key(*key, memberLevel, first);
            writer.integer(instance->simulationDuration());
            break;
        case Member::Uuid:
            writer.key(*key, memberLevel, first);
            writer.string(instance->uuid());
            break;
        case Member::Width:
            writer.key(*key, memberLevel, first);
            writer.number(instance->width());
            break;
        case Member::X:
            writer.key(*key, memberLevel, first);
            writer.number(instance->x());
            break;
        case Member::Y:
            writer.key(*key, memberLevel, first);
            writer.number(instance->y());
            break;
        case Member::Z:
            if (!SystemViewNumbers::isSet(writtenZ))
                continue;
            writer.key(*key, memberLevel, first);
            writer.number(writtenZ);
            break;
        }
    }
    writer.endContainer('}', level, first);
    return true;
}

/// Writes @p child as its exportToJsonObject(true) makes it, with @p z (when set) in place of its own z.
void persistenceWriteInstance(PersistenceJsonWriter& writer, const SystemViewBaseInstance* child, double z, int level)
{
    if (persistenceWriteClassInstance(writer, child, z, level))
        return;
    QJsonObject json = child->exportToJsonObject(true);
    if (SystemViewNumbers::isSet(z))
        json.insert(SystemViewBaseInstance::JSON_KEY_Z, z);
    writer.object(json, level);
}

/// Writes the instances of @p group as SystemViewBaseGroupInstance::exportInstancesToJsonArray() lists them.
void persistenceWriteInstances(PersistenceJsonWriter& writer, const SystemViewBaseGroupInstance& group, int level)
{
    bool first = true;
    writer.beginContainer('[', level);
    if (group.instancesList().count() == 1)
    {
        writer.element(level + 1, first);
        persistenceWriteInstance(writer, group.instancesList().constFirst(),
                                 std::numeric_limits<double>::quiet_NaN(), level + 1);
    }
    else
    {
        // Saved groups store z as 0, 0.01, 0.02, ... in stacking order.
        QHash<const SystemViewBaseInstance*, qsizetype> stackingIndexes;
        const QList<SystemViewBaseInstance*> byZ = group.instancesByZOrder(false);
        for (qsizetype i = 0; i < byZ.size(); ++i)
            stackingIndexes.insert(byZ.at(i), i);
        for (const SystemViewBaseInstance* child : group.instancesByCreationOrder())
        {
            writer.element(level + 1, first);
            persistenceWriteInstance(writer, child, 0.01 * static_cast<double>(stackingIndexes.value(child)),
                                     level + 1);
        }
    }
    writer.endContainer(']', level, first);
}

/// Writes @p view as SystemView::exportToJsonObject() makes it: mappings, the bulk of the links,
/// straight from the links; instances one top-level instance at a time.
void persistenceWriteView(PersistenceJsonWriter& writer, SystemView* view, int level)
{
    if (view->isPatternView())
    {
        writer.object(view->exportToJsonObject(), level);
        return;
    }
    QList<SystemViewLink*> mappings;
    QList<SystemViewLink*> splits;
    QList<SystemViewLink*> others;
    for (SystemViewLink* link : view->links())
    {
        if ((link == nullptr) || link->isPatternLink())
            continue;
        link->update();
        switch (link->type())
        {
        case SystemViewLinkType::MAPPING:
            mappings.append(link);
            break;
        case SystemViewLinkType::SPLIT:
            splits.append(link);
            break;
        default:
            others.append(link);
            break;
        }
    }

    // The keys of a mapping, in the order a JSON object keeps them, with what each holds.
    struct MappingKey
    {
        const QString* key;
        int part; // 0: source name, 1: source output, 2: destination name, 3: destination input
    };
    static const std::array<MappingKey, 4> mappingKeys = [] {
        std::array<MappingKey, 4> keys{MappingKey{&SystemViewLink::JSON_KEY_MAPPING_SPLIT_TO, 0},
                                       MappingKey{&SystemViewLink::JSON_KEY_MAPPING_SPLIT_TOOUTPUT, 1},
                                       MappingKey{&SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROM, 2},
                                       MappingKey{&SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROMINPUT, 3}};
        std::sort(keys.begin(), keys.end(), [](const MappingKey& a, const MappingKey& b) { return *a.key < *b.key; });
        return keys;
    }();
    // The keys of a link that is neither a mapping nor a split, and of each of its ends' IO
    // (SystemViewBaseLink::exportToJsonObject()).
    static const auto linkKeys = persistenceSortedKeys(std::array<std::pair<const QString*, int>, 4>{{
        {&SystemViewBaseLink::JSON_KEY_SOURCE, 0},
        {&SystemViewBaseLink::JSON_KEY_SOURCE_IO, 1},
        {&SystemViewBaseLink::JSON_KEY_DESTINATION, 2},
        {&SystemViewBaseLink::JSON_KEY_DESTINATION_IO, 3},
    }});
    static const auto ioKeys = persistenceSortedKeys(std::array<std::pair<const QString*, bool>, 2>{{
        {&SystemViewBaseLink::JSON_KEY_IO_TYPE, true},
        {&SystemViewBaseLink::JSON_KEY_IO_NAME, false},
    }});
    // Names of the IO kinds, each made once per save.
    std::vector<std::pair<SystemViewIOSubType::Value, QString>> subTypeKeys;
    const auto writeIO = [&writer, &subTypeKeys](const SystemViewBaseIO* io, int ioLevel) {
        const SystemViewIOSubType::Value subType = io->subType();
        auto known = std::find_if(subTypeKeys.begin(), subTypeKeys.end(),
                                  [subType](const auto& entry) { return entry.first == subType; });
        if (known == subTypeKeys.end())
            known = subTypeKeys.emplace(subTypeKeys.end(), subType, SystemViewIOSubType::instance().enumToKey(subType));
        const bool named = (subType == SystemViewIOSubType::INPUT) || (subType == SystemViewIOSubType::OUTPUT);
        bool first = true;
        writer.beginContainer('{', ioLevel);
        for (const auto& [key, isType] : ioKeys)
        {
            if (!isType && !named)
                continue;
            writer.key(*key, ioLevel + 1, first);
            writer.string(isType ? QStringView(known->second) : QStringView(io->name()));
        }
        writer.endContainer('}', ioLevel, first);
    };
    const auto writeLinks = [&writer, &writeIO](const QList<SystemViewLink*>& links, int linksLevel) {
        bool first = true;
        writer.beginContainer('[', linksLevel);
        for (SystemViewLink* link : links)
        {
            writer.element(linksLevel + 1, first);
            if ((link->type() == SystemViewLinkType::SPLIT) || (link->metaObject() != &SystemViewLink::staticMetaObject))
            {
                writer.object(link->exportToJsonObject(), linksLevel + 1);
                continue;
            }
            if (link->type() != SystemViewLinkType::MAPPING)
            {
                bool firstKey = true;
                writer.beginContainer('{', linksLevel + 1);
                for (const auto& [key, part] : linkKeys)
                {
                    writer.key(*key, linksLevel + 2, firstKey);
                    switch (part)
                    {
                    case 0: writer.string(link->source()->uuid()); break;
                    case 1: writeIO(link->sourceIO(), linksLevel + 2); break;
                    case 2: writer.string(link->destination()->uuid()); break;
                    default: writeIO(link->destinationIO(), linksLevel + 2); break;
                    }
                }
                writer.endContainer('}', linksLevel + 1, firstKey);
                continue;
            }
            bool firstKey = true;
            writer.beginContainer('{', linksLevel + 1);
            for (const MappingKey& key : mappingKeys)
            {
                writer.key(*key.key, linksLevel + 2, firstKey);
                switch (key.part)
                {
                case 0: writer.string(link->source()->name()); break;
                case 1: writer.string(link->sourceIO()->name()); break;
                case 2: writer.string(link->destination()->name()); break;
                default: writer.string(link->destinationIO()->name()); break;
                }
            }
            writer.endContainer('}', linksLevel + 1, firstKey);
        }
        writer.endContainer(']', linksLevel, first);
    };

    // Members of the view, and of its links, in the order a JSON object keeps them.
    std::vector<std::pair<QString, std::function<void(int)>>> members;
    members.emplace_back(SystemView::JSON_KEY_NAME, [&writer, view](int) { writer.string(view->name()); });
    if (view->rootInstanceAsReference().hasInstances())
        members.emplace_back(SystemView::JSON_KEY_CHILDREN, [&writer, view](int memberLevel) {
            persistenceWriteInstances(writer, view->rootInstanceAsReference(), memberLevel);
        });
    std::vector<std::pair<QString, const QList<SystemViewLink*>*>> linkLists;
    if (!mappings.isEmpty())
        linkLists.emplace_back(SystemView::JSON_KEY_LINKS_MAPPINGS, &mappings);
    if (!splits.isEmpty())
        linkLists.emplace_back(SystemView::JSON_KEY_LINKS_SPLITS, &splits);
    if (!others.isEmpty())
        linkLists.emplace_back(SystemView::JSON_KEY_LINKS_OTHERS, &others);
    std::sort(linkLists.begin(), linkLists.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!linkLists.empty())
        members.emplace_back(SystemView::JSON_KEY_LINKS, [&writer, &linkLists, &writeLinks](int memberLevel) {
            bool first = true;
            writer.beginContainer('{', memberLevel);
            for (const auto& [key, links] : linkLists)
            {
                writer.key(key, memberLevel + 1, first);
                writeLinks(*links, memberLevel + 1);
            }
            writer.endContainer('}', memberLevel, first);
        });
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    bool first = true;
    writer.beginContainer('{', level);
    for (const auto& [key, write] : members)
    {
        writer.key(key, level + 1, first);
        write(level + 1);
    }
    writer.endContainer('}', level, first);
}

} // namespace

QJsonDocument SystemDocumentHandler::toJsonDocument() const
{
    assert(_document);
    QJsonObject root;
    root.insert(SystemDocument::JSON_KEY_LIBRARY, persistenceLibraryToJson(_document->library()));
    root.insert(SystemDocument::JSON_KEY_EXTENSIONS, persistenceExtensionsToJson());

    QJsonArray views;
    for (SystemView* view : _document->mainSystemViewsAsReference())
    {
        if (view)
            views.append(view->exportToJsonObject());
    }
    root.insert(SystemDocument::JSON_KEY_SYSTEMVIEWS, views);
    return QJsonDocument(root);
}

QByteArray SystemFileText::write(const SystemDocumentHandler& handler, int* depth)
{
    SystemDocument* document = handler.document();
    assert(document);
    Library* library = document->library();
    // The text grows as it is written, its room doubling each time (see room()). Room taken for all of it up front
    // would be one block of many megabytes, which the allocator often finds only in memory no longer backed by pages
    // (after other large blocks were freed): every page of the text would then fault in, which doubled the time of
    // some saves. A text that grows starts in memory just used and mostly extends where it is.
    PersistenceJsonWriter writer;
    writer.room(1 << 16);

    // The members in the order a JSON object keeps them.
    assert((SystemDocument::JSON_KEY_EXTENSIONS < SystemDocument::JSON_KEY_LIBRARY)
           && (SystemDocument::JSON_KEY_LIBRARY < SystemDocument::JSON_KEY_SYSTEMVIEWS));
    bool first = true;
    writer.beginContainer('{', 0);
    // The library and the extensions are made in the order toJsonDocument() makes them (their warnings included):
    // the extensions, which come first in the text, are put before the library once it is written.
    const qsizetype membersStart = writer.text.size();
    writer.key(SystemDocument::JSON_KEY_LIBRARY, 1, first);
    persistenceWriteLibrary(writer, library, persistenceLibraryToJson(library, false), 1);
    {
        PersistenceJsonWriter extensions;
        bool none = true;
        extensions.key(SystemDocument::JSON_KEY_EXTENSIONS, 1, none);
        extensions.object(persistenceExtensionsToJson(), 1);
        extensions.text.append(",\n");
        writer.text.insert(membersStart, extensions.text);
        writer.depth = std::max(writer.depth, extensions.depth);
    }
    writer.key(SystemDocument::JSON_KEY_SYSTEMVIEWS, 1, first);
    bool firstView = true;
    writer.beginContainer('[', 1);
    for (SystemView* view : document->mainSystemViewsAsReference())
    {
        if (!view)
            continue;
        writer.element(2, firstView);
        persistenceWriteView(writer, view, 2);
    }
    writer.endContainer(']', 1, firstView);
    writer.endContainer('}', 0, first);
    writer.text.append('\n');
    if (depth)
        *depth = writer.depth;
    return writer.text;
}

SystemDocument* SystemDocumentHandler::loadDocumentFromSystemJson(const QJsonDocument& json,
                                                                  QList<JsonDocumentError>& errors,
                                                                  const QString& systemViewName)
{
    if (!json.isObject())
    {
        errors.append(JsonDocumentError(tr("Root value of JSON structure must be an object")));
        return nullptr;
    }
    const QJsonObject root = json.object();
    auto* document = new SystemDocument(false, nullptr);
    assert(document != nullptr);

    // Readers consult library() while the new library is read. It points back at the
    // installed document's library on return: a document that is never installed
    // must not stay behind it. Installing the document points it there for good.
    struct LibraryShortcut
    {
        SystemDocumentHandler* handler;
        QPointer<Library> previous;
        ~LibraryShortcut() { handler->_setlibrary(previous.data()); }
    } shortcut{this, QPointer<Library>(_library)};
    _setlibrary(document->library());

    if (root.contains(SystemDocument::JSON_KEY_LIBRARY))
    {
        const QJsonValue library = root.value(SystemDocument::JSON_KEY_LIBRARY);
        if (library.isObject())
            SystemDocumentHelpers::parseLibrary(document, library.toObject(), LibraryParsingFlag::ALL, &errors,
                                                SystemDocument::JSON_KEY_LIBRARY);
        else
            errors.append(JsonDocumentError(QStringLiteral("%1 must be an object").arg(SystemDocument::JSON_KEY_LIBRARY)));
    }

    if (root.contains(SystemDocument::JSON_KEY_EXTENSIONS))
    {
        const QJsonValue extensions = root.value(SystemDocument::JSON_KEY_EXTENSIONS);
        if (extensions.isObject())
        {
            const QJsonObject object = extensions.toObject();
            // QJsonObject keeps its keys in ascending order.
            for (auto it = object.begin(); it != object.end(); ++it)
            {
                if (AbstractTarnelModulePlugin* plugin = PluginManager::instance().getExtensionPluginFromJsonTag(it.key()))
                    plugin->loadFromJson(it.value().toObject(), errors);
                else
                    errors.append(JsonDocumentError(QStringLiteral("%1.%2 extension tag does not correspond to any "
                                                                   "known extension. It will not be loaded.")
                                                        .arg(SystemDocument::JSON_KEY_EXTENSIONS, it.key())));
            }
        }
        else
        {
            errors.append(
                JsonDocumentError(QStringLiteral("%1 must be an object").arg(SystemDocument::JSON_KEY_EXTENSIONS)));
        }
    }

    if (root.contains(SystemDocument::JSON_KEY_SYSTEMVIEWS))
    {
        const QJsonValue views = root.value(SystemDocument::JSON_KEY_SYSTEMVIEWS);
        if (views.isArray())
            SystemDocumentHelpers::parseSystemViews(document, views.toArray(), &errors,
                                                    SystemDocument::JSON_KEY_SYSTEMVIEWS);
        else
            errors.append(
                JsonDocumentError(QStringLiteral("%1 must be an array").arg(SystemDocument::JSON_KEY_SYSTEMVIEWS)));
    }

    if (!document->hasMainSystemViews())
        document->createAndAddFirstMainSystemView();
    else if (SystemView* named = document->getMainSystemViewWithName(systemViewName))
        document->setcurrentSystemView(named);
    else
        document->setcurrentSystemView(document->mainSystemViewsAsReference().toList().constFirst());
    return document;
}

QString SystemDocumentHandler::saveToFile(const QString& filePath) const
{
    int depth = 0;
    const QByteArray text = SystemFileText::write(*this, &depth);
    // What the reader would refuse is not written: a previous file stays as it was.
    if (depth > SystemViewNumbers::MAXIMUM_JSON_DEPTH)
        return tr("Cannot write the file %1: its content is nested too deeply to be read again")
            .arg(QDir::toNativeSeparators(filePath));
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return tr("Cannot write the file %1: %2").arg(QDir::toNativeSeparators(filePath), file.errorString());
    if (!ZqUtils::writeAll(file, text))
    {
        const QString error = file.errorString();
        file.cancelWriting();
        return tr("Cannot write the file %1: %2").arg(QDir::toNativeSeparators(filePath), error);
    }
    const QString error = ZqUtils::commitSaveFile(file);
    if (!error.isEmpty())
        return tr("Cannot write the file %1: %2").arg(QDir::toNativeSeparators(filePath), error);
    return QString();
}

QJsonObject SystemDocumentHandler::readSystemFile(const QString& filePath, QString* error)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
    {
        if (error)
            *error = tr("Cannot read the file %1: %2").arg(QDir::toNativeSeparators(filePath), file.errorString());
        return QJsonObject();
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
    {
        if (error)
            *error = tr("The file %1 is not a valid system file: %2 at offset %3")
                         .arg(QDir::toNativeSeparators(filePath), parseError.errorString(),
                              QString::number(parseError.offset));
        return QJsonObject();
    }
    if (!document.isObject())
    {
        if (error)
            *error = tr("The file %1 is not a valid system file: its root is not an object")
                         .arg(QDir::toNativeSeparators(filePath));
        return QJsonObject();
    }
    if (error)
        error->clear();
    return document.object();
}
