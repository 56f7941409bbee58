/*
 * Turns requests from the package tree into calls on SystemDocumentHandler, one per top-most
 * selected item, telling classes from packages by qobject_cast. Deletes, moves, drops, expansions
 * and removals also leave a trace in the public lists and the counter, which nothing in the class
 * resets, so they hold totals since construction. The row helpers turn list rows into names and
 * back, so that a test can state what it expects as strings.
 */
#ifndef CLASSPACKAGETREECONTROLLER_H
#define CLASSPACKAGETREECONTROLLER_H

// A small library plug-in controller over the class section of the current
// library, as a library plug-in writes one: root package, drag MIME type, name
// test through the library, a detached title, and deletes and moves through the
// document handler's undoable edits. It records what the tree asks of it.

#include <QStringList>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/tarnellibrarypackagetreecontroller.h>

class ClassPackageTreeController : public TarnelLibraryPackageTreeController
{
    Q_OBJECT

public:
    static inline const QString MIME_TYPE = QStringLiteral("application/x-tarnel-test-class");

    explicit ClassPackageTreeController(bool isPrimaryWindow = true, bool leftPanelVisible = true,
                                        QObject* parent = nullptr)
        : TarnelLibraryPackageTreeController(isPrimaryWindow, leftPanelVisible, parent)
    {
        // Called from this constructor body, where virtual calls already reach the overrides
        // below; from the base constructor they would stop at the base versions.
        _initiateListViewModel();
    }

    // An object of another type, or null, fails the cast and leaves the selection as it is.
    void open(QObject* object, const QVariantList& arguments) override
    {
        Q_UNUSED(arguments)
        if (auto* element = qobject_cast<PackageOrElement*>(object))
            _selectPackageOrElementAndResetMultiSelection(element);
    }
    void aboutToBeReplaced() override {}
    void aboutToBeDeleted() override {}

    // Works in two passes: the elements are collected from the tree items before the first
    // deletion, so the second loop does not depend on items or a selection that a deletion may
    // change.
    Q_INVOKABLE void deleteSelectedPackageTreeItem() override
    {
        // Counted before the selection is looked at, so a request with nothing selected counts
        // too.
        ++deleteRequests;
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        QList<PackageOrElement*> elements;
        for (TarnelLibraryPackageTreeItem* item : topMostSelectedTreeItem())
            elements.append(item->packageOrElement());
        for (PackageOrElement* element : elements)
        {
            if (auto* systemClass = qobject_cast<Class*>(element))
                handler.deleteClass(systemClass);
            else if (auto* package = qobject_cast<Package*>(element))
                handler.deletePackage(package);
        }
    }

    // The first URL alone decides, and the comparison is case-sensitive: "a.json" followed by
    // "b.txt" is accepted, "A.JSON" is not.
    Q_INVOKABLE bool canHandleDragNDropUrls(const QList<QUrl>& urls) const override
    {
        return !urls.isEmpty() && urls.first().fileName().endsWith(QStringLiteral(".json"));
    }

    // Imports nothing and only notes the drop, as in "pkg <- a.json". The target must not be null
    // and the list must hold at least one URL.
    Q_INVOKABLE void handleExternalDrop(PackageOrElement* target, const QList<QUrl>& urls) override
    {
        externalDrops.append(target->fullyQualifiedName() + QStringLiteral(" <- ") + urls.first().fileName());
    }

    Q_INVOKABLE void moveSelectedPackageTreeItem(const QString& packagePath) override
    {
        // One entry per request however many items are moved; the individual elements are not
        // named.
        moves.append(QStringLiteral("selection -> ") + packagePath);
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        // Collected first for the same reason as in deleteSelectedPackageTreeItem: a move may
        // rearrange the tree that the items come from.
        QList<PackageOrElement*> elements;
        for (TarnelLibraryPackageTreeItem* item : topMostSelectedTreeItem())
            elements.append(item->packageOrElement());
        for (PackageOrElement* element : elements)
            _move(handler, element, packagePath);
    }

    Q_INVOKABLE void movePackageOrElementToPackage(PackageOrElement* packageOrElement,
                                                   const QString& packagePath) override
    {
        // Recorded before the move, while the element still has the name it had at its old place.
        moves.append(packageOrElement->fullyQualifiedName() + QStringLiteral(" -> ") + packagePath);
        _move(SystemDocumentHandler::instance(), packageOrElement, packagePath);
    }

    // The protected operations, for the tests.
    using TarnelLibraryPackageTreeController::_deletePackageTreeItem;
    using TarnelLibraryPackageTreeController::_generateValidNameIn;
    using TarnelLibraryPackageTreeController::_getPackageTreeItem;
    using TarnelLibraryPackageTreeController::_initiateListViewModel;
    using TarnelLibraryPackageTreeController::_selectPackageOrElementAndResetMultiSelection;

    /// The fully qualified names of the current list, "<root>" for the root row.
    QStringList rowNames()
    {
        QStringList names;
        for (qsizetype row = 0; row < currentList()->count(); ++row)
            names.append(rowName(itemAt(row)));
        return names;
    }

    static QString rowName(TarnelLibraryPackageTreeItem* item)
    {
        if (item == nullptr || item->packageOrElement() == nullptr)
            return QStringLiteral("<none>");
        return item->isRootPackage() ? QStringLiteral("<root>") : item->packageOrElement()->fullyQualifiedName();
    }

    TarnelLibraryPackageTreeItem* itemAt(qsizetype row)
    {
        return qobject_cast<TarnelLibraryPackageTreeItem*>(currentList()->get(row));
    }

    // Searches by rowName, so the root row is found as "<root>" and not under its package name.
    // The first match wins; a name that is not in the current list gives null.
    TarnelLibraryPackageTreeItem* itemOf(const QString& fullyQualifiedName)
    {
        for (qsizetype row = 0; row < currentList()->count(); ++row)
        {
            if (rowName(itemAt(row)) == fullyQualifiedName)
                return itemAt(row);
        }
        return nullptr;
    }

    /// Rows of the selected items, in the order of the selected list.
    QList<qsizetype> selectedRows()
    {
        QList<qsizetype> rows;
        for (TarnelLibraryPackageTreeItem* item : selectedPackageTreeItems())
            rows.append(currentList()->indexOf(item));
        return rows;
    }

    // Names of the items that were still collapsed when their expansion was requested, in order of
    // request.
    QStringList expansions;
    QStringList moves;
    QStringList externalDrops;
    // One entry per removal notice, holding its number of items: a notice for three items and then
    // one for a single item give 3, 1.
    QList<qsizetype> removalPasses;
    int deleteRequests = 0;

protected:
    PackageOrElement* _rootPackage(SystemDocument* document) override { return document->library()->rootPackage(); }

    QString _detachedWindowTitle() override
    {
        return (selectedPackageOrElement() != nullptr) ? selectedPackageOrElement()->name() : QStringLiteral("Classes");
    }

    // Packages and classes are looked up separately, so a class does not make its name used for a
    // package, nor the other way round.
    bool _isNameUsedIn(const QString& packagePath, const QString& name, bool isPackage) const override
    {
        Library* library = SystemDocumentHandler::instance().library();
        if (isPackage)
        {
            // An empty path stands for the root, where the name alone is the full path; joining it
            // regardless would put a separator in front.
            const QString path = packagePath.isEmpty() ? name : packagePath + PackageOrElement::SUB_PACKAGE_SEPARATOR + name;
            return library->getPackageWithPath(path) != nullptr;
        }
        return library->getClassWithPackageAndName(packagePath, name) != nullptr;
    }

    TarnelLibraryPackageTreeItem* _createPackageTreeItem(bool isRootPackage, PackageOrElement* packageOrElement) override
    {
        TarnelLibraryPackageTreeItem* item =
            TarnelLibraryPackageTreeController::_createPackageTreeItem(isRootPackage, packageOrElement);
        // The root row takes depth 0, so every other element is shifted by one: an element of
        // depth 0 is shown at depth 1, below the root.
        item->setdepth(isRootPackage ? 0 : packageOrElement->depth() + 1);
        item->setisExpandable(packageOrElement->isPackage());
        return item;
    }

    QString _dragNDropMimeType() const override { return MIME_TYPE; }

    void _onPackageTreeItemsAboutToBeRemoved(const QList<TarnelLibraryPackageTreeItem*>& items) override
    {
        // Keeps the number only, since the item pointers may not outlive the removal.
        removalPasses.append(items.size());
    }

public:
    Q_INVOKABLE void expandPackageTreeItem(TarnelLibraryPackageTreeItem* item) override
    {
        // Tested before the base call, which may change the state. An item that is already
        // expanded adds no entry but is still passed on.
        if (!item->isExpanded())
            expansions.append(rowName(item));
        TarnelLibraryPackageTreeController::expandPackageTreeItem(item);
    }

private:
    // An element that is neither a class nor a package is left where it is.
    static void _move(SystemDocumentHandler& handler, PackageOrElement* element, const QString& packagePath)
    {
        if (auto* systemClass = qobject_cast<Class*>(element))
            handler.moveClassToPackage(systemClass, packagePath);
        else if (auto* package = qobject_cast<Package*>(element))
            handler.movePackageToPackage(package, packagePath);
    }
};

#endif // CLASSPACKAGETREECONTROLLER_H
