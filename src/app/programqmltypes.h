#ifndef PROGRAMQMLTYPES_H
#define PROGRAMQMLTYPES_H

/**
 * @brief Registers the program's QML module "OrvalinkTarnel" 1.0: the singletons
 * Tarnel, TarnelPreferences, TarnelUpdater and ApplicationUtils (process-wide
 * instances, never owned by an engine) and the creatable type CorvantaNewsReader.
 *
 * The framework's QML (log windows, the canvas, extension windows) reads these
 * singletons too, so every host of that QML, tests included, registers them
 * through this function, after the framework's own types. Later calls do nothing.
 * GUI thread; needs the application object first.
 */
void registerProgramQmlTypes();

#endif // PROGRAMQMLTYPES_H
