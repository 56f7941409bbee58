#ifndef STATICPLUGININFO_H
#define STATICPLUGININFO_H

#include <QList>
#include <QStaticPlugin>

#include <TarnelFramework/plugins/plugininfo.h>

/**
 * @brief Descriptor of a plug-in linked into the program and registered with Qt.
 * Loading only marks it loaded; its plug-in object outlives unload().
 */
class TARNELFRAMEWORK_EXPORT StaticPluginInfo : public PluginInfo
{
    Q_OBJECT

public:
    StaticPluginInfo(const QStaticPlugin& plugin, QObject* parent = nullptr);
    ~StaticPluginInfo() override;

    /// A descriptor without parent when @p plugin is a valid candidate, else null.
    static StaticPluginInfo* fromStaticPlugin(const QStaticPlugin& plugin);

    bool load() override;
    /// Clears isLoaded; the plug-in object stays alive. Returns false.
    bool unload() override;
    QObject* instance() override;

private:
    /// The plug-in record; empty for an invalid candidate.
    QList<QStaticPlugin> _plugins;
};

#endif // STATICPLUGININFO_H
