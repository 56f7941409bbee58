#include "zqsettings.h"

#include <ZqQuick/zqquickgeneral.h>

namespace {

// Checked before QSettings is built: an empty path would silently fall back
// to a settings file nobody asked for.
const QString& s_checkedFirstPath(const QString& filePath)
{
    if (filePath.isEmpty())
        qFatal("The first instance of ZqSettings::Instance() must have a valid file path !");
    return filePath;
}

} // namespace

ZqSettings::ZqSettings(const QString& filePath)
    : QSettings(s_checkedFirstPath(filePath), QSettings::IniFormat, nullptr)
{
    qCInfo(ZqQuickGeneral) << "New Zq Settings file at:" << filePath;
}

ZqSettings& ZqSettings::Instance(const QString& filePath)
{
    static ZqSettings settings(filePath);
    return settings;
}
