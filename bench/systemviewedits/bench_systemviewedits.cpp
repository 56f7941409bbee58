// Edits of a view holding N instances of one class, for N = 1 000 and N = 4 000,
// each beside a reference measured in the same run, alternately, warmed up, as
// medians of several rounds:
// - select all: the interaction context selecting every instance one by one,
//   against inserting the same pointers into a set;
// - copy: the selection as clipboard JSON, against the instances' own JSON;
// - paste: the handler's undoable paste of that JSON, against reading the same
//   JSON into instances added to the view directly;
// - undo of the paste, against deleting those directly read instances;
// - delete of half: the context deleting a selection of N / 2 instances (with
//   its undo step), against deleting N / 2 instances directly.
// The sizes take turns round by round (each turn starts with an untimed round),
// so that a change of the machine's load reaches every size alike.
// Goals: each of our figures grows from N = 1 000 to N = 4 000 at most 1.25
// times as much as its reference does in the same run (whatever the machine
// does to both, ours scales as the plain operations do), and a paste of 2 000
// instances takes under 0.5 s. The growth itself is printed beside 5 times,
// linear with slack.
// Usage: bench_systemviewedits [rounds] [N1 N2]

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

const QString s_benchSystemViewEditsClass = QStringLiteral("c0de0000-0000-4000-8000-000000000001");

double benchSystemViewEditsMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double benchSystemViewEditsTime(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

/// A system file with @p count instances of one class with two inputs and two outputs, in a grid.
QJsonDocument benchSystemViewEditsFile(int count)
{
    const auto ios = [](const char* first, const char* second) {
        return QJsonArray{QJsonObject{{"name", first}, {"type", "INTEGER"}},
                          QJsonObject{{"name", second}, {"type", "INTEGER"}}};
    };
    const QJsonObject pump{{"uuid", s_benchSystemViewEditsClass},
                           {"plugin", "orvalink_class"},
                           {"className", "Pump"},
                           {"definition", QJsonObject{{"inputs", ios("in", "level")}, {"outputs", ios("out", "flow")}}}};
    QJsonArray children;
    for (int index = 0; index < count; ++index)
        children.append(QJsonObject{{"uuid", QStringLiteral("b0000000-0000-4000-8000-%1").arg(index, 12, 10, QLatin1Char('0'))},
                                    {"name", QStringLiteral("pump %1").arg(index)},
                                    {"class", s_benchSystemViewEditsClass},
                                    {"x", 300.0 * (index % 100)},
                                    {"y", 150.0 * (index / 100)}});
    return QJsonDocument(QJsonObject{{"library", QJsonObject{{"classes", QJsonArray{pump}}}},
                                     {"systemViews", QJsonArray{QJsonObject{{"name", "Main"}, {"children", children}}}}});
}

using BenchSystemViewEditsFigures = std::map<std::string, std::pair<double, double>>;
using BenchSystemViewEditsTimes = std::map<std::string, std::pair<std::vector<double>, std::vector<double>>>;

/// A loaded view of N instances, its interaction context and the times of its rounds.
struct BenchSystemViewEditsSize
{
    explicit BenchSystemViewEditsSize(int count)
        : count(count)
        , document(SystemDocumentHandler::instance().loadDocumentFromSystemJson(benchSystemViewEditsFile(count),
                                                                                errors, QString()))
        , view(document->currentSystemView())
        , root(view->rootInstance())
        , start(root->instancesByCreationOrder())
        , context(std::make_unique<FullSystemViewInteractionContext>(view))
    {
    }
    ~BenchSystemViewEditsSize()
    {
        context.reset();
        delete document;
    }

    /// One round of every edit, after which the view holds the instances it began with.
    void round(bool timed);

    const int count;
    QList<JsonDocumentError> errors;
    SystemDocument* document;
    SystemView* view;
    SystemViewRootInstance* root;
    const QList<SystemViewBaseInstance*> start;
    std::unique_ptr<FullSystemViewInteractionContext> context;
    BenchSystemViewEditsTimes times;
    qsizetype sink = 0;
};

void BenchSystemViewEditsSize::round(bool timed)
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    UndoRedo& stack = UndoRedo::instance();
    FullSystemViewInteractionContext& context = *this->context;
    std::map<std::string, std::pair<double, double>> one;
    const QList<SystemViewBaseInstance*> instances = root->instancesByCreationOrder();

    one["select all"].first = benchSystemViewEditsTime([&] {
        context.unselectAll();
        for (SystemViewBaseInstance* instance : instances)
            context.selectInstance(instance, true);
    });
    one["select all"].second = benchSystemViewEditsTime([&] {
        QSet<SystemViewBaseInstance*> selected;
        for (SystemViewBaseInstance* instance : instances)
            selected.insert(instance);
        sink += selected.size();
    });

    QJsonObject copied;
    one["copy"].first = benchSystemViewEditsTime([&] { copied = context.toJson(); });
    one["copy"].second = benchSystemViewEditsTime([&] {
        QJsonArray array;
        for (SystemViewBaseInstance* instance : instances)
            array.append(instance->exportToJsonObject(true));
        sink += QJsonObject{{"children", array}}.size();
    });
    context.unselectAll();

    one["paste"].first = benchSystemViewEditsTime(
        [&] { sink += handler.createLinksAndInstancesFromJson(view, root, QPointF(50, 50), copied).second.isNull(); });
    one["undo of the paste"].first = benchSystemViewEditsTime([&] { stack.undo(); });
    QList<SystemViewBaseInstance*> read;
    one["paste"].second = benchSystemViewEditsTime([&] {
        QJsonArray renamed = copied.value("children").toArray();
        for (qsizetype index = 0; index < renamed.size(); ++index) {
            QJsonObject object = renamed.at(index).toObject();
            object.insert("uuid", view->generateInstanceUUID());
            renamed.replace(index, object);
        }
        read = view->createInstancesFromJson(document, renamed, nullptr, QString());
        view->addInstances(read);
    });
    one["undo of the paste"].second = benchSystemViewEditsTime([&] {
        for (SystemViewBaseInstance* instance : std::as_const(read))
            view->deleteInstance(instance);
    });

    const QList<SystemViewBaseInstance*> half = instances.mid(0, instances.size() / 2);
    context.unselectAll();
    for (SystemViewBaseInstance* instance : half)
        context.selectInstance(instance, true);
    one["delete of half"].first = benchSystemViewEditsTime([&] { context.deleteSelection(); });
    stack.undo();
    {
        QJsonArray renamed = copied.value("children").toArray();
        QJsonArray firstHalf;
        for (qsizetype index = 0; index < renamed.size() / 2; ++index) {
            QJsonObject object = renamed.at(index).toObject();
            object.insert("uuid", view->generateInstanceUUID());
            firstHalf.append(object);
        }
        read = view->createInstancesFromJson(document, firstHalf, nullptr, QString());
        view->addInstances(read);
    }
    one["delete of half"].second = benchSystemViewEditsTime([&] {
        for (SystemViewBaseInstance* instance : std::as_const(read))
            view->deleteInstance(instance);
    });
    stack.clear();
    if (!timed)
        return;
    for (const auto& [name, figures] : one) {
        times[name].first.push_back(figures.first);
        times[name].second.push_back(figures.second);
    }
}

BenchSystemViewEditsFigures benchSystemViewEditsReport(BenchSystemViewEditsSize& size, int rounds)
{
    const qsizetype left = size.root->instancesByCreationOrder().size();
    std::printf("N = %d (%lld messages on load, %lld instances at the end), medians of %d rounds\n", size.count,
                static_cast<long long>(size.errors.size()), static_cast<long long>(left), rounds);
    BenchSystemViewEditsFigures medians;
    for (const char* name : {"select all", "copy", "paste", "undo of the paste", "delete of half"}) {
        const double ours = benchSystemViewEditsMedian(size.times[name].first);
        const double reference = benchSystemViewEditsMedian(size.times[name].second);
        medians[name] = {ours, reference};
        std::printf("  %-18s %10.2f ms   reference %9.2f ms   ratio %7.2f\n", name, ours, reference, ours / reference);
    }
    if ((size.sink == 0) || (size.start.size() != size.count) || (left != size.count))
        std::printf("(the view did not hold the instances expected)\n");
    return medians;
}

double benchSystemViewEditsLoad()
{
    double load = -1;
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = -1;
        std::fclose(file);
    }
    return load;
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
    const int rounds = (argc > 1) ? std::max(1, std::atoi(argv[1])) : 5;
    const int small = (argc > 3) ? std::max(10, std::atoi(argv[2])) : 1000;
    const int large = (argc > 3) ? std::max(small, std::atoi(argv[3])) : 4000;
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();

    std::printf("Edits of a view of N instances of one class, beside the plain model operations\n");
    std::printf("Load average at the start: %.2f\n", benchSystemViewEditsLoad());
    std::vector<std::unique_ptr<BenchSystemViewEditsSize>> sizes;
    for (int count : {small, large, 2000})
        sizes.push_back(std::make_unique<BenchSystemViewEditsSize>(count));
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    for (int round = 0; round < rounds; ++round) {
        for (const std::unique_ptr<BenchSystemViewEditsSize>& size : sizes) {
            handler.setdocument(size->document);
            size->round(false);
            size->round(true);
        }
    }
    handler.setdocument(nullptr);
    const BenchSystemViewEditsFigures first = benchSystemViewEditsReport(*sizes.at(0), rounds);
    const BenchSystemViewEditsFigures second = benchSystemViewEditsReport(*sizes.at(1), rounds);
    const BenchSystemViewEditsFigures paste2000 = benchSystemViewEditsReport(*sizes.at(2), rounds);
    sizes.clear();
    std::printf("Load average at the end: %.2f\n", benchSystemViewEditsLoad());
    std::printf("Growth from N = %d to N = %d: ours, the reference's, ours over the reference's (goal: at most "
                "1.25)\n",
                small, large);
    for (const auto& [name, figures] : first) {
        const double growth = second.at(name).first / figures.first;
        const double referenceGrowth = second.at(name).second / figures.second;
        const double relative = growth / referenceGrowth;
        std::printf("  %-18s %7.2f %7.2f %7.2f (%s; ours at most 5 times: %s)\n", name.c_str(), growth,
                    referenceGrowth, relative, (relative <= 1.25) ? "met" : "MISSED", (growth <= 5) ? "yes" : "no");
    }
    const double paste = paste2000.at("paste").first;
    std::printf("Paste of 2 000 instances: %.1f ms (goal under 500 ms: %s)\n", paste, (paste < 500) ? "met" : "MISSED");
    PluginManager::instance().unloadPlugins();
    return 0;
}
