#ifndef TARNELAPPLICATIONWINDOW_H
#define TARNELAPPLICATIONWINDOW_H

#include <TarnelFramework/ui/misc/dynamicapplicationwindow.h>

class QCloseEvent;

/**
 * @brief Base of the framework's secondary application windows (the
 * extension modules' windows).
 *
 * Owns its QML engine (also one handed to the constructor) and prepares it
 * for the component library. Qt.quit() and Qt.exit() of its QML close this
 * window only, once the calling handler has finished, and set the quit flag
 * that subclasses read to close without asking their content. A close that
 * no handler refused deletes the window later, from the event loop.
 *
 * Native ownership towards QML: no QML engine deletes the window. GUI
 * thread only.
 */
class TARNELFRAMEWORK_EXPORT TarnelApplicationWindow : public DynamicApplicationWindow
{
    Q_OBJECT

public:
    TarnelApplicationWindow(QQmlEngine* engine, QWindow* parent);
    explicit TarnelApplicationWindow(QWindow* parent = nullptr);
    ~TarnelApplicationWindow() override;

    /// Same as setSource(): loads @p url and emits sourceChanged().
    void loadSource(const QUrl& url);

protected:
    void closeEvent(QCloseEvent* event) override;

    /// Set when QML asked the engine to quit or exit.
    bool _qtQuitOrExitRequested = false;

protected Q_SLOTS:
    void _onStatusChanged(QQuickView::Status status);
    void _onQtQuitOrExit();
    /// Empties the window and the engine's caches, for a hot-reload service.
    void _onHotReloadClearingQml();
    /// Empties the window and the caches, then loads the same source again.
    void _onHotReloadReloaded();
    void _onSystemWake();

private:
    void _prepareEngine();
    /// Called at each transition to Ready; does nothing here.
    virtual void _onSourceLoaded();
};

#endif // TARNELAPPLICATIONWINDOW_H
