#ifndef SKETCHTEXTAREA_H
#define SKETCHTEXTAREA_H

#include <QtQuickTemplates2/private/qquicktextarea_p.h>

#include <ZqSketchQuick/zqsketchquick_export.h>

/**
 * @brief Multi-line text input of the kit, with the application's editing
 * conventions on top of the template text area.
 *
 * - Escape (escapeToCancel) sets isCanceling, drops the focus
 *   (loseFocusOnCanceledOrAccepted) and emits canceled(); isCanceling falls
 *   back at the next editingFinished.
 * - Tab and Backtab without Control or Alt leave the area instead of being
 *   typed (tabChangesFocus).
 * - Ctrl+Shift+V pastes the clipboard's plain text over the selection, as
 *   one undo step.
 * - indentWidth is the document's indentation width, applied once the
 *   component is complete.
 */
class ZQSKETCHQUICK_EXPORT SketchTextArea : public QQuickTextArea
{
    Q_OBJECT
    Q_PROPERTY(bool escapeToCancel READ escapeToCancel WRITE setescapeToCancel NOTIFY escapeToCancelChanged)
    Q_PROPERTY(bool loseFocusOnCanceledOrAccepted READ loseFocusOnCanceledOrAccepted WRITE
                   setloseFocusOnCanceledOrAccepted NOTIFY loseFocusOnCanceledOrAcceptedChanged)
    Q_PROPERTY(bool isCanceling READ isCanceling WRITE setisCanceling NOTIFY isCancelingChanged)
    Q_PROPERTY(bool tabChangesFocus READ tabChangesFocus WRITE settabChangesFocus NOTIFY tabChangesFocusChanged)
    Q_PROPERTY(bool selectAllOnActiveFocus READ selectAllOnActiveFocus WRITE setselectAllOnActiveFocus NOTIFY
                   selectAllOnActiveFocusChanged)
    Q_PROPERTY(double indentWidth READ indentWidth WRITE setindentWidth NOTIFY indentWidthChanged)

public:
    explicit SketchTextArea(QQuickItem* parent = nullptr);
    ~SketchTextArea() override;

    bool escapeToCancel() const { return m_escapeToCancel; }
    void setescapeToCancel(bool value);
    bool loseFocusOnCanceledOrAccepted() const { return m_loseFocusOnCanceledOrAccepted; }
    void setloseFocusOnCanceledOrAccepted(bool value);
    bool isCanceling() const { return m_isCanceling; }
    void setisCanceling(bool value);
    bool tabChangesFocus() const { return m_tabChangesFocus; }
    void settabChangesFocus(bool value);
    bool selectAllOnActiveFocus() const { return m_selectAllOnActiveFocus; }
    void setselectAllOnActiveFocus(bool value);
    double indentWidth() const { return m_indentWidth; }
    void setindentWidth(double value);

    /// Tells the cursor's watchers that it moved (when asked) and puts the
    /// cursor delegate on the cursor rectangle.
    Q_INVOKABLE void refreshCursor(bool emitCursorRectangleChanged = true);

Q_SIGNALS:
    void escapeToCancelChanged();
    void loseFocusOnCanceledOrAcceptedChanged();
    void isCancelingChanged();
    void tabChangesFocusChanged();
    void selectAllOnActiveFocusChanged();
    void indentWidthChanged();
    void canceled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void componentComplete() override;

private Q_SLOTS:
    void _onActiveFocusChanged();
    void _onEditingFinished();

private:
    bool _isFocusTab(const QKeyEvent* event) const;
    static bool _isPlainPaste(const QKeyEvent* event);
    void _pastePlainText();
    void _applyIndentWidth();

    bool m_escapeToCancel = true;
    bool m_loseFocusOnCanceledOrAccepted = true;
    bool m_isCanceling = false;
    bool m_tabChangesFocus = true;
    bool m_selectAllOnActiveFocus = false;
    double m_indentWidth = 40.0;
};

#endif // SKETCHTEXTAREA_H
