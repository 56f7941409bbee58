// Quick tests of the container's canvas item and palette: containers of a real view of
// the handler's document, made by the container tool through the plug-in manager, shown
// through the canvas's instance frames and edited with real mouse and key events.

#include <QApplication>
#include <QtQuickTest/quicktest.h>

#include "../staticplugincanvasfixture.h"

// A widgets application: the image chooser's file dialog is a widget.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StaticPluginCanvasSetup setup(QStringLiteral("tst_containeritems"));
    return quick_test_main_with_setup(argc, argv, "tst_containeritems", QUICK_TEST_SOURCE_DIR, &setup);
}

