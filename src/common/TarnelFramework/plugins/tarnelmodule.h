#ifndef TARNELMODULE_H
#define TARNELMODULE_H

#include <QObject>
#include <QVariantList>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The native logic behind one window of a Qt Quick extension.
 *
 * Created by the extension (TarnelModulePlugin::createTarnelModule) for each new
 * window and owned by that window; its QML reaches it through the root item's
 * `tarnelModule`. Every operation does nothing by default. Owned by C++; GUI
 * thread only.
 */
class TARNELFRAMEWORK_EXPORT TarnelModule : public QObject
{
    Q_OBJECT

public:
    explicit TarnelModule(QObject* parent = nullptr);
    ~TarnelModule() override;

    /// The extension was opened, or opened again, on this window with @p object and @p customArguments.
    virtual void onOpened(QObject* object, const QVariantList& customArguments);
    virtual void onApplicationAboutToQuit();
    virtual void onApplicationCrashed();
    virtual void onApplicationKilled();
    virtual void onSystemSleep();
    virtual void onSystemWake();

Q_SIGNALS:
    /// Asks the window showing this module to close (on the next event-loop turn).
    void closeWindow();

private:
    Q_DISABLE_COPY_MOVE(TarnelModule)
};

#endif // TARNELMODULE_H
