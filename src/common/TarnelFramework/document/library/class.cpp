/*
 * Implements the common part of a library class: its optional pattern view, instance settings,
 * JSON reading and writing, and generation of free IO and service names. Changes to name, package,
 * description or version raise recomputeConflicts, and while a pattern is set these are relayed as
 * patternUpdated. Loading fills the common properties first and then calls a _customInit hook for
 * the definition. The IO, service and conflict methods here are neutral defaults that hold nothing
 * and return empty, null, -1 or false.
 */
#include "class.h"

#include <QJsonValue>

#include <cassert>

#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelutils.h>

const QString Class::FALLBACK_NAME = QStringLiteral("Unnamed class");
const QString Class::JSON_KEY_PATTERN = QStringLiteral("pattern");

namespace {

// First free variant of @p validCandidate among the names @p isTaken reports:
// name, name_1, name_2... counting on from a numeric suffix the name already has.
template <typename IsTaken>
QString s_firstFreeName(const QString& validCandidate, const QString& previousName, IsTaken isTaken)
{
    // The previous name counts as free, because the element being renamed still holds it. Renaming
    // "speed" to "speed" therefore keeps "speed" instead of giving "speed_1". An empty previous
    // name exempts nothing.
    return TarnelUtils::firstFreeNumberedName(validCandidate, [&previousName, &isTaken](const QString& text) {
        return !(!previousName.isEmpty() && (text == previousName)) && isTaken(text);
    });
}

} // namespace


// The assertion goes through this->uuid() because the parameter hides the member; it checks the
// identifier the base class actually stored. The connections are made after the base constructor
// has run, so only later changes raise recomputeConflicts.
Class::Class(const QString& plugin, const QString& uuid, QObject* parent)
    : PackageOrClass(plugin, uuid, false, SystemDocumentIcon::ICON_CLASS, parent)
{
    assert(!this->uuid().isEmpty());
    connect(this, &PackageOrElement::nameChanged, this, &Class::recomputeConflicts);
    connect(this, &PackageOrElement::packageChanged, this, &Class::recomputeConflicts);
    connect(this, &PackageOrClass::descriptionChanged, this, &Class::recomputeConflicts);
    connect(this, &PackageOrClass::versionChanged, this, &Class::recomputeConflicts);
}


// The class owns the pattern it holds at this point and deletes it. Derived parts are already gone
// when willBeDestroyed is emitted, so receivers can rely on no more than the Class part, whose
// pattern is null by then.
Class::~Class()
{
    if (_pattern != nullptr) {
        SystemView* pattern = _pattern;
        // Detaches before deleting: listeners to patternChanged see a null pattern while the view
        // still exists, and the deletion no longer calls _onPatternDestroyed().
        setpattern(nullptr);
        delete pattern;
    }
    Q_EMIT willBeDestroyed();
}


QObject* Class::patternAsQObject() const
{
    // The implicit conversion to QObject* needs the complete SystemView type, not just a forward
    // declaration.
    return _pattern;
}


// Does not delete the view it replaces; whoever swaps patterns must take care of the old one. A
// null view clears the pattern.
void Class::setpattern(SystemView* view)
{
    if (_pattern == view)
        return;
    if (_pattern != nullptr) {
        // Without this, the later destruction of a replaced view would reset the pattern that took
        // its place.
        disconnect(_pattern, &QObject::destroyed, this, &Class::_onPatternDestroyed);
        _relayPatternUpdates(false);
    }
    _pattern = view;
    if (_pattern != nullptr) {
        connect(_pattern, &QObject::destroyed, this, &Class::_onPatternDestroyed);
        _relayPatternUpdates(true);
    }
    Q_EMIT patternChanged();
}


// The two branches must list the same signals. A connection made but not removed would survive a
// pattern change, and since Qt allows duplicate connections, the next relay would emit
// patternUpdated one time too many. For the same reason, callers switch the relay on only after it
// was off.
void Class::_relayPatternUpdates(bool relay)
{
    if (relay) {
        connect(this, &Class::recomputeConflicts, this, &Class::patternUpdated);
        connect(this, &PackageOrClass::colorChanged, this, &Class::patternUpdated);
        connect(this, &PackageOrClass::iconChanged, this, &Class::patternUpdated);
        connect(this, &PackageOrElement::nameChanged, this, &Class::patternUpdated);
    } else {
        disconnect(this, &Class::recomputeConflicts, this, &Class::patternUpdated);
        disconnect(this, &PackageOrClass::colorChanged, this, &Class::patternUpdated);
        disconnect(this, &PackageOrClass::iconChanged, this, &Class::patternUpdated);
        disconnect(this, &PackageOrElement::nameChanged, this, &Class::patternUpdated);
    }
}


// Lets other code report a change that the relayed signals do not cover; silent without a pattern.
void Class::notifyPatternUpdated()
{
    if (_pattern != nullptr)
        Q_EMIT patternUpdated();
}


// Handles a view that is deleted by someone else. QObject emits destroyed() from its own
// destructor, when the SystemView part no longer exists, so the pointer may only be cleared here,
// not used.
void Class::_onPatternDestroyed()
{
    // Updates are relayed only while a pattern is set.
    _relayPatternUpdates(false);
    _pattern = nullptr;
    Q_EMIT patternChanged();
}


// This setter and the four flag setters below emit only on a real change, which keeps two-way
// bindings from looping. None of them is connected to recomputeConflicts here.
void Class::setdefaultInstanceName(const QString& value)
{
    if (_defaultInstanceName == value)
        return;
    _defaultInstanceName = value;
    Q_EMIT defaultInstanceNameChanged(value);
}


void Class::setinstanceCanHaveChildren(bool value)
{
    if (_instanceCanHaveChildren == value)
        return;
    _instanceCanHaveChildren = value;
    Q_EMIT instanceCanHaveChildrenChanged(value);
}


void Class::setinstanceIsAgentByDefault(bool value)
{
    if (_instanceIsAgentByDefault == value)
        return;
    _instanceIsAgentByDefault = value;
    Q_EMIT instanceIsAgentByDefaultChanged(value);
}


void Class::setinstanceCanChangeIsAgent(bool value)
{
    if (_instanceCanChangeIsAgent == value)
        return;
    _instanceCanChangeIsAgent = value;
    Q_EMIT instanceCanChangeIsAgentChanged(value);
}


void Class::setinstanceHasTriggers(bool value)
{
    if (_instanceHasTriggers == value)
        return;
    _instanceHasTriggers = value;
    Q_EMIT instanceHasTriggersChanged(value);
}


// True only if instances start as agents and cannot be switched: default true with change allowed
// gives false. Computed on each call, so it follows both flags.
bool Class::instanceIsPureAgent() const
{
    return _instanceIsAgentByDefault && !_instanceCanChangeIsAgent;
}


QString Class::generateValidIOName(IOType::Value type, const QString& name) const
{
    return generateValidIONameFromPreviousName(type, QString(), name);
}


// Names are unique per IO type, so an input and an output may both be called "speed". With an
// input "speed" present, asking for another gives "speed_1", while renaming that same input to
// "speed" leaves it as it is. Pass an empty previous name for a new IO.
QString Class::generateValidIONameFromPreviousName(IOType::Value type, const QString& previousName,
                                                   const QString& name) const
{
    QString candidate = name;
    // The default is chosen before cleaning, so it goes through the same rules as a name typed by
    // the user.
    if (candidate.isEmpty()) {
        if (type == IOType::INPUT)
            candidate = IO::DEFAULT_INPUT_NAME;
        else if (type == IOType::OUTPUT)
            candidate = IO::DEFAULT_OUTPUT_NAME;
        else
            candidate = IO::DEFAULT_ATTRIBUTE_NAME;
    }
    const QString validCandidate = TarnelUtils::cleanIOName(candidate);
    // The search needs a non-empty base to number from, so cleanIOName() must leave at least one
    // character. The check disappears when NDEBUG is defined.
    assert(!validCandidate.isEmpty());
    return s_firstFreeName(validCandidate, previousName,
                           [this, type](const QString& text) { return getIO(type, text) != nullptr; });
}


QString Class::generateValidServiceName(const QString& name) const
{
    return generateValidServiceNameFromPreviousName(QString(), name);
}


// Works like the IO variant, but over a single set of names: a service competes with all services
// that getService() finds.
QString Class::generateValidServiceNameFromPreviousName(const QString& previousName, const QString& name) const
{
    const QString validCandidate = TarnelUtils::cleanServiceOrReplyName(name.isEmpty() ? Service::DEFAULT_NAME : name);
    assert(!validCandidate.isEmpty());
    return s_firstFreeName(validCandidate, previousName,
                           [this](const QString& text) { return getService(text) != nullptr; });
}


// The definition is written even when _customExportToJson() returns an empty object, whereas the
// pattern key appears only while a pattern is set.
QJsonObject Class::exportToJsonObject() const
{
    QJsonObject json = PackageOrClass::exportToJsonObject();
    if (_pattern != nullptr)
        json.insert(JSON_KEY_PATTERN, _pattern->exportToJsonObject());
    json.insert(JSON_KEY_DEFINITION, _customExportToJson());
    return json;
}


// A missing definition is accepted silently. One that is not an object is reported and skipped,
// and what the base class has read stays in place.
void Class::initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path)
{
    PackageOrClass::initFromJsonObject(json, errors, path);

    if (json.contains(JSON_KEY_DEFINITION)) {
        // The path serves only for messages, so it is not built when nobody collects errors.
        const QString definitionPath =
            (errors != nullptr) ? QStringLiteral("%1.%2").arg(path, JSON_KEY_DEFINITION) : QString();
        const QJsonValue definition = json.value(JSON_KEY_DEFINITION);
        if (definition.isObject())
            _customInitFromJson(definition.toObject(), errors, definitionPath);
        else if (errors != nullptr)
            errors->append(JsonDocumentError(QStringLiteral("%1 must be an object").arg(definitionPath)));
    }
}


// Reads name, package, description and version, then leaves the rest to the custom hook. The
// setters emit as usual, so loading can raise recomputeConflicts several times.
void Class::initFromOrvalinkDefinition(const QJsonObject& definition, bool flag, QList<JsonDocumentError>* errors,
                                       const QString& path)
{
    const QPair<QString, QString> packageAndClass = getPackageAndClassFromOrvalinkDefinition(definition);
    QString className = packageAndClass.second;
    // Happens when neither the class key nor the name key holds usable text. Loading goes on under
    // the fallback name.
    if (className.isEmpty()) {
        className = FALLBACK_NAME;
        if (errors != nullptr)
            errors->append(
                JsonDocumentError(QStringLiteral("%1 does not have a name. Its name is set to '%2'").arg(path, className)));
    }
    setname(className);
    setpackage(cleanPackage(packageAndClass.first));

    const QJsonValue description = definition.value(JSON_KEY_DESCRIPTION);
    if (description.isString()) {
        const QString text = description.toString();
        const QString html = TarnelUtils::ensureHtmlDescription(text);
        // The converted text is what will be saved; built-in classes are never
        // saved, so converting theirs changes no document.
        if (!immutable() && (html != text))
            SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
        setdescription(html);
    }

    // A version that is absent or not a string keeps the current one and adds no error; the
    // description above behaves the same way.
    const QJsonValue version = definition.value(JSON_KEY_VERSION);
    if (version.isString())
        setversion(version.toString());

    // Runs last so that the hook can rely on the name, package and version set above.
    _customInitFromOrvalinkDefinition(definition, flag, errors, path);
}


// Returns the package first and the class name second, without creating a class. If the class name
// key exists, its object alone decides: a value that is not a string gives an empty name, and the
// definition is not consulted.
QPair<QString, QString> Class::getPackageAndClassFromJsonObject(const QJsonObject& json)
{
    if (json.contains(JSON_KEY_CLASSNAME)) {
        const QJsonValue className = json.value(JSON_KEY_CLASSNAME);
        const QJsonValue package = json.value(JSON_KEY_PACKAGE);
        return {package.isString() ? cleanPackage(package.toString()) : QString(),
                className.isString() ? TarnelUtils::cleanPackageOrClassName(className.toString()) : QString()};
    }
    const QJsonValue definition = json.value(JSON_KEY_DEFINITION);
    if (definition.isObject())
        return getPackageAndClassFromOrvalinkDefinition(definition.toObject());
    return {QString(), QString()};
}


// The class key wins over the name key. The name key is tried when the class key is missing, is
// not a string or is empty after cleaning. The class name can still be empty on return;
// initFromOrvalinkDefinition() then substitutes FALLBACK_NAME.
QPair<QString, QString> Class::getPackageAndClassFromOrvalinkDefinition(const QJsonObject& definition)
{
    QString className;
    const QJsonValue classValue = definition.value(JSON_KEY_DEFINITION_CLASS);
    if (classValue.isString())
        className = TarnelUtils::cleanPackageOrClassName(classValue.toString());
    if (className.isEmpty()) {
        const QJsonValue nameValue = definition.value(JSON_KEY_DEFINITION_NAME);
        if (nameValue.isString())
            className = TarnelUtils::cleanPackageOrClassName(nameValue.toString());
    }
    const QJsonValue packageValue = definition.value(JSON_KEY_DEFINITION_PACKAGE);
    return {packageValue.isString() ? cleanPackage(packageValue.toString()) : QString(), className};
}


// Like the three getters below, returns an empty list, so callers can iterate without a check.
QList<IO*> Class::getInputs() const
{
    return {};
}


QList<IO*> Class::getOutputs() const
{
    return {};
}


QList<IO*> Class::getAttributes() const
{
    return {};
}


QList<Service*> Class::getServices() const
{
    return {};
}


// With this default no IO name is ever taken, and generateValidIOName() returns the cleaned name
// without a number.
IO* Class::getIO(IOType::Value type, const QString& name) const
{
    Q_UNUSED(type)
    Q_UNUSED(name)
    return nullptr;
}


// -1 means the IO does not belong to this class; test for it before using the result as a
// position.
qsizetype Class::getIOIndex(IO* io)
{
    Q_UNUSED(io)
    return -1;
}


void Class::removeIO(IOType::Value type, const QString& name)
{
    Q_UNUSED(type)
    Q_UNUSED(name)
}


// Null tells the caller that no IO was created.
IO* Class::createIO(IOType::Value type, const QString& name, IOValueType::Value valueType, qsizetype index)
{
    Q_UNUSED(type)
    Q_UNUSED(name)
    Q_UNUSED(valueType)
    Q_UNUSED(index)
    return nullptr;
}


// Ignores the object without appending an error, so input dropped here leaves no trace in the
// list.
void Class::loadIOFromJson(IOType::Value type, const QJsonObject& json, qsizetype index,
                           QList<JsonDocumentError>* errors, const QString& path)
{
    Q_UNUSED(type)
    Q_UNUSED(json)
    Q_UNUSED(index)
    Q_UNUSED(errors)
    Q_UNUSED(path)
}


void Class::moveIO(IOType::Value type, qsizetype fromIndex, qsizetype toIndex)
{
    Q_UNUSED(type)
    Q_UNUSED(fromIndex)
    Q_UNUSED(toIndex)
}


void Class::updateIOName(IOType::Value type, const QString& previousName, const QString& newName)
{
    Q_UNUSED(type)
    Q_UNUSED(previousName)
    Q_UNUSED(newName)
}


void Class::applyUndoRedoCommandsBeforeUpdatingIOValueType(IO* io, IOValueType::Value valueType)
{
    Q_UNUSED(io)
    Q_UNUSED(valueType)
}


void Class::applyUndoRedoCommandsAfterUpdatingIOValueType(IO* io, IOValueType::Value valueType)
{
    Q_UNUSED(io)
    Q_UNUSED(valueType)
}


// Agrees with the two empty hooks above. A class that gives them work has to return true here as
// well.
bool Class::hasUndoRedoCommandsWhenUpdatingIOValueType() const
{
    return false;
}


// As with getIO(), null makes each service name count as free.
Service* Class::getService(const QString& name) const
{
    Q_UNUSED(name)
    return nullptr;
}


qsizetype Class::getServiceIndex(Service* service)
{
    Q_UNUSED(service)
    return -1;
}


void Class::deleteService(Service* service)
{
    Q_UNUSED(service)
}


// Null means that no service was created; arguments and errors stay untouched.
Service* Class::createService(const QString& name, const QJsonArray& arguments, qsizetype index,
                              QList<JsonDocumentError>* errors, const QString& path)
{
    Q_UNUSED(name)
    Q_UNUSED(arguments)
    Q_UNUSED(index)
    Q_UNUSED(errors)
    Q_UNUSED(path)
    return nullptr;
}


void Class::loadServiceFromJson(const QJsonObject& json, qsizetype index, QList<JsonDocumentError>* errors,
                                const QString& path)
{
    Q_UNUSED(json)
    Q_UNUSED(index)
    Q_UNUSED(errors)
    Q_UNUSED(path)
}


void Class::moveService(qsizetype fromIndex, qsizetype toIndex)
{
    Q_UNUSED(fromIndex)
    Q_UNUSED(toIndex)
}


void Class::updateServiceName(const QString& previousName, const QString& newName)
{
    Q_UNUSED(previousName)
    Q_UNUSED(newName)
}


// The empty object ends up under the definition key in exportToJsonObject().
QJsonObject Class::_customExportToJson() const
{
    return QJsonObject();
}


// Called only with a definition that is an object; the type check is done in initFromJsonObject().
void Class::_customInitFromJson(const QJsonObject& definition, QList<JsonDocumentError>* errors, const QString& path)
{
    Q_UNUSED(definition)
    Q_UNUSED(errors)
    Q_UNUSED(path)
}


// Receives the whole definition, including the keys that initFromOrvalinkDefinition() has already
// applied, along with its flag unchanged.
void Class::_customInitFromOrvalinkDefinition(const QJsonObject& definition, bool flag,
                                              QList<JsonDocumentError>* errors, const QString& path)
{
    Q_UNUSED(definition)
    Q_UNUSED(flag)
    Q_UNUSED(errors)
    Q_UNUSED(path)
}


// An empty list means no conflicts beyond the common ones. The more specific hooks below, for IOs,
// services, replies and their arguments, follow the same convention.
QList<Conflict*> Class::_computeCustomClassConflicts(Class* other) const
{
    Q_UNUSED(other)
    return {};
}


QList<Conflict*> Class::_computeCustomIOAConflicts(IO* ioA, IO* ioB) const
{
    Q_UNUSED(ioA)
    Q_UNUSED(ioB)
    return {};
}


QList<Conflict*> Class::_computeCustomServiceConflicts(Service* serviceA, Service* serviceB) const
{
    Q_UNUSED(serviceA)
    Q_UNUSED(serviceB)
    return {};
}


QList<Conflict*> Class::_computeCustomReplyConflicts(Service* service, Reply* replyA, Reply* replyB) const
{
    Q_UNUSED(service)
    Q_UNUSED(replyA)
    Q_UNUSED(replyB)
    return {};
}


QList<Conflict*> Class::_computeCustomServiceArgumentsConflicts(Service* serviceA, ServiceArgument* argumentA,
                                                                Service* serviceB, ServiceArgument* argumentB) const
{
    Q_UNUSED(serviceA)
    Q_UNUSED(argumentA)
    Q_UNUSED(serviceB)
    Q_UNUSED(argumentB)
    return {};
}


QList<Conflict*> Class::_computeCustomReplyArgumentsConflicts(Service* service, Reply* replyA,
                                                              ServiceArgument* argumentA, Reply* replyB,
                                                              ServiceArgument* argumentB) const
{
    Q_UNUSED(service)
    Q_UNUSED(replyA)
    Q_UNUSED(argumentA)
    Q_UNUSED(replyB)
    Q_UNUSED(argumentB)
    return {};
}
