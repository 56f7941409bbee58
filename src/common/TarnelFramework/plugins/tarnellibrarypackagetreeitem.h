#ifndef TARNELLIBRARYPACKAGETREEITEM_H
#define TARNELLIBRARYPACKAGETREEITEM_H

#include <QObject>
#include <QPointer>

#include <TarnelFramework/document/library/packageorelement.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief One visible row of a library package tree: the package or element it
 * shows, its indentation and its expanded, selected and drag-highlight states.
 *
 * Created and deleted by TarnelLibraryPackageTreeController (native ownership
 * towards QML). The element is watched: when it is destroyed, `packageOrElement`
 * becomes null. The depth and the expander are given by the plug-in's factory:
 * depth 0 marks the root row, which cannot be selected. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT TarnelLibraryPackageTreeItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isRootPackage READ isRootPackage CONSTANT)
    Q_PROPERTY(PackageOrElement* packageOrElement READ packageOrElement NOTIFY packageOrElementChanged)
    Q_PROPERTY(qsizetype depth READ depth NOTIFY depthChanged)
    Q_PROPERTY(bool isExpandable READ isExpandable NOTIFY isExpandableChanged)
    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY isExpandedChanged)
    Q_PROPERTY(bool isSelected READ isSelected NOTIFY isSelectedChanged)
    Q_PROPERTY(bool highlightForDrag READ highlightForDrag NOTIFY highlightForDragChanged)

public:
    /// @p packageOrElement must not be null.
    TarnelLibraryPackageTreeItem(bool isRootPackage, PackageOrElement* packageOrElement, QObject* parent = nullptr);
    ~TarnelLibraryPackageTreeItem() override;

    bool isRootPackage() const { return _isRootPackage; }

    PackageOrElement* packageOrElement() const { return _packageOrElement; }
    void setpackageOrElement(PackageOrElement* value);

    qsizetype depth() const { return _depth; }
    void setdepth(qsizetype value);

    bool isExpandable() const { return _isExpandable; }
    void setisExpandable(bool value);

    bool isExpanded() const { return _isExpanded; }
    void setisExpanded(bool value);

    bool isSelected() const { return _isSelected; }
    void setisSelected(bool value);

    bool highlightForDrag() const { return _highlightForDrag; }
    void sethighlightForDrag(bool value);

    /// Tree order (PackageOrElement::compare); false when either side has no element.
    virtual bool isLessThan(TarnelLibraryPackageTreeItem* other) const;

Q_SIGNALS:
    void packageOrElementChanged();
    void depthChanged();
    void isExpandableChanged();
    void isExpandedChanged();
    void isSelectedChanged();
    void highlightForDragChanged();

private Q_SLOTS:
    void _onPackageOrElementDestroyed();

private:
    Q_DISABLE_COPY_MOVE(TarnelLibraryPackageTreeItem)

    const bool _isRootPackage;
    PackageOrElement* _packageOrElement = nullptr;
    qsizetype _depth = 0;
    bool _isExpandable = false;
    bool _isExpanded = false;
    bool _isSelected = false;
    bool _highlightForDrag = false;
};

#endif // TARNELLIBRARYPACKAGETREEITEM_H
