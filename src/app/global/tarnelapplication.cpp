#include "tarnelapplication.h"

#include <QFileOpenEvent>
#include <QQuickWindow>
#include <QWidget>
#include <QWindow>

#include <chrono>

namespace {

bool s_tarnelApplicationIsWidgetWindow(const QObject* object)
{
    return object != nullptr && object->inherits("QWidgetWindow");
}


// Pointer and hover events that an inactive window must not react to.
bool s_tarnelApplicationIsHoverOrMove(QEvent::Type type)
{
    switch (type) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

} // namespace


TarnelApplication::TarnelApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    installEventFilter(this);
}


TarnelApplication::~TarnelApplication()
{
    removeEventFilter(this);
    setcurrentWindow(nullptr);
}


TarnelApplication* TarnelApplication::instance()
{
    return qobject_cast<TarnelApplication*>(QCoreApplication::instance());
}


QQuickWindow* TarnelApplication::currentWindow() const
{
    return _currentWindow;
}


bool TarnelApplication::setcurrentWindow(QQuickWindow* window)
{
    if (window == _currentWindow)
        return false;
    if (_currentWindow != nullptr)
        disconnect(_currentWindowDestroyed);
    _currentWindow = window;
    if (window == nullptr)
        return true;
    // The window may go before it is replaced: forget it then.
    _currentWindowDestroyed =
        connect(window, &QObject::destroyed, this, &TarnelApplication::_onCurrentWindowDestroyed);
    return true;
}


QUrl TarnelApplication::getPendingOpenFileRequest()
{
    const QUrl url = _pendingOpenFileRequest;
    _pendingOpenFileRequest.clear();
    _hasPendingOpenFileRequest = false;
    return url;
}


void TarnelApplication::setPendingOpenFileRequest(const QUrl& url)
{
    _pendingOpenFileRequest = url;
    _hasPendingOpenFileRequest = true;
    Q_EMIT openFileRequest();
}


void TarnelApplication::setActivationGuardClock(std::function<qint64()> clock)
{
    _activationGuardClock = std::move(clock);
}


bool TarnelApplication::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        setPendingOpenFileRequest(static_cast<QFileOpenEvent*>(event)->url());
        return true;
    }
    if (event->type() == QEvent::Quit && !_closeWindowsOnQuit()) {
        // A window refused to close (unsaved changes): the program keeps running.
        event->ignore();
        Q_EMIT quitRefused();
        return true;
    }
    return QApplication::event(event);
}


bool TarnelApplication::_closeWindowsOnQuit()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (qsizetype index = windows.size() - 1; index >= 0; --index) {
        QWindow* window = windows.at(index);
        // Closed windows have no native handle; widget windows and the auxiliary
        // windows of embedded widgets are closed with their owners.
        if (window->handle() == nullptr || s_tarnelApplicationIsWidgetWindow(window)
            || window->objectName().endsWith(QLatin1String("ContainerFakeParent")))
            continue;
        if (!window->close())
            return false;
    }
    return true;
}


bool TarnelApplication::eventFilter(QObject* watched, QEvent* event)
{
    bool isActive = false;
    if (watched->isWindowType()) {
        QWindow* window = static_cast<QWindow*>(watched);
        const bool isTopLevelQuickWindow = qobject_cast<QQuickWindow*>(window) != nullptr && window->isTopLevel();
        const bool isTracked = isTopLevelQuickWindow
                               || (!s_tarnelApplicationIsWidgetWindow(window)
                                   && !s_tarnelApplicationIsWidgetWindow(window->parent()));
        if (!isTracked)
            return false;
        isActive = window->isActive();
    } else if (watched->isWidgetType()) {
        QWidget* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow()) {
            const QWidget* topLevel = widget->window();
            if (topLevel != nullptr && topLevel->isActiveWindow())
                return false;
            const QEvent::Type type = event->type();
            return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                   || s_tarnelApplicationIsHoverOrMove(type);
        }
        isActive = widget->isActiveWindow();
    } else {
        return false;
    }

    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate) {
        _activationTime = _now();
        _justActivated = true;
        _pressSwallowed = false;
        return false;
    }

    if (_justActivated) {
        const bool withinActivation = _now() - _activationTime <= ACTIVATION_GUARD_DELAY_MS;
        switch (type) {
        case QEvent::MouseButtonPress:
            if (!withinActivation) {
                _justActivated = false;
                _pressSwallowed = false;
                return false;
            }
            _pressSwallowed = true;
            return true;
        case QEvent::MouseMove:
        case QEvent::HoverMove:
            if (_pressSwallowed || withinActivation)
                return true;
            _justActivated = false;
            return false;
        case QEvent::MouseButtonRelease:
            _justActivated = false;
            _pressSwallowed = false;
            return true;
        default:
            return false;
        }
    }

    return !isActive && s_tarnelApplicationIsHoverOrMove(type);
}


qint64 TarnelApplication::_now() const
{
    if (_activationGuardClock)
        return _activationGuardClock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}


void TarnelApplication::_onCurrentWindowDestroyed()
{
    _currentWindow = nullptr;
    disconnect(_currentWindowDestroyed);
}
