#include "tarnelstartup.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QImageReader>
#include <QLocale>
#include <QLoggingCategory>
#include <QNetworkInformation>
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QSGRendererInterface>
#include <QStyleHints>
#include <QSurfaceFormat>

#include <clocale>
#include <cstring>
#include <optional>

#ifdef Q_OS_WIN
#include <QQmlFileSelector>
#endif

#include <orvalink.h>

#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/tarnelframework.h>
#include <ZqQuick/misc/zqqmlhotreloader.h>
#include <ZqQuick/misc/zqqmlutils.h>

#include "global/applicationrestarter.h"
#include "global/crashhandlers.h"
#include "global/tarnel.h"
#include "global/tarnelapplication.h"
#include "global/tarnelupdater.h"
#include "programqmltypes.h"


const char* const TarnelStartup::ORGANIZATION_NAME = "Corvanta";
const char* const TarnelStartup::ORGANIZATION_DOMAIN = "corvanta.com";
const char* const TarnelStartup::APPLICATION_NAME = "Orvalink Tarnel";
const char* const TarnelStartup::APPLICATION_VERSION = "4.1.0-233";
const char* const TarnelStartup::LOGS_FOLDER_NAME = "logs";

namespace {

// Every Qt message goes into the Orvalink log (file, console); nothing is chained.
void s_tarnelStartupMessageOutput(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    orv_log_level_t level = ORV_LOG_INFO;
    switch (type) {
    case QtDebugMsg:
        level = ORV_LOG_DEBUG;
        break;
    case QtInfoMsg:
        level = ORV_LOG_INFO;
        break;
    case QtWarningMsg:
        level = ORV_LOG_WARN;
        break;
    case QtCriticalMsg:
        level = ORV_LOG_ERROR;
        break;
    case QtFatalMsg:
        level = ORV_LOG_FATAL;
        break;
    default:
        return;
    }
    const QByteArray text = message.toLocal8Bit();
    orv_log(level, "orvMessageOutput", "%s (%s:%u, %s)", text.constData(), context.file ? context.file : "",
            static_cast<unsigned int>(context.line), context.function ? context.function : "");
}

// The Qt Quick graphics API named (case ignored) on the command line; none for another name.
std::optional<QSGRendererInterface::GraphicsApi> s_tarnelStartupGraphicsApi(const QString& name)
{
    struct Entry
    {
        const char* name;
        QSGRendererInterface::GraphicsApi api;
    };
    static const Entry entries[] = {
        {"Software", QSGRendererInterface::Software},
        {"OpenVG", QSGRendererInterface::OpenVG},
        {"OpenGL", QSGRendererInterface::OpenGL},
        {"Direct3D11", QSGRendererInterface::Direct3D11},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        {"Direct3D12", QSGRendererInterface::Direct3D12},
#endif
        {"Vulkan", QSGRendererInterface::Vulkan},
        {"Metal", QSGRendererInterface::Metal},
    };
    for (const Entry& entry : entries) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.api;
    }
    return std::nullopt;
}

// The stored text renderer as a Qt Quick render type; one this Qt does not have falls back to Qt's own.
QQuickWindow::TextRenderType s_tarnelStartupTextRenderType(int stored)
{
    switch (stored) {
    case TextRendererSetting::NATIVE:
        return QQuickWindow::NativeTextRendering;
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    case TextRendererSetting::CURVE:
        return QQuickWindow::CurveTextRendering;
#endif
    default:
        return QQuickWindow::QtTextRendering;
    }
}

// The program's command line: its options and the parser that reads them.
struct TarnelStartupCommandLine
{
    QCommandLineParser parser;
    const QCommandLineOption graphicsApiOption{
        {QStringLiteral("g"), QStringLiteral("graphicsapi")},
        QCoreApplication::translate("TarnelStartup", "Requests the specified graphics api."),
        QCoreApplication::translate("TarnelStartup", "Graphics API (Direct3D11, OpenGL, Metal, etc.)")};
    const QCommandLineOption antialiasingOption{{QStringLiteral("a"), QStringLiteral("antialiasing")},
                                                QCoreApplication::translate("TarnelStartup", "Antialiasing samples"),
                                                QCoreApplication::translate("TarnelStartup", "0 (disabled), 2, 4, etc.")};
    const QCommandLineOption deviceOption{{QStringLiteral("d"), QStringLiteral("device")},
                                          QCoreApplication::translate("TarnelStartup", "Network device"),
                                          QCoreApplication::translate("TarnelStartup", "device")};
    const QCommandLineOption portOption{{QStringLiteral("p"), QStringLiteral("port")},
                                        QCoreApplication::translate("TarnelStartup", "Network port"),
                                        QCoreApplication::translate("TarnelStartup", "port")};
    const QCommandLineOption safeOption{QStringLiteral("safe"),
                                        QCoreApplication::translate("TarnelStartup", "Safe mode")};

    TarnelStartupCommandLine()
    {
        parser.setApplicationDescription(QCoreApplication::translate("TarnelStartup", "Orvalink Tarnel"));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(graphicsApiOption);
        parser.addOption(antialiasingOption);
        parser.addOption(deviceOption);
        parser.addOption(portOption);
        parser.addOption(safeOption);
        parser.addPositionalArgument(QStringLiteral("file"),
                                     QCoreApplication::translate("TarnelStartup", "File to open"));
    }
};

// The main window's first size (the QML's) bounded by its screen's available
// geometry: a window larger than its screen hides its right and bottom. A window
// that had to shrink is placed at the top-left of the available area.
void s_tarnelStartupFitWindowsToTheirScreens(const QQmlApplicationEngine& engine)
{
    for (QObject* root : engine.rootObjects()) {
        auto* window = qobject_cast<QWindow*>(root);
        QScreen* screen = (window != nullptr) ? window->screen() : nullptr;
        if (screen == nullptr)
            continue;
        const QRect available = screen->availableGeometry();
        if (available.isEmpty())
            continue;
        window->setMinimumSize(window->minimumSize().boundedTo(available.size()));
        const QSize size = window->size();
        const QSize bounded = size.boundedTo(available.size());
        if (bounded == size)
            continue;
        qInfo() << "Main window bounded to the available geometry of its screen" << available;
        window->resize(bounded);
        window->setFramePosition(available.topLeft());
    }
}

void s_tarnelStartupSetApplicationNames()
{
    // The names select the settings store: before the first settings access.
    QCoreApplication::setOrganizationName(QLatin1String(TarnelStartup::ORGANIZATION_NAME));
    QCoreApplication::setOrganizationDomain(QLatin1String(TarnelStartup::ORGANIZATION_DOMAIN));
    QCoreApplication::setApplicationName(QLatin1String(TarnelStartup::APPLICATION_NAME));
    QCoreApplication::setApplicationVersion(QLatin1String(TarnelStartup::APPLICATION_VERSION));
}

// A command line that asks for the help or the version is answered before the GUI
// application exists: it needs no display. The parser prints and ends the process
// (0, or 1 for an option it does not know). Other command lines are read once the
// GUI application took its own options (-platform, -style...) out of them.
void s_tarnelStartupAnswerWithoutDisplay(int& argc, char** argv)
{
    static const char* const answered[] = {"-h", "--help", "-?", "--help-all", "-v", "--version"};
    bool asked = false;
    for (int i = 1; i < argc && !asked; ++i) {
        for (const char* option : answered)
            asked = asked || (std::strcmp(argv[i], option) == 0);
    }
    if (!asked)
        return;
    QCoreApplication application(argc, argv);
    s_tarnelStartupSetApplicationNames();
    TarnelStartupCommandLine commandLine;
    commandLine.parser.process(application);
}

} // namespace


QString TarnelStartup::fileToOpen(const QStringList& positionalArguments)
{
    if (positionalArguments.isEmpty())
        return QString();
    const QLatin1Char quote('\'');
    QString file = positionalArguments.first();
    // A shell splits a single-quoted path with blanks into several arguments.
    if (file.startsWith(quote) && positionalArguments.size() > 1 && positionalArguments.last().endsWith(quote))
        file = positionalArguments.join(QLatin1Char(' '));
    static const QRegularExpression quoted(QStringLiteral("^'(.*)'$"));
    const QRegularExpressionMatch match = quoted.match(file);
    if (match.hasMatch())
        file = match.captured(1);
    return file;
}


QString TarnelStartup::logFilePath()
{
    return TarnelSettings::instance().orvalinkDirectoryPath() + QLatin1Char('/') + QLatin1String(LOGS_FOLDER_NAME)
           + QLatin1Char('/') + QLatin1String(APPLICATION_NAME) + QStringLiteral("_v4.log");
}


int TarnelStartup::run(int& argc, char** argv, const QUrl& mainQmlUrl, const BeforeEventLoopHook& beforeEventLoop)
{
    // Process set-up, before anything may print.
    std::setlocale(LC_ALL, "");
    QLoggingCategory::setFilterRules(QStringLiteral("qt.scenegraph.general = true\nqt.rhi.general = true"));
    qInstallMessageHandler(&s_tarnelStartupMessageOutput);
    QGuiApplication::styleHints()->setTabFocusBehavior(Qt::TabFocusAllControls);

    s_tarnelStartupAnswerWithoutDisplay(argc, argv);
    TarnelApplication application(argc, argv);
    s_tarnelStartupSetApplicationNames();
    // Compiled QML of another build (an upgrade keeping the version, a
    // rebuilt plug-in) is never taken: the plug-ins count as part of the build.
    ZqQmlUtils::useDiskCacheOfThisBuild(PluginManager::libraryFilesUnder(PluginManager::defaultPluginPath()));

    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    QLocale::setDefault(locale);

    orv_set_command_line_from_args(argc, const_cast<const char**>(argv));
    orv_agent_set_name(APPLICATION_NAME);
    orv_log_set_console(true);
    orv_log_set_file(true, logFilePath().toLocal8Bit().constData());
    orv_log_set_console_level(ORV_LOG_INFO);
    orv_net_raise_sockets_limit();

    QImageReader::setAllocationLimit(IMAGE_ALLOCATION_LIMIT_MB);
    const int allocationLimit = QImageReader::allocationLimit();
    if (allocationLimit == IMAGE_ALLOCATION_LIMIT_MB)
        qInfo() << "QImage allocation limit initialized by default to" << allocationLimit << "megabytes";
    else
        qInfo() << "QImage allocation limit overridden by environment variable 'QT_IMAGEIO_MAXALLOC' set to"
                << allocationLimit << "megabytes";

    CrashHandlers::install();

    TarnelSettings& settings = TarnelSettings::instance();
    settings.checkValues();

    TarnelStartupCommandLine commandLine;
    QCommandLineParser& parser = commandLine.parser;
    const QCommandLineOption& graphicsApiOption = commandLine.graphicsApiOption;
    const QCommandLineOption& antialiasingOption = commandLine.antialiasingOption;
    const QCommandLineOption& deviceOption = commandLine.deviceOption;
    const QCommandLineOption& portOption = commandLine.portOption;
    const QCommandLineOption& safeOption = commandLine.safeOption;
    // Help, version and errors end the process here, as the parser does.
    parser.process(QCoreApplication::arguments());

    const bool safeMode = parser.isSet(safeOption);
    if (safeMode)
        qInfo() << "Safe mode enabled";

    const QStringList positionalArguments = parser.positionalArguments();
    if (!positionalArguments.isEmpty()) {
        // Nobody listens yet: the controller takes the request once the main window has loaded.
        application.setPendingOpenFileRequest(QUrl::fromLocalFile(fileToOpen(positionalArguments)));
    }

    Analytics::instance().init();

    if (parser.isSet(graphicsApiOption)) {
        if (const auto api = s_tarnelStartupGraphicsApi(parser.value(graphicsApiOption)))
            QQuickWindow::setGraphicsApi(*api);
    }

    NetworkConfiguration& network = NetworkConfiguration::instance();
    bool deviceAvailable = false;
    if (parser.isSet(deviceOption)) {
        const QString device = parser.value(deviceOption);
        deviceAvailable = network.networkDeviceIsAvailable(device);
        if (deviceAvailable)
            network.setcurrentNetworkDevice(device);
    }
    if (parser.isSet(portOption)) {
        // A text that is no port (a negative number included) gives 0.
        network.setcurrentPort(parser.value(portOption).toUInt(nullptr, 10));
    }
    const bool autoconnect = deviceAvailable && parser.isSet(portOption);
    Tarnel& tarnel = Tarnel::instance();
    tarnel.setautoconnect(autoconnect);

    const QString storedVersion = settings.applicationVersion();
    const QString currentVersion = QLatin1String(APPLICATION_VERSION);
    const bool versionChanged = storedVersion != currentVersion;
    // Nothing stored before: the loaded view shows the example system.
    tarnel.setfirstStart(storedVersion.isEmpty());
    if (versionChanged) {
        qInfo().noquote() << QStringLiteral("Application version has changed from '") + storedVersion
                                 + QStringLiteral("' to '") + currentVersion + QLatin1Char('\'');
        settings.setapplicationVersion(currentVersion);
    }
    if (versionChanged || safeMode) {
        qInfo() << "QML cache might be incompatible: clearing QML cache";
        ZqQmlUtils::instance().clearCache();
    }

    int samples = settings.antialiasingSamples();
    if (parser.isSet(antialiasingOption)) {
        const int requested = qMax(1, parser.value(antialiasingOption).toInt());
        if (requested != samples) {
            settings.setantialiasingSamples(static_cast<AntialiasingSetting::Value>(requested));
            samples = requested;
        }
    }
    QSurfaceFormat surfaceFormat;
    surfaceFormat.setSamples(samples);
    QSurfaceFormat::setDefaultFormat(surfaceFormat);
    qInfo().noquote() << "Using MSAA" << QStringLiteral("%1x").arg(QSurfaceFormat::defaultFormat().samples())
                      << "(required value is" << samples << ")";

    const QQuickWindow::TextRenderType currentTextRenderType = QQuickWindow::textRenderType();
    const int storedTextRenderer = settings.textRenderer();
    if (storedTextRenderer == static_cast<int>(currentTextRenderType)) {
        qInfo().noquote() << QStringLiteral("Using default text renderer (")
                                 + TextRendererSetting::instance().enumToString(currentTextRenderType)
                                 + QLatin1Char(')');
    } else {
        QQuickWindow::setTextRenderType(s_tarnelStartupTextRenderType(storedTextRenderer));
        qInfo().noquote() << QStringLiteral("Using text renderer (")
                                 + TextRendererSetting::instance().enumToString(QQuickWindow::textRenderType())
                                 + QLatin1Char(')');
    }

    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlApplicationEngine engine;
    TarnelFramework::instance().init(&engine);
    registerProgramQmlTypes();

#ifdef Q_OS_WIN
    // The native menu-bar variant; elsewhere the portable menu bar is used.
    QQmlFileSelector fileSelector(&engine);
    fileSelector.setExtraSelectors({QStringLiteral("windowsnativemenubar")});
#endif

    ZqQmlHotReloader& hotReloader = ZqQmlHotReloader::instance();
    hotReloader.setengine(&engine);
    hotReloader.seturl(QUrl(QStringLiteral("qrc:/qml/Main/Content.qml")));

    TarnelUpdater& updater = TarnelUpdater::instance();
    bool blockingUpdateCheckSkipped = false;
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)
        && (QNetworkInformation::instance()->reachability() == QNetworkInformation::Reachability::Unknown
            || QNetworkInformation::instance()->reachability() == QNetworkInformation::Reachability::Disconnected)) {
        qInfo() << "Device may have no connectivity at all: skipping blocking initial update check";
        blockingUpdateCheckSkipped = true;
    } else {
        qInfo() << "Checking for updates...";
        if (updater.blockingCheckForUpdates(false))
            qInfo() << "=> A new update is available";
        else
            qInfo() << "=> Application is up to date";
    }
    updater.startAutomaticUpdateChecks(AUTOMATIC_UPDATE_CHECKS_INTERVAL_MS);

    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &application,
        [mainQmlUrl, blockingUpdateCheckSkipped](QObject* object, const QUrl& url) {
            if (object == nullptr && url == mainQmlUrl) {
                QCoreApplication::exit(-1);
                return;
            }
            if (blockingUpdateCheckSkipped) {
                qInfo() << "Performing asynchronous updates check in background after main QML object creation...";
                TarnelUpdater::instance().checkForUpdates(false);
            }
        },
        Qt::QueuedConnection);
    QObject::connect(
        &engine, &QQmlEngine::warnings, &engine,
        [](const QList<QQmlError>& warnings) {
            for (const QQmlError& warning : warnings)
                qWarning().noquote() << warning.toString();
        },
        Qt::DirectConnection);

    engine.load(mainQmlUrl);
    s_tarnelStartupFitWindowsToTheirScreens(engine);

    if (autoconnect && positionalArguments.isEmpty()) {
        // The flag stays set: a file the start opens of itself (the first start's
        // example, the last session, a recovered system) replaces the system and
        // stops the connection; the controller connects again once it is open.
        qInfo() << "Autoconnect to orvalink using CLI network arguments";
        network.connectToOrvalink();
    }

    qInfo().noquote() << "Starting" << QLatin1String(APPLICATION_NAME) << QLatin1String(APPLICATION_VERSION)
                      << "with processID" << QCoreApplication::applicationPid();

    if (beforeEventLoop)
        beforeEventLoop(engine);
    const int exitCode = ApplicationRestarter::restartOrExit(QCoreApplication::exec());

    qInfo() << "Quitting application with exit code" << exitCode;
    if (ApplicationRestarter::isRestartingForUpdate()) {
        if (updater.startUpdaterInBackground())
            qInfo() << "Updater process started";
        else
            qCritical() << "Updater process could not start!";
    } else {
        updater.stopAutomaticUpdateChecks();
    }
    Analytics::instance().applicationExit(exitCode);
    tarnel.clearDataBeforeApplicationExit();

    // The file selector, the engine, the surface format, the parser and the
    // application object go in reverse order of creation as the scope ends.
    return exitCode;
}
