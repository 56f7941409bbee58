// Quick tests of the IO lists, labels and connection points of the canvas, on class
// instances of a real view of the current document, with the real system view manager
// and undo stack.

#include <QtQuickTest/quicktest.h>

#include "canvasquicktestfixture.h"

class IOConnectionPointsTestSetup : public CanvasQuickTestSetup
{
    Q_OBJECT

public:
    IOConnectionPointsTestSetup()
        : CanvasQuickTestSetup("tst_ioconnectionpoints")
    {
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_ioconnectionpoints, IOConnectionPointsTestSetup)

#include "tst_ioconnectionpoints.moc"
