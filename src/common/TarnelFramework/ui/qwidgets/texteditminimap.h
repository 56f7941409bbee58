/*
 * Couples a code editor to a strip that shows its text in miniature. Control runs in a loop:
 * TextEditVerticalScrollbar catches its own changes in sliderChange and hands range and value to
 * the pseudo-scrollbar, whose drags go back to the real bar. The two bars therefore hold raw
 * pointers to each other, and each link has its own setter. TextEditMiniMap keeps a separate
 * document and highlighter, so edits, folds, theme and definition have to be passed on to it for
 * the strip to match the editor.
 */
#ifndef TEXTEDITMINIMAP_H
#define TEXTEDITMINIMAP_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QScrollBar>
#include <QTextLayout>
#include <QWidget>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/ui/qwidgets/syntax/definition.h>
#include <TarnelFramework/ui/qwidgets/syntax/theme.h>

// Named here only as pointers or as the QPointer argument, so including this header does not pull
// in the editor. Code that calls into what document() or syntaxHighlighter() returns needs the
// full headers itself.
class QTextDocument;
class TextEdit;
class TextEditSyntaxHighlighter;

/**
 * @brief Holder of the minimap's translucent handle; dragging the handle moves
 * the linked real scroll bar.
 */
class TARNELFRAMEWORK_EXPORT TextEditMiniMapPseudoScrollbar : public QWidget
{
    Q_OBJECT

public:
    explicit TextEditMiniMapPseudoScrollbar(QWidget* parent = nullptr);
    ~TextEditMiniMapPseudoScrollbar() override;

    int minimum() const { return _minimum; }
    int maximum() const { return _maximum; }
    int value() const { return _value; }
    void setvalue(int value);
    QColor handleDefaultColor() const { return _handleDefaultColor; }
    void sethandleDefaultColor(const QColor& value);
    QColor handleHoveredColor() const { return _handleHoveredColor; }
    void sethandleHoveredColor(const QColor& value);
    QColor handlePressedColor() const { return _handlePressedColor; }
    void sethandlePressedColor(const QColor& value);
    int handlePosition() const { return _handlePosition; }
    int handleHeight() const { return _handleHeight; }
    void sethandleHeight(int value);
    int handleLeftMargin() const { return _handleLeftMargin; }
    void sethandleLeftMargin(int value);
    QScrollBar* realScrollbar() const { return _realScrollbar; }
    void setrealScrollbar(QScrollBar* value);

    QWidget* handle() const { return _handle; }

    // The public way to change the bounds: both go in together, while the single setters are
    // protected.
    void setRange(int minimum, int maximum);
    /// Black translucent handle colours, for light backgrounds.
    void useDarkTheme();
    /// White translucent handle colours, for dark backgrounds.
    void useLightTheme();

Q_SIGNALS:
    void minimumChanged();
    void maximumChanged();
    void valueChanged();
    void handleDefaultColorChanged();
    void handleHoveredColorChanged();
    void handlePressedColorChanged();
    void handlePositionChanged();
    void handleHeightChanged();
    void handleLeftMarginChanged();
    void realScrollbarChanged();

protected Q_SLOTS:
    // These empty slots belong to plain values, which have no lifetime to follow. Among this
    // class's slots only the one for the real scroll bar has a body elsewhere, since it concerns a
    // pointer.
    void _onminimumDestroyed() {}
    void _onmaximumDestroyed() {}
    void _onvalueDestroyed() {}
    void _onhandleDefaultColorDestroyed() {}
    void _onhandleHoveredColorDestroyed() {}
    void _onhandlePressedColorDestroyed() {}
    void _onhandlePositionDestroyed() {}
    void _onhandleHeightDestroyed() {}
    void _onhandleLeftMarginDestroyed() {}
    void _onrealScrollbarDestroyed();

protected:
    // Protected, yet TextEditMiniMap can call them because it is a friend. Other code can read the
    // bounds and handle position and watch their signals, but not set them one by one.
    void setminimum(int value);
    void setmaximum(int value);
    void sethandlePosition(int value);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Q_DISABLE_COPY_MOVE(TextEditMiniMapPseudoScrollbar)
    friend class TextEditMiniMap;

    void _positionHandle();
    void _refreshHandleColor();

    int _minimum = 0;
    int _maximum = 100;
    int _value = 0;
    // The three states differ in alpha alone: 77, 128 and 153 of 255 are about 30, 50 and 60
    // percent, so the handle grows denser from rest to hover to press.
    QColor _handleDefaultColor = QColor(0, 0, 0, 77);
    QColor _handleHoveredColor = QColor(0, 0, 0, 128);
    QColor _handlePressedColor = QColor(0, 0, 0, 153);
    int _handlePosition = 0;
    int _handleHeight = 0;
    int _handleLeftMargin = 0;
    QScrollBar* _realScrollbar = nullptr;
    // Holding the connection object allows exactly this link to be cut with QObject::disconnect,
    // leaving other connections to the same bar alone.
    QMetaObject::Connection _realScrollbarConnection;
    // Two separate flags, because a handle can be hovered and pressed at once, and a drag may go
    // on after the pointer has left it.
    bool _hovered = false;
    bool _pressed = false;
    int _dragOffset = 0;
    QWidget* _handle = nullptr;
};

/// The code editor's vertical scroll bar: passes its range and value on to the minimap's pseudo-scrollbar.
class TARNELFRAMEWORK_EXPORT TextEditVerticalScrollbar : public QScrollBar
{
    Q_OBJECT

public:
    explicit TextEditVerticalScrollbar(QWidget* parent = nullptr);
    ~TextEditVerticalScrollbar() override;

    TextEditMiniMapPseudoScrollbar* minimapScrollbar() const { return _minimapScrollbar; }
    void setminimapScrollbar(TextEditMiniMapPseudoScrollbar* value);

Q_SIGNALS:
    void minimapScrollbarChanged();

protected Q_SLOTS:
    void _onminimapScrollbarDestroyed();

protected:
    // QAbstractSlider calls this hook for range and value changes alike, so one override covers
    // both without signal connections. The override must still call the base version, which
    // repaints the bar.
    void sliderChange(SliderChange change) override;

private:
    Q_DISABLE_COPY_MOVE(TextEditVerticalScrollbar)

    TextEditMiniMapPseudoScrollbar* _minimapScrollbar = nullptr;
    QMetaObject::Connection _minimapScrollbarConnection;
};

/**
 * @brief Strip at the right of the code editor showing the whole document in a
 * tiny font, mirrored edit by edit, with the editor's selection and a handle
 * marking the lines visible in the editor.
 */
class TARNELFRAMEWORK_EXPORT TextEditMiniMap : public QWidget
{
    Q_OBJECT

public:
    explicit TextEditMiniMap(TextEdit* textEdit);
    ~TextEditMiniMap() override;

    int separatorWidth() const { return _separatorWidth; }
    void setseparatorWidth(int value);
    QColor backgroundColor() const { return _backgroundColor; }
    void setbackgroundColor(const QColor& value);
    QColor separatorColor() const { return _separatorColor; }
    void setseparatorColor(const QColor& value);
    QColor selectionColor() const { return _selectionColor; }
    void setselectionColor(const QColor& value);
    QFont defaultFont() const { return _defaultFont; }
    void setdefaultFont(const QFont& value);
    int tabWidth() const { return _tabWidth; }
    void settabWidth(int value);
    TextEditMiniMapPseudoScrollbar* scrollbar() const { return _scrollbar; }
    QTextDocument* document() const { return _document; }
    TextEditSyntaxHighlighter* syntaxHighlighter() const { return _syntaxHighlighter; }

    void setDefinition(const TarnelSyntax::Definition& definition);
    void setTheme(const TarnelSyntax::Theme& theme);
    void setrealScrollbar(QScrollBar* scrollbar);

    // The count is a double, so a line that is only partly visible can add its fraction to the
    // handle's height.
    void adjustScrollbarHandleHeight(double visibleLines);
    void updateSelection(bool hasSelection, int start, int end);
    void foldAll();
    void unfoldAll();
    void foldBlockAtLine(int line);
    void unfoldBlockAtLine(int line);

Q_SIGNALS:
    void separatorWidthChanged();
    void backgroundColorChanged();
    void separatorColorChanged();
    void selectionColorChanged();
    void defaultFontChanged();
    void tabWidthChanged();
    void scrollbarChanged();
    void documentChanged();
    void syntaxHighlighterChanged();

protected Q_SLOTS:
    // Takes the arguments of QTextDocument::contentsChange. Replacing 3 characters at position 10
    // with 5 others arrives as 10, 3, 5, which is enough to repeat the edit without copying the
    // whole text.
    void _onDocumentContentsChanged(int position, int charsRemoved, int charsAdded);
    void _onDocumentSizeChanged(const QSizeF& size);
    void _updateScrollbar();
    double _currentViewOffset() const;

    void _onseparatorWidthDestroyed() {}
    void _onbackgroundColorDestroyed() {}
    void _onseparatorColorDestroyed() {}
    void _onselectionColorDestroyed() {}
    void _ondefaultFontDestroyed() {}
    void _ontabWidthDestroyed() {}
    void _onscrollbarDestroyed();
    void _ondocumentDestroyed();
    void _onsyntaxHighlighterDestroyed();

protected:
    // Protected because these objects belong together: outside code may read them through the
    // getters but cannot swap one of them alone.
    void setscrollbar(TextEditMiniMapPseudoScrollbar* value);
    void setdocument(QTextDocument* value);
    void setsyntaxHighlighter(TextEditSyntaxHighlighter* value);

    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Q_DISABLE_COPY_MOVE(TextEditMiniMap)

    void _afterFolding();

    int _separatorWidth = 1;
    // These three colours are invalid QColor values until their setters run, since they have no
    // initialiser.
    QColor _backgroundColor;
    QColor _separatorColor;
    QColor _selectionColor;
    QFont _defaultFont;
    int _tabWidth = 0;
    TextEditMiniMapPseudoScrollbar* _scrollbar = nullptr;
    QTextDocument* _document = nullptr;
    TextEditSyntaxHighlighter* _syntaxHighlighter = nullptr;
    int _documentHeight = 0;
    // Turns null by itself when the editor is destroyed, unlike the raw pointers above, so it has
    // to be tested before use.
    QPointer<TextEdit> _textEdit;
    // A FormatRange holds a start and a length, whereas updateSelection takes two ends: a
    // selection from 12 to 20 has length 8.
    QList<QTextLayout::FormatRange> _selection;
};

#endif // TEXTEDITMINIMAP_H
