#ifndef BASEDRAGNDROPITEM_H
#define BASEDRAGNDROPITEM_H

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

#include <memory>

#include <TarnelFramework/tarnelframework_export.h>

class QMimeData;
class QQuickPixmap;

/**
 * @brief Base of the QML items that start a drag of a payload built by the subclass
 * (_getDragMimeData), with an optional drag image grabbed from an item or loaded from
 * a URL. Setting active to true starts the drag, so QML binds it to a drag handler.
 *
 * dragStarted and dragFinished relay those of DragNDropUtils for the drag this item
 * handed over. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT BaseDragNDropItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active WRITE setactive NOTIFY activeChanged)
    Q_PROPERTY(QObject* source READ source WRITE setsource NOTIFY sourceChanged)
    Q_PROPERTY(Qt::DropActions supportedActions READ supportedActions WRITE setsupportedActions NOTIFY supportedActionsChanged)
    Q_PROPERTY(Qt::DropAction proposedAction READ proposedAction WRITE setproposedAction NOTIFY proposedActionChanged)
    Q_PROPERTY(QPoint hotspot READ hotspot WRITE sethotspot NOTIFY hotspotChanged)
    Q_PROPERTY(QQuickItem* imageFromItem READ imageFromItem WRITE setimageFromItem NOTIFY imageFromItemChanged)
    Q_PROPERTY(QUrl imageFromSource READ imageFromSource WRITE setimageFromSource NOTIFY imageFromSourceChanged)

public:
    explicit BaseDragNDropItem(QQuickItem* parent = nullptr);
    ~BaseDragNDropItem() override;

    bool active() const { return _active; }
    /// Setting true starts a drag; setting false only records the value.
    void setactive(bool value);

    QObject* source() const { return _source; }
    void setsource(QObject* value);

    Qt::DropActions supportedActions() const { return _supportedActions; }
    void setsupportedActions(Qt::DropActions value);

    Qt::DropAction proposedAction() const { return _proposedAction; }
    void setproposedAction(Qt::DropAction value);

    QPoint hotspot() const { return _hotspot; }
    void sethotspot(const QPoint& value);

    QQuickItem* imageFromItem() const { return _imageFromItem; }
    void setimageFromItem(QQuickItem* value);

    QUrl imageFromSource() const { return _imageFromSource; }
    /// Loads the image asynchronously through the QML engine's image cache.
    void setimageFromSource(const QUrl& value);

public Q_SLOTS:
    /**
     * @brief Starts a drag of _getDragMimeData(): with the grabbed imageFromItem
     * (asynchronously, once the grab is ready), else with the loaded imageFromSource,
     * else without image. Warns and does nothing while another drag runs.
     */
    void startDrag();

Q_SIGNALS:
    void activeChanged();
    void sourceChanged();
    void supportedActionsChanged();
    void proposedActionChanged();
    void hotspotChanged();
    void imageFromItemChanged();
    void imageFromSourceChanged();
    void dragStarted();
    void dragFinished(Qt::DropAction dropAction);

protected:
    void componentComplete() override;

    /// A new payload owned by the caller, or null (after a warning) when there is nothing to drag.
    virtual QMimeData* _getDragMimeData() = 0;

    /// Hands the drag over to DragNDropUtils, relaying its start and end signals once.
    void _startDrag(const QPixmap& pixmap, QMimeData* mimeData);

private Q_SLOTS:
    void _onactiveDestroyed(QObject* object);
    void _onsourceDestroyed(QObject* object);
    void _onsupportedActionsDestroyed(QObject* object);
    void _onproposedActionDestroyed(QObject* object);
    void _onhotspotDestroyed(QObject* object);
    void _onimageFromItemDestroyed(QObject* object);
    void _onimageFromSourceDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(BaseDragNDropItem)

    void _loadImageFromSource();

    bool _active = false;
    QObject* _source = nullptr;
    Qt::DropActions _supportedActions = Qt::CopyAction;
    Qt::DropAction _proposedAction = Qt::CopyAction;
    QPoint _hotspot;
    QQuickItem* _imageFromItem = nullptr;
    QUrl _imageFromSource;
    std::unique_ptr<QQuickPixmap> _imageFromSourcePixmap;
    // Number of the latest startDrag() call: a grab finishing for an earlier
    // call drags nothing.
    quint64 _dragRequest = 0;
};

#endif // BASEDRAGNDROPITEM_H
