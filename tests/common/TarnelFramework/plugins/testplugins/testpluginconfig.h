#ifndef TESTPLUGINCONFIG_H
#define TESTPLUGINCONFIG_H

#include <QString>
#include <QStringList>
#include <QVariant>

#if defined(TESTPLUGINCONFIG_LIBRARY)
#define TESTPLUGINCONFIG_EXPORT Q_DECL_EXPORT
#else
#define TESTPLUGINCONFIG_EXPORT Q_DECL_IMPORT
#endif

/**
 * @brief What the test tells its plug-in libraries before loading them, and what
 * they tell back: each plug-in reads its settings under its own identifier, and
 * the extensions record the notifications they receive.
 */
namespace TestPluginConfig {

TESTPLUGINCONFIG_EXPORT void clear();
TESTPLUGINCONFIG_EXPORT void set(const QString& pluginId, const QString& key, const QVariant& value);
TESTPLUGINCONFIG_EXPORT QVariant value(const QString& pluginId, const QString& key, const QVariant& defaultValue = {});

TESTPLUGINCONFIG_EXPORT void record(const QString& event);
TESTPLUGINCONFIG_EXPORT QStringList takeRecords();

} // namespace TestPluginConfig

#endif // TESTPLUGINCONFIG_H
