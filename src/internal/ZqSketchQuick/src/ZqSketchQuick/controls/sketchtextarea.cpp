/*
 * Adds cancelling, focus and paste handling to the template text area. Key presses and releases
 * are first checked against the special shortcuts, and the rest goes on to the base class.
 * Cancelling happens on the release of Escape and ties into the focus: isCanceling is raised
 * before the focus goes and lowered when editing finishes. The indent width is stored at once but
 * reaches the document only after the component is complete.
 */
#include "sketchtextarea.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickTextDocument>
#include <QTextCursor>
#include <QTextDocument>
#include <QtQuick/private/qquicktextedit_p_p.h>

SketchTextArea::SketchTextArea(QQuickItem* parent)
    : QQuickTextArea(parent)
{
    connect(this, &QQuickItem::activeFocusChanged, this, &SketchTextArea::_onActiveFocusChanged);
    connect(this, &QQuickTextEdit::editingFinished, this, &SketchTextArea::_onEditingFinished);
}

SketchTextArea::~SketchTextArea()
{
    // Cut while this class is still whole: the base destructors may still emit these signals, and
    // the slots must not run on a half-destroyed object.
    disconnect(this, &QQuickItem::activeFocusChanged, this, &SketchTextArea::_onActiveFocusChanged);
    disconnect(this, &QQuickTextEdit::editingFinished, this, &SketchTextArea::_onEditingFinished);
}

void SketchTextArea::setescapeToCancel(bool value)
{
    if (m_escapeToCancel == value)
        return;
    m_escapeToCancel = value;
    Q_EMIT escapeToCancelChanged();
}

void SketchTextArea::setloseFocusOnCanceledOrAccepted(bool value)
{
    if (m_loseFocusOnCanceledOrAccepted == value)
        return;
    m_loseFocusOnCanceledOrAccepted = value;
    Q_EMIT loseFocusOnCanceledOrAcceptedChanged();
}

void SketchTextArea::setisCanceling(bool value)
{
    if (m_isCanceling == value)
        return;
    m_isCanceling = value;
    Q_EMIT isCancelingChanged();
}

void SketchTextArea::settabChangesFocus(bool value)
{
    if (m_tabChangesFocus == value)
        return;
    m_tabChangesFocus = value;
    Q_EMIT tabChangesFocusChanged();
}

void SketchTextArea::setselectAllOnActiveFocus(bool value)
{
    if (m_selectAllOnActiveFocus == value)
        return;
    m_selectAllOnActiveFocus = value;
    Q_EMIT selectAllOnActiveFocusChanged();
}

void SketchTextArea::setindentWidth(double value)
{
    if (qFuzzyCompare(m_indentWidth, value))
        return;
    m_indentWidth = value;
    // Before completion the value is only stored; componentComplete() applies it then.
    if (isComponentComplete())
        _applyIndentWidth();
    Q_EMIT indentWidthChanged();
}

void SketchTextArea::refreshCursor(bool emitCursorRectangleChanged)
{
    // Watchers hear of the move before the delegate is placed, and they hear of it even when there
    // is no cursor delegate.
    if (emitCursorRectangleChanged)
        Q_EMIT cursorRectangleChanged();
    QQuickItem* cursor = QQuickTextEditPrivate::get(this)->cursorItem;
    if (cursor == nullptr)
        return;
    const QRectF rectangle = cursorRectangle();
    cursor->setX(rectangle.x());
    cursor->setY(rectangle.y());
    cursor->setHeight(rectangle.height());
}

void SketchTextArea::keyPressEvent(QKeyEvent* event)
{
    if (_isFocusTab(event)) {
        // Left unaccepted: the window moves the focus along the chain.
        event->ignore();
        return;
    }
    // The shortcut stops here even when pasting is not possible, so the base class never handles
    // it as well. The event stays ignored and can travel on to parent items.
    if (_isPlainPaste(event)) {
        if (canPaste())
            _pastePlainText();
        event->ignore();
        return;
    }
    QQuickTextArea::keyPressEvent(event);
}

void SketchTextArea::keyReleaseEvent(QKeyEvent* event)
{
    // The release of a key that was intercepted on press is kept from the base class too, so it
    // does not see half of a key stroke.
    if (_isFocusTab(event) || _isPlainPaste(event)) {
        event->ignore();
        return;
    }
    if (m_escapeToCancel && event->key() == Qt::Key_Escape) {
        // Must come before the focus is dropped: losing it finishes the editing, and
        // _onEditingFinished() lowers the flag again. Handlers run by the focus loss can thus tell
        // a cancel from a normal end. With the focus kept, the flag stays true until editing
        // finishes later.
        setisCanceling(true);
        if (m_loseFocusOnCanceledOrAccepted)
            setFocus(false);
        Q_EMIT canceled();
    }
    QQuickTextArea::keyReleaseEvent(event);
}

void SketchTextArea::componentComplete()
{
    QQuickTextArea::componentComplete();
    _applyIndentWidth();
}

void SketchTextArea::_onActiveFocusChanged()
{
    if (hasActiveFocus() && m_selectAllOnActiveFocus)
        selectAll();
}

void SketchTextArea::_onEditingFinished()
{
    setisCanceling(false);
}

bool SketchTextArea::_isFocusTab(const QKeyEvent* event) const
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Shift is not excluded, so Shift+Tab walks the focus backwards. With Control or Alt held, Tab
    // goes to the base class.
    return m_tabChangesFocus && (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        && !modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier);
}

bool SketchTextArea::_isPlainPaste(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Tests that both modifiers are present, not that they are the only ones.
    return event->key() == Qt::Key_V && modifiers.testFlag(Qt::ControlModifier)
        && modifiers.testFlag(Qt::ShiftModifier);
}

void SketchTextArea::_pastePlainText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    QQuickTextDocument* quickDocument = textDocument();
    if (clipboard == nullptr || quickDocument == nullptr || quickDocument->textDocument() == nullptr)
        return;
    // Rich text copied elsewhere would bring its fonts and colours with a
    // normal paste; this shortcut keeps the text only.
    QTextCursor cursor(quickDocument->textDocument());
    // Anchor at the start, cursor at the end: insertText() then replaces the selection. In
    // "abcdef" with 2 to 4 selected, pasting "X" gives "abXef". Without a selection both positions
    // are equal and the text is simply inserted.
    cursor.setPosition(selectionStart());
    cursor.setPosition(selectionEnd(), QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    cursor.insertText(clipboard->text());
    cursor.endEditBlock();
}

void SketchTextArea::_applyIndentWidth()
{
    QQuickTextDocument* quickDocument = textDocument();
    if (quickDocument != nullptr && quickDocument->textDocument() != nullptr)
        quickDocument->textDocument()->setIndentWidth(m_indentWidth);
}
