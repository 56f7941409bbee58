/*
 * Adapts an editable combo box to typed text: Enter can confirm it, Up and Down copy the
 * highlighted row into the input, and losing the focus clears a selection the text no longer
 * names. Confirmation and focus loss both report through activated().
 */
#include "sketchquickcombobox.h"

#include <QKeyEvent>
#include <QtQuick/private/qquicktextinput_p.h>

SketchQuickComboBox::SketchQuickComboBox(QQuickItem* parent)
    : ZqQuickComboBox(parent)
{
}

void SketchQuickComboBox::setacceptUnknownValue(bool value)
{
    if (m_acceptUnknownValue == value)
        return;
    m_acceptUnknownValue = value;
    Q_EMIT acceptUnknownValueChanged();
}

// False during arrow navigation, which leaves Enter to the template and its highlighted row.
// Without acceptUnknownValue the text must equal an item, case included: for an item "Red", "Red"
// confirms and "red" does not.
bool SketchQuickComboBox::_enterConfirmsTypedText(const QKeyEvent* event) const
{
    const int key = event->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || _isArrowNavigation())
        return false;
    if (m_acceptUnknownValue)
        return true;
    const QString typed = editText();
    return !typed.isEmpty() && find(typed, Qt::MatchExactly) != -1;
}

void SketchQuickComboBox::keyReleaseEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (isEditable()) {
        if (_enterConfirmsTypedText(event)) {
            // The template would take the popup's highlighted row, which is
            // not what the user typed: close the popup as Escape does.
            QKeyEvent escapePress(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), false, 1);
            // Calling the template directly bypasses this class's override, so the synthetic
            // Escape does not emit userCancel().
            QQuickComboBox::keyPressEvent(&escapePress);
            QKeyEvent escapeRelease(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), false, 1);
            QQuickComboBox::keyReleaseEvent(&escapeRelease);
            Q_EMIT activated(currentIndex());
            event->accept();
            return;
        }
        if (!_isForcingHighlight() && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            if (count() > 0)
                _setArrowNavigation(true);
            QQuickComboBox::keyReleaseEvent(event);
            // Read after the template has handled the key; with no highlighted row (-1) the typed
            // text stays.
            const int highlighted = highlightedIndex();
            auto* input = qobject_cast<QQuickTextInput*>(contentItem());
            if (count() > 0 && highlighted != -1 && input != nullptr)
                input->setText(textAt(highlighted));
            return;
        }
    }

    QQuickComboBox::keyReleaseEvent(event);
    if (key == Qt::Key_Escape || key == Qt::Key_Back)
        Q_EMIT userCancel();
}

bool SketchQuickComboBox::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return QQuickComboBox::eventFilter(object, event);

    // Saved first, because the template's handling of the focus loss may change both.
    const int before = currentIndex();
    const QString typed = editText();
    const bool result = QQuickComboBox::eventFilter(object, event);
    if (hasActiveFocus())
        return result;

    const int after = currentIndex();
    // With "Red" selected, typing "red" keeps it silently, since MatchFixedString ignores case;
    // "Re" matches nothing and resets the index to -1.
    if (after == before && after != -1) {
        // The selection stays only while the typed text still names an item.
        if (find(typed, Qt::MatchFixedString) != -1)
            return result;
        setCurrentIndex(-1);
        Q_EMIT activated(-1);
        return result;
    }
    // Reached when the template changed the index, or when there was no selection before and
    // after; the latter still emits activated(-1).
    Q_EMIT activated(after);
    return result;
}
