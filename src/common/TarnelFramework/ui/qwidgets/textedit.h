/*
 * Couples a plain-text view with a gutter, a minimap, shadows and a syntax highlighter, and keeps
 * the settings for the whole group. Both side widgets hold a pointer back to the editor. The
 * line-number area reads block geometry through it and calls the fold methods and _relayout(); the
 * minimap follows changes to the document, asks for the first visible block and calls
 * centerViewOnLineNumber() on a click. Both hand wheel events to doWheelEvent(), so scrolling is
 * handled in one place.
 */
#ifndef TEXTEDIT_H
#define TEXTEDIT_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionMatch>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/ui/qwidgets/syntax/repository.h>

// Only pointers to these classes appear below, so their headers are not needed here. The
// line-number area's header forward-declares TextEdit in the same way, which keeps the two from
// including each other.
class QPrinter;
class QPropertyAnimation;
class TextEditLineNumberArea;
class TextEditMiniMap;
class TextEditShadow;
class TextEditSyntaxHighlighter;

/**
 * @brief Code editor for scripts and snippets: line numbers with a fold column,
 * a minimap, shadows, syntax highlighting with themes, brace matching, code
 * folding, automatic indentation and brace closing, comment toggling, zoom,
 * live search and printing.
 *
 * The fold state lives in the block user state: above 0 folded, -1 not folded.
 * The settings are plain accessors with change signals.
 */
class TARNELFRAMEWORK_EXPORT TextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    // The QString constants are built at run time, so a static object in another source file
    // cannot count on them being ready while the program starts.
    static const QString COMMENT;
    static const QString DEFAULT_SYNTAXDEFINITION;
    static const QString DEFAULT_THEME;
    static const QString PRINT_THEME;
    static const int DEFAULT_TAB_WIDTH;
    static const int DEFAULT_MINIMAP_WIDTH;
    static const QString CODE_FOLDING_DEFAULT_ELISION_LABEL;
    static const QString CODE_FOLDING_BLOCK_ELISION_LABEL;
    static const QString CODE_FOLDING_COMMENTS_ELISION_LABEL;
    static const QString TOOLTIP_ELISION_LABEL;

    /// What the live search and searchText() look for; an empty text means no search.
    struct SearchQuery
    {
        // With the flags left at their defaults, a query is plain text, matches either case and
        // may match inside a word.
        QString text;
        bool caseSensitive = false;
        bool wholeWordsOnly = false;
        bool useRegularExpressions = false;
    };

    explicit TextEdit(QWidget* parent = nullptr);
    ~TextEdit() override;

    QFont defaultFont() const { return _defaultFont; }
    void setdefaultFont(const QFont& value);
    QString theme() const { return _theme; }
    void settheme(const QString& value);
    QString syntaxDefinition() const { return _syntaxDefinition; }
    void setsyntaxDefinition(const QString& value);
    int tabWidth() const { return _tabWidth; }
    void settabWidth(int value);
    bool autoIndentation() const { return _autoIndentation; }
    void setautoIndentation(bool value);
    bool autoBraces() const { return _autoBraces; }
    void setautoBraces(bool value);
    bool matchBraces() const { return _matchBraces; }
    void setmatchBraces(bool value);
    bool highlightCurrentLine() const { return _highlightCurrentLine; }
    void sethighlightCurrentLine(bool value);
    bool showWhitespaces() const { return _showWhitespaces; }
    void setshowWhitespaces(bool value);
    bool showIndentationGuides() const { return _showIndentationGuides; }
    void setshowIndentationGuides(bool value);
    bool showMiniMap() const { return _showMiniMap; }
    void setshowMiniMap(bool value);
    int miniMapWidth() const { return _miniMapWidth; }
    void setminiMapWidth(int value);
    bool emptyMode() const { return _emptyMode; }
    void setemptyMode(bool value);
    // Can be null, as it is until one is set, so callers test it first. Without a highlighter the
    // line-number area still paints its numbers but shows no fold icons.
    TextEditSyntaxHighlighter* syntaxHighlighter() const { return _syntaxHighlighter; }
    bool showTopShadow() const { return _showTopShadow; }
    void setshowTopShadow(bool value);
    int topShadowHeight() const { return _topShadowHeight; }
    void settopShadowHeight(int value);
    QColor topShadowColor() const { return _topShadowColor; }
    void settopShadowColor(const QColor& value);
    bool showBottomShadow() const { return _showBottomShadow; }
    void setshowBottomShadow(bool value);
    int bottomShadowHeight() const { return _bottomShadowHeight; }
    void setbottomShadowHeight(int value);
    QColor bottomShadowColor() const { return _bottomShadowColor; }
    void setbottomShadowColor(const QColor& value);

    /// Translated names of every theme, sorted case-insensitively (computed once).
    static QStringList themes();
    /// The preferred themes among themes(), sorted case-insensitively (computed once).
    static QStringList preferredThemes();

    // The line-number area returns this as the width of its sizeHint(), so the width is decided
    // here and not in the strip.
    int lineNumberAreaWidth() const;
    // The minimap passes a zero-based block number, so the first line of the text is 0 here
    // although the gutter prints it as 1.
    void centerViewOnLineNumber(int line);
    void selectLineNumber(int line);
    // The minimap looks this number up in its own copy of the text, which works only while both
    // documents have the same blocks.
    int firstVisibleBlockNumber() const;
    int firstVisibleLineNumber() const;
    void setfirstVisibleLineNumber(int line);

    // Takes the block by value because a QTextBlock is a small handle: changes made through it
    // reach the document. After this call or unfoldBlock(), the line-number area repaints, calls
    // _relayout() and moves the cursor out if its line became hidden.
    void foldBlock(QTextBlock block);
    void unfoldBlock(QTextBlock block);
    void updateScrollBars();
    // Public way in for wheel events that land on the line-number area or the minimap, since
    // wheelEvent() is protected. The minimap does not forward events with Ctrl held.
    void doWheelEvent(QWheelEvent* event);

    /// First match of @p query from @p from (null cursor when none); see the class documentation.
    QTextCursor searchText(const SearchQuery& query, const QTextCursor& from, bool acceptSameMatch,
                           bool backward, QRegularExpressionMatch* match = nullptr) const;
    void setLiveSearch(const SearchQuery& query);
    void clearLiveSearch();
    SearchQuery liveSearch() const { return _liveSearchQuery; }

    TextEditLineNumberArea* lineNumberArea() const { return _lineNumberArea; }
    TextEditMiniMap* miniMap() const { return _miniMap; }

    // Public here although protected in QPlainTextEdit, so other objects can hand key events
    // straight to the editor.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    // Used by the line-number area and the minimap.
    using QPlainTextEdit::blockBoundingGeometry;
    using QPlainTextEdit::contentOffset;
    using QPlainTextEdit::firstVisibleBlock;

public Q_SLOTS:
    void toggleComment();
    void foldAll();
    void unfoldAll();
    void indentSelection();
    void outdentSelection();
    // Hides QPlainTextEdit::zoomIn(int) instead of overriding it, because the base method is not
    // virtual: a call through a QPlainTextEdit pointer runs Qt's own version. The same holds for
    // zoomOut().
    void zoomIn(float range);
    void zoomOut(float range);
    void resetZoom();
    void printDocument(QPrinter* printer);

Q_SIGNALS:
    // The signals carry no value, so a receiver reads the new state from the matching getter.
    void defaultFontChanged();
    void themeChanged();
    void syntaxDefinitionChanged();
    void tabWidthChanged();
    void autoIndentationChanged();
    void autoBracesChanged();
    void matchBracesChanged();
    void highlightCurrentLineChanged();
    void showWhitespacesChanged();
    void showIndentationGuidesChanged();
    void showMiniMapChanged();
    void miniMapWidthChanged();
    void emptyModeChanged();
    void syntaxHighlighterChanged();
    void showTopShadowChanged();
    void topShadowHeightChanged();
    void topShadowColorChanged();
    void showBottomShadowChanged();
    void bottomShadowHeightChanged();
    void bottomShadowColorChanged();
    void focusIn();
    void focusOut();

protected Q_SLOTS:
    void _updateCursor();
    void _onBlockCountChanged();
    // Has the signature of QPlainTextEdit::updateRequest(), where a dy other than 0 is the number
    // of pixels scrolled and 0 means that only the rectangle needs repainting.
    void _onUpdateRequest(const QRect& rect, int dy);
    void _onSelectionChanged();
    void _updateLiveSearch();

    // These handlers are empty because the settings are held by value: there is no pointer to
    // clear, unlike in the minimap's handlers for its scroll bar, document and highlighter.
    void _ondefaultFontDestroyed() {}
    void _onthemeDestroyed() {}
    void _onsyntaxDefinitionDestroyed() {}
    void _ontabWidthDestroyed() {}
    void _onautoIndentationDestroyed() {}
    void _onautoBracesDestroyed() {}
    void _onmatchBracesDestroyed() {}
    void _onhighlightCurrentLineDestroyed() {}
    void _onshowWhitespacesDestroyed() {}
    void _onshowIndentationGuidesDestroyed() {}
    void _onshowMiniMapDestroyed() {}
    void _onminiMapWidthDestroyed() {}
    void _onemptyModeDestroyed() {}
    void _onshowTopShadowDestroyed() {}
    void _ontopShadowHeightDestroyed() {}
    void _ontopShadowColorDestroyed() {}
    void _onshowBottomShadowDestroyed() {}
    void _onbottomShadowHeightDestroyed() {}
    void _onbottomShadowColorDestroyed() {}

protected:
    // Protected while the getter is public, so ordinary callers can use the highlighter but not
    // replace it.
    void setsyntaxHighlighter(TextEditSyntaxHighlighter* value);
    /// Box drawn after the first line of a folded block, in viewport coordinates.
    QRectF _elisionBox(const QTextBlock& block) const;
    /// Label of that box: how the hidden region ends.
    QString _elisionLabel(const QTextBlock& block) const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Q_DISABLE_COPY_MOVE(TextEdit)

    friend class TextEditLineNumberArea;

    void _updateTextMetrics();
    void _updateMargins();
    void _updateMiniMapHandle();
    // Private, but the line-number area calls it as a friend after a fold or unfold, before it
    // tests whether the cursor's block is still visible.
    void _relayout();
    void _zoom(float range);
    void _recolorLiveSearch();
    void _applyExtraSelections();
    int _visualIndentation(const QString& text, int* count = nullptr) const;
    QTextBlock _blockAtY(qreal y) const;

    QFont _defaultFont;
    QString _theme;
    QString _syntaxDefinition;
    // Has no initializer, like _miniMapWidth, so the constructor has to set both before they are
    // read.
    int _tabWidth;
    bool _autoIndentation = true;
    bool _autoBraces = true;
    bool _matchBraces = true;
    bool _highlightCurrentLine = false;
    bool _showWhitespaces = false;
    bool _showIndentationGuides = false;
    bool _showMiniMap = true;
    int _miniMapWidth;
    bool _emptyMode = false;
    TextEditSyntaxHighlighter* _syntaxHighlighter = nullptr;
    bool _showTopShadow = true;
    int _topShadowHeight = 6;
    // Black at about half opacity, as 128 of 255 is 50 percent; the text under the shadow stays
    // visible.
    QColor _topShadowColor = QColor(0, 0, 0, 128);
    bool _showBottomShadow = true;
    int _bottomShadowHeight = 6;
    QColor _bottomShadowColor = QColor(0, 0, 0, 128);

    QColor _indentationGuideColor;
    QColor _foldMarkerColor;
    QColor _currentLineColor;
    QColor _matchedBraceColor;
    QColor _unmatchedBraceColor;
    QColor _searchMatchColor;
    // Starts as an invalid block, so test isValid() before use.
    QTextBlock _hoveredFoldedBlock;
    int _foldIconSize = 0;
    // Members are destroyed before the QWidget base deletes its remaining child widgets, so a
    // child that is still alive then must not reach for the repository.
    TarnelSyntax::Repository _repository;
    // The line-number area and the minimap pass the editor to QWidget as their parent, so Qt
    // deletes them and these raw pointers do not own them.
    TextEditLineNumberArea* _lineNumberArea = nullptr;
    TextEditMiniMap* _miniMap = nullptr;
    TextEditShadow* _topShadow = nullptr;
    TextEditShadow* _bottomShadow = nullptr;
    QPropertyAnimation* _verticalScrollAnimation = nullptr;
    // Kept apart from _liveSearchSelections so that either list can change alone.
    // QPlainTextEdit::setExtraSelections() replaces everything set before, so the two have to be
    // handed over together.
    QList<QTextEdit::ExtraSelection> _braceMatchSelections;
    SearchQuery _liveSearchQuery;
    QList<QTextEdit::ExtraSelection> _liveSearchSelections;
    QList<QMetaObject::Connection> _connections;
};

#endif // TEXTEDIT_H
