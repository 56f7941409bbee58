#ifndef ZQQUICKVIEW_H
#define ZQQUICKVIEW_H

#include <QQuickView>

#include <ZqQuick/zqquick_export.h>

class QCloseEvent;

/**
 * @brief Base of the application's secondary Qt Quick windows.
 *
 * The view owns its QML engine (also one handed to the constructor, which
 * becomes its child), prepares it for the component library, and turns
 * Qt.quit() and Qt.exit() of its QML into closing this one window: the
 * application keeps running and the exit code is ignored. A close that no
 * handler refused deletes the view (later, from the event loop), and the
 * engine with it.
 *
 * With hot reload, the view reloads its source whenever the process-wide
 * hot reloader reports a change and loads its QML through that reloader.
 *
 * Native ownership towards QML: no QML engine deletes a view. GUI thread
 * only.
 */
class ZQQUICK_EXPORT ZqQuickView : public QQuickView
{
    Q_OBJECT

public:
    ZqQuickView(QQmlEngine* engine, QWindow* parent, bool hotReload);
    explicit ZqQuickView(QWindow* parent = nullptr, bool hotReload = false);
    ~ZqQuickView() override;

    /// Sets @p url as source; same as setSource().
    void loadSource(const QUrl& url);

protected:
    /// Called each time the status becomes Ready; does nothing here.
    virtual void _onSourceLoaded();

    void closeEvent(QCloseEvent* event) override;

protected Q_SLOTS:
    void _onStatusChanged(QQuickView::Status status);
    void _onQtQuitOrExit();
    void _onHotReloadClearingQml();
    void _onHotReloadReloaded();

private:
    void _init();

    bool _hotReload = false;
};

#endif // ZQQUICKVIEW_H
