#ifndef CREATECLASSINSTANCEDRAGNDROPITEM_H
#define CREATECLASSINSTANCEDRAGNDROPITEM_H

#include <QString>

#include <TarnelFramework/dragndrop/basedragndropitem.h>

/**
 * @brief QML item that drags one library class as a class-instance payload, so that a
 * drop on a system view creates an instance of it (named instanceName when not empty).
 * Offers every drop action by default.
 */
class TARNELFRAMEWORK_EXPORT CreateClassInstanceDragNDropItem : public BaseDragNDropItem
{
    Q_OBJECT
    Q_PROPERTY(QString classUuid READ classUuid WRITE setclassUuid NOTIFY classUuidChanged)
    Q_PROPERTY(QString instanceName READ instanceName WRITE setinstanceName NOTIFY instanceNameChanged)

public:
    explicit CreateClassInstanceDragNDropItem(QQuickItem* parent = nullptr);
    ~CreateClassInstanceDragNDropItem() override;

    QString classUuid() const { return _classUuid; }
    void setclassUuid(const QString& value);

    QString instanceName() const { return _instanceName; }
    void setinstanceName(const QString& value);

Q_SIGNALS:
    void classUuidChanged();
    void instanceNameChanged();

protected:
    QMimeData* _getDragMimeData() override;

private Q_SLOTS:
    void _onclassUuidDestroyed(QObject* object);
    void _oninstanceNameDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(CreateClassInstanceDragNDropItem)

    QString _classUuid;
    QString _instanceName;
};

#endif // CREATECLASSINSTANCEDRAGNDROPITEM_H
