// Quick tests of the SysML v2 class views. The plug-in is loaded from the build's
// plug-in folder (it registers its own QML types); the set-up registers the component
// kits, the UI files and the class-view module as the framework's modules do.

#include <QtQml/qqml.h>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/documentsection.h>
#include <TarnelFramework/document/library/documentsectionblock.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/modules/librarymodule.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/ui/misc/uisettings.h>
#include <TarnelFramework/ui/sketch/tarneluisketchqml.h>
#include <TarnelFramework/undoredo/undoredo.h>
#include <ZqCommon/zqcommon.h>
#include <ZqQuick/zqquick.h>
#include <ZqSketchQuick/zqsketchquick.h>

namespace {

// The console lines of the QML code that tell of placeholder actions.
QStringList& s_modelweaveViewsPlaceholderLines()
{
    // The list is built on the first call, so the message handler and takePlaceholderLines() share
    // it without depending on the order in which globals are set up.
    static QStringList lines;
    return lines;
}

// Null until takePlaceholderLines() installs the handler below; from then on it holds the handler
// that was active before, and messages are passed on to it.
QtMessageHandler s_modelweaveViewsPreviousHandler = nullptr;

// Runs for each Qt message of the process once installed. It copies the matching lines and passes
// every message on, so the test output stays complete.
void s_modelweaveViewsHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The match is on this exact wording, so a placeholder action whose console text is worded
    // differently is not collected.
    if (message.contains(QLatin1String("does nothing yet")))
        s_modelweaveViewsPlaceholderLines().append(message);
    if (s_modelweaveViewsPreviousHandler != nullptr)
        s_modelweaveViewsPreviousHandler(type, context, message);
}

void s_modelweaveViewsRegisterFiles(const char* uri, const char* folder, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        // The folder is a resource path and the name serves as both file and QML type: "Tarnel/UI"
        // with "ScrollNDragList" gives qrc:/qml/Tarnel/UI/ScrollNDragList.qml, registered as
        // ScrollNDragList 1.0 under the uri.
        const QUrl url(QStringLiteral("qrc:/qml/%1/%2.qml").arg(QLatin1String(folder), QLatin1String(name)));
        qmlRegisterType(url, uri, 1, 0, name);
    }
}

} // namespace

// Documents and SysML v2 classes for the QML tests.
class ModelweaveViewTest : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void newDocument()
    {
        // The undo stack is emptied before the document goes, so that no command outlives the
        // document it was made for.
        UndoRedo::instance().clear();
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        handler.clearCurrentDocument();
        handler.setdocument(handler.createEmptySystemDocument());
        // Comes last, so that changes counted during the set-up are not carried into the test.
        handler.resetChangesCount();
    }

    /// A SysML v2 class named @p name with the inputs @p inputs (INTEGER), made by the library.
    Q_INVOKABLE QObject* makeClass(const QString& name, const QStringList& inputs)
    {
        // Works on the library of the current document and reads it without a null check, so
        // newDocument() has to run first.
        Library& library = SystemDocumentHandler::instance().document()->libraryAsReference();
        Class* created = library.createClass(QStringLiteral("modelweave_class"), QString());
        created->setname(name);
        library.addClass(created);
        for (const QString& input : inputs)
            created->createIO(IOType::INPUT, input, IOValueType::INTEGER, -1);
        return created;
    }

    Q_INVOKABLE int undoCount() const { return UndoRedo::instance().count(); }
    /// The placeholder actions' console lines since the last call. The first call starts
    /// collecting, above the test library's own message handler.
    Q_INVOKABLE QStringList takePlaceholderLines()
    {
        // The static initializer runs the lambda once only. A second installation would return
        // this handler as its own predecessor, and each message would then call it without end.
        static const bool installed = [] {
            s_modelweaveViewsPreviousHandler = qInstallMessageHandler(&s_modelweaveViewsHandler);
            return true;
        }();
        Q_UNUSED(installed)
        const QStringList lines = s_modelweaveViewsPlaceholderLines();
        // The lines were copied out before this, so the result keeps them while the next call
        // starts from an empty list.
        s_modelweaveViewsPlaceholderLines().clear();
        return lines;
    }
    // Joins the names in the order of getInputs(), for example "a,b". An object that is not a
    // Class gives an empty string, just as a class without inputs does.
    Q_INVOKABLE QString inputNames(QObject* node) const
    {
        QStringList names;
        if (auto* systemClass = qobject_cast<Class*>(node))
            for (IO* io : systemClass->getInputs())
                names.append(io->name());
        return names.join(QLatin1Char(','));
    }
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        // The registrations below are process-wide and not tied to one engine, so the argument is
        // not needed.
        Q_UNUSED(engine)
        PluginManager& manager = PluginManager::instance();
        // The folder has to be known to the manager before the plug-ins are initialised and
        // loaded.
        manager.addPluginPath(QStringLiteral(MODELWEAVE_PLUGIN_DIR));
        manager.initPlugins();
        manager.loadPlugins();
        ZqQuick::registerTypes();
        ZqSketchQuick::registerTypes(true);
        ZqCommon::registerTypes();
        TarnelUISketchQml::registerTypes();
        s_modelweaveViewsRegisterFiles("Tarnel.UI.Sketch.impl", "Tarnel/UI/Sketch/impl",
                                       {"Scrollbar", "TextareaRichtextNoscroll"});
        qmlRegisterSingletonType<UISettings>("OrvalinkTarnel.UI", 1, 0, "UISettings", &UISettings::qmlSingleton);
        s_modelweaveViewsRegisterFiles("Tarnel.UI", "Tarnel/UI", {"ScrollNDragList", "ScrollNDragListItem"});
        // Uncreatable types let QML name the type and read its enums; the last argument is the
        // error text shown when QML tries to create one.
        qmlRegisterUncreatableType<IOType>("OrvalinkTarnel", 1, 0, "IOType", QStringLiteral("enum"));
        qmlRegisterUncreatableType<DocumentSection>("OrvalinkTarnel", 1, 0, "DocumentSection",
                                                    QStringLiteral("Internal class"));
        qmlRegisterUncreatableType<DocumentSectionBlock>("OrvalinkTarnel", 1, 0, "DocumentSectionBlock",
                                                         QStringLiteral("Internal class"));
        LibraryModule().registerQmlTypes();
        // The engine that asks for the singleton owns the object made here. Whatever has to
        // outlast an engine, such as the collected lines, is therefore kept outside the class.
        qmlRegisterSingletonType<ModelweaveViewTest>(
            "ModelweaveViewTest", 1, 0, "ModelweaveViewTest",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new ModelweaveViewTest; });
    }

    void cleanupTestCase()
    {
        UndoRedo::instance().clear();
        SystemDocumentHandler::instance().clearCurrentDocument();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_modelweaveviews, Setup)

#include "tst_modelweaveviews.moc"
