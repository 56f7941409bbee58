/*
 * Loads and unloads an item's content according to zoom, visibility and window, and lets the
 * loaded item read that zoom. Once the component is complete, a change to one of these inputs is
 * weighed in _checkZoom, while hiding the item or taking it out of its window deactivates the
 * loader directly. The attached object finds its loader through the item's parents, forwards that
 * loader's zoomChanged and searches again when the visual parent changes.
 */
#include "zoomloader.h"

#include <QQmlInfo>
#include <QQuickWindow>

// ZoomLoaderAttachedProperty -------------------------------------------------

ZoomLoaderAttachedProperty::ZoomLoaderAttachedProperty(QObject* object)
    : QObject(object)
{
    _item = qobject_cast<QQuickItem*>(object);
    if (_item == nullptr) {
        // An object that is not an item has no visual parent to watch, so its QObject parent is
        // tried, just once.
        if (auto* loader = qobject_cast<ZoomLoader*>(object->parent()))
            _follow(loader);
        else
            qmlWarning(object) << "warning: ZoomLoader property must be attached to a QQuickItem";
        return;
    }
    connect(_item, &QQuickItem::parentChanged, this, &ZoomLoaderAttachedProperty::_onParentChanged);
    _onParentChanged();
}

ZoomLoaderAttachedProperty::~ZoomLoaderAttachedProperty() = default;

double ZoomLoaderAttachedProperty::zoom() const
{
    return (_loader != nullptr) ? _loader->zoom() : 1.0;
}

void ZoomLoaderAttachedProperty::_onParentChanged()
{
    if (_item == nullptr)
        return;
    // A loaded item has its loader as QObject parent and as visual parent.
    auto* loader = qobject_cast<ZoomLoader*>(_item->parent());
    if (loader == nullptr)
        loader = qobject_cast<ZoomLoader*>(_item->parentItem());
    // An item without a visual parent gets no warning: it may still be placed, and parentChanged
    // then leads back here.
    if ((loader == nullptr) && (_item->parentItem() != nullptr)) {
        qmlWarning(_item) << "warning: ZoomLoader property must be attached to a direct child of a ZoomLoader "
                             "instance";
    }
    _follow(loader);
}

void ZoomLoaderAttachedProperty::_follow(ZoomLoader* loader)
{
    if (_loader == loader)
        return;
    // The value readers see can change with the loader: going from one at zoom 0.5 to none means
    // 0.5 to 1.0 and is signalled, while leaving one at 1.0 is not.
    const double before = zoom();
    disconnect(_zoomConnection);
    _loader = loader;
    if (loader != nullptr)
        _zoomConnection = connect(loader, &ZoomLoader::zoomChanged, this, &ZoomLoaderAttachedProperty::zoomChanged);
    if (!qFuzzyCompare(before, zoom()))
        Q_EMIT zoomChanged();
}

// ZoomLoader -----------------------------------------------------------------

ZoomLoader::ZoomLoader(QQuickItem* parent)
    : QQuickLoader(parent)
{
    setActive(false);
    setAsynchronous(true);
}

ZoomLoader::~ZoomLoader() = default;

ZoomLoaderAttachedProperty* ZoomLoader::qmlAttachedProperties(QObject* object)
{
    return new ZoomLoaderAttachedProperty(object);
}

void ZoomLoader::setzoom(double value)
{
    value = std::max(value, 0.0);
    if (qFuzzyCompare(_zoom, value))
        return;
    _zoom = value;
    // Before completion the other zoom property may not have been assigned yet, so
    // componentComplete makes the first check.
    if (_complete && isVisible())
        _checkZoom();
    Q_EMIT zoomChanged();
}

void ZoomLoader::setminimumZoom(double value)
{
    value = std::max(value, 0.0);
    if (qFuzzyCompare(_minimumZoom, value))
        return;
    _minimumZoom = value;
    if (_complete && isVisible())
        _checkZoom();
    Q_EMIT minimumZoomChanged();
}

void ZoomLoader::componentComplete()
{
    QQuickLoader::componentComplete();
    _complete = true;
    if (isVisible())
        _checkZoom();
}

void ZoomLoader::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickLoader::itemChange(change, value);
    if (change == ItemVisibleHasChanged) {
        if (!value.boolValue)
            setActive(false);
        else if (_complete)
            _checkZoom();
    } else if (change == ItemSceneChange) {
        if (value.window == nullptr)
            setActive(false);
        else if (_complete && isVisible())
            _checkZoom();
    }
}

void ZoomLoader::_checkZoom()
{
    // Inclusive: the content loads at exactly the minimum zoom.
    if (_zoom >= _minimumZoom) {
        // Outside a window nothing is loaded; itemChange checks again when the item enters one.
        if (!active() && (window() != nullptr))
            setActive(true);
    } else if (active()) {
        setActive(false);
    }
}
