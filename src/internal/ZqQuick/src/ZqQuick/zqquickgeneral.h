#ifndef ZQQUICKGENERAL_H
#define ZQQUICKGENERAL_H

#include <QLoggingCategory>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief Logging category of the component library, named "zqquick.general".
 *
 * Created on first use with every level enabled (debug threshold) and
 * destroyed at process exit. Safe to call from any thread; callers check
 * the level (qCWarning, qCInfo...) before formatting a message.
 */
ZQQUICK_EXPORT const QLoggingCategory& ZqQuickGeneral();

#endif // ZQQUICKGENERAL_H
