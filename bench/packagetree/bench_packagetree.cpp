// Library package trees at two sizes N and 10 N: adding N sibling packages by
// path and removing them one by one (N = 10 000 and 100 000 by default), and
// renaming the top of a chain of N nested packages (N = 1 000 and 10 000).
// Each figure is printed beside a reference doing the same shape of work on
// plain QObjects (named children under a parent, found by name through a
// hash; a chain whose nodes carry their full names), measured in the same
// run, alternately, as medians of several rounds. The goal for every line: ten
// times N takes at most fifteen times the time. A rename rewrites full names
// whose total length grows as the square of the depth, which the reference
// pays as well: its ratio to the reference is printed too. Then the time to
// destroy the deepest chain, and to refuse package paths beyond the limits.
// Usage: bench_packagetree [siblings N] [chain N] [rounds]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>

namespace {

double benchPackageTreeMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Milliseconds taken by @p work, set up outside the measure by @p prepare.
double benchPackageTreeTime(const std::function<void()>& prepare, const std::function<void()>& work)
{
    prepare();
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

struct BenchPackageTreeCase
{
    std::unique_ptr<Library> library;
    std::unique_ptr<QObject> plainRoot;
    Package* chainTop = nullptr;
    QObject* plainChainTop = nullptr;
    QHash<QString, QObject*> plainIndex;
};

QString benchPackageTreeName(int i)
{
    return QStringLiteral("p%1").arg(i);
}

void benchPackageTreeAddSiblings(BenchPackageTreeCase& c, int n)
{
    for (int i = 0; i < n; ++i)
        c.library->addPackage(benchPackageTreeName(i));
}

// Removes the N siblings one by one, in the order they were added.
void benchPackageTreeRemoveSiblings(BenchPackageTreeCase& c, int n)
{
    for (int i = 0; i < n; ++i)
        c.library->tryRemoveEmptyPackage(c.library->getPackageWithPath(benchPackageTreeName(i)));
}

void benchPackageTreeRemovePlainSiblings(BenchPackageTreeCase& c, int n)
{
    for (int i = 0; i < n; ++i)
        delete c.plainIndex.take(benchPackageTreeName(i));
}

void benchPackageTreeAddPlainSiblings(BenchPackageTreeCase& c, int n)
{
    for (int i = 0; i < n; ++i) {
        const QString name = benchPackageTreeName(i);
        if (c.plainIndex.contains(name))
            continue;
        auto* child = new QObject(c.plainRoot.get());
        child->setObjectName(name);
        c.plainIndex.insert(name, child);
    }
}

// A chain of @p n packages, each made by its full path as a reader would.
void benchPackageTreeMakeChain(BenchPackageTreeCase& c, int n)
{
    c.library = std::make_unique<Library>();
    Package* parent = c.library->addPackage(QStringLiteral("top"));
    c.chainTop = parent;
    for (int i = 1; i < n; ++i) {
        auto* package = new Package(c.chainTop->plugin(), c.library->generatePackageOrClassUUID(QString()),
                                     benchPackageTreeName(i));
        c.library->_registerPackage(package);
        parent->addPackageOrClass(package);
        parent = package;
    }
}

// The same chain as plain objects, each carrying its full name.
void benchPackageTreeMakePlainChain(BenchPackageTreeCase& c, int n)
{
    c.plainRoot = std::make_unique<QObject>();
    QObject* parent = new QObject(c.plainRoot.get());
    parent->setObjectName(QStringLiteral("top"));
    parent->setProperty("fullName", QStringLiteral("top"));
    c.plainChainTop = parent;
    for (int i = 1; i < n; ++i) {
        auto* child = new QObject(parent);
        child->setObjectName(benchPackageTreeName(i));
        child->setProperty("fullName", parent->property("fullName").toString() + QStringLiteral("::")
                                           + child->objectName());
        parent = child;
    }
}

// Renames the top of the plain chain and rebuilds every full name below it.
void benchPackageTreeRenamePlainChain(QObject* top, const QString& name)
{
    top->setObjectName(name);
    top->setProperty("fullName", name);
    QObject* parent = top;
    while (!parent->children().isEmpty()) {
        QObject* child = parent->children().constFirst();
        child->setProperty("fullName", parent->property("fullName").toString() + QStringLiteral("::")
                                           + child->objectName());
        parent = child;
    }
}

struct BenchPackageTreeFigures
{
    double siblings = 0;
    double plainSiblings = 0;
    double removal = 0;
    double plainRemoval = 0;
    double rename = 0;
    double plainRename = 0;
    double destruction = 0;
};

BenchPackageTreeFigures benchPackageTreeMeasure(int siblingCount, int chainLength, int rounds)
{
    std::vector<double> siblings, plainSiblings, removal, plainRemoval, rename, plainRename, destruction;
    for (int round = 0; round < rounds; ++round) {
        BenchPackageTreeCase c;
        siblings.push_back(benchPackageTreeTime([&] { c.library = std::make_unique<Library>(); },
                                                [&] { benchPackageTreeAddSiblings(c, siblingCount); }));
        plainSiblings.push_back(benchPackageTreeTime(
            [&] {
                c.plainRoot = std::make_unique<QObject>();
                c.plainIndex.clear();
            },
            [&] { benchPackageTreeAddPlainSiblings(c, siblingCount); }));
        removal.push_back(benchPackageTreeTime([] {}, [&] { benchPackageTreeRemoveSiblings(c, siblingCount); }));
        plainRemoval.push_back(
            benchPackageTreeTime([] {}, [&] { benchPackageTreeRemovePlainSiblings(c, siblingCount); }));
        if (chainLength > 0) {
            rename.push_back(benchPackageTreeTime([&] { benchPackageTreeMakeChain(c, chainLength); },
                                                  [&] { c.chainTop->setname(QStringLiteral("renamed")); }));
            destruction.push_back(benchPackageTreeTime([] {}, [&] { c.library.reset(); }));
            plainRename.push_back(benchPackageTreeTime(
                [&] { benchPackageTreeMakePlainChain(c, chainLength); },
                [&] { benchPackageTreeRenamePlainChain(c.plainChainTop, QStringLiteral("renamed")); }));
        }
    }
    if (chainLength <= 0)
        return {benchPackageTreeMedian(siblings), benchPackageTreeMedian(plainSiblings), benchPackageTreeMedian(removal),
                benchPackageTreeMedian(plainRemoval)};
    return {benchPackageTreeMedian(siblings), benchPackageTreeMedian(plainSiblings), benchPackageTreeMedian(removal),
            benchPackageTreeMedian(plainRemoval),     benchPackageTreeMedian(rename),
            benchPackageTreeMedian(plainRename),      benchPackageTreeMedian(destruction)};
}

// Milliseconds to refuse making the package at @p path (which must be refused).
double benchPackageTreeRefusal(const QString& path, bool& refused)
{
    Library library;
    double ms = 0;
    ms = benchPackageTreeTime([] {}, [&] { refused = (library.addPackage(path) == nullptr); });
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int siblingCount = (argc > 1) ? std::max(10, std::atoi(argv[1])) : 10000;
    const int chainLength = (argc > 2) ? std::max(10, std::atoi(argv[2])) : 1000;
    const int rounds = (argc > 3) ? std::max(1, std::atoi(argv[3])) : 5;

    // Warm-up at the small sizes, then both sizes.
    benchPackageTreeMeasure(siblingCount, chainLength, 1);
    const BenchPackageTreeFigures small = benchPackageTreeMeasure(siblingCount, chainLength, rounds);
    const BenchPackageTreeFigures large = benchPackageTreeMeasure(10 * siblingCount, 10 * chainLength, rounds);

    double load[3] = {-1, -1, -1};
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = -1;
        std::fclose(f);
    }
    std::printf("median of %d rounds, milliseconds; load average %.1f %.1f %.1f\n", rounds, load[0], load[1], load[2]);
    std::printf("                                     %10s %10s ratio (goal <= 15)\n", "N", "10 N");
    const auto line = [](const char* label, double a, double b) {
        std::printf("%-36s %10.2f %10.2f %8.2f\n", label, a, b, b / a);
    };
    std::printf("siblings: N = %d and %d\n", siblingCount, 10 * siblingCount);
    line("add N sibling packages (library)", small.siblings, large.siblings);
    line("  reference: plain QObject siblings", small.plainSiblings, large.plainSiblings);
    line("remove them one by one (library)", small.removal, large.removal);
    line("  reference: plain QObject siblings", small.plainRemoval, large.plainRemoval);
    std::printf("chain: N = %d and %d\n", chainLength, 10 * chainLength);
    line("rename top of N-deep chain (library)", small.rename, large.rename);
    line("  reference: plain QObject chain", small.plainRename, large.plainRename);
    line("rename, library / reference", small.rename / small.plainRename, large.rename / large.plainRename);
    line("destroy the N-deep chain (library)", small.destruction, large.destruction);

    // Paths beyond the limits of package paths are refused before any work.
    bool refusedLong = false;
    bool refusedDeep = false;
    const double longPath = benchPackageTreeRefusal(QString(1 << 20, QChar('x')), refusedLong);
    const double deepPath = benchPackageTreeRefusal(QStringLiteral("p::").repeated(99999) + QStringLiteral("p"), refusedDeep);
    std::printf("refuse a 1 MiB package path: %.2f ms (%s); a 100 000-package path: %.2f ms (%s)\n", longPath,
                refusedLong ? "refused" : "NOT refused", deepPath, refusedDeep ? "refused" : "NOT refused");

    const bool linear = (large.siblings / small.siblings <= 15.0) && (large.removal / small.removal <= 15.0)
                        && (large.rename / small.rename <= 15.0);
    std::printf("every line of the library within x15 for x10: %s\n", linear ? "yes" : "NO");
    return linear ? 0 : 1;
}
