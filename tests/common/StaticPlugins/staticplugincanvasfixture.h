#ifndef STATICPLUGINCANVASFIXTURE_H
#define STATICPLUGINCANVASFIXTURE_H

// The model side of the quick tests of the container and splitter items: containers,
// splitters and agents of a real view of the handler's document, made through the
// plug-in manager's tools, with the real system view manager and undo stack.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QJsonObject>
#include <QLineEdit>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTimer>

#include <utility>

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>

#include <ZqQuick/graphics/misc/zqobjectassociation.h>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/global/applicationtheme.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/quickitems/instanceviewcontainer.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/ui/misc/uisettings.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "canvastestsupport.h"

#include "../TarnelFramework/systemview/handlerdocumentfixture.h"
#include "../TarnelFramework/systemview/systemviewtestinstances.h"

/**
 * @brief A fresh document per test whose library holds the class "Pump" (an INTEGER
 * output "out", an INTEGER input "in"), and the edits the tests of the container and
 * splitter items need.
 */
class StaticPluginCanvasFixture : public QObject
{
    Q_OBJECT

public:
    ~StaticPluginCanvasFixture() override { _stopAgents(); }

    Q_INVOKABLE void reset()
    {
        _stopAgents();
        HandlerDocumentFixture::clear();
        HandlerDocumentFixture::newEmptyDocument();
        _type = new TestClassType(QStringLiteral("Pump"));
        _type->addIO(IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER);
        _type->addIO(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER);
        SystemDocumentHandler::instance().document()->library()->addClass(_type);
    }

    Q_INVOKABLE QObject* view() const { return _view(); }
    Q_INVOKABLE QObject* rootInstance() const { return _view()->rootInstance(); }

    /// A new container or splitter at (x, y, width, height), inside @p parentGroup when given.
    Q_INVOKABLE QObject* addContainer(double x, double y, double width, double height, QObject* parentGroup = nullptr)
    {
        return _addTool(ReservedAgentAndToolFamilies::CONTAINER, x, y, width, height, parentGroup);
    }
    Q_INVOKABLE QObject* addSplitter(double x, double y, QObject* parentGroup = nullptr)
    {
        return _addTool(ReservedAgentAndToolFamilies::SPLITTER, x, y, 60, 60, parentGroup);
    }

    /// A class instance of "Pump", an agent unless @p isAgent is false, inside @p parentGroup when given.
    Q_INVOKABLE QObject* addAgent(const QString& name, double x, double y, QObject* parentGroup = nullptr,
                                  bool isAgent = true)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
        instance->setname(name);
        instance->setisAgent(isAgent);
        instance->setposition(x, y);
        instance->setsize(200, 120);
        _view()->addInstance(instance, qobject_cast<SystemViewBaseGroupInstance*>(parentGroup));
        return instance;
    }

    Q_INVOKABLE QObject* classIO(QObject* instance, bool input, const QString& name) const
    {
        return qobject_cast<SystemViewClassInstance*>(instance)->getClassIO(input ? IOType::INPUT : IOType::OUTPUT,
                                                                            name);
    }

    /// Runs or stops the agent of @p instance, as when it appears on or leaves the network.
    Q_INVOKABLE void setAgentRunning(QObject* instance, bool running)
    {
        auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
        if (running) {
            const QString uuid = TarnelUtils::generateUUID();
            _view()->getOrCreateRunningAgentInfo(classInstance, &_peer, &_host, uuid, classInstance->name(),
                                                 QJsonObject(), false);
            _runningAgents.append(uuid);
        } else {
            for (const QString& uuid : std::as_const(_runningAgents))
                _view()->deleteRunningAgentInfo(uuid);
            _runningAgents.clear();
        }
    }

    Q_INVOKABLE void setSimulationActive(QObject* instance, bool active)
    {
        qobject_cast<SystemViewBaseInstance*>(instance)->setsimulationActive(active);
    }

    Q_INVOKABLE void resize(QObject* instance, double width, double height)
    {
        qobject_cast<SystemViewBaseInstance*>(instance)->setsize(QSizeF(width, height));
    }

    Q_INVOKABLE void rename(QObject* instance, const QString& name)
    {
        qobject_cast<SystemViewBaseInstance*>(instance)->setname(name);
    }

    /// The application theme (ApplicationTheme values), which picks the canvas's palette.
    Q_INVOKABLE void setTheme(int theme)
    {
        UISettings::instance().settheme(static_cast<ApplicationTheme::Value>(theme));
    }

    Q_INVOKABLE void select(QObject* instance)
    {
        SystemViewManager::instance().selectInstance(qobject_cast<SystemViewBaseInstance*>(instance));
    }
    Q_INVOKABLE void unselectAll() { SystemViewManager::instance().unselectAll(_view()); }

    /// The item that the frame of @p instance shows, once both exist.
    Q_INVOKABLE QQuickItem* viewItem(QObject* instance) const
    {
        QQuickItem* frame = ZqObjectAssociation::instance().quickitemForObject(instance, QStringLiteral("instance"));
        auto* container = (frame != nullptr) ? frame->findChild<InstanceViewContainer*>() : nullptr;
        return (container != nullptr) ? container->item() : nullptr;
    }

    Q_INVOKABLE QUrl viewUrl(QObject* instance) const
    {
        return SystemViewManager::instance().getInstanceViewUrl(qobject_cast<SystemViewBaseInstance*>(instance));
    }
    Q_INVOKABLE QUrl paletteUrl(QObject* instance) const
    {
        return SystemViewManager::instance().getInstancePaletteUrl(qobject_cast<SystemViewBaseInstance*>(instance));
    }

    /// A link made directly on the view, outside the history.
    Q_INVOKABLE bool link(QObject* fromInstance, QObject* fromIO, QObject* toInstance, QObject* toIO)
    {
        return _view()->createLink(qobject_cast<SystemViewBaseInstance*>(fromInstance),
                                   qobject_cast<SystemViewBaseIO*>(fromIO),
                                   qobject_cast<SystemViewBaseInstance*>(toInstance),
                                   qobject_cast<SystemViewBaseIO*>(toIO))
            != nullptr;
    }

    Q_INVOKABLE int linkCount() const { return static_cast<int>(_view()->links().size()); }
    Q_INVOKABLE int undoCount() const { return UndoRedo::instance().count(); }
    Q_INVOKABLE void undo() { UndoRedo::instance().undo(); }
    Q_INVOKABLE void clearHistory() { UndoRedo::instance().clear(); }

    /// A @p width × @p height PNG of one colour in a temporary folder; its path.
    Q_INVOKABLE QString writePng(const QString& name, int width, int height, const QColor& color)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = _files.filePath(name);
        return image.save(path, "PNG") ? path : QString();
    }

    /// Answers the next file dialog by typing @p path into its file-name field and accepting it.
    Q_INVOKABLE void answerNextFileDialog(const QString& path)
    {
        auto* timer = new QTimer(this);
        timer->setInterval(20);
        connect(timer, &QTimer::timeout, this, [timer, path, this]() {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if ((dialog == nullptr) || !dialog->isVisible())
                return;
            _lastDialogFilters = dialog->nameFilters();
            _lastDialogDirectory = dialog->directory().absolutePath();
            _lastDialogTitle = dialog->windowTitle();
            auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (nameEdit == nullptr)
                return;
            nameEdit->setText(path);
            if (dialog->selectedFiles() != QStringList{path})
                return;
            timer->stop();
            timer->deleteLater();
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        timer->start();
    }
    Q_INVOKABLE QStringList lastDialogFilters() const { return _lastDialogFilters; }
    Q_INVOKABLE QString lastDialogTitle() const { return _lastDialogTitle; }
    Q_INVOKABLE QString lastDialogDirectory() const { return _lastDialogDirectory; }

private:
    static SystemView* _view() { return SystemDocumentHandler::instance().document()->currentSystemView(); }

    QObject* _addTool(const QString& toolUuid, double x, double y, double width, double height, QObject* parentGroup)
    {
        SystemViewBaseInstance* instance = _view()->createInstanceForTool(toolUuid, QString(), true, {});
        if (instance == nullptr)
            return nullptr;
        instance->setposition(QPointF(x, y));
        instance->setsize(QSizeF(width, height));
        _view()->addInstance(instance, qobject_cast<SystemViewBaseGroupInstance*>(parentGroup));
        return instance;
    }

    void _stopAgents()
    {
        if ((SystemDocumentHandler::instance().document() != nullptr) && !_runningAgents.isEmpty())
            setAgentRunning(nullptr, false);
        _runningAgents.clear();
    }

    TestClassType* _type = nullptr;
    Host _host{QStringLiteral("127.0.0.1"), QStringLiteral("local")};
    Peer _peer{&_host, QStringLiteral("peer-canvas"), QString(), QStringLiteral("pump"), QString(), QString()};
    QStringList _runningAgents;
    QTemporaryDir _files;
    QStringList _lastDialogFilters;
    QString _lastDialogTitle;
    QString _lastDialogDirectory;
};

// What the quick tests of the static plug-ins' items prepare: the application with the
// plug-ins and settings in a temporary folder named after the test, each engine through
// the framework's init, and the fixture as the singleton "StaticPluginCanvasTest".
class StaticPluginCanvasSetup : public QObject
{
    Q_OBJECT

public:
    explicit StaticPluginCanvasSetup(const QString& testName) : _testName(testName) {}

public slots:
    void applicationAvailable()
    {
        CanvasTestSupport::prepareApplicationWithPlugins(_settingsDir.path(), _testName, QString());
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        CanvasTestSupport::initEngine(engine);
        if (!_registered) {
            _registered = true;
            QJSEngine::setObjectOwnership(&_fixture, QJSEngine::CppOwnership);
            qmlRegisterSingletonInstance("StaticPluginCanvasTest", 1, 0, "Fixture", &_fixture);
        }
    }

    void cleanupTestCase() { CanvasTestSupport::cleanUpApplicationWithPlugins(); }

private:
    const QString _testName;
    bool _registered = false;
    QTemporaryDir _settingsDir;
    StaticPluginCanvasFixture _fixture;
};

#endif // STATICPLUGINCANVASFIXTURE_H
