// Feeds arbitrary bytes, read as JSON, to the reader of the condition type the
// object names (both readers for an object without a known "type"); what is read is
// verified, written and read again.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <TarnelFramework/chronoboard/agentcondition.h>
#include <TarnelFramework/chronoboard/conditiontype.h>
#include <TarnelFramework/chronoboard/valuecondition.h>

namespace {

// Returns a new condition that the caller owns, or null. The switch has no default, so a value
// outside both cases falls through to the final return, and the caller tests for null before using
// the result.
Condition* s_fuzzConditionRead(ConditionType::Value type, const QJsonObject& json)
{
    switch (type) {
    case ConditionType::VALUE:
        return ValueCondition::loadFrom(json);
    case ConditionType::AGENT:
        return AgentCondition::loadFrom(json);
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    // Static, so that the one application object outlives this function and serves all later
    // inputs. Both variables are set first because Qt reads the platform name while constructing
    // it.
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Wraps the fuzzer's buffer without copying it, so these bytes are valid only until this call
    // returns.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return 0;
    const QJsonObject json = document.object();
    bool known = false;
    // The fallback VALUE matters only as a return value: when no key matches, known is false and
    // the list below takes all types instead.
    const ConditionType::Value type = ConditionType::safeEnumFromKey(json.value(Condition::JSON_KEY_TYPE).toString(),
                                                                     ConditionType::VALUE, &known);
    const QList<ConditionType::Value> types =
        known ? QList<ConditionType::Value>{type} : ConditionType::instance().allValues();
    for (ConditionType::Value readAs : types) {
        std::unique_ptr<Condition> condition(s_fuzzConditionRead(readAs, json));
        if (!condition)
            continue;
        condition->verify(); // unresolved: false
        // Reads with the same reader as before. The result may be null and is only destroyed, not
        // compared.
        std::unique_ptr<Condition> readBack(s_fuzzConditionRead(readAs, condition->exportToJson()));
    }
    return 0;
}
