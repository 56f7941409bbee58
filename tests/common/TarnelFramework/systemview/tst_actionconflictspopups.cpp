// Quick tests of the popups that ask the user to confirm an action that creates
// conflicts: their message, their buttons (real clicks and keys), the replay of the kept
// action through the real system view manager and undo stack, and the reset on close.
// The tests import the popups as a directory, as the editor does.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtPlugin>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "canvastestsupport.h"
#include "handlerdocumentfixture.h"
#include "systemviewtestinstances.h"

namespace {

const char* const s_conflictsPopupsTool = "test.conflicts-tool";

} // namespace

// A tool that the plug-in variant creates.
class ConflictsPopupsToolPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    ConflictsPopupsToolPlugin() { setname(QStringLiteral("Conflicts tool")); }
    QString uuid() const override { return QString::fromLatin1(s_conflictsPopupsTool); }
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new SystemViewToolInstanceController(instance);
    }
};

Q_IMPORT_PLUGIN(ConflictsPopupsToolPlugin)

/**
 * @brief A fresh document per test with the class type "Pump", its instances, the
 * clipboard JSON of an agent, the test's plug-in, the view's context and the undo stack.
 */
class ConflictsPopupsFixture : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void reset()
    {
        HandlerDocumentFixture::clear();
        HandlerDocumentFixture::newEmptyDocument();
        _type = new TestClassType(QStringLiteral("Pump"));
        SystemDocumentHandler::instance().document()->library()->addClass(_type);
    }

    Q_INVOKABLE QObject* view() const { return _view(); }
    Q_INVOKABLE QObject* rootInstance() const { return _view()->rootInstance(); }
    Q_INVOKABLE QObject* context() const
    {
        return SystemViewManager::instance()._getOrCreateContextForSystemView(_view());
    }

    Q_INVOKABLE QObject* addInstance(const QString& name, bool agent)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
        instance->setname(name);
        _view()->addInstance(instance);
        instance->setisAgent(agent);
        return instance;
    }

    /// Removes @p instance from the view and deletes it, as an edit of another editor does.
    Q_INVOKABLE void destroyInstance(QObject* instance)
    {
        _view()->deleteInstance(qobject_cast<SystemViewBaseInstance*>(instance));
    }

    /// What a copy of @p instance puts in the clipboard.
    Q_INVOKABLE QJsonObject copyOf(QObject* instance)
    {
        SystemViewManager::instance().selectInstance(qobject_cast<SystemViewBaseInstance*>(instance));
        const QJsonObject json = SystemViewManager::instance()._getOrCreateContextForSystemView(_view())->toJson();
        SystemViewManager::instance().unselectAll(_view());
        return json;
    }

    /// What the canvas drops for an instance of the class.
    Q_INVOKABLE QJsonArray dropOfClass() const { return QJsonArray{QJsonObject{{"class", _type->uuid()}}}; }

    Q_INVOKABLE QObject* plugin() const
    {
        return PluginManager::instance().getSystemViewPlugin(QString::fromLatin1(s_conflictsPopupsTool));
    }

    Q_INVOKABLE QStringList instanceNames() const
    {
        QStringList names;
        for (SystemViewBaseInstance* instance : _view()->rootInstance()->instancesAsReference())
            names.append(instance->name());
        return names;
    }

    Q_INVOKABLE int instanceCount() const
    {
        return static_cast<int>(_view()->rootInstance()->instancesAsReference().count());
    }
    Q_INVOKABLE int undoCount() const { return UndoRedo::instance().count(); }

private:
    static SystemView* _view() { return SystemDocumentHandler::instance().document()->currentSystemView(); }

    TestClassType* _type = nullptr;
};

class ConflictsPopupsSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        CanvasTestSupport::prepareApplicationWithPlugins(_settingsDir.path(), QStringLiteral("tst_actionconflictspopups"),
                                                         QString());
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        CanvasTestSupport::initEngine(engine);
        static bool registered = false;
        if (!registered) {
            registered = true;
            qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/BaseDialog.qml")), "OrvalinkTarnel.UI", 1,
                            0, "BaseDialog");
            QJSEngine::setObjectOwnership(&_fixture, QJSEngine::CppOwnership);
            qmlRegisterSingletonInstance("ConflictsPopupsTest", 1, 0, "Fixture", &_fixture);
        }
    }

    void cleanupTestCase() { CanvasTestSupport::cleanUpApplicationWithPlugins(); }

private:
    QTemporaryDir _settingsDir;
    ConflictsPopupsFixture _fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_actionconflictspopups, ConflictsPopupsSetup)

#include "tst_actionconflictspopups.moc"
