#include "systemdocumenthandler.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QPointer>
#include <QSaveFile>

#include <algorithm>
#include <cassert>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <StaticPlugins/OrvClass/orvclassio.h>
#include <ZqQuick/misc/zqutils.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/library/scriptpackage.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/document/views/systemview.h>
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
            qWarning().noquote() << "Detailed type" << uuid << "of"
                                 << PackageOrElement::buildFullyQualifiedName(
                                        classJson.value(PackageOrClass::JSON_KEY_PACKAGE).toString(),
                                        classJson.value(PackageOrClass::JSON_KEY_CLASSNAME).toString())
                                 << key << io.value(IO::JSON_KEY_NAME).toString()
                                 << "does not exist in the library: the link is not saved";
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

QJsonObject persistenceLibraryToJson(Library* library)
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

    if (!library->rootPackage()->packagesAndElementsAsReference().toList().isEmpty())
    {
        QJsonArray array;
        for (Package* package : persistenceSortedByDepth(library->packagesAsReference().toList()))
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

    if (!library->rootScriptPackage()->packagesAndElementsAsReference().toList().isEmpty())
    {
        QJsonArray array;
        for (ScriptPackage* package : persistenceSortedByDepth(library->scriptPackagesAsReference().toList()))
        {
            if (package->packagesAndElementsAsReference().toList().isEmpty())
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
    if (!requirementRoot->packagesAndElementsAsReference().toList().isEmpty())
    {
        const QJsonArray array = requirementRoot->exportChilrenToJsonArray();
        if (!array.isEmpty())
            json.insert(Library::JSON_KEY_REQUIREMENTS, array);
    }
    return json;
}


// Levels of objects and arrays in @p value, @p value included (0 for a plain value).
int s_persistence_jsonDepth(const QJsonValue& value)
{
    int depth = 0;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            depth = std::max(depth, s_persistence_jsonDepth(it.value()));
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const QJsonValue& element : array)
            depth = std::max(depth, s_persistence_jsonDepth(element));
    } else {
        return 0;
    }
    return depth + 1;
}

} // namespace

QJsonDocument SystemDocumentHandler::toJsonDocument() const
{
    assert(_document);
    QJsonObject root;
    root.insert(SystemDocument::JSON_KEY_LIBRARY, persistenceLibraryToJson(_document->library()));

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
    root.insert(SystemDocument::JSON_KEY_EXTENSIONS, extensions);

    QJsonArray views;
    for (SystemView* view : _document->mainSystemViewsAsReference())
    {
        if (view)
            views.append(view->exportToJsonObject());
    }
    root.insert(SystemDocument::JSON_KEY_SYSTEMVIEWS, views);
    return QJsonDocument(root);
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
    const QJsonDocument json = toJsonDocument();
    // What the reader would refuse is not written: a previous file stays as it was.
    if (s_persistence_jsonDepth(json.object()) > SystemViewNumbers::MAXIMUM_JSON_DEPTH)
        return tr("Cannot write the file %1: its content is nested too deeply to be read again")
            .arg(QDir::toNativeSeparators(filePath));
    const QByteArray text = json.toJson(QJsonDocument::Indented);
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
