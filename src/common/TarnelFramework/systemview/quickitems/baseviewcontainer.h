#ifndef BASEVIEWCONTAINER_H
#define BASEVIEWCONTAINER_H

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief An item that creates one child item from a QML file chosen at run time,
 * fills itself with it and takes its implicit size.
 *
 * The file is compiled and created synchronously, in the container's QML context.
 * A file with errors is reported (`hasQmlErrors`) and replaced by the
 * `errorFallbackSource` file when there is one. The compiled component of a file is
 * kept per engine and shared by every container showing that file: a view shows many
 * instances of a few kinds. A replaced item is hidden at once and deleted later.
 *
 * Subclasses bind the created item through three hooks, called in this order:
 * `_initialProperties()`, `_initItem()` (after creation, before parenting) and
 * `_itemReady()` (once installed). GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT BaseViewContainer : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setsource NOTIFY sourceChanged)
    Q_PROPERTY(QQuickItem* item READ item NOTIFY itemChanged)
    Q_PROPERTY(bool hasQmlErrors READ hasQmlErrors NOTIFY hasQmlErrorsChanged)
    Q_PROPERTY(QUrl errorFallbackSource READ errorFallbackSource WRITE seterrorFallbackSource NOTIFY
                   errorFallbackSourceChanged)
    Q_PROPERTY(int minimumWidth READ minimumWidth NOTIFY minimumWidthChanged)
    Q_PROPERTY(int minimumHeight READ minimumHeight NOTIFY minimumHeightChanged)
    Q_PROPERTY(int maximumWidth READ maximumWidth NOTIFY maximumWidthChanged)
    Q_PROPERTY(int maximumHeight READ maximumHeight NOTIFY maximumHeightChanged)
    Q_PROPERTY(bool allowsHorizontalResizing READ allowsHorizontalResizing NOTIFY allowsHorizontalResizingChanged)
    Q_PROPERTY(bool allowsVerticalResizing READ allowsVerticalResizing NOTIFY allowsVerticalResizingChanged)

public:
    explicit BaseViewContainer(QQuickItem* parent = nullptr);
    ~BaseViewContainer() override;

    QUrl source() const { return _source; }
    /// A new URL re-creates the item (once the container is complete).
    void setsource(const QUrl& value);
    QQuickItem* item() const { return _item; }
    void setitem(QQuickItem* value);
    bool hasQmlErrors() const { return _hasQmlErrors; }
    void sethasQmlErrors(bool value);
    QUrl errorFallbackSource() const { return _errorFallbackSource; }
    /// A new URL replaces the fallback item at once when the item is a fallback.
    void seterrorFallbackSource(const QUrl& value);

    int minimumWidth() const { return _minimumWidth; }
    void setminimumWidth(int value);
    int minimumHeight() const { return _minimumHeight; }
    void setminimumHeight(int value);
    /// −1: no maximum.
    int maximumWidth() const { return _maximumWidth; }
    void setmaximumWidth(int value);
    int maximumHeight() const { return _maximumHeight; }
    void setmaximumHeight(int value);
    bool allowsHorizontalResizing() const { return _allowsHorizontalResizing; }
    void setallowsHorizontalResizing(bool value);
    bool allowsVerticalResizing() const { return _allowsVerticalResizing; }
    void setallowsVerticalResizing(bool value);

    /// Whether componentComplete() has run.
    bool isComplete() const { return _complete; }

protected Q_SLOTS:
    /// Property values given to the item while it is created.
    virtual QVariantMap _initialProperties();
    /// Called right after the item is created, before it is parented.
    virtual void _initItem(QQuickItem* item);
    /// Called once the item is installed in the container.
    virtual void _itemReady(QQuickItem* item);

Q_SIGNALS:
    void sourceChanged();
    void itemChanged();
    void hasQmlErrorsChanged();
    void errorFallbackSourceChanged();
    void minimumWidthChanged();
    void minimumHeightChanged();
    void maximumWidthChanged();
    void maximumHeightChanged();
    void allowsHorizontalResizingChanged();
    void allowsVerticalResizingChanged();

protected:
    void componentComplete() override;

private Q_SLOTS:
    void _onItemDestroyed();
    void _updateImplicitSizeFromItem();

private:
    Q_DISABLE_COPY_MOVE(BaseViewContainer)

    /// Clears the item, then creates it from `source`, or from the fallback on errors.
    void _recreateItem();
    /// Creates and installs an item from @p url; false on a QML error.
    bool _createItemFrom(const QUrl& url);
    /// Hides the item, deletes it later; @p resetErrors also lowers `hasQmlErrors`.
    void _clearItem(bool resetErrors = true);

    QUrl _source;
    QQuickItem* _item = nullptr;
    bool _hasQmlErrors = false;
    QUrl _errorFallbackSource;
    int _minimumWidth = 0;
    int _minimumHeight = 0;
    int _maximumWidth = -1;
    int _maximumHeight = -1;
    bool _allowsHorizontalResizing = true;
    bool _allowsVerticalResizing = true;
    bool _complete = false;
    QList<QMetaObject::Connection> _itemConnections;
};

#endif // BASEVIEWCONTAINER_H
