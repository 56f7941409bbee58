// Library package trees at two sizes N and 10 N: adding N sibling packages by
// path and removing them one by one (N = 10 000 and 100 000 by default), and
// renaming the top of a tree of N packages (N = 1 000 and 10 000) of two
// shapes within the depth limit of package paths: chains of 200 packages side
// by side under the top, and a balanced tree of ten children a package.
// Each figure is printed beside a reference doing the same shape of work on
// plain objects (named children under a parent, found by name through a
// hash; a tree whose nodes carry their full names, rebuilt in one pass from
// the top on a rename), measured in the same run, alternately, as medians of
// several rounds. The goal for every line: ten times N takes at most fifteen
// times the time. Then the time to destroy the balanced tree, beside freeing
// the plain one, and to refuse package paths beyond the limits.
// Usage: bench_packagetree [siblings N] [tree N] [rounds]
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

// A node of the reference tree: its name, its full name and its children.
struct BenchPackageTreePlainNode
{
    QString name;
    QString fullName;
    std::vector<std::unique_ptr<BenchPackageTreePlainNode>> children;
};

struct BenchPackageTreeCase
{
    std::unique_ptr<Library> library;
    std::unique_ptr<QObject> plainRoot;
    QHash<QString, QObject*> plainIndex;
    Package* treeTop = nullptr;
    Package* treeLeaf = nullptr;
    std::unique_ptr<BenchPackageTreePlainNode> plainTree;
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

// Shapes of the renamed trees: chains of this depth side by side under the
// top, or this many children a package, filled level by level.
constexpr int BenchPackageTreeChainDepth = 200;
constexpr int BenchPackageTreeFanOut = 10;

enum class BenchPackageTreeShape { Chains, Balanced };

// The parent of each of the @p n packages below the top (index -1 is the
// top), in the order they are made.
std::vector<int> benchPackageTreeParents(BenchPackageTreeShape shape, int n)
{
    std::vector<int> parents(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (shape == BenchPackageTreeShape::Chains)
            parents[size_t(i)] = (i % BenchPackageTreeChainDepth == 0) ? -1 : i - 1;
        else
            parents[size_t(i)] = (i < BenchPackageTreeFanOut) ? -1 : i / BenchPackageTreeFanOut - 1;
    }
    return parents;
}

// A top package and @p n packages below it, each attached under its parent
// as a reader does; the last one made is kept to check the rename.
void benchPackageTreeMakeTree(BenchPackageTreeCase& c, BenchPackageTreeShape shape, int n)
{
    c.library = std::make_unique<Library>();
    c.treeTop = c.library->addPackage(QStringLiteral("top"));
    std::vector<Package*> made;
    made.reserve(size_t(n));
    for (const int parentIndex : benchPackageTreeParents(shape, n)) {
        Package* parent = parentIndex < 0 ? c.treeTop : made[size_t(parentIndex)];
        auto* package = new Package(c.treeTop->plugin(), c.library->generatePackageOrClassUUID(QString()),
                                    benchPackageTreeName(int(made.size())));
        c.library->_registerPackage(package);
        parent->addPackageOrClass(package);
        made.push_back(package);
    }
    c.treeLeaf = made.back();
}

// The same tree as plain nodes, each carrying its full name.
void benchPackageTreeMakePlainTree(BenchPackageTreeCase& c, BenchPackageTreeShape shape, int n)
{
    c.plainTree = std::make_unique<BenchPackageTreePlainNode>();
    c.plainTree->name = c.plainTree->fullName = QStringLiteral("top");
    std::vector<BenchPackageTreePlainNode*> made;
    made.reserve(size_t(n));
    for (const int parentIndex : benchPackageTreeParents(shape, n)) {
        BenchPackageTreePlainNode* parent = parentIndex < 0 ? c.plainTree.get() : made[size_t(parentIndex)];
        auto node = std::make_unique<BenchPackageTreePlainNode>();
        node->name = benchPackageTreeName(int(made.size()));
        node->fullName = parent->fullName + QStringLiteral("::") + node->name;
        made.push_back(node.get());
        parent->children.push_back(std::move(node));
    }
}

// Renames the top of the plain tree and rebuilds every full name below it,
// each from its parent's new one, in one pass.
void benchPackageTreeRenamePlainTree(BenchPackageTreePlainNode* top, const QString& name)
{
    top->name = top->fullName = name;
    std::vector<BenchPackageTreePlainNode*> pending{top};
    while (!pending.empty()) {
        BenchPackageTreePlainNode* parent = pending.back();
        pending.pop_back();
        for (const auto& child : parent->children) {
            child->fullName = parent->fullName + QStringLiteral("::") + child->name;
            pending.push_back(child.get());
        }
    }
}

struct BenchPackageTreeFigures
{
    double siblings = 0;
    double plainSiblings = 0;
    double removal = 0;
    double plainRemoval = 0;
    double renameChains = 0;
    double plainRenameChains = 0;
    double renameBalanced = 0;
    double plainRenameBalanced = 0;
    double destruction = 0;
    double plainDestruction = 0;
};

// Whether the rename reached the deepest package made and the library finds
// it by its new path only.
bool benchPackageTreeRenameChecked(const BenchPackageTreeCase& c)
{
    const QString fullName = c.treeLeaf->fullyQualifiedName();
    if (!fullName.startsWith(QStringLiteral("renamed::")))
        return false;
    QString oldName = fullName;
    oldName.replace(0, 7, QStringLiteral("top"));
    return c.library->getPackageWithPath(fullName) == c.treeLeaf && c.library->getPackageWithPath(oldName) == nullptr;
}

BenchPackageTreeFigures benchPackageTreeMeasure(int siblingCount, int treeSize, int rounds, bool& checked)
{
    std::vector<double> siblings, plainSiblings, removal, plainRemoval, renameChains, plainRenameChains,
        renameBalanced, plainRenameBalanced, destruction, plainDestruction;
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

        renameChains.push_back(
            benchPackageTreeTime([&] { benchPackageTreeMakeTree(c, BenchPackageTreeShape::Chains, treeSize); },
                                 [&] { c.treeTop->setname(QStringLiteral("renamed")); }));
        checked = checked && benchPackageTreeRenameChecked(c);
        plainRenameChains.push_back(benchPackageTreeTime(
            [&] { benchPackageTreeMakePlainTree(c, BenchPackageTreeShape::Chains, treeSize); },
            [&] { benchPackageTreeRenamePlainTree(c.plainTree.get(), QStringLiteral("renamed")); }));
        renameBalanced.push_back(
            benchPackageTreeTime([&] { benchPackageTreeMakeTree(c, BenchPackageTreeShape::Balanced, treeSize); },
                                 [&] { c.treeTop->setname(QStringLiteral("renamed")); }));
        checked = checked && benchPackageTreeRenameChecked(c);
        destruction.push_back(benchPackageTreeTime([] {}, [&] { c.library.reset(); }));
        plainRenameBalanced.push_back(benchPackageTreeTime(
            [&] { benchPackageTreeMakePlainTree(c, BenchPackageTreeShape::Balanced, treeSize); },
            [&] { benchPackageTreeRenamePlainTree(c.plainTree.get(), QStringLiteral("renamed")); }));
        plainDestruction.push_back(benchPackageTreeTime([] {}, [&] { c.plainTree.reset(); }));
    }
    return {benchPackageTreeMedian(siblings),         benchPackageTreeMedian(plainSiblings),
            benchPackageTreeMedian(removal),          benchPackageTreeMedian(plainRemoval),
            benchPackageTreeMedian(renameChains),     benchPackageTreeMedian(plainRenameChains),
            benchPackageTreeMedian(renameBalanced),   benchPackageTreeMedian(plainRenameBalanced),
            benchPackageTreeMedian(destruction),      benchPackageTreeMedian(plainDestruction)};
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
    const int treeSize = (argc > 2) ? std::max(10, std::atoi(argv[2])) : 1000;
    const int rounds = (argc > 3) ? std::max(1, std::atoi(argv[3])) : 5;

    // Warm-up at the small sizes, then both sizes.
    bool checked = true;
    benchPackageTreeMeasure(siblingCount, treeSize, 1, checked);
    const BenchPackageTreeFigures small = benchPackageTreeMeasure(siblingCount, treeSize, rounds, checked);
    const BenchPackageTreeFigures large = benchPackageTreeMeasure(10 * siblingCount, 10 * treeSize, rounds, checked);

    double load[3] = {-1, -1, -1};
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = -1;
        std::fclose(f);
    }
    std::printf("median of %d rounds, milliseconds; load average %.1f %.1f %.1f\n", rounds, load[0], load[1], load[2]);
    std::printf("                                          %10s %10s ratio (goal <= 15)\n", "N", "10 N");
    const auto line = [](const char* label, double a, double b) {
        std::printf("%-41s %10.2f %10.2f %8.2f\n", label, a, b, b / a);
    };
    std::printf("siblings: N = %d and %d\n", siblingCount, 10 * siblingCount);
    line("add N sibling packages (library)", small.siblings, large.siblings);
    line("  reference: plain QObject siblings", small.plainSiblings, large.plainSiblings);
    line("remove them one by one (library)", small.removal, large.removal);
    line("  reference: plain QObject siblings", small.plainRemoval, large.plainRemoval);
    std::printf("trees: N = %d and %d packages below the renamed top\n", treeSize, 10 * treeSize);
    line("rename top, chains of 200 (library)", small.renameChains, large.renameChains);
    line("  reference: plain tree, one pass", small.plainRenameChains, large.plainRenameChains);
    line("  library / reference", small.renameChains / small.plainRenameChains,
         large.renameChains / large.plainRenameChains);
    line("rename top, balanced, 10 a package (library)", small.renameBalanced, large.renameBalanced);
    line("  reference: plain tree, one pass", small.plainRenameBalanced, large.plainRenameBalanced);
    line("  library / reference", small.renameBalanced / small.plainRenameBalanced,
         large.renameBalanced / large.plainRenameBalanced);
    line("destroy the balanced tree (library)", small.destruction, large.destruction);
    line("  reference: free the plain tree", small.plainDestruction, large.plainDestruction);
    line("  library / reference", small.destruction / small.plainDestruction,
         large.destruction / large.plainDestruction);
    std::printf("after each rename the deepest package has its new full name and is found by it only: %s\n",
                checked ? "yes" : "NO");

    // Paths beyond the limits of package paths are refused before any work.
    bool refusedLong = false;
    bool refusedDeep = false;
    const double longPath = benchPackageTreeRefusal(QString(1 << 20, QChar('x')), refusedLong);
    const double deepPath = benchPackageTreeRefusal(QStringLiteral("p::").repeated(99999) + QStringLiteral("p"), refusedDeep);
    std::printf("refuse a 1 MiB package path: %.2f ms (%s); a 100 000-package path: %.2f ms (%s)\n", longPath,
                refusedLong ? "refused" : "NOT refused", deepPath, refusedDeep ? "refused" : "NOT refused");

    const bool linear = (large.siblings / small.siblings <= 15.0) && (large.removal / small.removal <= 15.0)
                        && (large.renameChains / small.renameChains <= 15.0)
                        && (large.renameBalanced / small.renameBalanced <= 15.0)
                        && (large.destruction / small.destruction <= 15.0);
    std::printf("every line of the library within x15 for x10: %s\n", linear ? "yes" : "NO");
    return (linear && checked) ? 0 : 1;
}
