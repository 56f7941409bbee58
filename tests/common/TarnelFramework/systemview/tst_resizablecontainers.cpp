// Quick tests of the canvas's generic resizable frame (geometry of its handles and
// header, resizing with the handles, taps and drags with real mouse events), the
// scrolling hatch of running simulations and the overlay icon button.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include "canvastestsupport.h"

class ResizableContainersSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_resizablecontainers"));
        // The test's clicks are stamped about 500 ms apart: a longer interval lets two of
        // them make a double click.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(600);
    }

    void qmlEngineAvailable(QQmlEngine* engine) { CanvasTestSupport::initEngine(engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_resizablecontainers, ResizableContainersSetup)

#include "tst_resizablecontainers.moc"
