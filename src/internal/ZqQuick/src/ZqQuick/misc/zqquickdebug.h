#ifndef ZQQUICKDEBUG_H
#define ZQQUICKDEBUG_H

#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <ZqQuick/misc/zqquickdebugvisualizationmode.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief Attached property of a Qt Quick window that switches its
 * scene-graph visualisation (batches, clipping, changes, overdraw) at run
 * time.
 *
 * @code
 * window.ZqQuickDebug.visualizationMode = ZqQuickDebugVisualizationMode.Overdraw
 * @endcode
 * A mode change is applied after the next rendered frame, on the thread
 * that renders (the render thread of a threaded render loop); several
 * changes before that frame give one application with the last mode.
 * Attached to anything but a window, it warns and does nothing. It lives as
 * long as the object it is attached to (its QObject parent).
 */
class ZQQUICK_EXPORT ZqQuickDebug : public QObject
{
    Q_OBJECT
    QML_ATTACHED(ZqQuickDebug)
    Q_PROPERTY(ZqQuickDebugVisualizationMode::Value visualizationMode READ visualizationMode WRITE setvisualizationMode NOTIFY visualizationModeChanged)

public:
    explicit ZqQuickDebug(QObject* parent = nullptr);
    ~ZqQuickDebug() override;

    static ZqQuickDebug* qmlAttachedProperties(QObject* object);

    ZqQuickDebugVisualizationMode::Value visualizationMode() const;
    void setvisualizationMode(ZqQuickDebugVisualizationMode::Value value);

    /// Scene-graph visualisation name of @p mode ("" for Normal and for
    /// values outside the enum).
    static QByteArray sceneGraphModeName(ZqQuickDebugVisualizationMode::Value mode);

Q_SIGNALS:
    void visualizationModeChanged();

protected Q_SLOTS:
    void _applyVisualizationMode();
    void _applyVisualizationModeFinished();

private:
    void _scheduleApplication();

    ZqQuickDebugVisualizationMode::Value _visualizationMode = ZqQuickDebugVisualizationMode::Normal;
    QMutex _mutex;
    QMetaObject::Connection _afterRenderingConnection;
};

#endif // ZQQUICKDEBUG_H
