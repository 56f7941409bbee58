// Library package trees at three sizes N, 10 N and 100 N (N = 1 000 by
// default): adding N sibling packages by path and removing them one by one,
// renaming the top of a tree of N packages of two shapes within the depth
// limit of package paths (chains of 200 packages side by side under the top,
// and a balanced tree of ten children a package), and destroying the balanced
// tree. Each figure is printed beside a reference doing the same shape of work
// on plain objects (named children under a parent, found by name through a
// hash; a tree whose nodes carry their full names, rebuilt in one pass from
// the top on a rename; freeing that tree), measured in the same run, as
// medians of several rounds; the sizes take turns round by round, so that a
// change of the machine's load reaches every size alike, and the smaller ones
// are measured more often. The goal for every
// line: library / reference at ten times the size at most 1.25 times what it
// is at the size before, i.e. the library scales as the plain structures do,
// whatever the machine does to both. Then the time to refuse package paths
// beyond the limits.
// Usage: bench_packagetree [N] [rounds] [sizes, 1 to 3]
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

// The lines of the benchmark, each as library and reference.
enum BenchPackageTreeLine { AddSiblings, RemoveSiblings, RenameChains, RenameBalanced, Destroy, LineCount };

const char* const s_benchPackageTreeLineNames[LineCount] = {
    "add N sibling packages (reference: plain QObject siblings in a hash)",
    "remove them one by one (reference: the same)",
    "rename the top of chains of 200 (reference: plain tree, one pass)",
    "rename the top of a balanced tree, 10 a package (reference: the same)",
    "destroy the balanced tree (reference: free the plain tree)"};

// Milliseconds of each line in one round, library and reference.
struct BenchPackageTreeRound
{
    double library[LineCount] = {};
    double reference[LineCount] = {};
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

// One round of every line at size @p n, the library and its reference in turn.
BenchPackageTreeRound benchPackageTreeRound(int n, bool& checked)
{
    BenchPackageTreeRound times;
    BenchPackageTreeCase c;
    times.library[AddSiblings] = benchPackageTreeTime([&] { c.library = std::make_unique<Library>(); },
                                                      [&] { benchPackageTreeAddSiblings(c, n); });
    times.reference[AddSiblings] = benchPackageTreeTime(
        [&] {
            c.plainRoot = std::make_unique<QObject>();
            c.plainIndex.clear();
        },
        [&] { benchPackageTreeAddPlainSiblings(c, n); });
    times.library[RemoveSiblings] = benchPackageTreeTime([] {}, [&] { benchPackageTreeRemoveSiblings(c, n); });
    times.reference[RemoveSiblings] =
        benchPackageTreeTime([] {}, [&] { benchPackageTreeRemovePlainSiblings(c, n); });
    c.library.reset();
    c.plainRoot.reset();

    times.library[RenameChains] =
        benchPackageTreeTime([&] { benchPackageTreeMakeTree(c, BenchPackageTreeShape::Chains, n); },
                             [&] { c.treeTop->setname(QStringLiteral("renamed")); });
    checked = checked && benchPackageTreeRenameChecked(c);
    c.library.reset();
    times.reference[RenameChains] = benchPackageTreeTime(
        [&] { benchPackageTreeMakePlainTree(c, BenchPackageTreeShape::Chains, n); },
        [&] { benchPackageTreeRenamePlainTree(c.plainTree.get(), QStringLiteral("renamed")); });
    c.plainTree.reset();
    times.library[RenameBalanced] =
        benchPackageTreeTime([&] { benchPackageTreeMakeTree(c, BenchPackageTreeShape::Balanced, n); },
                             [&] { c.treeTop->setname(QStringLiteral("renamed")); });
    checked = checked && benchPackageTreeRenameChecked(c);
    times.library[Destroy] = benchPackageTreeTime([] {}, [&] { c.library.reset(); });
    times.reference[RenameBalanced] = benchPackageTreeTime(
        [&] { benchPackageTreeMakePlainTree(c, BenchPackageTreeShape::Balanced, n); },
        [&] { benchPackageTreeRenamePlainTree(c.plainTree.get(), QStringLiteral("renamed")); });
    times.reference[Destroy] = benchPackageTreeTime([] {}, [&] { c.plainTree.reset(); });
    return times;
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
    const int firstSize = (argc > 1) ? std::max(10, std::atoi(argv[1])) : 1000;
    const int rounds = (argc > 2) ? std::max(1, std::atoi(argv[2])) : 5;
    const int sizeCount = (argc > 3) ? std::clamp(std::atoi(argv[3]), 1, 3) : 3;
    std::vector<int> sizes;
    for (int index = 0, size = firstSize; index < sizeCount; ++index, size *= 10)
        sizes.push_back(size);

    // A warm-up round at the first size, then the sizes in turn, each round starting with another one. A smaller
    // size, whose figures are a fraction of a millisecond and the more scattered, is measured three times as often
    // as the next one.
    bool checked = true;
    benchPackageTreeRound(sizes.front(), checked);
    std::vector<std::vector<BenchPackageTreeRound>> measured(sizes.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t turn = 0; turn < sizes.size(); ++turn) {
            const std::size_t size = (turn + std::size_t(round)) % sizes.size();
            int repeats = 1;
            for (std::size_t larger = size + 1; larger < sizes.size(); ++larger)
                repeats *= 3;
            for (int repeat = 0; repeat < repeats; ++repeat)
                measured[size].push_back(benchPackageTreeRound(sizes[size], checked));
        }
    }

    double load[3] = {-1, -1, -1};
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = -1;
        std::fclose(f);
    }
    std::printf("medians of %d rounds (%d at N, %d at 10 N), milliseconds; load average %.1f %.1f %.1f\n", rounds,
                int(measured.front().size()), int(measured.at(std::min<std::size_t>(1, measured.size() - 1)).size()),
                load[0], load[1], load[2]);
    bool scales = true;
    for (int line = 0; line < LineCount; ++line) {
        std::printf("%s\n", s_benchPackageTreeLineNames[line]);
        std::printf("  %9s %12s %12s %10s %28s\n", "N", "library", "reference", "lib / ref",
                    "over the size before (<= 1.25)");
        double previous = 0;
        for (std::size_t size = 0; size < sizes.size(); ++size) {
            std::vector<double> library;
            std::vector<double> reference;
            for (const BenchPackageTreeRound& times : measured[size]) {
                library.push_back(times.library[line]);
                reference.push_back(times.reference[line]);
            }
            const double ours = benchPackageTreeMedian(library);
            const double plain = benchPackageTreeMedian(reference);
            const double ratio = ours / plain;
            std::printf("  %9d %12.2f %12.2f %10.2f", sizes[size], ours, plain, ratio);
            if (size > 0) {
                const bool met = ratio <= 1.25 * previous;
                scales = scales && met;
                std::printf(" %19.2f (%s)", ratio / previous, met ? "met" : "MISSED");
            }
            std::printf("\n");
            previous = ratio;
        }
    }
    std::printf("after each rename the deepest package has its new full name and is found by it only: %s\n",
                checked ? "yes" : "NO");

    // Paths beyond the limits of package paths are refused before any work.
    bool refusedLong = false;
    bool refusedDeep = false;
    const double longPath = benchPackageTreeRefusal(QString(1 << 20, QChar('x')), refusedLong);
    const double deepPath = benchPackageTreeRefusal(QStringLiteral("p::").repeated(99999) + QStringLiteral("p"), refusedDeep);
    std::printf("refuse a 1 MiB package path: %.2f ms (%s); a 100 000-package path: %.2f ms (%s)\n", longPath,
                refusedLong ? "refused" : "NOT refused", deepPath, refusedDeep ? "refused" : "NOT refused");
    std::printf("every line's library / reference within 1.25 times its value at a tenth of the size: %s\n",
                scales ? "yes" : "NO");
    return (scales && checked) ? 0 : 1;
}
