#ifndef BASEINSTANCEVIEWROOTITEM_H
#define BASEINSTANCEVIEWROOTITEM_H

#include <QMetaObject>
#include <QPointer>
#include <QRectF>
#include <QStringList>

#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <ZqQuick/dragndrop/zqdropsubarea.h>

/**
 * @brief Root of every QML file that draws an instance on the canvas.
 *
 * Its container (InstanceViewContainer) pushes the instance, the zoom, the visible
 * area of the parent content and the pointer state into it; the item publishes its
 * resizing permissions back to the container (`updateContainer`). As a drop sub-area
 * it accepts the drags whose keys it lists: IOs and triggers always, instances when
 * its instance is a group that takes them. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT BaseInstanceViewRootItem : public ZqDropSubArea
{
    Q_OBJECT
    Q_PROPERTY(bool isComplete READ isComplete NOTIFY isCompleteChanged)
    Q_PROPERTY(double zoom READ zoom NOTIFY zoomChanged)
    Q_PROPERTY(QRectF parentVisibleArea READ parentVisibleArea NOTIFY parentVisibleAreaChanged)
    Q_PROPERTY(bool allowsHorizontalResizing READ allowsHorizontalResizing WRITE setallowsHorizontalResizing NOTIFY
                   allowsHorizontalResizingChanged)
    Q_PROPERTY(bool allowsVerticalResizing READ allowsVerticalResizing WRITE setallowsVerticalResizing NOTIFY
                   allowsVerticalResizingChanged)
    Q_PROPERTY(bool allowsCornerResizing READ allowsCornerResizing WRITE setallowsCornerResizing NOTIFY
                   allowsCornerResizingChanged)
    Q_PROPERTY(bool showDraggableHeader READ showDraggableHeader WRITE setshowDraggableHeader NOTIFY
                   showDraggableHeaderChanged)
    Q_PROPERTY(bool realHovered READ realHovered NOTIFY realHoveredChanged)
    Q_PROPERTY(bool forceHovered READ forceHovered WRITE setforceHovered NOTIFY forceHoveredChanged)
    Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)
    Q_PROPERTY(bool dragged READ dragged NOTIFY draggedChanged)
    Q_PROPERTY(bool selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)
    Q_PROPERTY(bool paletteButtonActiveFocusOnPress READ paletteButtonActiveFocusOnPress WRITE
                   setpaletteButtonActiveFocusOnPress NOTIFY paletteButtonActiveFocusOnPressChanged)

public:
    explicit BaseInstanceViewRootItem(QQuickItem* parent = nullptr);
    ~BaseInstanceViewRootItem() override;

    /// "IO" and "TRIGGER": what every instance item accepts.
    static QStringList defaultKeys();
    /// The default keys, plus the instance kinds that @p group (may be null) can receive.
    static QStringList keysForGroup(const SystemViewBaseGroupInstance* group);

    bool isComplete() const { return _isComplete; }
    void setisComplete(bool value);
    double zoom() const { return _zoom; }
    /// Fuzzy comparison decides whether the zoom changed.
    void setzoom(double value);
    QRectF parentVisibleArea() const { return _parentVisibleArea; }
    void setparentVisibleArea(const QRectF& value);

    bool allowsHorizontalResizing() const { return _allowsHorizontalResizing; }
    void setallowsHorizontalResizing(bool value);
    bool allowsVerticalResizing() const { return _allowsVerticalResizing; }
    void setallowsVerticalResizing(bool value);
    bool allowsCornerResizing() const { return _allowsCornerResizing; }
    /// Marks the corner permission as explicit, even when the value does not change.
    void setallowsCornerResizing(bool value);
    /// Forgets the explicit corner permission: it follows horizontal and vertical again.
    void resetallowsCornerResizing();
    bool showDraggableHeader() const { return _showDraggableHeader; }
    void setshowDraggableHeader(bool value);

    bool realHovered() const { return _realHovered; }
    void setrealHovered(bool value);
    bool forceHovered() const { return _forceHovered; }
    void setforceHovered(bool value);
    bool hovered() const { return _realHovered || _forceHovered; }
    bool pressed() const { return _pressed; }
    void setpressed(bool value);
    bool dragged() const { return _dragged; }
    void setdragged(bool value);

    bool selected() const;
    bool locked() const;

    bool paletteButtonActiveFocusOnPress() const { return _paletteButtonActiveFocusOnPress; }
    void setpaletteButtonActiveFocusOnPress(bool value);

    /// The manager selects the instance (added to the selection when @p multiSelection).
    Q_INVOKABLE void selectInstance(bool multiSelection = false);
    /// The instance's palette is opened in the interaction context of its view.
    Q_INVOKABLE void openPalette();
    /// The instance leaves the open palettes of its view's interaction context.
    Q_INVOKABLE void closePalette();
    /// The manager deletes the instance.
    Q_INVOKABLE void deleteInstance();

public Q_SLOTS:
    /// The item shows @p instance when it is of its kind; otherwise it is left without instance.
    virtual void updateInstance(SystemViewBaseInstance* instance) = 0;
    virtual SystemViewBaseInstance* _getInstance() const = 0;

Q_SIGNALS:
    void isCompleteChanged();
    void zoomChanged();
    void parentVisibleAreaChanged();
    void allowsHorizontalResizingChanged();
    void allowsVerticalResizingChanged();
    void allowsCornerResizingChanged();
    void showDraggableHeaderChanged();
    void realHoveredChanged();
    void forceHoveredChanged();
    void hoveredChanged();
    void pressedChanged();
    void draggedChanged();
    void selectedChanged();
    void lockedChanged();
    void paletteButtonActiveFocusOnPressChanged();
    void instanceChanged();

    /// The container must copy the permissions again.
    void updateContainer();
    /// Emitted by the container once the item is installed.
    void ready();
    /// Emitted from QML by the item's overlays when a press lands inside them.
    void overlayInnerPress(Qt::KeyboardModifiers modifiers);

protected:
    void componentComplete() override;

    /// Common part of the subclasses' setinstance(): relays the selection and lock of
    /// @p instance (none for null) in place of those of the previous one.
    void _watchInstance(SystemViewBaseInstance* instance);
    /// Emits instanceChanged, selectedChanged and lockedChanged, in that order.
    void _emitInstanceSignals();
    /// Connections the subclasses add to the watched instance; dropped with the others.
    QList<QMetaObject::Connection> _instanceConnections;

private:
    Q_DISABLE_COPY_MOVE(BaseInstanceViewRootItem)

    void _setHoverFlag(bool& flag, bool value, void (BaseInstanceViewRootItem::*signal)());
    void _updateCornerFromSides();

    bool _isComplete = false;
    double _zoom = 1;
    QRectF _parentVisibleArea;
    bool _allowsHorizontalResizing = true;
    bool _allowsVerticalResizing = true;
    bool _allowsCornerResizing = true;
    bool _allowsCornerResizingIsExplicit = false;
    bool _showDraggableHeader = false;
    bool _realHovered = false;
    bool _forceHovered = false;
    bool _pressed = false;
    bool _dragged = false;
    bool _paletteButtonActiveFocusOnPress = true;
};


/// Root of the items of class instances; groups list the instance keys their instance allows.
class TARNELFRAMEWORK_EXPORT BaseClassInstanceViewRootItem : public BaseInstanceViewRootItem
{
    Q_OBJECT
    Q_PROPERTY(SystemViewClassInstance* instance READ instance NOTIFY instanceChanged)

public:
    explicit BaseClassInstanceViewRootItem(QQuickItem* parent = nullptr);
    ~BaseClassInstanceViewRootItem() override;

    SystemViewClassInstance* instance() const { return _instance; }
    void setinstance(SystemViewClassInstance* instance);

public Q_SLOTS:
    void updateInstance(SystemViewBaseInstance* instance) override;
    SystemViewBaseInstance* _getInstance() const override;

private Q_SLOTS:
    void _updateKeys();
    void _onInstanceDestroyed();

private:
    Q_DISABLE_COPY_MOVE(BaseClassInstanceViewRootItem)

    QPointer<SystemViewClassInstance> _instance;
};


/// Root of the items of tool instances: the default keys only.
class TARNELFRAMEWORK_EXPORT BaseToolInstanceViewRootItem : public BaseInstanceViewRootItem
{
    Q_OBJECT
    Q_PROPERTY(SystemViewToolInstance* instance READ instance NOTIFY instanceChanged)

public:
    explicit BaseToolInstanceViewRootItem(QQuickItem* parent = nullptr);
    ~BaseToolInstanceViewRootItem() override;

    SystemViewToolInstance* instance() const { return _instance; }
    void setinstance(SystemViewToolInstance* instance);

public Q_SLOTS:
    void updateInstance(SystemViewBaseInstance* instance) override;
    SystemViewBaseInstance* _getInstance() const override;

private Q_SLOTS:
    void _onInstanceDestroyed();

private:
    Q_DISABLE_COPY_MOVE(BaseToolInstanceViewRootItem)

    QPointer<SystemViewToolInstance> _instance;
};


/// Root of the items of group tools; they list the instance keys their instance allows.
class TARNELFRAMEWORK_EXPORT BaseGroupToolInstanceViewRootItem : public BaseInstanceViewRootItem
{
    Q_OBJECT
    Q_PROPERTY(SystemViewGroupToolInstance* instance READ instance NOTIFY instanceChanged)

public:
    explicit BaseGroupToolInstanceViewRootItem(QQuickItem* parent = nullptr);
    ~BaseGroupToolInstanceViewRootItem() override;

    SystemViewGroupToolInstance* instance() const { return _instance; }
    void setinstance(SystemViewGroupToolInstance* instance);

public Q_SLOTS:
    void updateInstance(SystemViewBaseInstance* instance) override;
    SystemViewBaseInstance* _getInstance() const override;

private Q_SLOTS:
    void _updateKeys();
    void _onInstanceDestroyed();

private:
    Q_DISABLE_COPY_MOVE(BaseGroupToolInstanceViewRootItem)

    QPointer<SystemViewGroupToolInstance> _instance;
};

#endif // BASEINSTANCEVIEWROOTITEM_H
