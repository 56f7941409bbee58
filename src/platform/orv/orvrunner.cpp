/*
 * Runs a parsed script against live agents on the bus and returns a text report of what held. The
 * runner joins the bus as an agent: callbacks on the library's thread record definitions,
 * acknowledgements, values and replies in one shared, mutex-guarded store, and the statements wait
 * on its condition variable until a deadline. Observers and mappings are set up before the node
 * starts, then the agents are awaited and the asserted replies declared, and then the statements
 * run in script order. After each write our definition is sent again, and its acknowledgement
 * tells later asserts that the agent has handled the write. Each statement yields a string, empty
 * when it held, which the last function turns into report lines.
 */
#include "orvrunner.h"

#include "orvscript.h"

#include <orvalink.h>

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRegularExpression>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

namespace orvrunner {

namespace {

using OrvRunnerClock = std::chrono::steady_clock;

/// How long the agents a script names have to show up on the bus.
constexpr std::chrono::milliseconds s_orvRunnerDiscoveryWait{5000};
/// How long the agents have to acknowledge our definition and mappings.
constexpr std::chrono::milliseconds s_orvRunnerAcknowledgeWait{3000};
/// How long an assert waits for the value or reply it expects.
constexpr std::chrono::milliseconds s_orvRunnerAssertWait{1000};
/// The name of the runner's own agent.
constexpr char s_orvRunnerAgentName[] = "orv";

// A typed value kept as text. Script literals and received values are brought to the same form, so
// that both sides of a comparison, and the failure messages, can treat them alike.
struct OrvRunnerValue
{
    orv_io_value_type_t type = ORV_UNKNOWN_T;
    QString text; ///< integer, decimal, "true"/"false", string, lower-case hexadecimal data; empty for an impulsion
};

// One agent as its definition announced it. The peer id addresses whispers and finds the
// acknowledgement count, while the uuid names the agent inside a SET_INPUT message and as the
// target of a service call.
struct OrvRunnerAgent
{
    QString uuid;
    QString peerId;
    QJsonObject definition;
};

// One call an agent made to a reply service of ours. Arguments are held by name, so their order is
// lost and a repeated name keeps its last value.
struct OrvRunnerReply
{
    QString callerName;
    QString reply;
    QHash<QString, OrvRunnerValue> arguments;
};

// The newest value of one followed output; each arrival overwrites the one before.
struct OrvRunnerFollowed
{
    bool received = false;
    OrvRunnerValue latest;
    /// OrvRunnerShared::valuesReceived when the latest value came.
    quint64 sequence = 0;
};

// What the library's thread hands to the statements, under one lock.
struct OrvRunnerShared
{
    // Guards all the fields below. The callbacks write them from the library's thread while the
    // statements read them from the thread that runs the script.
    std::mutex mutex;
    // Notified after each change to the fields below; the waiters then test their own condition
    // again.
    std::condition_variable changed;
    QHash<QString, OrvRunnerAgent> agents;      ///< by name
    QHash<QString, int> acknowledgements;       ///< REMOTE_PEER_KNOWS_AGENT count, by peer id
    QHash<QString, OrvRunnerFollowed> followed; ///< by our input's name
    // Raised before it is stored as a sequence, so the first value has sequence 1 and a sequence
    // above a remembered count means a later value.
    quint64 valuesReceived = 0;                 ///< values of followed outputs so far
    // Grows at the end and is never shortened, so an index remembered before a call still marks
    // where the later replies begin.
    QList<OrvRunnerReply> replies;
};

/// The last statement that wrote to an agent (a set or a call), which the
/// asserts on that agent that follow must see the effect of.
struct OrvRunnerWrite
{
    // The script line of the write, quoted in "no value of ... received after line N".
    int line = 0;
    QString peerId;
    /// OrvRunnerShared::valuesReceived and the number of replies when it was sent.
    quint64 valuesBefore = 0;
    // Also the index of the first reply that can come after the write.
    qsizetype repliesBefore = 0;
    /// The acknowledgement count of the agent's peer that tells its echo has come.
    int echoAt = 0;
};

// Definitions may give a type as a number or as a name, and both are read here. Names match in
// either case, so "double" and "DOUBLE" are the same. Anything else becomes ORV_UNKNOWN_T, for
// which s_orvRunnerConvert takes the literal's text as it stands.
orv_io_value_type_t s_orvRunnerTypeOf(const QJsonValue& type)
{
    if (type.isDouble())
    {
        const int number = type.toInt();
        return (number >= ORV_INTEGER_T && number <= ORV_DATA_T) ? static_cast<orv_io_value_type_t>(number)
                                                                  : ORV_UNKNOWN_T;
    }
    static const QHash<QString, orv_io_value_type_t> s_names = {
        {QStringLiteral("INTEGER"), ORV_INTEGER_T}, {QStringLiteral("DOUBLE"), ORV_DOUBLE_T},
        {QStringLiteral("STRING"), ORV_STRING_T},   {QStringLiteral("BOOL"), ORV_BOOL_T},
        {QStringLiteral("IMPULSION"), ORV_IMPULSION_T}, {QStringLiteral("DATA"), ORV_DATA_T}};
    return s_names.value(type.toString().toUpper(), ORV_UNKNOWN_T);
}

// Lower-case digits, as s_orvRunnerConvert also gives for data, so the two texts can be compared
// directly.
QString s_orvRunnerHex(const void* data, size_t size)
{
    return QString::fromLatin1(QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size)).toHex());
}

// Turns a raw buffer of the library into text. The buffer is read only when it is there and, for
// the fixed-size types, large enough; otherwise the text stays empty. Impulsions and unknown types
// end in the default branch and keep an empty text too.
OrvRunnerValue s_orvRunnerValueOf(orv_io_value_type_t type, const void* value, size_t size)
{
    OrvRunnerValue result;
    result.type = type;
    switch (type)
    {
    case ORV_INTEGER_T:
        if (value != nullptr && size >= sizeof(int))
            result.text = QString::number(*static_cast<const int*>(value));
        break;
    case ORV_DOUBLE_T:
        // 17 significant digits are enough to read back the same double: 0.1 becomes
        // 0.10000000000000001, and s_orvRunnerConvert writes an expected 0.1 the same way.
        if (value != nullptr && size >= sizeof(double))
            result.text = QString::number(*static_cast<const double*>(value), 'g', 17);
        break;
    case ORV_BOOL_T:
        if (value != nullptr && size >= sizeof(bool))
            result.text = *static_cast<const bool*>(value) ? QStringLiteral("true") : QStringLiteral("false");
        break;
    case ORV_STRING_T:
        // The size is taken to count the closing NUL: "abc" comes with size 4 and gives 3
        // characters. The test for zero keeps size - 1 from wrapping around.
        if (value != nullptr && size > 0)
            result.text = QString::fromUtf8(static_cast<const char*>(value), static_cast<qsizetype>(size - 1));
        break;
    case ORV_DATA_T:
        if (value != nullptr)
            result.text = s_orvRunnerHex(value, size);
        break;
    default:
        break;
    }
    return result;
}

bool s_orvRunnerIsInfinityOrNan(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[-+]?(inf|nan)$"));
    return pattern.match(text).hasMatch();
}

// Puts back the quotes around a string, so that a message tells the string "5" from the number 5.
QString s_orvRunnerLiteralShown(const orvscript::Literal& literal)
{
    return literal.kind == orvscript::Literal::Kind::String ? QLatin1Char('"') + literal.text + QLatin1Char('"')
                                                            : literal.text;
}

// The literal as a value of @p type; nullopt with @p reason when it cannot be one.
std::optional<OrvRunnerValue> s_orvRunnerConvert(const orvscript::Literal& literal, orv_io_value_type_t type,
                                                 QString& reason)
{
    using Kind = orvscript::Literal::Kind;
    // Tested ahead of the type, so it applies to every IO type a string literal may be given for.
    if (literal.kind == Kind::String && literal.text.contains(QChar(0)))
    {
        // Texts travel as C strings: the agent would receive one cut at the NUL.
        reason = QStringLiteral("%1 holds a NUL character, which no value can carry").arg(s_orvRunnerLiteralShown(literal));
        return std::nullopt;
    }
    OrvRunnerValue value;
    value.type = type;
    // Stays false unless a case proves the literal fits; the test after the switch then turns it
    // into nullopt, whatever text was stored.
    bool ok = false;
    switch (type)
    {
    case ORV_INTEGER_T:
        if (literal.kind == Kind::Integer)
        {
            // toInt also fails on overflow, so 2147483648 is refused like any text that is not an
            // int. Writing the number back gives one spelling: 007 becomes 7.
            const int number = literal.text.toInt(&ok);
            if (ok)
                value.text = QString::number(number);
        }
        if (!ok)
            reason = QStringLiteral("%1 is not an integer").arg(s_orvRunnerLiteralShown(literal));
        break;
    case ORV_DOUBLE_T:
        // Agents log infinities and "not a number" as inf and nan, and a converted log keeps them.
        if (literal.kind == Kind::Integer || literal.kind == Kind::Decimal
            || (literal.kind == Kind::Word && s_orvRunnerIsInfinityOrNan(literal.text)))
        {
            // An integer literal is accepted for a decimal IO, so 3 can be given where 3.0 is
            // meant; both end as the text 3.
            const double number = literal.text.toDouble(&ok);
            if (ok)
                value.text = QString::number(number, 'g', 17);
        }
        if (!ok)
            reason = QStringLiteral("%1 is not a decimal").arg(s_orvRunnerLiteralShown(literal));
        break;
    case ORV_BOOL_T:
        ok = literal.kind == Kind::Bool;
        value.text = literal.text;
        if (!ok)
            reason = QStringLiteral("%1 is not true or false").arg(s_orvRunnerLiteralShown(literal));
        break;
    case ORV_STRING_T:
        ok = literal.kind == Kind::String;
        value.text = literal.text;
        if (!ok)
            reason = QStringLiteral("%1 is not a string between double quotes").arg(s_orvRunnerLiteralShown(literal));
        break;
    // An impulsion carries no value, so whatever literal came is ignored and the text stays empty.
    // This is also what lets a set without any value through.
    case ORV_IMPULSION_T:
        ok = true;
        break;
    case ORV_DATA_T: {
        // fromHex skips characters that are not hexadecimal digits, so its result alone does not
        // show a bad literal. Hence the separate tests for an even length and for each digit: 0A1
        // and 0G are refused, 0A1F becomes 0a1f. The kind of the literal is not tested, as digits
        // such as 1234 may come as a number.
        const QByteArray bytes = QByteArray::fromHex(literal.text.toLatin1());
        static const QString s_hexDigits = QStringLiteral("0123456789abcdefABCDEF");
        ok = !literal.text.isEmpty() && (literal.text.size() % 2 == 0)
             && std::all_of(literal.text.cbegin(), literal.text.cend(),
                            [](QChar c) { return s_hexDigits.contains(c); });
        value.text = literal.text.toLower();
        if (!ok || bytes.isEmpty())
        {
            ok = false;
            reason = QStringLiteral("%1 is not a string of hexadecimal digits").arg(s_orvRunnerLiteralShown(literal));
        }
        break;
    }
    // For a type the definition does not give, or gives in an unknown form, any literal is
    // accepted with its text unchanged.
    default:
        ok = true;
        value.text = literal.text;
        break;
    }
    if (!ok)
        return std::nullopt;
    return value;
}

// Compares a received value with an expected one of the same IO: negative, zero or positive.
int s_orvRunnerCompare(const OrvRunnerValue& received, const OrvRunnerValue& expected)
{
    // Gives booleans an order as well, false below true, so that the ordering operators work on
    // them.
    auto numberOf = [](const OrvRunnerValue& value) {
        if (value.type == ORV_BOOL_T)
            return value.text == QLatin1String("true") ? 1.0 : 0.0;
        return value.text.toDouble();
    };
    // The expected value decides how to compare, since its type comes from the agent's definition.
    const bool numeric = expected.type == ORV_INTEGER_T || expected.type == ORV_DOUBLE_T
                         || expected.type == ORV_BOOL_T;
    if (numeric)
    {
        const double a = numberOf(received);
        const double b = numberOf(expected);
        // Numbers compare by value and not by spelling, so 1e1 equals 10. An int fits in a double
        // without loss.
        return (a < b) ? -1 : ((a > b) ? 1 : 0);
    }
    // Impulsions carry nothing to compare, so one is equal to any other: == holds as soon as one
    // has arrived, and != does not hold.
    if (expected.type == ORV_IMPULSION_T)
        return 0;
    // Strings and data compare character by character, not as numbers: "10" is less than "9".
    return received.text.compare(expected.text);
}

// Applies the operator to the sign of the comparison: received 3 against expected 5 gives -1,
// which holds for <, <= and != and for no other operator.
bool s_orvRunnerHolds(int comparison, orvscript::Statement::Operator op)
{
    using Op = orvscript::Statement::Operator;
    switch (op)
    {
    case Op::Equal: return comparison == 0;
    case Op::NotEqual: return comparison != 0;
    case Op::Less: return comparison < 0;
    case Op::LessOrEqual: return comparison <= 0;
    case Op::Greater: return comparison > 0;
    case Op::GreaterOrEqual: return comparison >= 0;
    }
    // Reached only with a value outside the enumeration, which then does not hold.
    return false;
}

// The operator as it appears in the failure message of an output assert.
QString s_orvRunnerOperatorText(orvscript::Statement::Operator op)
{
    using Op = orvscript::Statement::Operator;
    switch (op)
    {
    case Op::Equal: return QStringLiteral("==");
    case Op::NotEqual: return QStringLiteral("!=");
    case Op::Less: return QStringLiteral("<");
    case Op::LessOrEqual: return QStringLiteral("<=");
    case Op::Greater: return QStringLiteral(">");
    case Op::GreaterOrEqual: return QStringLiteral(">=");
    }
    return QString();
}

/// @p text with its control characters written as the library's log lines write them:
/// line feed and carriage return as \n and \r, the others but the tab as \xHH.
QString s_orvRunnerEscaped(const QString& text)
{
    // The tab is left as it is because it cannot start a new line in the report.
    const auto isControl = [](QChar c) { return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7f; };
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text;
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text)
    {
        // Two hexadecimal digits, padded with a zero: the character 7 becomes \x07 and escape
        // becomes \x1b.
        if (!isControl(c))
            escaped.append(c);
        else if (c == QLatin1Char('\n'))
            escaped.append(QLatin1String("\\n"));
        else if (c == QLatin1Char('\r'))
            escaped.append(QLatin1String("\\r"));
        else
            escaped.append(QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')));
    }
    return escaped;
}

// Quotes a string, so that an empty one or one with blanks at its ends can still be seen in a
// failure message.
QString s_orvRunnerShown(const OrvRunnerValue& value)
{
    return value.type == ORV_STRING_T ? QLatin1Char('"') + value.text + QLatin1Char('"') : value.text;
}

// --- Library callbacks (library thread) ---

void s_orvRunnerOnChannels(const char* event, const char* peerId, const char*, const char*, const char*, zhash_t*,
                           zmsg_t* msg, void* myData)
{
    // Definitions travel as direct or group messages; the other bus events are passed over.
    if (msg == nullptr || event == nullptr || (qstrcmp(event, "WHISPER") != 0 && qstrcmp(event, "SHOUT") != 0))
        return;
    // Copies the first four frames: the title, the definition as JSON, the agent's uuid and its
    // name. The message is read through its own cursor and is not destroyed here. Any further
    // frame is ignored.
    QList<QByteArray> frames;
    for (zframe_t* frame = zmsg_first(msg); frame != nullptr && frames.size() < 4; frame = zmsg_next(msg))
        frames.append(QByteArray(reinterpret_cast<const char*>(zframe_data(frame)),
                                 static_cast<qsizetype>(zframe_size(frame))));
    if (frames.size() < 4 || frames.at(0) != "EXTERNAL_DEFINITION#")
        return;
    // JSON that cannot be read gives an empty object. The agent then still counts as found, but
    // its statements fail with "has no input", "has no output" and the like.
    const QJsonDocument document = QJsonDocument::fromJson(frames.at(1));
    QJsonObject definition = document.object();
    // The definition may be wrapped in an object under the key "definition"; the rest of the code
    // expects the inner object.
    if (definition.value(QLatin1String("definition")).isObject())
        definition = definition.value(QLatin1String("definition")).toObject();
    auto* shared = static_cast<OrvRunnerShared*>(myData);
    {
        // The parsing is done before the lock is taken, so the statements are held up for the
        // insertion alone. A later definition under the same name replaces the earlier one, peer
        // id included.
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->agents.insert(QString::fromUtf8(frames.at(3)),
                              OrvRunnerAgent{QString::fromUtf8(frames.at(2)), QString::fromUtf8(peerId), definition});
    }
    // Notified once the lock is released, so that the woken thread does not run into a mutex still
    // held here.
    shared->changed.notify_all();
}

void s_orvRunnerOnAgentEvent(orv_agent_event_t event, const char* uuid, const char*, void*, void* myData)
{
    // Other agent events say nothing about whether an agent has read our definition.
    if (event != ORV_AGENT_KNOWS_US || uuid == nullptr)
        return;
    auto* shared = static_cast<OrvRunnerShared*>(myData);
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        // A count and not a flag: each time our definition is sent again a further acknowledgement
        // is expected, and the waits look for the count to pass a number. A peer not seen before
        // starts from 0.
        ++shared->acknowledgements[QString::fromUtf8(uuid)];
    }
    shared->changed.notify_all();
}

void s_orvRunnerOnInput(orv_io_type_t, const char* name, orv_io_value_type_t valueType, void* value,
                        size_t valueSize, void* myData)
{
    auto* shared = static_cast<OrvRunnerShared*>(myData);
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        // The name is that of our input, "agent.output", so one callback serves all the followed
        // outputs. The entry is created by the first value.
        OrvRunnerFollowed& followed = shared->followed[QString::fromUtf8(name)];
        followed.received = true;
        followed.latest = s_orvRunnerValueOf(valueType, value, valueSize);
        // Value and sequence change under the same lock, so an assert cannot pair a new value with
        // an old sequence. With 4 values so far, this one gets 5.
        followed.sequence = ++shared->valuesReceived;
    }
    shared->changed.notify_all();
}

void s_orvRunnerOnReply(const char* callerName, const char*, const char* serviceName, orv_service_arg_t* arguments,
                        size_t, const char*, void* myData)
{
    // An agent replies by calling the service of ours that has the reply's name, so the called
    // service tells which reply it is and the caller which agent sent it.
    OrvRunnerReply reply;
    reply.callerName = QString::fromUtf8(callerName);
    reply.reply = QString::fromUtf8(serviceName);
    for (orv_service_arg_t* argument = arguments; argument != nullptr; argument = argument->next)
    {
        // Asserts look arguments up by name, so one without a name could not be matched.
        if (argument->name == nullptr)
            continue;
        // Numbers and booleans lie inside the argument itself and are passed by address, while
        // strings and data are pointers already. s_orvRunnerValueOf can then read them like the
        // values of inputs.
        const void* raw = argument->type == ORV_INTEGER_T  ? static_cast<const void*>(&argument->i)
                          : argument->type == ORV_DOUBLE_T ? static_cast<const void*>(&argument->d)
                          : argument->type == ORV_BOOL_T   ? static_cast<const void*>(&argument->b)
                          : argument->type == ORV_STRING_T ? static_cast<const void*>(argument->c)
                                                           : argument->data;
        reply.arguments.insert(QString::fromUtf8(argument->name),
                               s_orvRunnerValueOf(argument->type, raw, argument->size));
    }
    auto* shared = static_cast<OrvRunnerShared*>(myData);
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->replies.append(reply);
    }
    shared->changed.notify_all();
}

// --- Definitions ---

QJsonArray s_orvRunnerArray(const QJsonObject& object, const char* key)
{
    // A key that is missing or holds no array gives an empty array, so the callers simply find
    // nothing in it.
    return object.value(QLatin1String(key)).toArray();
}

// The first item with this name, or an empty object. An item found for a non-empty name holds at
// least that name, so the callers can take an empty object as "not there".
QJsonObject s_orvRunnerFind(const QJsonArray& array, const QString& name)
{
    for (const QJsonValue& item : array)
    {
        if (item.toObject().value(QLatin1String("name")).toString() == name)
            return item.toObject();
    }
    return QJsonObject();
}

/// The arguments of reply @p reply in any service of @p definition; false when no service has it.
bool s_orvRunnerReplyArguments(const QJsonObject& definition, const QString& reply, QJsonArray& arguments)
{
    // The first service that has the reply decides its arguments, even when another service has a
    // reply of the same name.
    for (const QJsonValue& service : s_orvRunnerArray(definition, "services"))
    {
        const QJsonObject found = s_orvRunnerFind(s_orvRunnerArray(service.toObject(), "replies"), reply);
        if (!found.isEmpty())
        {
            arguments = s_orvRunnerArray(found, "arguments");
            return true;
        }
    }
    return false;
}

// The output level of the agent pump is followed by our input "pump.level". The callback stores
// under this name and assertOutput looks it up, so both must build it here.
QString s_orvRunnerFollowedInput(const QString& agent, const QString& output)
{
    // Names hold letters, digits, "_" and "-" only: "." cannot occur in either part.
    return agent + QLatin1Char('.') + output;
}

// Turns the text back into the type the definition asks for. Strings, impulsions and unknown types
// share the default branch and go as text, which is empty for an impulsion.
void s_orvRunnerAddArgument(orv_service_arg_t** list, const OrvRunnerValue& value)
{
    switch (value.type)
    {
    case ORV_INTEGER_T: orv_service_args_add_int(list, value.text.toInt()); break;
    case ORV_DOUBLE_T: orv_service_args_add_double(list, value.text.toDouble()); break;
    case ORV_BOOL_T: orv_service_args_add_bool(list, value.text == QLatin1String("true")); break;
    case ORV_DATA_T: {
        const QByteArray bytes = QByteArray::fromHex(value.text.toLatin1());
        orv_service_args_add_data(list, bytes.constData(), static_cast<size_t>(bytes.size()));
        break;
    }
    default: orv_service_args_add_string(list, value.text.toUtf8().constData()); break;
    }
}

// Carries out one script over one life of the node. Options and script are kept by reference and
// must outlive the object, and the callbacks point to _shared, so the object must stay in place
// until the node has stopped. The fields after _shared belong to the thread that runs the
// statements and need no lock.
class OrvRunner
{
public:
    OrvRunner(const Options& options, const orvscript::Script& script)
        : _options(options)
        , _script(script)
    {
    }

    /// Runs every statement; returns the failure reason of each, by statement index (empty when it held).
    QList<QString> run(QString& startError)
    {
        // One empty string per statement, so everything counts as held until its execution says
        // otherwise.
        QList<QString> failures(_script.statements.size());
        bool portOk = false;
        // "0", "70000" and "abc" are all refused here, before the library is touched, so there is
        // nothing to stop on this way out.
        const uint port = _options.port.toUInt(&portOk);
        if (!portOk || port == 0 || port > 65535)
        {
            startError = QStringLiteral("invalid port %1").arg(_options.port);
            return failures;
        }

        orv_log_set_console(false);
        orv_agent_set_name(s_orvRunnerAgentName);
        // The observers are in place before the node starts, so that the first definitions and
        // acknowledgements are not missed.
        orv_observe_channels(s_orvRunnerOnChannels, &_shared);
        orv_observe_agent_events(s_orvRunnerOnAgentEvent, &_shared);
        // Each asserted output is followed from the start, through a mapping onto an input of ours.
        for (const orvscript::Statement& statement : _script.statements)
        {
            if (statement.kind != orvscript::Statement::Kind::AssertOutput)
                continue;
            const QByteArray input = s_orvRunnerFollowedInput(statement.agent, statement.name).toUtf8();
            // An output asserted several times needs a single input and mapping.
            if (orv_input_exists(input.constData()))
                continue;
            // The agent's definition has not arrived yet, so the type of the output is not known.
            // The callback is told the type along with each value.
            orv_input_create(input.constData(), ORV_UNKNOWN_T, nullptr, 0);
            orv_observe_input(input.constData(), s_orvRunnerOnInput, &_shared);
            orv_mapping_add(input.constData(), statement.agent.toUtf8().constData(),
                            statement.name.toUtf8().constData());
        }
        // Without a node the statements still run: those that name an agent fail.
        if (orv_start_with_device(_options.device.toUtf8().constData(), port) != ORV_SUCCESS)
        {
            startError = QStringLiteral("cannot start on device %1, port %2").arg(_options.device, _options.port);
        }
        else
        {
            // In this order, because declareReplies takes the arguments of the replies from the
            // definitions the wait has gathered.
            waitForAgents();
            declareReplies();
        }

        // Block marks and manual entries go through here too and give an empty string, so that the
        // indexes of failures and statements stay the same.
        for (qsizetype i = 0; i < _script.statements.size(); ++i)
            failures[i] = execute(_script.statements.at(i));
        // Stopped while _shared, which the callbacks write to, still exists.
        orv_stop();
        return failures;
    }

private:
    // Each agent once, however many statements name it. Statements without an agent, such as a
    // sleep, add nothing.
    QSet<QString> namedAgents() const
    {
        QSet<QString> names;
        for (const orvscript::Statement& statement : _script.statements)
        {
            if (!statement.agent.isEmpty())
                names.insert(statement.agent);
        }
        return names;
    }

    // Waits in two stages, first for the definitions of the named agents and then for their
    // acknowledgements. Each stage ends as soon as its condition holds, so the full 5 + 3 seconds
    // pass only when both run out. Running out is not an error here: the statements on an absent
    // agent fail later with "unknown agent". With no agent named, both stages end at once.
    void waitForAgents()
    {
        const QSet<QString> names = namedAgents();
        std::unique_lock<std::mutex> lock(_shared.mutex);
        auto allFound = [&]() {
            for (const QString& name : names)
            {
                if (!_shared.agents.contains(name))
                    return false;
            }
            return true;
        };
        // The wait releases the mutex while it sleeps, which is what lets the callbacks record the
        // agents it is waiting for.
        _shared.changed.wait_until(lock, OrvRunnerClock::now() + s_orvRunnerDiscoveryWait, allFound);
        // The found agents have read our definition and mappings before anything is sent to them.
        auto acknowledged = [&]() {
            for (const QString& name : names)
            {
                const auto agent = _shared.agents.constFind(name);
                // Agents that were not found are left out, so that one absent agent does not use
                // up this second wait as well.
                if (agent != _shared.agents.cend() && _shared.acknowledgements.value(agent->peerId) == 0)
                    return false;
            }
            return true;
        };
        _shared.changed.wait_until(lock, OrvRunnerClock::now() + s_orvRunnerAcknowledgeWait, acknowledged);
    }

    // Returns a copy, so that the callers can read the definition without the lock while a
    // callback may be replacing the stored one.
    OrvRunnerAgent agentNamed(const QString& name, bool& found)
    {
        std::lock_guard<std::mutex> lock(_shared.mutex);
        const auto agent = _shared.agents.constFind(name);
        found = agent != _shared.agents.cend();
        return found ? *agent : OrvRunnerAgent();
    }

    // Each reply the script asserts becomes a service of ours, with the arguments the agent's definition gives it.
    void declareReplies()
    {
        QSet<QString> peers;
        QHash<QString, int> baseline;
        for (const orvscript::Statement& statement : _script.statements)
        {
            if (statement.kind != orvscript::Statement::Kind::AssertReply)
                continue;
            bool found = false;
            const OrvRunnerAgent agent = agentNamed(statement.agent, found);
            QJsonArray arguments;
            const QByteArray reply = statement.name.toUtf8();
            // An agent or reply that is not there is skipped without a word, since assertReply
            // reports it at its own line. A service that exists already is shared, also between
            // agents with a reply of the same name; the caller's name tells them apart later.
            if (!found || !s_orvRunnerReplyArguments(agent.definition, statement.name, arguments)
                || orv_service_exists(reply.constData()))
                continue;
            orv_service_init(reply.constData(), s_orvRunnerOnReply, &_shared);
            for (const QJsonValue& argument : arguments)
            {
                const QJsonObject object = argument.toObject();
                const QByteArray name = object.value(QLatin1String("name")).toString().toUtf8();
                orv_service_arg_add(reply.constData(), name.constData(),
                                    s_orvRunnerTypeOf(object.value(QLatin1String("type"))));
            }
            peers.insert(agent.peerId);
        }
        // Without a new service our definition has not changed, so there is nothing to wait for.
        if (peers.isEmpty())
            return;
        std::unique_lock<std::mutex> lock(_shared.mutex);
        for (const QString& peer : peers)
            baseline.insert(peer, _shared.acknowledgements.value(peer));
        _shared.changed.wait_until(lock, OrvRunnerClock::now() + s_orvRunnerAcknowledgeWait, [&]() {
            for (const QString& peer : peers)
            {
                // A peer is done once its count has passed the one noted above, such as 2 after 1.
                // If the time runs out, the statements run all the same.
                if (_shared.acknowledgements.value(peer) <= baseline.value(peer))
                    return false;
            }
            return true;
        });
    }

    // Returns the failure reason, or an empty string when the statement held. The kinds that do
    // nothing here fall to the default and count as held; the report deals with them.
    QString execute(const orvscript::Statement& statement)
    {
        using Kind = orvscript::Statement::Kind;
        switch (statement.kind)
        {
        case Kind::SetInput: return setInput(statement);
        case Kind::AssertOutput: return assertOutput(statement);
        case Kind::CallService: return callService(statement);
        case Kind::AssertReply: return assertReply(statement);
        case Kind::Sleep:
            // Stops this thread alone: values and replies go on being recorded during the sleep.
            std::this_thread::sleep_for(std::chrono::milliseconds(statement.milliseconds));
            return QString();
        default: return QString();
        }
    }

    // Checks the agent, the input and the literal against the definition first, so that nothing is
    // sent for a statement that cannot work. The value then goes as text straight to the agent's
    // peer.
    QString setInput(const orvscript::Statement& statement)
    {
        bool found = false;
        const OrvRunnerAgent agent = agentNamed(statement.agent, found);
        if (!found)
            return QStringLiteral("unknown agent %1").arg(statement.agent);
        const QJsonObject input = s_orvRunnerFind(s_orvRunnerArray(agent.definition, "inputs"), statement.name);
        if (input.isEmpty())
            return QStringLiteral("%1 has no input %2").arg(statement.agent, statement.name);
        QString reason;
        // A set without a value gives a default literal here instead of an access out of range;
        // whether that will do is up to the type.
        const auto value = s_orvRunnerConvert(statement.values.value(0),
                                              s_orvRunnerTypeOf(input.value(QLatin1String("type"))), reason);
        if (!value)
            return reason;
        // Noted before sending, because the agent's answer may arrive before the whisper returns
        // and would otherwise pass for an old value.
        OrvRunnerWrite write = beginWrite(statement, agent);
        zmsg_t* message = zmsg_new();
        zmsg_addstr(message, "SET_INPUT");
        zmsg_addstr(message, statement.name.toUtf8().constData());
        const QByteArray text = value->text.toUtf8();
        // Sent with its length and without a closing NUL. An impulsion gives a frame of zero
        // length, which keeps the uuid in the fourth place.
        zmsg_addmem(message, text.constData(), static_cast<size_t>(text.size()));
        zmsg_addstr(message, agent.uuid.toUtf8().constData());
        if (orv_channel_whisper_zmsg(agent.peerId.toUtf8().constData(), &message) != ORV_SUCCESS)
        {
            // A message that did not go out is released here, and the write is not recorded, so
            // later asserts do not wait for an echo of it.
            zmsg_destroy(&message);
            return QStringLiteral("%1 could not be reached").arg(statement.agent);
        }
        endWrite(statement.agent, write);
        return QString();
    }

    /// What is known when a write (a set or a call) of @p statement to @p agent is sent.
    OrvRunnerWrite beginWrite(const orvscript::Statement& statement, const OrvRunnerAgent& agent)
    {
        OrvRunnerWrite write;
        write.line = statement.line;
        write.peerId = agent.peerId;
        // The counts are read under one lock, so they describe the same moment.
        std::lock_guard<std::mutex> lock(_shared.mutex);
        write.valuesBefore = _shared.valuesReceived;
        write.repliesBefore = _shared.replies.size();
        // One more than the highest count already reached or awaited. With 3 acknowledgements in
        // and none pending, this write waits for the 4th. A second write sent before the 4th
        // arrives finds 4 in _echoAt and waits for the 5th, so the first echo is not taken for its
        // own.
        write.echoAt = std::max(_echoAt.value(agent.peerId), _shared.acknowledgements.value(agent.peerId)) + 1;
        return write;
    }

    /**
     * Once the write is sent: our definition goes to the agent's peer again,
     * which acknowledges it (REMOTE_PEER_KNOWS_AGENT). A peer handles what one
     * peer sends in order and answers on one ordered way back, so once the
     * acknowledgement is in, so are the values the agent published in answer
     * to the write: the agent's echo of it.
     */
    void endWrite(const QString& agentName, const OrvRunnerWrite& write)
    {
        // Kept by peer while the write is kept by agent: the acknowledgements are counted per
        // peer, so agents with the same peer share one row of awaited echoes.
        _echoAt.insert(write.peerId, write.echoAt);
        _writes.insert(agentName, write);
        char* definition = orv_definition_json();
        char* uuid = orv_agent_uuid();
        char* name = orv_agent_name();
        zmsg_t* message = zmsg_new();
        // The same four frames, in the same order, as s_orvRunnerOnChannels reads. The fallbacks
        // for null below keep each frame in its place.
        zmsg_addstr(message, "EXTERNAL_DEFINITION#");
        zmsg_addstr(message, definition != nullptr ? definition : "");
        zmsg_addstr(message, uuid != nullptr ? uuid : "");
        zmsg_addstr(message, name != nullptr ? name : s_orvRunnerAgentName);
        // zmsg_addstr copies its text, so the strings can be released before the message is sent.
        std::free(definition);
        std::free(uuid);
        std::free(name);
        // Without it the asserts that follow wait their whole time, then take what came after the write.
        if (orv_channel_whisper_zmsg(write.peerId.toUtf8().constData(), &message) != ORV_SUCCESS)
            zmsg_destroy(&message);
    }

    // Waits until the output's latest value satisfies the operator, up to the assert time, so an
    // agent may take a moment to get there. A value that fits already passes at once.
    QString assertOutput(const orvscript::Statement& statement)
    {
        bool found = false;
        const OrvRunnerAgent agent = agentNamed(statement.agent, found);
        if (!found)
            return QStringLiteral("unknown agent %1").arg(statement.agent);
        const QJsonObject output = s_orvRunnerFind(s_orvRunnerArray(agent.definition, "outputs"), statement.name);
        if (output.isEmpty())
            return QStringLiteral("%1 has no output %2").arg(statement.agent, statement.name);
        QString reason;
        const auto expected = s_orvRunnerConvert(statement.values.value(0),
                                                 s_orvRunnerTypeOf(output.value(QLatin1String("type"))), reason);
        if (!expected)
            return reason;
        const QString input = s_orvRunnerFollowedInput(statement.agent, statement.name);
        // After a set or a call of the same agent, the value from before it says nothing:
        // the assert is judged on what the agent sent once it had the write.
        const auto write = _writes.constFind(statement.agent);
        const bool afterWrite = write != _writes.cend();
        std::unique_lock<std::mutex> lock(_shared.mutex);
        // Without an earlier write to this agent there is no echo to wait for. Once the echo is
        // in, the latest value counts even if it came before the write: the agent has handled the
        // write and published nothing newer.
        auto echoed = [&]() {
            return !afterWrite || _shared.acknowledgements.value(write->peerId) >= write->echoAt;
        };
        auto holds = [&]() {
            // Called with the mutex held, both inside the wait and after it.
            const OrvRunnerFollowed followed = _shared.followed.value(input);
            return followed.received && s_orvRunnerHolds(s_orvRunnerCompare(followed.latest, *expected), statement.op);
        };
        if (_shared.changed.wait_until(lock, OrvRunnerClock::now() + s_orvRunnerAssertWait,
                                       [&]() { return echoed() && holds(); }))
            return QString();
        // The wait returns with the mutex locked again, so the tests and the message below
        // describe one and the same state.
        const OrvRunnerFollowed followed = _shared.followed.value(input);
        if (!echoed())
        {
            // No echo in time (an agent that does not acknowledge): a value it sent after the write counts.
            if (!followed.received || followed.sequence <= write->valuesBefore)
                return QStringLiteral("no value of %1.%2 received after line %3")
                    .arg(statement.agent, statement.name)
                    .arg(write->line);
            if (holds())
                return QString();
        }
        if (!followed.received)
            return QStringLiteral("no value of %1.%2 received").arg(statement.agent, statement.name);
        // Reads like "pump.level is 3, not == 5".
        return QStringLiteral("%1.%2 is %3, not %4 %5")
            .arg(statement.agent, statement.name, s_orvRunnerShown(followed.latest),
                 s_orvRunnerOperatorText(statement.op), s_orvRunnerShown(*expected));
    }

    // Checks and converts every argument before the call, so that a bad literal leaves the agent
    // untouched. What the service answers is not waited for here; that is left to assertReply.
    QString callService(const orvscript::Statement& statement)
    {
        bool found = false;
        const OrvRunnerAgent agent = agentNamed(statement.agent, found);
        if (!found)
            return QStringLiteral("unknown agent %1").arg(statement.agent);
        const QJsonObject service = s_orvRunnerFind(s_orvRunnerArray(agent.definition, "services"), statement.name);
        if (service.isEmpty())
            return QStringLiteral("%1 has no service %2").arg(statement.agent, statement.name);
        const QJsonArray arguments = s_orvRunnerArray(service, "arguments");
        // The literals are matched to the arguments by position, so the numbers must agree; this
        // also keeps the access by index below in range.
        if (arguments.size() != statement.values.size())
            return QStringLiteral("%1.%2 takes %3 argument(s), not %4")
                .arg(statement.agent, statement.name)
                .arg(arguments.size())
                .arg(statement.values.size());
        orv_service_arg_t* list = nullptr;
        for (qsizetype i = 0; i < arguments.size(); ++i)
        {
            QString reason;
            const auto value = s_orvRunnerConvert(
                statement.values.at(i), s_orvRunnerTypeOf(arguments.at(i).toObject().value(QLatin1String("type"))),
                reason);
            if (!value)
            {
                // Releases the arguments converted before the one that was refused.
                orv_service_args_destroy(&list);
                return reason;
            }
            s_orvRunnerAddArgument(&list, *value);
        }
        // Taken before the call for the same reason as in setInput: a quick reply must count as
        // coming after it.
        OrvRunnerWrite write = beginWrite(statement, agent);
        if (orv_service_call(agent.uuid.toUtf8().constData(), statement.name.toUtf8().constData(), &list, nullptr)
            != ORV_SUCCESS)
            return QStringLiteral("the call of %1.%2 was refused").arg(statement.agent, statement.name);
        endWrite(statement.agent, write);
        // Recorded for calls and not for sets, so a set between a call and its assert does not
        // hide the reply to that call.
        _repliesBeforeCall.insert(statement.agent, write.repliesBefore);
        return QString();
    }

    // Looks for a reply of this name from this agent whose named arguments all have the expected
    // values. Arguments the script does not name are not looked at.
    QString assertReply(const orvscript::Statement& statement)
    {
        bool found = false;
        const OrvRunnerAgent agent = agentNamed(statement.agent, found);
        if (!found)
            return QStringLiteral("unknown agent %1").arg(statement.agent);
        QJsonArray arguments;
        if (!s_orvRunnerReplyArguments(agent.definition, statement.name, arguments))
            return QStringLiteral("%1 has no reply %2").arg(statement.agent, statement.name);
        QHash<QString, OrvRunnerValue> expected;
        for (qsizetype i = 0; i < statement.argumentNames.size(); ++i)
        {
            const QString& name = statement.argumentNames.at(i);
            const QJsonObject argument = s_orvRunnerFind(arguments, name);
            // A misspelt argument is reported at once, instead of waiting the whole time for a
            // value that cannot come.
            if (argument.isEmpty())
                return QStringLiteral("reply %1 of %2 has no argument %3").arg(statement.name, statement.agent, name);
            QString reason;
            const auto value = s_orvRunnerConvert(statement.values.value(i),
                                                  s_orvRunnerTypeOf(argument.value(QLatin1String("type"))), reason);
            if (!value)
                return reason;
            expected.insert(name, *value);
        }
        // After a call of the same agent, only the replies that came after it.
        const qsizetype first = _repliesBeforeCall.value(statement.agent, 0);
        std::unique_lock<std::mutex> lock(_shared.mutex);
        bool received = false;
        // Searches again from the same start on each wake. A reply with other values does not fail
        // the assert, since a fitting one may still follow. A match is not removed, so a later
        // assert can find the same reply again.
        auto holds = [&]() {
            for (qsizetype index = first; index < _shared.replies.size(); ++index)
            {
                const OrvRunnerReply& reply = _shared.replies.at(index);
                if (reply.callerName != statement.agent || reply.reply != statement.name)
                    continue;
                // Remembered across the searches, to tell "came with other values" from "no reply
                // received" once the time is up.
                received = true;
                bool all = true;
                // With no expected argument the loop does not run, and the mere arrival of the
                // reply is enough.
                for (auto it = expected.cbegin(); it != expected.cend() && all; ++it)
                {
                    const auto argument = reply.arguments.constFind(it.key());
                    all = argument != reply.arguments.cend() && s_orvRunnerCompare(*argument, it.value()) == 0;
                }
                if (all)
                    return true;
            }
            return false;
        };
        if (_shared.changed.wait_until(lock, OrvRunnerClock::now() + s_orvRunnerAssertWait, holds))
            return QString();
        return received ? QStringLiteral("%1 from %2 came with other values").arg(statement.name, statement.agent)
                        : QStringLiteral("no %1 from %2 received").arg(statement.name, statement.agent);
    }

    const Options& _options;
    const orvscript::Script& _script;
    OrvRunnerShared _shared;
    /// The last write to each agent, by agent name.
    QHash<QString, OrvRunnerWrite> _writes;
    /// The acknowledgement count the last write to each peer waits for, by peer id.
    QHash<QString, int> _echoAt;
    /// The number of replies received before the last call of each agent, by agent name.
    QHash<QString, qsizetype> _repliesBeforeCall;
};

} // namespace

// Parses the script, runs it when it has no syntax error, and sorts the outcome into block, manual
// and failure lines. The verdict is "Script OK" only if nothing failed; manual entries do not
// change it.
QString run(const Options& options, const QString& scriptText)
{
    const orvscript::Script script = orvscript::parse(scriptText);
    const QStringList scriptLines = scriptText.split(QLatin1Char('\n'));
    QString fileName = QFileInfo(options.script).fileName();
    // The semicolon separates the fields of a report line, so a file named a;b is shown as a_b.
    fileName.replace(QLatin1Char(';'), QLatin1Char('_'));
    // Taken once before the run, so all the lines of a report carry the same time.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString prefix = now + QLatin1Char(';') + fileName + QLatin1Char(';');
    // Script lines count from 1 and the list from 0. A number out of range gives an empty text.
    auto lineText = [&](int line) { return scriptLines.value(line - 1).trimmed(); };

    QStringList blockLines;
    QStringList manualLines;
    QStringList failureLines;
    bool allHeld = true;

    if (!script.errors.isEmpty())
    {
        // Nothing is sent for a script that cannot be read whole.
        allHeld = false;
        for (const orvscript::SyntaxError& error : script.errors)
            failureLines << prefix + QString::number(error.line) + QStringLiteral("; syntax error | ")
                                + error.text.trimmed() + QStringLiteral(": ") + error.reason;
    }
    else
    {
        OrvRunner runner(options, script);
        QString startError;
        const QList<QString> failures = runner.run(startError);
        if (!startError.isEmpty())
        {
            allHeld = false;
            failureLines << prefix + QStringLiteral("0; NOK | ") + startError;
        }
        // The block being read, or null outside of one. The script is constant, so the pointer
        // into its statements stays valid.
        const orvscript::Statement* block = nullptr;
        QString blockFailure;
        for (qsizetype i = 0; i < script.statements.size(); ++i)
        {
            const orvscript::Statement& statement = script.statements.at(i);
            using Kind = orvscript::Statement::Kind;
            if (statement.kind == Kind::ManualEntry)
            {
                // In the form of the other lines, so that no text of the script reads as a verdict.
                manualLines << prefix + QString::number(statement.line) + QStringLiteral("; manual | ") + statement.text;
                continue;
            }
            if (statement.kind == Kind::BlockBegin)
            {
                block = &statement;
                blockFailure.clear();
                continue;
            }
            if (statement.kind == Kind::BlockEnd)
            {
                if (block != nullptr)
                {
                    const QString head = prefix + QString::number(block->line);
                    // With a start error no block is reported as OK, even one whose own
                    // statements, a sleep for instance, all held.
                    if (blockFailure.isEmpty() && startError.isEmpty())
                        blockLines << head + QStringLiteral("; block OK | ") + block->text;
                    else
                        blockLines << head + QStringLiteral("; block NOK | ") + block->text + QStringLiteral(" | ")
                                          + (blockFailure.isEmpty() ? startError : blockFailure);
                }
                block = nullptr;
                continue;
            }
            const QString& failure = failures.at(i);
            if (failure.isEmpty())
                continue;
            allHeld = false;
            const QString described = QString::number(statement.line) + QStringLiteral(": ") + failure;
            if (block != nullptr)
            {
                // A block gets one line, with its first failure. Later failures in the same block
                // are not listed.
                if (blockFailure.isEmpty())
                    blockFailure = described;
            }
            else
            {
                // Outside a block each failure has its own line, with the text of the script line
                // beside the reason.
                failureLines << prefix + QString::number(statement.line) + QStringLiteral("; NOK | ")
                                    + lineText(statement.line) + QStringLiteral(" | ") + failure;
            }
        }
    }

    QStringList report;
    report << QStringLiteral("orv report") << QStringLiteral("script: %1").arg(options.script)
           << QStringLiteral("system: %1").arg(options.system.isEmpty() ? QStringLiteral("(none)") : options.system)
           << QStringLiteral("device: %1").arg(options.device) << QStringLiteral("port: %1").arg(options.port);
    // Grouped by kind: blocks, then manual entries, then failures. Within each group the lines
    // keep the order of the script.
    report << blockLines << manualLines << failureLines;
    report << (allHeld ? QStringLiteral("Script OK") : QStringLiteral("Script NOK"));
    report << QStringLiteral("end of report");
    // Names, values and literals come from the script, the agents and the command line:
    // none of them may start a line of its own.
    for (QString& line : report)
        line = s_orvRunnerEscaped(line);
    // The lines are escaped before they are joined, so the line feeds added here are the only ones
    // in the report.
    return report.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace orvrunner
