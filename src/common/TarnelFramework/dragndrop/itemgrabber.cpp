/*
 * Renders a Qt Quick item into an image asynchronously and passes it on as a pixmap, with the grab
 * result kept alive by its own ready handler until the callback has run.
 */
#include "itemgrabber_p.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSharedPointer>

#include <cmath>

namespace Internal {

bool grabItemAsDragPixmap(QQuickItem* item, std::function<void(const QPixmap&)> onReady)
{
    if (item == nullptr) {
        return false;
    }

    qreal devicePixelRatio = 1.0;
    if (item->window() != nullptr) {
        devicePixelRatio = item->window()->effectiveDevicePixelRatio();
    } else if (qGuiApp != nullptr) {
        devicePixelRatio = qGuiApp->devicePixelRatio();
    }

    // Rounding up keeps a partly covered last pixel: an item of 100.2 x 40 is grabbed as 101 x 40,
    // where truncation would give 100.
    const QSize targetSize(static_cast<int>(std::ceil(item->width())), static_cast<int>(std::ceil(item->height())));
    QSharedPointer<QQuickItemGrabResult> grabResult = item->grabToImage(targetSize);
    if (grabResult.isNull()) {
        return false;
    }

    // The lambda holds the grab result: Qt Quick drops a result nobody references
    // before it is ready. Disconnecting releases it once the image was used.
    QQuickItemGrabResult* rawResult = grabResult.data();
    QObject::connect(rawResult, &QQuickItemGrabResult::ready, rawResult,
                     [grabResult, devicePixelRatio, onReady = std::move(onReady)]() mutable {
                         // Locals hold the result and the callback, so neither depends on the
                         // lambda's captures once the disconnect has dropped the connection that
                         // owns them.
                         QSharedPointer<QQuickItemGrabResult> keepAlive = grabResult;
                         QPixmap pixmap = QPixmap::fromImage(keepAlive->image());
                         pixmap.setDevicePixelRatio(devicePixelRatio);
                         auto callback = onReady;
                         QObject::disconnect(keepAlive.data(), nullptr, nullptr, nullptr);
                         callback(pixmap);
                     });
    return true;
}

} // namespace Internal
