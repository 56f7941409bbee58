#ifndef TARNELMODULEQUICKWINDOW_H
#define TARNELMODULEQUICKWINDOW_H

#include <QVariantList>
#include <QtQuick/private/qquickevents_p_p.h>

#include <TarnelFramework/plugins/tarnelmodule.h>
#include <TarnelFramework/ui/misc/tarnelapplicationwindow.h>

class TarnelModuleItem;

/**
 * @brief Window of a Qt Quick extension: shows the extension's root item
 * (a TarnelModuleItem) for one module object, which it owns.
 *
 * The root item's window settings are applied once it is loaded and followed
 * afterwards; the root item is asked before a close (closing()), except after
 * a quit (the item's quit(), or Qt.quit()/Qt.exit() of its QML). The module's
 * closeWindow() closes the window on the next event-loop turn. An accepted
 * close deletes the window later, and the module with it. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT TarnelModuleQuickWindow : public TarnelApplicationWindow
{
    Q_OBJECT

public:
    explicit TarnelModuleQuickWindow(TarnelModule* module, QWindow* parent = nullptr);
    ~TarnelModuleQuickWindow() override;

    /// May be null.
    TarnelModule* tarnelModule() const { return _tarnelModule; }

    // Passed on to the module, when there is one.
    void onOpened(QObject* object, const QVariantList& customArguments);
    void onApplicationAboutToQuit();
    void onApplicationCrashed();
    void onApplicationKilled();
    void onSystemSleep();
    void onSystemWake();

Q_SIGNALS:
    void tarnelModuleChanged();

protected:
    void settarnelModule(TarnelModule* module);

protected Q_SLOTS:
    void _onQuit();
    void _onClosing(QQuickCloseEvent* close);
    void _updateColor();
    void _updateTitle();
    void _updateMinimumSize();
    void _updateMaximumSize();
    void _updateWidth();
    void _updateHeight();
    void _updateHeader();
    void _updateFooter();
    void _updateMenuBar();

private Q_SLOTS:
    void _ontarnelModuleDestroyed(QObject* module);

private:
    Q_DISABLE_COPY_MOVE(TarnelModuleQuickWindow)

    void _onSourceLoaded() override;
    TarnelModuleItem* _rootItem() const;

    TarnelModule* _tarnelModule = nullptr;
};

#endif // TARNELMODULEQUICKWINDOW_H
