#ifndef DRAGNDROPITEM_H
#define DRAGNDROPITEM_H

#include <QMimeData>

#include <TarnelFramework/dragndrop/basedragndropitem.h>

/**
 * @brief QML item that drags a copy of any MIME data handed to it by QML.
 * The item never owns mimeData; each drag gets its own byte-for-byte copy.
 */
class TARNELFRAMEWORK_EXPORT DragNDropItem : public BaseDragNDropItem
{
    Q_OBJECT
    Q_PROPERTY(QMimeData* mimeData READ mimeData WRITE setmimeData NOTIFY mimeDataChanged)

public:
    explicit DragNDropItem(QQuickItem* parent = nullptr);
    ~DragNDropItem() override;

    QMimeData* mimeData() const { return _mimeData; }
    void setmimeData(QMimeData* value);

Q_SIGNALS:
    void mimeDataChanged();

protected:
    QMimeData* _getDragMimeData() override;

private Q_SLOTS:
    void _onmimeDataDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(DragNDropItem)

    QMimeData* _mimeData = nullptr;
};

#endif // DRAGNDROPITEM_H
