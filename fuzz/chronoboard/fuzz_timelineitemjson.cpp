// Feeds arbitrary bytes, read as JSON, to the readers of events (with their
// triggering), patterns and pattern instances; what is read is written and read
// again, and the execution times of an instance of the event are generated.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/pattern.h>
#include <TarnelFramework/chronoboard/patterninstance.h>
#include <TarnelFramework/chronoboard/timelinetimes_p.h>
#include <TarnelFramework/document/jsondocumenterror.h>

namespace {

// Whether generating the times from @p from for an instance starting at @p start stays
// small enough for a fuzzing run: a long span cut into tiny steps is a legitimate, merely
// large, list (the generator stops at its own bound, a hundred thousand times, which is
// slow to reach run after run). The span runs from @p from, which may lie long before
// the start, to the end of the interval.
bool s_fuzzTimelineItemFewTimes(const Triggering& triggering, qint64 start, qint64 from)
{
    if ((triggering.temporality() != Temporality::DURATION) || !triggering.repeat())
        return true;
    const qint64 step = triggering.random() ? triggering.randomMin() : triggering.repeatInterval();
    const qint64 end = TarnelInternal::timelineSaturatingAdd(start, triggering.duration());
    if ((step <= 0) || (from > end))
        return true;
    const quint64 span = quint64(end) - quint64(from);
    return span / quint64(step) < 10000;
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
    const qint64 start = json.value(AbstractTimelineInstance::JSON_KEY_START_TIME).toInteger(0);
    const qint64 from = json.value(QStringLiteral("from")).toInteger(0);
    EventInstance instance(event.get(), start);
    if (s_fuzzTimelineItemFewTimes(*event->triggering(), start, from)) {
        instance.generateExecutions(from);
        // The player's stepping, from the first time on, as far as the list went.
        std::optional<qint64> time = instance.firstExecutionTime(from);
        for (int step = 0; time.has_value() && (step < 10000); ++step)
            time = instance.nextExecutionTime(*time);
    }
    instance.isAfter(from);
    instance.isBetween(from, json.value(QStringLiteral("to")).toInteger(0));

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
