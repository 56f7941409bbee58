/*
 * Wraps a plug-in that is already linked in, so loading and unloading only switch the loaded flag
 * and no library is opened. The record is kept only if its metadata is accepted, and instance()
 * hands out the object only while the flag is set.
 */
#include "staticplugininfo.h"

#include <QDebug>

StaticPluginInfo::StaticPluginInfo(const QStaticPlugin& plugin, QObject* parent)
    : PluginInfo(false, parent)
{
    // An unsupported linked-in plug-in is not ours to mention.
    if (_readMetaData(plugin.metaData()))
        _plugins.append(plugin);
}


StaticPluginInfo::~StaticPluginInfo() = default;


// The caller owns the returned descriptor.
StaticPluginInfo* StaticPluginInfo::fromStaticPlugin(const QStaticPlugin& plugin)
{
    auto* info = new StaticPluginInfo(plugin);
    if (info->isValidCandidate())
        return info;
    delete info;
    return nullptr;
}


bool StaticPluginInfo::load()
{
    // A second load() returns false, so true means that this call did the loading.
    if (!isValidCandidate() || isLoaded())
        return false;
    setisLoaded(true);
    return true;
}


bool StaticPluginInfo::unload()
{
    setisLoaded(false);
    return false;
}


QObject* StaticPluginInfo::instance()
{
    if (!isLoaded())
    {
        qWarning() << Q_FUNC_INFO << "warning: static plugin" << className() << "is not loaded";
        return nullptr;
    }
    if (_plugins.isEmpty())
        return nullptr;
    return _plugins.first().instance();
}
