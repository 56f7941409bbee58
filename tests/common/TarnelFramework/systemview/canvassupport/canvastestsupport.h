#ifndef CANVASTESTSUPPORT_H
#define CANVASTESTSUPPORT_H

class QQmlEngine;
class QString;

/**
 * @brief What the canvas tests register in their QML engines: the canvas's native
 * types and QML files under the module names the framework gives them
 * ("Tarnel.SystemView" and its sub-modules), the singletons the canvas QML reads
 * (real objects, with native ownership), the enums and UI settings the theme reads,
 * the component library, and the sketch kit, fonts and effect files that the bars use.
 *
 * Only real types are registered. Each canvas area adds its own types here as it
 * comes; the whole goes away once the framework's system-view module registers them.
 */
namespace CanvasTestSupport {

/// Registers the types, once per process; later calls do nothing.
void registerTypes();

/// registerTypes(), then the component library's engine services on @p engine.
void initEngine(QQmlEngine* engine);

/// What a canvas test with plug-ins does before its first engine: the process's settings in
/// @p settingsFolder, cleared, the test's organisation and @p applicationName, usage tracking off,
/// and the plug-ins of the manager's folders (and @p extraPluginFolder when given) loaded.
void prepareApplicationWithPlugins(const QString& settingsFolder, const QString& applicationName,
                                   const QString& extraPluginFolder);

/// Empties the undo stack, the manager and the current document, then unloads the plug-ins.
void cleanUpApplicationWithPlugins();

} // namespace CanvasTestSupport

#endif // CANVASTESTSUPPORT_H
