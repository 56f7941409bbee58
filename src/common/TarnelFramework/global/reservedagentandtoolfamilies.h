#ifndef RESERVEDAGENTANDTOOLFAMILIES_H
#define RESERVEDAGENTANDTOOLFAMILIES_H

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <TarnelFramework/tarnelframework_export.h>

class SystemViewBaseInstance;

/**
 * @brief Identifiers that documents, plug-ins and the editor must agree on: tool
 * identifiers, the families and class UUIDs of the agent framework's own agents,
 * the packages and names of its classes, toolbar groups, and the tool identifiers
 * of the previous product generation that imported files still carry.
 *
 * Values are stored in documents and must be reproduced exactly, the two
 * malformed previous-generation service identifiers included. Stateless; every
 * function is safe from any thread.
 */
class TARNELFRAMEWORK_EXPORT ReservedAgentAndToolFamilies
{
public:
    // Tool identifiers (the uuid of the tool plug-in, stored by every tool instance).
    static const QString BRANCH;
    static const QString CONTAINER;
    static const QString COUNTER;
    static const QString HALT_RUN;
    static const QString LAUNCH_RUN;
    static const QString EVENT;
    static const QString IMAGE;
    static const QString MICROPHONE;
    static const QString MOTION;
    static const QString OBSERVER;
    static const QString ORVSCRIPT;
    static const QString SERVICECALLER;
    static const QString SERVICEOBSERVER;
    static const QString SNIPPET;
    static const QString SPEAKER;
    static const QString SPLITTER;
    static const QString SYNCHRO;
    static const QString TEXT;
    static const QString TIMER;
    static const QString VIDEO;
    static const QString WRITER;
    static const QString LISTEN_OLD;
    static const QString TALK_OLD;

    // Families of the agent framework's own agents and the classes standing for them.
    static const QString ORV;
    static const QString ORV_CLASS_UUID;
    static const QString KAFKA;
    static const QString KAFKA_CLASS_UUID;
    static const QString MQTT;
    static const QString MQTT_CLASS_UUID;
    static const QString PROXY;
    static const QString PROXY_CLASS_UUID;
    static const QString RECORDER;
    static const QString RECORDER_CLASS_UUID;
    static const QString TOPIC;
    static const QString TOPIC_CLASS_UUID;
    static const QString FMU;
    static const QString FMU_CLASS_UUID;
    static const QString ZENOH;
    static const QString ZENOH_CLASS_UUID;
    static const QString FILE;
    static const QString FILES;

    static const QString ASSESSMENT_CORE_CLASS_UUID;
    static const QString ASSESSMENT_UI_CLASS_UUID;
    static const QString ASSESSMENT_QUESTIONNAIRE_CLASS_UUID;

    static const QString PROXY_MOCK_AGENT;
    static const QString RECORDER_MOCK_AGENT;

    // Packages and classes of the agent framework's own agents.
    static const QString ORVALINK_PACKAGE;
    static const QString ORVALINK_ASSESSMENT_PACKAGE;
    static const QString ORVALINK_DATA_PACKAGE;
    static const QString ORVALINK_NETWORK_PACKAGE;
    static const QString ORV_CLASS_NAME;
    static const QString ORV_FQN;
    static const QString ORVSCRIPT_CLASS_NAME;
    static const QString ORVSCRIPT_FQN;
    static const QString RECORDER_CLASS_NAME;
    static const QString RECORDER_FQN;
    /// The network agent and the script runner, never shown as agents of a system.
    static const QStringList AGENTS_TO_FILTER;

    // Tool identifiers of the previous product generation.
    static const QString ORVPLATFORM_OBSERVER;
    static const QString ORVPLATFORM_WRITER;
    static const QString ORVPLATFORM_SERVICECALLER;
    static const QString ORVPLATFORM_SERVICEOBSERVER;
    static const QString ORVPLATFORM_MOTION;
    static const QString ORVPLATFORM_IMAGE;
    static const QString ORVPLATFORM_BRANCH;
    static const QString ORVPLATFORM_COUNTER;
    static const QString ORVPLATFORM_SYNCHRO;
    static const QString ORVPLATFORM_TIMER;
    static const QString ORVPLATFORM_EVENT;
    static const QString ORVPLATFORM_SNIPPET;
    static const QString ORVPLATFORM_EAR;
    static const QString ORVPLATFORM_LISTEN;
    static const QString ORVPLATFORM_TALK;
    static const QString ORVPLATFORM_VIDEO;
    static const QString ORVPLATFORM_SPLITTER;
    static const QString ORVPLATFORM_TASK;

    // Default toolbar groups.
    static constexpr unsigned int TOOLBARGROUP_FIRST = 0;
    static constexpr unsigned int TOOLBARGROUP_BUSINESS_PROCESS = 10;
    static constexpr unsigned int TOOLBARGROUP_GATEWAYS = 20;
    static constexpr unsigned int TOOLBARGROUP_MULTIMEDIA = 30;

    /// The class UUID standing for an agent of the ORV, KAFKA, MQTT, PROXY, RECORDER or
    /// TOPIC family (any case); empty for any other family.
    static QString convertInternalAgentFamily(const QString& family);

    /// The current tool identifier of a previous-generation one (any case), in lower case;
    /// empty for an unknown one and for the splitter and task, which have no successor.
    static QString convertLegacyToolFamily(const QString& family);

    /// TALK_OLD and LISTEN_OLD (exactly) become MICROPHONE and SPEAKER; anything else is kept.
    static QString retroCompatibility(const QString& toolId);

    /// Whether @p definition is an agent definition whose "family" is a mock agent's.
    static bool isMockAgentDefinition(const QJsonObject& definition);
    /// True only for a tool instance whose tool identifier is BRANCH, SPLITTER or SYNCHRO exactly.
    static bool isBranch(const SystemViewBaseInstance* instance);
    static bool isSplitter(const SystemViewBaseInstance* instance);
    static bool isSynchro(const SystemViewBaseInstance* instance);

    /**
     * @brief Whether an agent of class @p className in @p package may be shown among a
     * system's agents: false for the names of AGENTS_TO_FILTER (exact). The class name
     * comes from what a running agent publishes; an empty one is accepted with a warning.
     */
    static bool filterAcceptsAgent(const QString& package, const QString& className);
};

#endif // RESERVEDAGENTANDTOOLFAMILIES_H
