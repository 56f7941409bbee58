// Quick tests of the splitter's canvas item: splitters and agents of a real view of
// the handler's document, the splitter made by its tool through the plug-in manager, shown
// through the canvas's instance frames, with drags of links over them.

#include <QtQuickTest/quicktest.h>

#include "../staticplugincanvasfixture.h"

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    StaticPluginCanvasSetup setup(QStringLiteral("tst_splitteritems"));
    return quick_test_main_with_setup(argc, argv, "tst_splitteritems", QUICK_TEST_SOURCE_DIR, &setup);
}
