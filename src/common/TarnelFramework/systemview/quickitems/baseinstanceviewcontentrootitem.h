#ifndef BASEINSTANCEVIEWCONTENTROOTITEM_H
#define BASEINSTANCEVIEWCONTENTROOTITEM_H

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>

#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Root of the content of a group (the children drawn inside it), loaded by an
 * InstanceViewContentLoader once the group is shown large enough.
 *
 * Every property is written by the loader. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT BaseInstanceViewContentRootItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(SystemViewBaseInstance* instance READ instance NOTIFY instanceChanged)
    Q_PROPERTY(bool isComplete READ isComplete NOTIFY isCompleteChanged)
    Q_PROPERTY(double zoom READ zoom NOTIFY zoomChanged)
    Q_PROPERTY(QRectF parentVisibleArea READ parentVisibleArea NOTIFY parentVisibleAreaChanged)

public:
    explicit BaseInstanceViewContentRootItem(QQuickItem* parent = nullptr);
    ~BaseInstanceViewContentRootItem() override;

    SystemViewBaseInstance* instance() const { return _instance; }
    void setinstance(SystemViewBaseInstance* instance);
    bool isComplete() const { return _isComplete; }
    void setisComplete(bool value);
    double zoom() const { return _zoom; }
    /// Fuzzy comparison decides whether the zoom changed.
    void setzoom(double value);
    QRectF parentVisibleArea() const { return _parentVisibleArea; }
    void setparentVisibleArea(const QRectF& value);

Q_SIGNALS:
    void instanceChanged();
    void isCompleteChanged();
    void zoomChanged();
    void parentVisibleAreaChanged();

protected:
    void componentComplete() override;

private Q_SLOTS:
    void _onInstanceDestroyed();

private:
    Q_DISABLE_COPY_MOVE(BaseInstanceViewContentRootItem)

    QPointer<SystemViewBaseInstance> _instance;
    QMetaObject::Connection _instanceDestroyedConnection;
    bool _isComplete = false;
    double _zoom = 1;
    QRectF _parentVisibleArea;
};

#endif // BASEINSTANCEVIEWCONTENTROOTITEM_H
