/*
 * Loads a QML file into a child item and ties the two sizes together: the content is anchored to
 * this item, while this item takes its height from the content's implicit height. Both a new
 * source and completion lead to _createItem(), which first discards the old content. The _item
 * pointer is the shared state: it is set last when content is created, and the slots treat null as
 * "no content".
 */
#include "conflictview.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <cassert>


ConflictView::ConflictView(QQuickItem* parent)
    : QQuickItem(parent)
{
}


ConflictView::~ConflictView()
{
    // The content is a QObject child and outlives this destructor's body. Cutting its signals here
    // keeps it from calling slots of an object that is already partly destroyed.
    if (_item != nullptr)
        disconnect(_item, nullptr, this, nullptr);
}


void ConflictView::setsource(const QUrl& value)
{
    if (_source == value)
        return;
    _source = value;
    // Before completion this returns at once and the URL is merely stored. Afterwards the content
    // is replaced before sourceChanged is emitted, so a listener that reads item sees the new one.
    _createItem();
    Q_EMIT sourceChanged(value);
}


void ConflictView::classBegin()
{
    QQuickItem::classBegin();
}


void ConflictView::componentComplete()
{
    QQuickItem::componentComplete();
    // Must be set before _createItem(), which does nothing while the flag is false.
    _isComplete = true;
    _createItem();
}


QMap<QString, QVariant> ConflictView::_initialProperties() const
{
    return {};
}


void ConflictView::_createItem()
{
    if (!_isComplete)
        return;
    // Runs before the URL is checked, so that an invalid source also removes the content of the
    // previous one.
    _clearItem();
    if (!_source.isValid())
        return;
    QQuickItem* content = _createItemFromUrl(_source);
    if (content == nullptr)
        return;

    connect(content, &QQuickItem::implicitHeightChanged, this, &ConflictView::_onItemHeightChanged);
    connect(content, &QObject::destroyed, this, &ConflictView::_onItemDestroyed);
    content->setParent(this);
    // Has to precede the anchoring below: an item can be anchored only to its parent or a sibling.
    content->setParentItem(this);

    // The content fills this item.
    const QVariant anchorsValue = content->property("anchors");
    // Qt's anchors type is not public, so the object is reached and written through named
    // properties.
    if (QObject* anchors = anchorsValue.value<QObject*>()) {
        for (const char* line : {"top", "left", "bottom", "right"})
            anchors->setProperty(line, property(line));
        for (const char* margin : {"margins", "topMargin", "leftMargin", "bottomMargin", "rightMargin"})
            anchors->setProperty(margin, 0);
    }

    _item = content;
    Q_EMIT itemChanged();
    // While _item was null, _onItemHeightChanged() ignored height changes, so the current value is
    // fetched here. Using the implicit height avoids a loop, as the anchors make the real height
    // follow this item: an implicit height of 120 sets this item to 120, which then stretches the
    // content to 120.
    setHeight(_item->implicitHeight());
}


void ConflictView::_clearItem()
{
    if (_item == nullptr)
        return;
    QQuickItem* old = _item;
    // The old content dies later, perhaps after its successor is in place. Still connected, its
    // destroyed signal would make _onItemDestroyed() reset _item although it points to the new
    // content.
    disconnect(old, nullptr, this, nullptr);
    // deleteLater() waits for the event loop, which lets the content finish a handler of its own
    // that led here. Until then it is made invisible so that it does not show through the new
    // content.
    old->setOpacity(0);
    old->deleteLater();
    _item = nullptr;
    Q_EMIT itemChanged();
    setImplicitSize(0, 0);
    setHeight(0);
}


QQuickItem* ConflictView::_createItemFromUrl(const QUrl& url)
{
    QQmlEngine* engine = qmlEngine(this);
    if (engine == nullptr)
        return nullptr;
    if (!url.isValid()) {
        qWarning() << Q_FUNC_INFO << "warning: invalid URL" << url;
        return nullptr;
    }
    // A component that is still loading counts as not ready below, so the URL has to be one that
    // can be loaded synchronously, such as a qrc file.
    QQmlComponent component(engine, url, QQmlComponent::PreferSynchronous);
    if (!component.isReady()) {
        qWarning() << Q_FUNC_INFO << "warning: errors in QML file" << url;
        for (const QQmlError& error : component.errors())
            qWarning() << Q_FUNC_INFO << "warning: QML error:" << error.toString();
        return nullptr;
    }
    QObject* object = component.createWithInitialProperties(_initialProperties(), qmlContext(this));
    auto* content = qobject_cast<QQuickItem*>(object);
    if (content == nullptr) {
        // The caller owns what the component creates, so a root that is not an item must be
        // deleted here. The object is null if creation failed, and deleting null does nothing.
        delete object;
        return nullptr;
    }
    return content;
}


void ConflictView::_onItemHeightChanged()
{
    if (_item != nullptr)
        setHeight(_item->implicitHeight());
}


void ConflictView::_onItemDestroyed()
{
    _item = nullptr;
    Q_EMIT itemChanged();
}
