#ifndef SKETCHTEXTFIELD_H
#define SKETCHTEXTFIELD_H

#include <QtQuickTemplates2/private/qquicktextfield_p.h>

#include <ZqSketchQuick/zqsketchquick_export.h>

/**
 * @brief Single-line text input of the kit, with the application's editing
 * conventions on top of the template text field.
 *
 * - Escape (escapeToCancel) pulses isCanceled true then false and drops the
 *   focus; Return and Enter drop the focus before the text is accepted
 *   (both when loseFocusOnCanceledOrAccepted).
 * - The whole text is selected when the field gets the focus
 *   (selectAllOnActiveFocus).
 * - Without the focus the cursor stays at 0, so the beginning of a long text
 *   shows (resetCursorPositionToStartOnFocusLost).
 */
class ZQSKETCHQUICK_EXPORT SketchTextField : public QQuickTextField
{
    Q_OBJECT
    Q_PROPERTY(bool escapeToCancel READ escapeToCancel WRITE setescapeToCancel NOTIFY escapeToCancelChanged)
    Q_PROPERTY(bool loseFocusOnCanceledOrAccepted READ loseFocusOnCanceledOrAccepted WRITE
                   setloseFocusOnCanceledOrAccepted NOTIFY loseFocusOnCanceledOrAcceptedChanged)
    Q_PROPERTY(bool selectAllOnActiveFocus READ selectAllOnActiveFocus WRITE setselectAllOnActiveFocus NOTIFY
                   selectAllOnActiveFocusChanged)
    Q_PROPERTY(bool resetCursorPositionToStartOnFocusLost READ resetCursorPositionToStartOnFocusLost WRITE
                   setresetCursorPositionToStartOnFocusLost NOTIFY resetCursorPositionToStartOnFocusLostChanged)
    Q_PROPERTY(bool isCanceled READ isCanceled NOTIFY isCanceledChanged)

public:
    explicit SketchTextField(QQuickItem* parent = nullptr);
    ~SketchTextField() override;

    bool escapeToCancel() const { return m_escapeToCancel; }
    void setescapeToCancel(bool value);
    bool loseFocusOnCanceledOrAccepted() const { return m_loseFocusOnCanceledOrAccepted; }
    void setloseFocusOnCanceledOrAccepted(bool value);
    bool selectAllOnActiveFocus() const { return m_selectAllOnActiveFocus; }
    void setselectAllOnActiveFocus(bool value);
    bool resetCursorPositionToStartOnFocusLost() const { return m_resetCursorPositionToStartOnFocusLost; }
    void setresetCursorPositionToStartOnFocusLost(bool value);
    bool isCanceled() const { return m_isCanceled; }
    void setisCanceled(bool value);

Q_SIGNALS:
    void escapeToCancelChanged();
    void loseFocusOnCanceledOrAcceptedChanged();
    void selectAllOnActiveFocusChanged();
    void resetCursorPositionToStartOnFocusLostChanged();
    void isCanceledChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void componentComplete() override;

private Q_SLOTS:
    void _onActiveFocusChanged();
    void _onTextChanged();

private:
    void _showStartWithoutFocus();

    bool m_escapeToCancel = true;
    bool m_loseFocusOnCanceledOrAccepted = true;
    bool m_selectAllOnActiveFocus = true;
    bool m_resetCursorPositionToStartOnFocusLost = true;
    bool m_isCanceled = false;
};

#endif // SKETCHTEXTFIELD_H
