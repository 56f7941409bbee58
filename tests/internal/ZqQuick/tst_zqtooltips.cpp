// QML behaviour of the shared tooltip. The test files are under qml-tooltips/.

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include <ZqQuick/zqquick.h>

#include "requestcounter.h"

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        ZqQuick::init(engine);
        auto* counter = new RequestCounter();
        counter->setParent(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("requestCounter"), counter);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_zqtooltips, Setup)

#include "tst_zqtooltips.moc"
