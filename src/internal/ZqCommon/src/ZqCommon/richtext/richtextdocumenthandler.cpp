/*
 * Reads and changes the formatting of a QQuickTextEdit through a text cursor of its own, _cursor.
 * Signals of the text edit lead to _updatePosition, which brings _cursor in line with the caret
 * and selection and then announces the formatting properties again. The getters read the format at
 * _cursor through _effectiveCharFormat. The character setters go through _mergeCharFormat, which
 * changes the document or, with nothing to change yet, parks the format in _pendingCharFormat
 * until _onTextDocumentContentChanged gives it to typed text. HTML set before a text edit is
 * attached waits in _pendingHtml, and key presses arrive through eventFilter.
 */
#include "richtextdocumenthandler.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QtQml/qqmlinfo.h>
#include <QtQuick/private/qquicktextedit_p.h>
#include <ZqQuick/misc/zqtextresourcegate.h>

// Style names fall into two slant classes; a name outside both (Bold Italic,
// the empty name) has none.
namespace {
enum class RichTextSlantClass { None, Italic, Upright };

RichTextSlantClass richTextSlantClassOf(const QString& name)
{
    // The whole name is compared, ignoring case: "OBLIQUE" counts as Italic, while "Light Italic"
    // gets no class.
    const QString lower = name.toLower();
    if (lower == QLatin1String("italic") || lower == QLatin1String("oblique"))
        return RichTextSlantClass::Italic;
    if (lower == QLatin1String("normal") || lower == QLatin1String("regular"))
        return RichTextSlantClass::Upright;
    return RichTextSlantClass::None;
}

// Looks for the exact name first, then for the first style of the same slant class. With the
// styles Regular and Italic, "Oblique" gives Italic, and "Bold" gives an empty string because it
// has no class to compare.
QString richTextStyleOrSameSlant(const QString& name, const QStringList& styles)
{
    if (styles.isEmpty())
        return {};
    if (styles.contains(name))
        return name;
    const RichTextSlantClass wanted = richTextSlantClassOf(name);
    if (wanted == RichTextSlantClass::None)
        return {};
    for (const QString& style : styles) {
        if (richTextSlantClassOf(style) == wanted)
            return style;
    }
    return {};
}

// Picks a style in falling order of precision: the exact name, then equal weight and slant, then
// equal weight alone, then the slant class of the name. An empty result means that none of these
// matched.
QString richTextWeightAndSlantMatch(const QString& family, const QString& styleString, const QStringList& styles,
                                    int weight, bool italic)
{
    if (styles.isEmpty())
        return {};
    if (styles.contains(styleString))
        return styleString;
    QString sameWeight;
    for (const QString& style : styles) {
        if (QFontDatabase::weight(family, style) != weight)
            continue;
        if (QFontDatabase::italic(family, style) == italic)
            return style;
        // The first style of the right weight is kept as a fallback while the search for the right
        // slant goes on. For a bold italic font and the styles Bold and Bold Italic, Bold is
        // remembered here and Bold Italic is returned on the next turn.
        if (sameWeight.isEmpty())
            sameWeight = style;
    }
    if (!sameWeight.isEmpty())
        return sameWeight;
    return richTextStyleOrSameSlant(styleString, styles);
}

// Carries a style name over to another family. Wanting "Bold Italic" from a family with Light and
// Regular finds no match by name or class, so "normal" is tried and gives Regular. From a family
// with just Light and Bold that fails too, and the first style, Light, is taken. A family without
// styles gives an empty string.
QString richTextClosestStyle(const QString& family, const QString& wanted)
{
    if (family.isEmpty())
        return wanted;
    const QStringList styles = QFontDatabase::styles(family);
    if (styles.isEmpty())
        return {};
    QString style = richTextStyleOrSameSlant(wanted, styles);
    if (style.isEmpty())
        style = richTextStyleOrSameSlant(QStringLiteral("normal"), styles);
    if (style.isEmpty())
        style = styles.first();
    return style;
}

// Removes the block under @p cursor from its list and sets its indentation to 0.
void richTextLeaveList(QTextCursor& cursor, QTextList* list)
{
    list->remove(cursor.block());
    // QTextList::remove adds the indentation of the list to the block, so the format is read after
    // the removal and its indentation reset. Otherwise the paragraph would stay shifted to the
    // right.
    QTextBlockFormat format = cursor.block().blockFormat();
    format.setIndent(0);
    cursor.mergeBlockFormat(format);
}
} // namespace

RichTextDocumentHandler::RichTextDocumentHandler(QObject* parent)
    : QObject(parent)
{
}

RichTextDocumentHandler::~RichTextDocumentHandler()
{
    // Detaching through the setter removes the event filter and the connections while this object
    // is still whole. The setter's change signals are emitted here too if a text edit was
    // attached.
    settextEdit(nullptr);
}

QQuickTextEdit* RichTextDocumentHandler::textEdit() const
{
    return _textEdit;
}

// Detaches from the old text edit completely before the new one is taken, so signals and cursor
// never refer to two documents at once. A null value just detaches.
void RichTextDocumentHandler::settextEdit(QQuickTextEdit* value)
{
    if (_textEdit == value)
        return;
    if (_textEdit) {
        _textEdit->removeEventFilter(this);
        disconnect(_textEdit, nullptr, this, nullptr);
        _setTextDocument(nullptr);
        _cursor = QTextCursor();
        _forgetImageSelection();
    }
    _textEdit = value;
    // A parked format belongs to the caret of the previous text edit and must not reach text typed
    // in the new one.
    _pendingCharFormat.reset();
    if (_textEdit) {
        QQuickTextDocument* quickDocument = _textEdit->textDocument();
        Q_ASSERT(quickDocument && quickDocument->textDocument());
        QTextDocument* document = quickDocument->textDocument();
        _cursor = QTextCursor(document);
        connect(_textEdit, &QObject::destroyed, this, &RichTextDocumentHandler::_onTextEditDestroyed);
        connect(_textEdit, &QQuickTextEdit::selectedTextChanged, this, &RichTextDocumentHandler::_onSelectedTextChanged);
        connect(_textEdit, &QQuickTextEdit::cursorRectangleChanged, this, &RichTextDocumentHandler::_updatePosition);
        connect(_textEdit, &QQuickItem::widthChanged, this, &RichTextDocumentHandler::_updateImageSelectionRectangle);
        connect(_textEdit, &QQuickItem::heightChanged, this, &RichTextDocumentHandler::_updateImageSelectionRectangle);
        // Connected before htmlChanged below. Slots run in the order of their connection, so the
        // image rectangle is updated before listeners hear of the new HTML.
        connect(_textEdit, &QQuickTextEdit::textChanged, this, &RichTextDocumentHandler::_updateImageSelectionRectangle);
        connect(_textEdit, &QQuickItem::activeFocusChanged, this, &RichTextDocumentHandler::_updatePositionIfNeeded);
        connect(_textEdit, &QQuickTextEdit::textChanged, this, &RichTextDocumentHandler::htmlChanged);
        _setTextDocument(document);
        _textEdit->installEventFilter(this);
        // Waiting HTML is handed over last, when the connections are made and the resource gate is
        // on the document, so the resources it names meet the gate. A null string means that
        // nothing is waiting; an empty one that is not null is still applied and clears the text
        // edit.
        if (!_pendingHtml.isNull()) {
            const QString pending = _pendingHtml;
            _pendingHtml = QString();
            _textEdit->setText(pending);
        }
    }
    emit textEditChanged();
    emit htmlChanged();
}

// The text edit holds the text while one is attached. The waiting value is emptied when it is
// handed over, so after a detach the old HTML does not come back from here.
QString RichTextDocumentHandler::html() const
{
    if (_textEdit)
        return _textEdit->text();
    return _pendingHtml;
}

void RichTextDocumentHandler::sethtml(const QString& value)
{
    // Sanitizing comes before both branches, so a value that waits for a text edit has already
    // been through it when settextEdit passes it on.
    const QString sanitized = sanitizedHtml(value);
    if (_textEdit) {
        // The text edit announces the change.
        _textEdit->setText(sanitized);
        return;
    }
    // Qt treats a null and an empty string as equal. The null test lets a first empty value
    // through, instead of taking it for no change.
    if (_pendingHtml == sanitized && !_pendingHtml.isNull())
        return;
    _pendingHtml = sanitized;
    emit htmlChanged();
}

// Moves the document connections from the old document to the new one. The early return keeps the
// same document from being connected twice, which would run the slots twice for each edit.
void RichTextDocumentHandler::_setTextDocument(QTextDocument* document)
{
    if (_textDocument == document)
        return;
    if (_textDocument)
        disconnect(_textDocument, nullptr, this, nullptr);
    _textDocument = document;
    if (_textDocument) {
        connect(_textDocument, &QObject::destroyed, this, &RichTextDocumentHandler::_onTextDocumentDestroyed);
        connect(_textDocument, &QTextDocument::contentsChange, this, &RichTextDocumentHandler::_onTextDocumentContentChanged);
        // Every picture, background and style sheet of the text goes through the gate.
        ZqTextResourceGate::protect(_textDocument);
    }
    emit isEmptyChanged();
}

// QObject emits destroyed from its own destructor, when the object is no longer a working text
// edit. The handler therefore resets its own state here and calls nothing on the text edit; the
// pointer is null before the image selection is forgotten.
void RichTextDocumentHandler::_onTextEditDestroyed()
{
    _setTextDocument(nullptr);
    _cursor = QTextCursor();
    _textEdit = nullptr;
    _forgetImageSelection();
    emit textEditChanged();
}

// Nothing stays selected or half resized in a text edit that is gone.
void RichTextDocumentHandler::_forgetImageSelection()
{
    _imageResizeCursor = QTextCursor();
    setsingleImageSelected(false);
    _setimageSelectionRectangle(QRectF());
}

void RichTextDocumentHandler::_onTextDocumentDestroyed()
{
    // With the pointer cleared, isEmpty() answers true and _setTextDocument does not try to
    // disconnect a dead object.
    _textDocument = nullptr;
}

void RichTextDocumentHandler::_onTextDocumentContentChanged(int position, int charsRemoved, int charsAdded)
{
    Q_UNUSED(position);
    Q_UNUSED(charsRemoved);
    // A change that only removes text leaves the parked format waiting, since there is no new
    // character to give it to.
    if (_pendingCharFormat && charsAdded > 0) {
        // The insertion has already pushed _cursor past the typed character. With the caret at 4,
        // typing one character puts _cursor at 5; stepping back with the anchor kept selects 4 to
        // 5, and the format is merged there. The next _updatePosition without a selection in the
        // text edit drops this one again.
        _cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        _cursor.mergeCharFormat(*_pendingCharFormat);
        _pendingCharFormat.reset();
    }
    emit isEmptyChanged();
}

bool RichTextDocumentHandler::isEmpty() const
{
    return !_textDocument || _textDocument->isEmpty();
}

bool RichTextDocumentHandler::dialogOpened() const
{
    return _dialogOpened;
}

void RichTextDocumentHandler::setdialogOpened(bool value)
{
    if (_dialogOpened == value)
        return;
    _dialogOpened = value;
    emit dialogOpenedChanged();
}

double RichTextDocumentHandler::minimumImageWidth() const
{
    return _minimumImageWidth;
}

double RichTextDocumentHandler::minimumImageHeight() const
{
    return _minimumImageHeight;
}

bool RichTextDocumentHandler::singleImageSelected() const
{
    return _singleImageSelected;
}

void RichTextDocumentHandler::setsingleImageSelected(bool value)
{
    if (_singleImageSelected == value)
        return;
    _singleImageSelected = value;
    emit singleImageSelectedChanged();
}

QRectF RichTextDocumentHandler::imageSelectionRectangle() const
{
    return _imageSelectionRectangle;
}

QString RichTextDocumentHandler::lastImagesDirPathUsed() const
{
    return _lastImagesDirPathUsed;
}

void RichTextDocumentHandler::setlastImagesDirPathUsed(const QString& value)
{
    if (_lastImagesDirPathUsed == value)
        return;
    _lastImagesDirPathUsed = value;
    emit lastImagesDirPathUsedChanged();
}

void RichTextDocumentHandler::_ondialogOpenedDestroyed() {}
void RichTextDocumentHandler::_onsingleImageSelectedDestroyed() {}
void RichTextDocumentHandler::_onimageSelectionRectangleDestroyed() {}
void RichTextDocumentHandler::_onlastImagesDirPathUsedDestroyed() {}

// Copies caret and selection of the text edit to _cursor, then announces the properties read from
// it. It needs an attached text edit; its connections exist just as long as one is attached.
void RichTextDocumentHandler::_updatePosition()
{
    Q_ASSERT(_textEdit);
    const int start = _textEdit->selectionStart();
    const int end = _textEdit->selectionEnd();
    const int caret = _textEdit->cursorPosition();
    const bool startDiffers = start != _cursor.selectionStart();
    const bool endDiffers = end != _cursor.selectionEnd();
    // Worked out before _cursor is moved, as the comparison would find no difference afterwards.
    const bool changed = startDiffers || endDiffers || _cursor.position() != caret;
    if (start == end) {
        _cursor.setPosition(caret);
    } else if (startDiffers && endDiffers) {
        // The first call sets anchor and position together, the second moves the position alone.
        // Going from a caret at 0 to a selection from 2 to 6 leaves the anchor at 2 and the
        // position at 6.
        _cursor.setPosition(start);
        _cursor.setPosition(end, QTextCursor::KeepAnchor);
    } else if (startDiffers) {
        _cursor.setPosition(start, QTextCursor::KeepAnchor);
    } else if (endDiffers) {
        _cursor.setPosition(end, QTextCursor::KeepAnchor);
    }
    // A parked format is meant for the place where it was chosen, so moving the caret or changing
    // the selection discards it.
    if (changed)
        _pendingCharFormat.reset();
    _checkImageSelection();
    // Announced even when _cursor did not move, because the format at an unchanged position can
    // differ from the one last read.
    emit fontFamilyChanged();
    emit isFontSizeInPixelsChanged();
    emit fontSizeChanged();
    emit fontStyleChanged();
    emit boldChanged();
    emit italicChanged();
    emit underlineChanged();
    emit strikeOutChanged();
    emit fontChanged();
    emit foregroundColorChanged();
    emit backgroundColorChanged();
    emit horizontalAlignmentChanged();
    emit isInListChanged();
}

void RichTextDocumentHandler::_updatePositionIfNeeded()
{
    // Focus changes are signalled on loss as well as on gain; the position is taken over only
    // while the text edit has the focus.
    if (_textEdit && _textEdit->hasActiveFocus())
        _updatePosition();
}

void RichTextDocumentHandler::_onSelectedTextChanged()
{
    Q_ASSERT(_textEdit);
    // Drops a selection that the text edit no longer has. A selection that is not empty is taken
    // over by _updatePosition, not here.
    if (_textEdit->selectedText().isEmpty())
        _cursor.setPosition(_textEdit->cursorPosition());
    _checkImageSelection();
}

// The format that the getters report: that of the selection's edge, or the parked one, or that at
// the caret. It has no value when there is no document to look at.
std::optional<QTextCharFormat> RichTextDocumentHandler::_effectiveCharFormat() const
{
    if (_cursor.isNull())
        return std::nullopt;
    if (_cursor.hasSelection()) {
        // QTextCursor::charFormat describes the character before the position. For a selection
        // from 3 to 7 with the position at 3, that would be character 2, outside the selection. A
        // copy moved to 4 reports character 3 instead. With the position at 7, character 6 is
        // already the right one.
        if (_cursor.position() == _cursor.selectionStart()) {
            QTextCursor first(_cursor);
            first.clearSelection();
            first.movePosition(QTextCursor::NextCharacter);
            return first.charFormat();
        }
        return _cursor.charFormat();
    }
    // The parked format wins over the text at the caret, so the getters show what the next typed
    // character will get.
    if (_pendingCharFormat)
        return _pendingCharFormat;
    return _cursor.charFormat();
}

QFont RichTextDocumentHandler::_effectiveFont() const
{
    if (const auto format = _effectiveCharFormat())
        return format->font();
    if (_textEdit)
        return _textEdit->font();
    return QFont();
}

QFont RichTextDocumentHandler::font() const
{
    return _effectiveFont();
}

QString RichTextDocumentHandler::fontFamily() const
{
    return _effectiveFont().family();
}

QString RichTextDocumentHandler::fontStyle() const
{
    const QFont font = _effectiveFont();
    // An explicit style name takes precedence over weight and slant. Without one, the style is
    // derived from them, and an upright style is the last resort.
    if (!font.styleName().isEmpty())
        return font.styleName();
    const QString family = font.family();
    const QStringList styles = QFontDatabase::styles(family);
    const QString styleString = QFontDatabase::styleString(font);
    QString style = richTextWeightAndSlantMatch(family, styleString, styles, font.weight(), font.italic());
    if (style.isEmpty())
        style = richTextStyleOrSameSlant(QStringLiteral("normal"), styles);
    return style;
}

bool RichTextDocumentHandler::isFontSizeInPixels() const
{
    // QFont::pixelSize is -1 when the size was given in points. A 12 point font thus gives false
    // here and 12 from fontSize(), and a 16 pixel font gives true and 16.
    return _effectiveFont().pixelSize() != -1;
}

int RichTextDocumentHandler::fontSize() const
{
    const QFont font = _effectiveFont();
    return font.pixelSize() != -1 ? font.pixelSize() : font.pointSize();
}

bool RichTextDocumentHandler::bold() const
{
    // Without a format or a text edit, _effectiveFont falls back to the default font of the
    // application, whose weight says nothing about any text. The answer is then false; italic,
    // underline and strikeOut do the same.
    if (!_effectiveCharFormat() && !_textEdit)
        return false;
    // The threshold takes in the weights above Bold, such as Black, but not DemiBold.
    return _effectiveFont().weight() >= QFont::Bold;
}

bool RichTextDocumentHandler::italic() const
{
    if (!_effectiveCharFormat() && !_textEdit)
        return false;
    return _effectiveFont().italic();
}

bool RichTextDocumentHandler::underline() const
{
    if (!_effectiveCharFormat() && !_textEdit)
        return false;
    return _effectiveFont().underline();
}

bool RichTextDocumentHandler::strikeOut() const
{
    if (!_effectiveCharFormat() && !_textEdit)
        return false;
    return _effectiveFont().strikeOut();
}

QColor RichTextDocumentHandler::foregroundColor() const
{
    if (const auto format = _effectiveCharFormat())
        return format->foreground().color();
    if (_textEdit)
        return _textEdit->color();
    return QColor(Qt::black);
}

QColor RichTextDocumentHandler::backgroundColor() const
{
    // An invalid colour stands for no background. The brush style has to be tested because a brush
    // without a style still returns a colour.
    const auto format = _effectiveCharFormat();
    if (format && format->background().style() != Qt::NoBrush)
        return format->background().color();
    return QColor();
}

Qt::Alignment RichTextDocumentHandler::horizontalAlignment() const
{
    if (_cursor.isNull())
        return Qt::AlignLeft;
    // The mask removes vertical alignment flags, so callers can compare the result with a single
    // horizontal value.
    return _cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

// Applies a format to the selection, to the word around the caret, or to the text typed next. It
// works on a copy, because selecting the word on _cursor itself would change what the getters
// report.
void RichTextDocumentHandler::_mergeCharFormat(const QTextCharFormat& format)
{
    QTextCursor cursor(_cursor);
    if (cursor.isNull())
        return;
    if (cursor.hasSelection()) {
        cursor.mergeCharFormat(format);
        return;
    }
    const int caret = cursor.position();
    cursor.select(QTextCursor::WordUnderCursor);
    // The caret must be strictly inside the word. For a word from 4 to 9, a caret at 6 formats the
    // whole word, while at 4 or 9 the format is parked.
    if (cursor.hasSelection() && cursor.selectionStart() < caret && caret < cursor.selectionEnd()) {
        cursor.mergeCharFormat(format);
        return;
    }
    // Parking starts from the full format at the caret, so the getters still see family and size.
    // Later calls merge into it: bold followed by italic gives both to the next character.
    if (!_pendingCharFormat)
        _pendingCharFormat = _cursor.charFormat();
    _pendingCharFormat->merge(format);
}

void RichTextDocumentHandler::_emitFontSignals(bool withFamily, bool withSize)
{
    if (withFamily)
        emit fontFamilyChanged();
    // A size change leaves style, weight and slant alone, so it skips their signals. A caller that
    // changes both, such as setfont, emits the size signals itself.
    if (withSize) {
        emit isFontSizeInPixelsChanged();
        emit fontSizeChanged();
        emit fontChanged();
        return;
    }
    emit fontStyleChanged();
    emit boldChanged();
    emit italicChanged();
    emit underlineChanged();
    emit strikeOutChanged();
    emit fontChanged();
}

void RichTextDocumentHandler::setfont(const QFont& value)
{
    QTextCharFormat format;
    // Properties not set on the given font are left out, so merging keeps what the text already
    // has for them.
    format.setFont(value, QTextCharFormat::FontPropertiesSpecifiedOnly);
    _mergeCharFormat(format);
    emit fontFamilyChanged();
    emit isFontSizeInPixelsChanged();
    emit fontSizeChanged();
    _emitFontSignals(false, false);
}

void RichTextDocumentHandler::setfontFamily(const QString& value)
{
    if (value.isEmpty())
        return;
    // Read before the merge, while fontStyle() still describes the old family. An italic text thus
    // stays italic in the new family if that has a style of the same slant.
    const QString style = richTextClosestStyle(value, fontStyle());
    QTextCharFormat format;
    format.setFontFamilies({value});
    format.setFontWeight(QFontDatabase::weight(value, style));
    format.setFontItalic(QFontDatabase::italic(value, style));
    format.setFontStyleName(style);
    _mergeCharFormat(format);
    _emitFontSignals(true, false);
    emit workaroundRefreshCursor();
}

void RichTextDocumentHandler::setfontStyle(const QString& value)
{
    const QString family = _effectiveFont().family();
    QTextCharFormat format;
    // Weight and slant are written along with the name because bold() and italic() read those and
    // not the style name.
    format.setFontWeight(QFontDatabase::weight(family, value));
    format.setFontItalic(QFontDatabase::italic(family, value));
    format.setFontStyleName(value);
    _mergeCharFormat(format);
    _emitFontSignals(false, false);
    emit workaroundRefreshCursor();
}

void RichTextDocumentHandler::setfontSize(int value)
{
    // QFont accepts only sizes above zero.
    if (value <= 0)
        return;
    QTextCharFormat format;
    format.setProperty(QTextFormat::FontPointSize, QVariant());
    format.setProperty(QTextFormat::FontPixelSize, value);
    _mergeCharFormat(format);
    _emitFontSignals(false, true);
    emit workaroundRefreshCursor();
}

void RichTextDocumentHandler::setbold(bool value)
{
    QTextCharFormat format;
    // A style name left from setfontStyle would take precedence over the new weight in
    // fontStyle(), so it is overwritten with an empty one. setitalic does this for the slant.
    format.setFontStyleName(QString());
    format.setFontWeight(value ? QFont::Bold : QFont::Normal);
    _mergeCharFormat(format);
    _emitFontSignals(false, false);
    emit workaroundRefreshCursor();
}

void RichTextDocumentHandler::setitalic(bool value)
{
    QTextCharFormat format;
    format.setFontStyleName(QString());
    format.setFontItalic(value);
    _mergeCharFormat(format);
    _emitFontSignals(false, false);
    emit workaroundRefreshCursor();
}

void RichTextDocumentHandler::setunderline(bool value)
{
    QTextCharFormat format;
    format.setFontUnderline(value);
    _mergeCharFormat(format);
    _emitFontSignals(false, false);
}

void RichTextDocumentHandler::setstrikeOut(bool value)
{
    QTextCharFormat format;
    format.setFontStrikeOut(value);
    _mergeCharFormat(format);
    _emitFontSignals(false, false);
}

void RichTextDocumentHandler::setforegroundColor(const QColor& value)
{
    QTextCharFormat format;
    format.setForeground(QBrush(value));
    _mergeCharFormat(format);
    emit foregroundColorChanged();
}

void RichTextDocumentHandler::setbackgroundColor(const QColor& value)
{
    QTextCharFormat format;
    // An invalid or fully transparent colour removes the background. The empty brush has to be set
    // explicitly, since a merge leaves properties absent from the new format as they are.
    if (value.isValid() && value.alpha() > 0)
        format.setBackground(QBrush(value));
    else
        format.setBackground(QBrush(Qt::NoBrush));
    _mergeCharFormat(format);
    emit backgroundColorChanged();
}

void RichTextDocumentHandler::sethorizontalAlignment(Qt::Alignment value)
{
    if (_cursor.isNull())
        return;
    QTextBlockFormat format;
    format.setAlignment(value);
    // Affects each paragraph the selection touches, or the one with the caret when nothing is
    // selected.
    _cursor.mergeBlockFormat(format);
    emit horizontalAlignmentChanged();
    emit workaroundRefreshCursor();
}

bool RichTextDocumentHandler::isInList() const
{
    return !_cursor.isNull() && _cursor.currentList() != nullptr;
}

// Puts the selected paragraphs into a bulleted list or takes them out. The paragraph at the
// position of _cursor decides which state counts as the current one.
void RichTextDocumentHandler::setisInList(bool value)
{
    if (_cursor.isNull() || value == isInList())
        return;
    QTextCursor cursor(_cursor);
    // The edit block joins the single changes into one undo step.
    cursor.beginEditBlock();
    // The value differs from isInList() at this point, so a current list means that the paragraphs
    // are to leave it.
    if (QTextList* list = cursor.currentList()) {
        if (!cursor.hasSelection()) {
            richTextLeaveList(cursor, list);
        } else {
            QTextDocument* document = cursor.document();
            const QTextBlock last = document->findBlock(cursor.selectionEnd());
            for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
                if (QTextList* blockList = block.textList()) {
                    blockList->remove(block);
                    QTextBlockFormat format = block.blockFormat();
                    format.setIndent(0);
                    cursor.mergeBlockFormat(format);
                }
                if (block == last)
                    break;
            }
        }
    } else {
        QTextListFormat format;
        format.setStyle(QTextListFormat::ListDisc);
        cursor.createList(format);
    }
    cursor.endEditBlock();
}

bool RichTextDocumentHandler::_canIndentOrDedent() const
{
    QTextCursor cursor(_cursor);
    if (cursor.isNull())
        return false;
    // For a selection, its start decides. When the answer is false, the key goes on to the text
    // edit, as with Tab in the middle of a line or in an empty paragraph outside a list.
    if (cursor.hasSelection())
        cursor.setPosition(cursor.selectionStart());
    return cursor.atBlockStart() && (cursor.currentList() || !cursor.block().text().isEmpty());
}

void RichTextDocumentHandler::_changeIndentation(int step)
{
    if (step == 0 || _cursor.isNull())
        return;
    QTextCursor cursor(_cursor);
    cursor.beginEditBlock();
    if (QTextList* list = cursor.currentList()) {
        const int indent = list->format().indent() + step;
        // Indentation of a list starts at 1. Going back from 2 gives 1 and changes the format of
        // the whole list; going back from 1 would give 0 and is ignored.
        if (indent > 0) {
            QTextListFormat format = list->format();
            format.setIndent(indent);
            if (step < 0)
                list->setFormat(format);
            else
                cursor.createList(format);
        }
    } else {
        const int indent = cursor.blockFormat().indent() + step;
        // Plain paragraphs may go back to 0, unlike lists, but not below it.
        if (indent >= 0) {
            QTextBlockFormat format;
            format.setIndent(indent);
            cursor.mergeBlockFormat(format);
        }
    }
    cursor.endEditBlock();
}

// Handles keys before the text edit sees them: true swallows the key, false lets the text edit act
// on it.
bool RichTextDocumentHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (!_textEdit || watched != _textEdit || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // False means that no image was pasted, and the text edit then does its own paste.
    if (keyEvent->matches(QKeySequence::Paste))
        return _pasteImageFromClipboard();
    switch (keyEvent->key()) {
    case Qt::Key_Tab:
        if (!_canIndentOrDedent())
            return false;
        _changeIndentation(1);
        return true;
    case Qt::Key_Backtab:
        if (!_canIndentOrDedent())
            return false;
        _changeIndentation(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        QTextCursor cursor(_cursor);
        QTextList* list = cursor.currentList();
        // Return acts on the list only in an item that is empty or blank, with the caret at its
        // start. Elsewhere it makes a new paragraph as usual.
        if (!list || cursor.hasSelection() || !cursor.atBlockStart() || !cursor.block().text().trimmed().isEmpty())
            return false;
        // An empty item at level 1 leaves the list. At level 3 it goes to level 2 instead, so
        // repeated presses climb out one level at a time.
        if (list->format().indent() == 1) {
            cursor.beginEditBlock();
            richTextLeaveList(cursor, list);
            cursor.endEditBlock();
        } else {
            _changeIndentation(-1);
        }
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

// Finds the start of the line that many lines above (negative) or below the caret, without moving
// _cursor. Zero returns the caret position itself. At the first or last line the moves have no
// effect, so the result stays within the text.
int RichTextDocumentHandler::positionForDeltaLines(int deltaLines) const
{
    if (!_textEdit)
        return 0;
    QTextCursor cursor(_cursor);
    for (int i = 0; i < -deltaLines; ++i) {
        // From the start of a line, one character back is the end of the line above. With "ab",
        // "cd" and "ef" as paragraphs and the caret at 7, one line up goes to 6, then 5, and the
        // final StartOfLine gives 3.
        cursor.movePosition(QTextCursor::StartOfLine);
        cursor.movePosition(QTextCursor::PreviousCharacter);
    }
    for (int i = 0; i < deltaLines; ++i) {
        cursor.movePosition(QTextCursor::EndOfLine);
        cursor.movePosition(QTextCursor::NextCharacter);
    }
    if (deltaLines != 0)
        cursor.movePosition(QTextCursor::StartOfLine);
    return cursor.position();
}

void RichTextDocumentHandler::paste()
{
    if (!_textEdit) {
        qmlWarning(this).noquote() << QStringLiteral("Can not call paste when 'textEdit is null");
        return;
    }
    // An image on the clipboard is tried first, in the same order as for the paste key in
    // eventFilter, so both ways of pasting give the same result.
    if (!_pasteImageFromClipboard())
        _textEdit->paste();
}
