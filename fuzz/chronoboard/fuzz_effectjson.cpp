// Feeds arbitrary bytes, read as JSON, to the reader of the effect type the object
// names (any reader for an object without a known "type"); what is read is written
// and read again. The bytes are also read as a typed time.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <TarnelFramework/chronoboard/agentonoffeffect.h>
#include <TarnelFramework/chronoboard/effecttype.h>
#include <TarnelFramework/chronoboard/iopeffect.h>
#include <TarnelFramework/chronoboard/mappingeffect.h>
#include <TarnelFramework/chronoboard/serviceeffect.h>
#include <TarnelFramework/chronoboard/timeformatutils.h>

namespace {

Effect* s_fuzzEffectRead(EffectType::Value type, const QJsonObject& json)
{
    switch (type) {
    case EffectType::IOP:
        return IOPEffect::loadFrom(json);
    case EffectType::SERVICE:
        return ServiceEffect::loadFrom(json);
    case EffectType::MAPPING:
        return MappingEffect::loadFrom(json);
    case EffectType::AGENTONOFF:
        return AgentOnOffEffect::loadFrom(json);
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const qint64 time = TimeFormatUtils::parseTime(QString::fromUtf8(bytes));
    TimeFormatUtils::formatTime(time, true);

    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return 0;
    const QJsonObject json = document.object();
    bool known = false;
    const EffectType::Value type =
        EffectType::safeEnumFromKey(json.value(Effect::JSON_KEY_TYPE).toString(), EffectType::IOP, &known);
    const QList<EffectType::Value> types =
        known ? QList<EffectType::Value>{type} : EffectType::instance().allValues();
    for (EffectType::Value readAs : types) {
        std::unique_ptr<Effect> effect(s_fuzzEffectRead(readAs, json));
        if (!effect)
            continue;
        effect->apply(); // unresolved: sends nothing
        std::unique_ptr<Effect> readBack(s_fuzzEffectRead(readAs, effect->exportToJson()));
    }
    return 0;
}
