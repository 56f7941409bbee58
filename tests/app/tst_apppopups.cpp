// Quick tests of the program's popups: the preferences popup over the preferences
// facade and the news window, offscreen. The set-up registers the design kit and
// the framework's UI files the popups use, then the program's module; the settings
// live in a temporary folder, and links opened with the desktop's handler are
// recorded instead of opened.

#include <QDesktopServices>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQml/qqml.h>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/global/tarnelsettings.h>

#include "../common/TarnelFramework/uisketch/designkitregistration.h"
#include "programqmltypes.h"

// What the tests read beside the popups: the store and the links opened.
class AppPopupsTest : public QObject
{
    Q_OBJECT

public:
    static AppPopupsTest& instance()
    {
        static AppPopupsTest test;
        return test;
    }

    Q_INVOKABLE void clearSettings() { TarnelSettings::instance().clearSettings(); }
    Q_INVOKABLE bool storedOptIn() const { return TarnelSettings::instance().analyticsTrackingEnabled(); }
    Q_INVOKABLE int storedScreenshotFactor() const
    {
        return TarnelSettings::instance().value(TarnelSettings::KEY_SCREENSHOT_MULTIPLICATION_FACTOR, 1).toInt();
    }
    Q_INVOKABLE QStringList openedUrls() const { return _openedUrls; }
    Q_INVOKABLE void clearOpenedUrls() { _openedUrls.clear(); }

public Q_SLOTS:
    // The desktop's handler, as QDesktopServices calls it.
    void openUrl(const QUrl& url) { _openedUrls.append(url.toString()); }

private:
    QStringList _openedUrls;
};

class AppPopupsSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
        QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_apppopups"));
        for (const char* scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &AppPopupsTest::instance(), "openUrl");
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        Q_UNUSED(engine)
        registerDesignKitTestTypes();
        for (const char* name : {"ITooltip", "IText", "SunkenSwitch"}) {
            const QUrl url(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/%1.qml").arg(QLatin1String(name)));
            qmlRegisterType(url, "OrvalinkTarnel.UI", 1, 0, name);
        }
        registerProgramQmlTypes();
        qmlRegisterSingletonType<AppPopupsTest>("AppPopupsTest", 1, 0, "AppPopupsTest",
                                                [](QQmlEngine* qmlEngine, QJSEngine*) -> QObject* {
                                                    Q_UNUSED(qmlEngine)
                                                    QJSEngine::setObjectOwnership(&AppPopupsTest::instance(),
                                                                                  QJSEngine::CppOwnership);
                                                    return &AppPopupsTest::instance();
                                                });
    }

    void cleanupTestCase()
    {
        for (const char* scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

private:
    QTemporaryDir _settingsDir;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_apppopups, AppPopupsSetup)

#include "tst_apppopups.moc"
