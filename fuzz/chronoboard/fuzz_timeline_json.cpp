// Feeds arbitrary bytes, read as JSON, to the reader of the whole timeline data of a
// system file, with a document whose current view holds a few agents; the references
// are resolved as after a load, and what is written is read and written again, which
// must give the same text. The bytes are also offered as the payload of a drop on an
// event line and on a pattern line.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMimeData>

#include <TarnelFramework/chronoboard/chronoboard.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/patternline.h>
#include <TarnelFramework/chronoboard/timelinedragndropmanager.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

#include "../fuzzframework.h"

namespace {

// A class with the inputs "in" (INTEGER) and "blob" (DATA), the outputs "out"
// (INTEGER) and "label" (STRING) and the service "reset" (arguments "count" and "tag").
class FuzzTimelineClass : public Class
{
    Q_OBJECT

public:
    // Fills the three lists that the overridden getters below answer from. The getters return
    // copies of the lists, but the pointers inside are the same objects, so lookups by name and by
    // list agree.
    FuzzTimelineClass()
        : Class(QStringLiteral("fuzz_timeline_class"), QStringLiteral("5e1d2c3b-0000-4000-8000-00000000f123"))
    {
        setname(QStringLiteral("Valve"));
        inputs.append(new IO(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER, this));
        inputs.append(new IO(IOType::INPUT, QStringLiteral("blob"), IOValueType::DATA, this));
        outputs.append(new IO(IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER, this));
        outputs.append(new IO(IOType::OUTPUT, QStringLiteral("label"), IOValueType::STRING, this));
        auto* reset = new Service(QStringLiteral("reset"), this);
        reset->createArgument(IOValueType::INTEGER, QStringLiteral("count"), -1);
        reset->createArgument(IOValueType::STRING, QStringLiteral("tag"), -1);
        services.append(reset);
    }

    QList<IO*> getInputs() const override { return inputs; }
    QList<IO*> getOutputs() const override { return outputs; }
    QList<Service*> getServices() const override { return services; }
    IO* getIO(IOType::Value type, const QString& name) const override
    {
        // Any type other than INPUT searches the outputs. Names match exactly and within one
        // direction only: asking for the output "in" gives null, although an input of that name
        // exists.
        for (IO* io : (type == IOType::INPUT) ? inputs : outputs) {
            if (io->name() == name)
                return io;
        }
        return nullptr;
    }
    Service* getService(const QString& name) const override
    {
        for (Service* service : services) {
            if (service->name() == name)
                return service;
        }
        return nullptr;
    }

    QList<IO*> inputs;
    QList<IO*> outputs;
    QList<Service*> services;
};

// What the events-timeline view runs once a loaded document is ready.
void s_fuzzTimelineResolve(Chronoboard& board)
{
    // Runs after each of the two loads, so both exports are taken from a board in the same
    // resolved state and can be compared.
    for (Event* event : board.eventsAsReference()) {
        for (Effect* effect : event->effectsAsReference())
            board.updateEffectReferences(effect);
        for (Condition* condition : event->conditionsAsReference())
            board.updateConditionsReferences(condition);
    }
    for (Pattern* pattern : board.patternsAsReference()) {
        board.updatePatternReferences(pattern);
        board.updateReferenceEventLinesReferences(pattern);
    }
    board.refreshAgentListModel();
}

void s_fuzzTimelineDrop(const QByteArray& bytes)
{
    // The event and the pattern are declared ahead of the lines pointing to them; locals are
    // destroyed in reverse order, so neither line is left with a dangling pointer.
    Event event(QStringLiteral("e"), 1);
    Pattern pattern(QStringLiteral("p"), 2);
    EventLine eventLine;
    eventLine.setbaseEvent(&event);
    PatternLine patternLine;
    patternLine.setpattern(&pattern);
    QMimeData mimeData;
    mimeData.setData(TimelineDragNDropManager::EVENTORPATTERN_MIMETYPE, bytes);
    // Besides ordinary dates, these cover values that cannot become a 64-bit integer: 1e30 is far
    // above the limit of about 9.2e18, and NaN fails every ordered comparison, so it slips through
    // a plain range check.
    const double dates[] = {0.0, 2.5, -1e30, 1e30, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
    for (TimelineDragNDropManager* manager : {eventLine.dragNDropManager(), patternLine.dragNDropManager()}) {
        // The answer is ignored on purpose of coverage: the payload is handed over below even if
        // it was refused here. Two managers and six dates make twelve drops per input.
        manager->canHandleMimeData(&mimeData);
        for (double date : dates)
            manager->handleMimeData(&mimeData, date);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tarnelFuzzThrowAwayHome();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false;*.warning=false");
    static QGuiApplication application(*argc, *argv);
    // The instances created below are given the address of this class and stay in the document
    // across inputs, so it must outlive this function.
    static FuzzTimelineClass type;
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    SystemView* view = handler.document()->currentSystemView();
    // Two agents share the name "A" and "note" is not an agent, so looking up a name can meet a
    // duplicate or an instance of the wrong kind.
    const QList<QPair<const char*, bool>> instances{{"A", true}, {"B", true}, {"note", false}, {"A", true}};
    for (const auto& [name, isAgent] : instances) {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
        instance->setname(QString::fromLatin1(name));
        instance->setisAgent(isAgent);
        view->addInstance(instance);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // Comes before the JSON check, so that bytes which are no JSON object still reach the drop
    // handling.
    s_fuzzTimelineDrop(bytes);

    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return 0;
    Chronoboard& board = Chronoboard::instance();
    QList<JsonDocumentError> errors;
    // Reported errors do not end the run: whatever the board kept from a partly wrong input must
    // still survive the round trip.
    board.loadFrom(document.object(), errors);
    s_fuzzTimelineResolve(board);
    // The baseline is this first export, not the input, since reading may drop or normalise parts
    // of it. QJsonObject keeps its keys sorted, so only values and array order can make the texts
    // differ.
    const QByteArray first = QJsonDocument(board.exportToJson()).toJson(QJsonDocument::Compact);

    // The board is not cleared first, so loading has to replace the old content. If it appended
    // instead, one event would become two in the second export and the comparison would fail.
    board.loadFrom(QJsonDocument::fromJson(first).object(), errors);
    s_fuzzTimelineResolve(board);
    const QByteArray second = QJsonDocument(board.exportToJson()).toJson(QJsonDocument::Compact);
    if (first != second) {
        std::fprintf(stderr, "The timeline data changed when read back:\n%s\n%s\n", first.constData(),
                     second.constData());
        // Aborting makes the fuzzer report the input as a crash and keep it; both texts are
        // printed beforehand to show the difference.
        std::abort();
    }
    // The board is a singleton shared by all inputs, so it is emptied here to keep one input's
    // timeline out of the next run.
    board.clear();
    return 0;
}

#include "fuzz_timeline_json.moc"
