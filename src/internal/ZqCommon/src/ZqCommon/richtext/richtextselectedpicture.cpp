/*
 * Draws the handler's selected picture stretched over the whole item. A change of the selection or
 * of its rectangle runs _refresh, which fetches the picture again and requests a repaint; paint
 * uses only the stored picture and draws nothing if it is null.
 */
#include "richtextselectedpicture.h"

#include <QPainter>

#include "richtextdocumenthandler.h"

RichTextSelectedPicture::RichTextSelectedPicture(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

RichTextDocumentHandler* RichTextSelectedPicture::handler() const
{
    return _handler;
}

void RichTextSelectedPicture::setHandler(RichTextDocumentHandler* value)
{
    if (_handler == value)
        return;
    // Without this, the former handler would go on refreshing the item.
    if (_handler)
        disconnect(_handler, nullptr, this, nullptr);
    _handler = value;
    if (_handler) {
        connect(_handler, &RichTextDocumentHandler::singleImageSelectedChanged, this,
                &RichTextSelectedPicture::_refresh);
        connect(_handler, &RichTextDocumentHandler::imageSelectionRectangleChanged, this,
                &RichTextSelectedPicture::_refresh);
    }
    _refresh();
    emit handlerChanged();
}

void RichTextSelectedPicture::_refresh()
{
    _picture = _handler ? _handler->selectedPicture() : QImage();
    update();
}

void RichTextSelectedPicture::paint(QPainter* painter)
{
    if (_picture.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), _picture);
}
