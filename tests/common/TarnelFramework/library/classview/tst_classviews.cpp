// Quick tests of the class-view module "Tarnel.Library.Classes" on classes of the
// tests' own class type. The framework's modules are not started here: the set-up
// registers the component kits and the UI files the views use under their module
// names, then the module itself as the library module does.

#include <QtQml/qqml.h>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/library/documentsection.h>
#include <TarnelFramework/document/library/documentsectionblock.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/modules/librarymodule.h>
#include <TarnelFramework/ui/misc/uisettings.h>
#include <TarnelFramework/ui/sketch/tarneluisketchqml.h>
#include <TarnelFramework/undoredo/undoredo.h>
#include <ZqCommon/zqcommon.h>
#include <ZqQuick/zqquick.h>
#include <ZqSketchQuick/zqsketchquick.h>

#include "itemsclass.h"
#include "tarneltestplugins.h"

namespace {

// Each name serves twice, as the file name and as the QML type name, always at version 1.0. With
// folder "Tarnel/UI" the name "ScrollNDragList" gives qrc:/qml/Tarnel/UI/ScrollNDragList.qml, so
// the names must match the resource files exactly, case included.
void s_classViewsRegisterFiles(const char* uri, const char* folder, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QUrl url(QStringLiteral("qrc:/qml/%1/%2.qml").arg(QLatin1String(folder), QLatin1String(name)));
        qmlRegisterType(url, uri, 1, 0, name);
    }
}

} // namespace

// Documents and classes for the QML tests: each test starts on a new document.
class ClassViewTest : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void newDocument()
    {
        // The undo history is emptied before the document is replaced, so that no step recorded on
        // the old document can be undone on the new one.
        UndoRedo::instance().clear();
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        handler.clearCurrentDocument();
        handler.setdocument(handler.createEmptySystemDocument());
        // Comes last, so that changes counted while the new document was being set up do not carry
        // over into the test.
        handler.resetChangesCount();
    }

    /// A class of the tests' type named @p name with the inputs @p items (INTEGER).
    Q_INVOKABLE QObject* makeClass(const QString& name, const QStringList& items)
    {
        // Needs a current document, as the pointer is used unchecked: a test calls newDocument()
        // first. The class goes into the library of that document.
        ItemsClass* itemsClass = ItemsClass::addTo(SystemDocumentHandler::instance().document()->libraryAsReference(), name);
        for (const QString& item : items)
            itemsClass->createIO(IOType::INPUT, item, IOValueType::INTEGER, -1);
        return itemsClass;
    }

    // Takes a plain QObject because QML passes back what makeClass() or rootPackage() returned.
    // Null or an object that is no PackageOrElement is ignored silently.
    Q_INVOKABLE void setImmutable(QObject* node, bool immutable)
    {
        if (auto* element = qobject_cast<PackageOrElement*>(node))
            element->setimmutable(immutable);
    }

    Q_INVOKABLE QObject* rootPackage() const
    {
        return SystemDocumentHandler::instance().document()->libraryAsReference().rootPackage();
    }

    // Reads the same shared history that newDocument() clears, so a test can compare the count
    // before and after an action of the view.
    Q_INVOKABLE int undoCount() const { return UndoRedo::instance().count(); }
    Q_INVOKABLE void undo() { UndoRedo::instance().undo(); }
    // Returns -1 for null or an object of another type, which keeps a wrong node distinct from a
    // class without inputs, which gives 0.
    Q_INVOKABLE int itemCount(QObject* node) const
    {
        auto* itemsClass = qobject_cast<ItemsClass*>(node);
        return itemsClass != nullptr ? int(itemsClass->getInputs().size()) : -1;
    }
    // A node of another type gives an empty name. For an ItemsClass the index must lie between 0
    // and itemCount() - 1, because the entry found is dereferenced without a check.
    Q_INVOKABLE QString itemName(QObject* node, int index) const
    {
        auto* itemsClass = qobject_cast<ItemsClass*>(node);
        return itemsClass != nullptr ? itemsClass->getInputs().value(index)->name() : QString();
    }
};

// Qt Quick Test finds these slots by name and calls them itself, so renaming one or changing its
// parameters would silently stop it from running.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        // The engine is not needed: the qmlRegister functions work on the type registry of the
        // whole process, not on one engine.
        Q_UNUSED(engine)
        TarnelTestPlugins::ensureLoaded();
        ZqQuick::registerTypes();
        ZqSketchQuick::registerTypes(true);
        ZqCommon::registerTypes();
        TarnelUISketchQml::registerTypes();
        s_classViewsRegisterFiles("Tarnel.UI.Sketch.impl", "Tarnel/UI/Sketch/impl", {"Scrollbar", "TextareaRichtextNoscroll"});
        qmlRegisterSingletonType<UISettings>("OrvalinkTarnel.UI", 1, 0, "UISettings", &UISettings::qmlSingleton);
        s_classViewsRegisterFiles("Tarnel.UI", "Tarnel/UI", {"ScrollNDragList", "ScrollNDragListItem"});
        // Uncreatable types let QML read the enum values and use instances handed over from C++,
        // while an attempt to create one in QML fails with the given text.
        qmlRegisterUncreatableType<IOType>("OrvalinkTarnel", 1, 0, "IOType", QStringLiteral("enum"));
        qmlRegisterUncreatableType<DocumentSection>("OrvalinkTarnel", 1, 0, "DocumentSection",
                                                    QStringLiteral("Internal class"));
        qmlRegisterUncreatableType<DocumentSectionBlock>("OrvalinkTarnel", 1, 0, "DocumentSectionBlock",
                                                         QStringLiteral("Internal class"));
        // A temporary is enough here, since only the registration call is used and the object is
        // gone at the end of the statement.
        LibraryModule().registerQmlTypes();
        // The factory runs when QML first uses the singleton, and the engine then owns the object
        // and deletes it.
        qmlRegisterSingletonType<ClassViewTest>("ClassViewTest", 1, 0, "ClassViewTest",
                                                [](QQmlEngine*, QJSEngine*) -> QObject* { return new ClassViewTest; });
    }

    // Runs after the last test and keeps the order of newDocument(): first the history, then the
    // document.
    void cleanupTestCase()
    {
        UndoRedo::instance().clear();
        SystemDocumentHandler::instance().clearCurrentDocument();
    }
};

// Expands to main(), which creates the Setup object and runs the QML test files under the given
// name.
QUICK_TEST_MAIN_WITH_SETUP(tst_classviews, Setup)

#include "tst_classviews.moc"
