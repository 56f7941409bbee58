#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

#include <ZqCommon/zqcommon_export.h>

class RichTextDocumentHandler;

/// The picture a rich-text area has selected alone, drawn again over the text area.
/// Qt Quick's text edit tints a selected picture with its selection colour at half
/// opacity whatever that colour's own alpha; laid on the picture's box, this item
/// shows the picture as it is.
class ZQCOMMON_EXPORT RichTextSelectedPicture : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(RichTextDocumentHandler* handler READ handler WRITE setHandler NOTIFY handlerChanged)

public:
    explicit RichTextSelectedPicture(QQuickItem* parent = nullptr);

    RichTextDocumentHandler* handler() const;
    void setHandler(RichTextDocumentHandler* value);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void handlerChanged();

private:
    void _refresh();

    QPointer<RichTextDocumentHandler> _handler;
    QImage _picture;
};
