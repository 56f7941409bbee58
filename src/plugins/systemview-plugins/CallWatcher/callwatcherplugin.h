#ifndef CALLWATCHERPLUGIN_H
#define CALLWATCHERPLUGIN_H

#include "callwatcher_export.h"

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

#include "tarnelclass.h"

/**
 * @brief The "Service Observer" tool, a plug-in library that the plug-in
 * manager loads from the "plugins" folder: a box placed on a system view that
 * records the service calls of one agent, or of the program, and exports them
 * as CSV.
 *
 * Its constructor registers the QML module "CallWatcherManager" 1.0. It holds
 * the one TarnelClass entry standing for the program, in a one-item list that
 * every controller it creates shows before the view's agents. GUI thread only.
 */
class CALLWATCHER_EXPORT CallWatcherPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid FILE "callwatcherplugin.json")

public:
    explicit CallWatcherPlugin(QObject* parent = nullptr);
    ~CallWatcherPlugin() override;

    /// "com.orvalink.tarnel.tool.serviceobserver".
    QString uuid() const override;

    /// The list holding the program's entry, exactly one item.
    ZqCustomItemListModel<TarnelClass>* fakeTarnelList() { return &_fakeTarnelList; }
    ZqCustomItemListModel<TarnelClass>& fakeTarnelListAsReference() { return _fakeTarnelList; }

protected:
    /// A new CallWatcherManager of @p instance (not null), without parent.
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override;

private:
    Q_DISABLE_COPY_MOVE(CallWatcherPlugin)

    // Declared first: the list is destroyed before the entry it holds.
    TarnelClass _fakeTarnel;
    ZqCustomItemListModel<TarnelClass> _fakeTarnelList;
};

#endif // CALLWATCHERPLUGIN_H
