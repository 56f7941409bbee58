#ifndef RICHTEXTDOCUMENTHANDLER_H
#define RICHTEXTDOCUMENTHANDLER_H

#include <QColor>
#include <QFont>
#include <QObject>
#include <QRectF>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QUrl>
#include <optional>

#include <ZqCommon/zqcommon_export.h>

class QImage;
class QQuickTextEdit;
class QTextDocument;
class QTextImageFormat;

/**
 * @brief Turns a Qt Quick TextEdit in rich-text mode into a formatting editor.
 *
 * Bound to a text edit through `textEdit`, the handler keeps a cursor in step
 * with the caret and the selection, reports the character and paragraph
 * formats there and applies new ones: to the selection, else to the word
 * around the caret, else to the next typed character. It embeds pictures as
 * base64 data URLs (file dialog, drops, clipboard) and resizes the selected
 * one, manages bulleted lists and indentation (Tab, Shift+Tab, Return), and
 * offers static HTML helpers.
 *
 * Rich text edited here comes from documents opened from anywhere, so the
 * handler puts the text edit's document behind ZqTextResourceGate (no file
 * read, no server asked: only embedded pictures are shown), and
 * `sanitizedHtml()` bounds the size and nesting that would stall Qt's HTML
 * parser and text layout.
 */
class ZQCOMMON_EXPORT RichTextDocumentHandler : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE(<QtQuick/private/qquicktextedit_p.h>)
    Q_PROPERTY(QQuickTextEdit* textEdit READ textEdit WRITE settextEdit NOTIFY textEditChanged)
    Q_PROPERTY(QString html READ html WRITE sethtml NOTIFY htmlChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(bool dialogOpened READ dialogOpened NOTIFY dialogOpenedChanged)
    Q_PROPERTY(double minimumImageWidth READ minimumImageWidth CONSTANT)
    Q_PROPERTY(double minimumImageHeight READ minimumImageHeight CONSTANT)
    Q_PROPERTY(bool singleImageSelected READ singleImageSelected NOTIFY singleImageSelectedChanged)
    Q_PROPERTY(QRectF imageSelectionRectangle READ imageSelectionRectangle NOTIFY imageSelectionRectangleChanged)
    Q_PROPERTY(QString lastImagesDirPathUsed READ lastImagesDirPathUsed WRITE setlastImagesDirPathUsed NOTIFY lastImagesDirPathUsedChanged)
    Q_PROPERTY(QFont font READ font WRITE setfont NOTIFY fontChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setfontFamily NOTIFY fontFamilyChanged)
    Q_PROPERTY(QString fontStyle READ fontStyle WRITE setfontStyle NOTIFY fontStyleChanged)
    Q_PROPERTY(bool isFontSizeInPixels READ isFontSizeInPixels NOTIFY isFontSizeInPixelsChanged)
    Q_PROPERTY(int fontSize READ fontSize WRITE setfontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(bool bold READ bold WRITE setbold NOTIFY boldChanged)
    Q_PROPERTY(bool italic READ italic WRITE setitalic NOTIFY italicChanged)
    Q_PROPERTY(bool underline READ underline WRITE setunderline NOTIFY underlineChanged)
    Q_PROPERTY(bool strikeOut READ strikeOut WRITE setstrikeOut NOTIFY strikeOutChanged)
    Q_PROPERTY(QColor foregroundColor READ foregroundColor WRITE setforegroundColor NOTIFY foregroundColorChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setbackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(Qt::Alignment horizontalAlignment READ horizontalAlignment WRITE sethorizontalAlignment NOTIFY horizontalAlignmentChanged)
    Q_PROPERTY(bool isInList READ isInList WRITE setisInList NOTIFY isInListChanged)

public:
    /// Largest picture file taken in, checked before anything is decoded.
    static constexpr qint64 MaximumImageFileBytes = 10 * 1024 * 1024;
    /// Largest picture taken in, in pixels, as announced by its header.
    static constexpr qint64 MaximumImagePixels = 50 * 1000 * 1000;
    /// Deepest element nesting kept by sanitizedHtml().
    static constexpr int MaximumHtmlElementDepth = 64;
    /// Deepest table nesting kept by sanitizedHtml().
    static constexpr int MaximumHtmlTableDepth = 4;
    /// Most elements kept by sanitizedHtml(): each is a change of format that Qt
    /// lays out.
    static constexpr qsizetype MaximumHtmlElements = 50000;
    /// Most blocks and line breaks kept by sanitizedHtml(): Qt lays each out on
    /// its own, at a cost that grows with their number. A table cell counts as
    /// HtmlTableCellBlocks of them, for the frame Qt lays out around it.
    static constexpr qsizetype MaximumHtmlBlocks = 20000;
    static constexpr qsizetype HtmlTableCellBlocks = 5;
    /// Most list items kept by sanitizedHtml(): Qt's cost for the items of one
    /// list grows with the square of their number.
    static constexpr qsizetype MaximumHtmlListItems = 1000;

    explicit RichTextDocumentHandler(QObject* parent = nullptr);
    ~RichTextDocumentHandler() override;

    QQuickTextEdit* textEdit() const;
    void settextEdit(QQuickTextEdit* value);

    /**
     * @brief The text edit's HTML, as edited. Set, the value goes through sanitizedHtml()
     * before it reaches the text edit (kept until there is one), so that a stored text
     * never stalls the layout.
     */
    QString html() const;
    void sethtml(const QString& value);

    bool isEmpty() const;

    bool dialogOpened() const;
    void setdialogOpened(bool value);

    double minimumImageWidth() const;
    double minimumImageHeight() const;

    bool singleImageSelected() const;
    void setsingleImageSelected(bool value);

    QRectF imageSelectionRectangle() const;
    /// The picture selected alone, as the document holds it; null when none is.
    QImage selectedPicture() const;

    QString lastImagesDirPathUsed() const;
    void setlastImagesDirPathUsed(const QString& value);

    QFont font() const;
    void setfont(const QFont& value);
    QString fontFamily() const;
    void setfontFamily(const QString& value);
    QString fontStyle() const;
    void setfontStyle(const QString& value);
    bool isFontSizeInPixels() const;
    int fontSize() const;
    void setfontSize(int value);
    bool bold() const;
    void setbold(bool value);
    bool italic() const;
    void setitalic(bool value);
    bool underline() const;
    void setunderline(bool value);
    bool strikeOut() const;
    void setstrikeOut(bool value);
    QColor foregroundColor() const;
    void setforegroundColor(const QColor& value);
    QColor backgroundColor() const;
    void setbackgroundColor(const QColor& value);
    Qt::Alignment horizontalAlignment() const;
    void sethorizontalAlignment(Qt::Alignment value);
    bool isInList() const;
    void setisInList(bool value);

    /// Pastes a picture of the clipboard as a PNG data URL, else lets the text edit paste.
    Q_INVOKABLE void paste();
    /// Asks the user for a picture file and inserts it at the caret.
    Q_INVOKABLE void addImage();
    /// Inserts the picture files among @p urls at the point (@p x, @p y) of the text edit.
    Q_INVOKABLE void addUrlsAt(const QList<QUrl>& urls, double x, double y);
    Q_INVOKABLE void startImageResize();
    Q_INVOKABLE void resizeImage(double newWidth, double newHeight);
    Q_INVOKABLE void finishImageResize();
    /// Caret position @p deltaLines layout lines above (negative) or below.
    Q_INVOKABLE int positionForDeltaLines(int deltaLines) const;

    /// Rewrites every opening tag for Word: one merged style attribute, class MsoNormal on paragraphs.
    static QString normalizeHtmlTagsForWordExport(const QString& html);
    /// Plain @p text as HTML whose paragraphs have @p alignment; rich text is returned as it is.
    static QString getHtmlStringWithHorizontalAlignment(const QString& text, Qt::Alignment alignment);
    /// Plain @p text as HTML in the first paragraph and character format of @p previousHtml.
    static QString getHtmlStringWithPreviousStyle(const QString& previousHtml, const QString& text);
    /**
     * @brief HTML from outside made safe to lay out.
     *
     * Reads @p html in one pass as Qt's HTML parser reads it and drops the
     * tags nested deeper than MaximumHtmlElementDepth elements or
     * MaximumHtmlTableDepth tables, those beyond MaximumHtmlElements, the
     * blocks and line breaks beyond MaximumHtmlBlocks (the elements that make
     * one, and the paragraph separators and the line feeds of preformatted
     * text, as characters or references), the list items beyond
     * MaximumHtmlListItems, tags Qt names in a way it cannot follow and tags
     * holding a value longer than the largest embedded picture, keeping the
     * text inside them. A space takes the place of each dropped tag or
     * character, so that no two texts it kept apart become one word; every
     * other byte stays as it is. Time and memory are linear in the input, and
     * so is the time Qt takes to lay the result out but for the words of the
     * input itself.
     */
    Q_INVOKABLE static QString sanitizedHtml(const QString& html);

Q_SIGNALS:
    void textEditChanged();
    void htmlChanged();
    void isEmptyChanged();
    void dialogOpenedChanged();
    void singleImageSelectedChanged();
    void imageSelectionRectangleChanged();
    void lastImagesDirPathUsedChanged();
    void fontChanged();
    void fontFamilyChanged();
    void fontStyleChanged();
    void isFontSizeInPixelsChanged();
    void fontSizeChanged();
    void boldChanged();
    void italicChanged();
    void underlineChanged();
    void strikeOutChanged();
    void foregroundColorChanged();
    void backgroundColorChanged();
    void horizontalAlignmentChanged();
    void isInListChanged();
    /// Formatting changed: the owner should refresh its cursor.
    void workaroundRefreshCursor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void _ondialogOpenedDestroyed();
    void _onsingleImageSelectedDestroyed();
    void _onimageSelectionRectangleDestroyed();
    void _onlastImagesDirPathUsedDestroyed();
    void _onTextEditDestroyed();
    void _onTextDocumentDestroyed();
    void _onSelectedTextChanged();
    void _updatePosition();
    void _updatePositionIfNeeded();
    void _onTextDocumentContentChanged(int position, int charsRemoved, int charsAdded);
    void _updateImageSelectionRectangle();

private:
    void _setTextDocument(QTextDocument* document);
    std::optional<QTextCharFormat> _effectiveCharFormat() const;
    QFont _effectiveFont() const;
    void _mergeCharFormat(const QTextCharFormat& format);
    void _emitFontSignals(bool withFamily, bool withSize);

    bool _canIndentOrDedent() const;
    void _changeIndentation(int step);

    bool _insertImageData(QTextCursor& cursor, const QByteArray& bytes, double width, double height, const QString& format);
    bool _insertImage(QTextCursor& cursor, const QImage& image);
    bool _insertImageFromFile(QTextCursor& cursor, const QString& path);
    bool _pasteImageFromClipboard();
    void _checkImageSelection();
    void _forgetImageSelection();
    void _setimageSelectionRectangle(const QRectF& value);
    QSizeF _imageSize(const QTextImageFormat& format) const;

    bool _dialogOpened = false;
    const double _minimumImageWidth = 8.0;
    const double _minimumImageHeight = 8.0;
    bool _singleImageSelected = false;
    QRectF _imageSelectionRectangle;
    QString _lastImagesDirPathUsed;
    // Sanitized HTML set before there was a text edit; null once handed over.
    QString _pendingHtml;
    QQuickTextEdit* _textEdit = nullptr;
    QTextDocument* _textDocument = nullptr;
    QTextCursor _cursor;
    QTextCursor _imageResizeCursor;
    std::optional<QTextCharFormat> _pendingCharFormat;
};

#endif // RICHTEXTDOCUMENTHANDLER_H
