#ifndef CONFLICTVIEW_H
#define CONFLICTVIEW_H

#include <QMap>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief A Qt Quick item whose content is created from the QML file `source`,
 * with the initial properties that subclasses give, fills the item, and sets
 * its height.
 *
 * The content is made when the item is complete (QQuickItem's parser status) and again for every new
 * `source`; an invalid URL, a file with QML errors or a root that is not an
 * item give no content and a height of 0 (with warnings). The item owns its
 * content. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT ConflictView : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setsource NOTIFY sourceChanged)
    Q_PROPERTY(QQuickItem* item READ item NOTIFY itemChanged)

public:
    explicit ConflictView(QQuickItem* parent = nullptr);
    ~ConflictView() override;

    const QUrl& source() const { return _source; }
    /// Stores @p value and creates the content anew (once complete), then emits sourceChanged.
    void setsource(const QUrl& value);

    QQuickItem* item() const { return _item; }

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void sourceChanged(const QUrl& value);
    void itemChanged();

protected:
    /// The initial properties of the content; none in the base.
    virtual QMap<QString, QVariant> _initialProperties() const;

private Q_SLOTS:
    void _onItemHeightChanged();
    void _onItemDestroyed();

private:
    void _createItem();
    void _clearItem();
    QQuickItem* _createItemFromUrl(const QUrl& url);

    QUrl _source;
    QQuickItem* _item = nullptr;
    bool _isComplete = false;
};

#endif // CONFLICTVIEW_H
