#ifndef TARNELMODULEQWIDGETWINDOW_H
#define TARNELMODULEQWIDGETWINDOW_H

#include <QMainWindow>
#include <QVariantList>

#include <TarnelFramework/tarnelframework_export.h>

class QCloseEvent;

/**
 * @brief Base of the windows of Qt Widgets extensions.
 *
 * Before closing it emits closing(), whose receivers may refuse by ignoring the
 * event; an accepted close deletes the window later. The opening and life-cycle
 * operations do nothing by default. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT TarnelModuleQWidgetWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit TarnelModuleQWidgetWindow(QWidget* parent = nullptr);
    ~TarnelModuleQWidgetWindow() override;

    /// The extension was opened, or opened again, on this window with @p object and @p customArguments.
    virtual void onOpened(QObject* object, const QVariantList& customArguments);
    virtual void onApplicationAboutToQuit();
    virtual void onApplicationCrashed();
    virtual void onApplicationKilled();
    virtual void onSystemSleep();
    virtual void onSystemWake();

Q_SIGNALS:
    /// The window is about to close; a receiver refuses with event->ignore().
    void closing(QCloseEvent* event);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Q_DISABLE_COPY_MOVE(TarnelModuleQWidgetWindow)
};

#endif // TARNELMODULEQWIDGETWINDOW_H
