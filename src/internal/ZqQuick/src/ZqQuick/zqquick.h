#ifndef ZQQUICK_H
#define ZQQUICK_H

#include <ZqQuick/zqquick_export.h>

class QQmlEngine;

/**
 * @brief Entry point of the component library: QML registration and engine
 * preparation.
 *
 * Static only. init() is called once with the application's engine before
 * any other QML registration of the program; every further engine that
 * shows the library's QML (secondary views, module windows) goes through
 * initializeEngine(). Registrations are process-wide and go to the modules
 * "ZqQuick" and "ZqQuick.Controls", version 1.0. GUI thread only.
 */
class ZQQUICK_EXPORT ZqQuick
{
public:
    /// Module name of the registered classes and of the base QML items.
    static constexpr const char* URI = "ZqQuick";
    static constexpr int MAJOR_VERSION = 1;

    ZqQuick() = delete;

    /**
     * @brief Registers every C++ type and QML file of the library.
     *
     * Keeps no flag: a second call registers everything again, which Qt
     * tolerates.
     */
    static void registerTypes();

    /// registerTypes(), then initializeEngine(@p engine). @p engine must
    /// not be null.
    static void init(QQmlEngine* engine);

    /**
     * @brief Adds to @p engine what the library's QML needs of an engine
     * (its image providers); the engine owns what is added.
     *
     * @p engine must not be null. Registrations are not repeated here, so
     * init() must have run once in the process.
     */
    static void initializeEngine(QQmlEngine* engine);

    /// Nothing to do: the library's QML files and images are resources that
    /// register themselves when the library is loaded. Kept for callers that
    /// initialise every library they link the same way.
    static void initResources();
};

#endif // ZQQUICK_H
