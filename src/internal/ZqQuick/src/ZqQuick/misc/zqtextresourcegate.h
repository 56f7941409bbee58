#ifndef ZQTEXTRESOURCEGATE_H
#define ZQTEXTRESOURCEGATE_H

#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <ZqQuick/zqquick_export.h>

class QTextDocument;

/**
 * @brief The one way by which rich text reaches anything outside itself.
 *
 * Rich text shown by the program (descriptions, tooltips, labels) comes from
 * files and peers that anyone may have written. Qt's text documents follow
 * many references of such text on their own: pictures, table and cell
 * backgrounds, `background-image` and `@import` rules, linked style sheets;
 * Qt Quick's text items fetch them over the network, Qt reads `file:` URLs
 * (a FIFO blocks, /dev/zero never ends) and SVG pictures read the files they
 * name. A text document asks its parent's `loadResource(int, QUrl)` before
 * anything else, so a gate made the parent of a document answers every such
 * request: embedded pictures (`data:` URLs) and the program's own resources
 * (`qrc:` and `:/`) are decoded, within size limits, and anything else gets
 * an empty answer without a byte being read or asked for. SVG is refused
 * even when embedded, since it names files of its own.
 */
class ZQQUICK_EXPORT ZqTextResourceGate : public QObject
{
    Q_OBJECT

public:
    /// Largest picture decoded, in bytes of its encoded form.
    static constexpr qint64 MaximumPictureBytes = 16 * 1024 * 1024;
    /// Largest picture decoded, in pixels, as announced by its header.
    static constexpr qint64 MaximumPicturePixels = 50 * 1000 * 1000;

    explicit ZqTextResourceGate(QObject* parent = nullptr);

    /// Called by the text documents whose parent this is: never null.
    Q_INVOKABLE QVariant loadResource(int type, const QUrl& name);
    /// How many requests were refused.
    int refusals() const { return _refusals; }

    /// The answer to a request for the picture @p url: a QImage, null when refused.
    static QImage picture(const QUrl& url);
    /// Whether @p source names a picture the gate may answer (a `data:` or program resource), without decoding it.
    static bool isEmbeddedPicture(const QString& source);
    /// Whether a `data:` URL of @p length characters exceeds MaximumPictureBytes once decoded.
    static bool isDataUrlTooLong(qsizetype length);
    /**
     * @brief Puts @p document behind a gate: the gate takes the document's
     * place under its parent, and the document becomes the gate's child.
     */
    static ZqTextResourceGate* protect(QTextDocument* document);
    /**
     * @brief @p text as rich text may be shown by any text item: Qt's parser
     * reads it behind a gate, and when it refers to anything outside
     * (pictures, backgrounds, style sheets), the document's own HTML without
     * those references is returned; otherwise @p text as it is.
     */
    static QString safeHtml(const QString& text);

private:
    int _refusals = 0;
};

#endif // ZQTEXTRESOURCEGATE_H
