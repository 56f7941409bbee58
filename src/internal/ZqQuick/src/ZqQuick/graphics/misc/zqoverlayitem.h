#ifndef ZQOVERLAYITEM_H
#define ZQOVERLAYITEM_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <ZqQuick/zqquick_export.h>

class ZqOverlayItem;
class ZqOverlayItemQuery;

/// Window, group and tag keys under which an overlay item or a query is registered.
struct ZQQUICK_EXPORT ZqOverlayKeys
{
    QString windowKey;
    QString groupKey;
    QString tagKey;
};

/**
 * @brief Process-wide registry that matches overlay items and active queries
 * by window, group and tag.
 *
 * At most one overlay item serves one query; within a window and group the
 * deepest active target keeps its overlay. The registry holds plain pointers
 * and owns nothing: items and queries remove themselves before they go.
 */
class ZQQUICK_EXPORT ZqOverlayItemUtils : public QObject
{
    Q_OBJECT

public:
    /// Key of an empty group or tag and of "no window".
    static const QString EMPTY_KEY;

    static ZqOverlayItemUtils& instance();

    void addItem(ZqOverlayItem* item);
    void removeItem(ZqOverlayItem* item);
    void updateItem(ZqOverlayItem* item);
    void addQuery(ZqOverlayItemQuery* query);
    void removeQuery(ZqOverlayItemQuery* query);

    static QString _keyFromPointer(const void* pointer);
    static QString _keyFromString(const QString& value);
    static QString _keyFromKeys(const QString& windowKey, const QString& groupKey);
    static QString _keyFromKeys(const QString& windowKey, const QString& groupKey, const QString& tagKey);
    static quint64 _uintptrKeyFromPointer(const void* pointer) { return reinterpret_cast<quintptr>(pointer); }

private:
    ZqOverlayItemUtils();
    ~ZqOverlayItemUtils() override;
    Q_DISABLE_COPY_MOVE(ZqOverlayItemUtils)

    void _updateQueries(const QString& windowKey, const QString& groupKey, const QString& tagKey);
    ZqOverlayItem* _overlayItemForKeys(const QString& windowKey, const QString& groupKey,
                                       const QString& tagKey) const;
    ZqOverlayItemQuery* _queryForKeys(const QString& windowKey, const QString& groupKey,
                                      const QString& tagKey) const;

    QHash<quint64, ZqOverlayKeys> _itemKeys;
    QHash<QString, QList<ZqOverlayItem*>> _itemsByGroupKey;
    QHash<QString, QList<ZqOverlayItem*>> _itemsByFullKey;
    QHash<quint64, ZqOverlayKeys> _queryKeys;
    QHash<QString, QList<ZqOverlayItemQuery*>> _queriesByGroupKey;
    QHash<QString, QList<ZqOverlayItemQuery*>> _queriesByFullKey;
};

/**
 * @brief The attached ZqOverlayItem of an item: while enabled and visible
 * (and in a window), the item asks for the overlay of its group and tag.
 *
 * @code
 * Rectangle { ZqOverlayItem.group: "actions"; ZqOverlayItem.tag: "class"; ZqOverlayItem.visible: hover.hovered }
 * @endcode
 */
class ZQQUICK_EXPORT ZqOverlayItemQuery : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setenabled NOTIFY enabledChanged)
    Q_PROPERTY(QString group READ group WRITE setgroup NOTIFY groupChanged)
    Q_PROPERTY(QString tag READ tag WRITE settag NOTIFY tagChanged)
    Q_PROPERTY(bool visible READ visible WRITE setvisible NOTIFY visibleChanged)
    Q_PROPERTY(int hideGracePeriod READ hideGracePeriod WRITE sethideGracePeriod NOTIFY hideGracePeriodChanged)
    Q_PROPERTY(qreal opacity READ opacity WRITE setopacity NOTIFY opacityChanged)
    Q_PROPERTY(ZqOverlayItem* item READ item NOTIFY itemChanged)
    Q_PROPERTY(bool itemCustomFlag READ itemCustomFlag NOTIFY itemCustomFlagChanged)

public:
    explicit ZqOverlayItemQuery(QObject* parent);
    ~ZqOverlayItemQuery() override;

    bool enabled() const { return _enabled; }
    void setenabled(bool value);
    QString group() const { return _group; }
    void setgroup(const QString& value);
    QString tag() const { return _tag; }
    void settag(const QString& value);
    bool visible() const { return _visible; }
    void setvisible(bool value);
    int hideGracePeriod() const { return _hideGracePeriod; }
    void sethideGracePeriod(int value);
    qreal opacity() const { return _opacity; }
    void setopacity(qreal value);
    ZqOverlayItem* item() const { return _item; }
    bool itemCustomFlag() const;

    void setitem(ZqOverlayItem* item);
    void reset() { setitem(nullptr); }

    bool isAncestorOf(ZqOverlayItemQuery* other) const;
    QQuickItem* parentAsItem() const;
    QQuickWindow* window() const;

Q_SIGNALS:
    void enabledChanged();
    void groupChanged();
    void tagChanged();
    void visibleChanged();
    void hideGracePeriodChanged();
    void opacityChanged();
    void itemChanged();
    void itemCustomFlagChanged();

private Q_SLOTS:
    void _onItemDestroyed();
    void _onHideTimerTimeout();
    void _addOrRemoveIfNeeded();

private:
    Q_DISABLE_COPY_MOVE(ZqOverlayItemQuery)

    void _add();
    void _addIfNeeded();
    void _remove();
    void _removeIfNeeded();
    void _unregister();

    bool _enabled = true;
    QString _group;
    QString _tag;
    bool _visible = false;
    int _hideGracePeriod = 0;
    qreal _opacity = 1.0;
    bool _registered = false;
    ZqOverlayItem* _item = nullptr;
    QTimer* _hideTimer = nullptr;
};

/**
 * @brief A piece of user interface declared once (usually in an overlay
 * layer) and placed over the target of the active query of its group and tag.
 *
 * Follow mode keeps it in its initial parent, covering the target's rectangle
 * enlarged by the insets; reparent mode makes it a child filling the target.
 */
class ZQQUICK_EXPORT ZqOverlayItem : public QQuickItem
{
    Q_OBJECT
    QML_ATTACHED(ZqOverlayItemQuery)
    Q_PROPERTY(qreal topInset READ topInset WRITE settopInset RESET resettopInset NOTIFY topInsetChanged)
    Q_PROPERTY(qreal bottomInset READ bottomInset WRITE setbottomInset RESET resetbottomInset NOTIFY
                   bottomInsetChanged)
    Q_PROPERTY(qreal leftInset READ leftInset WRITE setleftInset RESET resetleftInset NOTIFY leftInsetChanged)
    Q_PROPERTY(qreal rightInset READ rightInset WRITE setrightInset RESET resetrightInset NOTIFY
                   rightInsetChanged)
    Q_PROPERTY(qreal inset READ inset WRITE setinset NOTIFY insetChanged)
    Q_PROPERTY(bool customFlag READ customFlag WRITE setcustomFlag NOTIFY customFlagChanged)
    Q_PROPERTY(bool reparent READ reparent WRITE setreparent NOTIFY reparentChanged)
    Q_PROPERTY(QString group READ group WRITE setgroup NOTIFY groupChanged)
    Q_PROPERTY(QString tag READ tag WRITE settag NOTIFY tagChanged)
    Q_PROPERTY(QQuickItem* target READ target NOTIFY targetChanged)

public:
    explicit ZqOverlayItem(QQuickItem* parent = nullptr);
    ~ZqOverlayItem() override;

    static ZqOverlayItemQuery* qmlAttachedProperties(QObject* object);

    qreal topInset() const { return _topInset; }
    void settopInset(qreal value);
    void resettopInset();
    qreal bottomInset() const { return _bottomInset; }
    void setbottomInset(qreal value);
    void resetbottomInset();
    qreal leftInset() const { return _leftInset; }
    void setleftInset(qreal value);
    void resetleftInset();
    qreal rightInset() const { return _rightInset; }
    void setrightInset(qreal value);
    void resetrightInset();
    qreal inset() const { return _inset; }
    void setinset(qreal value);
    bool customFlag() const { return _customFlag; }
    void setcustomFlag(bool value);
    bool reparent() const { return _reparent; }
    void setreparent(bool value);
    QString group() const { return _group; }
    void setgroup(const QString& value);
    QString tag() const { return _tag; }
    void settag(const QString& value);
    QQuickItem* target() const { return _target; }

    ZqOverlayItemQuery* query() const { return _query; }
    void setquery(ZqOverlayItemQuery* query);
    void _setTarget(QQuickItem* target);

Q_SIGNALS:
    void topInsetChanged();
    void bottomInsetChanged();
    void leftInsetChanged();
    void rightInsetChanged();
    void insetChanged();
    void customFlagChanged();
    void reparentChanged();
    void groupChanged();
    void tagChanged();
    void targetChanged();
    void updateGeometry();

public Q_SLOTS:
    void needToUpdateGeometry();

protected Q_SLOTS:
    void _onQueryDestroyed();
    void _onTargetDestroyed();
    void _onTargetAncestorDestroyed();
    void _onTargetOrAncestorReparented();
    void _onInitialParentDestroyed();
    void _oncustomFlagDestroyed(QObject*) {}

private Q_SLOTS:
    void _updateGeometry();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void componentComplete() override;

private:
    Q_DISABLE_COPY_MOVE(ZqOverlayItem)

    // One side inset: its value, explicit mark and change signal.
    void _setSideInset(qreal& side, bool& explicitMark, qreal value, void (ZqOverlayItem::*signal)());
    void _resetSideInset(qreal& side, bool& explicitMark, void (ZqOverlayItem::*signal)());
    void _subscribeToTargetAndAncestors();
    void _unsubscribeToTargetAndAncestors();
    void _setInitialParent(QQuickItem* item);
    void _resetAnchorsFill();

    qreal _topInset = 0;
    qreal _bottomInset = 0;
    qreal _leftInset = 0;
    qreal _rightInset = 0;
    qreal _inset = 0;
    bool _customFlag = false;
    bool _reparent = false;
    QString _group;
    QString _tag;
    QQuickItem* _target = nullptr;
    ZqOverlayItemQuery* _query = nullptr;
    bool _topInsetExplicit = false;
    bool _bottomInsetExplicit = false;
    bool _leftInsetExplicit = false;
    bool _rightInsetExplicit = false;
    bool _geometryDirty = false;
    bool _geometryUpdateScheduled = false;
    QList<QQuickItem*> _targetAncestors;
    QQuickItem* _initialParent = nullptr;
};

#endif // ZQOVERLAYITEM_H
