#ifndef CUSTOMJSENGINECONTEXT_H
#define CUSTOMJSENGINECONTEXT_H

#include <QObject>
#include <QPointer>

#include <TarnelFramework/tarnelframework_export.h>

class SystemViewToolInstance;

/**
 * @brief The "Context" object of a script: the tool instance that runs it and
 * an object the host may hand over (by default the context itself). Both
 * become null when their object is destroyed. Read-only for scripts.
 */
class TARNELFRAMEWORK_EXPORT CustomJSEngineContext : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemviewtoolinstance.h")
    Q_PROPERTY(QObject* rootObject READ rootObject NOTIFY rootObjectChanged)
    Q_PROPERTY(SystemViewToolInstance* instance READ instance NOTIFY instanceChanged)
    Q_PROPERTY(SystemViewToolInstance* agent READ agent NOTIFY instanceChanged)

public:
    explicit CustomJSEngineContext(QObject* parent = nullptr);
    ~CustomJSEngineContext() override;

    QObject* rootObject() const { return _rootObject; }
    void setrootObject(QObject* value);
    SystemViewToolInstance* instance() const { return _instance; }
    void setinstance(SystemViewToolInstance* value);
    /// Former name of instance(): also reports its deprecation when the parent is a script engine.
    SystemViewToolInstance* agent() const;

Q_SIGNALS:
    void rootObjectChanged();
    void instanceChanged();

private:
    Q_DISABLE_COPY_MOVE(CustomJSEngineContext)

    void _onrootObjectDestroyed();
    void _oninstanceDestroyed();

    QObject* _rootObject = nullptr;
    SystemViewToolInstance* _instance = nullptr;
};

#endif // CUSTOMJSENGINECONTEXT_H
