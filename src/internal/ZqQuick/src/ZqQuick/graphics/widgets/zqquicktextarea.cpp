/*
 * Extends Qt's text area with a Tab key that can leave the field, a paste that drops formatting,
 * an indent width and click signals. Key presses are tested for the two special shortcuts before
 * the base sees them, and their releases are held back by the same tests. The indent width is
 * stored at once but reaches the text document only when the component is complete.
 */
#include "zqquicktextarea.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickTextDocument>
#include <QTextCursor>
#include <QTextDocument>
#include <QtQuick/private/qquickevents_p_p.h>

ZqQuickTextArea::ZqQuickTextArea(QQuickItem* parent)
    : QQuickTextArea(parent)
{
}

bool ZqQuickTextArea::tabChangesFocus() const
{
    return _tabChangesFocus;
}

void ZqQuickTextArea::settabChangesFocus(bool value)
{
    if (_tabChangesFocus == value)
        return;

    _tabChangesFocus = value;
    Q_EMIT tabChangesFocusChanged();
}

double ZqQuickTextArea::indentWidth() const
{
    return _indentWidth;
}

void ZqQuickTextArea::setindentWidth(double value)
{
    // The comparison is relative, so 0 matches nothing but 0 itself.
    if (qFuzzyCompare(_indentWidth, value))
        return;

    _indentWidth = value;
    // A value set earlier is not lost: componentComplete() applies it.
    if (isComponentComplete())
        _applyIndentWidth();

    Q_EMIT indentWidthChanged();
}

void ZqQuickTextArea::keyPressEvent(QKeyEvent* event)
{
    Q_ASSERT(event);

    if (_isFocusTab(event)) {
        // Qt Quick moves the focus on a Tab that no item accepted, so the event is left unaccepted
        // and kept from the base, which would insert a tab.
        event->ignore();
        return;
    }

    if (_isPlainPaste(event)) {
        if (canPaste()) {
            QClipboard* clipboard = QGuiApplication::clipboard();
            Q_ASSERT(clipboard);
            QQuickTextDocument* qquickTextDocument = textDocument();
            Q_ASSERT(qquickTextDocument);
            QTextDocument* document = qquickTextDocument->textDocument();
            Q_ASSERT(document);

            // Rich text copied elsewhere would bring its fonts and colours
            // along with a normal paste; this shortcut keeps the text only.
            QTextCursor cursor(document);
            // With characters 3 to 8 selected, the anchor goes to 3 and the position to 8, so
            // insertText() replaces those five. Without a selection both are equal and the text is
            // simply inserted.
            cursor.setPosition(selectionStart());
            cursor.setPosition(selectionEnd(), QTextCursor::KeepAnchor);
            // The edit block makes removal and insertion a single undo step.
            cursor.beginEditBlock();
            cursor.insertText(clipboard->text());
            cursor.endEditBlock();
        }
        event->ignore();
        return;
    }

    QQuickTextArea::keyPressEvent(event);
}

void ZqQuickTextArea::keyReleaseEvent(QKeyEvent* event)
{
    Q_ASSERT(event);

    if (_isFocusTab(event) || _isPlainPaste(event)) {
        event->ignore();
        return;
    }

    QQuickTextArea::keyReleaseEvent(event);
}

void ZqQuickTextArea::mouseReleaseEvent(QMouseEvent* event)
{
    Q_ASSERT(event);

    QQuickTextArea::mouseReleaseEvent(event);

    _click.emitForRelease(this, event, &ZqQuickTextArea::clicked, &ZqQuickTextArea::doubleClicked, &ZqQuickTextArea::tripleClicked);
}

void ZqQuickTextArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_ASSERT(event);
    QQuickTextArea::mouseDoubleClickEvent(event);
}

void ZqQuickTextArea::componentComplete()
{
    QQuickTextArea::componentComplete();
    _applyIndentWidth();
}

void ZqQuickTextArea::_ontabChangesFocusDestroyed()
{
}

bool ZqQuickTextArea::_isFocusTab(const QKeyEvent* event) const
{
    if (!_tabChangesFocus)
        return false;

    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Shift is not excluded, since Shift+Tab arrives as Backtab and moves backwards. Ctrl+Tab and
    // Alt+Tab go on to the base.
    return (key == Qt::Key_Tab || key == Qt::Key_Backtab) && !modifiers.testFlag(Qt::ControlModifier)
           && !modifiers.testFlag(Qt::AltModifier);
}

bool ZqQuickTextArea::_isPlainPaste(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Other modifiers are not checked, so Ctrl+Shift+Alt+V matches as well.
    return event->key() == Qt::Key_V && modifiers.testFlag(Qt::ControlModifier)
           && modifiers.testFlag(Qt::ShiftModifier);
}

void ZqQuickTextArea::_applyIndentWidth()
{
    QQuickTextDocument* qquickTextDocument = textDocument();
    Q_ASSERT(qquickTextDocument);
    QTextDocument* document = qquickTextDocument->textDocument();
    Q_ASSERT(document);
    document->setIndentWidth(_indentWidth);
}
