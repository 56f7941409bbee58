#include "zqquickgeneral.h"

const QLoggingCategory& ZqQuickGeneral()
{
    // A function-local static gives thread-safe creation on first use and
    // destruction at exit; the debug threshold keeps every level enabled
    // unless the user narrows it through QT_LOGGING_RULES.
    static const QLoggingCategory category("zqquick.general", QtDebugMsg);
    return category;
}
