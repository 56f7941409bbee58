/*
 * Declares a loader that adds an instance and a visible area to the zoom of its base class and
 * relays all three to the loaded item.
 */
#ifndef INSTANCEVIEWCONTENTLOADER_H
#define INSTANCEVIEWCONTENTLOADER_H

#include <QMetaObject>
#include <QPointer>
#include <QRectF>

#include <TarnelFramework/systemview/quickitems/zoomloader.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The zoom loader of a group's content: its item, an instance view content
 * root item, receives the group instance, the zoom and the visible area.
 */
class TARNELFRAMEWORK_EXPORT InstanceViewContentLoader : public ZoomLoader
{
    Q_OBJECT
    Q_PROPERTY(SystemViewBaseInstance* instance READ instance WRITE setinstance NOTIFY instanceChanged)
    Q_PROPERTY(QRectF parentVisibleArea READ parentVisibleArea WRITE setparentVisibleArea NOTIFY
                   parentVisibleAreaChanged)

public:
    explicit InstanceViewContentLoader(QQuickItem* parent = nullptr);
    ~InstanceViewContentLoader() override;

    SystemViewBaseInstance* instance() const { return _instance; }
    // Takes no ownership. Null is accepted and is passed on to the item; setting the current
    // instance again does nothing.
    void setinstance(SystemViewBaseInstance* instance);
    QRectF parentVisibleArea() const { return _parentVisibleArea; }
    void setparentVisibleArea(const QRectF& value);

Q_SIGNALS:
    void instanceChanged();
    void parentVisibleAreaChanged();

private Q_SLOTS:
    // Brings a new item up to date with the values held here.
    void _onItemChanged();
    void _onZoomChanged();
    // Resets the property to null and notifies, so bindings do not keep a dead instance.
    void _onInstanceDestroyed();

private:
    Q_DISABLE_COPY_MOVE(InstanceViewContentLoader)

    QPointer<SystemViewBaseInstance> _instance;
    // Kept so that setinstance can cut the link to the previous instance alone.
    QMetaObject::Connection _instanceDestroyedConnection;
    QRectF _parentVisibleArea;
};

#endif // INSTANCEVIEWCONTENTLOADER_H
