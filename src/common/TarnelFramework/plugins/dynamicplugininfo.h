#ifndef DYNAMICPLUGININFO_H
#define DYNAMICPLUGININFO_H

#include <QPluginLoader>

#include <TarnelFramework/plugins/plugininfo.h>

/**
 * @brief Descriptor of a plug-in library file. Unloading the library deletes
 * its plug-in object; a descriptor deleted while loaded leaves the library
 * loaded until the process ends.
 */
class TARNELFRAMEWORK_EXPORT DynamicPluginInfo : public PluginInfo
{
    Q_OBJECT

public:
    explicit DynamicPluginInfo(const QString& filePath, QObject* parent = nullptr);
    ~DynamicPluginInfo() override;

    /// A descriptor without parent when @p filePath is a valid candidate, else null.
    static DynamicPluginInfo* fromFile(const QString& filePath);

    bool load() override;
    bool unload() override;
    QObject* instance() override;

private:
    QPluginLoader _loader;
};

#endif // DYNAMICPLUGININFO_H
