/*
 * Forwards construction to QQuickHoverHandler, whose behaviour stays as it is.
 */
#include "zqhoverhandler.h"

ZqHoverHandler::ZqHoverHandler(QQuickItem* parent)
    : QQuickHoverHandler(parent)
{
}
