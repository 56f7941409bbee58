// The library package tree controller at two sizes N and 10 N: expanding a
// package of N elements (one insertion of N rows, sorted into tree order by the
// current list) and collapsing it again (N rows removed and their items
// deleted), N = 2 000 and 20 000 by default. The reference creates and deletes
// N bare QObjects in the same round, before or after the controller in turn;
// each side is run once untimed right before it is timed.
// Each round measures both sizes, the one or the other first in turn, the
// small one ten times over (its reference takes well under a millisecond, so
// short that one interruption moves a single figure); medians of all the
// measures of each size are printed with each ratio to the reference. The goal: the ratio to the reference at 10 N at most
// 1.25 times the one at N (the controller scales as the plain objects do,
// whatever the machine does to both); the growth of the time itself for ten
// times the rows is printed beside fifteen.
// Usage: bench_packagetreecontroller [N] [rounds]
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QObject>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <TarnelFramework/document/library/packageorelement.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/tarnellibrarypackagetreecontroller.h>

namespace {

double benchTreeControllerMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// A tree of its own: a root package holding the package "big" of N elements.
class BenchTreeController : public TarnelLibraryPackageTreeController
{
public:
    explicit BenchTreeController(PackageOrElement* root)
        : TarnelLibraryPackageTreeController(true, true, nullptr)
        , _root(root)
    {
        _initiateListViewModel();
    }

    void open(QObject*, const QVariantList&) override {}
    void aboutToBeReplaced() override {}
    void aboutToBeDeleted() override {}
    void deleteSelectedPackageTreeItem() override {}

protected:
    PackageOrElement* _rootPackage(SystemDocument*) override { return _root; }
    QString _detachedWindowTitle() override { return QString(); }
    bool _isNameUsedIn(const QString&, const QString&, bool) const override { return false; }
    QString _dragNDropMimeType() const override { return QStringLiteral("application/x-bench"); }
    TarnelLibraryPackageTreeItem* _createPackageTreeItem(bool isRoot, PackageOrElement* element) override
    {
        auto* item = TarnelLibraryPackageTreeController::_createPackageTreeItem(isRoot, element);
        item->setdepth(isRoot ? 0 : element->depth() + 1);
        item->setisExpandable(element->isPackage());
        return item;
    }

private:
    PackageOrElement* _root;
};

struct BenchTreeControllerCase
{
    std::unique_ptr<PackageOrElement> root;
    PackageOrElement* big = nullptr;
    std::unique_ptr<BenchTreeController> controller;
    TarnelLibraryPackageTreeItem* bigItem = nullptr;
};

void benchTreeControllerBuild(BenchTreeControllerCase& c, int n)
{
    c.root = std::make_unique<PackageOrElement>(QStringLiteral("root"), true);
    c.root->setisRootPackage(true);
    c.big = new PackageOrElement(QStringLiteral("big"), true);
    c.big->setname(QStringLiteral("big"));
    c.root->addPackageOrElement(c.big);
    // Added in a shuffled order, so that the current list really has to sort them.
    for (int i = 0; i < n; ++i)
    {
        const int k = static_cast<int>((static_cast<long long>(i) * 7919) % n);
        auto* element = new PackageOrElement(QStringLiteral("e%1").arg(i), false);
        element->setname(QStringLiteral("element_%1").arg(k));
        c.big->addPackageOrElement(element);
    }
    c.controller = std::make_unique<BenchTreeController>(c.root.get());
    c.bigItem = c.controller->rootPackageTreeItem();
    const QList<TarnelLibraryPackageTreeItem*>& items =
        static_cast<const BenchTreeController&>(*c.controller).listViewModelAsReference().toList();
    for (TarnelLibraryPackageTreeItem* item : items)
    {
        if (item->packageOrElement() == c.big)
            c.bigItem = item;
    }
}

struct BenchTreeControllerTimes
{
    std::vector<double> expand, collapse, create, destroy;
};

// The reference: the same number of bare objects made and deleted.
void benchTreeControllerReference(int n, BenchTreeControllerTimes* times)
{
    QElapsedTimer timer;
    timer.start();
    std::vector<QObject*> objects;
    objects.reserve(n);
    for (int i = 0; i < n; ++i)
        objects.push_back(new QObject());
    const double create = timer.nsecsElapsed() / 1e6;
    timer.restart();
    qDeleteAll(objects);
    const double destroy = timer.nsecsElapsed() / 1e6;
    if (times != nullptr)
    {
        times->create.push_back(create);
        times->destroy.push_back(destroy);
    }
}

void benchTreeControllerSide(BenchTreeControllerCase& c, int n, BenchTreeControllerTimes* times)
{
    QElapsedTimer timer;
    timer.start();
    c.controller->expandPackageTreeItem(c.bigItem);
    const double expand = timer.nsecsElapsed() / 1e6;
    if (c.controller->currentList()->count() != n + 2)
    {
        std::fprintf(stderr, "expected %d rows, got %lld\n", n + 2, static_cast<long long>(c.controller->currentList()->count()));
        std::exit(2);
    }
    timer.restart();
    c.controller->collapsePackageTreeItem(c.bigItem);
    const double collapse = timer.nsecsElapsed() / 1e6;
    if (times != nullptr)
    {
        times->expand.push_back(expand);
        times->collapse.push_back(collapse);
    }
}

// Each side runs once untimed before it is timed: the heap the other side left behind (blocks of
// other sizes to sort and merge) is taken on by that pass, not by the measured one.
void benchTreeControllerRound(BenchTreeControllerCase& c, int n, BenchTreeControllerTimes& times, bool referenceFirst)
{
    for (int side = 0; side < 2; ++side)
    {
        if ((side == 0) == referenceFirst)
        {
            benchTreeControllerReference(n, nullptr);
            benchTreeControllerReference(n, &times);
        }
        else
        {
            benchTreeControllerSide(c, n, nullptr);
            benchTreeControllerSide(c, n, &times);
        }
    }
}

struct BenchTreeControllerMedians
{
    double expand, collapse, create, destroy;
};

BenchTreeControllerMedians benchTreeControllerMedians(const BenchTreeControllerTimes& times)
{
    return {benchTreeControllerMedian(times.expand), benchTreeControllerMedian(times.collapse),
            benchTreeControllerMedian(times.create), benchTreeControllerMedian(times.destroy)};
}

} // namespace

int main(int argc, char* argv[])
{
    // Settings of this run go to a temporary folder.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int n = (argc > 1) ? std::max(10, std::atoi(argv[1])) : 2000;
    const int rounds = (argc > 2) ? std::max(1, std::atoi(argv[2])) : 7;
    // The controller builds its tree only while a document is open.
    SystemDocumentHandler::instance().setdocument(new SystemDocument());

    BenchTreeControllerCase cases[2];
    const int rows[2] = {n, 10 * n};
    BenchTreeControllerTimes times[2];
    for (int size = 0; size < 2; ++size)
    {
        benchTreeControllerBuild(cases[size], rows[size]);
        // Warm-up, with the reference on either side.
        benchTreeControllerRound(cases[size], rows[size], times[size], false);
        benchTreeControllerRound(cases[size], rows[size], times[size], true);
        times[size] = {};
    }
    const int repeats[2] = {10, 1};
    for (int r = 0; r < rounds; ++r)
    {
        for (int turn = 0; turn < 2; ++turn)
        {
            const int size = (turn + r) % 2;
            for (int k = 0; k < repeats[size]; ++k)
                benchTreeControllerRound(cases[size], rows[size], times[size], ((r + k) % 2) == 1);
        }
    }
    for (BenchTreeControllerCase& c : cases)
        c.controller.reset();
    const BenchTreeControllerMedians small = benchTreeControllerMedians(times[0]);
    const BenchTreeControllerMedians large = benchTreeControllerMedians(times[1]);

    double load = -1;
    if (std::FILE* file = std::fopen("/proc/loadavg", "r"))
    {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = -1;
        std::fclose(file);
    }
    std::printf("Package tree controller, medians of %d rounds (ms; %d measures at %d rows, %d at %d), load average "
                "%.2f\n",
                rounds, rounds * repeats[0], n, rounds * repeats[1], 10 * n, load);
    std::printf("%8s %10s %10s %10s %10s %10s %10s\n", "rows", "expand", "QObjects+", "ratio", "collapse",
                "QObjects-", "ratio");
    for (const auto& [rows, m] : {std::pair{n, small}, std::pair{10 * n, large}})
    {
        std::printf("%8d %10.2f %10.2f %10.1f %10.2f %10.2f %10.1f\n", rows, m.expand, m.create,
                    m.expand / m.create, m.collapse, m.destroy, m.collapse / m.destroy);
    }
    const double expandGrowth = large.expand / small.expand;
    const double collapseGrowth = large.collapse / small.collapse;
    std::printf("growth for ten times the rows: expand %.1f, collapse %.1f (at most 15: %s)\n", expandGrowth,
                collapseGrowth, (expandGrowth <= 15.0 && collapseGrowth <= 15.0) ? "yes" : "no");
    const double expandScaling = (large.expand / large.create) / (small.expand / small.create);
    const double collapseScaling = (large.collapse / large.destroy) / (small.collapse / small.destroy);
    std::printf("ratio to the reference at %d rows over the one at %d: expand %.2f, collapse %.2f (goal: at most "
                "1.25: %s)\n",
                10 * n, n, expandScaling, collapseScaling,
                (expandScaling <= 1.25 && collapseScaling <= 1.25) ? "met" : "MISSED");
    SystemDocumentHandler::instance().clearCurrentDocument();
    return (expandScaling <= 1.25 && collapseScaling <= 1.25) ? 0 : 1;
}
