#ifndef TARNELMODULEQWIDGETPLUGIN_H
#define TARNELMODULEQWIDGETPLUGIN_H

#include <TarnelFramework/plugins/abstracttarnelmoduleplugin.h>
#include <TarnelFramework/plugins/tarnelmoduleqwidgetwindow.h>

/// Base of the Qt Widgets extensions: each window is a TarnelModuleQWidgetWindow of the extension's (createWindow()).
class TARNELFRAMEWORK_EXPORT TarnelModuleQWidgetPlugin : public AbstractTarnelModulePlugin
{
    Q_OBJECT

public:
    explicit TarnelModuleQWidgetPlugin(QObject* parent = nullptr);
    ~TarnelModuleQWidgetPlugin() override;

    /// A new window, not yet shown; null when none can be made.
    virtual TarnelModuleQWidgetWindow* createWindow(bool isPrimary) = 0;

protected:
    AbstractTarnelModuleViewInstance* _createViewInstance(bool isPrimary) override;
};

#endif // TARNELMODULEQWIDGETPLUGIN_H
