/*
 * Adds cancelling, focus and cursor rules to the template text field. Return and Enter act on
 * press, Escape on release, and both then continue to the base class. The cursor rule is applied
 * from three places, namely completion, focus loss and text changes, so that an unfocused field
 * shows the start of its text.
 */
#include "sketchtextfield.h"

#include <QKeyEvent>

SketchTextField::SketchTextField(QQuickItem* parent)
    : QQuickTextField(parent)
{
    connect(this, &QQuickItem::activeFocusChanged, this, &SketchTextField::_onActiveFocusChanged);
    connect(this, &QQuickTextInput::textChanged, this, &SketchTextField::_onTextChanged);
}

SketchTextField::~SketchTextField()
{
    // Cut before the base destructors run, since a signal emitted from there must not reach slots
    // of a part already destroyed.
    disconnect(this, &QQuickItem::activeFocusChanged, this, &SketchTextField::_onActiveFocusChanged);
    disconnect(this, &QQuickTextInput::textChanged, this, &SketchTextField::_onTextChanged);
}

void SketchTextField::setescapeToCancel(bool value)
{
    if (m_escapeToCancel == value)
        return;
    m_escapeToCancel = value;
    Q_EMIT escapeToCancelChanged();
}

void SketchTextField::setloseFocusOnCanceledOrAccepted(bool value)
{
    if (m_loseFocusOnCanceledOrAccepted == value)
        return;
    m_loseFocusOnCanceledOrAccepted = value;
    Q_EMIT loseFocusOnCanceledOrAcceptedChanged();
}

void SketchTextField::setselectAllOnActiveFocus(bool value)
{
    if (m_selectAllOnActiveFocus == value)
        return;
    m_selectAllOnActiveFocus = value;
    Q_EMIT selectAllOnActiveFocusChanged();
}

void SketchTextField::setresetCursorPositionToStartOnFocusLost(bool value)
{
    if (m_resetCursorPositionToStartOnFocusLost == value)
        return;
    m_resetCursorPositionToStartOnFocusLost = value;
    Q_EMIT resetCursorPositionToStartOnFocusLostChanged();
}

// The QML property is read-only; this setter is for C++ callers and for the pulse in
// keyReleaseEvent().
void SketchTextField::setisCanceled(bool value)
{
    if (m_isCanceled == value)
        return;
    m_isCanceled = value;
    Q_EMIT isCanceledChanged();
}

void SketchTextField::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_loseFocusOnCanceledOrAccepted)
        setFocus(false);
    QQuickTextField::keyPressEvent(event);
}

void SketchTextField::keyReleaseEvent(QKeyEvent* event)
{
    if (m_escapeToCancel && event->key() == Qt::Key_Escape) {
        // A pulse: QML watches isCanceledChanged and reads true once.
        setisCanceled(true);
        // The focus goes while isCanceled is still true, so handlers run by the focus loss can
        // recognise the cancel and, for instance, drop the edit.
        if (m_loseFocusOnCanceledOrAccepted)
            setFocus(false);
        setisCanceled(false);
    }
    QQuickTextField::keyReleaseEvent(event);
}

void SketchTextField::componentComplete()
{
    QQuickTextField::componentComplete();
    // Covers a text set during creation, once all the properties have their final values.
    _showStartWithoutFocus();
}

void SketchTextField::_onActiveFocusChanged()
{
    if (hasActiveFocus()) {
        if (m_selectAllOnActiveFocus)
            selectAll();
    } else if (m_resetCursorPositionToStartOnFocusLost) {
        setCursorPosition(0);
    }
}

void SketchTextField::_onTextChanged()
{
    // Setting the text from code moves the cursor, so it is put back. While the user types, the
    // field has the focus and the cursor is left alone.
    _showStartWithoutFocus();
}

void SketchTextField::_showStartWithoutFocus()
{
    if (!hasActiveFocus() && m_resetCursorPositionToStartOnFocusLost)
        setCursorPosition(0);
}
