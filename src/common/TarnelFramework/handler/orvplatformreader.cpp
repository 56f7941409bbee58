// Reading the "platform" object of a previous-generation platform file: agents
// and their classes, tools, splitters, mappings and splits.

#include "orvplatformreader.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonValue>

#include <cassert>

#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/packageorclass.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewinternalagentcontroller.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/plugins/basetarnelsystemviewtoolplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>

// Some of these keys, such as 'inputs', 'attributes' and 'services', are also written into the
// converted class definition, so changing one changes both what is read and what the class is
// given.
const QString OrvPlatformReader::JSON_KEY_SNIPPETS = QStringLiteral("snippets");
const QString OrvPlatformReader::JSON_KEY_CHRONOBOARD = QStringLiteral("chronoBoard");
const QString OrvPlatformReader::JSON_KEY_PLATFORM = QStringLiteral("platform");
const QString OrvPlatformReader::JSON_KEY_AGENTS = QStringLiteral("agents");
const QString OrvPlatformReader::JSON_KEY_INDIVIDUALS = QStringLiteral("individuals");
const QString OrvPlatformReader::JSON_KEY_TOOLS = QStringLiteral("tools");
const QString OrvPlatformReader::JSON_KEY_SPLITTERS = QStringLiteral("splitters");
const QString OrvPlatformReader::JSON_KEY_MAPPINGS = QStringLiteral("mappings");
const QString OrvPlatformReader::JSON_KEY_SPLITS = QStringLiteral("splits");
const QString OrvPlatformReader::JSON_KEY_DEFINITION = QStringLiteral("definition");
const QString OrvPlatformReader::JSON_KEY_IDENTITY = QStringLiteral("identity");
const QString OrvPlatformReader::JSON_KEY_INSTANCES = QStringLiteral("instances");
const QString OrvPlatformReader::JSON_KEY_VIEW = QStringLiteral("view");
const QString OrvPlatformReader::JSON_KEY_DATA = QStringLiteral("data");
const QString OrvPlatformReader::JSON_KEY_FAMILY = QStringLiteral("family");
const QString OrvPlatformReader::JSON_KEY_NAME = QStringLiteral("name");
const QString OrvPlatformReader::JSON_KEY_DESCRIPTION = QStringLiteral("description");
const QString OrvPlatformReader::JSON_KEY_INPUTS = QStringLiteral("inputs");
const QString OrvPlatformReader::JSON_KEY_OUTPUTS = QStringLiteral("outputs");
const QString OrvPlatformReader::JSON_KEY_ATTRIBUTES = QStringLiteral("attributes");
const QString OrvPlatformReader::JSON_KEY_PARAMETERS = QStringLiteral("parameters");
const QString OrvPlatformReader::JSON_KEY_SERVICES = QStringLiteral("services");
const QString OrvPlatformReader::JSON_KEY_TYPE = QStringLiteral("type");
const QString OrvPlatformReader::JSON_KEY_IP_ADDRESS = QStringLiteral("ipAddress");
const QString OrvPlatformReader::JSON_KEY_COMMAND_LINE = QStringLiteral("commandLine");
const QString OrvPlatformReader::JSON_KEY_HOSTNAME = QStringLiteral("hostname");
const QString OrvPlatformReader::JSON_KEY_MAC = QStringLiteral("mac");
const QString OrvPlatformReader::JSON_KEY_POSITION_X = QStringLiteral("positionX");
const QString OrvPlatformReader::JSON_KEY_POSITION_Y = QStringLiteral("positionY");
const QString OrvPlatformReader::JSON_KEY_POSITION_Z = QStringLiteral("positionZ");
const QString OrvPlatformReader::JSON_KEY_WIDTH = QStringLiteral("width");
const QString OrvPlatformReader::JSON_KEY_HEIGHT = QStringLiteral("height");
const QString OrvPlatformReader::JSON_KEY_IS_COLLAPSED = QStringLiteral("isCollapsed");
// In a link, 'from' names the end that owns the input and 'to' the end that owns the output. The
// view's functions take the two ends the other way round.
const QString OrvPlatformReader::JSON_KEY_FROM_AGENT = QStringLiteral("fromAgent");
const QString OrvPlatformReader::JSON_KEY_FROM_INPUT = QStringLiteral("fromInput");
const QString OrvPlatformReader::JSON_KEY_TO_AGENT = QStringLiteral("toAgent");
const QString OrvPlatformReader::JSON_KEY_TO_OUTPUT = QStringLiteral("toOutput");
const QString OrvPlatformReader::JSON_KEY_TASK_NAME = QStringLiteral("task_name");
const QString OrvPlatformReader::JSON_KEY_DURATION = QStringLiteral("duration");
const QString OrvPlatformReader::JSON_KEY_VALUE_TYPE = QStringLiteral("value_type");
const QString OrvPlatformReader::JSON_KEY_ENTRIES = QStringLiteral("entries");
const QString OrvPlatformReader::JSON_KEY_BRANCHES = QStringLiteral("branches");
const QString OrvPlatformReader::JSON_KEY_COMMAND = QStringLiteral("command");
const QString OrvPlatformReader::JSON_KEY_EASING = QStringLiteral("easing");
const QString OrvPlatformReader::JSON_KEY_EASING_FIRST_CONTROL_POINT = QStringLiteral("easingFirstControlPoint");
const QString OrvPlatformReader::JSON_KEY_EASING_SECOND_CONTROL_POINT = QStringLiteral("easingSecondControlPoint");
const QString OrvPlatformReader::JSON_KEY_RANGES = QStringLiteral("ranges");
// The trailing space belongs to the prefix: 'range 1' matches, 'ranges' does not.
const QString OrvPlatformReader::RANGE_KEY_PREFIX = QStringLiteral("range ");
// The place marker takes a number from 1 on, see _readTool().
const QString OrvPlatformReader::SYNCHRO_INPUT_NAME = QStringLiteral("sync_input_%1");

namespace {

// Goes to the log and not to the error list. The tool is still created, but links look their ends
// up by identity and cannot reach it.
const char* const s_orvplatformreader_missingToolIdentity =
    "Tool has not 'identity'. It cannot be used to trace its mappings during the import process. Therefore, "
    "mappings with this agent won't be loaded";

// 'platform' and 'agents' give 'platform.agents'. One arg() call fills both places, so a '%2'
// inside the path stays as it is; chained calls would replace it.
QString s_orvplatformreader_member(const QString& path, const QString& key)
{
    return QStringLiteral("%1.%2").arg(path, key);
}

// Adds the error and returns. The caller decides whether to skip the element or to go on with a
// fallback, so one bad entry does not stop the rest of the file from being read.
void s_orvplatformreader_report(QList<JsonDocumentError>& errors, const QString& message)
{
    errors.append(JsonDocumentError(message));
}

bool s_orvplatformreader_isFamily(const QString& family, const QString& legacyFamily)
{
    return family.compare(legacyFamily, Qt::CaseInsensitive) == 0;
}

/// Calls @p read with each object element of the array under @p key of @p parent and its path.
template <typename Read>
void s_orvplatformreader_forEachObject(const QJsonObject& parent, const QString& key, QList<JsonDocumentError>& errors,
                                       const QString& path, Read read)
{
    // An absent key counts as an empty list and passes silently. A key that is present but holds
    // null or an object is reported.
    if (!parent.contains(key))
        return;
    const QString arrayPath = s_orvplatformreader_member(path, key);
    const QJsonValue value = parent.value(key);
    if (!value.isArray()) {
        s_orvplatformreader_report(errors, QStringLiteral("%1 must be an array").arg(arrayPath));
        return;
    }
    const QJsonArray array = value.toArray();
    // A bad element is passed over and the others are still read: an object, a number and an
    // object give two calls of read and one error, for index 1.
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString elementPath = TarnelUtils::indexedPath(arrayPath, i);
        const QJsonValue element = array.at(i);
        if (element.isObject())
            read(element.toObject(), elementPath);
        else
            s_orvplatformreader_report(errors, QStringLiteral("%1 must be an object").arg(elementPath));
    }
}

/// A link message naming the link's ends as the file gives them.
QString s_orvplatformreader_linkMessage(const char* pattern, const QJsonObject& link, const QString& path)
{
    // toString() gives an empty text for an end that is missing or not a string, so even an
    // incomplete link can be described. All five places are filled in one call, which keeps a '%'
    // in a name from being taken for a place marker.
    return QString::fromLatin1(pattern).arg(path, link.value(OrvPlatformReader::JSON_KEY_FROM_AGENT).toString(),
                                            link.value(OrvPlatformReader::JSON_KEY_FROM_INPUT).toString(),
                                            link.value(OrvPlatformReader::JSON_KEY_TO_AGENT).toString(),
                                            link.value(OrvPlatformReader::JSON_KEY_TO_OUTPUT).toString());
}

/// The first free numbered variant of @p name among the classes of the root package, new ones included.
QString s_orvplatformreader_freeClassName(const OrvPlatformReader::State& state, Library* library, const QString& name)
{
    // Both sources have to be asked: the library for the classes it already holds, the state for
    // the agents' classes of this file that still wait for addClasses().
    return TarnelUtils::firstFreeNumberedName(name, [&state, library](const QString& candidate) {
        return (library->getClassWithPackageAndName(QString(), candidate) != nullptr) || state.isNewClassName(candidate);
    });
}

/// A new class of the agent framework's type, seeded with the name-based UUID of @p name.
Class* s_orvplatformreader_createClass(const OrvPlatformReader::State& state, Library* library, const QString& name)
{
    QString seed = TarnelUtils::generatePredictableUUID(name);
    // The library does not know the new classes yet: a seed one of them holds gives way to a random UUID.
    if (state.isNewClassUuid(seed))
        seed.clear();
    // The result is not checked here: the agent path asserts on it, the task path tests it and
    // skips the tool. The caller also has to bring the class to the library, either at once or
    // through State::newClasses.
    return library->createClass(ReservedClassType::ORV_CLASS, seed);
}

} // namespace


// The state answers for what one readPlatform() call has created but not yet handed over. This
// search looks at the root package alone, which is where the agents' new classes go.
bool OrvPlatformReader::State::isNewClassName(const QString& name) const
{
    for (const Class* classObject : newClasses) {
        if (classObject->package().isEmpty() && (classObject->name() == name))
            return true;
    }
    return false;
}

// Classes made for tasks are not found here: they go to the library as soon as they are made and
// are not put into newClasses.
bool OrvPlatformReader::State::isNewClassUuid(const QString& uuid) const
{
    for (const Class* classObject : newClasses) {
        if (classObject->uuid() == uuid)
            return true;
    }
    return false;
}

// Covers agents, tools and splitters alike, because a splitter's UUID must differ from those of
// all waiting instances. The comparison is exact, letter case included.
bool OrvPlatformReader::State::isNewInstanceUuid(const QString& uuid) const
{
    for (const SystemViewBaseInstance* instance : newInstances) {
        if (instance->uuid() == uuid)
            return true;
    }
    return false;
}

// newInstances mixes agents with tools and splitters, so the cast drops what is not a class
// instance and isAgent() drops class instances that are no agents. The agent being named is passed
// as @p except, so that its own name does not count as taken.
bool OrvPlatformReader::State::isNewAgentName(const QString& name, const SystemViewClassInstance* except) const
{
    for (SystemViewBaseInstance* instance : newInstances) {
        const auto* agent = qobject_cast<SystemViewClassInstance*>(instance);
        if ((agent != nullptr) && (agent != except) && agent->isAgent() && (agent->name() == name))
            return true;
    }
    return false;
}


// Works in a fixed order: agents, tools and splitters are gathered in the state, then classes and
// instances are handed over, and links are made last. Links depend on this order because their
// ends are looked up in the indexes that the earlier steps fill. Errors are collected in @p errors
// while everything that can be read is kept.
void OrvPlatformReader::readPlatform(SystemDocument* document, SystemView* view, const QJsonObject& platform,
                                     QList<JsonDocumentError>& errors, const QString& path)
{
    // The asserts state preconditions for the caller; a build with NDEBUG leaves them out and
    // would use the null pointer.
    assert(document != nullptr && "document");
    assert(view != nullptr && "view");
    // One state per call: identities of a file read earlier cannot be linked to from this one.
    State state;

    // Agents come before tools because a task must give way to an agent's class of the same name.
    // Read the other way round, the task would take the plain name and the agent the numbered one.
    s_orvplatformreader_forEachObject(platform, JSON_KEY_AGENTS, errors, path,
                                      [&](const QJsonObject& agent, const QString& agentPath) {
                                          // Capturing by reference holds because the loop calls
                                          // the lambda before it returns and does not keep it.
                                          _readAgent(state, document, view, agent, errors, agentPath);
                                      });
    if (platform.contains(JSON_KEY_INDIVIDUALS)) {
        const QJsonValue individuals = platform.value(JSON_KEY_INDIVIDUALS);
        if (individuals.isArray())
            qDebug() << "Platform file holds" << individuals.toArray().size() << "individuals: they are not imported";
        else
            s_orvplatformreader_report(errors, QStringLiteral("%1 must be an array")
                                                   .arg(s_orvplatformreader_member(path, JSON_KEY_INDIVIDUALS)));
    }
    s_orvplatformreader_forEachObject(platform, JSON_KEY_TOOLS, errors, path,
                                      [&](const QJsonObject& tool, const QString& toolPath) {
                                          _readTool(state, document, view, tool, errors, toolPath);
                                      });
    // _readSplitter() adds no errors, so it gets neither the list nor the element's path. An entry
    // that is not an object is still reported by the loop.
    s_orvplatformreader_forEachObject(platform, JSON_KEY_SPLITTERS, errors, path,
                                      [&](const QJsonObject& splitter, const QString&) {
                                          _readSplitter(state, view, splitter);
                                      });

    // The classes go first, since the instances added next refer to them.
    if (!state.newClasses.isEmpty())
        document->library()->addClasses(state.newClasses);
    if (!state.newInstances.isEmpty())
        view->addInstances(state.newInstances);

    // All mappings are made before the first split, whatever their order in the file. Both kinds
    // have the same four keys and share this code; the flag picks the array, the kind of link and
    // the message.
    for (const bool split : {false, true}) {
        s_orvplatformreader_forEachObject(
            platform, split ? JSON_KEY_SPLITS : JSON_KEY_MAPPINGS, errors, path,
            [&](const QJsonObject& entry, const QString& linkPath) {
                // The link is not in the view yet and belongs to this function until addLink() or
                // addSplit() accepts it. A null has already been reported by
                // _createPlatformLink(), so a second message here would only repeat it.
                SystemViewLink* link = _createPlatformLink(split, entry, view, state, errors, linkPath);
                if (link == nullptr)
                    return;
                if (!(split ? view->addSplit(link) : view->addLink(link))) {
                    // Refused by the view (the same link twice): it stays the reader's.
                    delete link;
                    s_orvplatformreader_report(
                        errors, s_orvplatformreader_linkMessage(split ? "%1: failed to create split from (%2, %3) to (%4, %5)"
                                                                      : "%1: failed to create mapping from (%2, %3) to (%4, %5)",
                                                                entry, linkPath));
                }
            });
    }
}


// Turns one agent entry into a class, an instance and an index entry, then adds the recorded hosts
// and what an internal agent keeps in its definition. A failure up to the creation of the instance
// drops the agent; problems found later are reported and the agent stays.
void OrvPlatformReader::_readAgent(State& state, SystemDocument* document, SystemView* view, const QJsonObject& agent,
                                   QList<JsonDocumentError>& errors, const QString& path)
{
    // An agent with no definition at all is passed over without an error, unlike one whose
    // definition has the wrong type.
    if (!agent.contains(JSON_KEY_DEFINITION))
        return;
    const QJsonValue definition = agent.value(JSON_KEY_DEFINITION);
    if (!definition.isObject()) {
        s_orvplatformreader_report(
            errors, QStringLiteral("%1 must be an object").arg(s_orvplatformreader_member(path, JSON_KEY_DEFINITION)));
        return;
    }

    // The class comes first because the instance takes its fallback name from it, and because the
    // class decides whether the instance may be turned into an agent.
    Class* classObject = _getOrCreatePlatformAgentClass(state, document->library(), definition.toObject(), errors, path);
    SystemViewClassInstance* instance = _createPlatformAgentInstance(state, document, view, classObject, agent, errors);
    if (instance == nullptr) {
        s_orvplatformreader_report(errors, QStringLiteral("%1 Failed to create agent").arg(path));
        return;
    }
    // The instance has to be in the list before the next agent is read, or two agents of one name
    // in the file would not notice each other.
    state.newInstances.append(instance);

    // The identity is the text that links give in 'fromAgent' and 'toAgent'. If two elements share
    // one, links reach the one read last.
    if (agent.contains(JSON_KEY_IDENTITY))
        state.identityIndex.insert(agent.value(JSON_KEY_IDENTITY).toString(), instance);
    else
        s_orvplatformreader_report(errors, QStringLiteral("%1.%2 is missing. Agent '%3' cannot be used to create mappings "
                                                          "during the import process. Therefore, mappings with this "
                                                          "agent won't be loaded")
                                               .arg(path, JSON_KEY_IDENTITY, instance->name()));

    if (agent.contains(JSON_KEY_INSTANCES)) {
        const QJsonValue records = agent.value(JSON_KEY_INSTANCES);
        if (records.isArray()) {
            for (const QJsonValue record : records.toArray()) {
                // An entry that is not an object is skipped silently; the objects are checked key
                // by key in _readEncounteredAgent().
                if (record.isObject())
                    _readEncounteredAgent(instance, record.toObject(), errors);
            }
        } else {
            s_orvplatformreader_report(
                errors, QStringLiteral("%1 must be an array").arg(s_orvplatformreader_member(path, JSON_KEY_INSTANCES)));
        }
    }

    // Internal agents read what their own kind keeps in the definition.
    if (auto* internalAgent = qobject_cast<SystemViewInternalAgentController*>(instance->controller()))
        internalAgent->updateInstanceDefinitionFromV3Json(definition.toObject());
}


// Returns the library's class for a built-in family and otherwise a new class, named from the
// definition or by the fallback. An ordinary class already in the library is not reused for an
// agent of the same name: the new class takes a numbered name instead.
Class* OrvPlatformReader::_getOrCreatePlatformAgentClass(State& state, Library* library, const QJsonObject& definition,
                                                         QList<JsonDocumentError>& errors, const QString& agentPath)
{
    assert(library != nullptr && "library");
    const QString definitionPath = s_orvplatformreader_member(agentPath, JSON_KEY_DEFINITION);

    // A built-in agent keeps the class the framework provides for it.
    const QString family = definition.value(JSON_KEY_FAMILY).toString();
    if (!family.isEmpty()) {
        // An empty UUID is treated as an ordinary family. If the library has no class for the
        // UUID, reading goes on below and the agent gets a new class of its own.
        const QString builtInClassUuid = ReservedAgentAndToolFamilies::convertInternalAgentFamily(family);
        if (!builtInClassUuid.isEmpty()) {
            if (Class* builtInClass = library->getClassWithUUID(builtInClassUuid))
                return builtInClass;
        }
    }

    // A name with nothing left once cleaned is no name at all.
    QString name = definition.value(JSON_KEY_NAME).toString();
    const QString cleanName = TarnelUtils::cleanPackageOrClassName(name);
    // A missing key and a value that is not a string end up here too, because toString() has
    // turned them into an empty text.
    if (cleanName.isEmpty()) {
        name = Class::FALLBACK_NAME;
        s_orvplatformreader_report(errors, QStringLiteral("%1.%2 is missing or empty. Name '%3' will be used instead")
                                               .arg(definitionPath, JSON_KEY_NAME, name));
    } else if (cleanName != name) {
        s_orvplatformreader_report(errors, QStringLiteral("%1 contains forbidden characters. Value '%2' is replaced by '%3'")
                                               .arg(s_orvplatformreader_member(definitionPath, JSON_KEY_NAME),
                                                    TarnelUtils::escapeNonSpaceWhitespaces(name), cleanName));
        name = cleanName;
    }

    // The classes of the earlier agents reach the library only after the tools: they count as taken too.
    const QString validName = s_orvplatformreader_freeClassName(state, library, name);
    // The new name does not disturb the links of the file, as they refer to agents by identity and
    // not by class name.
    if (validName != name)
        s_orvplatformreader_report(errors, QStringLiteral("%1.%2 Name '%3' is already used by another class. Class is "
                                                          "renamed '%4'")
                                               .arg(definitionPath, JSON_KEY_NAME, name, validName));

    // The class is created with the final name, because its UUID is derived from that name.
    Class* classObject = s_orvplatformreader_createClass(state, library, validName);
    assert(classObject != nullptr && "the agent framework's class type makes the class");
    // The list holds the class until readPlatform() passes it to the library. Once it is
    // initialised below, its name counts as taken for the agents and tasks that follow.
    state.newClasses.append(classObject);

    // The definition is rewritten under the keys of PackageOrClass. The name given is the free one
    // and not the file's, or the clash would come back, and the package is empty because the free
    // name was searched in the root package.
    QJsonObject json{{PackageOrClass::JSON_KEY_CLASSNAME, validName},
                     {PackageOrClass::JSON_KEY_PACKAGE, QString()},
                     {PackageOrClass::JSON_KEY_DEFINITION, _convertPlatformDefinition(definition)}};
    if (definition.contains(JSON_KEY_DESCRIPTION))
        json.insert(PackageOrClass::JSON_KEY_DESCRIPTION, definition.value(JSON_KEY_DESCRIPTION));
    // Problems in the definition are added to the same list under the agent's path, and the class
    // is returned in any case.
    classObject->initFromJsonObject(json, &errors, agentPath);
    return classObject;
}


// Inputs, outputs and services are passed on as they are, without a check, and left out when
// absent. Parameters lose their separate list and follow the attributes: attributes [a, b] and
// parameters [p] become attributes [a, b, p].
QJsonObject OrvPlatformReader::_convertPlatformDefinition(const QJsonObject& definition)
{
    QJsonObject converted;
    if (definition.contains(JSON_KEY_INPUTS))
        converted.insert(JSON_KEY_INPUTS, definition.value(JSON_KEY_INPUTS));
    if (definition.contains(JSON_KEY_OUTPUTS))
        converted.insert(JSON_KEY_OUTPUTS, definition.value(JSON_KEY_OUTPUTS));
    // toArray() gives an empty array for a value that is missing or of another type, so either
    // list may be absent. If both are empty, no 'attributes' key is written.
    QJsonArray attributes = definition.value(JSON_KEY_ATTRIBUTES).toArray();
    for (const QJsonValue parameter : definition.value(JSON_KEY_PARAMETERS).toArray())
        attributes.append(parameter);
    if (!attributes.isEmpty())
        converted.insert(JSON_KEY_ATTRIBUTES, attributes);
    if (definition.contains(JSON_KEY_SERVICES))
        converted.insert(JSON_KEY_SERVICES, definition.value(JSON_KEY_SERVICES));
    return converted;
}


// Makes the agent's instance and settles its name: first the definition's name or a fallback, then
// a numbered variant if another agent already has it. Returns null when the view makes no
// instance; otherwise the caller must put the result into newInstances.
SystemViewClassInstance* OrvPlatformReader::_createPlatformAgentInstance(State& state, SystemDocument* document,
                                                                         SystemView* view, Class* classObject,
                                                                         const QJsonObject& agent,
                                                                         QList<JsonDocumentError>& errors)
{
    assert(document != nullptr && "document");
    assert(view != nullptr && "view");
    assert(classObject != nullptr && "classObject");

    // This is the name as the file gives it, not the cleaned or numbered class name, so an agent
    // and its class can have different names.
    QString wantedName = agent.value(JSON_KEY_DEFINITION).toObject().value(JSON_KEY_NAME).toString();
    if (wantedName.isEmpty()) {
        // The class's default instance name is tried before the class name itself.
        wantedName = classObject->defaultInstanceName();
        if (wantedName.isEmpty())
            wantedName = classObject->name();
        s_orvplatformreader_report(
            errors, QStringLiteral("Definition of agent does not have a name. Agent is renamed '%1'").arg(wantedName));
    }

    SystemViewClassInstance* instance =
        view->createInstanceFromClass(document, classObject, false, QJsonObject(), QString(), true, wantedName);
    if (instance == nullptr)
        return nullptr;
    // This has to come before the name check, which applies to agents alone: an instance that is
    // still no agent here keeps its name even if an agent has the same one.
    if (classObject->instanceCanChangeIsAgent() && !instance->isAgent())
        instance->setisAgent(true);
    // Agent names are unique in a view. The agents of the file reach the view together,
    // after the last of them: each is compared with those read before it as well.
    if (instance->isAgent()) {
        // The view answers for the agents it already holds, the state for those read earlier from
        // this file. With two agents 'cam' in the file and none in the view, the first keeps 'cam'
        // and the second gets a numbered name.
        const QString uniqueName = TarnelUtils::firstFreeNumberedName(instance->name(), [&](const QString& name) {
            return view->isAgentNameAlreadyUsed(name) || state.isNewAgentName(name, instance);
        });
        if (uniqueName != instance->name())
            instance->setname(uniqueName);
    }
    if (instance->name() != wantedName)
        s_orvplatformreader_report(errors, QStringLiteral("An agent named '%1' is already defined. Agent is renamed '%2'")
                                               .arg(wantedName, instance->name()));

    // Agents take over both saved sizes. Tasks and splitters take their position alone, and for
    // other tools it depends on the family.
    _applyPlatformGeometry(instance, agent, true, true);
    return instance;
}


// Adds one host record to an agent. All four keys are checked before anything is created, so a
// record with several problems gives several errors and leaves no half-filled group behind.
void OrvPlatformReader::_readEncounteredAgent(SystemViewClassInstance* instance, const QJsonObject& record,
                                              QList<JsonDocumentError>& errors)
{
    assert(instance != nullptr && "instance");
    const QString className = (instance->classObject() != nullptr) ? instance->classObject()->name() : QString();
    bool valid = true;
    // Marks the record as bad without leaving the function, so that the remaining keys are still
    // checked and reported.
    const auto fail = [&](const QString& pattern, const QString& key) {
        s_orvplatformreader_report(errors, pattern.arg(className, key));
        valid = false;
    };
    // After a failure the returned text is empty; the function must go by the flag and not by the
    // text.
    const auto requiredText = [&](const QString& key) {
        if (!record.contains(key)) {
            fail(QStringLiteral("Failed to create %1 instance. The key '%2' is missing"), key);
            return QString();
        }
        const QJsonValue value = record.value(key);
        if (!value.isString())
            fail(QStringLiteral("Failed to create %1 instance. '%2' value is not a string"), key);
        else if (value.toString().isEmpty())
            fail(QStringLiteral("Failed to create %1 instance. '%2' value is empty"), key);
        return value.toString();
    };
    // An absent key yields an undefined value, which is not a string either. contains() therefore
    // tells a key that was not given, which is accepted, from one of the wrong type.
    const auto optionalText = [&](const QString& key) {
        const QJsonValue value = record.value(key);
        if (record.contains(key) && !value.isString())
            fail(QStringLiteral("Failed to create %1 instance. '%2' value is not a string"), key);
        return value.toString();
    };

    const QString ipAddress = requiredText(JSON_KEY_IP_ADDRESS);
    const QString commandLine = requiredText(JSON_KEY_COMMAND_LINE);
    const QString hostname = optionalText(JSON_KEY_HOSTNAME);
    const QString mac = optionalText(JSON_KEY_MAC);
    if (!valid)
        return;

    // The command line is registered within the group for its IP address and hostname, so the
    // group is needed first. If there is none, the record ends here without an error.
    EncounteredAgentsOnHost* group = instance->getOrCreateEncounteredAgentsOnHost(ipAddress, hostname);
    if (group == nullptr)
        return;
    instance->getOrCreateEncounteredAgentInfo(group, commandLine);
    group->setmacAddress(mac);
}


// Copies the saved position and size to the instance. Each key is optional: a missing one leaves
// the value the instance was created with. The flags @p width and @p height are false for elements
// that keep their own size in that direction.
void OrvPlatformReader::_applyPlatformGeometry(SystemViewBaseInstance* instance, const QJsonObject& holder, bool width,
                                               bool height)
{
    assert(instance != nullptr && "instance");
    const QJsonValue viewValue = holder.value(JSON_KEY_VIEW);
    if (!viewValue.isObject())
        return;
    const QJsonObject view = viewValue.toObject();
    if (view.contains(JSON_KEY_POSITION_X))
        instance->setx(view.value(JSON_KEY_POSITION_X).toDouble());
    if (view.contains(JSON_KEY_POSITION_Y))
        instance->sety(view.value(JSON_KEY_POSITION_Y).toDouble());
    if (view.contains(JSON_KEY_POSITION_Z))
        instance->setz(view.value(JSON_KEY_POSITION_Z).toDouble());
    // With the flag off, a saved width is ignored: a synchro tool saved 200 wide keeps the width
    // it was created with.
    if (width && view.contains(JSON_KEY_WIDTH))
        instance->setwidth(view.value(JSON_KEY_WIDTH).toDouble());
    // A collapsed box was saved at its collapsed height: the instance keeps its own.
    if (height && view.contains(JSON_KEY_HEIGHT) && !view.value(JSON_KEY_IS_COLLAPSED).toBool())
        instance->setheight(view.value(JSON_KEY_HEIGHT).toDouble());
}


// Sends a tool down one of three paths: a task becomes an instance of a class, a synchro tool gets
// its further inputs, and any other tool is made from its plugin alone. For the first two a failed
// creation adds nothing to @p errors; for the third it is reported there. Every path that succeeds
// adds the instance to newInstances.
void OrvPlatformReader::_readTool(State& state, SystemDocument* document, SystemView* view, const QJsonObject& tool,
                                  QList<JsonDocumentError>& errors, const QString& path)
{
    // A definition that is missing or not an object leaves the family empty, so the entry falls
    // through to the general path, where creation fails and is reported.
    const QJsonValue definitionValue = tool.value(JSON_KEY_DEFINITION);
    const QJsonObject definition = definitionValue.toObject();
    const QString family = definition.value(JSON_KEY_FAMILY).toString();
    const QString identity = tool.value(JSON_KEY_IDENTITY).toString();

    if (family == ReservedAgentAndToolFamilies::ORVPLATFORM_TASK) {
        SystemViewClassInstance* instance = _createPlatformTaskInstance(state, document, view, tool);
        if (instance == nullptr)
            return;
        // Links name a task by its identity; the index leads from it to the instance's UUID.
        if (!identity.isEmpty()) {
            // The task is indexed under its UUID and not under the file's identity. Its presence
            // in taskIndex is also what tells _createPlatformLink() to use the trigger input or
            // output of this end.
            state.taskIndex.insert(identity, instance->uuid());
            state.identityIndex.insert(instance->uuid(), instance);
        } else {
            qWarning() << s_orvplatformreader_missingToolIdentity;
        }
        state.newInstances.append(instance);
        return;
    }

    if (family == ReservedAgentAndToolFamilies::ORVPLATFORM_SYNCHRO) {
        SystemViewToolInstance* instance = _createPlatformToolInstance(view, tool);
        if (instance == nullptr)
            return;
        // Without a controller no inputs can be added, but the tool itself is kept.
        if (SystemViewToolInstanceController* controller = instance->controller()) {
            const QJsonValue inputs = definition.value(JSON_KEY_INPUTS);
            if (!definitionValue.isObject()) {
                qWarning() << "Synchro tool" << identity << "has no definition. A single input will be created by default";
            } else if (!inputs.isArray()) {
                qWarning() << "Synchro tool" << identity << "has no inputs. One will be created by default";
            } else {
                // The synchro tool has one input of its own.
                const qsizetype count = inputs.toArray().size();
                // Counting starts at 1 because the first input exists already: three inputs in the
                // file add 'sync_input_1' and 'sync_input_2', while none or one adds nothing. The
                // file's input names are not used, just their number.
                for (qsizetype i = 1; i < count; ++i) {
                    const QString name = SYNCHRO_INPUT_NAME.arg(i);
                    // An input that cannot be created is logged and the loop goes on, so the later
                    // ones keep their numbers.
                    if (controller->createIO(IOType::INPUT, name, IOValueType::TRIGGER, -1) == nullptr)
                        qWarning() << "Could not create input" << name << "for Synchro Tool" << identity;
                }
            }
        }
        state.newInstances.append(instance);
        if (identity.isEmpty())
            qWarning() << s_orvplatformreader_missingToolIdentity;
        else
            state.identityIndex.insert(identity, instance);
        return;
    }

    SystemViewToolInstance* instance = _createPlatformToolInstance(view, tool);
    if (instance == nullptr) {
        s_orvplatformreader_report(errors, QStringLiteral("%1 Failed to create tool %2")
                                               .arg(path, tool.contains(JSON_KEY_DEFINITION) ? family
                                                                                             : QStringLiteral("unknown")));
        return;
    }
    state.newInstances.append(instance);
    if (tool.contains(JSON_KEY_IDENTITY))
        state.identityIndex.insert(identity, instance);
    else
        qWarning() << s_orvplatformreader_missingToolIdentity;
}


// Makes a tool through the plugin for its family and applies the saved geometry. Null stands for a
// missing definition or family, an unsupported family, a missing plugin or an instance of the
// wrong kind. The result is not registered here: the caller puts it into newInstances.
SystemViewToolInstance* OrvPlatformReader::_createPlatformToolInstance(SystemView* view, const QJsonObject& tool)
{
    assert(view != nullptr && "view");
    const QJsonValue definitionValue = tool.value(JSON_KEY_DEFINITION);
    if (!definitionValue.isObject())
        return nullptr;
    const QJsonObject definition = definitionValue.toObject();
    const QString family = definition.value(JSON_KEY_FAMILY).toString();
    const QString lowerFamily = family.toLower();
    if (lowerFamily.isEmpty())
        return nullptr;

    // Plugins are found by an identifier and not by the family the file uses. A family without an
    // identifier is logged and dropped.
    const QString identifier = ReservedAgentAndToolFamilies::convertLegacyToolFamily(family);
    if (identifier.isEmpty()) {
        qWarning() << "Tool family" << family << "is not yet supported";
        return nullptr;
    }
    // The conversion comes before creation because the parameters are handed over while the
    // instance is being made.
    const QJsonObject parameters = _convertToolParameters(lowerFamily, definition, tool.value(JSON_KEY_DATA).toObject());

    // Stays null when the plugin is missing or the view makes nothing. The cast below then fails
    // as well, and all failures run to the same end, where deleting a null pointer does nothing.
    SystemViewBaseInstance* created = nullptr;
    if (BaseTarnelSystemViewToolPlugin* plugin = PluginManager::instance().getSystemViewToolPlugin(identifier))
        created = view->createInstanceFromToolPlugin(plugin, QString(), parameters.isEmpty(), parameters);
    else
        qWarning() << "Can not create instance - plugin" << identifier << "does not exist";

    if (auto* instance = qobject_cast<SystemViewToolInstance*>(created)) {
        using Families = ReservedAgentAndToolFamilies;
        // Branch, synchro and listen tools keep both sizes they were created with; motion, service
        // caller and snippet tools keep the height alone. A saved size of 300 by 80 therefore
        // gives a motion tool the width 300 and leaves a branch tool as it is.
        const bool fixedWidth = s_orvplatformreader_isFamily(lowerFamily, Families::ORVPLATFORM_BRANCH)
            || s_orvplatformreader_isFamily(lowerFamily, Families::ORVPLATFORM_SYNCHRO)
            || s_orvplatformreader_isFamily(lowerFamily, Families::ORVPLATFORM_LISTEN);
        const bool fixedHeight = fixedWidth || s_orvplatformreader_isFamily(lowerFamily, Families::ORVPLATFORM_MOTION)
            || s_orvplatformreader_isFamily(lowerFamily, Families::ORVPLATFORM_SERVICECALLER)
            || s_orvplatformreader_isFamily(lowerFamily, Families::ORVPLATFORM_SNIPPET);
        // The flags are inverted: these variables say what to keep, the function asks what to
        // apply.
        _applyPlatformGeometry(instance, tool, !fixedWidth, !fixedHeight);
        return instance;
    }
    // Another kind of instance (a group tool under that identifier) is in no group
    // and known to nobody yet.
    delete created;
    qWarning() << "Failed to create a tool instance of" << identifier;
    return nullptr;
}


// Turns the definition and data of a tool into the parameters its plugin receives. Writer, branch
// and motion tools are converted, other families get their data unchanged. An empty result does
// not stop the import: the tool is then created without parameters.
QJsonObject OrvPlatformReader::_convertToolParameters(const QString& family, const QJsonObject& definition,
                                                      const QJsonObject& data)
{
    using Families = ReservedAgentAndToolFamilies;
    const QJsonValue outputs = definition.value(JSON_KEY_OUTPUTS);

    if (s_orvplatformreader_isFamily(family, Families::ORVPLATFORM_WRITER)) {
        const QJsonArray outputArray = outputs.toArray();
        // The single output of a writer gives the type of its values. With no output, with two, or
        // with one that is not an object there is no clear type, and the data is dropped too.
        if (!outputs.isArray() || (outputArray.size() != 1) || !outputArray.first().isObject())
            return QJsonObject();
        const QString type = outputArray.first().toObject().value(JSON_KEY_TYPE).toString();
        if (type.isEmpty())
            return QJsonObject();
        // The keys of the data are dropped and the values kept: data {"a": 1, "b": 2} with the
        // output type T gives value_type T and entries [1, 2].
        QJsonArray entries;
        // QJsonObject keeps its keys in ascending order.
        for (auto it = data.begin(); it != data.end(); ++it)
            entries.append(it.value());
        return QJsonObject{{JSON_KEY_VALUE_TYPE, type}, {JSON_KEY_ENTRIES, entries}};
    }

    if (s_orvplatformreader_isFamily(family, Families::ORVPLATFORM_BRANCH)) {
        const QJsonArray outputArray = outputs.toArray();
        if (!outputs.isArray() || outputArray.isEmpty())
            return QJsonObject();
        // The branches are the names of the outputs. An output without a name is left out, so
        // outputs 'a', a nameless one and 'b' give two branches, 'a' and 'b'.
        QJsonArray branches;
        for (const QJsonValue output : outputArray) {
            const QString name = output.toObject().value(JSON_KEY_NAME).toString();
            if (!name.isEmpty())
                branches.append(name);
        }
        // Starting from a copy of the data passes its other keys on to the plugin; a 'branches'
        // key already in it is replaced by the list built here.
        QJsonObject parameters = data;
        parameters.insert(JSON_KEY_BRANCHES, branches);
        return parameters;
    }

    if (s_orvplatformreader_isFamily(family, Families::ORVPLATFORM_MOTION)) {
        QJsonObject parameters;
        if (definition.contains(JSON_KEY_NAME))
            parameters.insert(JSON_KEY_NAME, definition.value(JSON_KEY_NAME));
        // An absent key is left out altogether instead of being passed on as a null value. Keys of
        // the data that are neither listed here nor ranges do not reach the plugin.
        for (const QString& key : {JSON_KEY_COMMAND, JSON_KEY_DURATION, JSON_KEY_EASING,
                                   JSON_KEY_EASING_FIRST_CONTROL_POINT, JSON_KEY_EASING_SECOND_CONTROL_POINT}) {
            if (data.contains(key))
                parameters.insert(key, data.value(key));
        }
        // The separate range keys are gathered into one array and their keys dropped: 'range 1'
        // with r and 'range 2' with s become ranges [r, s].
        QJsonArray ranges;
        for (auto it = data.begin(); it != data.end(); ++it) {
            if (it.key().startsWith(RANGE_KEY_PREFIX))
                ranges.append(it.value());
        }
        // Written even without ranges, so the parameters of a motion tool are not empty, whatever
        // the data holds.
        parameters.insert(JSON_KEY_RANGES, ranges);
        return parameters;
    }

    // Task data also leaves here unchanged; _createPlatformTaskInstance() reads the task name and
    // the duration from it.
    return data;
}


// A task is made from a class and not from a plugin: this finds or creates the class named after
// the task and then makes an instance of it. A missing name, class or instance is logged, not
// added to an error list, and gives null. A new class goes to the library here, while the instance
// is left to the caller.
SystemViewClassInstance* OrvPlatformReader::_createPlatformTaskInstance(State& state, SystemDocument* document,
                                                                        SystemView* view, const QJsonObject& tool)
{
    assert(document != nullptr && "document");
    assert(view != nullptr && "view");
    const QJsonValue definitionValue = tool.value(JSON_KEY_DEFINITION);
    if (!definitionValue.isObject())
        return nullptr;
    const QJsonObject definition = definitionValue.toObject();
    const QString family = definition.value(JSON_KEY_FAMILY).toString().toLower();
    if (family != ReservedAgentAndToolFamilies::ORVPLATFORM_TASK)
        return nullptr;

    const QJsonObject parameters = _convertToolParameters(family, definition, tool.value(JSON_KEY_DATA).toObject());
    const QString taskName = parameters.value(JSON_KEY_TASK_NAME).toString();
    // A name with nothing left once cleaned is no name at all.
    const QString className = TarnelUtils::cleanPackageOrClassName(taskName);
    if (className.isEmpty()) {
        qWarning() << "The name of the task is missing in the orvplatform JSON. This Task Tool will be skipped.";
        return nullptr;
    }

    // Tasks of one name share one class: the library's class of that name, or one made for the first of them.
    Class* classObject = state.taskClasses.value(className);
    // taskClasses is keyed by the cleaned task name and not by the class's own name. A second task
    // 'Foo' beside an agent 'Foo' thus finds the numbered class of the first one; without the
    // index it would get yet another class.
    if (classObject == nullptr) {
        Library* library = document->library();
        if (!state.isNewClassName(className))
            classObject = library->getClassWithPackageAndName(QString(), className);
        if (classObject == nullptr) {
            // An agent's class of that name is not in the library yet: the task's class takes a numbered name.
            const QString name = s_orvplatformreader_freeClassName(state, library, className);
            if (name != className)
                qWarning() << "The class of the Task Tool" << taskName << "is named" << name
                           << "because an agent's class has its name";
            classObject = s_orvplatformreader_createClass(state, library, name);
            if (classObject != nullptr) {
                // The class is named before it is added, and added at once instead of waiting with
                // the agents' classes. From then on the library's own lookup covers it.
                classObject->setname(name);
                library->addClass(classObject);
            }
        }
        if (classObject == nullptr) {
            qWarning() << "Failed to create a class" << taskName << "associated to a Task Tool";
            return nullptr;
        }
        state.taskClasses.insert(className, classObject);
    }

    // Unlike an agent, a task is given no wanted name, and it goes through no check for a unique
    // agent name here.
    SystemViewClassInstance* instance =
        view->createInstanceFromClass(document, classObject, false, QJsonObject(), QString(), false, QString());
    if (instance == nullptr) {
        qWarning() << "Failed to create an instance of Task Tool" << taskName;
        return nullptr;
    }

    // A missing duration, or one that is not a whole number, reads as 0 and is set like any other.
    // A negative one, such as -5, leaves the instance's own value in place, and the log line shows
    // that value.
    const int duration = parameters.value(JSON_KEY_DURATION).toInt(0);
    if (duration < 0)
        qWarning() << "Invalid duration in the Task Tool. The default value will be used ("
                   << instance->simulationDuration() << ")";
    else
        instance->setsimulationDuration(duration);
    // Just the position is taken over; the task keeps the size it was created with.
    _applyPlatformGeometry(instance, tool, false, false);
    return instance;
}


// Creates a splitter from its identity and position. An entry without an identity could not be
// named by any link and is skipped without a message.
void OrvPlatformReader::_readSplitter(State& state, SystemView* view, const QJsonObject& splitter)
{
    assert(view != nullptr && "view");
    const QString identity = splitter.value(JSON_KEY_IDENTITY).toString();
    if (identity.isEmpty())
        return;
    // The identity becomes the instance's UUID when free. The view only knows the instances
    // already in it: those of this file are checked here.
    QString uuid = identity.trimmed().toLower();
    // If two splitters of the file share an identity, the first takes it as its UUID, provided the
    // view has no such instance, and the second draws new UUIDs until one is free in both places.
    while (state.isNewInstanceUuid(uuid) || (view->getInstanceByUuid(uuid) != nullptr))
        uuid = TarnelUtils::generateUUID();
    SystemViewBaseInstance* instance =
        view->createInstanceForTool(ReservedAgentAndToolFamilies::SPLITTER, uuid, true, QJsonObject());
    if (instance == nullptr)
        return;
    _applyPlatformGeometry(instance, splitter, false, false);
    state.newInstances.append(instance);
    // Indexed under the identity as the file spells it, before trimming and lower-casing, because
    // that is the text links give. The lookup also works when the instance had to take another
    // UUID.
    state.identityIndex.insert(identity, instance);
}


// Finds both ends of a link with their input and output, asks the view whether they may be joined,
// and creates the link. It stops at the first problem, and every null it returns has been
// reported. The link is not in the view yet: the caller adds it or deletes it.
SystemViewLink* OrvPlatformReader::_createPlatformLink(bool split, const QJsonObject& link, SystemView* view,
                                                       const State& state, QList<JsonDocumentError>& errors,
                                                       const QString& path)
{
    assert(view != nullptr && "view");
    // A key that is missing and one whose value is not a string both read as an empty name and
    // give the same error.
    const auto readName = [&](const QString& key) {
        const QString name = link.value(key).toString();
        if (name.isEmpty())
            s_orvplatformreader_report(errors, QStringLiteral("%1.%2 is empty or not defined").arg(path, key));
        return name;
    };
    // An identity is tried as a task first. For a task the index gives the UUID, and the UUID
    // gives the instance; for anything else the identity leads to the instance directly.
    const auto findInstance = [&](const QString& key, const QString& identity, bool* isTask) {
        SystemViewBaseInstance* instance = nullptr;
        const auto task = state.taskIndex.constFind(identity);
        *isTask = (task != state.taskIndex.constEnd());
        instance = state.identityIndex.value(*isTask ? task.value() : identity);
        if (instance == nullptr)
            s_orvplatformreader_report(errors, QStringLiteral("%1.%2 Instance '%3' not found").arg(path, key, identity));
        return instance;
    };

    // A owns the input, B the output.
    const QString fromAgent = readName(JSON_KEY_FROM_AGENT);
    if (fromAgent.isEmpty())
        return nullptr;
    bool aIsTask = false;
    // This end is resolved before the other one is even read, so a link with two unknown ends is
    // reported for 'fromAgent' alone.
    SystemViewBaseInstance* a = findInstance(JSON_KEY_FROM_AGENT, fromAgent, &aIsTask);
    if (a == nullptr)
        return nullptr;
    const QString toAgent = readName(JSON_KEY_TO_AGENT);
    if (toAgent.isEmpty())
        return nullptr;
    bool bIsTask = false;
    SystemViewBaseInstance* b = findInstance(JSON_KEY_TO_AGENT, toAgent, &bIsTask);
    if (b == nullptr)
        return nullptr;

    const QString fromInput = readName(JSON_KEY_FROM_INPUT);
    if (fromInput.isEmpty())
        return nullptr;
    // A task is joined at its trigger input whatever name the file gives, although that name must
    // not be empty. Other instances are searched for an input of that name.
    SystemViewBaseIO* input = aIsTask ? a->getTriggerInput() : a->getIO(SystemViewIOSubType::INPUT, fromInput, false);
    if (input == nullptr) {
        s_orvplatformreader_report(errors, QStringLiteral("%1.%2 Instance '%3' does not have an input named '%4'")
                                               .arg(path, JSON_KEY_FROM_INPUT, fromAgent, fromInput));
        return nullptr;
    }
    const QString toOutput = readName(JSON_KEY_TO_OUTPUT);
    if (toOutput.isEmpty())
        return nullptr;
    // The same rule holds at the output end: the trigger output for a task, a search by name for
    // the rest.
    SystemViewBaseIO* output = bIsTask ? b->getTriggerOutput() : b->getIO(SystemViewIOSubType::OUTPUT, toOutput, false);
    if (output == nullptr) {
        s_orvplatformreader_report(errors, QStringLiteral("%1.%2 Instance '%3' does not have an output named '%4'")
                                               .arg(path, JSON_KEY_TO_OUTPUT, toAgent, toOutput));
        return nullptr;
    }

    SystemViewLink* created = nullptr;
    // The output end goes first in these calls: an entry from (A, in) to (B, out) is joined as B's
    // out to A's in. The view is asked before the link is made, so a refusal leaves nothing to
    // delete.
    if (split) {
        if (!view->canCreateSplit(b, output, a, input)) {
            s_orvplatformreader_report(
                errors, s_orvplatformreader_linkMessage("%1: can not create split from (%2, %3) to (%4, %5)", link, path));
            return nullptr;
        }
        created = SystemViewLink::createSplit(b, output, a, input);
    } else {
        if (!view->canCreateLink(b, output, a, input)) {
            s_orvplatformreader_report(
                errors, s_orvplatformreader_linkMessage("%1: can not create mapping from (%2, %3) to (%4, %5)", link, path));
            return nullptr;
        }
        created = SystemViewLink::createLink(b, output, a, input);
    }
    // The view's consent does not rule out a null from the create function, so this case gets its
    // own message before the null is returned.
    if (created == nullptr)
        s_orvplatformreader_report(errors, s_orvplatformreader_linkMessage(
                                               split ? "%1: failed to create split from (%2, %3) to (%4, %5)"
                                                     : "%1: failed to create mapping from (%2, %3) to (%4, %5)",
                                               link, path));
    return created;
}
