// Quick tests of the link items of the canvas between the connection points of class
// instances of a real view, with the real system view manager, undo stack and usage
// tracking towards a loopback endpoint.

#include <QGuiApplication>
#include <QStyleHints>
#include <QtQuickTest/quicktest.h>

#include "canvasquicktestfixture.h"

class LinkItemsTestSetup : public CanvasQuickTestSetup
{
    Q_OBJECT

public:
    LinkItemsTestSetup()
        : CanvasQuickTestSetup("tst_linkitems")
    {
    }

public slots:
    void applicationAvailable()
    {
        CanvasQuickTestSetup::applicationAvailable();
        // The test's events are stamped about 500 ms apart from one click to the next:
        // a longer interval lets two of them make a double tap, and a tap given a longer
        // delay stays single.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(600);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_linkitems, LinkItemsTestSetup)

#include "tst_linkitems.moc"
