/*
 * Implements a code editor on QPlainTextEdit with themes, folding, brace matching, indentation
 * help, live search, zoom, a line number area, a mini map and printing. Property setters return
 * early on an unchanged value, then pass a change on to child widgets or the syntax highlighter
 * and emit their signal. In an editable document, key presses change the text in undoable edit
 * blocks and end in _updateCursor(), which marks braces and opens folds that hide the cursor. Font
 * changes are followed by _updateTextMetrics(), since margins, tab stops and fold icons depend on
 * the font. The highlighter has to be set before a theme or definition is applied.
 */
#include "textedit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDebug>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "texteditlinenumberarea.h"
#include "texteditminimap.h"
#include "texteditshadow.h"
#include "texteditsyntaxhighlighter.h"

// toggleComment() inserts this text and removes it by its size(), so the marker can change its
// length here alone.
const QString TextEdit::COMMENT = QStringLiteral("//");
const QString TextEdit::DEFAULT_SYNTAXDEFINITION = QStringLiteral("OrvalinkTarnelSnippet");
const QString TextEdit::DEFAULT_THEME = QStringLiteral("Tarnel Dark");
const QString TextEdit::PRINT_THEME = QStringLiteral("Printing");
const int TextEdit::DEFAULT_TAB_WIDTH = 4;
const int TextEdit::DEFAULT_MINIMAP_WIDTH = 140;
const QString TextEdit::CODE_FOLDING_DEFAULT_ELISION_LABEL = QStringLiteral("...");
const QString TextEdit::CODE_FOLDING_BLOCK_ELISION_LABEL = QStringLiteral("...}");
const QString TextEdit::CODE_FOLDING_COMMENTS_ELISION_LABEL = QStringLiteral("...*/");
const QString TextEdit::TOOLTIP_ELISION_LABEL = QStringLiteral("...");

namespace {

constexpr int textEditMaxTooltipLines = 25;
// Limits of the font's point size, applied by _zoom().
constexpr qreal textEditMinZoom = 8;
constexpr qreal textEditMaxZoom = 96;

bool textEditIsOpenBrace(QChar c)
{
    return c == u'(' || c == u'{' || c == u'[';
}

bool textEditIsCloseBrace(QChar c)
{
    return c == u')' || c == u'}' || c == u']';
}

QChar textEditBracePartner(QChar c)
{
    switch (c.unicode()) {
    case u'(': return u')';
    case u')': return u'(';
    case u'{': return u'}';
    case u'}': return u'{';
    case u'[': return u']';
    case u']': return u'[';
    // A character that is no brace gives a null QChar.
    default: return {};
    }
}

// Sorts the copy taken by value, so the caller's list keeps its order. Names that differ just in
// case count as equal and may come out either way round, since std::sort is not stable.
QStringList textEditSortedCaseInsensitive(QStringList list)
{
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return list;
}

// Leading white space of @p text as the number of its characters.
int textEditLeadingSpaceCount(const QString& text)
{
    int n = 0;
    while (n < text.size() && text.at(n).isSpace())
        ++n;
    return n;
}

} // namespace

// The order matters: the child widgets come first because setdefaultFont() measures and updates
// them, and the highlighter comes before setsyntaxDefinition() and settheme(), which assert that
// it is there.
TextEdit::TextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
    , _tabWidth(DEFAULT_TAB_WIDTH)
    , _miniMapWidth(DEFAULT_MINIMAP_WIDTH)
{
    setMouseTracking(true);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    _lineNumberArea = new TextEditLineNumberArea(this);
    _miniMap = new TextEditMiniMap(this);
    auto* scrollbar = new TextEditVerticalScrollbar(this);
    // The scroll area takes ownership of the new scroll bar and deletes the one it had. Afterwards
    // the two scroll bars are introduced to each other, and the animation is bound to the new one.
    setVerticalScrollBar(scrollbar);
    scrollbar->setminimapScrollbar(_miniMap->scrollbar());
    _miniMap->setrealScrollbar(scrollbar);
    _verticalScrollAnimation = new QPropertyAnimation(scrollbar, "value", this);
    _verticalScrollAnimation->setDuration(250);
    _topShadow = new TextEditShadow(true, this);
    _topShadow->setcolor(_topShadowColor);
    _bottomShadow = new TextEditShadow(false, this);
    _bottomShadow->setcolor(_bottomShadowColor);

    auto* highlighter = new TextEditSyntaxHighlighter(document());
    highlighter->settabWidth(std::max(1, _tabWidth));
    setsyntaxHighlighter(highlighter);

    setdefaultFont(QFont(QStringLiteral("JetBrains Mono")));
    QFont miniMapFont = _defaultFont;
    // The mini map uses the same font family at 3 points, so it shows the text as a small picture
    // of the document.
    miniMapFont.setPointSizeF(3);
    _miniMap->setdefaultFont(miniMapFont);
    _miniMap->settabWidth(_tabWidth);

    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setCursorWidth(2);
    setsyntaxDefinition(DEFAULT_SYNTAXDEFINITION);
    settheme(DEFAULT_THEME);
    QTextOption option = document()->defaultTextOption();
    option.setFlags(option.flags() | QTextOption::AddSpaceForLineAndParagraphSeparators);
    document()->setDefaultTextOption(option);

    // The connections are kept so that the destructor can cut them before the members their slots
    // use are gone.
    _connections << connect(this, &QPlainTextEdit::blockCountChanged, this, &TextEdit::_onBlockCountChanged)
                 << connect(this, &QPlainTextEdit::updateRequest, this, &TextEdit::_onUpdateRequest)
                 << connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TextEdit::_updateCursor)
                 << connect(this, &QPlainTextEdit::selectionChanged, this, &TextEdit::_onSelectionChanged)
                 << connect(this, &QPlainTextEdit::textChanged, this, &TextEdit::_updateLiveSearch);
    _updateMargins();
}

// Cuts the signals first, then detaches the highlighter before deleting it:
// setsyntaxHighlighter(nullptr) removes the destroyed handler, so that handler does not run from
// inside the delete.
TextEdit::~TextEdit()
{
    for (const QMetaObject::Connection& connection : std::as_const(_connections))
        disconnect(connection);
    TextEditSyntaxHighlighter* highlighter = _syntaxHighlighter;
    setsyntaxHighlighter(nullptr);
    delete highlighter;
}

// ---- settings ---------------------------------------------------------------

void TextEdit::setdefaultFont(const QFont& value)
{
    // Zoom changes font() but not _defaultFont, so passing the current default again returns here
    // and leaves the zoom alone, while a new default font replaces the zoomed one.
    if (_defaultFont == value)
        return;
    _defaultFont = value;
    setFont(_defaultFont);
    _updateTextMetrics();
    Q_EMIT defaultFontChanged();
}

// Switches palette, editor colours, line number area, mini map and highlighter to the named theme.
// An unknown name gives a warning and keeps the old theme and _theme, so themeChanged is not
// emitted; the refresh at the end runs in both cases.
void TextEdit::settheme(const QString& value)
{
    Q_ASSERT(!value.isEmpty());
    if (value == _theme)
        return;
    const TarnelSyntax::Theme theme = _repository.theme(value);
    if (theme.isValid()) {
        QPalette p = palette();
        // A colour the theme does not set is 0, and fromRgba(0) is fully transparent rather than
        // an opaque black.
        const QColor background = QColor::fromRgba(theme.editorColor(TarnelSyntax::Theme::BackgroundColor));
        const QColor text = QColor::fromRgba(theme.textColor(TarnelSyntax::Theme::Normal));
        p.setColor(QPalette::Base, background);
        p.setColor(QPalette::ToolTipBase, background);
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::ToolTipText, text);
        p.setColor(QPalette::Highlight, QColor::fromRgba(theme.editorColor(TarnelSyntax::Theme::TextSelection)));
        p.setBrush(QPalette::HighlightedText, QBrush());
        setPalette(p);

        const QColor lineNumbers = QColor::fromRgba(theme.editorColor(TarnelSyntax::Theme::LineNumbers));
        _indentationGuideColor = lineNumbers;
        _foldMarkerColor = lineNumbers;
        _currentLineColor = QColor::fromRgba(theme.editorColor(TarnelSyntax::Theme::CurrentLine));
        _matchedBraceColor = QColor::fromRgba(theme.editorColor(TarnelSyntax::Theme::BracketMatching));
        _unmatchedBraceColor = QColor::fromRgba(theme.editorColor(TarnelSyntax::Theme::MarkError));
        _searchMatchColor = QColor::fromRgba(theme.editorColor(TarnelSyntax::Theme::SearchHighlight));

        _lineNumberArea->setbackgroundColor(QColor::fromRgba(theme.editorColor(TarnelSyntax::Theme::IconBorder)));
        _lineNumberArea->setseparatorColor(QColor::fromRgba(theme.editorColor(TarnelSyntax::Theme::Separator)));
        _lineNumberArea->setcodeFoldingBackgroundColor(
            QColor::fromRgba(theme.editorColor(TarnelSyntax::Theme::CodeFolding)));
        _lineNumberArea->setcodeFoldingIconColor(lineNumbers);
        _lineNumberArea->setlineNumberColor(lineNumbers);
        _lineNumberArea->setcurrentLineNumberColor(
            QColor::fromRgba(theme.editorColor(TarnelSyntax::Theme::CurrentLineNumber)));

        _miniMap->setTheme(theme);
        Q_ASSERT(_syntaxHighlighter);
        _syntaxHighlighter->setTheme(theme);
        // Text that is already formatted would keep the old colours until edited, so the whole
        // document is highlighted again.
        _syntaxHighlighter->rehighlight();
        _theme = value;
        Q_EMIT themeChanged();
    } else {
        qWarning() << "TextEdit: Theme" << value << "not found";
    }
    _updateTextMetrics();
    // _recolorLiveSearch() changes just the stored list; the _updateCursor() after it hands that
    // list to the widget, so the two have to stay in this order.
    _recolorLiveSearch();
    _updateCursor();
    update();
}

void TextEdit::setsyntaxDefinition(const QString& value)
{
    Q_ASSERT(!value.isEmpty());
    if (value == _syntaxDefinition)
        return;
    const TarnelSyntax::Definition definition = _repository.definitionForName(value);
    // An unknown name returns before anything is touched, so the highlighter, the mini map and
    // _syntaxDefinition keep agreeing with each other.
    if (!definition.isValid()) {
        qWarning() << "TextEdit: Syntax definition" << value << "not found";
        return;
    }
    Q_ASSERT(_syntaxHighlighter);
    _syntaxHighlighter->setDefinition(definition);
    _miniMap->setDefinition(definition);
    _syntaxDefinition = value;
    Q_EMIT syntaxDefinitionChanged();
}

void TextEdit::settabWidth(int value)
{
    // At least 1, because the column arithmetic takes remainders by _tabWidth and a 0 would divide
    // by zero.
    value = std::max(1, value);
    if (value == _tabWidth)
        return;
    _tabWidth = value;
    if (_syntaxHighlighter)
        _syntaxHighlighter->settabWidth(_tabWidth);
    // The tab stop is set in pixels: with a space 8 pixels wide and a tab width of 4 it is 32. It
    // has to be measured again whenever the font changes, which _updateTextMetrics() does.
    setTabStopDistance(QFontMetricsF(font()).horizontalAdvance(QString(_tabWidth, u' ')));
    Q_EMIT tabWidthChanged();
}

void TextEdit::setautoIndentation(bool value)
{
    if (value == _autoIndentation)
        return;
    _autoIndentation = value;
    Q_EMIT autoIndentationChanged();
}

void TextEdit::setautoBraces(bool value)
{
    if (value == _autoBraces)
        return;
    _autoBraces = value;
    Q_EMIT autoBracesChanged();
}

void TextEdit::setmatchBraces(bool value)
{
    if (value == _matchBraces)
        return;
    _matchBraces = value;
    // Adds or removes the brace marks at once instead of at the next cursor move.
    _updateCursor();
    Q_EMIT matchBracesChanged();
}

void TextEdit::sethighlightCurrentLine(bool value)
{
    if (value == _highlightCurrentLine)
        return;
    _highlightCurrentLine = value;
    viewport()->update();
    Q_EMIT highlightCurrentLineChanged();
}

void TextEdit::setshowWhitespaces(bool value)
{
    if (value == _showWhitespaces)
        return;
    _showWhitespaces = value;
    // The option is read, changed in one flag and written back, so that the other flags, such as
    // the one set in the constructor, survive.
    QTextOption option = document()->defaultTextOption();
    if (value)
        option.setFlags(option.flags() | QTextOption::ShowTabsAndSpaces);
    else
        option.setFlags(option.flags() & ~QTextOption::ShowTabsAndSpaces);
    document()->setDefaultTextOption(option);
    if (_syntaxHighlighter)
        _syntaxHighlighter->rehighlight();
    Q_EMIT showWhitespacesChanged();
}

void TextEdit::setshowIndentationGuides(bool value)
{
    if (value == _showIndentationGuides)
        return;
    _showIndentationGuides = value;
    viewport()->update();
    Q_EMIT showIndentationGuidesChanged();
}

void TextEdit::setshowMiniMap(bool value)
{
    if (value == _showMiniMap)
        return;
    _showMiniMap = value;
    // Empty mode wins over the setting: the wish is stored in _showMiniMap and takes effect when
    // setemptyMode(false) reads it.
    _miniMap->setVisible(value && !_emptyMode);
    _updateMargins();
    Q_EMIT showMiniMapChanged();
}

void TextEdit::setminiMapWidth(int value)
{
    value = std::max(0, value);
    if (value == _miniMapWidth)
        return;
    _miniMapWidth = value;
    _miniMap->resize(_miniMapWidth, _miniMap->height());
    _updateMargins();
    Q_EMIT miniMapWidthChanged();
}

// Entering empty mode disables the widget, clears the document and hides both side widgets. The
// text is not kept anywhere, so leaving the mode gives an enabled but empty editor, with the mini
// map back if _showMiniMap asks for it.
void TextEdit::setemptyMode(bool value)
{
    if (value == _emptyMode)
        return;
    _emptyMode = value;
    if (value) {
        setEnabled(false);
        document()->setPlainText(QString());
        _lineNumberArea->hide();
        _miniMap->hide();
    } else {
        setEnabled(true);
        _lineNumberArea->show();
        _miniMap->setVisible(_showMiniMap);
    }
    _updateMargins();
    Q_EMIT emptyModeChanged();
}

// Changes which highlighter the editor talks to without deleting the former one; whoever replaces
// it has to take care of that, as the destructor does. Null is allowed, and methods that can run
// without a highlighter test for it.
void TextEdit::setsyntaxHighlighter(TextEditSyntaxHighlighter* value)
{
    if (value == _syntaxHighlighter)
        return;
    // Without this, the later destruction of the former highlighter would reset the pointer to the
    // new one.
    if (_syntaxHighlighter)
        disconnect(_syntaxHighlighter, &QObject::destroyed, this, nullptr);
    _syntaxHighlighter = value;
    if (_syntaxHighlighter) {
        // A highlighter destroyed from outside, for example together with its document, must not
        // leave a dangling pointer here.
        connect(_syntaxHighlighter, &QObject::destroyed, this, [this] {
            _syntaxHighlighter = nullptr;
            Q_EMIT syntaxHighlighterChanged();
        });
    }
    Q_EMIT syntaxHighlighterChanged();
}

void TextEdit::setshowTopShadow(bool value)
{
    if (value == _showTopShadow)
        return;
    _showTopShadow = value;
    _topShadow->setVisible(value);
    Q_EMIT showTopShadowChanged();
}

void TextEdit::settopShadowHeight(int value)
{
    value = std::max(0, value);
    if (value == _topShadowHeight)
        return;
    _topShadowHeight = value;
    _topShadow->setGeometry(0, 0, width(), _topShadowHeight);
    Q_EMIT topShadowHeightChanged();
}

void TextEdit::settopShadowColor(const QColor& value)
{
    if (value == _topShadowColor)
        return;
    _topShadowColor = value;
    _topShadow->setcolor(value);
    Q_EMIT topShadowColorChanged();
}

void TextEdit::setshowBottomShadow(bool value)
{
    if (value == _showBottomShadow)
        return;
    _showBottomShadow = value;
    _bottomShadow->setVisible(value);
    Q_EMIT showBottomShadowChanged();
}

void TextEdit::setbottomShadowHeight(int value)
{
    value = std::max(0, value);
    if (value == _bottomShadowHeight)
        return;
    _bottomShadowHeight = value;
    _bottomShadow->setGeometry(0, height() - _bottomShadowHeight + 1, width(), _bottomShadowHeight);
    Q_EMIT bottomShadowHeightChanged();
}

void TextEdit::setbottomShadowColor(const QColor& value)
{
    if (value == _bottomShadowColor)
        return;
    _bottomShadowColor = value;
    _bottomShadow->setcolor(value);
    Q_EMIT bottomShadowColorChanged();
}

// ---- themes -----------------------------------------------------------------

QStringList TextEdit::themes()
{
    // Built on the first call from a repository of its own and reused afterwards, so later calls
    // cost no loading.
    static const QStringList list = [] {
        const TarnelSyntax::Repository repository;
        QStringList names;
        for (const TarnelSyntax::Theme& theme : repository.themes())
            names << theme.translatedName();
        return textEditSortedCaseInsensitive(names);
    }();
    return list;
}

QStringList TextEdit::preferredThemes()
{
    static const QStringList list = [] {
        const QStringList all = themes();
        QStringList names;
        for (const char* name : {"Tarnel Dark", "Tarnel Light", "Atom One Dark", "Atom One Light", "gruvbox Dark",
                                 "gruvbox Light", "Solarized Dark", "Solarized Light"}) {
            if (all.contains(QLatin1String(name), Qt::CaseSensitive))
                names << QLatin1String(name);
        }
        return textEditSortedCaseInsensitive(names);
    }();
    return list;
}

// ---- layout -----------------------------------------------------------------

int TextEdit::lineNumberAreaWidth() const
{
    // Room for the digits of the last line number with at least one spare, plus the fold icon and
    // 10 pixels. For 250 blocks log10 is about 2.4, rounded up to 3, and adding 2 gives the width
    // of five zeros; for a single block log10 is 0 and two zeros remain.
    const int blocks = std::max(document()->blockCount(), 1);
    const int digits = int(std::ceil(std::log10(double(blocks)))) + 2;
    const qreal w = QFontMetricsF(font()).horizontalAdvance(QString(digits, u'0'));
    return int(std::ceil(_foldIconSize + w + 10));
}

void TextEdit::_updateMargins()
{
    // In empty mode the side widgets are hidden, so the viewport may use the full width.
    if (_emptyMode) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    const int width = lineNumberAreaWidth();
    setViewportMargins(width, 0, _showMiniMap ? _miniMapWidth : 0, 0);
    // The area follows the margin at once, not only at the next resize.
    if (_lineNumberArea && _lineNumberArea->width() != width) {
        const QRect r = contentsRect();
        _lineNumberArea->setGeometry(r.left(), r.top(), width, r.height());
    }
}

void TextEdit::_updateTextMetrics()
{
    const QFontMetricsF metrics(font());
    // Has to be settled before _updateMargins(), because lineNumberAreaWidth() adds _foldIconSize.
    // The smaller of the line height and one and a half x widths keeps the icon inside its line.
    _foldIconSize = int(std::min(metrics.height(), 1.5 * metrics.horizontalAdvance(u'x')));
    if (_lineNumberArea)
        _lineNumberArea->updateIcons(_foldIconSize);
    _updateMargins();
    setTabStopDistance(metrics.horizontalAdvance(QString(_tabWidth, u' ')));
    _updateMiniMapHandle();
}

void TextEdit::_updateMiniMapHandle()
{
    if (!_miniMap)
        return;
    const QTextBlock first = document()->firstBlock();
    // The first block stands for the usual line height, so the quotient is the number of lines in
    // view: a viewport of 600 pixels and lines of 20 give a handle of 30. A height of practically
    // 0 is refused, as it would divide by zero.
    const qreal height = document()->documentLayout()->blockBoundingRect(first).height();
    if (height <= 1e-12)
        return;
    _miniMap->adjustScrollbarHandleHeight(viewport()->height() / height);
}

void TextEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect r = contentsRect();
    _lineNumberArea->setGeometry(r.left(), r.top(), lineNumberAreaWidth(), r.height());
    // QRect::right() is left + width - 1, hence the + 1: with a content rect from 0 to 799 and a
    // map 140 wide, the map starts at 660 and ends on 799.
    _miniMap->setGeometry(r.right() - _miniMapWidth + 1, r.top(), _miniMapWidth, r.height());
    _topShadow->setGeometry(r.left(), r.top(), r.width(), _topShadowHeight);
    _bottomShadow->setGeometry(r.left(), r.bottom() - _bottomShadowHeight + 1, r.width(), _bottomShadowHeight);
    _updateMiniMapHandle();
}

void TextEdit::_relayout()
{
    // sendEvent() delivers at once and does not take ownership, so the event can live on the
    // stack. Old and new size are the same, as the widget itself does not change.
    QResizeEvent event(size(), size());
    QApplication::sendEvent(this, &event);
}

void TextEdit::updateScrollBars()
{
    _relayout();
}

void TextEdit::_onBlockCountChanged()
{
    _updateMiniMapHandle();
    _updateMargins();
}

void TextEdit::_onUpdateRequest(const QRect& rect, int dy)
{
    _miniMap->update();
    // A plain scroll moves the pixels of the line number area along with the text by dy; otherwise
    // just the strip beside the changed rect is repainted.
    if (dy != 0)
        _lineNumberArea->scroll(0, dy);
    else
        _lineNumberArea->update(0, rect.y(), _lineNumberArea->width(), rect.height());
    // A repaint of the complete viewport can follow from a font or layout change, so the margins
    // are checked again.
    if (rect.contains(viewport()->rect()))
        _updateMargins();
}

void TextEdit::_onSelectionChanged()
{
    const QTextCursor cursor = textCursor();
    _miniMap->updateSelection(cursor.hasSelection(), cursor.selectionStart(), cursor.selectionEnd());
}

// ---- navigation -------------------------------------------------------------

void TextEdit::centerViewOnLineNumber(int line)
{
    // Lines outside the document are ignored: with 30 blocks, 0 to 29 are accepted.
    if (line < 0 || line >= document()->blockCount())
        return;
    // Stopping first lets a new request start from the place a running animation has reached.
    // QPlainTextEdit's vertical scroll bar counts lines, not pixels, so a line number can serve
    // directly as the end value.
    _verticalScrollAnimation->stop();
    _verticalScrollAnimation->setStartValue(verticalScrollBar()->value());
    _verticalScrollAnimation->setEndValue(line);
    _verticalScrollAnimation->start();
}

void TextEdit::selectLineNumber(int line)
{
    // Puts the cursor at the start of the line without selecting text. A negative line becomes 0;
    // a line past the end leaves both scroll position and cursor as they are.
    line = std::max(0, line);
    centerViewOnLineNumber(line);
    const QTextBlock block = document()->findBlockByLineNumber(line);
    if (block.isValid()) {
        QTextCursor cursor(block);
        setTextCursor(cursor);
    }
}

int TextEdit::firstVisibleBlockNumber() const
{
    return firstVisibleBlock().blockNumber();
}

int TextEdit::firstVisibleLineNumber() const
{
    return firstVisibleBlock().firstLineNumber();
}

void TextEdit::setfirstVisibleLineNumber(int line)
{
    // Going to the end first makes the view scroll back up to the line, so that a line not already
    // in view enters at the top edge rather than at the bottom.
    moveCursor(QTextCursor::End);
    const QTextBlock block = document()->findBlockByLineNumber(std::max(0, line));
    if (block.isValid())
        setTextCursor(QTextCursor(block));
}

// ---- indentation and comments ------------------------------------------------

int TextEdit::_visualIndentation(const QString& text, int* count) const
{
    // Returns the column where the text begins and, if count is given, the number of characters
    // before it. A tab runs to the next multiple of the tab width: with width 4, two spaces and a
    // tab give 2 + (4 - 2) = 4 columns from 3 characters. Other white space counts as one column.
    int column = 0;
    int n = 0;
    for (; n < text.size(); ++n) {
        const QChar c = text.at(n);
        if (c == u'\t')
            column += _tabWidth - column % _tabWidth;
        else if (c.isSpace())
            ++column;
        else
            break;
    }
    if (count)
        *count = n;
    return column;
}

// Replaces the leading white space of the touched lines by spaces, one tab width more than before:
// with width 4, a line starting with a tab goes from column 4 to 8 spaces. Empty lines stay empty,
// and without a selection the cursor's line is indented.
void TextEdit::indentSelection()
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextBlock block = document()->findBlock(start);
    QTextBlock last = document()->findBlock(end);
    // A selection that ends at the very start of a line has nothing selected in it, so that line
    // is left out. The last block is settled before the first edit, because inserted spaces shift
    // the positions behind them.
    if (last.position() == end && last != block)
        last = last.previous();
    cursor.beginEditBlock();
    for (; block.isValid(); block = block.next()) {
        if (!block.text().isEmpty()) {
            int n = 0;
            const int w = _visualIndentation(block.text(), &n);
            QTextCursor edit(block);
            edit.setPosition(block.position() + n, QTextCursor::KeepAnchor);
            edit.insertText(QString(w + _tabWidth, u' '));
        }
        if (block == last)
            break;
    }
    cursor.endEditBlock();
}

// The counterpart of indentSelection(), with the same choice of lines and also one undo step.
void TextEdit::outdentSelection()
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextBlock block = document()->findBlock(start);
    QTextBlock last = document()->findBlock(end);
    if (last.position() == end && last != block)
        last = last.previous();
    cursor.beginEditBlock();
    for (; block.isValid(); block = block.next()) {
        if (!block.text().isEmpty()) {
            int n = 0;
            const int w = _visualIndentation(block.text(), &n);
            QTextCursor edit(block);
            edit.setPosition(block.position() + n, QTextCursor::KeepAnchor);
            // With a tab width of 4, an indentation of 6 columns leaves 2 spaces, while 3 columns
            // give -1 and the white space is removed completely.
            const int remaining = w - _tabWidth;
            if (remaining > 0)
                edit.insertText(QString(remaining, u' '));
            else
                edit.removeSelectedText();
        }
        if (block == last)
            break;
    }
    cursor.endEditBlock();
}

void TextEdit::toggleComment()
{
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    // The markers are taken away just when no non-blank line lacks one. In a mixed selection the
    // commented lines get a second marker, so toggling again brings back the former text instead
    // of losing the comments that were there.
    bool commented = true;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const QString trimmed = block.text().trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(COMMENT))
            commented = false;
        if (block == last)
            break;
    }
    cursor.beginEditBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (!text.trimmed().isEmpty()) {
            QTextCursor edit(block);
            if (commented) {
                // The marker is added at column 0 but looked for behind the leading white space,
                // so comments that were typed indented can be removed as well.
                const int at = textEditLeadingSpaceCount(text);
                edit.setPosition(block.position() + at);
                edit.setPosition(block.position() + at + COMMENT.size(), QTextCursor::KeepAnchor);
                edit.removeSelectedText();
            } else {
                edit.insertText(COMMENT);
            }
        }
        if (block == last)
            break;
    }
    cursor.endEditBlock();
}

// ---- keys -------------------------------------------------------------------

void TextEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    Q_ASSERT(_syntaxHighlighter);

    const bool enter = event->matches(QKeySequence::InsertParagraphSeparator);
    const bool shiftEnter = event->matches(QKeySequence::InsertLineSeparator);
    if (enter || shiftEnter) {
        QTextCursor cursor = textCursor();
        // The edit block belongs to the document, not to this cursor, so it also covers the line
        // break made by the base class and the indentation; one undo takes back both. That is also
        // why the reassigned cursor can end it below.
        cursor.beginEditBlock();
        if (shiftEnter) {
            // A shift-return would put a line separator inside the same block. Sending a plain
            // return instead makes a real new block, which folding and line numbers work with.
            QKeyEvent plain(event->type(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QPlainTextEdit::keyPressEvent(&plain);
        } else {
            QPlainTextEdit::keyPressEvent(event);
        }
        cursor = textCursor();
        if (_autoIndentation && cursor.block() != document()->firstBlock()) {
            // Empty lines are passed over, so that a return after a blank line still follows the
            // indentation of the last line with text. The walk stops at the first block at the
            // latest.
            QTextBlock block = cursor.block().previous();
            while (block.isValid() && block.text().isEmpty() && block != document()->firstBlock())
                block = block.previous();
            const QString text = block.text();
            const int n = textEditLeadingSpaceCount(text);
            if (n > 0) {
                QString indentation = text.left(n);
                // After a foldable line "    if (a) {" with a tab width of 4, the new line gets
                // the 4 spaces of that line and 4 more. The leading characters are copied as they
                // are, so tabs stay tabs; the added step is in spaces.
                static const QRegularExpression opensBlock(QStringLiteral("^([^{]*){"));
                if (_syntaxHighlighter->isFoldable(block) && opensBlock.match(text).hasMatch())
                    indentation += QString(_tabWidth, u' ');
                cursor.insertText(indentation);
                setTextCursor(cursor);
            }
        }
        cursor.endEditBlock();
        _updateCursor();
        return;
    }

    if (event->key() == Qt::Key_Tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QTextCursor cursor = textCursor();
        if (cursor.hasSelection()) {
            indentSelection();
        } else {
            // Spaces are inserted up to the next tab stop, counted in columns and not in
            // characters: with width 4, the cursor at column 6 gets 4 - 2 = 2 spaces, and at
            // column 8 a full 4.
            const QString before = cursor.block().text().left(cursor.positionInBlock());
            int column = 0;
            for (const QChar c : before)
                column += c == u'\t' ? _tabWidth - column % _tabWidth : 1;
            cursor.insertText(QString(_tabWidth - column % _tabWidth, u' '));
            setTextCursor(cursor);
        }
        _updateCursor();
        return;
    }

    if (event->key() == Qt::Key_Backtab) {
        QTextCursor cursor = textCursor();
        if (cursor.hasSelection()) {
            outdentSelection();
        } else if (!cursor.block().text().isEmpty()) {
            int n = 0;
            const int w = _syntaxHighlighter->leadingIndentation(cursor.block().text(), &n);
            QTextCursor edit(cursor.block());
            edit.beginEditBlock();
            edit.setPosition(cursor.block().position() + n, QTextCursor::KeepAnchor);
            edit.removeSelectedText();
            if (w - _tabWidth > 0)
                edit.insertText(QString(w - _tabWidth, u' '));
            edit.endEditBlock();
        }
        _updateCursor();
        return;
    }

    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        QPlainTextEdit::keyPressEvent(event);
        _updateCursor();
        return;
    default: break;
    }

    // The typed character and the automatic completion form one undo step: the
    // character goes in as an edit block of its own, which the highlighter sees
    // once it ends (the brace and region lookups need it), and the completion
    // joins that block.
    const QString typed = event->text();
    // Shortcuts, control characters and input of several characters are no single printable
    // character and skip the completion below.
    const bool single = typed.size() == 1 && typed.at(0).isPrint();
    QTextCursor step = textCursor();
    if (single)
        step.beginEditBlock();
    QPlainTextEdit::keyPressEvent(event);
    if (single)
        step.endEditBlock();
    if (single) {
        const QChar c = typed.at(0);
        QTextCursor cursor = textCursor();
        const QTextBlock block = cursor.block();
        const QString text = block.text();
        const int at = cursor.positionInBlock();
        const QChar after = at < text.size() ? text.at(at) : QChar();
        bool typedOver = false;
        // Comparing the character before the cursor with c makes sure that the key really put it
        // there. Typing "(" between the braces of "()" gives "(()", where the new brace already
        // finds the old partner; the test of the character after the cursor still adds one, for
        // "(())" with the cursor in the middle.
        if (_autoBraces && textEditIsOpenBrace(c) && at > 0 && text.at(at - 1) == c) {
            const auto partner = _syntaxHighlighter->findNextBrace(block, at - 1);
            if (partner.second < 0 || !partner.first || after == textEditBracePartner(c)) {
                // Joining the block of the typed character makes one undo remove both braces. The
                // cursor then steps back between them.
                cursor.joinPreviousEditBlock();
                cursor.insertText(QString(textEditBracePartner(c)));
                cursor.movePosition(QTextCursor::PreviousCharacter);
                cursor.endEditBlock();
                setTextCursor(cursor);
            }
        } else if (_autoBraces && textEditIsCloseBrace(c) && after == c) {
            // findPreviousBrace() takes the position behind the brace, so at + 1 asks about the
            // closing brace that was already there. Typing ")" before the one in "()" gives "())"
            // with at = 2; the brace at index 2 has no partner left, so the typed one is deleted
            // and the cursor moves over the old one.
            const auto partner = _syntaxHighlighter->findPreviousBrace(block, at + 1);
            if (partner.second < 0 || !partner.first) {
                cursor.joinPreviousEditBlock();
                cursor.deletePreviousChar();
                cursor.movePosition(QTextCursor::NextCharacter);
                cursor.endEditBlock();
                setTextCursor(cursor);
                typedOver = true;
            }
        }
        // A closing brace typed as the first visible character of its line is aligned with the
        // line that opens the region. After typing over, text and at no longer describe the line,
        // so that case is excluded.
        if (_autoIndentation && c == u'}' && !typedOver && at > 0) {
            const QString beforeBrace = text.left(at - 1);
            if (beforeBrace.trimmed().isEmpty()) {
                const QTextBlock start = _syntaxHighlighter->findFoldableBlock(block);
                if (start.isValid()) {
                    int n = 0;
                    const int current = _visualIndentation(text, &n);
                    const int wanted = _visualIndentation(start.text());
                    // If the region starts at column 4 and the brace was typed at column 8, the 8
                    // leading columns are replaced by 4 spaces. An indentation that already fits
                    // is not touched, tabs included.
                    if (current != wanted) {
                        QTextCursor edit(block);
                        edit.joinPreviousEditBlock();
                        edit.setPosition(block.position() + n, QTextCursor::KeepAnchor);
                        edit.insertText(QString(wanted, u' '));
                        edit.endEditBlock();
                    }
                }
            }
        }
    }
    _updateCursor();
}

void TextEdit::keyReleaseEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::MoveToStartOfLine)) {
        moveCursor(QTextCursor::StartOfLine);
    } else if (event->matches(QKeySequence::MoveToEndOfLine)) {
        moveCursor(QTextCursor::EndOfLine);
    } else if (event->matches(QKeySequence::Cancel)) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    } else {
        QPlainTextEdit::keyReleaseEvent(event);
    }
}

// ---- cursor, brace matching, folding ------------------------------------------

void TextEdit::_applyExtraSelections()
{
    // setExtraSelections() replaces the complete list, so both sources have to be passed together;
    // setting one alone would wipe the marks of the other.
    setExtraSelections(_braceMatchSelections + _liveSearchSelections);
}

// Brings everything that depends on the cursor up to date: brace marks, folds around the cursor
// and the fold state of its line. Without a highlighter there is nothing to ask about braces or
// regions, so it returns at once.
void TextEdit::_updateCursor()
{
    if (!_syntaxHighlighter)
        return;
    _braceMatchSelections.clear();
    QTextCursor cursor = textCursor();
    QTextBlock block = cursor.block();
    if (_matchBraces) {
        const QString text = block.text();
        const int a = cursor.positionInBlock();
        const QChar after = a < text.size() ? text.at(a) : QChar();
        const QChar before = a > 0 && a - 1 < text.size() ? text.at(a - 1) : QChar();
        // The second value is the partner's document position or negative if there is none; the
        // first tells whether the two braces fit and picks the colour.
        std::pair<bool, int> partner(false, -1);
        int bracePosition = -1;
        // An opening brace right after the cursor goes before a closing one right before it. In
        // "f(a)" with the cursor at the end, a is 4, the brace lies at 3 and the partner at 1, so
        // positions 1 and 3 are marked.
        if (textEditIsOpenBrace(after)) {
            partner = _syntaxHighlighter->findNextBrace(block, a);
            bracePosition = block.position() + a;
        } else if (textEditIsCloseBrace(before)) {
            partner = _syntaxHighlighter->findPreviousBrace(block, a);
            bracePosition = block.position() + a - 1;
        }
        if (bracePosition >= 0 && partner.second >= 0) {
            const QColor color = partner.first ? _matchedBraceColor : _unmatchedBraceColor;
            for (const int position : {bracePosition, partner.second}) {
                QTextEdit::ExtraSelection selection;
                selection.format.setBackground(color);
                selection.cursor = QTextCursor(document());
                selection.cursor.setPosition(position);
                selection.cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
                _braceMatchSelections << selection;
            }
        }
    }
    _applyExtraSelections();

    // The cursor can land in hidden text, for example by a search or an undo. The folded regions
    // around it are gathered from the nearest outwards and opened in reverse, outermost first.
    if (!block.isVisible()) {
        QList<QTextBlock> folded;
        for (QTextBlock above = block.previous(); above.isValid(); above = above.previous()) {
            if (TextEditSyntaxHighlighter::isFolded(above) && _syntaxHighlighter->isFoldable(above)
                && _syntaxHighlighter->foldContains(above, block))
                folded << above;
        }
        for (auto it = folded.crbegin(); it != folded.crend(); ++it)
            unfoldBlock(*it);
        // Shows the cursor's block even if no region above claimed it. The old layout is dropped
        // and the line count set to 1, so that the block takes up a line again.
        block.setVisible(true);
        block.clearLayout();
        block.setLineCount(1);
        _relayout();
    }
    QTextBlock above = block.previous();
    if (above.isValid() && TextEditSyntaxHighlighter::isFolded(above)) {
        if (_syntaxHighlighter->isFoldable(above)) {
            unfoldBlock(above);
            _relayout();
        } else {
            // A block marked as folded that no longer starts a region, after an edit for instance,
            // just loses its mark.
            above.setUserState(-1);
        }
    }
    const QTextBlock below = block.next();
    // The fold mark is derived afresh from what is hidden: 1 if the next block exists and is
    // invisible, otherwise -1.
    block.setUserState(below.isValid() && !below.isVisible() ? 1 : -1);

    viewport()->update();
    _lineNumberArea->update();
}

// Folds in the editor and the mini map, which are kept alike this way. Repainting and the new
// layout are left to the caller.
void TextEdit::foldBlock(QTextBlock block)
{
    Q_ASSERT(_syntaxHighlighter);
    _miniMap->foldBlockAtLine(block.firstLineNumber());
    _syntaxHighlighter->foldBlock(block);
}

void TextEdit::unfoldBlock(QTextBlock block)
{
    Q_ASSERT(_syntaxHighlighter);
    _miniMap->unfoldBlockAtLine(block.firstLineNumber());
    _syntaxHighlighter->unfoldBlock(block);
}

void TextEdit::foldAll()
{
    Q_ASSERT(_syntaxHighlighter);
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (_syntaxHighlighter->isFoldable(block)) {
            // A copy is passed so that the loop's own block stays in place whatever the call does
            // with its argument. The mini map is told once at the end, not per region.
            QTextBlock walker = block;
            _syntaxHighlighter->foldBlock(walker);
        }
    }
    // The cursor has to leave the hidden text, because _updateCursor() would open the folds around
    // it again. It goes to the nearest visible block above, or to the first block if there is
    // none.
    QTextBlock visible = textCursor().block();
    while (visible.isValid() && !visible.isVisible())
        visible = visible.previous();
    if (!visible.isValid())
        visible = document()->firstBlock();
    setTextCursor(QTextCursor(visible));
    _miniMap->foldAll();
    viewport()->update();
    _lineNumberArea->update();
    _relayout();
    ensureCursorVisible();
}

void TextEdit::unfoldAll()
{
    // Resets the blocks directly instead of unfolding region by region, so blocks whose region no
    // longer exists become visible too, and no highlighter is needed.
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        block.setUserState(-1);
        block.setVisible(true);
        block.clearLayout();
        block.setLineCount(1);
    }
    _miniMap->unfoldAll();
    viewport()->update();
    _lineNumberArea->update();
    _relayout();
    ensureCursorVisible();
}

// ---- painting and mouse -------------------------------------------------------

QRectF TextEdit::_elisionBox(const QTextBlock& block) const
{
    // Used both for drawing and for the mouse test, so the sensitive area matches the box on
    // screen. A block without a laid-out line gives a null rect, which the callers treat as no
    // box.
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() < 1)
        return {};
    const qreal a = QFontMetricsF(font()).horizontalAdvance(u'X');
    const QTextLine line = layout->lineAt(0);
    const QRectF geometry = blockBoundingGeometry(block).translated(contentOffset());
    // One character width is left between text and box. With a = 8, a text 120 wide, a line x of 0
    // and a block x of 4, the box starts at 132 and is 48 wide.
    const qreal left = std::ceil(line.naturalTextWidth() + line.x() + geometry.x() + std::ceil(a));
    return QRectF(left, std::floor(geometry.top()), std::ceil(6 * a), std::ceil(line.height()));
}

QString TextEdit::_elisionLabel(const QTextBlock& block) const
{
    static const QRegularExpression endsComment(
        QStringLiteral("^([^*]|[\\r\\n]|(\\*+([^*/]|[\\r\\n])))*\\*+/"));
    static const QRegularExpression endsBlock(QStringLiteral("^([^}]*)}"));
    const QString end = _syntaxHighlighter ? _syntaxHighlighter->findFoldEnd(block).text().trimmed() : QString();
    if (endsComment.match(end).hasMatch())
        return CODE_FOLDING_COMMENTS_ELISION_LABEL;
    if (endsBlock.match(end).hasMatch())
        return CODE_FOLDING_BLOCK_ELISION_LABEL;
    return CODE_FOLDING_DEFAULT_ELISION_LABEL;
}

void TextEdit::paintEvent(QPaintEvent* event)
{
    const QRect paintRect = event->rect();
    if (_highlightCurrentLine) {
        // The current line is filled before the base class paints, so the text lands on top of the
        // colour; stretching it to the paint rect colours the line beyond the end of its text.
        QRectF r = blockBoundingGeometry(textCursor().block()).translated(contentOffset());
        r.setLeft(paintRect.left());
        r.setWidth(paintRect.width());
        if (r.intersects(paintRect)) {
            // This painter ends with its scope, because the base class opens its own on the
            // viewport and a device takes one active painter at a time.
            QPainter painter(viewport());
            painter.fillRect(r, _currentLineColor);
        }
    }

    QPlainTextEdit::paintEvent(event);

    QPainter painter(viewport());
    const QPointF offset = contentOffset();
    if (_showIndentationGuides) {
        painter.setPen(QPen(_indentationGuideColor, 1));
        const qreal c = QFontMetricsF(font()).horizontalAdvance(QString(_tabWidth, u' '));
        const qreal x0 = offset.x() + document()->documentMargin();
        const QTextCursor cursor = textCursor();
        // An empty line takes over the width of the line before it, so guides run through blank
        // lines inside a block. Hidden blocks update the value too, before they are skipped.
        int previousWidth = 0;
        for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
            const QRectF r = blockBoundingGeometry(block).translated(offset);
            if (r.top() > viewport()->height())
                break;
            const QString text = block.text();
            int width = previousWidth;
            if (!text.isEmpty()) {
                width = _visualIndentation(text);
                // With a tab width of 4, text at column 8 gives n = 2 and one guide at column 4. A
                // line of 8 spaces alone counts as 9, so n = 3 and a second guide appears at
                // column 8.
                if (text.trimmed().isEmpty())
                    width += 1;
            }
            previousWidth = width;
            if (!block.isVisible())
                continue;
            const int n = int(std::ceil(double(width) / _tabWidth));
            for (int i = 1; i < n; ++i) {
                // The guides are drawn over the finished text, so the one at the cursor's own
                // position is left out to keep the cursor visible.
                if (block == cursor.block() && cursor.positionInBlock() == i * _tabWidth)
                    continue;
                const int x = int(std::lround(x0 + i * c + 0.5));
                painter.drawLine(x, int(std::floor(r.top())), x, int(std::ceil(r.bottom())));
            }
        }
    }

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(_foldMarkerColor, 2));
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF r = blockBoundingGeometry(block).translated(offset);
        if (r.top() >= viewport()->height())
            break;
        if (!block.isVisible() || !TextEditSyntaxHighlighter::isFolded(block) || !block.layout())
            continue;
        const QRectF box = _elisionBox(block);
        if (box.isNull())
            continue;
        painter.drawRoundedRect(box, 4, 4);
        painter.drawText(box, Qt::AlignCenter, _elisionLabel(block));
    }
}

// Walks down from the first visible block and stops at the first block that starts below y. Below
// the last line the result is an invalid block, which callers have to test for.
QTextBlock TextEdit::_blockAtY(qreal y) const
{
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        const QRectF r = blockBoundingGeometry(block).translated(contentOffset());
        if (r.top() > y)
            break;
        // QRectF counts its edges as inside, so a y on the border of two lines belongs to the
        // upper one.
        if (r.contains(QPointF(r.left(), y)))
            return block;
    }
    return {};
}

void TextEdit::mouseMoveEvent(QMouseEvent* event)
{
    // Cleared at the start of a move and set again just over an elision box, as mousePressEvent()
    // relies on it to decide whether a click unfolds.
    _hoveredFoldedBlock = QTextBlock();
    viewport()->setCursor(Qt::IBeamCursor);
    const QPointF pos = event->position();
    const QTextBlock block = _blockAtY(pos.y());
    bool shown = false;
    if (block.isValid() && TextEditSyntaxHighlighter::isFolded(block) && block.layout()
        && _elisionBox(block).contains(pos)) {
        _hoveredFoldedBlock = block;
        viewport()->setCursor(Qt::PointingHandCursor);
        QStringList lines;
        QTextBlock hidden = block.next();
        while (hidden.isValid() && !hidden.isVisible()) {
            // The check comes before a line is added: with 25 hidden lines all are shown, with 30
            // the tooltip holds 25 and the elision label.
            if (lines.size() == textEditMaxTooltipLines) {
                lines << TOOLTIP_ELISION_LABEL;
                break;
            }
            lines << hidden.text();
            hidden = hidden.next();
        }
        QToolTip::setFont(font());
        QToolTip::setPalette(palette());
        QToolTip::showText(event->globalPosition().toPoint(), lines.join(u'\n'), this);
        shown = true;
    }
    if (!shown)
        QToolTip::hideText();
    QPlainTextEdit::mouseMoveEvent(event);
}

void TextEdit::mousePressEvent(QMouseEvent* event)
{
    // The click is used up by the unfolding; not calling the base class leaves the text cursor
    // where it was.
    if (event->button() == Qt::LeftButton && _hoveredFoldedBlock.isValid()) {
        unfoldBlock(_hoveredFoldedBlock);
        _hoveredFoldedBlock = QTextBlock();
        viewport()->setCursor(Qt::IBeamCursor);
        viewport()->update();
        _lineNumberArea->update();
        _relayout();
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

// ---- zoom -------------------------------------------------------------------

void TextEdit::_zoom(float range)
{
    if (std::abs(range) <= 1e-5f)
        return;
    const qreal size = font().pointSizeF();
    qreal step = range;
    // The step is shortened to stay within the limits: from 95 points a request of 3 becomes 1,
    // and at 96 it becomes 0, which the next test turns into no change at all.
    if (size + step < textEditMinZoom)
        step = textEditMinZoom - size;
    if (size + step > textEditMaxZoom)
        step = textEditMaxZoom - size;
    if (std::abs(step) <= 1e-5)
        return;
    zoomInF(float(step));
    _updateTextMetrics();
}

void TextEdit::zoomIn(float range)
{
    _zoom(range);
}

void TextEdit::zoomOut(float range)
{
    _zoom(-range);
}

void TextEdit::resetZoom()
{
    // Works because zooming leaves _defaultFont as it was.
    setFont(_defaultFont);
    _updateTextMetrics();
}

void TextEdit::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // One notch of a common mouse wheel reports 120, which makes 1 point; finer devices give
        // fractions, such as 30 for a quarter point.
        _zoom(float(event->angleDelta().y()) / 120.f);
        event->accept();
        return;
    }
    QPlainTextEdit::wheelEvent(event);
}

void TextEdit::doWheelEvent(QWheelEvent* event)
{
    // Takes the same path as a direct wheel event, so Ctrl zooms here too.
    wheelEvent(event);
}

void TextEdit::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    Q_EMIT focusIn();
}

void TextEdit::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    Q_EMIT focusOut();
}

// ---- search -----------------------------------------------------------------

QTextCursor TextEdit::searchText(const SearchQuery& query, const QTextCursor& from, bool acceptSameMatch,
                                 bool backward, QRegularExpressionMatch* match) const
{
    // An empty query and a search without a hit both return a null cursor. The search does not
    // wrap around at the end of the document; a caller that wants this has to start again itself.
    if (query.text.isEmpty())
        return {};
    QTextDocument::FindFlags flags;
    if (query.caseSensitive)
        flags |= QTextDocument::FindCaseSensitively;
    if (query.wholeWordsOnly)
        flags |= QTextDocument::FindWholeWords;
    if (backward)
        flags |= QTextDocument::FindBackward;
    QRegularExpression expression;
    if (query.useRegularExpressions) {
        expression.setPattern(query.text);
        if (!query.caseSensitive)
            expression.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
    }
    const auto find = [&](const QTextCursor& start) {
        return query.useRegularExpressions ? document()->find(expression, start, flags)
                                           : document()->find(query.text, start, flags);
    };
    QTextCursor result = find(from);
    // Finding exactly the selection it started from would keep a repeated search on the spot, as
    // an empty regular expression match can. Unless the caller accepts that, the search runs once
    // more from a shifted place: an empty match at 5 is retried from 6.
    if (!result.isNull() && !acceptSameMatch && result.anchor() == from.anchor()
        && result.position() == from.position()) {
        // characterCount() - 1 is the last position a cursor can take, so there is no place
        // further on to retry from.
        if (result.selectionEnd() >= document()->characterCount() - 1)
            return {};
        QTextCursor next(from);
        next.clearSelection();
        next.setPosition(backward ? std::max(0, from.selectionStart() - 1) : from.selectionStart() + 1);
        result = find(next);
    }
    if (!result.isNull() && query.useRegularExpressions && match)
        *match = expression.match(result.selectedText());
    return result;
}

void TextEdit::setLiveSearch(const SearchQuery& query)
{
    _liveSearchQuery = query;
    _updateLiveSearch();
}

void TextEdit::clearLiveSearch()
{
    // The empty query makes _updateLiveSearch() clear the stored hits and apply the empty list.
    _liveSearchQuery = SearchQuery();
    _updateLiveSearch();
}

void TextEdit::_updateLiveSearch()
{
    // Runs on text changes, so without a query and without old hits it returns cheaply. If old
    // hits remain, it goes on in order to remove them.
    if (_liveSearchQuery.text.isEmpty() && _liveSearchSelections.isEmpty())
        return;
    _liveSearchSelections.clear();
    if (!_liveSearchQuery.text.isEmpty()) {
        QTextCursor start(document());
        QTextCursor found = searchText(_liveSearchQuery, start, true, false);
        // Bounded by the document's length: each match starts after the previous one.
        const int limit = document()->characterCount() + 1;
        while (!found.isNull() && _liveSearchSelections.size() < limit) {
            QTextEdit::ExtraSelection selection;
            selection.cursor = found;
            selection.format.setBackground(_searchMatchColor);
            _liveSearchSelections << selection;
            const QTextCursor next = searchText(_liveSearchQuery, found, false, false);
            // A hit that does not start further on would repeat forever, so it ends the loop.
            if (next.isNull() || next.selectionStart() <= found.selectionStart())
                break;
            found = next;
        }
    }
    _applyExtraSelections();
}

void TextEdit::_recolorLiveSearch()
{
    // Changes the stored hits without showing them; the caller has to apply the selections
    // afterwards.
    for (QTextEdit::ExtraSelection& selection : _liveSearchSelections)
        selection.format.setBackground(_searchMatchColor);
}

// ---- printing ---------------------------------------------------------------

void TextEdit::printDocument(QPrinter* printer)
{
    Q_ASSERT(printer);
    // The print run goes through the widget's own font, theme, text option and wrap mode, so these
    // are saved first and put back afterwards. themeChanged is emitted for the switch there and
    // back if the print theme is found and differs from the current one.
    const QFont savedFont = font();
    const QString savedTheme = _theme;
    const QTextOption savedOption = document()->defaultTextOption();
    const QTextOption::WrapMode savedWrap = wordWrapMode();

    // Printing starts from the default font, so the zoom on screen does not change the size on
    // paper.
    setFont(_defaultFont);
    _updateTextMetrics();
    settheme(PRINT_THEME);
    QTextOption option = savedOption;
    option.setFlags(option.flags() & ~QTextOption::ShowTabsAndSpaces);
    document()->setDefaultTextOption(option);
    // Long lines would run off the page without wrapping, although the editor itself does not
    // wrap.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    print(printer);

    setWordWrapMode(savedWrap);
    document()->setDefaultTextOption(savedOption);
    // settheme() asserts a non-empty name, so nothing is restored if no theme was set before.
    if (!savedTheme.isEmpty())
        settheme(savedTheme);
    // The saved font includes the zoom, and the metrics have to follow it once more.
    setFont(savedFont);
    _updateTextMetrics();
}
