#ifndef ORVPLATFORMREADER_H
#define ORVPLATFORMREADER_H

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/tarnelframework_export.h>

class Class;
class Library;
class SystemDocument;
class SystemView;
class SystemViewBaseInstance;
class SystemViewClassInstance;
class SystemViewLink;
class SystemViewToolInstance;

/**
 * @brief Reader of the "platform" object of a previous-generation platform file
 * ("orvplatform") into the first main view of a new document.
 *
 * Agents become library classes (or reuse a built-in class) and agent instances,
 * tools become instances of the current tool plug-ins (task tools become
 * instances of a library class), splitters become splitter instances, and
 * mappings and splits become links. SystemDocumentHandler::loadDocumentFromTarnelV3PlatformJson()
 * is the entry point; the operations below are public so that they can be
 * exercised one by one.
 *
 * Problems are appended to the caller's error list and reading goes on; tool
 * problems that the list does not show are logged as warnings. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT OrvPlatformReader
{
public:
    OrvPlatformReader() = delete;

    // Root and "platform" objects.
    static const QString JSON_KEY_SNIPPETS;
    static const QString JSON_KEY_CHRONOBOARD;
    static const QString JSON_KEY_PLATFORM;
    static const QString JSON_KEY_AGENTS;
    static const QString JSON_KEY_INDIVIDUALS;
    static const QString JSON_KEY_TOOLS;
    static const QString JSON_KEY_SPLITTERS;
    static const QString JSON_KEY_MAPPINGS;
    static const QString JSON_KEY_SPLITS;

    // Agents, tools and splitters.
    static const QString JSON_KEY_DEFINITION;
    static const QString JSON_KEY_IDENTITY;
    static const QString JSON_KEY_INSTANCES;
    static const QString JSON_KEY_VIEW;
    static const QString JSON_KEY_DATA;

    // Definition objects.
    static const QString JSON_KEY_FAMILY;
    static const QString JSON_KEY_NAME;
    static const QString JSON_KEY_DESCRIPTION;
    static const QString JSON_KEY_INPUTS;
    static const QString JSON_KEY_OUTPUTS;
    static const QString JSON_KEY_ATTRIBUTES;
    static const QString JSON_KEY_PARAMETERS;
    static const QString JSON_KEY_SERVICES;
    static const QString JSON_KEY_TYPE;

    // Instance records of an agent.
    static const QString JSON_KEY_IP_ADDRESS;
    static const QString JSON_KEY_COMMAND_LINE;
    static const QString JSON_KEY_HOSTNAME;
    static const QString JSON_KEY_MAC;

    // "view" objects.
    static const QString JSON_KEY_POSITION_X;
    static const QString JSON_KEY_POSITION_Y;
    static const QString JSON_KEY_POSITION_Z;
    static const QString JSON_KEY_WIDTH;
    static const QString JSON_KEY_HEIGHT;
    static const QString JSON_KEY_IS_COLLAPSED;

    // Links.
    static const QString JSON_KEY_FROM_AGENT;
    static const QString JSON_KEY_FROM_INPUT;
    static const QString JSON_KEY_TO_AGENT;
    static const QString JSON_KEY_TO_OUTPUT;

    // Data of tools, in the previous generation and as the current tool plug-ins read it.
    static const QString JSON_KEY_TASK_NAME;
    static const QString JSON_KEY_DURATION;
    static const QString JSON_KEY_VALUE_TYPE;
    static const QString JSON_KEY_ENTRIES;
    static const QString JSON_KEY_BRANCHES;
    static const QString JSON_KEY_COMMAND;
    static const QString JSON_KEY_EASING;
    static const QString JSON_KEY_EASING_FIRST_CONTROL_POINT;
    static const QString JSON_KEY_EASING_SECOND_CONTROL_POINT;
    static const QString JSON_KEY_RANGES;
    /// Data keys of a motion tool's ranges begin with it ("range 1", "range 2"...).
    static const QString RANGE_KEY_PREFIX;
    /// Names of the inputs a synchro tool gets beyond its default one ("sync_input_1"...).
    static const QString SYNCHRO_INPUT_NAME;

    /// What one import collects before it hands it to the library and the view.
    struct State
    {
        /// Classes made for agents, in order; added to the library after the tools and splitters.
        QList<Class*> newClasses;
        /// Agent, tool and splitter instances, in order; added to the view together.
        QList<SystemViewBaseInstance*> newInstances;
        /// Identity of an agent, tool or splitter (for a task: its instance UUID) to its instance.
        QHash<QString, SystemViewBaseInstance*> identityIndex;
        /// Identity of a task tool to its instance's UUID.
        QHash<QString, QString> taskIndex;
        /// Cleaned task name to the class its tasks share.
        QHash<QString, Class*> taskClasses;

        /// Whether a new class of the root package, not yet in the library, has @p name.
        bool isNewClassName(const QString& name) const;
        /// Whether a new class, not yet in the library, has @p uuid.
        bool isNewClassUuid(const QString& uuid) const;
        /// Whether a new instance, not yet in the view, has @p uuid.
        bool isNewInstanceUuid(const QString& uuid) const;
        /// Whether a new agent instance, not yet in the view, has @p name (@p except aside).
        bool isNewAgentName(const QString& name, const SystemViewClassInstance* except) const;
    };

    /**
     * @brief Reads a "platform" object at @p path into @p view (the first main view
     * of @p document): agents, tools and splitters, then their classes go to the
     * library and their instances to the view, then mappings and splits.
     */
    static void readPlatform(SystemDocument* document, SystemView* view, const QJsonObject& platform,
                             QList<JsonDocumentError>& errors, const QString& path);

    // Agents and their classes ---------------------------------------------------------

    /// One element of "agents" at @p path.
    static void _readAgent(State& state, SystemDocument* document, SystemView* view, const QJsonObject& agent,
                           QList<JsonDocumentError>& errors, const QString& path);
    /// The built-in class of the definition's family, else a new class (appended to the new classes).
    static Class* _getOrCreatePlatformAgentClass(State& state, Library* library, const QJsonObject& definition,
                                                 QList<JsonDocumentError>& errors, const QString& agentPath);
    /// The class definition of an agent definition: "inputs", "outputs", "attributes" then "parameters", "services".
    static QJsonObject _convertPlatformDefinition(const QJsonObject& definition);
    /// The agent instance of @p agent, of class @p classObject; null when the view makes none.
    static SystemViewClassInstance* _createPlatformAgentInstance(State& state, SystemDocument* document,
                                                                 SystemView* view, Class* classObject,
                                                                 const QJsonObject& agent,
                                                                 QList<JsonDocumentError>& errors);
    /// One record of the machines where @p instance (not null) was seen.
    static void _readEncounteredAgent(SystemViewClassInstance* instance, const QJsonObject& record,
                                      QList<JsonDocumentError>& errors);
    /// Position, and width and height when asked, from the "view" object of @p holder.
    static void _applyPlatformGeometry(SystemViewBaseInstance* instance, const QJsonObject& holder, bool width,
                                       bool height);

    // Tools and splitters ----------------------------------------------------------------

    /// One element of "tools" at @p path.
    static void _readTool(State& state, SystemDocument* document, SystemView* view, const QJsonObject& tool,
                          QList<JsonDocumentError>& errors, const QString& path);
    /// The instance of a tool of a legacy family through the current tool plug-in; null without one.
    static SystemViewToolInstance* _createPlatformToolInstance(SystemView* view, const QJsonObject& tool);
    /// The data of a new tool instance from a tool's legacy @p family, @p definition and @p data.
    static QJsonObject _convertToolParameters(const QString& family, const QJsonObject& definition,
                                              const QJsonObject& data);
    /// The instance of the library class a task tool names (made at once when missing); null on failure.
    static SystemViewClassInstance* _createPlatformTaskInstance(State& state, SystemDocument* document,
                                                                SystemView* view, const QJsonObject& tool);
    /// One element of "splitters".
    static void _readSplitter(State& state, SystemView* view, const QJsonObject& splitter);

    // Links ------------------------------------------------------------------------------

    /// The link of an element of "mappings" (@p split false) or "splits" at @p path; null on failure.
    static SystemViewLink* _createPlatformLink(bool split, const QJsonObject& link, SystemView* view,
                                               const State& state, QList<JsonDocumentError>& errors,
                                               const QString& path);
};

#endif // ORVPLATFORMREADER_H
