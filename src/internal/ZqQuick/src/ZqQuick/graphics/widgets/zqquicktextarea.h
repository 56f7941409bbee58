#ifndef ZQQUICKTEXTAREA_H
#define ZQQUICKTEXTAREA_H

#include <QtQuickTemplates2/private/qquicktextarea_p.h>

#include <ZqQuick/graphics/misc/zqquickclick.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief Multi-line text area with click counting, focus-moving Tab,
 * plain-text paste and a settable indentation width.
 *
 * - clicked, doubleClicked, tripleClicked: as ZqQuickTextField.
 * - tabChangesFocus (false): Tab and Backtab without Ctrl or Alt are left
 *   to the focus chain instead of being typed; Ctrl+Tab still types a tab.
 * - Ctrl+Shift+V replaces the selection (or inserts at the cursor) with the
 *   clipboard's plain text, as one undo step.
 * - indentWidth (40.0 px): indentation of the document's lists and blocks,
 *   applied once the component is complete.
 */
class ZQQUICK_EXPORT ZqQuickTextArea : public QQuickTextArea
{
    Q_OBJECT
    Q_PROPERTY(bool tabChangesFocus READ tabChangesFocus WRITE settabChangesFocus NOTIFY tabChangesFocusChanged)
    Q_PROPERTY(double indentWidth READ indentWidth WRITE setindentWidth NOTIFY indentWidthChanged)

public:
    explicit ZqQuickTextArea(QQuickItem* parent = nullptr);

    bool tabChangesFocus() const;
    void settabChangesFocus(bool value);

    double indentWidth() const;
    void setindentWidth(double value);

Q_SIGNALS:
    void tabChangesFocusChanged();
    void indentWidthChanged();
    void clicked(QQuickMouseEvent* event);
    void doubleClicked(QQuickMouseEvent* event);
    void tripleClicked(QQuickMouseEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void componentComplete() override;

private Q_SLOTS:
    void _ontabChangesFocusDestroyed();

private:
    bool _isFocusTab(const QKeyEvent* event) const;
    static bool _isPlainPaste(const QKeyEvent* event);
    void _applyIndentWidth();

    bool _tabChangesFocus = false;
    double _indentWidth = 40.0;
    ZqQuickClick _click;
};

#endif // ZQQUICKTEXTAREA_H
