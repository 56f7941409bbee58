#ifndef TARNELAPPLICATION_H
#define TARNELAPPLICATION_H

#include <QApplication>
#include <QUrl>

#include <functional>

class QQuickWindow;

/**
 * @brief The program's application object.
 *
 * Beyond Qt's application object it:
 * - turns every request of the desktop to open a file (the command line, a
 *   file-open event) into one pending open-file request with one signal; a newer
 *   request replaces one that nobody took yet;
 * - turns a quit request into close requests to the top-level windows, last
 *   first, so that a window can refuse (unsaved changes) and keep the program running;
 * - keeps the click that activates a window from also acting on its content, and
 *   inactive windows from showing hover feedback (the activation guard, an event
 *   filter installed on the application itself, so it sees every object's events).
 *
 * The Windows shell's DDE conversation has no counterpart here: currentWindow is
 * only stored and watched. GUI thread only.
 */
class TarnelApplication : public QApplication
{
    Q_OBJECT
    Q_PROPERTY(QQuickWindow* currentWindow READ currentWindow WRITE setcurrentWindow)

public:
    /// A press at most this long after a window's activation belongs to the activation.
    static constexpr qint64 ACTIVATION_GUARD_DELAY_MS = 150;

    TarnelApplication(int& argc, char** argv);
    ~TarnelApplication() override;

    /// The running application object, or null when it is not a TarnelApplication.
    static TarnelApplication* instance();

    /// The window that answers the desktop's requests; null once it is destroyed.
    QQuickWindow* currentWindow() const;
    /// Returns false when @p window already is the current window.
    bool setcurrentWindow(QQuickWindow* window);

    bool hasPendingOpenFileRequest() const { return _hasPendingOpenFileRequest; }
    /// Returns the pending URL and clears the request.
    QUrl getPendingOpenFileRequest();
    /// Stores @p url (replacing a pending request), then emits openFileRequest().
    void setPendingOpenFileRequest(const QUrl& url);

    /**
     * @brief Replaces the monotonic clock (milliseconds) of the activation guard;
     * null restores the steady clock. Tests only.
     */
    void setActivationGuardClock(std::function<qint64()> clock);

Q_SIGNALS:
    /// A request is pending; the receiver takes it with getPendingOpenFileRequest().
    void openFileRequest();
    /// A quit request was refused by a window (unsaved changes): the program keeps running.
    void quitRefused();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Q_DISABLE_COPY_MOVE(TarnelApplication)

    bool _closeWindowsOnQuit();
    qint64 _now() const;
    void _onCurrentWindowDestroyed();

    QQuickWindow* _currentWindow = nullptr;
    QMetaObject::Connection _currentWindowDestroyed;

    QUrl _pendingOpenFileRequest;
    bool _hasPendingOpenFileRequest = false;

    std::function<qint64()> _activationGuardClock;
    qint64 _activationTime = 0;
    bool _justActivated = false;
    bool _pressSwallowed = false;
};

#endif // TARNELAPPLICATION_H
