// Quick tests of the design kit "Tarnel.UI.Sketch" and its ".impl" wrappers, offscreen.

#include <QtQuickTest/quicktest.h>

#include "designkitregistration.h"

class DesignKitSetup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        Q_UNUSED(engine)
        registerDesignKitTestTypes();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_designkit, DesignKitSetup)

#include "tst_designkit.moc"
