// JSON form of class instances inside a saved system view, the clipboard and undo snapshots.

#include "systemviewclassinstance.h"

#include <QDebug>
#include <QJsonArray>

#include <QMetaEnum>

#include <algorithm>
#include <limits>
#include <utility>
#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewinternalagentconfig.h>
#include <TarnelFramework/document/views/systemviewinternalagentcontroller.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewjsonmembers_p.h>
#include <TarnelFramework/document/views/systemviewpatternjsoncache_p.h>
#include <TarnelFramework/handler/systemdocumenthelpers.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelutils.h>

// These texts are the saved format itself. Renaming one makes initFromJsonObject pass over the
// member in data saved earlier, without any error, because a key that is not found counts as an
// optional member left out.
const QString SystemViewClassInstance::JSON_KEY_CLASS = QStringLiteral("class");
const QString SystemViewClassInstance::JSON_KEY_COLOR = QStringLiteral("color");
const QString SystemViewClassInstance::JSON_KEY_ICON = QStringLiteral("icon");
const QString SystemViewClassInstance::JSON_KEY_SIMULATION_TIME = QStringLiteral("simulationTime");
const QString SystemViewClassInstance::JSON_KEY_COMMENT = QStringLiteral("comment");
const QString SystemViewClassInstance::JSON_KEY_AGENT = QStringLiteral("agent");
const QString SystemViewClassInstance::JSON_KEY_AGENT_INSTANCES = QStringLiteral("instances");
const QString SystemViewClassInstance::JSON_KEY_AGENT_INSTANCE_UUID = QStringLiteral("uuid");
// Decides what else an entry holds. An attached one is saved with its custom arguments at most,
// any other with its full command line, IP address, host name and, when known, MAC address.
const QString SystemViewClassInstance::JSON_KEY_AGENT_INSTANCE_ATTACHED_TO_TARNEL = QStringLiteral("isAttachedToTarnel");
const QString SystemViewClassInstance::JSON_KEY_AGENT_INSTANCE_COMMAND_LINE_CUSTOM_ARGUMENTS =
    QStringLiteral("commandLineCustomArguments");
const QString SystemViewClassInstance::JSON_KEY_AGENT_INSTANCE_COMMAND_LINE = QStringLiteral("commandLine");
const QString SystemViewClassInstance::JSON_KEY_AGENT_INSTANCE_IP = QStringLiteral("ip");
const QString SystemViewClassInstance::JSON_KEY_AGENT_INSTANCE_HOSTNAME = QStringLiteral("hostname");
const QString SystemViewClassInstance::JSON_KEY_AGENT_INSTANCE_MAC = QStringLiteral("mac");
const QString SystemViewClassInstance::JSON_KEY_DATA = QStringLiteral("data");
const QString SystemViewClassInstance::JSON_KEY_PATTERN_MEMBERS = QStringLiteral("patternMembers");
const QString SystemViewClassInstance::JSON_KEY_PATTERN_MEMBER_PATTERN_UUID = QStringLiteral("patternUUID");
const QString SystemViewClassInstance::JSON_KEY_PATTERN_MEMBER_INSTANCE_UUID = QStringLiteral("instanceUUID");
const QString SystemViewClassInstance::JSON_KEY_PATTERN_MEMBER_OVERRIDES = QStringLiteral("overrides");

namespace {

// Problems are collected, not thrown, so that reading can go on with a fallback value or the next
// entry. A null list means that the messages are dropped; the fallback is applied all the same.
void s_classInstanceJsonError(QList<JsonDocumentError>* errors, const QString& message)
{
    if (errors != nullptr)
        errors->append(JsonDocumentError(message));
}

// A colour or icon number: 0 when it is not a number, and (with an error) when it names no value. The
// element's path is built for the message only.
template<typename Enum, typename Path>
int s_classInstanceJsonEnumValue(const QJsonValue& value, QList<JsonDocumentError>* errors, const Path& path)
{
    // A text or a number with a fraction, such as 2.5, is read as 0 here and then looked up like
    // any other 0.
    const qint64 read = value.toInteger(0);
    const QMetaEnum metaEnum = QMetaEnum::fromType<Enum>();
    // The range is tested on the 64-bit number, before the cast. Otherwise 4294967297 would be cut
    // down to 1 and pass for the enum's value 1.
    if ((read >= std::numeric_limits<int>::min()) && (read <= std::numeric_limits<int>::max())
        && (metaEnum.valueToKey(static_cast<int>(read)) != nullptr))
        return static_cast<int>(read);
    s_classInstanceJsonError(errors, QStringLiteral("%1 value '%2' is unknown. It is set to 0").arg(path()).arg(read));
    return 0;
}

// Order of the saved hosts: name, then IP address, then MAC address, letter case ignored.
bool s_classInstanceJsonHostBefore(const EncounteredAgentsOnHost* a, const EncounteredAgentsOnHost* b)
{
    // Neither host is tested for null: _exportAgentInstances drops the groups without a host
    // before it sorts with this function.
    const Host* hostA = a->host();
    const Host* hostB = b->host();
    // The first field that differs decides. Addresses are compared as text, not as numbers, so one
    // that ends in 10 comes before one that ends in 9 when the rest is equal.
    for (const auto& [left, right] : {qMakePair(hostA->hostName(), hostB->hostName()),
                                       qMakePair(hostA->ipAddress(), hostB->ipAddress()),
                                       qMakePair(hostA->macAddress(), hostB->macAddress())}) {
        const int order = left.compare(right, Qt::CaseInsensitive);
        if (order != 0)
            return order < 0;
    }
    // Two hosts equal in all three fields are not before each other in either direction, as a sort
    // requires. The stable sort then leaves them in the order of the list.
    return false;
}

// An entry of "agent.instances" as read, before it is checked for duplicates.
struct ClassInstanceJsonAgentEntry
{
    // An entry without the member counts as not attached, and so must give an IP address and a
    // command line.
    bool attached = false;
    // Chooses how the record is found or created at the end of _readAgentSection: by UUID and
    // command line, or by command line alone.
    bool hasUuid = false;
    QString uuid;
    QString ip;
    QString hostname;
    QString mac;
    // May be empty after reading for an attached entry; _readAgentSection then builds it from the
    // controller's program.
    QString commandLine;
};

// IOs the instance has beyond its class's (added for its agent): optional, "inputs" and "outputs" as name and type.
const QString s_classInstanceJsonAgentIOs = QStringLiteral("agentIOs");
const QString s_classInstanceJsonAgentInputs = QStringLiteral("inputs");
const QString s_classInstanceJsonAgentOutputs = QStringLiteral("outputs");

} // namespace


// Writing ------------------------------------------------------------------------

QJsonObject SystemViewClassInstance::exportToJsonObject(bool includeChildren) const
{
    // The base class's object has to come first, because later steps take members out of it again:
    // the UUID and position of a pattern root, and the children of an instance of a pattern class.
    QJsonObject json = SystemViewBaseResizableGroupWithImplicitIOsInstance::exportToJsonObject(includeChildren);
    if (isPatternRoot()) {
        for (const QString& key : {JSON_KEY_UUID, JSON_KEY_X, JSON_KEY_Y, JSON_KEY_Z})
            json.remove(key);
    } else {
        if (_classObject == nullptr) {
            // Usable without its class: keep what it was an instance of, so that saving still works.
            qWarning().noquote() << QStringLiteral("Class of instance (uuid=%1) has been destroyed: written with the "
                                                   "UUID of its last class %2")
                                        .arg(uuid(), _classUuid);
        }
        // Taken from the stored UUID, not from _classObject, which may be null here.
        json.insert(JSON_KEY_CLASS, _classUuid);
        // Colour and icon are written only when set on the instance itself. When the key is
        // absent, initFromJsonObject does not call the setter, so the value does not become
        // explicit by saving and loading.
        if (_colorIsExplicit)
            json.insert(JSON_KEY_COLOR, _color);
        if (_iconIsExplicit)
            json.insert(JSON_KEY_ICON, _icon);
    }
    json.insert(JSON_KEY_SIMULATION_TIME, _simulationDuration);
    if (!_comment.isEmpty())
        json.insert(JSON_KEY_COMMENT, _comment);
    QJsonObject agentIOs;
    for (const auto& [key, list] : {std::pair{&s_classInstanceJsonAgentInputs, &_agentInputs},
                                    std::pair{&s_classInstanceJsonAgentOutputs, &_agentOutputs}}) {
        QJsonArray array;
        // The lists can hold null entries. They are skipped, and a list with nothing else in it
        // gets no key at all.
        for (const SystemViewIO* io : list->toList()) {
            if (io != nullptr)
                array.append(io->exportToJson());
        }
        if (!array.isEmpty())
            agentIOs.insert(*key, array);
    }
    if (!agentIOs.isEmpty())
        json.insert(s_classInstanceJsonAgentIOs, agentIOs);
    // The object is written even when it is empty, because its presence is what makes the reader
    // call setisAgent(true). An agent with no known instances is saved as an empty "agent" object;
    // leaving it out would load it as a plain instance.
    if (_isAgent) {
        QJsonObject agent;
        const QJsonArray instances = _exportAgentInstances();
        if (!instances.isEmpty())
            agent.insert(JSON_KEY_AGENT_INSTANCES, instances);
        json.insert(JSON_KEY_AGENT, agent);
    }
    if (_controller != nullptr) {
        const QJsonObject data = _controller->exportData();
        if (!data.isEmpty())
            json.insert(JSON_KEY_DATA, data);
    }
    // An instance of a pattern class stores how its children differ from the pattern's, not the children.
    if (!isPatternRoot() && (_classObject != nullptr) && _classObject->hasPattern()
        && json.value(JSON_KEY_CHILDREN).isArray()) {
        // With the class destroyed this branch is not entered, since there is no pattern to
        // compare with, and the children stay in the object in full.
        const QJsonArray children = json.value(JSON_KEY_CHILDREN).toArray();
        if (!children.isEmpty()) {
            const QJsonObject pattern = SystemViewPatternJsonScope::patternJson(_classObject->pattern());
            if (!pattern.contains(JSON_KEY_CHILDREN))
                qWarning() << "Pattern has no children key BUT our instance has children";
            const QJsonArray patternChildren = pattern.value(JSON_KEY_CHILDREN).toArray();
            // Without children in the pattern there is nothing to compare with, so no member list
            // is written, yet the children are still removed below.
            if (!patternChildren.isEmpty())
                json.insert(JSON_KEY_PATTERN_MEMBERS,
                            SystemDocumentHelpers::computePatternMembers(patternChildren, children));
        }
        json.remove(JSON_KEY_CHILDREN);
    }
    return json;
}


QJsonArray SystemViewClassInstance::_exportAgentInstances() const
{
    // A separate list of pointers, so that sorting does not reorder _allEncounteredAgentsOnHost.
    QList<EncounteredAgentsOnHost*> groups;
    for (EncounteredAgentsOnHost* group : _allEncounteredAgentsOnHost) {
        // The attached group is left out here because it is put in front after the sort, whatever
        // its host is called. It is also the one group that may be written without a host, as its
        // entries do not use it.
        if ((group != nullptr) && (group != _encounteredAgentsOnHostAttachedToTarnel) && (group->host() != nullptr))
            groups.append(group);
    }
    // Sorting makes the saved text depend on the hosts and not on the order in which they were
    // met, so that an unchanged view gives the same output.
    std::stable_sort(groups.begin(), groups.end(), s_classInstanceJsonHostBefore);
    if (_encounteredAgentsOnHostAttachedToTarnel != nullptr)
        groups.prepend(_encounteredAgentsOnHostAttachedToTarnel);

    QJsonArray array;
    for (EncounteredAgentsOnHost* group : std::as_const(groups)) {
        const bool attached = (group == _encounteredAgentsOnHostAttachedToTarnel);
        // Started afresh for each group: the same command line on two hosts is written twice, but
        // only once per host. _readAgentSection applies a similar rule when it reads the entries
        // back.
        QStringList written;
        for (EncounteredAgentInfo* record : group->encounteredAgentsInfoAsReference()) {
            const QString commandLine = record->commandLine();
            const bool alreadyWritten = std::any_of(written.begin(), written.end(), [&commandLine](const QString& other) {
                return TarnelUtils::commandLinesEqual(commandLine, other);
            });
            if (alreadyWritten) {
                qDebug().noquote() << QStringLiteral("Skipping export of instance because command line (%1) is "
                                                     "already exported for another instance of the same agent.")
                                          .arg(commandLine);
                continue;
            }
            // The first record with a given command line is the one kept, with its UUID; later
            // equal ones are left out.
            written.append(commandLine);
            QJsonObject entry{{JSON_KEY_AGENT_INSTANCE_UUID, record->uuid()},
                              {JSON_KEY_AGENT_INSTANCE_ATTACHED_TO_TARNEL, attached}};
            if (attached) {
                // The rest of the command line is rebuilt from the controller's program and the network settings.
                const QString customArguments = SystemViewInternalAgentConfig::getCommandLineCustomArguments(commandLine);
                if (!customArguments.isEmpty())
                    entry.insert(JSON_KEY_AGENT_INSTANCE_COMMAND_LINE_CUSTOM_ARGUMENTS, customArguments);
            } else {
                // The reader refuses an entry that is not attached when its command line or IP
                // address is missing or empty, so both are written without a condition.
                entry.insert(JSON_KEY_AGENT_INSTANCE_COMMAND_LINE, commandLine);
                entry.insert(JSON_KEY_AGENT_INSTANCE_IP, group->host()->ipAddress());
                entry.insert(JSON_KEY_AGENT_INSTANCE_HOSTNAME, group->host()->hostName());
                // Left out when unknown. The reader then tells hosts apart by IP address and host
                // name instead.
                if ((record->host() != nullptr) && !record->host()->macAddress().isEmpty())
                    entry.insert(JSON_KEY_AGENT_INSTANCE_MAC, record->host()->macAddress());
            }
            array.append(entry);
        }
    }
    return array;
}


// Reading ------------------------------------------------------------------------

void SystemViewClassInstance::initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors,
                                                 const QString& jsonPath)
{
    // The class must be set before reading: _initPatternGeometry and _readAgentSection use it
    // without a test. In a build with NDEBUG the assertion is gone and the requirement remains.
    assert(_classObject != nullptr && "_classObject");
    // Must run before _initPatternGeometry, which compares the geometry the instance has by then
    // with the pattern's and replaces it.
    SystemViewBaseResizableGroupWithImplicitIOsInstance::initFromJsonObject(json, errors, jsonPath);
    _initPatternGeometry();
    // Joins with a dot: for the key "color" under a path "a.b" it gives "a.b.color".
    const auto keyPath = [&jsonPath](const QString& key) { return QStringLiteral("%1.%2").arg(jsonPath, key); };

    // Each member is looked up once, among the members taken for the instance being read when there is
    // one (see SystemViewJsonMembersScope): every look-up in the object searches its keys, comparing strings.
    if (const QJsonValue member = SystemViewJsonMembersScope::value(json, JSON_KEY_COLOR); !member.isUndefined()) {
        // An unknown number still leads to a call of the setter, with 0, so the member counts as
        // given.
        const int value = s_classInstanceJsonEnumValue<SystemDocumentColor::Value>(
            member, errors, [&keyPath]() { return keyPath(JSON_KEY_COLOR); });
        setcolor(static_cast<SystemDocumentColor::Value>(value));
    }
    if (const QJsonValue member = SystemViewJsonMembersScope::value(json, JSON_KEY_ICON); !member.isUndefined()) {
        const int value = s_classInstanceJsonEnumValue<SystemDocumentIcon::Value>(
            member, errors, [&keyPath]() { return keyPath(JSON_KEY_ICON); });
        seticon(static_cast<SystemDocumentIcon::Value>(value));
    }

    if (const QJsonValue member = SystemViewJsonMembersScope::value(json, JSON_KEY_SIMULATION_TIME);
        !member.isUndefined()) {
        // A value that is not a whole number is replaced by the default before the range check, so
        // it is not reported as out of bounds while the default itself is in range.
        const qint64 read = member.toInteger(DEFAULT_SIMULATION_DURATION);
        // The clamp works on 64 bits, so a huge number becomes the maximum instead of wrapping in
        // the cast. A saved -5 becomes 0.
        setsimulationDuration(static_cast<int>(std::clamp<qint64>(read, 0, MAXIMUM_SIMULATION_DURATION)));
        // Compares with the value the member holds after the setter, so the message gives what is
        // really in use.
        if (_simulationDuration != read) {
            s_classInstanceJsonError(errors, QStringLiteral("%1 value '%2' is out of bounds. It is set to %3")
                                                 .arg(keyPath(JSON_KEY_SIMULATION_TIME))
                                                 .arg(read)
                                                 .arg(_simulationDuration));
        }
    }

    // A member that is not a text reads as an empty comment, without an error.
    if (const QJsonValue member = SystemViewJsonMembersScope::value(json, JSON_KEY_COMMENT); !member.isUndefined())
        setcomment(member.toString());

    // Comes before the IOs added for the agent and the controller's data, since this call may turn
    // the instance into an agent.
    if (const QJsonValue member = SystemViewJsonMembersScope::value(json, JSON_KEY_AGENT); !member.isUndefined())
        _readAgentSection(member, errors, jsonPath);

    // IOs added for the agent: those the class or the instance already has are left out.
    if (const QJsonValue agentIOs = SystemViewJsonMembersScope::value(json, s_classInstanceJsonAgentIOs);
        !agentIOs.isUndefined()) {
        const QString agentIOsPath = keyPath(s_classInstanceJsonAgentIOs);
        // No return is needed after the error: the conversion to an object below gives an empty
        // one, both lists are then undefined and the loop does nothing.
        if (!agentIOs.isObject())
            s_classInstanceJsonError(errors, QStringLiteral("%1 must be an object").arg(agentIOsPath));
        for (const auto& [key, type] : {std::pair{&s_classInstanceJsonAgentInputs, IOType::INPUT},
                                        std::pair{&s_classInstanceJsonAgentOutputs, IOType::OUTPUT}}) {
            const QJsonValue list = agentIOs.toObject().value(*key);
            if (list.isUndefined())
                continue;
            const QString listPath = QStringLiteral("%1.%2").arg(agentIOsPath, *key);
            if (!list.isArray()) {
                s_classInstanceJsonError(errors, QStringLiteral("%1 must be an array").arg(listPath));
                continue;
            }
            const QJsonArray array = list.toArray();
            for (qsizetype index = 0; index < array.size(); ++index) {
                // An entry that is not an object becomes an empty one, whose name is empty, so the
                // test below covers both cases.
                const QJsonObject io = array.at(index).toObject();
                const QString name = io.value(SystemViewBaseIO::JSON_KEY_NAME).toString();
                if (name.isEmpty()) {
                    s_classInstanceJsonError(
                        errors, QStringLiteral("%1[%2] must be an object with a name").arg(listPath).arg(index));
                    continue;
                }
                // Left out without an error. Entries taken earlier in the same list have already
                // gone through addAgentIO, so a repeated name is caught too. The look-up is by
                // type, so an input and an output may share a name.
                if (((_classObject != nullptr) && (_classObject->getIO(type, name) != nullptr))
                    || (getAgentIO(type, name) != nullptr))
                    continue;
                const IOValueType::Value valueType =
                    IOValueType::enumFromString(io.value(SystemViewBaseIO::JSON_KEY_TYPE).toString());
                // Tested after the name, so an entry whose IO exists already is passed over
                // whatever its type says.
                if (valueType == IOValueType::UNKNOWN) {
                    s_classInstanceJsonError(
                        errors, QStringLiteral("%1[%2] has no known type").arg(listPath).arg(index));
                    continue;
                }
                if (SystemViewIO* agentIO = createAgentIO(type, name, valueType))
                    addAgentIO(agentIO, -1);
            }
        }
    }

    // Everything after this return is for instances with a controller. A member that concerns
    // other instances must be read above it.
    if (_controller == nullptr)
        return;
    if (const QJsonValue data = SystemViewJsonMembersScope::value(json, JSON_KEY_DATA); !data.isUndefined()) {
        if (data.isObject())
            _controller->updateFromData(data.toObject(), true);
        else
            s_classInstanceJsonError(errors, QStringLiteral("%1 must be an object").arg(keyPath(JSON_KEY_DATA)));
    }
}


void SystemViewClassInstance::_initPatternGeometry()
{
    // A pattern root keeps the geometry it has read, being itself the source of it. The class is
    // used without a test, which initFromJsonObject's assertion covers.
    if (isPatternRoot() || !_classObject->hasPattern())
        return;
    // A pattern instance always takes the geometry of its pattern.
    const double previousWidth = width();
    // Taken before the call below, which overwrites all three values.
    const double previousHeight = height();
    const double previousScale = contentScale();
    // The null error list keeps problems in the pattern's geometry from being reported again for
    // each of its instances.
    _initGeometryFromJson(SystemViewPatternJsonScope::patternJson(_classObject->pattern()), nullptr, QString());
    // The comparison allows for rounding, so a size that differs only in its last digits does not
    // mark the document as changed.
    if (!qFuzzyCompare(width(), previousWidth) || !qFuzzyCompare(height(), previousHeight)
        || !qFuzzyCompare(contentScale(), previousScale)) {
        qWarning() << "Pattern instance geometry has changed - it does not match the geometry of the pattern.";
        SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
    }
}


// A section refused as a whole returns before the agent flag is touched. Past that point entries
// are judged one by one: a bad one is reported and skipped, and the others are still loaded.
void SystemViewClassInstance::_readAgentSection(const QJsonValue& value, QList<JsonDocumentError>* errors,
                                                const QString& jsonPath)
{
    // Built for a message only: most agents of a file have an empty section.
    const auto path = [&jsonPath]() { return QStringLiteral("%1.%2").arg(jsonPath, JSON_KEY_AGENT); };
    if (!value.isObject()) {
        s_classInstanceJsonError(errors, QStringLiteral("%1 must be an object").arg(path()));
        return;
    }
    // Either permission is enough: a class whose instances are agents by default accepts the
    // section even if the flag can not be changed.
    if (!_classObject->instanceCanChangeIsAgent() && !_classObject->instanceIsAgentByDefault()) {
        s_classInstanceJsonError(errors, QStringLiteral("%1 instance can not be an agent").arg(path()));
        return;
    }
    // Done before the entries are read, because the name goes into defaultCommandLine for each of
    // them. The class's default instance name is preferred, then the class's own name.
    if (name().isEmpty()) {
        const QString newName = _classObject->defaultInstanceName().isEmpty() ? _classObject->name()
                                                                             : _classObject->defaultInstanceName();
        setname(newName);
        s_classInstanceJsonError(errors, QStringLiteral("%1 does not have a name. It is renamed %2").arg(path(), name()));
    }
    // Comes before _controller is read below, so that the cast sees the controller the instance
    // has as an agent.
    if (!_isAgent)
        setisAgent(true);

    // An internal agent always has a record to start: its controller makes one when the file gives none.
    auto* internalAgentController = qobject_cast<SystemViewInternalAgentController*>(_controller);
    // Captured by reference, so the lambda below sees the value at the time of each call, not the
    // one it starts with.
    bool entryTaken = false;
    const auto attachWhenNoEntryTaken = [this, &entryTaken, internalAgentController]() {
        // The second look at _controller makes sure that the pointer taken earlier is still this
        // instance's controller when the call is made.
        if (!entryTaken && (internalAgentController != nullptr) && (_controller == internalAgentController))
            internalAgentController->_attachInstanceToTarnel();
    };

    const QJsonObject agent = value.toObject();
    // An absent list is normal and gives no error, unlike one of the wrong type below.
    if (!agent.contains(JSON_KEY_AGENT_INSTANCES)) {
        attachWhenNoEntryTaken();
        return;
    }
    const QString instancesPath = QStringLiteral("%1.%2").arg(path(), JSON_KEY_AGENT_INSTANCES);
    const QJsonValue instancesValue = agent.value(JSON_KEY_AGENT_INSTANCES);
    if (!instancesValue.isArray()) {
        s_classInstanceJsonError(errors, QStringLiteral("%1 must be an array").arg(instancesPath));
        attachWhenNoEntryTaken();
        return;
    }

    // Command lines taken so far, for finding duplicates: one list for the attached entries and
    // one for each other host.
    QStringList attachedCommandLines;
    QHash<QString, QStringList> commandLinesByHost;
    const QJsonArray instances = instancesValue.toArray();
    for (qsizetype index = 0; index < instances.size(); ++index) {
        const QString entryPath = TarnelUtils::indexedPath(instancesPath, index);
        const auto entryKeyPath = [&entryPath](const QString& key) { return QStringLiteral("%1.%2").arg(entryPath, key); };
        const QJsonValue entryValue = instances.at(index);
        if (!entryValue.isObject()) {
            s_classInstanceJsonError(errors, QStringLiteral("%1 must be an object").arg(entryPath));
            continue;
        }
        const QJsonObject object = entryValue.toObject();
        ClassInstanceJsonAgentEntry entry;
        // Only ever goes from true to false. It is tested after all fields have been read, so one
        // pass reports all the problems of an entry.
        bool accepted = true;
        const auto refuse = [&accepted, errors](const QString& message) {
            s_classInstanceJsonError(errors, message);
            accepted = false;
        };
        // Reads an optional text; every problem is reported, even after an earlier refusal.
        const auto readText = [&object, &entryKeyPath, &refuse](const QString& key, QString* text) {
            // False means absent or of the wrong type. Callers that need the member test for the
            // key again, so that a wrong type is not reported as missing as well.
            if (!object.contains(key))
                return false;
            const QJsonValue field = object.value(key);
            if (!field.isString()) {
                refuse(QStringLiteral("%1 must be a string").arg(entryKeyPath(key)));
                return false;
            }
            *text = field.toString();
            return true;
        };

        // Has to be read first: the checks of the IP address and command line below depend on
        // whether the entry is attached.
        if (object.contains(JSON_KEY_AGENT_INSTANCE_ATTACHED_TO_TARNEL)) {
            const QJsonValue field = object.value(JSON_KEY_AGENT_INSTANCE_ATTACHED_TO_TARNEL);
            if (field.isBool())
                entry.attached = field.toBool();
            else
                refuse(QStringLiteral("%1 must be a boolean").arg(entryKeyPath(JSON_KEY_AGENT_INSTANCE_ATTACHED_TO_TARNEL)));
        }
        if (readText(JSON_KEY_AGENT_INSTANCE_IP, &entry.ip)) {
            if (entry.ip.isEmpty() && !entry.attached)
                refuse(QStringLiteral("%1 is empty").arg(entryKeyPath(JSON_KEY_AGENT_INSTANCE_IP)));
        } else if (!object.contains(JSON_KEY_AGENT_INSTANCE_IP) && !entry.attached) {
            refuse(QStringLiteral("%1 is missing").arg(entryKeyPath(JSON_KEY_AGENT_INSTANCE_IP)));
        }
        // Used only for an attached entry that has no full command line.
        QString customArguments;
        readText(JSON_KEY_AGENT_INSTANCE_COMMAND_LINE_CUSTOM_ARGUMENTS, &customArguments);
        if (readText(JSON_KEY_AGENT_INSTANCE_COMMAND_LINE, &entry.commandLine)) {
            if (entry.commandLine.isEmpty() && !entry.attached)
                refuse(QStringLiteral("%1 is empty").arg(entryKeyPath(JSON_KEY_AGENT_INSTANCE_COMMAND_LINE)));
            else if (!entry.commandLine.isEmpty() && entry.attached)
                // Attached entries are saved with their custom arguments only: the file will change.
                SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
        } else if (!object.contains(JSON_KEY_AGENT_INSTANCE_COMMAND_LINE) && !entry.attached) {
            refuse(QStringLiteral("%1 is missing").arg(entryKeyPath(JSON_KEY_AGENT_INSTANCE_COMMAND_LINE)));
        }
        // The UUID may be absent, but one that is present must not be empty, since it would then
        // be used to look up the record.
        entry.hasUuid = readText(JSON_KEY_AGENT_INSTANCE_UUID, &entry.uuid);
        if (entry.hasUuid && entry.uuid.isEmpty())
            refuse(QStringLiteral("%1 is empty").arg(entryKeyPath(JSON_KEY_AGENT_INSTANCE_UUID)));
        // The results are not needed because both are optional; a value that is not a text still
        // refuses the entry.
        readText(JSON_KEY_AGENT_INSTANCE_HOSTNAME, &entry.hostname);
        readText(JSON_KEY_AGENT_INSTANCE_MAC, &entry.mac);
        if (!accepted)
            continue;

        // The command line of an attached entry is rebuilt by the internal agent's
        // controller; without one there is nothing to start, hence no record.
        if (internalAgentController != nullptr) {
            if (entry.attached) {
                const QString executable =
                    TarnelUtils::ensureIsInQuotes(internalAgentController->defaultExecutablePath());
                // With custom arguments only, the line is the quoted program followed by them: a
                // program "agent" and the arguments --verbose give "agent" --verbose. A full
                // command line keeps its arguments and has its program replaced.
                if (entry.commandLine.isEmpty())
                    entry.commandLine = customArguments.isEmpty()
                                            ? executable
                                            : QStringLiteral("%1 %2").arg(executable, customArguments);
                else
                    entry.commandLine = TarnelUtils::updateCommandLineExe(entry.commandLine, executable);
            }
            // Applied to entries of other hosts too, and before the search for duplicates, which
            // therefore compares the final command lines.
            entry.commandLine =
                SystemViewInternalAgentConfig::defaultCommandLine(entry.commandLine, name(), entry.attached);
        }
        // Reached by an attached entry without a command line when there is no internal controller
        // to build one; an entry that is not attached was refused above in that case.
        if (entry.commandLine.isEmpty()) {
            s_classInstanceJsonError(
                errors, QStringLiteral("%1: Skipping instance attached to Tarnel because it has no command line")
                            .arg(entryPath));
            continue;
        }

        // Looking up a new host creates its empty list, and the reference lets the append below
        // reach it. The MAC address is preferred as the key, so two entries with the same MAC
        // share a list even if their IP addresses differ.
        QStringList& previous =
            entry.attached
                ? attachedCommandLines
                : commandLinesByHost[entry.mac.isEmpty() ? _keyByIpAndHost(entry.ip, entry.hostname) : entry.mac];
        const bool duplicate = std::any_of(previous.begin(), previous.end(), [&entry](const QString& other) {
            return TarnelUtils::commandLinesEqual(entry.commandLine, other);
        });
        if (duplicate) {
            const QString message = entry.attached ? QStringLiteral("%1: Skipping instance because another instance "
                                                                    "attached to Tarnel has the same command line (%2)")
                                                   : QStringLiteral("%1: Skipping instance because another instance "
                                                                    "attached to the same host has the same command "
                                                                    "line (%2)");
            s_classInstanceJsonError(errors, message.arg(entryPath, entry.commandLine));
            continue;
        }
        // Noted before the record is made, so a later equal entry counts as a duplicate even if no
        // record results from this one.
        previous.append(entry.commandLine);

        EncounteredAgentsOnHost* group = entry.attached ? getOrCreateEncounteredAgentsOnHostAttachedToTarnel()
                                                        : getOrCreateEncounteredAgentsOnHost(entry.ip, entry.hostname);
        group->setmacAddress(entry.mac);
        EncounteredAgentInfo* record = entry.hasUuid
                                           ? _getOrCreateEncounteredAgentInfo(group, entry.uuid, entry.commandLine)
                                           : getOrCreateEncounteredAgentInfo(group, entry.commandLine);
        // Definitions come from the network, never from the file.
        if (record != nullptr) {
            record->loadDefinitionFromJson(QJsonObject());
            // Set only when a record exists. If every entry was refused or skipped, an internal
            // agent still gets its own record from the call below.
            entryTaken = true;
        }
    }
    // Also covers an empty list, for which the loop does not run.
    attachWhenNoEntryTaken();
}
