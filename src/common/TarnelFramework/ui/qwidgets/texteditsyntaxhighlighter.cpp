/*
 * Adds white-space colouring, brace matching and code folding to the TarnelSyntax highlighter.
 * Folding is built in layers: isFoldable and findFoldEnd decide where a fold starts and stops,
 * from region markers first and indentation second, and foldBlock and unfoldBlock walk that span
 * to hide or show lines. The folded mark lives in the opening block's user state, so it is shared
 * by whatever handles the document. The fold methods change block data only and request no new
 * layout or repaint, which is left to the caller.
 */
#include "texteditsyntaxhighlighter.h"

#include <QColor>
#include <QList>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextLayout>

TextEditSyntaxHighlighter::TextEditSyntaxHighlighter(QTextDocument* document)
    : TarnelSyntax::SyntaxHighlighter(document)
{}

TextEditSyntaxHighlighter::~TextEditSyntaxHighlighter() = default;

void TextEditSyntaxHighlighter::highlightBlock(const QString& text)
{
    // The base has to run first: setFormat replaces what was set for its range, so the white-space
    // format must come last to win.
    TarnelSyntax::SyntaxHighlighter::highlightBlock(text);

    const TarnelSyntax::Theme currentTheme = theme();
    if (!currentTheme.isValid())
        return;
    // White space gets the tab-marker colour alone (no bold, italic or
    // background of the style below), so that shown tabs and spaces are drawn
    // in that colour.
    QTextCharFormat whitespaceFormat;
    whitespaceFormat.setForeground(QColor::fromRgba(currentTheme.editorColor(TarnelSyntax::Theme::TabMarker)));
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    QRegularExpressionMatchIterator matches = whitespace.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // For "a", a tab, a space and "b" there is one match, start 1 and length 2.
        setFormat(int(match.capturedStart()), int(match.capturedLength()), whitespaceFormat);
    }
}

void TextEditSyntaxHighlighter::settabWidth(int value)
{
    // Never below 1, because leadingIndentation takes a remainder by this value and zero would
    // divide by zero.
    _tabWidth = value < 2 ? 1 : value;
}

bool TextEditSyntaxHighlighter::isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

bool TextEditSyntaxHighlighter::isOpenBrace(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[');
}

bool TextEditSyntaxHighlighter::isCloseBrace(QChar c)
{
    return c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']');
}

// Works in both directions, and gives a null QChar for anything that is not a brace. The backward
// search relies on this, as it compares a closing brace with an opening one.
QChar TextEditSyntaxHighlighter::matchingBraces(QChar c)
{
    switch (c.unicode()) {
    case '(':
        return QLatin1Char(')');
    case ')':
        return QLatin1Char('(');
    case '{':
        return QLatin1Char('}');
    case '}':
        return QLatin1Char('{');
    case '[':
        return QLatin1Char(']');
    case ']':
        return QLatin1Char('[');
    default:
        return QChar();
    }
}

bool TextEditSyntaxHighlighter::checkMatchingBraces(QChar a, QChar b)
{
    return matchingBraces(a) == b;
}

bool TextEditSyntaxHighlighter::isStartOfFoldableCodeBlock(QChar c)
{
    return c == QLatin1Char('{');
}

bool TextEditSyntaxHighlighter::isEndOfFoldableCodeBlock(QChar c)
{
    return c == QLatin1Char('}');
}

namespace {

// One step of the brace searches, the same in both directions: @p opens and
// @p closes tell which braces open or close a level for the direction.
// Returns true when the search ends, with the result in @p result.
bool textEditBraceSearchStep(QList<QChar>& stack, QChar c, bool (*opens)(QChar), bool (*closes)(QChar), int position,
                             std::pair<bool, int>& result)
{
    // Inside a quote only the same quote character ends it, so the apostrophe in "it's" neither
    // closes the string nor opens another.
    if (TextEditSyntaxHighlighter::isQuote(c)) {
        if (!stack.isEmpty() && TextEditSyntaxHighlighter::isQuote(stack.last())) {
            if (stack.last() == c)
                stack.removeLast();
        } else {
            stack.append(c);
        }
        return false;
    }
    // Braces inside a quote are passed over: in ( ")" ) the first bracket pairs with the last one.
    if (!stack.isEmpty() && TextEditSyntaxHighlighter::isQuote(stack.last()))
        return false;
    if (opens(c)) {
        stack.append(c);
        return false;
    }
    if (closes(c)) {
        // A level closes that was never opened during this search, so there is no partner.
        // Position -1 tells this apart from a mismatch, which reports a real position.
        if (stack.isEmpty()) {
            result = {false, -1};
            return true;
        }
        // Only the outermost pair is compared; inner ones just lower the depth. From index 0 of
        // "(a[0])" the square bracket pops at 4 and the round one at 5, giving true and 5, while
        // "(]" gives false and 1.
        const QChar top = stack.takeLast();
        if (stack.isEmpty()) {
            result = {TextEditSyntaxHighlighter::checkMatchingBraces(top, c), position};
            return true;
        }
    }
    return false;
}

} // namespace

// The character at positionInBlock is included, so the search should start on the opening brace
// itself. The stack lives across blocks, which lets a pair span lines. The returned position
// counts from the start of the document: index 5 in a block at 40 is 45.
std::pair<bool, int> TextEditSyntaxHighlighter::findNextBrace(const QTextBlock& block, int positionInBlock) const
{
    std::pair<bool, int> result(false, -1);
    if (!block.isValid())
        return result;
    QList<QChar> stack;
    int index = qMax(0, positionInBlock);
    for (QTextBlock current = block; current.isValid(); current = current.next(), index = 0) {
        const QString text = current.text();
        for (; index < text.size(); ++index) {
            if (textEditBraceSearchStep(stack, text.at(index), &TextEditSyntaxHighlighter::isOpenBrace,
                                        &TextEditSyntaxHighlighter::isCloseBrace, current.position() + index, result))
                return result;
        }
    }
    return result;
}

// The character at positionInBlock is excluded: to start from a closing brace at index 3, pass 4.
// Closing braces open a level here, so "f(x)" searched from 4 pushes index 3 and ends at index 1.
std::pair<bool, int> TextEditSyntaxHighlighter::findPreviousBrace(const QTextBlock& block, int positionInBlock) const
{
    std::pair<bool, int> result(false, -1);
    if (!block.isValid())
        return result;
    QList<QChar> stack;
    bool first = true;
    for (QTextBlock current = block; current.isValid(); current = current.previous()) {
        const QString text = current.text();
        // Position 0 gives index -1, so the first block is skipped and the search goes on at the
        // end of the previous one.
        int index = first ? qMin(positionInBlock, int(text.size())) - 1 : int(text.size()) - 1;
        first = false;
        for (; index >= 0; --index) {
            if (textEditBraceSearchStep(stack, text.at(index), &TextEditSyntaxHighlighter::isCloseBrace,
                                        &TextEditSyntaxHighlighter::isOpenBrace, current.position() + index, result))
                return result;
        }
    }
    return result;
}

int TextEditSyntaxHighlighter::leadingIndentation(const QString& text, int* count) const
{
    int column = 0;
    int characters = 0;
    while (characters < text.size() && text.at(characters).isSpace()) {
        // A tab jumps to the next stop: with width 4 it moves column 2 to 4, and column 4 to 8.
        // The count output is in characters, not columns.
        if (text.at(characters) == QLatin1Char('\t'))
            column += _tabWidth - column % _tabWidth;
        else
            ++column;
        ++characters;
    }
    if (count)
        *count = characters;
    return column;
}

bool TextEditSyntaxHighlighter::isIgnorable(const QString& text) const
{
    if (text.isEmpty())
        return true;
    const TarnelSyntax::Definition current = definition();
    // The patterns are compiled once per definition and kept, as this runs for many lines in each
    // fold search. They must be rebuilt when the definition changes, or the old language's rules
    // would apply.
    if (current != _ignoredLinesDefinition) {
        _ignoredLinesDefinition = current;
        _ignoredLines.clear();
        for (const QString& entry : current.foldingIgnoreList())
            _ignoredLines.append(QRegularExpression(QLatin1Char('^') + entry + QLatin1Char('$')));
    }
    for (const QRegularExpression& pattern : std::as_const(_ignoredLines)) {
        if (pattern.match(text).hasMatch())
            return true;
    }
    return false;
}

// The given block is itself a candidate, so callers looking for a later line pass block.next().
// The result is invalid when only ignorable lines remain.
QTextBlock TextEditSyntaxHighlighter::nextNonIgnorableBlock(const QTextBlock& block) const
{
    QTextBlock current = block;
    while (current.isValid() && isIgnorable(current.text()))
        current = current.next();
    return current;
}

bool TextEditSyntaxHighlighter::isFoldable(const QTextBlock& block) const
{
    if (!block.isValid())
        return false;
    if (startsFoldingRegion(block))
        return true;
    if (!definition().indentationBasedFoldingEnabled())
        return false;
    const QString text = block.text();
    if (isIgnorable(text))
        return false;
    const QTextBlock next = nextNonIgnorableBlock(block.next());
    // Deeper indentation on the next line that counts makes a fold: 0 followed by 4 does, 4
    // followed by 4 does not.
    return next.isValid() && leadingIndentation(next.text()) > leadingIndentation(text);
}

bool TextEditSyntaxHighlighter::isFolded(const QTextBlock& block)
{
    // A block without a state has -1 in Qt, so only the 1 written by foldBlock counts as folded
    // here.
    return block.isValid() && block.userState() > 0;
}

QTextBlock TextEditSyntaxHighlighter::findFoldEnd(const QTextBlock& block) const
{
    if (!block.isValid())
        return {};
    if (startsFoldingRegion(block))
        return findFoldingRegionEnd(block);
    if (!definition().indentationBasedFoldingEnabled())
        return {};
    const int indentation = leadingIndentation(block.text());
    QTextBlock end;
    for (QTextBlock current = block.next(); current.isValid(); current = current.next()) {
        const QString text = current.text();
        if (isIgnorable(text))
            continue;
        if (leadingIndentation(text) <= indentation)
            break;
        // Moves only on lines that count, so blank lines after the body stay outside the fold.
        // With indentations 0, 4, 4, blank, 0 the end is the third line.
        end = current;
    }
    return end;
}

QTextBlock TextEditSyntaxHighlighter::findFirstFoldStart(const QTextBlock& block) const
{
    for (QTextBlock current = block; current.isValid(); current = current.previous()) {
        if (startsFoldingRegion(current))
            return current;
    }
    return {};
}

QTextBlock TextEditSyntaxHighlighter::findFoldableBlock(const QTextBlock& block) const
{
    const QTextBlock start = findFirstFoldStart(block);
    return foldContains(start, block) ? start : QTextBlock();
}

bool TextEditSyntaxHighlighter::foldContains(const QTextBlock& fold, const QTextBlock& block) const
{
    if (!fold.isValid() || !block.isValid() || !isFoldable(fold))
        return false;
    const QTextBlock end = findFoldEnd(fold);
    // Both ends are inclusive. Block positions are document offsets, so comparing them compares
    // line order.
    return end.isValid() && block.position() >= fold.position() && block.position() <= end.position();
}

// The argument is used as the cursor: afterwards the caller's block is the fold's end, or invalid
// if the walk ran off the document. Pass a copy if the opening line is still needed.
void TextEditSyntaxHighlighter::foldBlock(QTextBlock& block) const
{
    if (!isFoldable(block) || isFolded(block))
        return;
    // Must be set before the walk, while block is still the opening line. Folded lines inside keep
    // their own mark, which unfoldBlock reads later.
    block.setUserState(1);
    const QTextBlock end = findFoldEnd(block);
    block = block.next();
    // When no end was found, nothing equals it and the lines are hidden down to the end of the
    // document.
    while (block.isValid() && block != end) {
        hideBlock(block);
        block = block.next();
    }
    // A closing line that opens the next region (an "} else {") stays visible.
    if (block.isValid() && !isFoldable(block))
        hideBlock(block);
}

void TextEditSyntaxHighlighter::unfoldBlock(QTextBlock& block) const
{
    if (!isFolded(block))
        return;
    block.setUserState(-1);
    const QTextBlock end = findFoldEnd(block);
    block = block.next();
    while (block.isValid() && block != end) {
        showBlock(block);
        if (!isFolded(block)) {
            block = block.next();
            continue;
        }
        // A nested fold stays folded: its lines are passed over. Its closing
        // line stays hidden too, unless it opens the next region.
        const QTextBlock nestedEnd = findFoldEnd(block);
        // The nested fold has no end, so it covers the rest of the document. The invalid block
        // also keeps the step after the loop from showing anything.
        if (!nestedEnd.isValid()) {
            block = nestedEnd;
            break;
        }
        block = isFoldable(nestedEnd) ? nestedEnd : nestedEnd.next();
    }
    // Mirrors foldBlock, which left a closing line that opens the next region visible.
    if (block.isValid() && !isFoldable(block))
        showBlock(block);
}

void TextEditSyntaxHighlighter::hideBlock(QTextBlock& block)
{
    block.setVisible(false);
    block.layout()->clearLayout();
    // Zero lines takes the block out of the line numbering that Qt sums over blocks; hiding it
    // alone would not reset that count.
    block.setLineCount(0);
}

void TextEditSyntaxHighlighter::showBlock(QTextBlock& block)
{
    block.setVisible(true);
    block.layout()->clearLayout();
    // One line is a starting value; a layout that wraps the text may set more.
    block.setLineCount(1);
}
