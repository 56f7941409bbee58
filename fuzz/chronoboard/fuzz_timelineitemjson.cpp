// Feeds arbitrary bytes, read as JSON, to the readers of events (with their
// triggering), patterns and pattern instances; what is read is written and read
// again, and the execution times of an instance of the event are generated.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/pattern.h>
#include <TarnelFramework/chronoboard/patterninstance.h>
#include <TarnelFramework/document/jsondocumenterror.h>

namespace {

// Whether generating the times stays small enough for a fuzzing run: a long interval
// cut into tiny steps is a legitimate, merely large, list.
bool s_fuzzTimelineItemFewTimes(const Triggering& triggering)
{
    if ((triggering.temporality() != Temporality::DURATION) || !triggering.repeat())
        return true;
    const qint64 step = triggering.random() ? triggering.randomMin() : triggering.repeatInterval();
    return (step <= 0) || (triggering.duration() / step < 10000);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return 0;
    const QJsonObject json = document.object();
    QList<JsonDocumentError> errors;

    std::unique_ptr<Event> event(Event::loadFrom(json, errors));
    std::unique_ptr<Event> eventBack(Event::loadFrom(event->exportToJson(), errors));
    EventInstance instance(event.get(), json.value(AbstractTimelineInstance::JSON_KEY_START_TIME).toInteger(0));
    if (s_fuzzTimelineItemFewTimes(*event->triggering())) {
        instance.generateExecutions(json.value(QStringLiteral("from")).toInteger(0));
        instance.isAfter(json.value(QStringLiteral("from")).toInteger(0));
        instance.isBetween(json.value(QStringLiteral("from")).toInteger(0), json.value(QStringLiteral("to")).toInteger(0));
    }

    std::unique_ptr<Pattern> pattern(Pattern::loadFrom(json, errors));
    for (EventInstance* master : pattern->masterPatternAsReference())
        master->setbaseEvent(event.get());
    pattern->duration();
    std::unique_ptr<Pattern> patternBack(Pattern::loadFrom(pattern->exportToJson(), errors));

    std::unique_ptr<PatternInstance> patternInstance(PatternInstance::loadFrom(json, errors));
    patternInstance->duration();
    patternInstance->moveTo(json.value(QStringLiteral("to")).toInteger(0));
    std::unique_ptr<PatternInstance> patternInstanceBack(PatternInstance::loadFrom(patternInstance->exportToJson(), errors));
    return errors.isEmpty() ? 0 : -1;
}
