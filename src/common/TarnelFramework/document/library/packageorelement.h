#ifndef PACKAGEORELEMENT_H
#define PACKAGEORELEMENT_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/library/prehashedstring.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Node of a library tree (classes, requirements, scripts, variables):
 * identity, name, package path and children.
 *
 * `package` is the fully qualified name of the parent package (segments joined
 * by SUB_PACKAGE_SEPARATOR, empty at the top of a tree); `fullyQualifiedName`
 * is package + "::" + name, or the name alone. Both follow renames and moves of
 * any ancestor: each node listens to its parent's fullyQualifiedNameChanged,
 * so a change travels down the tree depth first and stops at the first node
 * whose value does not change.
 *
 * Ownership: a node owns its children through QObject parenthood, except
 * immutable (built-in) children, which are only borrowed and are detached, not
 * deleted, when the node is destroyed. Names are stored cleaned. Nodes are
 * given a non-empty name before they are linked into a tree; only the
 * invisible root packages keep an empty name, and never change name or parent.
 *
 * Native ownership towards QML (stated by packages only once they stand
 * alone: see the constructor). GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT PackageOrElement : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString uuid READ uuid NOTIFY uuidChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString package READ package NOTIFY packageChanged)
    Q_PROPERTY(QString fullyQualifiedName READ fullyQualifiedName NOTIFY fullyQualifiedNameChanged)
    Q_PROPERTY(bool isPackage READ isPackage CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* packagesAndElements READ packagesAndElements CONSTANT)
    Q_PROPERTY(bool immutable READ immutable NOTIFY immutableChanged)

public:
    static const QString SUB_PACKAGE_SEPARATOR;

    PackageOrElement(const QString& uuid, bool isPackage, QObject* parent = nullptr);
    /// Nodes are made in a pool of their own (see packageorelementpool_p.h): the nodes of a large tree lie
    /// side by side, aligned on cache lines.
    static void* operator new(std::size_t size);
    static void operator delete(void* node, std::size_t size) noexcept;
    /// Made in place, as a metatype's construction does.
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}
    /// Detaches immutable children, deletes the others; emits no removal signal.
    ~PackageOrElement() override;

    const QString& uuid() const { return _uuid; }
    void setuuid(const QString& value);

    const QString& name() const { return _name; }
    /// Stores the name cleaned (cleanName()); signals only a real change.
    void setname(const QString& value);

    const QString& package() const { return _package; }
    /// Stores cleanPackage(@p value); signals only a real change.
    void setpackage(const QString& value);

    const QString& fullyQualifiedName() const { return _fullyQualifiedName; }
    void setfullyQualifiedName(const QString& value);

    bool isPackage() const { return _isPackage; }

    bool isRootPackage() const { return _isRootPackage; }
    void setisRootPackage(bool value);

    bool immutable() const { return _immutable; }
    void setimmutable(bool value);

    /// The children as a list model, made on first use (most packages of a large
    /// library are never shown): from then on it holds the children.
    AbstractZqCustomItemListModel* packagesAndElements();
    ZqCustomItemListModel<PackageOrElement>& packagesAndElementsAsReference();
    const ZqCustomItemListModel<PackageOrElement>& packagesAndElementsAsReference() const;
    /// The children in list order, without making the list model.
    const QList<PackageOrElement*>& packagesAndElementsList() const
    {
        return _packagesAndElements ? _packagesAndElements->toList() : _children;
    }

    /// The parent node (the QObject parent), or null.
    PackageOrElement* parentPackage() const
    {
        // Checked in the checking build only: reading the QObject parent costs
        // a rename of a large tree one more cache line a node.
        Q_ASSERT(_parentPackage == qobject_cast<PackageOrElement*>(parent()));
        return _parentPackage;
    }

    /// Makes @p parent the QObject parent (null detaches) and follows its fully qualified
    /// name. A detached node keeps its last package and fully qualified name.
    void setParentPackage(PackageOrElement* parent);

    /// Attaches @p child (not null) under this node, appends it and emits packageOrElementAdded.
    void addPackageOrElement(PackageOrElement* child);

    /// Removes @p child (not null) from the children and emits packageOrElementRemoved; then
    /// deletes it at once when @p deleteIt, else detaches it.
    void removePackageOrElement(PackageOrElement* child, bool deleteIt);

    /// First child, in list order, that is not a package and has exactly @p name; null for an empty name.
    PackageOrElement* getElementWithName(const QString& name) const;
    /// First child package with exactly @p name; null for an empty name.
    PackageOrElement* getPackageWithName(const QString& name) const;

    bool isEmpty() const;

    /// Number of "::" in the fully qualified name.
    int depth() const;

    /// The name without carriage returns, line feeds, tabs, vertical tabs, form feeds and ':'.
    static QString cleanName(const QString& name);

    /// A package path with empty segments dropped and every segment cleaned like a name.
    static QString cleanPackage(const QString& path);

    /// Deepest package path accepted, in packages, and its longest text, in characters:
    /// far beyond any real library, and small enough that the fully qualified names of
    /// such a path (whose total length grows with the square of its depth) stay cheap.
    static constexpr qsizetype MAX_PACKAGE_PATH_DEPTH = 256;
    static constexpr qsizetype MAX_PACKAGE_PATH_LENGTH = 65536;
    /// Whether @p path has at most MAX_PACKAGE_PATH_DEPTH segments and MAX_PACKAGE_PATH_LENGTH
    /// characters; an empty path is within them.
    static bool isPackagePathWithinLimits(const QString& path);
    /// The fully qualified name of @p name (cleaned, must not become empty) in @p package (cleaned).
    static QString buildFullyQualifiedName(const QString& package, const QString& name);

    /// (package path, name) of a fully qualified name (not empty): "a::b::C" gives ("a::b", "C").
    static QPair<QString, QString> getPackageAndName(const QString& fullyQualifiedName);

    /// The segments of a fully qualified name (not empty), empty segments kept.
    static QStringList getParts(const QString& fullyQualifiedName);

    /// Order of tree views (negative when @p a sorts first; both not null): packages
    /// before elements, names without regard to case first, then with.
    static int compare(PackageOrElement* a, PackageOrElement* b);

    /// Comparison without regard to case, then with regard to case when equal.
    static int comparePackageNames(const QString& a, const QString& b);

Q_SIGNALS:
    void uuidChanged(const QString& value);
    void nameChanged(const QString& value);
    void packageChanged(const QString& value);
    void fullyQualifiedNameChanged(const QString& value);
    void isRootPackageChanged(bool value);
    void immutableChanged(bool value);
    void parentPackageChanged();
    void packageOrElementAdded(PackageOrElement* packageOrElement);
    void packageOrElementRemoved(PackageOrElement* packageOrElement);
    /// Emitted by requirement packages when they reorder their children.
    void packageOrElementMoved();

protected Q_SLOTS:
    virtual void _onParentFullyQualifiedNameChanged();
    virtual void _updateFullyQualifiedName();

protected:
    /**
     * @brief Whether a signal of this node may have a receiver: false until the first connection to any of its
     * signals, then true for good.
     *
     * Every connection passes through connectNotify(): QObject::connect(), QML bindings and signal handlers alike.
     * The signals a rename above sends at every node of a large tree are sent only when this is true: checking
     * for receivers otherwise reads Qt's object data of each node.
     */
    bool _mayHaveListeners() const { return _everConnected.load(std::memory_order_relaxed); }
    void connectNotify(const QMetaMethod& signal) override;

    /// Tells that some children of this node follow its full name without being among its packages and elements (a
    /// script's reports): from then on they are found among its QObject children.
    void _setHasUnlistedFollowers() { _hasUnlistedFollowers = true; }

    /// Called once the fully qualified name has changed, before fullyQualifiedNameChanged.
    virtual void _onFullyQualifiedNameChanged() {}
    /// Called once the package has changed (and the full name followed), before packageChanged.
    virtual void _onPackageChanged() {}
    /// Called once the name has changed (and the full name followed), before nameChanged;
    /// @p previousFullyQualifiedName is the full name before the change.
    virtual void _onNameChanged(const QString& /*previousFullyQualifiedName*/) {}

    /// @p name must not be empty.
    static QString _buildFullyQualifiedName(const QString& package, const QString& name);

    /// Readers set a UUID read from a file this way, without uuidChanged.
    void _setuuidSilently(const QString& value) { _uuid = value; }

    /**
     * @brief Stores @p value exactly as given; signals only a real change.
     *
     * For nodes whose names follow another rule than cleanName() (script
     * reports are named after a time and keep its colons): the caller cleans
     * the name by that rule first.
     */
    void _setnameWithoutCleaning(const QString& value);

    /// Stores @p value, already a clean path, as the package; signals only a real change.
    void _setpackageWithoutCleaning(const QString& value);

    /// Lists @p child (a node of packagesAndElements) in the index by name used by the
    /// lookups, when this node keeps one.
    void _indexChild(PackageOrElement* child);

private:
    /// Takes @p child out of the index by name.
    void _unindexChild(PackageOrElement* child);
    /// Empties the children: built-in ones are detached, the others appended to
    /// @p toDelete (each once) for the caller to delete.
    void _takeChildrenForDeletion(std::vector<PackageOrElement*>& toDelete);
    void _addToNameIndex(PackageOrElement* child) const;
    void _removeFromNameIndex(PackageOrElement* child);
    /// First child in list order with exactly @p name that is a package or not.
    PackageOrElement* _childWithName(const QString& name, bool package) const;
    /// Makes every child node follow this node's fully qualified name.
    void _propagateFullyQualifiedNameToChildren();
    /// Stores @p value as the full name as setfullyQualifiedName() does; @p builtFromName tells whether it is the
    /// package path, the separator and the name.
    void _storeFullyQualifiedName(const QString& value, bool builtFromName);
    /// Asks the memory for what a rename above reads of this node, ahead of it.
    void _prefetchForRename() const;
    /// The same for this node's full name and list of children, once its node is there.
    void _prefetchFullNameForRename() const;
    /// Makes the index by name of the children, once they are many.
    void _buildNameIndex() const;
    /// Puts @p path (not empty) before the name in the full name where it is held, when this node alone holds it
    /// and it has room; false, with nothing changed, when it can not. Tells of a change as setfullyQualifiedName().
    bool _rewriteFullyQualifiedNamePath(const QString& path);
    /// Characters of room a built full name has beyond its length, for a rename above to lengthen its path.
    static constexpr qsizetype FULL_NAME_ROOM = 16;

    /// Children beyond which lookups by name go through an index instead of a scan.
    static constexpr qsizetype NAME_INDEX_THRESHOLD = 16;

    // What a rename above reads and writes at every node below it comes
    // first, right after the QObject's own two pointers, in the node's first
    // two cache lines (a node starts a line): the package path and the full
    // name, how far its path goes, the flags, the parent and the children.
    // Qt's object data, after them, is not read on the way down.
    QString _package;
    QString _fullyQualifiedName;
    // Characters of the package path at the start of the full name, when the
    // full name is that path, the separator and the name as they are now (it
    // was built so, not set from outside); -1 otherwise. A rename above then
    // rewrites the path alone, without reading the name.
    int _fullNamePathLength = -1;
    const bool _isPackage;
    bool _isRootPackage : 1 = false;
    // What a deletion reads and writes of every node before deleting any,
    // in the same cache line as what a rename reads.
    bool _immutable : 1 = false;
    // Taken out of its parent's children to be deleted (by the parent's
    // destructor, or by removePackageOrElement()): listed nowhere any more.
    bool _takenForDeletion : 1 = false;
    // Listed in the index by name of the parent.
    mutable bool _indexedInParent : 1 = false;
    // Some children follow this node's full name without being listed (see
    // _setHasUnlistedFollowers()).
    bool _hasUnlistedFollowers : 1 = false;
    // Set by the first connection to any signal of this node, and kept (see
    // _mayHaveListeners()). Connections may be made from another thread.
    std::atomic_bool _everConnected = false;
    // The QObject parent when it is a node, else null; it changes only
    // through setParentPackage().
    PackageOrElement* _parentPackage = nullptr;
    // The children while no one asked for their list model; once it is made
    // (held through a pointer: the list type needs this class complete), the
    // model holds them and this list stays empty.
    QList<PackageOrElement*> _children;
    mutable std::unique_ptr<ZqCustomItemListModel<PackageOrElement>> _packagesAndElements;

    // The QObject's own data (its d-pointer) is made in place here instead of
    // in an allocation of its own: a node of a large tree is one block, read
    // in one go by a deletion. Its size is checked where it is made.
    static constexpr size_t OBJECT_DATA_SIZE = 120;
    alignas(void*) unsigned char _objectDataStorage[OBJECT_DATA_SIZE];

    QString _name;
    QString _uuid;
    // The children of one name in the index: nearly always one, held in
    // place; children sharing the name with it follow in a list.
    struct NamedChildren
    {
        PackageOrElement* first = nullptr;
        QList<PackageOrElement*> others;
    };
    // Children by name, so that a lookup does not scan a long list: made at the
    // first lookup among more than NAME_INDEX_THRESHOLD children, then kept up
    // to date on addition, removal and renaming.
    mutable QHash<PrehashedString, NamedChildren> _childrenByName;
    mutable bool _hasNameIndex = false;
};

#endif // PACKAGEORELEMENT_H
