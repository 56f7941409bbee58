// Library package trees at two sizes N and 10 N: adding N sibling packages by
// path, and renaming the top of a chain of N nested packages. Each figure is
// printed beside a reference doing the same shape of work on plain QObjects
// (named children under a parent, found by name through a hash; a chain whose
// nodes carry their full names), measured in the same run, alternately, as
// medians of several rounds. Adding siblings should grow in proportion to N
// (ten times N, at most about fifteen times the time); a rename rewrites full
// names whose total length grows as the square of the depth, so it should
// keep its ratio to the reference.
// Usage: bench_packagetree [N] [rounds]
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
    double rename = 0;
    double plainRename = 0;
};

BenchPackageTreeFigures benchPackageTreeMeasure(int n, int rounds)
{
    std::vector<double> siblings, plainSiblings, rename, plainRename;
    for (int round = 0; round < rounds; ++round) {
        BenchPackageTreeCase c;
        siblings.push_back(benchPackageTreeTime([&] { c.library = std::make_unique<Library>(); },
                                                [&] { benchPackageTreeAddSiblings(c, n); }));
        plainSiblings.push_back(benchPackageTreeTime(
            [&] {
                c.plainRoot = std::make_unique<QObject>();
                c.plainIndex.clear();
            },
            [&] { benchPackageTreeAddPlainSiblings(c, n); }));
        rename.push_back(benchPackageTreeTime([&] { benchPackageTreeMakeChain(c, n); },
                                              [&] { c.chainTop->setname(QStringLiteral("renamed")); }));
        plainRename.push_back(benchPackageTreeTime(
            [&] { benchPackageTreeMakePlainChain(c, n); },
            [&] { benchPackageTreeRenamePlainChain(c.plainChainTop, QStringLiteral("renamed")); }));
    }
    return {benchPackageTreeMedian(siblings), benchPackageTreeMedian(plainSiblings),
            benchPackageTreeMedian(rename), benchPackageTreeMedian(plainRename)};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = (argc > 1) ? std::max(10, std::atoi(argv[1])) : 1000;
    const int rounds = (argc > 2) ? std::max(1, std::atoi(argv[2])) : 5;

    // Warm-up at the small size, then both sizes.
    benchPackageTreeMeasure(n, 1);
    const BenchPackageTreeFigures small = benchPackageTreeMeasure(n, rounds);
    const BenchPackageTreeFigures large = benchPackageTreeMeasure(10 * n, rounds);

    std::printf("median of %d rounds, milliseconds      N = %-8d N = %-8d ratio (goal <= 15)\n", rounds, n,
                10 * n);
    std::printf("add N sibling packages (library)    %10.2f %10.2f %8.2f\n", small.siblings, large.siblings,
                large.siblings / small.siblings);
    std::printf("  reference: plain QObject siblings %10.2f %10.2f %8.2f\n", small.plainSiblings,
                large.plainSiblings, large.plainSiblings / small.plainSiblings);
    std::printf("rename top of N-deep chain (library)%10.2f %10.2f %8.2f\n", small.rename, large.rename,
                large.rename / small.rename);
    std::printf("  reference: plain QObject chain    %10.2f %10.2f %8.2f\n", small.plainRename,
                large.plainRename, large.plainRename / small.plainRename);
    // Renaming the top of a chain rewrites every full name below it, whose
    // total length grows with the square of the depth: the reference pays the
    // same, so the chain is judged by its cost relative to the reference.
    const double renameGrowth = (large.rename / large.plainRename) / (small.rename / small.plainRename);
    std::printf("rename, library / reference         %10.2f %10.2f %8.2f\n", small.rename / small.plainRename,
                large.rename / large.plainRename, renameGrowth);
    const bool linear = (large.siblings / small.siblings <= 15.0) && (renameGrowth <= 1.5);
    std::printf("siblings grow linearly and the rename keeps pace with the reference: %s\n", linear ? "yes" : "NO");
    return linear ? 0 : 1;
}
