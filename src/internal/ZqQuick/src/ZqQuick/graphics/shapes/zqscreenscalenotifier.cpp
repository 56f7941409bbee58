/*
 * Sends a window through the signal of one notifier, created on first use; null windows are
 * dropped.
 */
#include "zqscreenscalenotifier.h"


ZqScreenScaleNotifier& ZqScreenScaleNotifier::instance()
{
    static ZqScreenScaleNotifier notifier;
    return notifier;
}


void ZqScreenScaleNotifier::notify(QQuickWindow* window)
{
    if (window != nullptr)
        Q_EMIT instance().screenScaleMayHaveChanged(window);
}
