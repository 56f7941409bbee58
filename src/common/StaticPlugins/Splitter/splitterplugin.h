#ifndef SPLITTERPLUGIN_H
#define SPLITTERPLUGIN_H

#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The splitter tool: the small disc placed on a link to fan one output
 * out to several inputs. The system view creates splitters itself for the
 * splits between agents.
 *
 * Linked into the framework as a static plug-in. Gives each splitter instance
 * a SplitterController, which the instance owns. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SplitterPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid FILE "splitterplugin.json")

public:
    /// Sets the toolbar entry and the QML item, and registers SplitterController in QML ("Splitter" 1.0).
    explicit SplitterPlugin(QObject* parent = nullptr);
    ~SplitterPlugin() override;

    /// "com.orvalink.tarnel.tool.splitter".
    QString uuid() const override;

protected:
    /// A new controller of @p instance (not null), without parent.
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override;

private:
    Q_DISABLE_COPY_MOVE(SplitterPlugin)
};

#endif // SPLITTERPLUGIN_H
