/*
 * Shows a small copy of the editor's text with a draggable handle for the visible part. The map
 * keeps a mirror document with its own highlighter and repeats each text change of the editor in
 * it. Scrolling runs in a circle: the editor's vertical scroll bar reports range and value to the
 * pseudo-scrollbar, which places the handle, while dragging the handle sets the real scroll bar
 * and waits for that report. The handle's position in turn decides how far the mirror is shifted
 * when it is painted, and clicks are mapped back with the same shift.
 */
#include "texteditminimap.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDebug>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>
#include <utility>
#include <cmath>

#include "textedit.h"
#include "texteditsyntaxhighlighter.h"

// ---- pseudo-scrollbar ---------------------------------------------------------

TextEditMiniMapPseudoScrollbar::TextEditMiniMapPseudoScrollbar(QWidget* parent)
    : QWidget(parent)
{
    // Tracking lets the handle change colour on hover, with no button held.
    setMouseTracking(true);
    _handle = new QWidget(this);
    _handle->setAutoFillBackground(true);
    _handle->setCursor(Qt::PointingHandCursor);
    _handle->setMouseTracking(true);
    // The handle lets the pseudo-scrollbar see the presses and moves over it.
    _handle->setAttribute(Qt::WA_TransparentForMouseEvents);
    _refreshHandleColor();
}

TextEditMiniMapPseudoScrollbar::~TextEditMiniMapPseudoScrollbar() = default;

// Changes the bound alone. setRange() also fits the value into the new range and moves the handle.
void TextEditMiniMapPseudoScrollbar::setminimum(int value)
{
    if (value == _minimum)
        return;
    _minimum = value;
    Q_EMIT minimumChanged();
}

void TextEditMiniMapPseudoScrollbar::setmaximum(int value)
{
    if (value == _maximum)
        return;
    _maximum = value;
    Q_EMIT maximumChanged();
}

void TextEditMiniMapPseudoScrollbar::setvalue(int value)
{
    // std::clamp is undefined when the upper bound is below the lower one, so the maximum is
    // raised to the minimum for the call.
    value = std::clamp(value, _minimum, std::max(_minimum, _maximum));
    if (value != _value) {
        _value = value;
        Q_EMIT valueChanged();
    }
    // Runs even when the value is unchanged, because a bound may have been set since the handle
    // was last placed.
    _positionHandle();
}

// The three colour setters only store the colour. The handle shows it after the next
// _refreshHandleColor(), which TextEditMiniMap::setTheme() calls once all three are set.
void TextEditMiniMapPseudoScrollbar::sethandleDefaultColor(const QColor& value)
{
    if (value == _handleDefaultColor)
        return;
    _handleDefaultColor = value;
    Q_EMIT handleDefaultColorChanged();
}

void TextEditMiniMapPseudoScrollbar::sethandleHoveredColor(const QColor& value)
{
    if (value == _handleHoveredColor)
        return;
    _handleHoveredColor = value;
    Q_EMIT handleHoveredColorChanged();
}

void TextEditMiniMapPseudoScrollbar::sethandlePressedColor(const QColor& value)
{
    if (value == _handlePressedColor)
        return;
    _handlePressedColor = value;
    Q_EMIT handlePressedColorChanged();
}

// Records the position and reports it, but does not move the handle widget; _positionHandle() does
// both.
void TextEditMiniMapPseudoScrollbar::sethandlePosition(int value)
{
    if (value == _handlePosition)
        return;
    _handlePosition = value;
    Q_EMIT handlePositionChanged();
}

void TextEditMiniMapPseudoScrollbar::sethandleHeight(int value)
{
    value = std::max(0, value);
    if (value == _handleHeight)
        return;
    _handleHeight = value;
    _handle->resize(_handle->width(), _handleHeight);
    // A taller handle leaves less room to travel, so the same value now belongs to another
    // position.
    _positionHandle();
    Q_EMIT handleHeightChanged();
}

void TextEditMiniMapPseudoScrollbar::sethandleLeftMargin(int value)
{
    value = std::max(0, value);
    if (value == _handleLeftMargin)
        return;
    _handleLeftMargin = value;
    Q_EMIT handleLeftMarginChanged();
}

void TextEditMiniMapPseudoScrollbar::setrealScrollbar(QScrollBar* value)
{
    if (value == _realScrollbar)
        return;
    // The old scroll bar must be disconnected first, or its later destruction would clear the
    // pointer to the new one. Disconnecting the empty handle of the first call does nothing.
    disconnect(_realScrollbarConnection);
    _realScrollbar = value;
    if (_realScrollbar)
        _realScrollbarConnection = connect(_realScrollbar, &QObject::destroyed, this,
                                           &TextEditMiniMapPseudoScrollbar::_onrealScrollbarDestroyed);
    Q_EMIT realScrollbarChanged();
}

void TextEditMiniMapPseudoScrollbar::_onrealScrollbarDestroyed()
{
    _realScrollbar = nullptr;
    Q_EMIT realScrollbarChanged();
}

// Takes both bounds at once and fits the value in: with 80 in a range of 0 to 100, shrinking to 0
// to 50 makes it 50. A maximum below the minimum is raised to it.
void TextEditMiniMapPseudoScrollbar::setRange(int minimum, int maximum)
{
    maximum = std::max(minimum, maximum);
    if (minimum == _minimum && maximum == _maximum)
        return;
    _minimum = minimum;
    _maximum = maximum;
    const int clamped = std::clamp(_value, _minimum, _maximum);
    if (clamped != _value) {
        _value = clamped;
        Q_EMIT valueChanged();
    }
    _positionHandle();
}

// Black shades, which setTheme() picks for a light background. The alpha values 77, 128 and 153 of
// 255 are about 30, 50 and 60 percent, so the handle gets stronger from idle to hovered to pressed
// and the text shows through.
void TextEditMiniMapPseudoScrollbar::useDarkTheme()
{
    sethandleDefaultColor(QColor(0, 0, 0, 77));
    sethandleHoveredColor(QColor(0, 0, 0, 128));
    sethandlePressedColor(QColor(0, 0, 0, 153));
}

void TextEditMiniMapPseudoScrollbar::useLightTheme()
{
    sethandleDefaultColor(QColor(255, 255, 255, 77));
    sethandleHoveredColor(QColor(255, 255, 255, 128));
    sethandlePressedColor(QColor(255, 255, 255, 153));
}

// Scales the value to the free room below the handle. At height 300 with a handle of 60 and a
// range of 0 to 120, the room is 240, each step is 2 pixels and the value 30 puts the handle at
// 60. With no room or an empty range it stays at the top.
void TextEditMiniMapPseudoScrollbar::_positionHandle()
{
    const int room = height() - _handleHeight;
    const int span = _maximum - _minimum;
    int position = 0;
    if (room > 0 && span > 0)
        position = std::clamp(int(std::lround(double(room) / span * _value)), 0, room);
    sethandlePosition(position);
    _handle->move(_handleLeftMargin, _handlePosition);
}

void TextEditMiniMapPseudoScrollbar::_refreshHandleColor()
{
    QPalette p = _handle->palette();
    p.setColor(_handle->backgroundRole(),
               _pressed ? _handlePressedColor : (_hovered ? _handleHoveredColor : _handleDefaultColor));
    _handle->setPalette(p);
    _handle->update();
}

void TextEditMiniMapPseudoScrollbar::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (_handle->geometry().contains(pos)) {
        _pressed = true;
        // Remembers where the handle was grabbed, so it does not jump to put its top under the
        // pointer when the drag begins.
        _dragOffset = pos.y() - _handle->y();
        _refreshHandleColor();
        event->accept();
    } else {
        // A press beside the handle is passed on to the parent, where the minimap centres the
        // editor on the clicked line.
        event->ignore();
    }
}

void TextEditMiniMapPseudoScrollbar::mouseMoveEvent(QMouseEvent* event)
{
    if (!_realScrollbar) {
        qWarning() << "TextEditMiniMapPseudoScrollbar: drag-n-drop does not work when realScrollbar is null";
        return;
    }
    event->accept();
    const QPoint pos = event->position().toPoint();
    // Without a drag, a move only updates the hover colour.
    if (!_pressed) {
        _hovered = _handle->geometry().contains(pos);
        _refreshHandleColor();
        return;
    }
    // Where the top of the handle would be if it followed the pointer exactly; it may lie outside
    // the strip.
    const int t = pos.y() - _dragOffset;
    const int room = height() - _handleHeight;
    const int span = _maximum - _minimum;
    // Nothing can be dragged without free room or a range, and the divisions below need both.
    if (room < 1 || span < 1)
        return;
    const double ratio = double(room) / span;
    if (ratio <= 1e-12)
        return;
    int value;
    // Reverses the scaling in _positionHandle(): with 240 pixels of room and a range of 0 to 120,
    // a top at 60 gives 60 / 2 = 30. Positions beyond either end map to the bounds.
    if (t < 0)
        value = _minimum;
    else if (t > room)
        value = _maximum;
    else
        value = int(std::lround(t / ratio));
    // Only the real scroll bar is set. The handle follows when
    // TextEditVerticalScrollbar::sliderChange() reports the new value back through setvalue().
    _realScrollbar->setValue(value);
}

void TextEditMiniMapPseudoScrollbar::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    _pressed = false;
    // The pointer may have left the handle during the drag, so the hover state is worked out
    // again.
    _hovered = _handle->geometry().contains(event->position().toPoint());
    _refreshHandleColor();
}

void TextEditMiniMapPseudoScrollbar::leaveEvent(QEvent* event)
{
    if (!_pressed)
        _hovered = false;
    _refreshHandleColor();
    QWidget::leaveEvent(event);
}

// Draws nothing, so the map underneath stays visible and only the handle shows.
void TextEditMiniMapPseudoScrollbar::paintEvent(QPaintEvent*) {}

void TextEditMiniMapPseudoScrollbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _handle->resize(std::max(0, width() - _handleLeftMargin), _handleHeight);
    // The free room depends on the height, so the position is recomputed for the same value.
    _positionHandle();
}

// ---- vertical scroll bar ------------------------------------------------------

TextEditVerticalScrollbar::TextEditVerticalScrollbar(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{}

TextEditVerticalScrollbar::~TextEditVerticalScrollbar() = default;

void TextEditVerticalScrollbar::setminimapScrollbar(TextEditMiniMapPseudoScrollbar* value)
{
    if (value == _minimapScrollbar)
        return;
    disconnect(_minimapScrollbarConnection);
    _minimapScrollbar = value;
    if (_minimapScrollbar)
        _minimapScrollbarConnection = connect(_minimapScrollbar, &QObject::destroyed, this,
                                              &TextEditVerticalScrollbar::_onminimapScrollbarDestroyed);
    Q_EMIT minimapScrollbarChanged();
}

void TextEditVerticalScrollbar::_onminimapScrollbarDestroyed()
{
    _minimapScrollbar = nullptr;
    Q_EMIT minimapScrollbarChanged();
}

// Keeps the minimap's handle in step with the editor. Overriding this hook catches changes of
// range and value made by code as well as by the user, and by the time it runs the getters return
// the new numbers.
void TextEditVerticalScrollbar::sliderChange(SliderChange change)
{
    QScrollBar::sliderChange(change);
    if (!_minimapScrollbar)
        return;
    if (change == SliderRangeChange)
        _minimapScrollbar->setRange(minimum(), maximum());
    else if (change == SliderValueChange)
        _minimapScrollbar->setvalue(value());
}

// ---- minimap ------------------------------------------------------------------

TextEditMiniMap::TextEditMiniMap(TextEdit* textEdit)
    : QWidget(textEdit)
    , _defaultFont(QWidget::font())
    , _textEdit(textEdit)
{
    Q_ASSERT(textEdit);
    setscrollbar(new TextEditMiniMapPseudoScrollbar(this));
    // The handle starts to the right of the separator line and does not cover it.
    _scrollbar->sethandleLeftMargin(_separatorWidth);

    auto* mirror = new QTextDocument(this);
    QTextOption option = mirror->defaultTextOption();
    // Without wrapping, a long line stays one row high in the narrow map.
    option.setWrapMode(QTextOption::NoWrap);
    // Gives line breaks a width, so a selection that runs across a line end shows there.
    option.setFlags(option.flags() | QTextOption::AddSpaceForLineAndParagraphSeparators);
    mirror->setDefaultTextOption(option);
    setdocument(mirror);
    // The mirror needs its own highlighter, since formats and fold states belong to the blocks of
    // one document.
    setsyntaxHighlighter(new TextEditSyntaxHighlighter(mirror));

    // Only changes from here on are copied, so the editor's document and the mirror must hold the
    // same text at this point.
    connect(textEdit->document(), &QTextDocument::contentsChange, this,
            &TextEditMiniMap::_onDocumentContentsChanged);
    connect(mirror->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TextEditMiniMap::_onDocumentSizeChanged);
}

// The connections are cut first. Otherwise the children's destroyed signals could reach the
// handlers above while the map itself is being taken down.
TextEditMiniMap::~TextEditMiniMap()
{
    // The mirror and its highlighter go with their QObject parents.
    if (_document)
        disconnect(_document, nullptr, this, nullptr);
    if (_syntaxHighlighter)
        disconnect(_syntaxHighlighter, nullptr, this, nullptr);
    if (_scrollbar)
        disconnect(_scrollbar, nullptr, this, nullptr);
}

void TextEditMiniMap::setseparatorWidth(int value)
{
    value = std::max(0, value);
    if (value == _separatorWidth)
        return;
    _separatorWidth = value;
    if (_scrollbar)
        _scrollbar->sethandleLeftMargin(value);
    update();
    Q_EMIT separatorWidthChanged();
}

void TextEditMiniMap::setbackgroundColor(const QColor& value)
{
    if (value == _backgroundColor)
        return;
    _backgroundColor = value;
    QPalette p = palette();
    p.setColor(backgroundRole(), value);
    setPalette(p);
    Q_EMIT backgroundColorChanged();
}

void TextEditMiniMap::setseparatorColor(const QColor& value)
{
    if (value == _separatorColor)
        return;
    _separatorColor = value;
    update();
    Q_EMIT separatorColorChanged();
}

void TextEditMiniMap::setselectionColor(const QColor& value)
{
    if (value == _selectionColor)
        return;
    _selectionColor = value;
    // Each stored range holds its own copy of the colour, so a new one has to be written into
    // them.
    for (QTextLayout::FormatRange& range : _selection)
        range.format.setBackground(value);
    update();
    Q_EMIT selectionColorChanged();
}

void TextEditMiniMap::setdefaultFont(const QFont& value)
{
    if (value == _defaultFont)
        return;
    _defaultFont = value;
    // The mirror does not take its font from the widget, so it is set on both.
    setFont(value);
    if (_document)
        _document->setDefaultFont(value);
    Q_EMIT defaultFontChanged();
}

void TextEditMiniMap::settabWidth(int value)
{
    value = std::max(1, value);
    if (value == _tabWidth)
        return;
    _tabWidth = value;
    if (_syntaxHighlighter)
        _syntaxHighlighter->settabWidth(value);
    Q_EMIT tabWidthChanged();
}

// Swaps the pointer and the watch on its destruction. The former scroll bar is not deleted; the
// same goes for setdocument() and setsyntaxHighlighter().
void TextEditMiniMap::setscrollbar(TextEditMiniMapPseudoScrollbar* value)
{
    if (value == _scrollbar)
        return;
    if (_scrollbar)
        disconnect(_scrollbar, &QObject::destroyed, this, nullptr);
    _scrollbar = value;
    if (_scrollbar)
        connect(_scrollbar, &QObject::destroyed, this, &TextEditMiniMap::_onscrollbarDestroyed);
    Q_EMIT scrollbarChanged();
}

void TextEditMiniMap::setdocument(QTextDocument* value)
{
    if (value == _document)
        return;
    if (_document)
        disconnect(_document, &QObject::destroyed, this, nullptr);
    _document = value;
    if (_document)
        connect(_document, &QObject::destroyed, this, &TextEditMiniMap::_ondocumentDestroyed);
    Q_EMIT documentChanged();
}

void TextEditMiniMap::setsyntaxHighlighter(TextEditSyntaxHighlighter* value)
{
    if (value == _syntaxHighlighter)
        return;
    if (_syntaxHighlighter)
        disconnect(_syntaxHighlighter, &QObject::destroyed, this, nullptr);
    _syntaxHighlighter = value;
    if (_syntaxHighlighter)
        connect(_syntaxHighlighter, &QObject::destroyed, this, &TextEditMiniMap::_onsyntaxHighlighterDestroyed);
    Q_EMIT syntaxHighlighterChanged();
}

void TextEditMiniMap::_onscrollbarDestroyed()
{
    _scrollbar = nullptr;
    Q_EMIT scrollbarChanged();
}

void TextEditMiniMap::_ondocumentDestroyed()
{
    _document = nullptr;
    Q_EMIT documentChanged();
}

void TextEditMiniMap::_onsyntaxHighlighterDestroyed()
{
    _syntaxHighlighter = nullptr;
    Q_EMIT syntaxHighlighterChanged();
}

void TextEditMiniMap::setDefinition(const TarnelSyntax::Definition& definition)
{
    if (_syntaxHighlighter)
        _syntaxHighlighter->setDefinition(definition);
}

void TextEditMiniMap::setTheme(const TarnelSyntax::Theme& theme)
{
    const QColor background = QColor::fromRgba(theme.editorColor(TarnelSyntax::Theme::BackgroundColor));
    setbackgroundColor(background);
    setseparatorColor(QColor::fromRgba(theme.editorColor(TarnelSyntax::Theme::Separator)));
    setselectionColor(QColor::fromRgba(theme.editorColor(TarnelSyntax::Theme::TextSelection)));
    if (_scrollbar) {
        // Lightness runs from 0 to 255, so 128 splits it in half: light backgrounds get the black
        // handle, dark ones the white.
        if (background.lightness() >= 128)
            _scrollbar->useDarkTheme();
        else
            _scrollbar->useLightTheme();
        _scrollbar->_refreshHandleColor();
    }
    if (_syntaxHighlighter) {
        _syntaxHighlighter->setTheme(theme);
        _syntaxHighlighter->rehighlight();
    }
}

void TextEditMiniMap::setrealScrollbar(QScrollBar* scrollbar)
{
    if (_scrollbar)
        _scrollbar->setrealScrollbar(scrollbar);
}

// Repeats one edit of the editor in the mirror. At this point the editor already holds the new
// text and the mirror still the old, so the removed part is counted in the mirror and the added
// part is read from the editor.
void TextEditMiniMap::_onDocumentContentsChanged(int position, int charsRemoved, int charsAdded)
{
    if (!_document || !_textEdit)
        return;
    QTextCursor cursor(_document);
    cursor.setPosition(std::min(position, _document->characterCount() - 1));
    const auto textOf = [](QTextDocument* document, int from, int count) {
        QTextCursor range(document);
        // Positions are capped at characterCount() - 1, the last valid one, because a reported
        // change may also count the final paragraph separator.
        range.setPosition(std::min(from, document->characterCount() - 1));
        range.setPosition(std::min(from + count, document->characterCount() - 1), QTextCursor::KeepAnchor);
        return range.selectedText();
    };
    // Re-highlighting marks spans as changed without changing their text.
    if (charsRemoved == charsAdded
        && textOf(_document, position, charsRemoved) == textOf(_textEdit->document(), position, charsAdded))
        return;
    if (charsRemoved > 0) {
        cursor.setPosition(std::min(position + charsRemoved, _document->characterCount() - 1),
                           QTextCursor::KeepAnchor);
        // Removing before inserting leaves the cursor where the new text belongs.
        cursor.removeSelectedText();
    }
    if (charsAdded > 0) {
        QTextCursor source(_textEdit->document());
        source.setPosition(position);
        source.setPosition(std::min(position + charsAdded, _textEdit->document()->characterCount() - 1),
                           QTextCursor::KeepAnchor);
        // selectedText() gives paragraph separators for line breaks; the mirror wants plain text.
        QString text = source.selectedText();
        // One character replaces one, so positions in the mirror stay equal to those in the
        // editor; insertText() starts a new block at each line feed.
        text.replace(QChar::ParagraphSeparator, u'\n');
        text.replace(QChar::LineSeparator, u'\n');
        cursor.insertText(text);
    }
}

void TextEditMiniMap::_onDocumentSizeChanged(const QSizeF& size)
{
    // Rounded up, so a last row that covers only part of a pixel still counts.
    _documentHeight = int(std::ceil(size.height()));
    _updateScrollbar();
}

void TextEditMiniMap::_updateScrollbar()
{
    if (!_scrollbar)
        return;
    // A short text gets a strip that ends with it, so the handle cannot travel into the empty area
    // below. In a map 400 high, a text of 150 gives 150; a text of 20 with a handle of 30 gives
    // 30, so the handle still fits.
    if (_documentHeight < height())
        _scrollbar->resize(width(), std::max(_documentHeight, _scrollbar->handleHeight()));
    else
        _scrollbar->resize(width(), height());
}

// Makes the handle as tall as the editor's visible lines are in the map: 40 lines of 3 pixels give
// 120. The first block stands for the height of a line.
void TextEditMiniMap::adjustScrollbarHandleHeight(double visibleLines)
{
    if (!_document || !_scrollbar)
        return;
    const qreal lineHeight = _document->documentLayout()->blockBoundingRect(_document->firstBlock()).height();
    _scrollbar->sethandleHeight(int(std::lround(lineHeight * visibleLines)));
    // The handle's height is the lower limit for the strip over a short text, so the strip is
    // sized again.
    _updateScrollbar();
}

// Replaces the stored range, with positions taken from the editor's document. It does not repaint,
// so the caller has to trigger that.
void TextEditMiniMap::updateSelection(bool hasSelection, int start, int end)
{
    _selection.clear();
    if (hasSelection) {
        QTextLayout::FormatRange range;
        range.start = start;
        range.length = end - start;
        range.format.setBackground(_selectionColor);
        _selection << range;
    }
}

// Shared last step of the fold methods. Folding alters which blocks are visible without editing
// text, so the document is asked to adjust its size before the strip is fitted to it and the map
// repainted.
void TextEditMiniMap::_afterFolding()
{
    if (_document)
        _document->adjustSize();
    _updateScrollbar();
    update();
}

void TextEditMiniMap::foldAll()
{
    if (!_document || !_syntaxHighlighter)
        return;
    for (QTextBlock block = _document->firstBlock(); block.isValid(); block = block.next()) {
        if (_syntaxHighlighter->isFoldable(block)) {
            // A copy is handed over, so the loop's own block stays in place whatever the call does
            // to its argument. The loop also visits blocks hidden by an earlier fold, so nested
            // regions are folded too.
            QTextBlock walker = block;
            _syntaxHighlighter->foldBlock(walker);
        }
    }
    _afterFolding();
}

void TextEditMiniMap::unfoldAll()
{
    if (!_document)
        return;
    for (QTextBlock block = _document->firstBlock(); block.isValid(); block = block.next()) {
        // Resets each block directly instead of asking the highlighter: -1 marks it as not folded,
        // and the cleared layout makes it be laid out again. One line per block is right because
        // the mirror does not wrap.
        block.setUserState(-1);
        block.setVisible(true);
        block.clearLayout();
        block.setLineCount(1);
    }
    _afterFolding();
}

void TextEditMiniMap::foldBlockAtLine(int line)
{
    if (!_document || !_syntaxHighlighter)
        return;
    // The line is zero-based. A number past the end gives an invalid block, and then nothing is
    // folded.
    QTextBlock block = _document->findBlockByLineNumber(line);
    if (block.isValid())
        _syntaxHighlighter->foldBlock(block);
    _afterFolding();
}

void TextEditMiniMap::unfoldBlockAtLine(int line)
{
    if (!_document || !_syntaxHighlighter)
        return;
    QTextBlock block = _document->findBlockByLineNumber(line);
    if (block.isValid())
        _syntaxHighlighter->unfoldBlock(block);
    _afterFolding();
}

// Tells how many pixels of the mirror are scrolled off the top, chosen so that the editor's first
// visible line sits level with the top of the handle. If that line starts 900 pixels below the
// first and the handle is at 200, the offset is 700 and the line appears at 200. A text that fits
// in the map is not shifted.
double TextEditMiniMap::_currentViewOffset() const
{
    if (!_document || !_textEdit || !_scrollbar || _documentHeight <= height())
        return 0;
    const QAbstractTextDocumentLayout* layout = _document->documentLayout();
    const QTextBlock first = _document->findBlockByNumber(_textEdit->firstVisibleBlockNumber());
    // Counted from the first block, not from the page: at the top of the text the map shows the document's
    // margin instead of scrolling it away.
    const qreal origin = layout->blockBoundingRect(_document->firstBlock()).top();
    const qreal top = layout->blockBoundingRect(first).top() - origin;
    return std::max(0.0, top - _scrollbar->handlePosition());
}

void TextEditMiniMap::mousePressEvent(QMouseEvent* event)
{
    if (!_document || !_textEdit)
        return;
    const QPointF pos = event->position();
    // The offset is computed now: the map may not have been painted since the editor last scrolled.
    const int position = _document->documentLayout()->hitTest(QPointF(pos.x(), pos.y() + _currentViewOffset()),
                                                              Qt::FuzzyHit);
    // The fuzzy hit test takes the nearest text, so a click to the right of a short line still
    // finds that line; a negative result means no hit.
    if (position >= 0)
        _textEdit->centerViewOnLineNumber(_document->findBlock(position).blockNumber());
}

void TextEditMiniMap::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Ignoring the event lets it travel on to the parent widget, which is the editor.
        event->ignore();
        return;
    }
    if (_textEdit)
        _textEdit->doWheelEvent(event);
}

void TextEditMiniMap::paintEvent(QPaintEvent* event)
{
    const QRect paintRect = event->rect();
    QPainter painter(this);
    painter.fillRect(paintRect, palette().color(backgroundRole()));
    if (_document && _textEdit) {
        QAbstractTextDocumentLayout::PaintContext context;
        // A negative position keeps the layout from drawing a text cursor in the map.
        context.cursorPosition = -1;
        context.palette = palette();
        for (const QTextLayout::FormatRange& range : std::as_const(_selection)) {
            QAbstractTextDocumentLayout::Selection selection;
            selection.cursor = QTextCursor(_document);
            // Capped because the stored range may be older than the latest edit and reach past the
            // end of a text that has become shorter.
            selection.cursor.setPosition(std::min(range.start, _document->characterCount() - 1));
            selection.cursor.setPosition(std::min(range.start + range.length, _document->characterCount() - 1),
                                         QTextCursor::KeepAnchor);
            selection.format = range.format;
            context.selections << selection;
        }
        painter.save();
        const double viewOffset = _currentViewOffset();
        if (viewOffset != 0) {
            // Shifts the mirror up by the offset. The clip is given in the shifted coordinates, so
            // it starts at the offset and covers exactly the widget; passing it in the context too
            // lets the layout leave out blocks outside it.
            painter.translate(0, -viewOffset);
            painter.setClipRect(QRectF(0, viewOffset, width(), height()));
            context.clip = QRectF(0, viewOffset, width(), height());
        }
        _document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    // Drawn after restore(), so it is placed in widget coordinates and lies on top of the text.
    if (_separatorWidth > 0)
        painter.fillRect(0, paintRect.top(), _separatorWidth, paintRect.height(), _separatorColor);
}

void TextEditMiniMap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _updateScrollbar();
}
