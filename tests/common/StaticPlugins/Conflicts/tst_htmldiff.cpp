// Quick tests of the HTML diff script that the conflicts report's description
// blocks import from the framework's resources.

#include <QtQuickTest/quicktest.h>

QUICK_TEST_MAIN(htmldiff)
