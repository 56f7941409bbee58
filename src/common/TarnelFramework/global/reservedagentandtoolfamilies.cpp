/*
 * Defines the reserved identifier strings and the lookups over them: family to class UUID, older
 * tool identifier to current one, and tests on agents and tool instances. The two convert
 * functions ignore the case of their input, while the other lookups compare exactly, so an
 * identifier in unknown spelling should be converted before it is tested. The functions read the
 * constants when called, so they give right answers only once the constants of this file have been
 * initialised; they must not be called from the initialiser of a static object in another file.
 */
#include "reservedagentandtoolfamilies.h"

#include <algorithm>

#include <TarnelFramework/document/views/systemviewtoolinstance.h>

#include <QDebug>
#include <QHash>

// The composite names below are built from the packages and class names defined
// before them in this file: constants of one file are initialised in the order of
// their definitions, those of different files in no guaranteed order. The
// separator is the one of fully qualified names (PackageOrElement::SUB_PACKAGE_SEPARATOR),
// repeated here for that reason.
namespace {
// Joins the composite names below and is also what filterAcceptsAgent uses to take them apart, so
// both sides must share this text. Were it defined after them it would still be empty, and ORV_FQN
// would become "orvalink::networkOrv".
const QString s_reservedSubPackageSeparator = QStringLiteral("::");
} // namespace

const QString ReservedAgentAndToolFamilies::BRANCH = QStringLiteral("com.orvalink.tarnel.tool.branch");
const QString ReservedAgentAndToolFamilies::CONTAINER = QStringLiteral("com.orvalink.tarnel.tool.container");
const QString ReservedAgentAndToolFamilies::COUNTER = QStringLiteral("com.orvalink.tarnel.tool.counter");
const QString ReservedAgentAndToolFamilies::HALT_RUN = QStringLiteral("com.orvalink.tarnel.tool.haltrun");
const QString ReservedAgentAndToolFamilies::LAUNCH_RUN = QStringLiteral("com.orvalink.tarnel.tool.launchrun");
const QString ReservedAgentAndToolFamilies::EVENT = QStringLiteral("com.orvalink.tarnel.tool.event");
const QString ReservedAgentAndToolFamilies::IMAGE = QStringLiteral("com.orvalink.tarnel.tool.image");
const QString ReservedAgentAndToolFamilies::MICROPHONE = QStringLiteral("com.orvalink.tarnel.tool.microphone");
const QString ReservedAgentAndToolFamilies::MOTION = QStringLiteral("com.orvalink.tarnel.tool.motion");
const QString ReservedAgentAndToolFamilies::OBSERVER = QStringLiteral("com.orvalink.tarnel.tool.observer");
const QString ReservedAgentAndToolFamilies::ORVSCRIPT = QStringLiteral("com.orvalink.tarnel.tool.orvscript");
const QString ReservedAgentAndToolFamilies::SERVICECALLER = QStringLiteral("com.orvalink.tarnel.tool.servicecaller");
const QString ReservedAgentAndToolFamilies::SERVICEOBSERVER = QStringLiteral("com.orvalink.tarnel.tool.serviceobserver");
const QString ReservedAgentAndToolFamilies::SNIPPET = QStringLiteral("com.orvalink.tarnel.tool.snippet");
const QString ReservedAgentAndToolFamilies::SPEAKER = QStringLiteral("com.orvalink.tarnel.tool.speaker");
const QString ReservedAgentAndToolFamilies::SPLITTER = QStringLiteral("com.orvalink.tarnel.tool.splitter");
const QString ReservedAgentAndToolFamilies::SYNCHRO = QStringLiteral("com.orvalink.tarnel.tool.synchro");
const QString ReservedAgentAndToolFamilies::TEXT = QStringLiteral("com.orvalink.tarnel.tool.text");
const QString ReservedAgentAndToolFamilies::TIMER = QStringLiteral("com.orvalink.tarnel.tool.timer");
const QString ReservedAgentAndToolFamilies::VIDEO = QStringLiteral("com.orvalink.tarnel.tool.video");
const QString ReservedAgentAndToolFamilies::WRITER = QStringLiteral("com.orvalink.tarnel.tool.writer");
// Same texts as ORVPLATFORM_LISTEN and ORVPLATFORM_TALK below. retroCompatibility uses this pair
// and convertLegacyToolFamily the other, so both pairs have to stay equal for the two functions to
// agree.
const QString ReservedAgentAndToolFamilies::LISTEN_OLD = QStringLiteral("com.orvalink.tarnel.tool.listen");
const QString ReservedAgentAndToolFamilies::TALK_OLD = QStringLiteral("com.orvalink.tarnel.tool.talk");

// The only family here whose class UUID equals the family itself; in the pairs that follow, the
// two differ and must not be interchanged. Comparisons do not normalise hyphens, so a hyphenated
// spelling of the same UUID would not match.
const QString ReservedAgentAndToolFamilies::ORV = QStringLiteral("27D9171748894A4C90D3573FD8289CF1");
const QString ReservedAgentAndToolFamilies::ORV_CLASS_UUID = QStringLiteral("27D9171748894A4C90D3573FD8289CF1");
const QString ReservedAgentAndToolFamilies::KAFKA = QStringLiteral("D09737E3E86E43479E776F3E95053DF6");
const QString ReservedAgentAndToolFamilies::KAFKA_CLASS_UUID = QStringLiteral("535A36B9A4F34B7DAD5794516889EB7A");
const QString ReservedAgentAndToolFamilies::MQTT = QStringLiteral("F0C59DD9F2BA441AAD5FEF57B3F433F3");
const QString ReservedAgentAndToolFamilies::MQTT_CLASS_UUID = QStringLiteral("D42A966E11324A978755ED8E9BD26B9F");
const QString ReservedAgentAndToolFamilies::PROXY = QStringLiteral("CA2FFA9FAABE4781A21E590FABEABC67");
const QString ReservedAgentAndToolFamilies::PROXY_CLASS_UUID = QStringLiteral("48879EBE0FBC48D8B429F11510954D9B");
const QString ReservedAgentAndToolFamilies::RECORDER = QStringLiteral("406089B492A3467DBB36C2A68D59F95A");
const QString ReservedAgentAndToolFamilies::RECORDER_CLASS_UUID = QStringLiteral("55190A8257C647DEB74CBAD744F8DDA6");
const QString ReservedAgentAndToolFamilies::TOPIC = QStringLiteral("26C89D1194D74597B24863688E7C2FFE");
const QString ReservedAgentAndToolFamilies::TOPIC_CLASS_UUID = QStringLiteral("B951FAA1B387484F8D72BE2AE8762F13");
// FMU, ZENOH, FILE and FILES have no entry in the table of convertInternalAgentFamily, which
// therefore returns an empty string for them.
const QString ReservedAgentAndToolFamilies::FMU = QStringLiteral("E77885C3F1C34E99B87B675EFCD68F92");
const QString ReservedAgentAndToolFamilies::FMU_CLASS_UUID = QStringLiteral("C8215E58D8634D74A6C7DCCFFA962277");
const QString ReservedAgentAndToolFamilies::ZENOH = QStringLiteral("8AF36CBBBBE2449194063ECC0E663ABC");
const QString ReservedAgentAndToolFamilies::ZENOH_CLASS_UUID = QStringLiteral("6A73ECC974ED4C738B7902706F278035");
const QString ReservedAgentAndToolFamilies::FILE = QStringLiteral("3B9737621A4311EEBE560242AC120002");
const QString ReservedAgentAndToolFamilies::FILES = QStringLiteral("A51C194A174211EEBE560242AC120002");

const QString ReservedAgentAndToolFamilies::ASSESSMENT_CORE_CLASS_UUID = QStringLiteral("DD4F581787C44CC19329F8F9855187DB");
const QString ReservedAgentAndToolFamilies::ASSESSMENT_UI_CLASS_UUID = QStringLiteral("FD98382A1F1449A79E97E02B88D54925");
const QString ReservedAgentAndToolFamilies::ASSESSMENT_QUESTIONNAIRE_CLASS_UUID = QStringLiteral("4AD700E94F9C43CE8E82081B3D86828F");

const QString ReservedAgentAndToolFamilies::PROXY_MOCK_AGENT = QStringLiteral("582E79F9B5B44C8EADBDEE6E613CC5AC");
const QString ReservedAgentAndToolFamilies::RECORDER_MOCK_AGENT = QStringLiteral("7E549E580E1D4D77802CD2831845C568");

// Parts first, then what is built from them.
const QString ReservedAgentAndToolFamilies::ORVALINK_PACKAGE = QStringLiteral("orvalink");
// The sub-packages are spelled out in full rather than built from ORVALINK_PACKAGE, so a change of
// the root package must be repeated in each of them.
const QString ReservedAgentAndToolFamilies::ORVALINK_ASSESSMENT_PACKAGE = QStringLiteral("orvalink::assessment");
const QString ReservedAgentAndToolFamilies::ORVALINK_DATA_PACKAGE = QStringLiteral("orvalink::data");
const QString ReservedAgentAndToolFamilies::ORVALINK_NETWORK_PACKAGE = QStringLiteral("orvalink::network");
const QString ReservedAgentAndToolFamilies::ORV_CLASS_NAME = QStringLiteral("Orv");
// Gives "orvalink::network::Orv".
const QString ReservedAgentAndToolFamilies::ORV_FQN = ORVALINK_NETWORK_PACKAGE + s_reservedSubPackageSeparator + ORV_CLASS_NAME;
const QString ReservedAgentAndToolFamilies::ORVSCRIPT_CLASS_NAME = QStringLiteral("OrvScript");
const QString ReservedAgentAndToolFamilies::ORVSCRIPT_FQN =
    ORVALINK_NETWORK_PACKAGE + s_reservedSubPackageSeparator + ORVSCRIPT_CLASS_NAME;
const QString ReservedAgentAndToolFamilies::RECORDER_CLASS_NAME = QStringLiteral("Recorder");
const QString ReservedAgentAndToolFamilies::RECORDER_FQN = ORVALINK_DATA_PACKAGE + s_reservedSubPackageSeparator + RECORDER_CLASS_NAME;
// The list copies its strings while it is initialised, so it must stay below both names; placed
// above them it would hold empty strings and the filter would let both agents through.
// RECORDER_FQN is not in it, so the recorder is accepted.
const QStringList ReservedAgentAndToolFamilies::AGENTS_TO_FILTER = {ORV_FQN, ORVSCRIPT_FQN};

// These identifiers mix hyphenated UUIDs, bare hexadecimal and dotted names. Those used as keys in
// convertLegacyToolFamily must be in lower case, because the input is lowered before the lookup: a
// key with a capital letter would never be found.
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_OBSERVER = QStringLiteral("7fc274c8-b06e-429b-9d09-d14878381016");
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_WRITER = QStringLiteral("fbba66d6-8d60-4694-b5fa-63b6f3f51e63");
// Not well-formed UUIDs, kept as the previous generation wrote them.
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_SERVICECALLER = QStringLiteral("7fc274c8-b06e-548p-9d09-d14878381016");
// Differs from the service caller only by one extra digit in the last group, 13 characters against
// 12. Trimming it to the usual length could make the two keys collide.
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_SERVICEOBSERVER = QStringLiteral("7fc274c8-b06e-548p-9d09-d147878381016");
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_MOTION = QStringLiteral("b8478876516341d7b3ea9ba82553ef8a");
// Identical to the current IMAGE, as ORVPLATFORM_VIDEO is to VIDEO, so conversion returns these
// two unchanged instead of reporting them as unknown.
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_IMAGE = QStringLiteral("com.orvalink.tarnel.tool.image");
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_BRANCH = QStringLiteral("io.orvalink.tool.branch");
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_COUNTER = QStringLiteral("io.orvalink.tool.counter");
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_SYNCHRO = QStringLiteral("io.orvalink.tool.synchro");
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_TIMER = QStringLiteral("io.orvalink.tool.timer");
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_EVENT = QStringLiteral("57643f91d7b74856a2307691e9901a95");
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_SNIPPET = QStringLiteral("03e9fdca855542faac2ffbf418ce2aa6");
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_EAR = QStringLiteral("com.orvalink.tarnel.tool.ear");
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_LISTEN = QStringLiteral("com.orvalink.tarnel.tool.listen");
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_TALK = QStringLiteral("com.orvalink.tarnel.tool.talk");
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_VIDEO = QStringLiteral("com.orvalink.tarnel.tool.video");
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_SPLITTER = QStringLiteral("6669ba8f25d94aec8ec6b8760c2da8d4");
const QString ReservedAgentAndToolFamilies::ORVPLATFORM_TASK = QStringLiteral("com.orvalink.tarnel.tool.task");


// Scans six pairs in order and returns the class UUID in the spelling of its constant, whatever
// the case of the input: "d09737e3e86e43479e776f3e95053df6" matches KAFKA and yields
// KAFKA_CLASS_UUID. Callers have to handle the empty result, which covers both an empty and an
// unlisted family.
QString ReservedAgentAndToolFamilies::convertInternalAgentFamily(const QString& family)
{
    if (family.isEmpty())
        return QString();
    // Holds addresses, not strings, so building the table on each call copies no text.
    const std::pair<const QString*, const QString*> familiesAndClasses[] = {
        {&ORV, &ORV_CLASS_UUID},       {&KAFKA, &KAFKA_CLASS_UUID},       {&MQTT, &MQTT_CLASS_UUID},
        {&PROXY, &PROXY_CLASS_UUID}, {&RECORDER, &RECORDER_CLASS_UUID}, {&TOPIC, &TOPIC_CLASS_UUID},
    };
    for (const auto& [knownFamily, classUuid] : familiesAndClasses) {
        if (family.compare(*knownFamily, Qt::CaseInsensitive) == 0)
            return *classUuid;
    }
    return QString();
}


// Looks the lowered identifier up in a table built on the first call and kept from then on; the
// language makes that first construction thread-safe. Several keys may share a target: the ear and
// listen tools both become SPEAKER, so the mapping cannot be reversed. For example,
// "IO.ORVALINK.TOOL.TIMER" is lowered, found, and returned as "com.orvalink.tarnel.tool.timer".
QString ReservedAgentAndToolFamilies::convertLegacyToolFamily(const QString& family)
{
    if (family.isEmpty())
        return QString();
    // Keys as stored, all in lower case; the splitter and the task have no successor.
    static const QHash<QString, QString> currentToolOfLegacyTool = {
        {ORVPLATFORM_OBSERVER, OBSERVER},
        {ORVPLATFORM_WRITER, WRITER},
        {ORVPLATFORM_SERVICECALLER, SERVICECALLER},
        {ORVPLATFORM_SERVICEOBSERVER, SERVICEOBSERVER},
        {ORVPLATFORM_MOTION, MOTION},
        {ORVPLATFORM_IMAGE, IMAGE},
        {ORVPLATFORM_BRANCH, BRANCH},
        {ORVPLATFORM_COUNTER, COUNTER},
        {ORVPLATFORM_SYNCHRO, SYNCHRO},
        {ORVPLATFORM_TIMER, TIMER},
        {ORVPLATFORM_EVENT, EVENT},
        {ORVPLATFORM_SNIPPET, SNIPPET},
        {ORVPLATFORM_EAR, SPEAKER},
        {ORVPLATFORM_LISTEN, SPEAKER},
        {ORVPLATFORM_TALK, MICROPHONE},
        {ORVPLATFORM_VIDEO, VIDEO},
    };
    // value() gives an empty string for a missing key, and lowering keeps it empty. The current
    // identifiers are already in lower case, so the result equals the constant, which the exact
    // comparison in isBranch and its siblings relies on.
    return currentToolOfLegacyTool.value(family.toLower()).toLower();
}


// Unlike convertLegacyToolFamily, this hands unknown identifiers back unchanged, so it can be
// applied to any tool identifier. Applying it twice is harmless, since neither result is itself an
// old identifier.
QString ReservedAgentAndToolFamilies::retroCompatibility(const QString& toolId)
{
    if (toolId == TALK_OLD)
        return MICROPHONE;
    if (toolId == LISTEN_OLD)
        return SPEAKER;
    return toolId;
}


bool ReservedAgentAndToolFamilies::isMockAgentDefinition(const QJsonObject& definition)
{
    if (definition.isEmpty())
        return false;
    // A missing "family", or one that is not a string, reads as an empty string and matches
    // neither mock agent. The comparison is case-sensitive, so a family in lower case is not
    // recognised.
    const QString family = definition.value(QStringLiteral("family")).toString();
    return family == RECORDER_MOCK_AGENT || family == PROXY_MOCK_AGENT;
}


// Rejects an agent when package, separator and class name together spell an entry of
// AGENTS_TO_FILTER. An empty package is allowed: the class name is then compared with the whole
// entry, so "orvalink::network::Orv" given as class name alone is rejected too.
bool ReservedAgentAndToolFamilies::filterAcceptsAgent(const QString& package, const QString& className)
{
    if (className.isEmpty()) {
        // A running agent's definition may designate no class; no reserved agent is nameless.
        qWarning() << Q_FUNC_INFO << "warning: agent without class name in package" << package << "accepted";
        return true;
    }
    // Compared piece by piece, without joining: the reader asks for every instance it reads.
    return std::none_of(AGENTS_TO_FILTER.cbegin(), AGENTS_TO_FILTER.cend(), [&package, &className](const QString& name) {
        // A view on the list's own string, which outlives the call; slicing it below allocates
        // nothing.
        QStringView rest(name);
        if (!package.isEmpty()) {
            // The first test must come first: it guarantees that the entry is at least as long as
            // the package, which sliced() requires. The separator test stops a package from
            // matching part of a longer one: "orvalink::net" leaves "work::Orv", which does not
            // start with "::".
            if (!rest.startsWith(package) || !rest.sliced(package.size()).startsWith(s_reservedSubPackageSeparator))
                return false;
            // For "orvalink::network" this drops 17 + 2 characters of "orvalink::network::Orv" and
            // leaves "Orv".
            rest = rest.sliced(package.size() + s_reservedSubPackageSeparator.size());
        }
        // True here means a reserved name was found, which makes none_of, and so the filter,
        // return false. Case counts: "orv" is accepted.
        return rest == className;
    });
}


namespace {

bool reservedIsToolWithIdentifier(const SystemViewBaseInstance* instance, const QString& identifier)
{
    // The cast yields null for a null instance as well as for one that is not a tool, so both give
    // false and callers need no check of their own.
    const auto* tool = qobject_cast<const SystemViewToolInstance*>(instance);
    return (tool != nullptr) && (tool->toolUuid() == identifier);
}

} // namespace

// Matches the current identifier only; a document still carrying "io.orvalink.tool.branch" has to
// go through convertLegacyToolFamily first.
bool ReservedAgentAndToolFamilies::isBranch(const SystemViewBaseInstance* instance)
{
    return reservedIsToolWithIdentifier(instance, BRANCH);
}

// The earlier splitter identifier is never recognised, even after conversion, which turns it into
// an empty string.
bool ReservedAgentAndToolFamilies::isSplitter(const SystemViewBaseInstance* instance)
{
    return reservedIsToolWithIdentifier(instance, SPLITTER);
}

bool ReservedAgentAndToolFamilies::isSynchro(const SystemViewBaseInstance* instance)
{
    return reservedIsToolWithIdentifier(instance, SYNCHRO);
}
