/*
 * Turns a source URL into an installed child item. A new source, or the end of the container's own
 * loading, leads to _recreateItem(), which clears the old item and passes the URL to
 * _createItemFrom(). That step takes the component from a per-engine cache, creates the object in
 * two phases with the initial values written in between, then anchors and connects it. A source
 * that fails raises the error flag and gives the fallback URL its turn. The connections to the
 * current item sit in one list, which must be dropped before that item is replaced.
 */
#include "baseviewcontainer.h"

#include <memory>

#include <QHash>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlInfo>
#include <QQmlProperty>
#include <QtQuick/private/qquickanchors_p.h>
#include <QtQuick/private/qquickitem_p.h>

#include <TarnelFramework/document/views/systemviewbaseinstance.h>

#include "baseinstanceviewrootitem.h"

namespace {

/// Compiled components, per engine and URL, shared by every container of the engine.
QHash<QQmlEngine*, QHash<QUrl, QQmlComponent*>>& s_baseViewContainerComponents()
{
    static QHash<QQmlEngine*, QHash<QUrl, QQmlComponent*>> components;
    return components;
}

/**
 * The compiled component of @p url in @p engine: the cached one, else a new one,
 * compiled synchronously and kept when it is ready. A component with errors is
 * returned once, owned by the caller through @p owned, and compiled again next time.
 */
QQmlComponent* s_baseViewContainerComponent(QQmlEngine* engine, const QUrl& url, std::unique_ptr<QQmlComponent>& owned)
{
    auto& components = s_baseViewContainerComponents();
    auto perEngine = components.find(engine);
    if (perEngine != components.end()) {
        // value() yields null for a URL that has no entry yet, so a miss falls through to
        // compilation.
        if (QQmlComponent* component = perEngine->value(url))
            return component;
    }
    auto* component = new QQmlComponent(engine, url, QQmlComponent::PreferSynchronous);
    if (!component->isReady()) {
        // A failed component stays out of the cache; the caller's unique_ptr keeps it alive just
        // long enough to read its errors.
        owned.reset(component);
        return component;
    }
    // The components are children of the engine: they go with it, and so does its entry.
    component->setParent(engine);
    if (perEngine == components.end()) {
        // Connected when the engine gets its first entry, so once per engine. The pointer serves
        // purely as a key here. Without the removal, a later engine at the same address would find
        // pointers to deleted components.
        QObject::connect(engine, &QObject::destroyed, engine,
                         [engine]() { s_baseViewContainerComponents().remove(engine); });
        perEngine = components.insert(engine, {});
    }
    perEngine->insert(url, component);
    return component;
}

/// Writes an initial property; the read-only ones of an instance root go through its setters.
void s_baseViewContainerWriteInitialProperty(QObject* object, const QString& name, const QVariant& value)
{
    // These three properties have no WRITE accessor on the root item, so QQmlProperty would find
    // them not writable and the value would be lost.
    if (auto* root = qobject_cast<BaseInstanceViewRootItem*>(object)) {
        if (name == QLatin1String("instance")) {
            // A variant that holds no such instance converts to null, which leaves the root
            // without instance.
            root->updateInstance(value.value<SystemViewBaseInstance*>());
            return;
        }
        if (name == QLatin1String("zoom")) {
            root->setzoom(value.toDouble());
            return;
        }
        if (name == QLatin1String("parentVisibleArea")) {
            root->setparentVisibleArea(value.toRectF());
            return;
        }
    }
    // A name the object lacks, or a read-only one, is skipped without a warning.
    QQmlProperty property(object, name);
    if (property.isWritable())
        property.write(value);
}

} // namespace

BaseViewContainer::BaseViewContainer(QQuickItem* parent)
    : QQuickItem(parent)
{
}

BaseViewContainer::~BaseViewContainer() = default;

void BaseViewContainer::setsource(const QUrl& value)
{
    if (_source == value)
        return;
    _source = value;
    // The item is rebuilt before the signal, so handlers of sourceChanged already see the new
    // item, or none if creation failed.
    _recreateItem();
    Q_EMIT sourceChanged();
}

void BaseViewContainer::setitem(QQuickItem* value)
{
    // Swaps the pointer and notifies, nothing more: parenting, anchors, connections and deletion
    // belong to _createItemFrom() and _clearItem().
    if (_item != value) {
        _item = value;
        Q_EMIT itemChanged();
    }
}

void BaseViewContainer::sethasQmlErrors(bool value)
{
    if (_hasQmlErrors != value) {
        _hasQmlErrors = value;
        Q_EMIT hasQmlErrorsChanged();
    }
}

void BaseViewContainer::seterrorFallbackSource(const QUrl& value)
{
    if (_errorFallbackSource == value)
        return;
    _errorFallbackSource = value;
    if (_complete && _hasQmlErrors) {
        // The source still has its errors: only the fallback item is replaced.
        _clearItem(false);
        if (_errorFallbackSource.isValid())
            _createItemFrom(_errorFallbackSource);
    }
    Q_EMIT errorFallbackSourceChanged();
}

void BaseViewContainer::setminimumWidth(int value)
{
    if (_minimumWidth != value) {
        _minimumWidth = value;
        Q_EMIT minimumWidthChanged();
    }
}

void BaseViewContainer::setminimumHeight(int value)
{
    if (_minimumHeight != value) {
        _minimumHeight = value;
        Q_EMIT minimumHeightChanged();
    }
}

void BaseViewContainer::setmaximumWidth(int value)
{
    if (_maximumWidth != value) {
        _maximumWidth = value;
        Q_EMIT maximumWidthChanged();
    }
}

void BaseViewContainer::setmaximumHeight(int value)
{
    if (_maximumHeight != value) {
        _maximumHeight = value;
        Q_EMIT maximumHeightChanged();
    }
}

void BaseViewContainer::setallowsHorizontalResizing(bool value)
{
    if (_allowsHorizontalResizing != value) {
        _allowsHorizontalResizing = value;
        Q_EMIT allowsHorizontalResizingChanged();
    }
}

void BaseViewContainer::setallowsVerticalResizing(bool value)
{
    if (_allowsVerticalResizing != value) {
        _allowsVerticalResizing = value;
        Q_EMIT allowsVerticalResizingChanged();
    }
}

QVariantMap BaseViewContainer::_initialProperties()
{
    return {};
}

void BaseViewContainer::_initItem(QQuickItem* item)
{
    Q_UNUSED(item)
}

void BaseViewContainer::_itemReady(QQuickItem* item)
{
    Q_UNUSED(item)
}

void BaseViewContainer::componentComplete()
{
    QQuickItem::componentComplete();
    _complete = true;
    // Sources set earlier were just stored, because _recreateItem() returns until _complete is
    // true. The item is therefore created once, with the properties declared in QML already
    // assigned.
    _recreateItem();
}

void BaseViewContainer::_recreateItem()
{
    if (!_complete)
        return;
    _clearItem();
    // An invalid URL, such as a default-constructed one, leaves the container empty and does not
    // count as an error.
    if (!_source.isValid())
        return;
    if (!_createItemFrom(_source)) {
        // The flag goes up before the fallback is tried and stays up when the fallback loads,
        // since it describes the source. The fallback's own result is ignored: if it fails too,
        // the container stays empty.
        sethasQmlErrors(true);
        if (_errorFallbackSource.isValid())
            _createItemFrom(_errorFallbackSource);
    }
}

bool BaseViewContainer::_createItemFrom(const QUrl& url)
{
    QQmlContext* context = qmlContext(this);
    QQmlEngine* engine = qmlEngine(this);
    // With no QML engine or context nothing can be created; returning true keeps this from being
    // reported as a QML error.
    if ((engine == nullptr) || (context == nullptr))
        return true;

    std::unique_ptr<QQmlComponent> failedComponent;
    QQmlComponent* component = s_baseViewContainerComponent(engine, url, failedComponent);
    if (!component->isReady()) {
        qmlWarning(this).noquote() << "errors in QML file " << url.toString();
        for (const QQmlError& error : component->errors())
            qWarning().noquote() << "QML error:" << error.toString();
        return false;
    }

    // Asked for after the component proved ready, so a file that does not compile never reaches
    // this hook. A fallback item gets a fresh map.
    const QVariantMap initialProperties = _initialProperties();
    // Values written between beginCreate() and completeCreate() are in place before the item's
    // bindings are first evaluated and Component.onCompleted runs. The map iterates in key order,
    // so "instance" is written before "parentVisibleArea", and that before "zoom", whatever order
    // the subclass inserted them in.
    QObject* object = component->beginCreate(context);
    if (object != nullptr) {
        for (auto it = initialProperties.cbegin(); it != initialProperties.cend(); ++it)
            s_baseViewContainerWriteInitialProperty(object, it.key(), it.value());
        component->completeCreate();
    }
    if (object == nullptr) {
        qmlWarning(this).noquote() << "Failed to create an instance from QML file '" << url.toString() << "'";
        for (const QQmlError& error : component->errors())
            qWarning().noquote() << "QML error:" << error.toString();
        return false;
    }
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item == nullptr) {
        qmlWarning(this).noquote() << "the root item of QML file '" << url.toString() << "' is not a QQuickItem";
        delete object;
        return false;
    }

    _initItem(item);
    item->setParent(this);
    // The parent item has to be set before the anchors, because an item can anchor only to its
    // parent or a sibling.
    item->setParentItem(this);
    QQuickAnchors* anchors = QQuickItemPrivate::get(item)->anchors();
    QQuickItemPrivate* selfPrivate = QQuickItemPrivate::get(this);
    anchors->setTop(selfPrivate->top());
    anchors->setLeft(selfPrivate->left());
    anchors->setBottom(selfPrivate->bottom());
    anchors->setRight(selfPrivate->right());
    anchors->setMargins(0);
    // Setting the common margin does not override a margin given to a single side, so each side is
    // zeroed as well.
    anchors->setTopMargin(0);
    anchors->setLeftMargin(0);
    anchors->setBottomMargin(0);
    anchors->setRightMargin(0);

    _itemConnections.append(connect(item, &QObject::destroyed, this, &BaseViewContainer::_onItemDestroyed));
    _itemConnections.append(connect(item, &QQuickItem::implicitWidthChanged, this,
                                    &BaseViewContainer::_updateImplicitSizeFromItem));
    _itemConnections.append(connect(item, &QQuickItem::implicitHeightChanged, this,
                                    &BaseViewContainer::_updateImplicitSizeFromItem));
    setitem(item);
    // Reads the size once by hand, as the implicit size was settled during creation, before the
    // signals were connected.
    _updateImplicitSizeFromItem();
    _itemReady(item);
    return true;
}

void BaseViewContainer::_clearItem(bool resetErrors)
{
    if (_item == nullptr)
        return;
    // Must come before the deferred deletion. Otherwise the old item's destroyed signal would
    // arrive after the new item is installed, and _onItemDestroyed() would clear the new item's
    // pointer and connections.
    for (const QMetaObject::Connection& connection : std::as_const(_itemConnections))
        disconnect(connection);
    _itemConnections.clear();
    QQuickItem* item = _item;
    // deleteLater() waits for the event loop, and until then the old item is still a visual child,
    // so it is made transparent to avoid showing together with its successor.
    item->setOpacity(0);
    item->deleteLater();
    setitem(nullptr);
    setImplicitSize(0, 0);
    if (resetErrors)
        sethasQmlErrors(false);
}

// Reached when the item is deleted by something other than _clearItem(). The object is already
// being torn down, so the pointer is reset without touching the item.
void BaseViewContainer::_onItemDestroyed()
{
    _itemConnections.clear();
    setitem(nullptr);
}

// Sizes flow both ways: the implicit size goes from item to container here, while the actual size
// goes from container to item through the anchors.
void BaseViewContainer::_updateImplicitSizeFromItem()
{
    if (_item != nullptr)
        setImplicitSize(_item->implicitWidth(), _item->implicitHeight());
}
