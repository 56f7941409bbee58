// Quick tests of the library QML components: the package tree row, its drop area
// and expander, the hover actions, the create and move popups and the constraint
// and description editors. The application's registration of the framework's QML
// is not part of the test: the set-up registers the design kit as the application
// does, then the "Tarnel" tree types and the "Tarnel.Library" files themselves.

#include <QPointer>
#include <QtQml/qqml.h>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/ioconstrainttype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/dragndrop/dragndroputils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/tarnellibrarypackagetreecontroller.h>
#include <TarnelFramework/plugins/tarnellibrarypackagetreeitem.h>
#include <TarnelFramework/undoredo/undoredo.h>
#include <ZqQuick/base/zqenumlistmodel.h>

#include "../plugins/classpackagetreecontroller.h"
#include "../uisketch/designkitregistration.h"
#include "tarneltestplugins.h"

// A library of classes and the tree controller of a library plug-in over it, made from QML.
class LibraryQmlTest : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // The engine destroys this singleton, and the controller and the document of the last test go
    // with it.
    ~LibraryQmlTest() override { clear(); }

    /// A new document whose library holds the classes @p fullyQualifiedNames, and a tree over it.
    Q_INVOKABLE QObject* makeTree(const QStringList& fullyQualifiedNames)
    {
        // The former controller has to go before the document it was made over is replaced. This
        // also makes repeated calls from one test possible.
        clear();
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        handler.setdocument(new SystemDocument());
        for (const QString& name : fullyQualifiedNames)
            handler.createClass(QString(), name, SystemDocumentColor::GREY, SystemDocumentIcon::ICON_CLASS);
        // Created after the classes, so the tree is made over a library that is already filled.
        _controller = new ClassPackageTreeController(true, true, nullptr);
        return _controller;
    }

    // Can be called at any time, also twice in a row: deleting the controller sets the QPointer to
    // null, and deleting null does nothing. The controller goes first, then the history, then the
    // document, so the tree does not outlive the library it shows.
    Q_INVOKABLE void clear()
    {
        delete _controller.data();
        UndoRedo::instance().clear();
        SystemDocumentHandler::instance().clearCurrentDocument();
    }

    // Like the other queries below, this gives an empty result when there is no tree, that is
    // before makeTree() or after clear(), so a test needs no check of its own.
    Q_INVOKABLE QStringList rowNames() const { return _controller ? _controller->rowNames() : QStringList(); }
    // The null returned without a tree arrives in QML as null.
    Q_INVOKABLE TarnelLibraryPackageTreeItem* item(const QString& name) const
    {
        return _controller ? _controller->itemOf(name) : nullptr;
    }
    Q_INVOKABLE QList<qsizetype> selectedRows() const
    {
        return _controller ? _controller->selectedRows() : QList<qsizetype>();
    }
    // The moves, external drops and delete requests are read from fields of the controller, not
    // from this object. A new makeTree() therefore drops what an earlier tree had recorded.
    Q_INVOKABLE QStringList moves() const { return _controller ? _controller->moves : QStringList(); }
    Q_INVOKABLE QStringList externalDrops() const { return _controller ? _controller->externalDrops : QStringList(); }
    Q_INVOKABLE int deleteRequests() const { return _controller ? _controller->deleteRequests : 0; }
    // Asks each row of the current list for its drag highlight and returns the names in row order.
    // With three rows of which only the second is highlighted, the result holds one name; without
    // a tree it is empty.
    Q_INVOKABLE QStringList highlightedRows() const
    {
        QStringList rows;
        if (_controller)
        {
            for (qsizetype row = 0; row < _controller->currentList()->count(); ++row)
            {
                if (_controller->itemAt(row)->highlightForDrag())
                    rows.append(ClassPackageTreeController::rowName(_controller->itemAt(row)));
            }
        }
        return rows;
    }
    // Each call makes a new list. The parent keeps the QML engine from taking ownership, so the
    // list lives until this object is destroyed.
    Q_INVOKABLE QObject* constraintTypes()
    {
        auto* list = new ZqEnumListModel<IOConstraintType>(this);
        list->fillWithAllEnumValues();
        return list;
    }

private:
    // A QPointer, because the controller is also handed to QML: if it is destroyed elsewhere, the
    // pointer becomes null and neither the queries nor clear() touch a dangling object.
    QPointer<ClassPackageTreeController> _controller;
};

namespace {

// The module name and the folder are independent, so files of several folders can share one
// module. "Tarnel.Library" with folder "Tarnel/Library/Popups" and name "MoveToPackagePopup" loads
// qrc:/qml/Tarnel/Library/Popups/MoveToPackagePopup.qml.
void s_libraryQmlRegisterFiles(const char* uri, const char* folder, std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        const QUrl url(QStringLiteral("qrc:/qml/%1/%2.qml").arg(QLatin1String(folder), QLatin1String(name)));
        qmlRegisterType(url, uri, 1, 0, name);
    }
}

} // namespace

// Qt Quick Test calls these slots by name at fixed stages, so their signatures must stay as they
// are.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    // Called once the application object exists and before a QML engine does, so the plug-ins are
    // loaded ahead of the type registrations below.
    void applicationAvailable() { TarnelTestPlugins::ensureLoaded(); }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        Q_UNUSED(engine)
        registerDesignKitTestTypes();
        // The message QML reports when a test tries to create one of the uncreatable types; their
        // enums and the instances made in C++ remain usable.
        const QString reason = QStringLiteral("Internal class");
        qmlRegisterUncreatableType<IOConstraintType>("OrvalinkTarnel", 1, 0, "IOConstraintType", reason);
        qmlRegisterSingletonType<DragNDropUtils>("OrvalinkTarnel", 1, 0, "DragNDropUtils", &DragNDropUtils::qmlSingleton);
        qmlRegisterUncreatableType<TarnelLibraryPackageTreeItem>("Tarnel", 1, 0, "TarnelLibraryPackageTreeItem", reason);
        qmlRegisterUncreatableType<TarnelLibraryPackageTreeController>("Tarnel", 1, 0,
                                                                      "TarnelLibraryPackageTreeController", reason);
        // The registrations must be complete before a test file is loaded, since its imports are
        // resolved against them.
        s_libraryQmlRegisterFiles("Tarnel.UI", "Tarnel/UI", {"ListViewAutoScrollOnDrag", "PopupInformativeMessage_Ok_Cancel"});
        // The overlay, the popups and the remaining components lie in three folders but are
        // imported from the single module "Tarnel.Library".
        s_libraryQmlRegisterFiles("Tarnel.Library", "Tarnel/Library/Overlay", {"PackageOrElementActionsOverlay"});
        s_libraryQmlRegisterFiles("Tarnel.Library", "Tarnel/Library/Popups",
                                  {"CanNotMovePackageOrElementPopup", "CreateElementOrPackagePopup", "MoveToPackagePopup"});
        s_libraryQmlRegisterFiles("Tarnel.Library", "Tarnel/Library",
                                  {"ConstraintItem", "DescriptionItem", "PackageTreeDropArea", "PackageTreeListItem",
                                   "RadioExpanderLeftPanel"});
        // Created on first use in QML and owned by the engine, whose destruction thus triggers the
        // final clear().
        qmlRegisterSingletonType<LibraryQmlTest>("LibraryQmlTest", 1, 0, "LibraryQmlTest",
                                                 [](QQmlEngine*, QJSEngine*) -> QObject* { return new LibraryQmlTest; });
    }
};

// Supplies main() and hands it the Setup class; the first argument names the test run.
QUICK_TEST_MAIN_WITH_SETUP(tst_libraryqml, Setup)

#include "tst_libraryqml.moc"
