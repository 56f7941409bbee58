// Values of a running agent carried into the open system: how many values per
// second the editor's auto-input delivers to the output IO of a class instance
// of the current view (counted on the GUI thread), beside a bare process of the
// bus library whose plain input observer counts the same stream.
//
//   bench_autoinputs [values per round]
// The program starts copies of itself as the writer (an agent that puts
// increasing INTEGER values on one output as fast as it can) and as the bare
// receiver. Rounds alternate between the editor and the bare receiver after a
// warm-up of each; only the measured receiver is mapped during its round.
#include "benchchildprocess.h"
#include "orvtestports.h"
#include "systemviewtestinstances.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <orvalink.h>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>

namespace {

constexpr const char* s_writerName = "bench_writer";
constexpr const char* s_bareName = "bench_bare";
constexpr const char* s_outputName = "count";
constexpr int s_measuredRounds = 3;

// What a receiver counted in one round: values 0, 1, 2... after the probes
// (negative values) that tell that the writer knows the mapping.
struct RoundCount
{
    std::atomic<qint64> probes{0};
    std::atomic<qint64> received{0};
    std::atomic<qint64> expected{0};
    std::atomic<bool> inOrder{true};
    std::atomic<qint64> lastNs{0};

    void reset()
    {
        received = 0;
        expected = 0;
        inOrder = true;
        lastNs = 0;
    }
    void take(qint64 value)
    {
        if (value < 0) {
            ++probes;
            return;
        }
        if (value != expected)
            inOrder = false;
        expected = value + 1;
        lastNs = BenchChildProcess::nowNs();
        ++received;
    }
};

// ---------------------------------------------------------------- writer

int s_runWriter(unsigned int port)
{
    orv_agent_set_name(s_writerName);
    orv_output_create(s_outputName, ORV_INTEGER_T, nullptr, 0);
    if (orv_start_with_device("lo", port) != ORV_SUCCESS)
        return 1;
    BenchChildProcess::answer("READY");
    std::string command;
    while (BenchChildProcess::readCommand(command)) {
        if (command == "probe") {
            orv_output_set_int(s_outputName, -1);
        } else if (command.rfind("go ", 0) == 0) {
            const int count = std::atoi(command.c_str() + 3);
            for (int i = 0; i < count; ++i)
                orv_output_set_int(s_outputName, i);
            BenchChildProcess::answer("SENT");
        } else if (command == "quit") {
            break;
        }
    }
    orv_stop();
    return 0;
}

// ---------------------------------------------------------------- bare receiver

RoundCount s_bareCount;
// Values of a stream (not probes) that reached the bare receiver while it was
// not mapped: the writer must send the editor's rounds to the editor alone.
std::atomic<bool> s_bareMapped{false};
std::atomic<qint64> s_bareUnmappedReceived{0};

void s_bareObserver(orv_io_type_t, const char*, orv_io_value_type_t type, void* value, size_t size, void*)
{
    if (type != ORV_INTEGER_T || size < sizeof(int))
        return;
    const int number = *static_cast<const int*>(value);
    if (!s_bareMapped && number >= 0)
        ++s_bareUnmappedReceived;
    s_bareCount.take(number);
}

int s_runBare(unsigned int port)
{
    orv_agent_set_name(s_bareName);
    orv_input_create(s_outputName, ORV_INTEGER_T, nullptr, 0);
    orv_observe_input(s_outputName, s_bareObserver, nullptr);
    if (orv_start_with_device("lo", port) != ORV_SUCCESS)
        return 1;
    BenchChildProcess::answer("READY");
    std::string command;
    while (BenchChildProcess::readCommand(command)) {
        if (command == "map") {
            orv_mapping_add(s_outputName, s_writerName, s_outputName);
            s_bareMapped = true;
        } else if (command == "unmap") {
            orv_mapping_remove_with_name(s_outputName, s_writerName, s_outputName);
            s_bareMapped = false;
        } else if (command == "reset") {
            s_bareCount.reset();
        } else if (command == "report") {
            BenchChildProcess::answer("REPORT " + std::to_string(s_bareCount.probes.load()) + " "
                     + std::to_string(s_bareCount.received.load()) + " " + std::to_string(s_bareCount.lastNs.load())
                     + " " + (s_bareCount.inOrder ? "1" : "0") + " " + std::to_string(s_bareUnmappedReceived.load()));
        } else if (command == "quit") {
            break;
        }
    }
    orv_stop();
    return 0;
}

// ---------------------------------------------------------------- editor

using Child = BenchChildProcess::Child;

struct RoundResult
{
    double rate = 0; // values/s, from the order to write to the last value received
    qint64 received = 0;
    bool inOrder = false;
};

class EditorBench
{
public:
    bool setUp(unsigned int port)
    {
        orv_agent_set_name(OrvalinkInterface::TARNEL_AGENT_NAME);
        // The writer's definition reaches the document handler, which makes
        // classes through the class types.
        PluginManager::instance().initPlugins();
        PluginManager::instance().loadPlugins();
        OrvalinkInterface::instance();
        NetworkConfiguration& configuration = NetworkConfiguration::instance();
        configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
        configuration.setcurrentPort(port);
        if (configuration.connectToOrvalink() != ORV_SUCCESS)
            return false;

        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        handler.setdocument(handler.createEmptySystemDocument());
        // The writer's own class and name: its definition, handled by the
        // document handler, then finds this instance and observes the same
        // output through the same auto-input.
        auto* type = new TestClassType(QString::fromLatin1(s_writerName));
        type->addIO(IOType::OUTPUT, QString::fromLatin1(s_outputName), IOValueType::INTEGER);
        handler.document()->library()->addClass(type);
        _uuid = TarnelUtils::generateUUID();
        auto* instance = new SystemViewClassInstance(_uuid, type);
        instance->setname(QString::fromLatin1(s_writerName));
        instance->setisAgent(true);
        handler.currentSystemView()->addInstance(instance);
        SystemViewBaseIO* io = instance->getIO(SystemViewIOSubType::OUTPUT, QString::fromLatin1(s_outputName), false);
        if (io == nullptr)
            return false;
        // As if the output fed a link: each value is stored, not only announced.
        io->incrementLinksCountAsSource();
        QObject::connect(io, &SystemViewBaseIO::written, io, [this, io]() {
            if (QThread::currentThread() != qApp->thread())
                _offGuiThread = true;
            _count.take(io->currentValue().toLongLong());
        });
        return true;
    }

    RoundResult round(Child& writer, int values)
    {
        OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
        orvalinkInterface.mapToSystemAgentOutput(_uuid, QString::fromLatin1(s_writerName),
                                                 QString::fromLatin1(s_outputName), IOValueType::INTEGER);
        const qint64 probes = _count.probes;
        QDeadlineTimer ready(15000);
        while (_count.probes == probes && !ready.hasExpired()) {
            writer.send("probe");
            _spin(100);
        }
        _spin(100);
        _count.reset();
        const qint64 start = BenchChildProcess::nowNs();
        writer.send("go " + QByteArray::number(values));
        _waitForEnd(values);
        writer.line("SENT", 60000);
        RoundResult result{_rate(values, start), _count.received, _count.inOrder && !_offGuiThread};
        orvalinkInterface.removeAutoInputsAndMappingsForClassUuid(_uuid);
        _spin(100);
        return result;
    }

    // Stream values the bare receiver got while it was not mapped, so far.
    static qint64 bareUnmappedReceived(Child& bare)
    {
        bare.send("report");
        return bare.line("REPORT", 5000).split(' ').value(5).toLongLong();
    }

    static RoundResult bareRound(Child& writer, Child& bare, int values)
    {
        bare.send("map");
        const auto report = [&bare]() {
            bare.send("report");
            return bare.line("REPORT", 5000).split(' ');
        };
        QDeadlineTimer ready(15000);
        while (report().value(1).toLongLong() == 0 && !ready.hasExpired()) {
            writer.send("probe");
            QThread::msleep(100);
        }
        QThread::msleep(100);
        bare.send("reset");
        const qint64 start = BenchChildProcess::nowNs();
        writer.send("go " + QByteArray::number(values));
        writer.line("SENT", 60000);
        QList<QByteArray> last = report();
        QDeadlineTimer quiet(3000);
        while (last.value(2).toLongLong() < values && !quiet.hasExpired()) {
            QThread::msleep(20);
            const QList<QByteArray> now = report();
            if (now.value(2) != last.value(2))
                quiet.setRemainingTime(3000);
            last = now;
        }
        bare.send("unmap");
        _spin(100);
        _forgetLinksInto(QString::fromLatin1(s_bareName));
        const qint64 received = last.value(2).toLongLong();
        const qint64 lastNs = last.value(3).toLongLong();
        const double seconds = double(lastNs - start) / 1e9;
        return {seconds > 0 ? double(received) / seconds : 0, received, last.value(4) == "1"};
    }

private:
    // The editor draws the mapping of every running agent it meets into the
    // current view, and as the leader of the bus it imposes the view's links
    // on running agents: the bare receiver, once unmapped, would be mapped
    // again at the editor's next change, and the writer would feed both
    // receivers during the editor's rounds. The link is deleted as a user
    // would, once the editor took the receiver's unmapping.
    static void _forgetLinksInto(const QString& agentName)
    {
        SystemView* view = SystemDocumentHandler::instance().currentSystemView();
        if (view == nullptr)
            return;
        const QList<SystemViewLink*> links = view->links();
        for (SystemViewLink* link : links) {
            if (link->destination() != nullptr && link->destination()->name() == agentName)
                view->deleteLink(link);
        }
    }
    // The GUI thread waits for its events as the program's event loop does,
    // instead of spinning: a spinning thread takes a core from the library's
    // thread on a busy machine. The ticker wakes it for the checks.
    static void _processEventsOrWait()
    {
        static QTimer* ticker = [] {
            auto* timer = new QTimer(qApp);
            timer->start(5);
            return timer;
        }();
        Q_UNUSED(ticker)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    static void _spin(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            _processEventsOrWait();
    }
    // Until every value arrived, or none came for 3 s.
    void _waitForEnd(int values)
    {
        qint64 seen = -1;
        QDeadlineTimer quiet(3000);
        while (_count.received < values && !quiet.hasExpired()) {
            _processEventsOrWait();
            if (_count.received != seen) {
                seen = _count.received;
                quiet.setRemainingTime(3000);
            }
        }
    }
    double _rate(int values, qint64 start) const
    {
        Q_UNUSED(values)
        const double seconds = double(_count.lastNs - start) / 1e9;
        return seconds > 0 ? double(_count.received) / seconds : 0;
    }

    QString _uuid;
    RoundCount _count;
    bool _offGuiThread = false;
};

// The editor's information lines (peers, definitions, mappings) would bury the figures.
void s_warningsOnly(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

int s_runEditor(int argc, char** argv)
{
    qInstallMessageHandler(s_warningsOnly);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelBench"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_autoinputs"));
    const int values = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200000;
    const unsigned int port = orvtest::freeUdpPort();
    const QString loadBefore = BenchChildProcess::loadAverage();

    EditorBench editor;
    if (!editor.setUp(port)) {
        std::fprintf(stderr, "the editor could not join the bus or build its view\n");
        return 1;
    }
    Child writer;
    Child bare;
    if (!writer.start({QStringLiteral("--writer"), QString::number(port)}, 15000)
        || !bare.start({QStringLiteral("--bare"), QString::number(port)}, 15000)) {
        std::fprintf(stderr, "a child process did not start\n");
        return 1;
    }

    editor.round(writer, values); // warm-up
    EditorBench::bareRound(writer, bare, values);
    std::vector<double> editorRates;
    std::vector<double> bareRates;
    qint64 editorLeast = values;
    qint64 bareLeast = values;
    bool editorInOrder = true;
    bool bareInOrder = true;
    for (int i = 0; i < s_measuredRounds; ++i) {
        const RoundResult a = editor.round(writer, values);
        const RoundResult b = EditorBench::bareRound(writer, bare, values);
        editorRates.push_back(a.rate);
        bareRates.push_back(b.rate);
        editorLeast = std::min(editorLeast, a.received);
        bareLeast = std::min(bareLeast, b.received);
        editorInOrder = editorInOrder && a.inOrder;
        bareInOrder = bareInOrder && b.inOrder;
        std::printf("round %d: editor %.0f values/s (%lld received), bare %.0f values/s (%lld received)\n", i + 1,
                    a.rate, static_cast<long long>(a.received), b.rate, static_cast<long long>(b.received));
    }
    const qint64 unmappedReceived = EditorBench::bareUnmappedReceived(bare);
    writer.stop();
    bare.stop();

    const double editorRate = BenchChildProcess::median(editorRates);
    const double bareRate = BenchChildProcess::median(bareRates);
    const double ratio = bareRate > 0 ? editorRate / bareRate : 0;
    std::printf("values per round: %d, %d measured rounds each, medians\n", values, s_measuredRounds);
    std::printf("editor auto-input to instance IO (GUI thread): %.0f values/s, fewest received %lld of %d, %s\n",
                editorRate, static_cast<long long>(editorLeast), values, editorInOrder ? "in order" : "OUT OF ORDER");
    std::printf("bare input observer:                           %.0f values/s, fewest received %lld of %d, %s\n",
                bareRate, static_cast<long long>(bareLeast), values, bareInOrder ? "in order" : "OUT OF ORDER");
    std::printf("stream values reaching the bare receiver while unmapped: %lld%s\n", static_cast<long long>(unmappedReceived),
                unmappedReceived == 0 ? "" : " (the editor's rounds fed two receivers: not comparable)");
    std::printf("ratio editor/bare: %.2f (goal >= 0.5, nothing lost, in order): %s\n", ratio,
                (ratio >= 0.5 && editorLeast == values && editorInOrder && unmappedReceived == 0) ? "met" : "MISSED");
    std::printf("load average before: %s, after: %s\n", qPrintable(loadBefore), qPrintable(BenchChildProcess::loadAverage()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--writer") == 0)
        return s_runWriter(unsigned(std::atoi(argv[2])));
    if (argc > 2 && std::strcmp(argv[1], "--bare") == 0)
        return s_runBare(unsigned(std::atoi(argv[2])));
    return s_runEditor(argc, argv);
}
