// Quick tests of the conflicts report: the window's content over a real module
// whose class instance holds a running record, and its blocks, with real clicks.

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/global/tarnelsettings.h>

#include "conflictsreportsupport.h"
#include "tarneltestplugins.h"

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
        TarnelSettings::instance().setanalyticsTrackingEnabled(false);
        TarnelTestPlugins::ensureLoaded();
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        Q_UNUSED(engine)
        registerConflictsReportTypes();
        qmlRegisterSingletonType<ConflictsReportFixture>(
            "ConflictsReportTest", 1, 0, "ConflictsReportTest",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new ConflictsReportFixture; });
    }

private:
    QTemporaryDir _settingsDir;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_conflictsreport, Setup)

#include "tst_conflictsreport.moc"
