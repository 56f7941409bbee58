#include "packageorelement.h"
#include "packageorelementpool_p.h"

#include <QJSEngine>
#include <QtCore/private/qobject_p.h>

#include <algorithm>
#include <cassert>
#include <vector>

#include <TarnelFramework/global/tarnelutils.h>

const QString PackageOrElement::SUB_PACKAGE_SEPARATOR = QStringLiteral("::");

namespace {

// Nodes whose parent's fully qualified name changed and that have not caught
// up yet, last in first out (GUI thread only). A node deleted meanwhile (by
// someone told of a change) takes itself out.
std::vector<PackageOrElement*>& s_packageOrElementPendingFollowers()
{
    static std::vector<PackageOrElement*> pending;
    return pending;
}

bool s_packageOrElementDraining = false;

// Full names from this length on are built anew by a rename above, not
// rewritten in place: the length of their path is kept in an int.
constexpr qsizetype s_packageOrElementLongestRewritten = qsizetype(1) << 30;

// The QObject data of a node, made in the node's own storage: the QObject
// deletes its data last thing, while the node's memory is still there, and
// the deletion must then free nothing.
class PackageOrElementObjectData final : public QObjectPrivate
{
public:
    static void operator delete(void*) noexcept {}
};

QObjectPrivate& s_makePackageOrElementObjectData(unsigned char* storage)
{
    return *::new (storage) PackageOrElementObjectData();
}

void s_forgetPendingFollower(PackageOrElement* node)
{
    if (!s_packageOrElementDraining)
        return;
    auto& pending = s_packageOrElementPendingFollowers();
    pending.erase(std::remove(pending.begin(), pending.end(), node), pending.end());
}

// Whether cleanPackage() gives @p path back unchanged: every part between separators is
// non-empty and holds neither a colon nor a control blank.
bool s_isCleanPackage(QStringView path)
{
    qsizetype partStart = 0;
    for (qsizetype index = 0; index < path.size(); ++index) {
        const char16_t c = path.at(index).unicode();
        if (c == u':') {
            if ((index + 1 == path.size()) || (path.at(index + 1) != u':') || (index == partStart))
                return false;
            ++index;
            partStart = index + 1;
        } else if ((c == u'\r') || (c == u'\n') || (c == u'\t') || (c == u'\v') || (c == u'\f')) {
            return false;
        }
    }
    return partStart < path.size();
}

} // namespace


PackageOrElement::PackageOrElement(const QString& uuid, bool isPackage, QObject* parent)
    : QObject(s_makePackageOrElementObjectData(_objectDataStorage), parent)
    , _isPackage(isPackage)
    , _parentPackage(qobject_cast<PackageOrElement*>(parent))
    , _uuid(uuid)
{
    static_assert((sizeof(PackageOrElementObjectData) <= sizeof(_objectDataStorage))
                      && (alignof(PackageOrElementObjectData) <= alignof(void*)),
                  "the storage of a node's QObject data is too small");
    // The engine never deletes an object that has a parent, and no method hands a
    // package to QML: a package states its ownership once it stands alone (a root,
    // or detached from its parent), so the many packages of a tree carry no QML
    // data. Elements, which some callers hold detached, state it at once.
    if (!isPackage)
        QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


void* PackageOrElement::operator new(std::size_t size)
{
    return PackageOrElementPool::allocate(size);
}


void PackageOrElement::operator delete(void* node, std::size_t size) noexcept
{
    PackageOrElementPool::deallocate(node, size);
}


PackageOrElement::~PackageOrElement()
{
    s_forgetPendingFollower(this);
    // Unlisted followers are QObject children, which QObject deletes after
    // this destructor: by then their parent is no node any more.
    if (_hasUnlistedFollowers) {
        for (QObject* object : children()) {
            if (auto* child = qobject_cast<PackageOrElement*>(object))
                child->_parentPackage = nullptr;
        }
    }
    // A node deleted by someone else than the parent that lists it leaves
    // its parent's children (a list model does this itself, on destroyed()).
    // A node its parent took out to delete is listed nowhere any more.
    if (_indexedInParent || !_takenForDeletion) {
        if (PackageOrElement* parent = parentPackage()) {
            parent->_unindexChild(this);
            if (!_takenForDeletion && !parent->_packagesAndElements)
                parent->_children.removeAll(this);
        }
    }
    if (packagesAndElementsList().isEmpty())
        return;

    // The subtree is taken apart level by level, then deleted from its
    // deepest level up: each node is deleted once it has no children left, so
    // no destructor runs inside another and a deep tree can not exhaust the
    // stack. Children of one node are deleted in their order, first first,
    // which is the cheap end of the list their parent keeps of them.
    // The levels follow each other in one list, which grows in a few large
    // steps instead of a list made and freed per level. (It is not kept for
    // the next deletion: a list kept by the thread would be gone before the
    // trees deleted at the program's exit.)
    std::vector<PackageOrElement*> nodes;
    std::vector<size_t> levelEnds;
    _takeChildrenForDeletion(nodes);
    size_t levelEnd = nodes.size();
    for (size_t index = 0; index < nodes.size(); ++index) {
        if (index == levelEnd) {
            levelEnds.push_back(levelEnd);
            levelEnd = nodes.size();
        }
        nodes[index]->_takeChildrenForDeletion(nodes);
    }
    levelEnds.push_back(nodes.size());
    for (size_t level = levelEnds.size(); level-- > 0;) {
        for (size_t index = (level == 0) ? 0 : levelEnds[level - 1]; index < levelEnds[level]; ++index)
            delete nodes[index];
    }
}


void PackageOrElement::_takeChildrenForDeletion(std::vector<PackageOrElement*>& toDelete)
{
    const QList<PackageOrElement*>& children = packagesAndElementsList();
    if (children.isEmpty())
        return;
    // This node is being deleted: no one hears of its children leaving it.
    d_ptr->receiveChildEvents = false;
    // Built-in nodes are shared with the plug-ins that provide them: they
    // outlive the library tree they were shown in.
    for (PackageOrElement* child : children) {
        if (child->immutable()) {
            _unindexChild(child);
            QJSEngine::setObjectOwnership(child, QJSEngine::CppOwnership);
            child->setParent(nullptr);
            child->_parentPackage = nullptr;
        }
        else if (!child->_takenForDeletion) {
            child->_takenForDeletion = true;
            child->_indexedInParent = false;
            toDelete.push_back(child);
        }
    }
    _childrenByName.clear();
    _hasNameIndex = false;
    // A list model someone may show is emptied with its usual notices; the
    // plain list of a node never shown needs none.
    if (_packagesAndElements)
        _packagesAndElements->clear();
    else
        _children = QList<PackageOrElement*>();
}


AbstractZqCustomItemListModel* PackageOrElement::packagesAndElements()
{
    return &packagesAndElementsAsReference();
}


ZqCustomItemListModel<PackageOrElement>& PackageOrElement::packagesAndElementsAsReference()
{
    if (!_packagesAndElements) {
        _packagesAndElements = std::make_unique<ZqCustomItemListModel<PackageOrElement>>();
        if (!_children.isEmpty()) {
            _packagesAndElements->append(_children);
            _children = QList<PackageOrElement*>();
        }
    }
    return *_packagesAndElements;
}


const ZqCustomItemListModel<PackageOrElement>& PackageOrElement::packagesAndElementsAsReference() const
{
    // Making the model changes what holds the children, not the children.
    return const_cast<PackageOrElement*>(this)->packagesAndElementsAsReference();
}


bool PackageOrElement::isEmpty() const
{
    return packagesAndElementsList().isEmpty();
}


void PackageOrElement::setuuid(const QString& value)
{
    if (_uuid == value)
        return;
    _uuid = value;
    Q_EMIT uuidChanged(value);
}


void PackageOrElement::setname(const QString& value)
{
    _setnameWithoutCleaning(cleanName(value));
}


void PackageOrElement::_setnameWithoutCleaning(const QString& value)
{
    if (_name == value)
        return;
    const QString previousFullyQualifiedName = _fullyQualifiedName;
    PackageOrElement* indexingParent = _indexedInParent ? parentPackage() : nullptr;
    if (indexingParent != nullptr)
        indexingParent->_removeFromNameIndex(this);
    _name = value;
    _fullNamePathLength = -1;
    if (indexingParent != nullptr)
        indexingParent->_addToNameIndex(this);
    // The full name follows before anyone hears of the new name.
    _updateFullyQualifiedName();
    _onNameChanged(previousFullyQualifiedName);
    Q_EMIT nameChanged(value);
}


void PackageOrElement::setpackage(const QString& value)
{
    _setpackageWithoutCleaning(cleanPackage(value));
}


void PackageOrElement::_setpackageWithoutCleaning(const QString& value)
{
    if (_package == value)
        return;
    _package = value;
    _updateFullyQualifiedName();
    _onPackageChanged();
    if (_mayHaveListeners())
        Q_EMIT packageChanged(value);
}


void PackageOrElement::setfullyQualifiedName(const QString& value)
{
    _storeFullyQualifiedName(value, false);
}


void PackageOrElement::_storeFullyQualifiedName(const QString& value, bool builtFromName)
{
    // Set before anyone hears of the change: a listener may rename this node, which sets it again.
    const qsizetype pathLength = value.size() - _name.size() - SUB_PACKAGE_SEPARATOR.size();
    _fullNamePathLength = (builtFromName && (pathLength > 0) && (value.size() < s_packageOrElementLongestRewritten))
                              ? int(pathLength)
                              : -1;
    if (_fullyQualifiedName == value)
        return;
    _fullyQualifiedName = value;
    _onFullyQualifiedNameChanged();
    if (_mayHaveListeners())
        Q_EMIT fullyQualifiedNameChanged(value);
    _propagateFullyQualifiedNameToChildren();
}


void PackageOrElement::_propagateFullyQualifiedNameToChildren()
{
    // A change travels down the whole subtree from a work list, not through
    // nested calls: a deep tree can not exhaust the stack.
    auto& pending = s_packageOrElementPendingFollowers();
    if (_hasUnlistedFollowers) {
        const QObjectList& objects = children();
        for (auto it = objects.crbegin(); it != objects.crend(); ++it) {
            if (auto* child = qobject_cast<PackageOrElement*>(*it))
                pending.push_back(child);
        }
    } else {
        // The children are taken from this node's own list, in its order, not
        // from Qt's: neither this node's object data nor any child's is read on
        // the way. A child listed twice (see addPackageOrElement()) follows
        // once, the second time finding its path unchanged.
        const QList<PackageOrElement*>& listed = packagesAndElementsList();
        for (auto it = listed.crbegin(); it != listed.crend(); ++it)
            pending.push_back(*it);
        // They are the next ones taken, before the drain loop below could ask for them ahead.
        const qsizetype ahead = std::min<qsizetype>(listed.size(), 4);
        for (qsizetype index = 0; index < ahead; ++index)
            listed.at(index)->_prefetchForRename();
    }
    if (s_packageOrElementDraining)
        return;

    s_packageOrElementDraining = true;
    while (!pending.empty()) {
        PackageOrElement* next = pending.back();
        pending.pop_back();
        // The nodes a large tree lists are spread over more memory than the
        // caches hold, and each does little: a node's lines are asked for four
        // nodes ahead, then, two nodes ahead, once they are there, its full
        // name and its list of children (the memory is slower than two nodes'
        // work: asking for the full name sooner would wait for its node).
        const size_t left = pending.size();
        if (left >= 4)
            pending[left - 4]->_prefetchForRename();
        if (left >= 2)
            pending[left - 2]->_prefetchFullNameForRename();
        if (next->_parentPackage != nullptr)
            next->_onParentFullyQualifiedNameChanged();
    }
    s_packageOrElementDraining = false;
}


void PackageOrElement::_prefetchForRename() const
{
    // The two cache lines holding what a rename reads (see the members).
    __builtin_prefetch(this, 1);
    __builtin_prefetch(reinterpret_cast<const char*>(this) + 64, 1);
}


void PackageOrElement::_prefetchFullNameForRename() const
{
    // Where the path is rewritten, and the name after it moved; the text's
    // header, read first (is it shared, how large), lies right before it.
    const char* text = reinterpret_cast<const char*>(_fullyQualifiedName.constData());
    __builtin_prefetch(text - sizeof(QArrayData), 1);
    __builtin_prefetch(text + 64 - sizeof(QArrayData), 1);
    // The children, which this node puts in the work list.
    const QList<PackageOrElement*>& listed = packagesAndElementsList();
    if (!listed.isEmpty())
        __builtin_prefetch(listed.constData(), 0);
}


void PackageOrElement::_indexChild(PackageOrElement* child)
{
    if (!_hasNameIndex || child->_indexedInParent)
        return;
    child->_indexedInParent = true;
    _addToNameIndex(child);
}


void PackageOrElement::_unindexChild(PackageOrElement* child)
{
    if (!child->_indexedInParent)
        return;
    child->_indexedInParent = false;
    _removeFromNameIndex(child);
}


void PackageOrElement::_addToNameIndex(PackageOrElement* child) const
{
    if (child->_name.isEmpty())
        return;
    NamedChildren& named = _childrenByName[PrehashedString(child->_name)];
    if (named.first == nullptr)
        named.first = child;
    else
        named.others.append(child);
}


void PackageOrElement::_removeFromNameIndex(PackageOrElement* child)
{
    const auto entry = _childrenByName.find(PrehashedString(child->_name));
    if (entry == _childrenByName.end())
        return;
    NamedChildren& named = entry.value();
    if (named.first == child)
        named.first = named.others.isEmpty() ? nullptr : named.others.takeFirst();
    else
        named.others.removeOne(child);
    if (named.first == nullptr)
        _childrenByName.erase(entry);
}


void PackageOrElement::_buildNameIndex() const
{
    _hasNameIndex = true;
    for (PackageOrElement* child : packagesAndElementsList()) {
        if (child->_indexedInParent)
            continue;
        child->_indexedInParent = true;
        _addToNameIndex(child);
    }
}


PackageOrElement* PackageOrElement::_childWithName(const QString& name, bool package) const
{
    if (name.isEmpty())
        return nullptr;
    const QList<PackageOrElement*>& children = packagesAndElementsList();
    if (!_hasNameIndex) {
        if (children.size() <= NAME_INDEX_THRESHOLD) {
            for (PackageOrElement* child : children) {
                if ((child->isPackage() == package) && (child->_name == name))
                    return child;
            }
            return nullptr;
        }
        _buildNameIndex();
    }
    const auto entry = _childrenByName.constFind(PrehashedString(name));
    if (entry == _childrenByName.constEnd())
        return nullptr;
    const NamedChildren& named = entry.value();
    if (named.others.isEmpty())
        return (named.first->isPackage() == package) ? named.first : nullptr;
    // Two children may share a name: the first in list order wins.
    PackageOrElement* found = (named.first->isPackage() == package) ? named.first : nullptr;
    qsizetype foundIndex = -1;
    for (PackageOrElement* child : named.others) {
        if (child->isPackage() != package)
            continue;
        if (found == nullptr) {
            found = child;
            continue;
        }
        if (foundIndex < 0)
            foundIndex = children.indexOf(found);
        const qsizetype index = children.indexOf(child);
        if ((index >= 0) && ((foundIndex < 0) || (index < foundIndex))) {
            found = child;
            foundIndex = index;
        }
    }
    return found;
}


void PackageOrElement::setisRootPackage(bool value)
{
    if (_isRootPackage == value)
        return;
    if (value)
        QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    _isRootPackage = value;
    Q_EMIT isRootPackageChanged(value);
}


void PackageOrElement::connectNotify(const QMetaMethod& signal)
{
    QObject::connectNotify(signal);
    _everConnected.store(true, std::memory_order_relaxed);
}


void PackageOrElement::setimmutable(bool value)
{
    if (_immutable == value)
        return;
    _immutable = value;
    Q_EMIT immutableChanged(value);
}


void PackageOrElement::setParentPackage(PackageOrElement* parent)
{
    if (QObject::parent() == parent)
        return;

    if (_indexedInParent) {
        if (PackageOrElement* previousParent = parentPackage())
            previousParent->_unindexChild(this);
        _indexedInParent = false;
    }

    // Alone, it must stay safe from QML's collector (see the constructor).
    if (parent == nullptr)
        QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // From now on the parent's changes of fully qualified name reach this node
    // through _propagateFullyQualifiedNameToChildren().
    setParent(parent);
    // Read back: Qt refuses a parent of another thread.
    _parentPackage = qobject_cast<PackageOrElement*>(QObject::parent());

    _onParentFullyQualifiedNameChanged();
    Q_EMIT parentPackageChanged();
}


void PackageOrElement::addPackageOrElement(PackageOrElement* child)
{
    assert(child != nullptr);
    // Only a child of this node can be listed twice: such a list is kept by
    // the list model, which follows every row of a deleted child.
    if ((child->parent() == this) && !_packagesAndElements)
        packagesAndElementsAsReference();
    child->setParentPackage(this);
    if (_packagesAndElements)
        _packagesAndElements->append(child);
    else
        _children.append(child);
    _indexChild(child);
    Q_EMIT packageOrElementAdded(child);
}


void PackageOrElement::removePackageOrElement(PackageOrElement* child, bool deleteIt)
{
    assert(child != nullptr);
    if (_packagesAndElements)
        _packagesAndElements->remove(child);
    else
        _children.removeOne(child);
    _unindexChild(child);
    Q_EMIT packageOrElementRemoved(child);
    if (deleteIt) {
        // Listed here no more: a plain list holds a child once (see
        // addPackageOrElement()), and a list model drops any other row of
        // it on its deletion.
        child->_takenForDeletion = true;
        delete child;
    }
    else
        child->setParentPackage(nullptr);
}


PackageOrElement* PackageOrElement::getElementWithName(const QString& name) const
{
    return _childWithName(name, false);
}


PackageOrElement* PackageOrElement::getPackageWithName(const QString& name) const
{
    return _childWithName(name, true);
}


int PackageOrElement::depth() const
{
    return static_cast<int>(_fullyQualifiedName.count(SUB_PACKAGE_SEPARATOR, Qt::CaseSensitive));
}


QString PackageOrElement::cleanName(const QString& name)
{
    return TarnelUtils::cleanPackageOrClassName(name);
}


QString PackageOrElement::cleanPackage(const QString& path)
{
    if (path.isEmpty())
        return QString();
    // Nearly every path read is clean already, and readers clean each prefix of a path again:
    // a clean path comes back as it is, without building its parts.
    if (s_isCleanPackage(path))
        return path;

    // Only parts that were empty before cleaning are dropped: a part made of
    // forbidden characters alone stays, as an empty segment.
    QStringList segments;
    const QStringList parts = path.split(SUB_PACKAGE_SEPARATOR, Qt::KeepEmptyParts);
    for (const QString& part : parts) {
        if (!part.isEmpty())
            segments.append(TarnelUtils::cleanPackageOrClassName(part));
    }
    return segments.join(SUB_PACKAGE_SEPARATOR);
}


bool PackageOrElement::isPackagePathWithinLimits(const QString& path)
{
    if (path.size() > MAX_PACKAGE_PATH_LENGTH)
        return false;
    qsizetype separators = 0;
    for (qsizetype from = path.indexOf(SUB_PACKAGE_SEPARATOR); from >= 0;
         from = path.indexOf(SUB_PACKAGE_SEPARATOR, from + SUB_PACKAGE_SEPARATOR.size())) {
        if (++separators >= MAX_PACKAGE_PATH_DEPTH)
            return false;
    }
    return true;
}


QString PackageOrElement::buildFullyQualifiedName(const QString& package, const QString& name)
{
    return _buildFullyQualifiedName(cleanPackage(package), TarnelUtils::cleanPackageOrClassName(name));
}


QPair<QString, QString> PackageOrElement::getPackageAndName(const QString& fullyQualifiedName)
{
    assert(!fullyQualifiedName.isEmpty());
    QStringList parts = fullyQualifiedName.split(SUB_PACKAGE_SEPARATOR, Qt::KeepEmptyParts);
    const QString name = parts.takeLast();
    return {parts.join(SUB_PACKAGE_SEPARATOR), name};
}


QStringList PackageOrElement::getParts(const QString& fullyQualifiedName)
{
    assert(!fullyQualifiedName.isEmpty());
    return fullyQualifiedName.split(SUB_PACKAGE_SEPARATOR, Qt::KeepEmptyParts, Qt::CaseSensitive);
}


int PackageOrElement::comparePackageNames(const QString& a, const QString& b)
{
    const int result = QString::compare(a, b, Qt::CaseInsensitive);
    return (result != 0) ? result : QString::compare(a, b, Qt::CaseSensitive);
}


int PackageOrElement::compare(PackageOrElement* a, PackageOrElement* b)
{
    assert(a != nullptr);
    assert(b != nullptr);

    // Siblings share the text of their package path (their parent's full name): comparing where it is held
    // spares reading a long path for each of the many comparisons of a sort.
    const QString& packageA = a->package();
    const QString& packageB = b->package();
    if (((packageA.constData() == packageB.constData()) && (packageA.size() == packageB.size()))
        || (packageA == packageB)) {
        if (a->isPackage() == b->isPackage())
            return comparePackageNames(a->name(), b->name());
        return a->isPackage() ? -1 : 1;
    }

    const auto segmentsOf = [](PackageOrElement* node) {
        QStringList segments;
        if (!node->package().isEmpty())
            segments = node->package().split(SUB_PACKAGE_SEPARATOR, Qt::KeepEmptyParts);
        if (node->isPackage())
            segments.append(node->name());
        return segments;
    };
    const QStringList segmentsA = segmentsOf(a);
    const QStringList segmentsB = segmentsOf(b);

    const qsizetype commonLength = qMin(segmentsA.size(), segmentsB.size());
    for (qsizetype i = 0; i < commonLength; ++i) {
        const int result = comparePackageNames(segmentsA.at(i), segmentsB.at(i));
        if (result != 0)
            return result;
    }

    if (a->isPackage() != b->isPackage())
        return a->isPackage() ? -1 : 1;
    if (segmentsA.size() == segmentsB.size())
        return comparePackageNames(a->name(), b->name());
    // Sub-packages are listed before the elements of their enclosing package,
    // so an element deeper down sorts first.
    if (a->isPackage())
        return (segmentsA.size() < segmentsB.size()) ? -1 : 1;
    return (segmentsA.size() > segmentsB.size()) ? -1 : 1;
}


void PackageOrElement::_onParentFullyQualifiedNameChanged()
{
    // The parent's full name is made of cleaned names already: cleaning it
    // again would cost a pass over the whole path at every level.
    if (PackageOrElement* parent = parentPackage())
        _setpackageWithoutCleaning(parent->fullyQualifiedName());
}


void PackageOrElement::_updateFullyQualifiedName()
{
    // Read in place: this runs for every node of a renamed subtree.
    static const QString noPath;
    const QString* path = &_package;
    if (PackageOrElement* parent = parentPackage())
        path = parent->name().isEmpty() ? &noPath : &parent->fullyQualifiedName();
    if (!_rewriteFullyQualifiedNamePath(*path))
        _storeFullyQualifiedName(_buildFullyQualifiedName(*path, _name), true);
}


bool PackageOrElement::_rewriteFullyQualifiedNamePath(const QString& path)
{
    // The full name is path + "::" + name: only the path before the name changes. A node that alone holds its full
    // name (no child shares it as its package) and has room for the new one writes it where it is, instead of a
    // new text for each node of a renamed subtree and the old one freed, both in memory spread over the tree.
    QString& fullName = _fullyQualifiedName;
    const qsizetype separator = SUB_PACKAGE_SEPARATOR.size();
    // Only lengths are read, not the name: the full name is known to end with it.
    const qsizetype oldPath = _fullNamePathLength;
    const qsizetype newSize = fullName.size() - oldPath + path.size();
    if ((oldPath <= 0) || path.isEmpty() || (newSize >= s_packageOrElementLongestRewritten) || !fullName.isDetached()
        || (fullName.capacity() < newSize) || (QStringView(fullName).mid(oldPath, separator) != SUB_PACKAGE_SEPARATOR))
        return false;
    if ((oldPath == path.size()) && (QStringView(fullName).left(oldPath) == path))
        return true;
    fullName.replace(0, oldPath, path);
    _fullNamePathLength = int(path.size());
    _onFullyQualifiedNameChanged();
    if (_mayHaveListeners()) {
        // Listeners get a text of their own, as from setfullyQualifiedName(): one may rename this node.
        const QString value = fullName;
        Q_EMIT fullyQualifiedNameChanged(value);
    }
    _propagateFullyQualifiedNameToChildren();
    return true;
}


QString PackageOrElement::_buildFullyQualifiedName(const QString& package, const QString& name)
{
    assert(!name.isEmpty());
    if (package.isEmpty())
        return name;
    // One allocation, of the final size and some room beyond it for a longer path, so that renaming a package
    // above rewrites the full name in place (see _rewriteFullyQualifiedNamePath()): this runs for every node of a
    // renamed subtree.
    QString result;
    result.reserve(package.size() + SUB_PACKAGE_SEPARATOR.size() + name.size() + FULL_NAME_ROOM);
    result.append(package).append(SUB_PACKAGE_SEPARATOR).append(name);
    return result;
}
