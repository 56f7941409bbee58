// Quick tests of the IO lists, labels and connection points of the canvas, on class
// instances of a real view of the current document, with the real system view manager
// and undo stack. The QML side reaches the model through the "IOConnectionPointsFixture"
// singleton.

#include <QCoreApplication>
#include <QQuickItem>
#include <QStandardPaths>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

#include <ZqQuick/graphics/misc/zqobjectassociation.h>

#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewtriggerio.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "canvastestsupport.h"
#include "systemviewtestinstances.h"

/**
 * @brief A fresh document per test with one small class type, and the model edits the
 * QML tests need: instances, class and agent IOs, muting, links and undo.
 */
class IOConnectionPointsFixture : public QObject
{
    Q_OBJECT

public:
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

class IOConnectionPointsSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_ioconnectionpoints"));
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        CanvasTestSupport::initEngine(engine);
        static bool registered = false;
        if (!registered) {
            registered = true;
            QJSEngine::setObjectOwnership(&_fixture, QJSEngine::CppOwnership);
            qmlRegisterSingletonInstance("IOConnectionPointsTest", 1, 0, "IOConnectionPointsFixture", &_fixture);
        }
    }

    void cleanupTestCase()
    {
        UndoRedo::instance().clear();
        SystemViewManager::instance().clearAll();
        SystemDocumentHandler::instance().clearCurrentDocument();
    }

private:
    IOConnectionPointsFixture _fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_ioconnectionpoints, IOConnectionPointsSetup)

#include "tst_ioconnectionpoints.moc"
