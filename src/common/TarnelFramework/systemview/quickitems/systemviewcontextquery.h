#ifndef SYSTEMVIEWCONTEXTQUERY_H
#define SYSTEMVIEWCONTEXTQUERY_H

#include <QMetaObject>
#include <QQuickItem>

#include <TarnelFramework/tarnelframework_export.h>

class FullSystemViewInteractionContext;
class SystemView;

/**
 * @brief The QML item through which any QML part finds the interaction context
 * of a system view.
 *
 * A complete query that has a view and a window is registered with the system
 * view manager, which gives it the context of its view; it is unregistered when
 * it loses either. A query whose view is set to null keeps its last context
 * until that context is destroyed or another view is set. The view and the
 * context are not owned; their destruction is followed.
 */
class TARNELFRAMEWORK_EXPORT SystemViewContextQuery : public QQuickItem
{
    Q_OBJECT
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemview.h")
    Q_MOC_INCLUDE("TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h")
    Q_PROPERTY(SystemView* systemView READ systemView WRITE setsystemView NOTIFY systemViewChanged)
    Q_PROPERTY(FullSystemViewInteractionContext* context READ context WRITE setcontext NOTIFY contextChanged)

public:
    explicit SystemViewContextQuery(QQuickItem* parent = nullptr);
    ~SystemViewContextQuery() override;

    SystemView* systemView() const { return _systemView; }
    void setsystemView(SystemView* view);
    FullSystemViewInteractionContext* context() const { return _context; }
    /// Set by the system view manager.
    void setcontext(FullSystemViewInteractionContext* context);

    /// Whether componentComplete() has run.
    bool isComplete() const { return _complete; }

protected:
    void componentComplete() override;

protected Q_SLOTS:
    void _onWindowChanged();
    void _onSystemViewDestroyed();
    void _oncontextDestroyed();

Q_SIGNALS:
    void systemViewChanged();
    void contextChanged();

private:
    Q_DISABLE_COPY_MOVE(SystemViewContextQuery)

    /// Registers the query when it is complete, has a view and a window; unregisters it otherwise.
    void _updateRegistration();
    void _register();
    void _unregister();

    SystemView* _systemView = nullptr;
    FullSystemViewInteractionContext* _context = nullptr;
    bool _complete = false;
    QMetaObject::Connection _windowChangedConnection;
    QMetaObject::Connection _systemViewDestroyedConnection;
    QMetaObject::Connection _contextDestroyedConnection;
};

#endif // SYSTEMVIEWCONTEXTQUERY_H
