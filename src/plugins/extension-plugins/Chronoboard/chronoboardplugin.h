#ifndef CHRONOBOARDPLUGIN_H
#define CHRONOBOARDPLUGIN_H

#include <TarnelFramework/plugins/tarnelmoduleplugin.h>
#include <TarnelFramework/plugins/tarnelmodulepluginterface.h>

#include "chronoboard_export.h"

/**
 * @brief The "Events & Timeline" extension, a plug-in library that the plug-in
 * manager loads from the "plugins" folder: its entry in the modules menu, its
 * shortcut item and its timeline window, the timeline data of the system file
 * (under "chronoBoard"), and the timeline's part in the document's life cycle.
 *
 * Every timeline datum lives in the framework's Chronoboard singleton; the plug-in
 * saves and reads it, ties it to each new document's agents once that document is
 * installed, and stops the player when the document goes or the computer sleeps.
 * Its constructor registers the QML module "ChronoboardModule" 1.0. One object per
 * load of the library; GUI thread only.
 */
class CHRONOBOARD_EXPORT ChronoboardPlugin : public TarnelModulePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelModulePluginInterface_iid FILE "chronoboardplugin.json")
    Q_INTERFACES(TarnelModulePluginInterface)

public:
    explicit ChronoboardPlugin(QObject* parent = nullptr);
    ~ChronoboardPlugin() override;

    /// A new module view without parent; the window that shows it owns it.
    TarnelModule* createTarnelModule(bool isPrimary) override;

    /// "com.orvalink.tarnel.extension.chronoboard".
    QString uuid() const override;
    /// "chronoBoard".
    QString jsonTag() const override;
    /// The "events", "patterns" and "timelines" of the timeline data.
    QJsonObject exportToJson() const override;
    /// Replaces the timeline data by that of the document being read; problems go to @p errors.
    void loadFromJson(const QJsonObject& json, QList<JsonDocumentError>& errors) override;
    /// Ties the loaded timeline to the agents of the new document, gives it its default
    /// timeline when it has none and offers its agents to the editors.
    void onSystemDocumentReady() override;
    /// Stops the player, then empties the timeline data unless it was read for the
    /// document about to be installed.
    void onSystemDocumentCleared() override;
    /// Stops the player (waking does not restart it), then tells the windows.
    void onSystemSleep() override;

private:
    Q_DISABLE_COPY_MOVE(ChronoboardPlugin)

    // The document readers hand over the timeline of a new document before it is
    // installed (the old one is taken away after): that timeline must outlive the
    // clearing of the old document. Set by loadFromJson, dropped once a document is ready.
    bool _holdsIncomingTimeline = false;
};

#endif // CHRONOBOARDPLUGIN_H
