#ifndef CONFLICTSPLUGIN_H
#define CONFLICTSPLUGIN_H

#include <TarnelFramework/plugins/tarnelmoduleplugin.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The conflicts extension: a window per class instance and running
 * agent that reports the differences between the instance's library class and
 * the agent's definition, and applies those the user ticks to the library.
 *
 * Linked into the framework as a static plug-in. Not listed in the extensions
 * menu: the system view opens it (SystemViewManager::openConflicts). Several
 * windows can be open at once, each with its own ConflictsModule. Stores
 * nothing in the system file. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT ConflictsPlugin : public TarnelModulePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelModulePluginInterface_iid FILE "conflictsplugin.json")

public:
    /// Sets the window's QML and the menu settings, and registers the report's types
    /// in QML ("Tarnel.Conflicts" 1.0).
    explicit ConflictsPlugin(QObject* parent = nullptr);
    ~ConflictsPlugin() override;

    /// "com.orvalink.tarnel.extension.conflicts".
    QString uuid() const override;

    /// A new ConflictsModule, without parent, for a new window.
    TarnelModule* createTarnelModule(bool isPrimary) override;

private:
    Q_DISABLE_COPY_MOVE(ConflictsPlugin)
};

#endif // CONFLICTSPLUGIN_H
