#ifndef CANVASQUICKTESTFIXTURE_H
#define CANVASQUICKTESTFIXTURE_H

// The model side of the canvas's quick tests: class instances of a real view of the
// current document, with the real system view manager and undo stack.

#include <QCoreApplication>
#include <QHostAddress>
#include <QQuickItem>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>

#include <ZqQuick/graphics/misc/zqobjectassociation.h>

#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaselink.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/views/systemviewtriggerio.h>
#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../global/trackingserver.h"
#include "canvastestsupport.h"
#include "systemviewtestinstances.h"

/**
 * @brief A fresh document per test with one small class type, and the model edits the
 * QML tests need: instances, class and agent IOs, muting, links and undo.
 */
class CanvasQuickTestFixture : public QObject
{
    Q_OBJECT

public:
    /// The usage-tracking endpoint, set by the set-up.
    TrackingServer* server = nullptr;

    /// A new current document whose library holds an empty class type "Pump".
    Q_INVOKABLE void reset()
    {
        UndoRedo::instance().clear();
        SystemViewManager::instance().clearAll();
        SystemDocumentHandler::instance().clearCurrentDocument();
        SystemDocumentHandler::instance().setdocument(SystemDocumentHandler::instance().createEmptySystemDocument());
        _type = new TestClassType(QStringLiteral("Pump"));
        SystemDocumentHandler::instance().document()->library()->addClass(_type);
    }

    /// Adds an IO to the class type; instances created afterwards show it.
    Q_INVOKABLE void addClassIO(bool input, const QString& name, int valueType)
    {
        _type->addIO(input ? IOType::INPUT : IOType::OUTPUT, name, static_cast<IOValueType::Value>(valueType));
    }

    /// A class instance of the current view, inside @p parentGroup when given.
    Q_INVOKABLE QObject* createInstance(const QString& name, QObject* parentGroup = nullptr)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
        instance->setname(name);
        view()->addInstance(instance, qobject_cast<SystemViewBaseGroupInstance*>(parentGroup));
        return instance;
    }

    Q_INVOKABLE void place(QObject* instance, double x, double y)
    {
        qobject_cast<SystemViewBaseInstance*>(instance)->setposition(x, y);
    }

    /// A new class IO at @p index of the class and of @p instance, as a library edit does.
    Q_INVOKABLE void insertClassIO(QObject* instance, bool input, const QString& name, int valueType, int index)
    {
        const IOType::Value type = input ? IOType::INPUT : IOType::OUTPUT;
        IO* io = _type->addIO(type, name, static_cast<IOValueType::Value>(valueType));
        QList<IO*>& list = input ? _type->inputs : _type->outputs;
        list.move(list.indexOf(io), index);
        classInstance(instance)->addClassIO(type, name, index);
    }

    Q_INVOKABLE QObject* addAgentIO(QObject* instance, bool input, const QString& name, int valueType)
    {
        SystemViewClassInstance* classInstance = this->classInstance(instance);
        SystemViewIO* io = classInstance->createAgentIO(input ? IOType::INPUT : IOType::OUTPUT, name,
                                                        static_cast<IOValueType::Value>(valueType));
        classInstance->addAgentIO(io, -1);
        return io;
    }

    Q_INVOKABLE QObject* classIO(QObject* instance, bool input, const QString& name) const
    {
        return classInstance(instance)->getClassIO(input ? IOType::INPUT : IOType::OUTPUT, name);
    }

    Q_INVOKABLE void setInstanceMuted(QObject* instance, bool muted) { classInstance(instance)->setisMuted(muted); }

    /// Mutes the class's output @p name, which mutes that output of every instance.
    Q_INVOKABLE void setClassOutputMuted(const QString& name, bool muted)
    {
        _type->getIO(IOType::OUTPUT, name)->setisMuted(muted);
    }

    Q_INVOKABLE bool link(QObject* fromInstance, QObject* fromIO, QObject* toInstance, QObject* toIO)
    {
        return view()->createLink(qobject_cast<SystemViewBaseInstance*>(fromInstance),
                                  qobject_cast<SystemViewBaseIO*>(fromIO),
                                  qobject_cast<SystemViewBaseInstance*>(toInstance),
                                  qobject_cast<SystemViewBaseIO*>(toIO))
            != nullptr;
    }

    Q_INVOKABLE int linkCount() const { return static_cast<int>(view()->links().size()); }
    Q_INVOKABLE int undoCount() const { return UndoRedo::instance().count(); }
    Q_INVOKABLE void undo() { UndoRedo::instance().undo(); }

    /// Removes the instance's class IO @p name; a link that uses it loses that end.
    Q_INVOKABLE void removeClassIO(QObject* instance, bool input, const QString& name)
    {
        classInstance(instance)->removeClassIO(input ? IOType::INPUT : IOType::OUTPUT, name);
    }

    /// As an instance item does while it exists: its connection points give its link ends.
    Q_INVOKABLE void markShown(QObject* instance)
    {
        qobject_cast<SystemViewBaseInstance*>(instance)->increaseSystemViewQmlItems();
    }

    Q_INVOKABLE void setHighlighted(QObject* link, bool highlighted)
    {
        qobject_cast<SystemViewBaseLink*>(link)->setisHighlighted(highlighted);
    }

    /// Draws @p link above the instances or below them.
    Q_INVOKABLE void setOnFront(QObject* link, bool onFront)
    {
        qobject_cast<SystemViewBaseLink*>(link)->setonFront(onFront);
    }

    /// The view's root instance, the group of its top-level links.
    Q_INVOKABLE QObject* rootInstance() const { return view()->rootInstance(); }

    /// The links between two IOs, or null.
    Q_INVOKABLE QObject* linkBetween(QObject* sourceIO, QObject* destinationIO) const
    {
        for (SystemViewLink* link : view()->links()) {
            if (link->sourceIO() == sourceIO && link->destinationIO() == destinationIO)
                return link;
        }
        return nullptr;
    }

    /// The usage events of @p action received so far, once no other request is on its way; with @p atLeast, once
    /// that many came (TrackingServer::settledCount()).
    Q_INVOKABLE int trackedEvents(const QString& action, int atLeast = 0) const
    {
        if (server == nullptr)
            return -1;
        return static_cast<int>(server->settledCount(QStringLiteral("e_a"), action, atLeast));
    }

    Q_INVOKABLE QQuickItem* quickitemForObject(QObject* object) const
    {
        return ZqObjectAssociation::instance().quickitemForObject(object);
    }

private:
    SystemView* view() const { return SystemDocumentHandler::instance().document()->currentSystemView(); }
    static SystemViewClassInstance* classInstance(QObject* instance)
    {
        return qobject_cast<SystemViewClassInstance*>(instance);
    }

    TestClassType* _type = nullptr;
};

/**
 * @brief The set-up of the canvas's quick tests: settings in a temporary folder, usage
 * tracking switched on towards a loopback endpoint that records the requests, the
 * canvas types and the fixture singleton "CanvasFixture" of the module "CanvasQuickTest".
 */
class CanvasQuickTestSetup : public QObject
{
    Q_OBJECT

public:
    explicit CanvasQuickTestSetup(const char* applicationName)
        : _applicationName(QString::fromLatin1(applicationName))
    {
    }

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
        QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
        QCoreApplication::setApplicationName(_applicationName);
        _server.listen(QHostAddress::LocalHost);
        TarnelSettings& settings = TarnelSettings::instance();
        settings.clearSettings();
        settings.settarnelUuid(QStringLiteral("0123abcd-4567-89ef-0123-456789abcdef"));
        settings.setanalyticsEndpoint(_server.url());
        settings.setanalyticsTrackingEnabled(true);
        _fixture.server = &_server;
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        CanvasTestSupport::initEngine(engine);
        static bool registered = false;
        if (!registered) {
            registered = true;
            QJSEngine::setObjectOwnership(&_fixture, QJSEngine::CppOwnership);
            qmlRegisterSingletonInstance("CanvasQuickTest", 1, 0, "CanvasFixture", &_fixture);
        }
    }

    void cleanupTestCase()
    {
        UndoRedo::instance().clear();
        SystemViewManager::instance().clearAll();
        SystemDocumentHandler::instance().clearCurrentDocument();
    }

private:
    QString _applicationName;
    QTemporaryDir _settingsDir;
    TrackingServer _server;
    CanvasQuickTestFixture _fixture;
};

#endif // CANVASQUICKTESTFIXTURE_H
