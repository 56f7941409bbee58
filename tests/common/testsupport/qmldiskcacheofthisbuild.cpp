// Linked into the test and benchmark programs of our QML: their disk cache is
// the build's own, as the program's is. A test's home outlives the rebuilds of
// its tree, and Qt takes files compiled by an earlier build.

#include <QCoreApplication>

#include <ZqQuick/misc/zqqmlutils.h>

namespace {

void s_useQmlDiskCacheOfThisBuild()
{
    ZqQmlUtils::useDiskCacheOfThisBuild();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(s_useQmlDiskCacheOfThisBuild)
