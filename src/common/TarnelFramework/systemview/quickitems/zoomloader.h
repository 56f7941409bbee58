#ifndef ZOOMLOADER_H
#define ZOOMLOADER_H

#include <QMetaObject>
#include <QPointer>
#include <QtQml/qqml.h>
#include <QtQuick/private/qquickloader_p.h>

#include <TarnelFramework/tarnelframework_export.h>

class ZoomLoader;

/**
 * @brief The attached `ZoomLoader.zoom` of the item a ZoomLoader loaded: the loader's
 * zoom, 1 for any other item.
 */
class TARNELFRAMEWORK_EXPORT ZoomLoaderAttachedProperty : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double zoom READ zoom NOTIFY zoomChanged)

public:
    explicit ZoomLoaderAttachedProperty(QObject* object);
    ~ZoomLoaderAttachedProperty() override;

    double zoom() const;

Q_SIGNALS:
    void zoomChanged();

private Q_SLOTS:
    void _onParentChanged();

private:
    Q_DISABLE_COPY_MOVE(ZoomLoaderAttachedProperty)

    void _follow(ZoomLoader* loader);

    QPointer<QQuickItem> _item;
    QPointer<ZoomLoader> _loader;
    QMetaObject::Connection _zoomConnection;
};


/**
 * @brief A Qt Quick loader that is active only while its item is visible, in a
 * window, and `zoom` is at least `minimumZoom`: the content of a group exists only
 * while it is shown large enough, and is destroyed as soon as it is not.
 *
 * It starts inactive and loads asynchronously. Negative zooms are stored as 0.
 */
class TARNELFRAMEWORK_EXPORT ZoomLoader : public QQuickLoader
{
    Q_OBJECT
    QML_ATTACHED(ZoomLoaderAttachedProperty)
    Q_PROPERTY(double zoom READ zoom WRITE setzoom NOTIFY zoomChanged)
    Q_PROPERTY(double minimumZoom READ minimumZoom WRITE setminimumZoom NOTIFY minimumZoomChanged)

public:
    explicit ZoomLoader(QQuickItem* parent = nullptr);
    ~ZoomLoader() override;

    static ZoomLoaderAttachedProperty* qmlAttachedProperties(QObject* object);

    double zoom() const { return _zoom; }
    void setzoom(double value);
    double minimumZoom() const { return _minimumZoom; }
    void setminimumZoom(double value);

Q_SIGNALS:
    void zoomChanged();
    void minimumZoomChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    Q_DISABLE_COPY_MOVE(ZoomLoader)

    /// Activates the loader at a sufficient zoom (in a window), deactivates it otherwise.
    void _checkZoom();

    double _zoom = 1;
    double _minimumZoom = 0.1;
    bool _complete = false;
};

#endif // ZOOMLOADER_H
