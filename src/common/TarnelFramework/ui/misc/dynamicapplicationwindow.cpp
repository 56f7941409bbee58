/*
 * Shows one QML item in an application window, either loaded from a URL or handed over ready made.
 * setSource() creates a component through _execute(), and continueExecute() builds the object at
 * once or when loading ends; setContent() joins at the last step, _setRootObject(), which puts the
 * item under the window's content item. The resize mode then sets the direction: the window
 * follows the item through a geometry listener and a timer, or the item follows the window through
 * resizeEvent().
 */
#include "dynamicapplicationwindow.h"

#include <QDebug>
#include <QJSEngine>
#include <QMessageLogger>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QResizeEvent>
#include <QTimerEvent>

#include <QtQuick/private/qquickitem_p.h>

DynamicApplicationWindow::DynamicApplicationWindow(QQmlEngine* engine, QWindow* parent)
    : QQuickApplicationWindow(parent)
{
    Q_ASSERT(engine != nullptr);
    _init(engine);
}

DynamicApplicationWindow::DynamicApplicationWindow(QWindow* parent)
    : QQuickApplicationWindow(parent)
{
    _init(nullptr);
}

DynamicApplicationWindow::~DynamicApplicationWindow()
{
    _resizeTimer.stop();
    // The root goes while this object still exists, because it may hold the window as its geometry
    // listener.
    _deleteRootObject();
}

void DynamicApplicationWindow::_init(QQmlEngine* engine)
{
    _engine = engine;
    if (_engine.isNull())
        _engine = new QQmlEngine(this);

    // The content item is where the root item lives: it must resolve names
    // in the engine, and QML must reach it as soon as the window exists.
    QQuickItem* content = contentItem();
    QQmlEngine::setContextForObject(content, _engine->rootContext());
    // Asynchronous object creation advances only through a controller. An engine that already has
    // one, for example from another window, keeps it.
    if (_engine->incubationController() == nullptr)
        _engine->setIncubationController(incubationController());
    // The window owns its content item: the wrapper must not hand it to the
    // garbage collector.
    QJSEngine::setObjectOwnership(content, QJSEngine::CppOwnership);
    _engine->newQObject(content);
}

QQmlEngine* DynamicApplicationWindow::engine() const
{
    return _engine.data();
}

QQmlContext* DynamicApplicationWindow::rootContext() const
{
    return _engine.isNull() ? nullptr : _engine->rootContext();
}

QQuickItem* DynamicApplicationWindow::rootObject() const
{
    return _rootObject.data();
}

QList<QQmlError> DynamicApplicationWindow::errors() const
{
    QList<QQmlError> result;
    if (_component != nullptr)
        result = _component->errors();

    if (_engine.isNull()) {
        QQmlError error;
        error.setDescription(QStringLiteral("DynamicApplicationWindow: invalid qml engine."));
        result.append(error);
    } else if (_component != nullptr && _component->status() == QQmlComponent::Ready && _rootObject.isNull()) {
        QQmlError error;
        error.setDescription(QStringLiteral("DynamicApplicationWindow: invalid root object."));
        result.append(error);
    }
    return result;
}

// Worked out on each call and not stored, so statusChanged has to be emitted after the root is set
// or refused. A component that is Ready but has no root counts as Error, which covers a refused
// root.
QQuickView::Status DynamicApplicationWindow::status() const
{
    if (_engine.isNull())
        return QQuickView::Error;
    if (_component == nullptr)
        return QQuickView::Null;
    if (_component->status() == QQmlComponent::Ready && _rootObject.isNull())
        return QQuickView::Error;
    // Both enums list Null, Ready, Loading and Error with the same values.
    return QQuickView::Status(_component->status());
}

QUrl DynamicApplicationWindow::source() const
{
    return _source;
}

QQuickView::ResizeMode DynamicApplicationWindow::resizeMode() const
{
    return _resizeMode;
}

void DynamicApplicationWindow::setResizeMode(QQuickView::ResizeMode mode)
{
    if (mode == _resizeMode)
        return;
    // Done under the old mode: once _resizeMode changes, nothing would tell that a listener is
    // registered, and it would stay on the item.
    if (!_rootObject.isNull() && _resizeMode == QQuickView::SizeViewToRootObject)
        QQuickItemPrivate::get(_rootObject)->removeItemChangeListener(this, QQuickItemPrivate::Geometry);
    _resizeMode = mode;
    if (!_rootObject.isNull())
        _initResize();
    Q_EMIT resizeModeChanged();
}

QSize DynamicApplicationWindow::initialSize() const
{
    return _initialSize;
}

QSize DynamicApplicationWindow::sizeHint() const
{
    const QSize rootSize = _rootObjectSize();
    // isEmpty() is true if either side is 0, so a root of 800x0 gives the window's own size.
    return rootSize.isEmpty() ? size() : rootSize;
}

void DynamicApplicationWindow::setSource(const QUrl& url)
{
    _source = url;
    _execute();
    Q_EMIT sourceChanged();
}

void DynamicApplicationWindow::setInitialProperties(const QVariantMap& initialProperties)
{
    // Only stored: continueExecute() reads the map when it creates the root, so it has to be set
    // before setSource(). It stays in force for later sources.
    _initialProperties = initialProperties;
}

// Takes a finished component and item instead of loading the URL, which is only recorded. The
// window becomes the component's parent and deletes the one it held before, unless both are the
// same; an item refused as root is deleted as well.
void DynamicApplicationWindow::setContent(const QUrl& url, QQmlComponent* component, QObject* item)
{
    _source = url;
    if (component != _component) {
        delete _component;
        _component = component;
        if (_component != nullptr)
            _component->setParent(this);
    }

    if (_component != nullptr && _component->isError()) {
        _logErrors(_component->errors());
        Q_EMIT statusChanged(status());
        return;
    }

    if (!_setRootObject(item) && item != nullptr)
        delete item;
    Q_EMIT statusChanged(status());
}

void DynamicApplicationWindow::_execute()
{
    if (_engine.isNull()) {
        qWarning() << "DynamicApplicationWindow: invalid qml engine.";
        return;
    }

    // The old root goes before the component that made it, and both before the new load, so a
    // failed load leaves no root behind.
    _deleteRootObject();
    delete _component;
    _component = nullptr;

    if (_source.isEmpty())
        return;

    _component = new QQmlComponent(_engine, _source, this);
    // If the component needs no further loading, the root is created before setSource() returns; a
    // URL still loading, such as one from the network, finishes later through the signal.
    if (!_component->isLoading())
        continueExecute();
    else
        connect(_component, &QQmlComponent::statusChanged, this, &DynamicApplicationWindow::continueExecute);
}

void DynamicApplicationWindow::continueExecute()
{
    if (_component == nullptr)
        return;
    // One load creates one root: a further status change must not run this again. After the direct
    // call nothing was connected and this has no effect.
    disconnect(_component, &QQmlComponent::statusChanged, this, &DynamicApplicationWindow::continueExecute);

    if (_component->isError()) {
        _logErrors(_component->errors());
        Q_EMIT statusChanged(status());
        return;
    }

    QObject* object = _initialProperties.isEmpty() ? _component->create()
                                                   : _component->createWithInitialProperties(_initialProperties);

    if (_component->isError()) {
        _logErrors(_component->errors());
        Q_EMIT statusChanged(status());
        delete object;
        return;
    }

    // A false result means the object was not taken over and still belongs to this function. Null
    // is accepted, and status() then reports Error because the component is Ready without a root.
    if (!_setRootObject(object))
        delete object;
    Q_EMIT statusChanged(status());
}

bool DynamicApplicationWindow::_setRootObject(QObject* object)
{
    // Setting the same root again must not delete it, nor register the listener twice.
    if (object != nullptr && object == _rootObject.data())
        return true;

    _deleteRootObject();
    if (object == nullptr)
        return true;

    auto* item = qobject_cast<QQuickItem*>(object);
    if (item == nullptr) {
        if (qobject_cast<QWindow*>(object) != nullptr) {
            qWarning() << "DynamicApplicationWindow does not support using a window as a root item." << Qt::endl
                       << Qt::endl
                       << "If you wish to create your root window from QML, consider using QQmlApplicationEngine instead."
                       << Qt::endl;
        } else {
            qWarning() << "DynamicApplicationWindow only supports loading of root objects that derive from QQuickItem."
                       << Qt::endl
                       << Qt::endl
                       << "Ensure your QML code is written for QtQuick 2, and uses a root that is or"
                       << "inherits from QtQuick's Item (not a Timer, QtObject, etc)." << Qt::endl;
        }
        return false;
    }

    _rootObject = item;
    item->setFlag(QQuickItem::ItemIsFocusScope);
    QQuickItem* content = contentItem();
    // The parent item places it in the scene, while the QObject parent decides who deletes it, so
    // both are set.
    item->setParentItem(content);
    item->setParent(content);

    _initialSize = _rootObjectSize();
    // A window without a usable size takes the content's, whatever the mode.
    if ((_resizeMode == QQuickView::SizeViewToRootObject || width() < 2 || height() <= 1)
        && size() != _initialSize)
        resize(_initialSize);

    // Comes after the window resize: with SizeRootObjectToView, a window still at 0x0 would
    // otherwise shrink a 640x480 root to nothing.
    _initResize();
    return true;
}

void DynamicApplicationWindow::_deleteRootObject()
{
    if (_rootObject.isNull())
        return;
    _stopListeningToRootObject();
    delete _rootObject.data();
    _rootObject.clear();
}

void DynamicApplicationWindow::_stopListeningToRootObject()
{
    if (!_rootObject.isNull() && _resizeMode == QQuickView::SizeViewToRootObject)
        QQuickItemPrivate::get(_rootObject)->removeItemChangeListener(this, QQuickItemPrivate::Geometry);
}

void DynamicApplicationWindow::_initResize()
{
    // Each call adds a listener, which is why the callers return early when the root or the mode
    // is unchanged.
    if (!_rootObject.isNull() && _resizeMode == QQuickView::SizeViewToRootObject)
        QQuickItemPrivate::get(_rootObject)->addItemChangeListener(this, QQuickItemPrivate::Geometry);
    _updateSize();
}

void DynamicApplicationWindow::_updateSize()
{
    if (_rootObject.isNull())
        return;

    if (_resizeMode == QQuickView::SizeViewToRootObject) {
        // Rounded to whole pixels, so a width of 799.6 gives 800. isValid() turns away negative
        // sizes, while 0 passes.
        const QSize newSize(qRound(_rootObject->width()), qRound(_rootObject->height()));
        if (newSize.isValid() && newSize != size())
            resize(newSize);
        return;
    }

    const bool widthDiffers = !qFuzzyCompare(qreal(width()), _rootObject->width());
    const bool heightDiffers = !qFuzzyCompare(qreal(height()), _rootObject->height());
    if (widthDiffers && heightDiffers)
        _rootObject->setSize(QSizeF(width(), height()));
    else if (widthDiffers)
        _rootObject->setWidth(width());
    else if (heightDiffers)
        _rootObject->setHeight(height());
}

QSize DynamicApplicationWindow::_rootObjectSize() const
{
    if (_rootObject.isNull())
        return QSize(0, 0);
    return QSize(qMax(0, qRound(_rootObject->width())), qMax(0, qRound(_rootObject->height())));
}

void DynamicApplicationWindow::timerEvent(QTimerEvent* event)
{
    if (event == nullptr || event->timerId() == _resizeTimer.timerId()) {
        _updateSize();
        // A basic timer repeats, so one of 0 ms left running would keep firing from the event
        // loop.
        _resizeTimer.stop();
        return;
    }
    QQuickApplicationWindow::timerEvent(event);
}

void DynamicApplicationWindow::resizeEvent(QResizeEvent* event)
{
    if (_resizeMode == QQuickView::SizeRootObjectToView)
        _updateSize();
    QQuickApplicationWindow::resizeEvent(event);
}

void DynamicApplicationWindow::itemGeometryChanged(QQuickItem* item, QQuickGeometryChange change,
                                                   const QRectF& oldGeometry)
{
    Q_UNUSED(change)
    Q_UNUSED(oldGeometry)
    // Several changes in one event-loop pass give one window resize.
    if (item == _rootObject.data() && _resizeMode == QQuickView::SizeViewToRootObject)
        _resizeTimer.start(0, this);
}

void DynamicApplicationWindow::_logErrors(const QList<QQmlError>& errors)
{
    for (const QQmlError& error : errors) {
        // The logger keeps only the pointer, so these bytes have to outlive it. Passing file and
        // line lets message handlers show the place in the QML source instead of this function.
        const QByteArray file = error.url().toString().toUtf8();
        QMessageLogger(file.constData(), error.line(), nullptr).warning().noquote() << error.toString();
    }
}
