#ifndef DRAGNDROPUTILS_H
#define DRAGNDROPUTILS_H

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <utility>

#include <TarnelFramework/tarnelframework_export.h>

class QMimeData;
class QQmlEngine;
class QJSEngine;
class QQuickItem;

/**
 * @brief Owner of the drag-and-drop payload formats that system views accept, and the
 * one place that starts drags, so that QML knows when a drag runs (dragInProgress).
 *
 * Payloads are compact UTF-8 JSON under the MIME types below: one object
 * ({"class": uuid[, "name": text]} or {"tool": uuid[, "data": {...}]}) under
 * SYSTEMVIEW_INSTANCE_MIMETYPE, an array of such objects under
 * SYSTEMVIEW_INSTANCES_MIMETYPE. The library MIME types are published names only.
 *
 * GUI thread only. The singleton lives until process exit and is handed to QML with
 * native ownership.
 */
class TARNELFRAMEWORK_EXPORT DragNDropUtils : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dragInProgress READ dragInProgress NOTIFY dragInProgressChanged)

public:
    static const QString SYSTEMVIEW_INSTANCE_MIMETYPE;
    static const QString SYSTEMVIEW_INSTANCES_MIMETYPE;
    static const QString LIBRARY_CLASS_MIMETYPE;
    static const QString LIBRARY_REQUIREMENT_MIMETYPE;
    static const QString LIBRARY_SCRIPT_MIMETYPE;

    static const QString SYSTEMVIEW_INSTANCE_KEY_CLASS;
    static const QString SYSTEMVIEW_INSTANCE_KEY_NAME;
    static const QString SYSTEMVIEW_INSTANCE_KEY_TOOL;
    static const QString SYSTEMVIEW_INSTANCE_KEY_DATA;
    static const QString LIBRARY_CLASS_KEY_UUID;
    static const QString LIBRARY_CLASS_KEY_ISPACKAGE;
    static const QString LIBRARY_REQUIREMENT_KEY_UUID;
    static const QString LIBRARY_REQUIREMENT_KEY_ISPACKAGE;
    static const QString LIBRARY_SCRIPT_KEY_UUID;
    static const QString LIBRARY_SCRIPT_KEY_ISPACKAGE;

    /// Keys carried by a drag from the system view toolbar: an instance that is
    /// not an agent, and an agent instance.
    static const QString DRAG_KEY_BASIC_INSTANCE;
    static const QString DRAG_KEY_AGENT_INSTANCE;

    /// The process-wide instance, created on first use.
    static DragNDropUtils& instance();

    /// QML singleton factory: the process-wide instance, owned by native code.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~DragNDropUtils() override;

    /// True from the moment a drag is started until it has finished (or was cancelled).
    bool dragInProgress() const { return _dragInProgress; }

    //
    // Payload builders. Each adds (or replaces) one MIME type on @p mimeData; with
    // @p setText the same JSON text also becomes the plain text of the MIME data.
    // A null @p mimeData, an empty UUID or an empty list adds nothing.
    //

    /// {"class": uuid} plus "name" when @p instanceName is not empty.
    static void addMimeDataForSystemViewClassInstance(QMimeData* mimeData, const QString& classUuid,
                                                      const QString& instanceName, bool setText);

    /// [{"class": uuid}, ...] in list order; nothing when any UUID is empty.
    static void addMimeDataForSystemViewClassInstances(QMimeData* mimeData, const QList<QString>& classUuids,
                                                       bool setText);

    /// {"tool": uuid} plus "data" when @p data is not empty.
    static void addMimeDataForSystemViewToolInstance(QMimeData* mimeData, const QString& toolUuid,
                                                     const QJsonObject& data, bool setText);

    /// [{"tool": uuid[, "data": {...}]}, ...] in list order; nothing when any UUID is empty.
    static void addMimeDataForSystemViewToolInstances(QMimeData* mimeData,
                                                      const QList<std::pair<QString, QJsonObject>>& tools,
                                                      bool setText);

    // The same payloads in a new QMimeData without parent that the caller owns (a drag
    // takes it over). A broken precondition gives a MIME data without the payload.
    static QMimeData* mimeDataForSystemViewClassInstance(const QString& classUuid, const QString& instanceName,
                                                         bool setText);
    static QMimeData* mimeDataForSystemViewClassInstances(const QList<QString>& classUuids, bool setText);
    static QMimeData* mimeDataForSystemViewToolInstance(const QString& toolUuid, const QJsonObject& data,
                                                        bool setText);
    static QMimeData* mimeDataForSystemViewToolInstances(const QList<std::pair<QString, QJsonObject>>& tools,
                                                         bool setText);

    //
    // Drag starters. The drag takes ownership of @p mimeData. Only one drag runs at a
    // time: a call during a drag logs a warning, returns Qt::IgnoreAction, emits
    // nothing and leaves @p mimeData to the caller.
    //

    /**
     * @brief Runs a drag with @p pixmap as drag image (or, when it is null, the image
     * data of the payload, if any) and blocks in the drag's event loop until the drop
     * or the cancellation. Returns the action chosen by the target, Qt::IgnoreAction
     * when cancelled or refused. A null @p mimeData starts nothing.
     */
    Qt::DropAction startDrag(const QPixmap& pixmap, QObject* source, QMimeData* mimeData, const QPoint& hotSpot,
                             Qt::DropActions supportedActions, Qt::DropAction proposedAction);

    /// The same with @p image converted to a pixmap.
    Qt::DropAction startDrag(const QImage& image, QObject* source, QMimeData* mimeData, const QPoint& hotSpot,
                             Qt::DropActions supportedActions, Qt::DropAction proposedAction);

    /**
     * @brief Grabs @p item as the drag image, then starts the drag once the grab is
     * ready (a later turn of the event loop): the call returns at once. A null item
     * or a refused grab gives a drag without item image, started at once. When
     * another drag runs by the time the grab is ready, the drag is refused with a
     * warning and @p mimeData deleted.
     */
    void startDrag(QQuickItem* item, QObject* source, QMimeData* mimeData, const QPoint& hotSpot,
                   Qt::DropActions supportedActions, Qt::DropAction proposedAction);

Q_SIGNALS:
    void dragInProgressChanged();
    void dragStarted();
    void dragFinished(Qt::DropAction dropAction);

private:
    explicit DragNDropUtils(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DragNDropUtils)

    void _setdragInProgress(bool value);

    bool _dragInProgress = false;
};

#endif // DRAGNDROPUTILS_H
