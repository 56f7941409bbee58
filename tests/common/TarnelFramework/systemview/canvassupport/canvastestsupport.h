#ifndef CANVASTESTSUPPORT_H
#define CANVASTESTSUPPORT_H

class QQmlEngine;
class QString;

/**
 * @brief How the canvas tests prepare their QML engines: the first one as the program's
 * main engine, through the framework's init (every module's types, singletons and files,
 * under the names the program uses), every later one as a further engine of the program.
 * Only MutableIOConnectionPoint, a file of the canvas's own folder, is added for the tests
 * that declare it. Tests that read the program's own singletons ("Tarnel",
 * "ApplicationUtils") also call the program's registerProgramQmlTypes().
 *
 * Also the common set-up and clean-up of the canvas tests with plug-ins.
 */
namespace CanvasTestSupport {

/// Registers the types, once per process (through a main engine of its own when no engine
/// was prepared yet); later calls do nothing.
void registerTypes();

/// The first engine of the process gets the framework's init, every later one its extension
/// (component library services, icon-font images).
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
