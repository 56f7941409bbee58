// Loading and saving system files of N = 1 000 and N = 10 000 class instances
// (made by systemfilegenerator.h) of two shapes, each beside a reference measured
// in the same run, alternately, warmed up, as medians of several rounds. The
// shapes: groups (one instance in twenty a group holding the next nine, three in
// five of the rest agents, mappings between agents only), and containers (nine
// in ten agents, a fifth of the instances in containers of ten, one and a half
// mappings per instance across them, requirements and scripts). Per file:
// - load: the loader reading the parsed JSON into a new document, and the work
//   it left queued for the event loop, against a bare QJsonDocument::fromJson
//   of the same bytes (goal: at most 3 times);
// - save: the text a save writes (SystemFileText::write), against the indented
//   text of the same file, parsed (goal: at most 2 times); the older way, the
//   indented text of toJsonDocument(), is printed beside it.
// It also prints the time of freeing a loaded document (with the deletions it
// deferred), the resident memory
// before and after the load of the document and the peak of that load.
// Documents are made with the classes of the plug-ins found beside the program
// (their number is printed): build them too for the figures of the program.
// Usage: bench_systemfile [rounds] [seed] [N, instead of both sizes] [groups|containers, instead of both shapes]
// With BENCH_SYSTEMFILE_DUMP set to a folder, the file read and the file saved are written there.

#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/handler/systemfiletext.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>

#include "benchloadaverage.h"
#include "systemfilegenerator.h"

namespace {

double benchSystemFileMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double benchSystemFileTime(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

/// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long benchSystemFileStatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
    {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

/// Starts a new peak of the resident size (Linux: "5" in clear_refs); false when refused.
bool benchSystemFileResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && (clear.write("5") == 1);
}

/// The containers (group tools) of @p children and of their children.
qsizetype benchSystemFileContainers(const QJsonArray& children)
{
    qsizetype count = 0;
    for (const QJsonValue& child : children)
    {
        const QJsonObject object = child.toObject();
        count += object.contains("tool") ? 1 : 0;
        count += benchSystemFileContainers(object.value("children").toArray());
    }
    return count;
}

void benchSystemFileRun(const char* shape, int instanceCount, int rounds, quint32 seed)
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    const bool containers = (qstrcmp(shape, "containers") == 0);
    const QJsonObject generated = containers ? SystemFileGenerator::generateWithContainers(instanceCount, seed)
                                             : SystemFileGenerator::generate(instanceCount, seed);
    const QJsonObject mainView = generated.value("systemViews").toArray().first().toObject();
    const QJsonObject generatedLibrary = generated.value("library").toObject();
    const qsizetype classCount = generated.value("library").toObject().value("classes").toArray().size();
    const qsizetype mappingCount = mainView.value("links").toObject().value("mappings").toArray().size();
    const qsizetype linkCount = mainView.value("links").toObject().value("others").toArray().size();
    const QByteArray bytes = QJsonDocument(generated).toJson(QJsonDocument::Indented);
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes);

    // Memory of one load, and its messages (a valid file gives none).
    const long before = benchSystemFileStatusKb("VmRSS");
    const bool peakReset = benchSystemFileResetPeak();
    QList<JsonDocumentError> errors;
    SystemDocument* document = handler.loadDocumentFromSystemJson(parsed, errors, QString());
    const long after = benchSystemFileStatusKb("VmRSS");
    const long peak = benchSystemFileStatusKb("VmHWM");
    handler.setdocument(document);
    // The save's reference serialises the same text the save writes (saves add each instance's size, z and
    // simulation time, which the generated file leaves to their defaults).
    const QJsonDocument savedParsed = QJsonDocument::fromJson(SystemFileText::write(handler));

    std::vector<double> load;
    std::vector<double> release;
    std::vector<double> parse;
    std::vector<double> save;
    std::vector<double> serialise;
    std::vector<double> tree;
    qsizetype sink = 0;
    // Round 0 warms both up and is not counted.
    for (int round = 0; round <= rounds; ++round)
    {
        QList<JsonDocumentError> roundErrors;
        SystemDocument* loaded = nullptr;
        // Work the load queued for the event loop (the sorted lists of services) is part of opening.
        const double loadTime = benchSystemFileTime([&] {
            loaded = handler.loadDocumentFromSystemJson(parsed, roundErrors, QString());
            QCoreApplication::sendPostedEvents();
        });
        // Freeing includes the deletions it deferred (links and implicit IOs taken out of their groups), which the
        // program's event loop runs at once: left pending here, they would stay scattered over the freed memory
        // and slow down every later allocation of the run, references included.
        const double freeTime = benchSystemFileTime([&] {
            delete loaded;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        // The frees of that document are settled here, not in the next allocation measured.
        malloc_trim(0);
        const double parseTime = benchSystemFileTime([&] { sink += QJsonDocument::fromJson(bytes).isObject(); });
        // The save, the reference and the older way take turns at going first.
        double saveTime = 0;
        double serialiseTime = 0;
        double treeTime = 0;
        const std::function<void()> measures[] = {
            [&] { saveTime = benchSystemFileTime([&] { sink += SystemFileText::write(handler).size(); }); },
            [&] {
                serialiseTime = benchSystemFileTime([&] { sink += savedParsed.toJson(QJsonDocument::Indented).size(); });
            },
            [&] {
                treeTime = benchSystemFileTime(
                    [&] { sink += handler.toJsonDocument().toJson(QJsonDocument::Indented).size(); });
            }};
        // Each goes once unmeasured first: after the freeing and the trim above, the first large text of the
        // round would take fresh pages from the system, and which of the three was first would decide the figures.
        for (const std::function<void()>& measure : measures)
            measure();
        for (int turn = 0; turn < 3; ++turn)
            measures[(turn + round) % 3]();
        if (round == 0)
            continue;
        load.push_back(loadTime);
        release.push_back(freeTime);
        parse.push_back(parseTime);
        save.push_back(saveTime);
        serialise.push_back(serialiseTime);
        tree.push_back(treeTime);
    }
    const QByteArray saved = SystemFileText::write(handler);
    const qsizetype savedSize = saved.size();
    const bool sameAsTree = (saved == handler.toJsonDocument().toJson(QJsonDocument::Indented));
    // The file read and the file saved, to compare them: BENCH_SYSTEMFILE_DUMP names a folder.
    const QString dumpFolder = qEnvironmentVariable("BENCH_SYSTEMFILE_DUMP");
    if (!dumpFolder.isEmpty())
    {
        for (const auto& [name, text] : {std::pair{"read", &bytes}, std::pair{"saved", &saved}})
        {
            QFile file(QStringLiteral("%1/%2-%3-%4.json")
                           .arg(dumpFolder, QLatin1String(shape))
                           .arg(instanceCount)
                           .arg(QLatin1String(name)));
            if (file.open(QIODevice::WriteOnly))
                file.write(*text);
        }
    }
    handler.setdocument(nullptr);
    delete document;

    const double loadMedian = benchSystemFileMedian(load);
    const double parseMedian = benchSystemFileMedian(parse);
    const double saveMedian = benchSystemFileMedian(save);
    const double serialiseMedian = benchSystemFileMedian(serialise);
    std::printf("%s, N = %d: %lld library entries (classes with inputs, outputs, attributes and services), "
                "%lld mappings, %lld other links, %lld containers, %lld requirements and %lld scripts with their "
                "packages\n",
                shape, instanceCount, static_cast<long long>(classCount), static_cast<long long>(mappingCount),
                static_cast<long long>(linkCount),
                static_cast<long long>(benchSystemFileContainers(mainView.value("children").toArray())),
                static_cast<long long>(generatedLibrary.value("requirements").toArray().size()),
                static_cast<long long>(generatedLibrary.value("scripts").toArray().size()));
    std::printf("  %.1f MiB of JSON read, %.1f MiB written (saved instances carry their size, z and simulation time), "
                "%lld messages on load, medians of %d rounds\n",
                double(bytes.size()) / (1024.0 * 1024.0), double(savedSize) / (1024.0 * 1024.0),
                static_cast<long long>(errors.size()), rounds);
    for (const JsonDocumentError& error : std::as_const(errors).mid(0, 3))
        std::printf("  message: %s\n", qPrintable(error.message));
    std::printf("  load  %9.2f ms   bare parse      %8.2f ms   ratio %6.2f (goal <= 3: %s)\n", loadMedian,
                parseMedian, loadMedian / parseMedian, (loadMedian <= 3 * parseMedian) ? "met" : "MISSED");
    // Each round parses just after it loads: the ratio of one round is taken at one speed of the machine, which
    // on a shared machine can change between rounds.
    std::vector<double> roundRatios;
    for (std::size_t round = 0; round < load.size(); ++round)
        roundRatios.push_back(load.at(round) / parse.at(round));
    std::printf("        ratio of each round: median %.2f, %.2f to %.2f\n", benchSystemFileMedian(roundRatios),
                *std::min_element(roundRatios.cbegin(), roundRatios.cend()),
                *std::max_element(roundRatios.cbegin(), roundRatios.cend()));
    std::printf("  save  %9.2f ms   bare serialise  %8.2f ms   ratio %6.2f (goal <= 2: %s)\n", saveMedian,
                serialiseMedian, saveMedian / serialiseMedian, (saveMedian <= 2 * serialiseMedian) ? "met" : "MISSED");
    std::printf("  (the JSON tree of the document, indented: %8.2f ms, ratio %6.2f; same bytes as the save: %s)\n",
                benchSystemFileMedian(tree), benchSystemFileMedian(tree) / serialiseMedian, sameAsTree ? "yes" : "NO");
    std::printf("  freeing the loaded document %8.2f ms (%.2f times the bare parse)\n",
                benchSystemFileMedian(release), benchSystemFileMedian(release) / parseMedian);
    std::printf("  memory: resident %.1f MiB before the load, %.1f MiB after (+%.1f MiB), peak %.1f MiB%s\n",
                double(before) / 1024.0, double(after) / 1024.0, double(after - before) / 1024.0,
                double(peak) / 1024.0, peakReset ? " during the load" : " of the process");
    if (sink == 0)
        std::printf("(nothing measured)\n");
}

} // namespace

int main(int argc, char** argv)
{
    // Settings of this run go to a temporary folder.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int rounds = (argc > 1) ? std::max(1, std::atoi(argv[1])) : 7;
    const quint32 seed = (argc > 2) ? quint32(std::strtoul(argv[2], nullptr, 10)) : 1;
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();

    std::printf("System file load and save, beside bare JSON parsing and serialising of the same file\n");
    // Every document is made with its own copies of the plug-ins' classes, as in the program: opening a file
    // includes them. The plug-ins are those built beside this program.
    int builtInClasses = 0;
    for (BaseTarnelSystemViewPlugin* plugin : PluginManager::instance().systemViewPluginsAsReference()) {
        const auto* classPlugin = qobject_cast<TarnelSystemViewClassPlugin*>(plugin);
        builtInClasses += ((classPlugin != nullptr) && (classPlugin->classObject() != nullptr)) ? 1 : 0;
    }
    std::printf("Each document is made with %d classes of plug-ins (%lld plug-ins loaded)\n", builtInClasses,
                static_cast<long long>(PluginManager::instance().systemViewPluginsAsReference().count()));
    const std::vector<int> sizes = (argc > 3) ? std::vector<int>{std::max(10, std::atoi(argv[3]))}
                                              : std::vector<int>{1000, 10000};
    const std::vector<const char*> shapes = (argc > 4) ? std::vector<const char*>{argv[4]}
                                                       : std::vector<const char*>{"groups", "containers"};
    std::printf("Load average at the start: %.2f\n", benchLoadAverage());
    for (const char* shape : shapes)
    {
        for (const int instanceCount : sizes)
            benchSystemFileRun(shape, instanceCount, rounds, seed);
    }
    std::printf("Load average at the end: %.2f\n", benchLoadAverage());
    PluginManager::instance().unloadPlugins();
    return 0;
}
