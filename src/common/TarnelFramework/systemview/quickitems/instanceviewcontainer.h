#ifndef INSTANCEVIEWCONTAINER_H
#define INSTANCEVIEWCONTAINER_H

#include <QMetaObject>
#include <QPointer>
#include <QRectF>

#include <TarnelFramework/systemview/quickitems/baseviewcontainer.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/tarnelframework_export.h>

class BaseInstanceViewRootItem;

/**
 * @brief The view container of one instance on the canvas.
 *
 * Its item, created from the QML file the instance's plug-in names, must be an
 * instance view root item: the container builds it with the instance, the zoom and
 * the visible area, then relays to it the instance, zoom, visible area, hover, press
 * and drag state, and copies back its resizing permissions. It publishes the
 * instance's size limits, rounded to integers, and counts as one display of the
 * instance for as long as it shows it. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT InstanceViewContainer : public BaseViewContainer
{
    Q_OBJECT
    Q_PROPERTY(SystemViewBaseInstance* instance READ instance WRITE setinstance NOTIFY instanceChanged)
    Q_PROPERTY(double zoom READ zoom WRITE setzoom NOTIFY zoomChanged)
    Q_PROPERTY(QRectF parentVisibleArea READ parentVisibleArea WRITE setparentVisibleArea NOTIFY
                   parentVisibleAreaChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE sethovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setpressed NOTIFY pressedChanged)
    Q_PROPERTY(bool dragged READ dragged WRITE setdragged NOTIFY draggedChanged)
    Q_PROPERTY(bool allowsCornerResizing READ allowsCornerResizing NOTIFY allowsCornerResizingChanged)
    Q_PROPERTY(bool showDraggableHeader READ showDraggableHeader NOTIFY showDraggableHeaderChanged)

public:
    explicit InstanceViewContainer(QQuickItem* parent = nullptr);
    /// The instance is displayed once less.
    ~InstanceViewContainer() override;

    SystemViewBaseInstance* instance() const { return _instance; }
    void setinstance(SystemViewBaseInstance* instance);
    double zoom() const { return _zoom; }
    void setzoom(double value);
    QRectF parentVisibleArea() const { return _parentVisibleArea; }
    void setparentVisibleArea(const QRectF& value);
    bool hovered() const { return _hovered; }
    void sethovered(bool value);
    bool pressed() const { return _pressed; }
    void setpressed(bool value);
    bool dragged() const { return _dragged; }
    void setdragged(bool value);
    bool allowsCornerResizing() const { return _allowsCornerResizing; }
    void setallowsCornerResizing(bool value);
    bool showDraggableHeader() const { return _showDraggableHeader; }
    void setshowDraggableHeader(bool value);

protected Q_SLOTS:
    QVariantMap _initialProperties() override;
    void _initItem(QQuickItem* item) override;
    void _itemReady(QQuickItem* item) override;

Q_SIGNALS:
    void instanceChanged();
    void zoomChanged();
    void parentVisibleAreaChanged();
    void hoveredChanged();
    void pressedChanged();
    void draggedChanged();
    void allowsCornerResizingChanged();
    void showDraggableHeaderChanged();
    /// Re-emitted from the item's overlays.
    void overlayInnerPress(Qt::KeyboardModifiers modifiers);

private Q_SLOTS:
    void _onInstanceDestroyed();
    void _updateSizeLimits();
    void _updateSelfFromItem();

private:
    Q_DISABLE_COPY_MOVE(InstanceViewContainer)

    /// The item when it is bound (complete container, instance root item), else null.
    BaseInstanceViewRootItem* _boundRoot() const;
    /// Copies the instance's size limits.
    void _takeSizeLimits();
    void _copyPermissionsFrom(BaseInstanceViewRootItem* root);

    QPointer<SystemViewBaseInstance> _instance;
    /// Asks the overview of the level to leave the instance to this item while it is pointed at.
    void _updateDetailRequest();
    void _requestDetail(int reasons);

    /// The SystemViewDetailRequests reasons this container holds for its instance.
    int _detailReasons = 0;
    QMetaObject::Connection _instanceSelectedConnection;
    QMetaObject::Connection _instanceDestroyedConnection;
    QMetaObject::Connection _instanceLimitsConnection;
    double _zoom = 1;
    QRectF _parentVisibleArea;
    bool _hovered = false;
    bool _pressed = false;
    bool _dragged = false;
    bool _allowsCornerResizing = false;
    bool _showDraggableHeader = false;
};

#endif // INSTANCEVIEWCONTAINER_H
