#ifndef ZQQMLUTILS_H
#define ZQQMLUTILS_H

#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariant>

#include <ZqQuick/zqquick_export.h>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

/**
 * @brief QML helpers: QML disk cache clearing, mouse positions, hit tests
 * over item trees, restacking of children, geometry with or without the
 * item's QML behaviours, and a printable identity of an object.
 *
 * Process-wide singleton with native ownership, handed to QML as
 * "ZqQmlUtils". GUI thread only: it touches Qt Quick items.
 *
 * Hit tests take children in paint order, topmost first, and test each item
 * with its own contains() on the point mapped into it. The trailing
 * `qmlExtraFlagToForceUpdate` argument is never read: a QML binding passes a
 * value that changes whenever the answer must be computed again.
 */
class ZQQUICK_EXPORT ZqQmlUtils : public QObject
{
    Q_OBJECT

public:
    static ZqQmlUtils& instance();
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    /// Deletes the QML disk cache: the compiled files (.qmlc, .jsc) under
    /// "QML_DISK_CACHE_PATH", or else under the platform's cache location
    /// followed by "/qmlcache", then the folders left empty. Nothing else is
    /// touched, and a relative path, a file-system root or the home folder is
    /// refused. True when every cache file was removed; false when the folder
    /// does not exist, is refused, or a file could not be removed.
    Q_INVOKABLE bool clearCache() const;

    /// Points Qt's QML disk cache ("QML_DISK_CACHE_PATH") at a folder of this
    /// build: the platform's cache location, then "/qmlcache/", then a key
    /// made of the build ids of the program and of every library loaded so far
    /// (a file's size and time stamp where it has no build id) and of the
    /// identities of @p moreFiles (plug-ins loaded later). Qt takes a cached
    /// file whose own source is unchanged even when a file it depends on has
    /// changed, and then reads properties by the indices of the old build
    /// (Qt 6.4 crashes on an alias into a changed component): each build
    /// keeps its own cache, and the compiled files of other builds are
    /// deleted. A path the user set is kept; one this function set in a parent
    /// process (another program, perhaps) is replaced. Qt reads the variable
    /// once: call this before anything loads QML. Returns the folder in use,
    /// empty when the disk cache is off or there is no cache location.
    static QString useDiskCacheOfThisBuild(const QStringList& moreFiles = QStringList());

    /// Cursor position in @p item's coordinates; (0, 0) for a null item.
    Q_INVOKABLE QPointF mousePosition(QQuickItem* item) const;

    /// Cursor position in the coordinates of @p item's window, in whole
    /// pixels; (0, 0) for a null item or one without a window.
    Q_INVOKABLE QPointF mouseScenePosition(QQuickItem* item) const;

    /// Whether a descendant of @p rootItem (not the root itself) contains
    /// @p point, given in the root's coordinates. A clipping item hides its
    /// children outside its own bounds.
    Q_INVOKABLE bool hasItemAt(QQuickItem* rootItem, QPointF point, bool visibleOnly = true,
                               QVariant qmlExtraFlagToForceUpdate = QVariant()) const;

    /// Topmost direct child of @p rootItem containing @p point, repeaters
    /// skipped; null when none.
    Q_INVOKABLE QQuickItem* topChildAt(QQuickItem* rootItem, QPointF point, bool visibleOnly = true,
                                       QVariant qmlExtraFlagToForceUpdate = QVariant()) const;

    /// Whether @p child is the topmost child of @p parent in paint order,
    /// repeaters (and, with @p visibleOnly, invisible children) not counted.
    Q_INVOKABLE bool isTopChild(QQuickItem* parent, QQuickItem* child, bool visibleOnly = true,
                                QVariant qmlExtraFlagToForceUpdate = QVariant()) const;

    /// Geometry setters; null items are ignored. With @p animated false the
    /// item's own setters bypass any QML Behavior; with true, the values are
    /// written as properties so that behaviours animate them. Combined
    /// setters write x, y, width, height in that order.
    Q_INVOKABLE void setItemX(QQuickItem* item, double x, bool animated = false) const;
    Q_INVOKABLE void setItemY(QQuickItem* item, double y, bool animated = false) const;
    Q_INVOKABLE void setItemWidth(QQuickItem* item, double width, bool animated = false) const;
    Q_INVOKABLE void setItemHeight(QQuickItem* item, double height, bool animated = false) const;
    Q_INVOKABLE void setItemPosition(QQuickItem* item, double x, double y, bool animated = false) const;
    Q_INVOKABLE void setItemSize(QQuickItem* item, double width, double height, bool animated = false) const;
    Q_INVOKABLE void setItemPositionAndSize(QQuickItem* item, double x, double y, double width, double height,
                                            bool animated = false) const;

    /// Restacks @p item first (or last) among its siblings.
    Q_INVOKABLE void setAsFirstChild(QQuickItem* item) const;
    Q_INVOKABLE void setAsLastChild(QQuickItem* item) const;

    /// Moves child @p from of @p item to index @p to. Equal or negative
    /// indices, or fewer than two children: nothing. An index out of range
    /// is logged and changes nothing.
    Q_INVOKABLE void moveChildItem(QQuickItem* item, qsizetype from, qsizetype to) const;

    /// Moves @p itemFrom to the position of its sibling @p itemTo; warns when
    /// they are not siblings.
    Q_INVOKABLE void moveToSiblingIndex(QQuickItem* itemFrom, QQuickItem* itemTo) const;

    /// "0x" and the address in 16 lower-case hexadecimal digits; empty for null.
    Q_INVOKABLE QString objectToUniqueString(QObject* object) const;

private:
    explicit ZqQmlUtils(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ZqQmlUtils)
};

#endif // ZQQMLUTILS_H
