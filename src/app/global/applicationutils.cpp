/*
 * Gathers build facts and link addresses once, in the constructor of a function-local static, and
 * serves them to C++ and QML alike. The build time is parsed from compiler macros and the
 * addresses are copied from the settings, so the getters for these return stored members. Version
 * getters mix compile-time macros with values asked of the loaded libraries, which may differ.
 */
#include "applicationutils.h"

#include <QJSEngine>
#include <QLocale>
#include <QTime>

#include <orvalink.h>

#include <TarnelFramework/global/tarnelsettings.h>


ApplicationUtils& ApplicationUtils::instance()
{
    static ApplicationUtils utils;
    return utils;
}


QObject* ApplicationUtils::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}


ApplicationUtils::ApplicationUtils(QObject* parent)
    : QObject(parent)
{
    // The instance is a static without a parent; an engine that took ownership of it would delete
    // memory that was never allocated with new.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // __DATE__ pads a one-digit day with a blank ("Dec  3 2026").
    const QDate date = QLocale(QStringLiteral("en_US"))
                           .toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    // A compile time such as "09:05:07" matches this pattern directly.
    const QTime time = QTime::fromString(QString::fromLatin1(__TIME__).simplified(), QStringLiteral("hh:mm:ss"));
    _buildDateTime = QDateTime(date, time, Qt::LocalTime);

    const TarnelSettings& settings = TarnelSettings::instance();
    _documentationUrl = settings.documentationUrl();
    _releaseNotesUrl = settings.releaseNotesUrl();
    _makerUrl = settings.makerUrl();
    _supportAddress = settings.supportAddress();
}


ApplicationUtils::~ApplicationUtils() = default;


bool ApplicationUtils::isDebug() const
{
#ifdef QT_DEBUG
    return true;
#else
    return false;
#endif
}


QString ApplicationUtils::qtBuildVersion() const
{
    return QStringLiteral(QT_VERSION_STR);
}


QString ApplicationUtils::qtRuntimeVersion() const
{
    return QString::fromLatin1(qVersion());
}


QString ApplicationUtils::orvalinkVersion() const
{
    return QStringLiteral("%1.%2.%3").arg(ORVALINK_VERSION_MAJOR).arg(ORVALINK_VERSION_MINOR).arg(ORVALINK_VERSION_PATCH);
}


QString ApplicationUtils::orvalinkProtocol() const
{
    return QString::number(orv_protocol());
}
