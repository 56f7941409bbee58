// Quick tests of the handle that draws a new link from a connection point to another,
// with real mouse and key events, on class instances of a real view, with the real
// system view manager and undo stack.

#include <QtQuickTest/quicktest.h>

#include "canvasquicktestfixture.h"

class CreateLinkOverlayTestSetup : public CanvasQuickTestSetup
{
    Q_OBJECT

public:
    CreateLinkOverlayTestSetup()
        : CanvasQuickTestSetup("tst_createlinkoverlay")
    {
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_createlinkoverlay, CreateLinkOverlayTestSetup)

#include "tst_createlinkoverlay.moc"
