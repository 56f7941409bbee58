/*
 * Paints the gutter beside the text and turns mouse input there into line selections and folds.
 * Painting walks the editor's blocks from the first visible one down, using the editor's own
 * geometry, so numbers and text stay level. Mouse handlers map the pointer's height to a block
 * through the editor, then split on x: the left part selects lines, the right part folds. Two
 * members carry state between events: the hovered block number, which the next paint uses, and the
 * drag start, set by a press and read by later moves.
 */
#include "texteditlinenumberarea.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

#include "textedit.h"
#include "texteditsyntaxhighlighter.h"

TextEditLineNumberArea::TextEditLineNumberArea(TextEdit* textEdit)
    : QWidget(textEdit)
    , _textEdit(textEdit)
{
    // The assertion vanishes in release builds and the pointer clears itself when the editor is
    // destroyed, so the methods below test it again.
    Q_ASSERT(textEdit);
    // Without tracking, move events arrive only while a button is held and the fold column could
    // not react to hovering.
    setMouseTracking(true);
}

TextEditLineNumberArea::~TextEditLineNumberArea() = default;

void TextEditLineNumberArea::setseparatorWidth(int value)
{
    // Clamped before the comparison, so -5 while the width is already 0 counts as no change and
    // emits nothing.
    value = std::max(0, value);
    if (value == _separatorWidth)
        return;
    _separatorWidth = value;
    update();
    Q_EMIT separatorWidthChanged();
}

void TextEditLineNumberArea::setbackgroundColor(const QColor& value)
{
    if (value == _backgroundColor)
        return;
    _backgroundColor = value;
    // The colour also goes into the palette because paintEvent() fills the strip from the palette
    // role, not from the member.
    QPalette p = palette();
    p.setColor(backgroundRole(), value);
    setPalette(p);
    update();
    Q_EMIT backgroundColorChanged();
}

void TextEditLineNumberArea::setseparatorColor(const QColor& value)
{
    if (value == _separatorColor)
        return;
    _separatorColor = value;
    update();
    Q_EMIT separatorColorChanged();
}

void TextEditLineNumberArea::setcodeFoldingBackgroundColor(const QColor& value)
{
    if (value == _codeFoldingBackgroundColor)
        return;
    _codeFoldingBackgroundColor = value;
    update();
    Q_EMIT codeFoldingBackgroundColorChanged();
}

void TextEditLineNumberArea::setcodeFoldingIconColor(const QColor& value)
{
    if (value == _codeFoldingIconColor)
        return;
    _codeFoldingIconColor = value;
    // The colour is baked into the pixmaps, so they are drawn again at their present size. Before
    // the first call the pixmap is null and size 1 stands in. updateIcons() also schedules the
    // repaint.
    updateIcons(_expandedIcon.isNull() ? 1 : _expandedIcon.width());
    Q_EMIT codeFoldingIconColorChanged();
}

void TextEditLineNumberArea::setlineNumberColor(const QColor& value)
{
    if (value == _lineNumberColor)
        return;
    _lineNumberColor = value;
    update();
    Q_EMIT lineNumberColorChanged();
}

void TextEditLineNumberArea::setcurrentLineNumberColor(const QColor& value)
{
    if (value == _currentLineNumberColor)
        return;
    _currentLineNumberColor = value;
    update();
    Q_EMIT currentLineNumberColorChanged();
}

// The triangles scale with the size. For 12 pixels the expanded one has its corners at (0,3),
// (11,3) and (6,9) and points down; the collapsed one has (3,0), (3,11) and (9,6) and points
// right.
void TextEditLineNumberArea::updateIcons(int size)
{
    const int s = std::max(size, 1);
    const auto draw = [this, s](const QPolygonF& triangle) {
        QPixmap pixmap(s, s);
        // A new QPixmap has undefined content, so it is cleared before the triangle is drawn.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(_codeFoldingIconColor);
        painter.setBrush(_codeFoldingIconColor);
        painter.drawPolygon(triangle);
        return pixmap;
    };
    _expandedIcon = draw(QPolygonF({QPointF(0, 0.25 * s), QPointF(s - 1, 0.25 * s), QPointF(0.5 * s, 0.75 * s)}));
    _collapsedIcon = draw(QPolygonF({QPointF(0.25 * s, 0), QPointF(0.25 * s, s - 1), QPointF(0.75 * s, 0.5 * s)}));
    update();
}

QSize TextEditLineNumberArea::sizeHint() const
{
    return QSize(_textEdit ? _textEdit->lineNumberAreaWidth() : 0, 0);
}

// Gives the block a click or hover acts on: the block itself if it is foldable, otherwise the one
// the highlighter finds for it. The result can be invalid, for instance without a highlighter, so
// callers check isValid().
QTextBlock TextEditLineNumberArea::_foldTarget(const QTextBlock& block) const
{
    TextEditSyntaxHighlighter* highlighter = _textEdit ? _textEdit->syntaxHighlighter() : nullptr;
    if (!highlighter || !block.isValid())
        return {};
    if (highlighter->isFoldable(block))
        return block;
    return highlighter->findFoldableBlock(block);
}

void TextEditLineNumberArea::paintEvent(QPaintEvent* event)
{
    if (!_textEdit)
        return;
    TextEditSyntaxHighlighter* highlighter = _textEdit->syntaxHighlighter();
    const QRect paintRect = event->rect();
    QPainter painter(this);
    painter.fillRect(paintRect, palette().color(backgroundRole()));
    if (_separatorWidth > 0)
        painter.fillRect(width() - _separatorWidth, paintRect.top(), _separatorWidth, paintRect.height(),
                         _separatorColor);

    const QTextCursor cursor = _textEdit->textCursor();
    QTextDocument* document = _textEdit->document();
    // Without a selection both positions equal the cursor's, so the range shrinks to a single
    // block.
    const int firstCurrent = document->findBlock(cursor.selectionStart()).blockNumber();
    const int lastCurrent = document->findBlock(cursor.selectionEnd()).blockNumber();

    // The 2 extra pixels leave one on each side of the icon. In a strip 60 wide with a 12-pixel
    // icon and a separator of 2, the column starts at 60 - 14 - 2 = 44 and the icon spans 45 to
    // 57.
    const int iconWidth = _expandedIcon.width() + 2;
    const int iconHeight = _expandedIcon.height();
    const QFontMetricsF metrics(_textEdit->font());
    const qreal z = metrics.horizontalAdvance(u'0');
    const qreal lineHeight = metrics.height();
    const int foldColumn = width() - iconWidth - _separatorWidth;
    painter.setFont(_textEdit->font());

    QTextBlock block = _textEdit->firstVisibleBlock();
    qreal top = _textEdit->blockBoundingGeometry(block).translated(_textEdit->contentOffset()).top();
    while (block.isValid() && top <= paintRect.bottom()) {
        const qreal bottom = top + _textEdit->blockBoundingGeometry(block).height();
        if (block.isVisible()) {
            if (bottom >= paintRect.top()) {
                const int number = block.blockNumber();
                const bool current = number >= firstCurrent && number <= lastCurrent;
                painter.setPen(current ? _currentLineNumberColor : _lineNumberColor);
                painter.drawText(QRectF(0, top, width() - (_separatorWidth + z * 0.5 + iconWidth), lineHeight),
                                 Qt::AlignRight | Qt::AlignVCenter, QString::number(number + 1));
            }
            // Not tied to the test against the top of the dirty area: the hover band of a block
            // above that area can reach down into it.
            if (highlighter && highlighter->isFoldable(block)) {
                const bool folded = TextEditSyntaxHighlighter::isFolded(block);
                if (block.blockNumber() == _hoveredBlockNumber) {
                    qreal regionBottom = bottom;
                    // An open region is shaded down to its end, or to the last block if the
                    // highlighter finds no end. A folded one is shaded only on its own row.
                    if (!folded) {
                        QTextBlock end = highlighter->findFoldEnd(block);
                        if (!end.isValid())
                            end = document->lastBlock();
                        regionBottom = _textEdit->blockBoundingGeometry(end)
                                           .translated(_textEdit->contentOffset())
                                           .bottom();
                    }
                    painter.fillRect(QRectF(foldColumn, top, iconWidth, regionBottom - top),
                                     _codeFoldingBackgroundColor);
                }
                painter.drawPixmap(QPointF(width() - iconWidth - _separatorWidth + 1,
                                           top + (lineHeight - iconHeight) * 0.5),
                                   folded ? _collapsedIcon : _expandedIcon);
            }
        }
        block = block.next();
        top = bottom;
    }
}

void TextEditLineNumberArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!_textEdit)
        return;
    const QPoint pos = event->position().toPoint();
    // The height is used unchanged as a viewport coordinate, so the top of the strip has to line
    // up with the top of the editor's viewport.
    const QTextBlock block = _textEdit->cursorForPosition(QPoint(0, pos.y())).block();
    _hoveredBlockNumber = -1;
    setCursor(Qt::ArrowCursor);
    // With the default separator of 2, the 4 covers the separator and the icon's 2 pixels of
    // padding, so this border falls on the left edge of the painted fold column.
    if (pos.x() >= width() - _expandedIcon.width() - 4) {
        const QTextBlock target = _foldTarget(block);
        if (target.isValid()) {
            _hoveredBlockNumber = target.blockNumber();
            setCursor(Qt::PointingHandCursor);
        }
    }
    update();

    if ((event->buttons() & Qt::LeftButton) && _dragStartPosition >= 0) {
        QTextDocument* document = _textEdit->document();
        const QTextBlock startBlock = document->findBlock(_dragStartPosition);
        QTextCursor cursor(document);
        cursor.setVisualNavigation(true);
        if (block.blockNumber() >= startBlock.blockNumber()) {
            cursor.setPosition(startBlock.position());
            const QTextBlock after = block.next();
            // The last block has no successor, so its own text is taken up to the end of the
            // document.
            if (after.isValid())
                cursor.setPosition(after.position(), QTextCursor::KeepAnchor);
            else
                cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        } else {
            const QTextBlock after = startBlock.next();
            cursor.setPosition(after.isValid() ? after.position() : document->characterCount() - 1);
            cursor.setPosition(block.position(), QTextCursor::KeepAnchor);
        }
        _textEdit->setTextCursor(cursor);
    } else if (!(event->buttons() & Qt::LeftButton)) {
        // The class handles no release event, so a move without the left button is what ends a
        // drag.
        _dragStartPosition = -1;
    }
}

void TextEditLineNumberArea::mousePressEvent(QMouseEvent* event)
{
    if (_textEdit && event->button() == Qt::LeftButton) {
        // Cleared first, so a press in the fold column cannot start a line selection when the
        // mouse then moves.
        _dragStartPosition = -1;
        const QPoint pos = event->position().toPoint();
        const QTextBlock block = _textEdit->cursorForPosition(QPoint(0, pos.y())).block();
        if (pos.x() < width() - _expandedIcon.width() - 4) {
            QTextCursor cursor(block);
            cursor.setVisualNavigation(true);
            const QTextBlock after = block.next();
            if (after.isValid())
                cursor.setPosition(after.position(), QTextCursor::KeepAnchor);
            _textEdit->setTextCursor(cursor);
            _dragStartPosition = block.position();
        } else {
            const QTextBlock target = _foldTarget(block);
            if (target.isValid()) {
                if (TextEditSyntaxHighlighter::isFolded(target))
                    _textEdit->unfoldBlock(target);
                else
                    _textEdit->foldBlock(target);
                _textEdit->viewport()->update();
                update();
                _textEdit->_relayout();
                // A fold can hide the line that holds the cursor. It is then moved to the start of
                // the folded block, which stays visible; the test comes after the relayout.
                if (!_textEdit->textCursor().block().isVisible())
                    _textEdit->setTextCursor(QTextCursor(target));
            }
            TextEditSyntaxHighlighter* highlighter = _textEdit->syntaxHighlighter();
            // Looked up again because folding may have put another block under the resting
            // pointer, and no move event has updated the cursor shape.
            const QTextBlock now = _textEdit->cursorForPosition(QPoint(0, pos.y())).block();
            setCursor(highlighter && highlighter->isFoldable(now) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
    QWidget::mousePressEvent(event);
}

void TextEditLineNumberArea::wheelEvent(QWheelEvent* event)
{
    if (_textEdit)
        _textEdit->doWheelEvent(event);
}

void TextEditLineNumberArea::leaveEvent(QEvent* event)
{
    // No move event arrives once the pointer is outside, so the hover band has to be removed here.
    _hoveredBlockNumber = -1;
    update();
    QWidget::leaveEvent(event);
}
