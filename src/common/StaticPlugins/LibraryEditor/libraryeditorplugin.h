#ifndef LIBRARYEDITORPLUGIN_H
#define LIBRARYEDITORPLUGIN_H

#include <TarnelFramework/plugins/tarnelmoduleqwidgetplugin.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The library editor extension: a window in which the user browses and
 * edits the library through the views of the loaded library plug-ins.
 *
 * Linked into the framework as a static plug-in. Several windows can be open;
 * the primary one has the left panel with the plug-in selector, secondary ones
 * show only the centre and open beside the active primary window's left panel,
 * 20 pixels lower, with its width less that panel. Not in the extensions menu:
 * the system view, the main window and the conflicts report open it. Stores
 * nothing in the system file. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT LibraryEditorPlugin : public TarnelModuleQWidgetPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelModulePluginInterface_iid FILE "libraryeditorplugin.json")

public:
    /// Sets the window settings and registers the window's QML types ("Tarnel.Library" 1.0).
    explicit LibraryEditorPlugin(QObject* parent = nullptr);
    ~LibraryEditorPlugin() override;

    /// (left panel width + 20, 20) of the active library window; the base's offset otherwise.
    QPoint secondaryWindowOffset() const override;
    bool overrideSizeOfSecondaryWindows() const override;
    /// The active library window's width less its left panel, and its height; the base's size otherwise.
    QSize secondaryWindowOverriddenSize() const override;

    /// A new LibraryEditorWindow without parent, owned by the caller; null in a process without QApplication.
    TarnelModuleQWidgetWindow* createWindow(bool isPrimary) override;

    /// "com.orvalink.tarnel.extension.library".
    QString uuid() const override;

private:
    Q_DISABLE_COPY_MOVE(LibraryEditorPlugin)

    static void _registerQmlTypes();
};

#endif // LIBRARYEDITORPLUGIN_H
