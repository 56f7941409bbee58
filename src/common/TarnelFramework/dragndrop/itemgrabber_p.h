#ifndef ITEMGRABBER_P_H
#define ITEMGRABBER_P_H

#include <QPixmap>

#include <functional>

class QQuickItem;

namespace Internal {

/**
 * @brief Grabs @p item (size rounded up to whole pixels) and calls @p onReady with the
 * grabbed pixmap, its device pixel ratio set to that of the item's window (else of the
 * application, else 1), on a later turn of the event loop.
 *
 * Returns false, without calling @p onReady, when Qt Quick refuses the grab (no
 * window, empty size...). GUI thread only.
 */
bool grabItemAsDragPixmap(QQuickItem* item, std::function<void(const QPixmap&)> onReady);

} // namespace Internal

#endif // ITEMGRABBER_P_H
