#include "dynamicplugininfo.h"

#include <QDebug>
#include <QJsonObject>

DynamicPluginInfo::DynamicPluginInfo(const QString& filePath, QObject* parent)
    : PluginInfo(true, parent)
{
    _setFilePath(filePath);
    _loader.setFileName(filePath);
    if (_loader.fileName().isEmpty())
    {
        qWarning() << Q_FUNC_INFO << "warning: can not open file" << filePath;
        return;
    }

    // Reads the metadata without loading the library. A file without any (empty,
    // damaged, not a Qt plug-in) is no plug-in of another kind: the loader says why.
    const QJsonObject metaData = _loader.metaData();
    if (metaData.isEmpty())
    {
        _readMetaData(metaData);
        qWarning() << Q_FUNC_INFO << "warning: plugin ignored - the file is not a loadable plugin:"
                   << _loader.errorString() << "file=" << filePath;
        return;
    }
    if (!_readMetaData(metaData))
        qInfo() << Q_FUNC_INFO << "warning: plugin ignored - IID is not supported (IID =" << iid() << ") file="
                << filePath;
}


DynamicPluginInfo::~DynamicPluginInfo() = default;


DynamicPluginInfo* DynamicPluginInfo::fromFile(const QString& filePath)
{
    auto* info = new DynamicPluginInfo(filePath);
    if (info->isValidCandidate())
        return info;
    delete info;
    return nullptr;
}


bool DynamicPluginInfo::load()
{
    if (!isValidCandidate())
    {
        qWarning() << Q_FUNC_INFO << "warning: can not load an invalid plugin (IID is not supported: IID=" << iid()
                   << ") file=" << filePath();
        return false;
    }
    if (isLoaded())
        return false;

    if (!_loader.load())
    {
        qCritical() << Q_FUNC_INFO << "error: could not load plugin" << filePath() << ":" << _loader.errorString();
        return false;
    }
    setisLoaded(true);
    return true;
}


bool DynamicPluginInfo::unload()
{
    if (!isLoaded())
        return false;
    if (!_loader.unload())
    {
        qCritical() << Q_FUNC_INFO << "error: failed to unload plugin" << filePath() << ":" << _loader.errorString();
        return false;
    }
    setisLoaded(false);
    return true;
}


QObject* DynamicPluginInfo::instance()
{
    if (!isLoaded())
    {
        qWarning() << Q_FUNC_INFO << "warning: plugin" << name() << "is not loaded - file=" << filePath();
        return nullptr;
    }
    return _loader.instance();
}
