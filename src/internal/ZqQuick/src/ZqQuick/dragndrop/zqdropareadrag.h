#ifndef ZQDROPAREADRAG_H
#define ZQDROPAREADRAG_H

#include <QObject>
#include <QStringList>

#include <ZqQuick/zqquick_export.h>

class QMimeData;

/**
 * @brief One drag currently over a drop area: an item of the area's drags
 * list. Owned by the area; the source and the MIME data are followed and
 * forgotten when they are destroyed.
 */
class ZQQUICK_EXPORT ZqDropAreaDrag : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double x READ x NOTIFY xChanged)
    Q_PROPERTY(double y READ y NOTIFY yChanged)
    Q_PROPERTY(QObject* source READ source NOTIFY sourceChanged)
    Q_PROPERTY(QStringList keys READ keys NOTIFY keysChanged)
    Q_PROPERTY(bool hasMimeData READ hasMimeData NOTIFY hasMimeDataChanged)

public:
    explicit ZqDropAreaDrag(QObject* parent = nullptr);
    ~ZqDropAreaDrag() override;

    double x() const { return _x; }
    void setx(double value);
    double y() const { return _y; }
    void sety(double value);
    QObject* source() const { return _source; }
    void setsource(QObject* value);
    QStringList keys() const { return _keys; }
    void setkeys(const QStringList& value);
    bool hasMimeData() const { return _hasMimeData; }
    void sethasMimeData(bool value);

    const QMimeData* mimeData() const { return _mimeData; }
    void setmimeData(const QMimeData* value);

    Q_INVOKABLE bool hasKey(const QString& key) const;

Q_SIGNALS:
    void xChanged();
    void yChanged();
    void sourceChanged();
    void keysChanged();
    void hasMimeDataChanged();
    void mimeDataChanged();
    void positionChanged();

private Q_SLOTS:
    void _onsourceDestroyed(QObject* object);
    void _onMimeDataDestroyed(QObject* sender);

private:
    Q_DISABLE_COPY_MOVE(ZqDropAreaDrag)

    double _x = 0.0;
    double _y = 0.0;
    QObject* _source = nullptr;
    QStringList _keys;
    bool _hasMimeData = false;
    const QMimeData* _mimeData = nullptr;
};

#endif // ZQDROPAREADRAG_H
