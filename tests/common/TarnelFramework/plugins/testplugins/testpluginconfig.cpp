/*
 * Keeps the settings and the recorded events in two function-local statics, each built on first
 * use, which the functions share without locking.
 */
#include "testpluginconfig.h"

#include <QHash>

namespace {

QHash<QString, QVariant>& s_testPluginConfigValues()
{
    static QHash<QString, QVariant> values;
    return values;
}


QStringList& s_testPluginConfigRecords()
{
    static QStringList records;
    return records;
}

} // namespace

void TestPluginConfig::clear()
{
    s_testPluginConfigValues().clear();
    s_testPluginConfigRecords().clear();
}


void TestPluginConfig::set(const QString& pluginId, const QString& key, const QVariant& value)
{
    // Plug-in "p" and key "index" make the entry "p/index"; setting it again replaces the value.
    s_testPluginConfigValues().insert(pluginId + QLatin1Char('/') + key, value);
}


QVariant TestPluginConfig::value(const QString& pluginId, const QString& key, const QVariant& defaultValue)
{
    return s_testPluginConfigValues().value(pluginId + QLatin1Char('/') + key, defaultValue);
}


void TestPluginConfig::record(const QString& event)
{
    s_testPluginConfigRecords().append(event);
}


QStringList TestPluginConfig::takeRecords()
{
    QStringList records;
    // The swap leaves the shared list empty, so each event is handed out once.
    records.swap(s_testPluginConfigRecords());
    return records;
}
