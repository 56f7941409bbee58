#ifndef INSTANCEPALETTECONTAINER_H
#define INSTANCEPALETTECONTAINER_H

#include <QMetaObject>
#include <QPointer>

#include <TarnelFramework/systemview/quickitems/baseviewcontainer.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/tarnelframework_export.h>

class BaseInstancePaletteRootItem;

/**
 * @brief The view container of an instance palette: creates the palette component
 * of an instance, hands it the instance, copies its size limits and resize
 * permissions, and forwards its request to close. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT InstancePaletteContainer : public BaseViewContainer
{
    Q_OBJECT
    Q_PROPERTY(SystemViewBaseInstance* instance READ instance WRITE setinstance NOTIFY instanceChanged)

public:
    explicit InstancePaletteContainer(QQuickItem* parent = nullptr);
    ~InstancePaletteContainer() override;

    SystemViewBaseInstance* instance() const { return _instance; }
    void setinstance(SystemViewBaseInstance* instance);

protected Q_SLOTS:
    QVariantMap _initialProperties() override;
    void _initItem(QQuickItem* item) override;
    void _itemReady(QQuickItem* item) override;

Q_SIGNALS:
    void instanceChanged();
    /// The palette asks to be closed.
    void close();

private Q_SLOTS:
    void _onInstanceDestroyed();
    void _updateItem();
    void _updateSelfFromItem();

private:
    Q_DISABLE_COPY_MOVE(InstancePaletteContainer)

    void _updateItemProperties(BaseInstancePaletteRootItem* item);
    void _copyLimitsFrom(BaseInstancePaletteRootItem* item);

    QPointer<SystemViewBaseInstance> _instance;
    QMetaObject::Connection _instanceDestroyedConnection;
};

#endif // INSTANCEPALETTECONTAINER_H
