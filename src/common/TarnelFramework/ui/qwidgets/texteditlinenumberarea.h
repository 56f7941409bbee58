/*
 * Declares the gutter widget, which stores its own colours, icons and mouse state but takes text,
 * geometry and fold state from the editor it belongs to. The setters are meant for theming, and
 * updateIcons() has to run before the fold icons have a useful size.
 */
#ifndef TEXTEDITLINENUMBERAREA_H
#define TEXTEDITLINENUMBERAREA_H

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QTextBlock>
#include <QWidget>

#include <TarnelFramework/tarnelframework_export.h>

class TextEdit;

/**
 * @brief Strip at the left of the code editor: line numbers, a fold column with a
 * triangle per foldable block and a separator. Clicking and dragging over the
 * numbers selects whole lines; clicking in the fold column folds or unfolds.
 */
class TARNELFRAMEWORK_EXPORT TextEditLineNumberArea : public QWidget
{
    Q_OBJECT

public:
    explicit TextEditLineNumberArea(TextEdit* textEdit);
    ~TextEditLineNumberArea() override;

    int separatorWidth() const { return _separatorWidth; }
    void setseparatorWidth(int value);
    QColor backgroundColor() const { return _backgroundColor; }
    void setbackgroundColor(const QColor& value);
    QColor separatorColor() const { return _separatorColor; }
    void setseparatorColor(const QColor& value);
    QColor codeFoldingBackgroundColor() const { return _codeFoldingBackgroundColor; }
    void setcodeFoldingBackgroundColor(const QColor& value);
    QColor codeFoldingIconColor() const { return _codeFoldingIconColor; }
    void setcodeFoldingIconColor(const QColor& value);
    QColor lineNumberColor() const { return _lineNumberColor; }
    void setlineNumberColor(const QColor& value);
    QColor currentLineNumberColor() const { return _currentLineNumberColor; }
    void setcurrentLineNumberColor(const QColor& value);

    /// Redraws both fold icons at @p size x @p size pixels (at least 1).
    void updateIcons(int size);
    // Null until updateIcons() has run, directly or through a change of the icon colour; a null
    // pixmap has width 0.
    QPixmap expandedIcon() const { return _expandedIcon; }
    QPixmap collapsedIcon() const { return _collapsedIcon; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void separatorWidthChanged();
    void backgroundColorChanged();
    void separatorColorChanged();
    void codeFoldingBackgroundColorChanged();
    void codeFoldingIconColorChanged();
    void lineNumberColorChanged();
    void currentLineNumberColorChanged();

protected Q_SLOTS:
    // Empty because each property is a plain value with no object behind it to lose.
    void _onseparatorWidthDestroyed() {}
    void _onbackgroundColorDestroyed() {}
    void _onseparatorColorDestroyed() {}
    void _oncodeFoldingBackgroundColorDestroyed() {}
    void _oncodeFoldingIconColorDestroyed() {}
    void _onlineNumberColorDestroyed() {}
    void _oncurrentLineNumberColorDestroyed() {}

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Q_DISABLE_COPY_MOVE(TextEditLineNumberArea)

    QTextBlock _foldTarget(const QTextBlock& block) const;

    int _separatorWidth = 2;
    QColor _backgroundColor;
    QColor _separatorColor;
    QColor _codeFoldingBackgroundColor;
    QColor _codeFoldingIconColor;
    QColor _lineNumberColor;
    QColor _currentLineNumberColor;
    // Turns null by itself when the editor is destroyed, so the methods test it before use.
    QPointer<TextEdit> _textEdit;
    QPixmap _expandedIcon;
    QPixmap _collapsedIcon;
    // Zero-based number of the block whose fold region is shaded, or -1 for none.
    int _hoveredBlockNumber = -1;
    // Document position of the start of the line where a selection drag began; -1 means that no
    // drag is running. mouseMoveEvent() turns it back into a block with findBlock().
    int _dragStartPosition = 0;
};

#endif // TEXTEDITLINENUMBERAREA_H
