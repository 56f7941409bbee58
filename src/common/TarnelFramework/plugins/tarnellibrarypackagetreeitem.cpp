/*
 * Holds the state of one tree row and signals its changes. The element is borrowed, not owned: the
 * setter keeps a destroyed() connection on the current element, so the pointer turns null when
 * that element dies. The plain states share one helper that receives the field and its notify
 * signal. Ordering rests on the two elements.
 */
#include "tarnellibrarypackagetreeitem.h"

#include "tarnelpluginproperty_p.h"

#include <QJSEngine>

#include <cassert>


TarnelLibraryPackageTreeItem::TarnelLibraryPackageTreeItem(bool isRootPackage, PackageOrElement* packageOrElement,
                                                           QObject* parent)
    : QObject(parent)
    , _isRootPackage(isRootPackage)
{
    assert(packageOrElement != nullptr && "packageOrElement");
    // C++ deletes the items, so the QML garbage collector must never claim one.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // Uses the setter so that the element's destruction is watched from the start.
    setpackageOrElement(packageOrElement);
}


TarnelLibraryPackageTreeItem::~TarnelLibraryPackageTreeItem() = default;


void TarnelLibraryPackageTreeItem::setpackageOrElement(PackageOrElement* value)
{
    // Also prevents a second destroyed() connection to the same element.
    if (_packageOrElement == value)
        return;
    if (_packageOrElement != nullptr)
        disconnect(_packageOrElement, &QObject::destroyed, this,
                   &TarnelLibraryPackageTreeItem::_onPackageOrElementDestroyed);
    _packageOrElement = value;
    if (_packageOrElement != nullptr)
        connect(_packageOrElement, &QObject::destroyed, this,
                &TarnelLibraryPackageTreeItem::_onPackageOrElementDestroyed);
    Q_EMIT packageOrElementChanged();
}


void TarnelLibraryPackageTreeItem::setdepth(qsizetype value)
{
    TarnelPluginProperty::set(this, _depth, value, &TarnelLibraryPackageTreeItem::depthChanged);
}


void TarnelLibraryPackageTreeItem::setisExpandable(bool value)
{
    TarnelPluginProperty::set(this, _isExpandable, value, &TarnelLibraryPackageTreeItem::isExpandableChanged);
}


void TarnelLibraryPackageTreeItem::setisExpanded(bool value)
{
    TarnelPluginProperty::set(this, _isExpanded, value, &TarnelLibraryPackageTreeItem::isExpandedChanged);
}


void TarnelLibraryPackageTreeItem::setisSelected(bool value)
{
    TarnelPluginProperty::set(this, _isSelected, value, &TarnelLibraryPackageTreeItem::isSelectedChanged);
}


void TarnelLibraryPackageTreeItem::sethighlightForDrag(bool value)
{
    TarnelPluginProperty::set(this, _highlightForDrag, value, &TarnelLibraryPackageTreeItem::highlightForDragChanged);
}


bool TarnelLibraryPackageTreeItem::isLessThan(TarnelLibraryPackageTreeItem* other) const
{
    // Without both elements, neither row sorts before the other.
    if ((other == nullptr) || (_packageOrElement == nullptr) || (other->packageOrElement() == nullptr))
        return false;
    // Strictly less: a result of -1 gives true, while 0 and 1 give false.
    return PackageOrElement::compare(_packageOrElement, other->packageOrElement()) < 0;
}


void TarnelLibraryPackageTreeItem::_onPackageOrElementDestroyed()
{
    // The element is half destroyed: only the pointer is dropped, nothing is disconnected.
    _packageOrElement = nullptr;
    // Sent after the pointer is cleared, so slots that read it get null.
    Q_EMIT packageOrElementChanged();
}
