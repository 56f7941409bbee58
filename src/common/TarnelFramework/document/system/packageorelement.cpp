/*
 * Keeps a tree of packages and elements in which a node's fully qualified name follows from its
 * parent's. A change of name or package recomputes the full name, whose signal makes the direct
 * children take it as their package, so a rename runs down the tree until a value stays the same.
 * The QObject parent is the upward link and a list model holds the children; addPackageOrElement
 * and removePackageOrElement keep the two in step. A node needs its name before it gets a package
 * or a named parent. Static helpers clean, join, split and order such names.
 */
#include "packageorelement.h"

#include <QJSEngine>

#include <cassert>

#include <TarnelFramework/global/tarnelutils.h>

const QString PackageOrElement::SUB_PACKAGE_SEPARATOR = QStringLiteral("::");


PackageOrElement::PackageOrElement(const QString& uuid, bool isPackage, QObject* parent)
    : QObject(parent)
    , _uuid(uuid)
    , _isPackage(isPackage)
    , _packagesAndElements(std::make_unique<ZqCustomItemListModel<PackageOrElement>>())
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    // Connected before any name is set, so the full name is computed from the first change on.
    connect(this, &PackageOrElement::nameChanged, this, &PackageOrElement::_updateFullyQualifiedName);
    connect(this, &PackageOrElement::packageChanged, this, &PackageOrElement::_updateFullyQualifiedName);
}


PackageOrElement::~PackageOrElement()
{
    if (_packagesAndElements->isEmpty())
        return;

    // Built-in nodes are shared with the plug-ins that provide them: they
    // outlive the library tree they were shown in.
    QList<PackageOrElement*> toDelete;
    for (PackageOrElement* child : _packagesAndElements->toList()) {
        // The QObject destructor deletes whatever is still parented here, so a node that must
        // survive is unparented first.
        if (child->immutable())
            child->setParent(nullptr);
        else if (!toDelete.contains(child))
            toDelete.append(child);
    }
    // The collected list holds each child once, so a child listed twice in the model is not
    // deleted twice.
    for (PackageOrElement* child : std::as_const(toDelete))
        delete child;
    _packagesAndElements->clear();
}


AbstractZqCustomItemListModel* PackageOrElement::packagesAndElements()
{
    return _packagesAndElements.get();
}


ZqCustomItemListModel<PackageOrElement>& PackageOrElement::packagesAndElementsAsReference()
{
    return *_packagesAndElements;
}


const ZqCustomItemListModel<PackageOrElement>& PackageOrElement::packagesAndElementsAsReference() const
{
    return *_packagesAndElements;
}


bool PackageOrElement::isEmpty() const
{
    return _packagesAndElements->isEmpty();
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
    // A value that cleans to the current name changes nothing and emits nothing.
    _setnameWithoutCleaning(cleanName(value));
}


void PackageOrElement::_setnameWithoutCleaning(const QString& value)
{
    if (_name == value)
        return;
    _name = value;
    Q_EMIT nameChanged(value);
}


void PackageOrElement::setpackage(const QString& value)
{
    // Compared after cleaning: with package "a::b", the value "a::::b" splits into "a", "" and
    // "b", loses the empty part and so counts as unchanged.
    const QString cleanedPackage = cleanPackage(value);
    if (_package == cleanedPackage)
        return;
    _package = cleanedPackage;
    Q_EMIT packageChanged(cleanedPackage);
}


void PackageOrElement::setfullyQualifiedName(const QString& value)
{
    if (_fullyQualifiedName == value)
        return;
    _fullyQualifiedName = value;
    Q_EMIT fullyQualifiedNameChanged(value);
}


void PackageOrElement::setisRootPackage(bool value)
{
    if (_isRootPackage == value)
        return;
    _isRootPackage = value;
    Q_EMIT isRootPackageChanged(value);
}


void PackageOrElement::setimmutable(bool value)
{
    if (_immutable == value)
        return;
    _immutable = value;
    Q_EMIT immutableChanged(value);
}


PackageOrElement* PackageOrElement::parentPackage() const
{
    return qobject_cast<PackageOrElement*>(parent());
}


void PackageOrElement::setParentPackage(PackageOrElement* parent)
{
    if (QObject::parent() == parent)
        return;

    // The old connection is dropped before setParent, because parentPackage() reads the QObject
    // parent and would give the new one afterwards.
    if (PackageOrElement* previousParent = parentPackage())
        disconnect(previousParent, &PackageOrElement::fullyQualifiedNameChanged, this,
                   &PackageOrElement::_onParentFullyQualifiedNameChanged);

    setParent(parent);

    if (parent != nullptr)
        connect(parent, &PackageOrElement::fullyQualifiedNameChanged, this,
                &PackageOrElement::_onParentFullyQualifiedNameChanged);

    // Takes over the new parent's full name at once, as the signal reports later changes only.
    // Without a parent this does nothing, so a detached node keeps its last package.
    _onParentFullyQualifiedNameChanged();
    Q_EMIT parentPackageChanged();
}


void PackageOrElement::addPackageOrElement(PackageOrElement* child)
{
    assert(child != nullptr);
    // Parent before list: when the model and packageOrElementAdded announce the child, its package
    // and full name are up to date. A former parent's list is not touched, so remove the child
    // there first.
    child->setParentPackage(this);
    _packagesAndElements->append(child);
    Q_EMIT packageOrElementAdded(child);
}


void PackageOrElement::removePackageOrElement(PackageOrElement* child, bool deleteIt)
{
    assert(child != nullptr);
    _packagesAndElements->remove(child);
    // Emitted while the child is still alive and parented, so listeners can read it; it may be
    // deleted right after.
    Q_EMIT packageOrElementRemoved(child);
    if (deleteIt)
        delete child;
    else
        child->setParentPackage(nullptr);
}


PackageOrElement* PackageOrElement::getElementWithName(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    // Looks at direct children only, by exact name. Packages are skipped, so a package and an
    // element can share a name.
    for (PackageOrElement* child : _packagesAndElements->toList()) {
        if (!child->isPackage() && (child->name() == name))
            return child;
    }
    return nullptr;
}


PackageOrElement* PackageOrElement::getPackageWithName(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (PackageOrElement* child : _packagesAndElements->toList()) {
        if (child->isPackage() && (child->name() == name))
            return child;
    }
    return nullptr;
}


int PackageOrElement::depth() const
{
    // "a::b::C" holds two separators and gives 2; a top-level node gives 0.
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


QString PackageOrElement::buildFullyQualifiedName(const QString& package, const QString& name)
{
    // Both parts are cleaned before joining; a name that cleans to nothing trips the assertion in
    // _buildFullyQualifiedName.
    return _buildFullyQualifiedName(cleanPackage(package), TarnelUtils::cleanPackageOrClassName(name));
}


QPair<QString, QString> PackageOrElement::getPackageAndName(const QString& fullyQualifiedName)
{
    assert(!fullyQualifiedName.isEmpty());
    QStringList parts = fullyQualifiedName.split(SUB_PACKAGE_SEPARATOR, Qt::KeepEmptyParts);
    // "a::b::C" gives "a::b" and "C"; a name without separator gives an empty package.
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
    // Case breaks the tie, so that only identical names compare equal: "Foo" and "foo" match at
    // first, then "Foo" sorts before "foo".
    return (result != 0) ? result : QString::compare(a, b, Qt::CaseSensitive);
}


int PackageOrElement::compare(PackageOrElement* a, PackageOrElement* b)
{
    assert(a != nullptr);
    assert(b != nullptr);

    if (a->package() == b->package()) {
        if (a->isPackage() == b->isPackage())
            return comparePackageNames(a->name(), b->name());
        return a->isPackage() ? -1 : 1;
    }

    // Gives the chain of packages to compare: the enclosing ones and, for a package, its own name.
    // Package "b" in "a" and an element in "a::b" both give a, b.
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

    // Here one chain is the start of the other, or they are equal, so the kind decides: package
    // "a::b" comes before an element in "a".
    if (a->isPackage() != b->isPackage())
        return a->isPackage() ? -1 : 1;
    if (segmentsA.size() == segmentsB.size())
        return comparePackageNames(a->name(), b->name());
    // Sub-packages are listed before the elements of their enclosing package,
    // so an element deeper down sorts first.
    if (a->isPackage())
        return (segmentsA.size() < segmentsB.size()) ? -1 : 1;
    // With X in "a" and Y in "a::b" the chains have 1 and 2 segments, so Y comes first.
    return (segmentsA.size() > segmentsB.size()) ? -1 : 1;
}


void PackageOrElement::_onParentFullyQualifiedNameChanged()
{
    if (PackageOrElement* parent = parentPackage())
        setpackage(parent->fullyQualifiedName());
}


void PackageOrElement::_updateFullyQualifiedName()
{
    QString path;
    // A nameless parent, such as a root, adds no prefix, so "a" below it stays "a" and does not
    // become "::a".
    if (PackageOrElement* parent = parentPackage())
        path = parent->name().isEmpty() ? QString() : parent->fullyQualifiedName();
    else
        path = _package;
    setfullyQualifiedName(_buildFullyQualifiedName(path, _name));
}


QString PackageOrElement::_buildFullyQualifiedName(const QString& package, const QString& name)
{
    assert(!name.isEmpty());
    if (package.isEmpty())
        return name;
    // The three-argument arg() replaces its markers in one pass, so a "%1" inside a package or
    // name is left as it is.
    return QStringLiteral("%1%2%3").arg(package, SUB_PACKAGE_SEPARATOR, name);
}
