#ifndef DYNAMICAPPLICATIONWINDOW_H
#define DYNAMICAPPLICATIONWINDOW_H

#include <QBasicTimer>
#include <QList>
#include <QPointer>
#include <QQmlError>
#include <QQuickView>
#include <QSize>
#include <QUrl>
#include <QVariantMap>

#include <QtQuick/private/qquickitemchangelistener_p.h>
#include <QtQuickTemplates2/private/qquickapplicationwindow_p.h>

#include <TarnelFramework/tarnelframework_export.h>

class QQmlComponent;
class QQmlContext;
class QQmlEngine;

/**
 * @brief Top-level Qt Quick Controls application window (header, footer and
 * menu bar slots) that loads its content the way a QQuickView does.
 *
 * The content is created from `source` through a QQmlComponent of the
 * window's engine and placed into the window's content item; `resizeMode`
 * keeps the root item's and the window's sizes in step (SizeViewToRootObject
 * by default). Failures are reported through `status` (Error) and errors(),
 * never thrown; the window then stays without a root item.
 *
 * The engine is either handed in (not owned, must not be null) or created
 * by the window as its child. The window owns the root item and the
 * component, deleting them when the content is replaced or the window is
 * destroyed. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT DynamicApplicationWindow : public QQuickApplicationWindow, public QQuickItemChangeListener
{
    Q_OBJECT
    Q_PROPERTY(QQuickView::ResizeMode resizeMode READ resizeMode WRITE setResizeMode NOTIFY resizeModeChanged)
    Q_PROPERTY(QQuickView::Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)

public:
    /// A window on @p engine, which must not be null (asserted).
    DynamicApplicationWindow(QQmlEngine* engine, QWindow* parent);
    /// A window with its own new engine.
    explicit DynamicApplicationWindow(QWindow* parent = nullptr);
    ~DynamicApplicationWindow() override;

    /// Null once the engine is gone.
    QQmlEngine* engine() const;
    /// The engine's root context; null without an engine.
    QQmlContext* rootContext() const;
    QQuickItem* rootObject() const;

    /// The component's errors, then "DynamicApplicationWindow: invalid qml
    /// engine." without an engine, or "DynamicApplicationWindow: invalid
    /// root object." when the component is ready but created no item.
    QList<QQmlError> errors() const;

    /// Error without an engine; Null without a component; Error when the
    /// component is ready but there is no root item; else the component's.
    QQuickView::Status status() const;

    QUrl source() const;

    QQuickView::ResizeMode resizeMode() const;
    void setResizeMode(QQuickView::ResizeMode mode);

    /// The root item's size when it was set; invalid before.
    QSize initialSize() const;
    /// The root item's size when not empty, else the window's.
    QSize sizeHint() const;

public Q_SLOTS:
    /// Loads @p url, also when it did not change; an empty URL empties the
    /// window. Emits sourceChanged() in every case.
    void setSource(const QUrl& url);
    /// Used by the next creation only: nothing is reloaded.
    void setInitialProperties(const QVariantMap& initialProperties);
    /// Shows @p item, created by the caller from @p component, as content
    /// loaded from @p url. The window takes @p component (and @p item when
    /// it accepts it as root) as its own.
    void setContent(const QUrl& url, QQmlComponent* component, QObject* item);

Q_SIGNALS:
    void resizeModeChanged();
    void statusChanged(QQuickView::Status value);
    void sourceChanged();

protected:
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void itemGeometryChanged(QQuickItem* item, QQuickGeometryChange change, const QRectF& oldGeometry) override;

private Q_SLOTS:
    void continueExecute();

private:
    void _init(QQmlEngine* engine);
    void _execute();
    bool _setRootObject(QObject* object);
    void _deleteRootObject();
    void _initResize();
    void _updateSize();
    QSize _rootObjectSize() const;
    void _stopListeningToRootObject();
    static void _logErrors(const QList<QQmlError>& errors);

    QBasicTimer _resizeTimer;
    QQuickView::ResizeMode _resizeMode = QQuickView::SizeViewToRootObject;
    QSize _initialSize;
    QUrl _source;
    QPointer<QQmlEngine> _engine;
    QPointer<QQuickItem> _rootObject;
    QQmlComponent* _component = nullptr;
    QVariantMap _initialProperties;
};

#endif // DYNAMICAPPLICATIONWINDOW_H
