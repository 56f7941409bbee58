// Quick tests of the system view theme singleton. The framework's start-up, which
// registers these types in the application, is not part of the test: the set-up
// registers the same types and files under the same module names.

#include <QtQml/qqml.h>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumentcolorusage.h>
#include <TarnelFramework/global/applicationtheme.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <TarnelFramework/systemview/systemviewutils.h>
#include <TarnelFramework/ui/misc/uisettings.h>

/// Lets the tests switch the application theme, which QML can only read.
class ThemeSwitcher : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void setTheme(int theme) { UISettings::instance().settheme(static_cast<ApplicationTheme::Value>(theme)); }
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        const QString enumReason = QStringLiteral("enum");
        qmlRegisterUncreatableType<IOValueType>("OrvalinkTarnel", 1, 0, "IOValueType", enumReason);
        qmlRegisterUncreatableType<SystemDocumentColor>("OrvalinkTarnel", 1, 0, "SystemDocumentColor", enumReason);
        qmlRegisterUncreatableType<SystemDocumentColorUsage>("OrvalinkTarnel", 1, 0, "SystemDocumentColorUsage",
                                                             enumReason);
        qmlRegisterUncreatableType<ApplicationTheme>("OrvalinkTarnel", 1, 0, "ApplicationTheme", enumReason);
        qmlRegisterSingletonType<UISettings>("OrvalinkTarnel.UI", 1, 0, "UISettings", &UISettings::qmlSingleton);
        qmlRegisterType<SystemViewThemePalette>("Tarnel.SystemView.impl", 1, 0, "SystemViewThemePalette");
        qmlRegisterSingletonType<SystemViewUtils>("Tarnel.SystemView.impl", 1, 0, "SystemViewUtils",
                                                  &SystemViewUtils::qmlSingleton);
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Tarnel/SystemView/SystemViewTheme.qml")),
                                 "Tarnel.SystemView", 1, 0, "SystemViewTheme");
        engine->rootContext()->setContextProperty(QStringLiteral("themeSwitcher"), &_switcher);
    }

private:
    ThemeSwitcher _switcher;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_systemviewtheme, Setup)

#include "tst_systemviewtheme.moc"
