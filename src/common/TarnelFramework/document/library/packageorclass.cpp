/*
 * Holds what packages and classes of the library have in common: plugin, colour, icon,
 * description, version and the count of running instances, plus their JSON form and the QML blocks
 * that show them. Description, version and running state sit in a separate record that is made at
 * the first real change. Setters do nothing for an equal value; otherwise they store first and
 * signal afterwards. Running counts are passed up through the parent packages. Reading accepts two
 * forms of file and collects problems in an optional list.
 */
#include "packageorclass.h"

#include <QCoreApplication>
#include <QJsonValue>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/documentsectionemptyblock.h>
#include <TarnelFramework/document/library/documentsectiontextblock.h>
#include <TarnelFramework/document/library/documentsingletextsection.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/tarnelutils.h>

// These texts are the keys in saved files; if one changes, the values stored under the old key are
// no longer read.
const QString PackageOrClass::JSON_KEY_UUID = QStringLiteral("uuid");
const QString PackageOrClass::JSON_KEY_PLUGIN = QStringLiteral("plugin");
const QString PackageOrClass::JSON_KEY_COLOR = QStringLiteral("color");
const QString PackageOrClass::JSON_KEY_ICON = QStringLiteral("icon");
// Packages store their name under this key too. Its presence also tells the reader that a file has
// the current form.
const QString PackageOrClass::JSON_KEY_CLASSNAME = QStringLiteral("className");
const QString PackageOrClass::JSON_KEY_PACKAGE = QStringLiteral("package");
const QString PackageOrClass::JSON_KEY_DESCRIPTION = QStringLiteral("description");
const QString PackageOrClass::JSON_KEY_VERSION = QStringLiteral("version");
const QString PackageOrClass::JSON_KEY_IS_PACKAGE = QStringLiteral("isPackage");
const QString PackageOrClass::JSON_KEY_DEFINITION = QStringLiteral("definition");
// The following keys are looked up inside the "definition" object, so "package" can stand for a
// path at either level.
const QString PackageOrClass::JSON_KEY_DEFINITION_CLASS = QStringLiteral("class");
const QString PackageOrClass::JSON_KEY_DEFINITION_NAME = QStringLiteral("name");
const QString PackageOrClass::JSON_KEY_DEFINITION_PACKAGE = QStringLiteral("package");

namespace {

const QUrl& s_emptyBlockUrl()
{
    // Built at the first call and kept, so the returned reference stays valid. The other URL
    // helpers below work the same way.
    static const QUrl url(QStringLiteral("qrc:/qml/Tarnel/Library/Classes/ClassView/Blocks/EmptyBlock.qml"));
    return url;
}

const QUrl& s_descriptionBlockUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qml/Tarnel/Library/Classes/ClassView/Blocks/DescriptionBlock.qml"));
    return url;
}

const QUrl& s_richTextAreaBlockUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qml/Tarnel/Library/Classes/ClassView/Blocks/RichTextAreaBlock.qml"));
    return url;
}

const QUrl& s_emptyBlockEntryUrl()
{
    static const QUrl url(
        QStringLiteral("qrc:/qml/Tarnel/Library/Classes/ClassView/BlockEntries/EmptyBlockEntry.qml"));
    return url;
}

const QUrl& s_descriptionBlockEntryUrl()
{
    static const QUrl url(
        QStringLiteral("qrc:/qml/Tarnel/Library/Classes/ClassView/BlockEntries/DescriptionBlockEntry.qml"));
    return url;
}

QString s_keyPath(const QString& path, const QString& key)
{
    // A path of "items" and a key of "version" give "items.version". Passing both texts in one
    // arg() call matters: a "%2" inside the path is then not taken for a placeholder.
    return QStringLiteral("%1.%2").arg(path, key);
}

} // namespace


PackageOrClass::PackageOrClass(const QString& plugin, const QString& uuid, bool isPackage,
                               SystemDocumentIcon::Value icon, QObject* parent)
    : PackageOrElement(uuid, isPackage, parent)
    , _plugin(plugin)
    , _icon(icon)
{
}


void PackageOrClass::_onFullyQualifiedNameChanged()
{
    // Told before fullyQualifiedNameChanged, as a listener of this node's own
    // signal would be: first among its listeners.
    if (_mayHaveListeners())
        Q_EMIT isOrvalinkPackageOrClassChanged();
}


PackageOrClass::~PackageOrClass() = default;


void PackageOrClass::setplugin(const QString& value)
{
    // The early return keeps listeners from hearing about changes that are none, and stops two
    // properties bound to each other from signalling in circles.
    if (_plugin == value)
        return;
    _plugin = value;
    Q_EMIT pluginChanged(value);
}


PackageOrClass::Details& PackageOrClass::_details()
{
    // Writers come through here and create the record when needed; const getters test the pointer
    // instead and report defaults, so reading never allocates.
    if (!_detailsData)
        _detailsData = std::make_unique<Details>();
    return *_detailsData;
}


const QString& PackageOrClass::description() const
{
    // The getter returns a reference, so the empty text must outlive the call; a plain local
    // variable would leave the caller with a dangling reference.
    static const QString none;
    return _detailsData ? _detailsData->description : none;
}


const QString& PackageOrClass::version() const
{
    static const QString none;
    return _detailsData ? _detailsData->version : none;
}


void PackageOrClass::setdescription(const QString& value)
{
    // Compares through the getter, not the record: setting an empty description on a node without
    // a record ends here and creates none.
    if (description() == value)
        return;
    _details().description = value;
    Q_EMIT descriptionChanged(value);
}


void PackageOrClass::setversion(const QString& value)
{
    if (version() == value)
        return;
    _details().version = value;
    Q_EMIT versionChanged(value);
}


void PackageOrClass::setcolor(SystemDocumentColor::Value value)
{
    if (_color == value)
        return;
    _color = value;
    Q_EMIT colorChanged(value);
}


void PackageOrClass::seticon(SystemDocumentIcon::Value value)
{
    if (_icon == value)
        return;
    _icon = value;
    Q_EMIT iconChanged(value);
}


void PackageOrClass::sethasRunningClassInstances(bool value)
{
    // As with the texts, the comparison uses the getter, so a first false creates no record.
    if (hasRunningClassInstances() == value)
        return;
    _details().hasRunningClassInstances = value;
    Q_EMIT hasRunningClassInstancesChanged(value);
}


void PackageOrClass::incrementRunningClassInstances()
{
    // Every enclosing package counts the instances of everything below it. If a class in package P
    // starts once, both go from 0 to 1; if a second class in P then starts, P goes to 2. The climb
    // ends at a node whose parent is not a Package.
    const int counter = ++_details().runningClassInstancesCounter;
    if (auto* parentPackage = qobject_cast<Package*>(parent()))
        parentPackage->incrementRunningClassInstances();
    // The flag is set after the parents are updated, so their signals come before this node's.
    // Going from 1 to 2 leaves the flag true and sends nothing.
    sethasRunningClassInstances(counter > 0);
}


void PackageOrClass::decrementRunningClassInstances()
{
    // Each call must match an earlier increment, which the assertion checks. From 2 to 1 the flag
    // stays true; only the step from 1 to 0 clears it.
    const int counter = --_details().runningClassInstancesCounter;
    assert(counter >= 0);
    if (auto* parentPackage = qobject_cast<Package*>(parent()))
        parentPackage->decrementRunningClassInstances();
    sethasRunningClassInstances(counter > 0);
}


bool PackageOrClass::isOrvalinkRootPackage() const
{
    // The type test is needed because a class directly under the root could have the same full
    // name.
    return isPackage() && (fullyQualifiedName() == ReservedAgentAndToolFamilies::ORVALINK_PACKAGE);
}


bool PackageOrClass::isOrvalinkPackageOrClass() const
{
    // The separator belongs to the prefix so that a package whose name merely begins with the
    // reserved word does not match. The root package has no separator after its name, which is why
    // it is tested on its own.
    static const QString prefix = ReservedAgentAndToolFamilies::ORVALINK_PACKAGE + SUB_PACKAGE_SEPARATOR;
    return isOrvalinkRootPackage() || fullyQualifiedName().startsWith(prefix, Qt::CaseSensitive);
}


QList<DocumentSection*> PackageOrClass::getSections()
{
    // A new section object is made at each call. The "description" text is an identifier that
    // getSectionBlockUrl() compares with, so only the title below may be translated.
    auto* description = new DocumentSingleTextSection(QStringLiteral("description"), this, this,
                                                      QStringLiteral("description"), nullptr);
    description->settitle(QCoreApplication::translate("PackageOrClass", "Description"));
    return {description};
}


QUrl PackageOrClass::getSectionBlockUrl(DocumentSectionBlock* block)
{
    assert(block != nullptr);
    if (qobject_cast<DocumentSectionEmptyBlock*>(block) != nullptr)
        return s_emptyBlockUrl();
    // Text blocks of the description section get their own view and those of other sections the
    // general rich text one. A block of neither known type falls through to an empty URL.
    if (qobject_cast<DocumentSectionTextBlock*>(block) != nullptr)
        return (block->section() == QLatin1String("description")) ? s_descriptionBlockUrl() : s_richTextAreaBlockUrl();
    return QUrl();
}


QUrl PackageOrClass::getSectionBlockTableOfContentsEntryUrl(DocumentSectionBlock* block)
{
    assert(block != nullptr);
    if (qobject_cast<DocumentSectionEmptyBlock*>(block) != nullptr)
        return s_emptyBlockEntryUrl();
    // Here the section name plays no part: text blocks of all sections share one kind of entry.
    if (qobject_cast<DocumentSectionTextBlock*>(block) != nullptr)
        return s_descriptionBlockEntryUrl();
    return QUrl();
}


QJsonObject PackageOrClass::exportToJsonObject() const
{
    QJsonObject json;
    // All keys are written, even for empty values, so a file saved here always has "className" and
    // is read back in the current form.
    json.insert(JSON_KEY_UUID, uuid());
    json.insert(JSON_KEY_PLUGIN, _plugin);
    // Colour and icon are stored as enum numbers, so renumbering either enum would change the
    // meaning of saved files.
    json.insert(JSON_KEY_COLOR, static_cast<int>(_color));
    json.insert(JSON_KEY_ICON, static_cast<int>(_icon));
    json.insert(JSON_KEY_CLASSNAME, name());
    json.insert(JSON_KEY_PACKAGE, package());
    json.insert(JSON_KEY_DESCRIPTION, description());
    json.insert(JSON_KEY_VERSION, version());
    return json;
}


void PackageOrClass::initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors,
                                        const QString& path)
{
    // The error list may be null. Many call sites test it as well, which also saves building a
    // message that nobody would receive.
    const auto report = [errors](const QString& message) {
        if (errors != nullptr)
            errors->append(JsonDocumentError(message));
    };

    // UUID: only a node that did not get one at construction takes the file's.
    if (uuid().isEmpty() && json.contains(JSON_KEY_UUID)) {
        // A value that is not a string reads as empty text, so a number is also reported as an
        // empty UUID. The node then stays without one.
        const QString uuidText = json.value(JSON_KEY_UUID).toString();
        if (!uuidText.isEmpty())
            _setuuidSilently(uuidText);
        else if (errors != nullptr)
            report(QStringLiteral("%1.%2 can not be empty").arg(path, JSON_KEY_UUID));
    }

    // Name: current form under "className", older form inside "definition".
    QString newName;
    // The presence of the key decides the form, not its value. With "className": 5 the error is
    // reported and "definition" is not tried; the name then falls back below, which adds a second
    // message.
    if (json.contains(JSON_KEY_CLASSNAME)) {
        const QJsonValue value = json.value(JSON_KEY_CLASSNAME);
        if (value.isString()) {
            const QString text = value.toString();
            newName = TarnelUtils::cleanPackageOrClassName(text);
            if ((errors != nullptr) && (newName != text))
                report(QStringLiteral("%1 contains forbidden characters. Value '%2' is replaced by '%3'")
                           .arg(s_keyPath(path, JSON_KEY_CLASSNAME), TarnelUtils::escapeNonSpaceWhitespaces(text),
                                newName));
        } else if (errors != nullptr) {
            report(QStringLiteral("%1 must be a string").arg(s_keyPath(path, JSON_KEY_CLASSNAME)));
        }
    } else if (json.contains(JSON_KEY_DEFINITION)) {
        // If "definition" is not an object, this gives an empty one, and the name ends up at the
        // fallback.
        const QJsonObject definition = json.value(JSON_KEY_DEFINITION).toObject();
        const QString text = definition.value(JSON_KEY_DEFINITION_CLASS).toString();
        newName = TarnelUtils::cleanPackageOrClassName(text);
        if ((errors != nullptr) && (newName != text))
            report(QStringLiteral("%1.%2.%3 contains forbidden characters. Value '%4' is replaced by '%5'")
                       .arg(path, JSON_KEY_DEFINITION, JSON_KEY_DEFINITION_CLASS,
                            TarnelUtils::escapeNonSpaceWhitespaces(text), newName));
    }
    // Catches all the ways to arrive without a name: no key, a wrong type, an empty text, or a
    // text of which cleaning left nothing.
    if (newName.isEmpty()) {
        newName = isPackage() ? Package::FALLBACK_NAME : Class::FALLBACK_NAME;
        if (errors != nullptr)
            report(QStringLiteral("%1 does not have a name. Its name is set to '%2'").arg(path, newName));
    }
    setname(newName);

    // Package path, in the same two forms.
    if (json.contains(JSON_KEY_PACKAGE)) {
        const QJsonValue value = json.value(JSON_KEY_PACKAGE);
        if (value.isString()) {
            const QString text = value.toString();
            // The setter may store a corrected path. Reading it back and comparing it with the
            // file's text shows whether that happened, and the message can quote the result.
            setpackage(text);
            if ((errors != nullptr) && (package() != text))
                report(QStringLiteral("%1 is illformed. Value '%2' is replaced by '%3'")
                           .arg(s_keyPath(path, JSON_KEY_PACKAGE), TarnelUtils::escapeNonSpaceWhitespaces(text),
                                package()));
        } else if (errors != nullptr) {
            report(QStringLiteral("%1 must be a string").arg(s_keyPath(path, JSON_KEY_PACKAGE)));
        }
    } else if (json.contains(JSON_KEY_DEFINITION)) {
        const QJsonObject definition = json.value(JSON_KEY_DEFINITION).toObject();
        const QString text = definition.value(JSON_KEY_DEFINITION_PACKAGE).toString();
        setpackage(text);
        if ((errors != nullptr) && (package() != text))
            report(QStringLiteral("%1.%2.%3 is illformed. Value '%4' is replaced by '%5'")
                       .arg(path, JSON_KEY_DEFINITION, JSON_KEY_DEFINITION_PACKAGE, text, package()));
    }

    // A colour outside the palette the user can pick from falls back silently.
    if (json.contains(JSON_KEY_COLOR)) {
        // Text or a missing number becomes 0, which must then pass the palette test like any other
        // value.
        const int colorValue = json.value(JSON_KEY_COLOR).toInt(0);
        if (SystemDocumentHandler::instance().defaultColorPaletteAsReference().containsEnumValue(colorValue))
            setcolor(static_cast<SystemDocumentColor::Value>(colorValue));
        else
            setcolor(SystemDocumentColor::GREY);
    }

    // Without the key, the icon given at construction stays, which for a package is ICON_PACKAGE.
    if (json.contains(JSON_KEY_ICON))
        seticon(static_cast<SystemDocumentIcon::Value>(json.value(JSON_KEY_ICON).toInt(0)));

    // Files of the older form keep description and version inside "definition",
    // where the class type reads them.
    if (json.contains(JSON_KEY_CLASSNAME)) {
        if (json.contains(JSON_KEY_DESCRIPTION)) {
            const QJsonValue value = json.value(JSON_KEY_DESCRIPTION);
            if (value.isString()) {
                const QString text = value.toString();
                // Text that comes back unchanged needs no conversion and leaves the document's
                // state alone. For a changed text the handler is told, since loading has then
                // altered content outside the undo history.
                const QString htmlDescription = TarnelUtils::ensureHtmlDescription(text);
                // The converted text is what will be saved; built-in nodes are never
                // saved, so converting theirs changes no document.
                if (!immutable() && (htmlDescription != text))
                    SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
                setdescription(htmlDescription);
            } else if (errors != nullptr) {
                // With a wrong type the node keeps the description it had; the version below
                // follows the same rule but is stored without conversion.
                report(QStringLiteral("%1.%2 must be a string").arg(path, JSON_KEY_DESCRIPTION));
            }
        }
        if (json.contains(JSON_KEY_VERSION)) {
            const QJsonValue value = json.value(JSON_KEY_VERSION);
            if (value.isString())
                setversion(value.toString());
            else if (errors != nullptr)
                report(QStringLiteral("%1.%2 must be a string").arg(path, JSON_KEY_VERSION));
        }
    }
}
