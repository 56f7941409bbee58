#ifndef ZQSCREENSCALENOTIFIER_H
#define ZQSCREENSCALENOTIFIER_H

#include <QObject>

#include <ZqQuick/zqquick_export.h>

class QQuickWindow;

/**
 * @brief Process-wide notice that the items of a window may show at another scale on screen.
 *
 * An item that changes the scale of a whole subtree (a zoom) calls notify() right after the
 * change; the shapes whose tessellation follows their scale on screen then follow it before
 * the window's next frame is polished, in that frame, instead of noticing it while the frame
 * is made and asking for one more.
 */
class ZQQUICK_EXPORT ZqScreenScaleNotifier : public QObject
{
    Q_OBJECT

public:
    static ZqScreenScaleNotifier& instance();

    /// Tells the shapes of @p window that their scale on screen may have changed.
    static void notify(QQuickWindow* window);

Q_SIGNALS:
    void screenScaleMayHaveChanged(QQuickWindow* window);

private:
    ZqScreenScaleNotifier() = default;
};

#endif // ZQSCREENSCALENOTIFIER_H
