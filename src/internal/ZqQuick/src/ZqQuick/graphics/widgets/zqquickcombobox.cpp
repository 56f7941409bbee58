/*
 * Keeps a combo box's selection on the same entry while its item model changes, and makes Enter
 * respect typed text. The model's "about to" signals save the current index and value; the
 * matching "done" signals then shift the index or look the value up again, and drop the saved
 * pair. A saved index of -1 means that there is nothing to restore. Sort/filter proxies take a
 * longer path, in which a pending flag protects the saved pair until a queued slot runs.
 * Separately, a flag tells arrow-key navigation from typing and decides what Enter does.
 */
#include "zqquickcombobox.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QSortFilterProxyModel>
#include <QtQuickTemplates2/private/qquickpopup_p.h>

#include <cstdlib>

ZqQuickComboBox::ZqQuickComboBox(QQuickItem* parent)
    : QQuickComboBox(parent)
{
    // Connected before QML can assign a model, so the first model is picked up through the same
    // slot as later ones.
    connect(this, &QQuickComboBox::modelChanged, this, &ZqQuickComboBox::_onModelChanged);
    connect(this, &QQuickComboBox::currentIndexChanged, this, &ZqQuickComboBox::_onCurrentIndexChanged);
    connect(this, &QQuickComboBox::editTextChanged, this, &ZqQuickComboBox::_onEditTextChanged);
}

ZqQuickComboBox::~ZqQuickComboBox()
{
    // The base destructor runs after this one; a signal emitted from there must not reach slots of
    // a part that is already destroyed.
    disconnect(this, &QQuickComboBox::modelChanged, this, &ZqQuickComboBox::_onModelChanged);
    disconnect(this, &QQuickComboBox::currentIndexChanged, this, &ZqQuickComboBox::_onCurrentIndexChanged);
    disconnect(this, &QQuickComboBox::editTextChanged, this, &ZqQuickComboBox::_onEditTextChanged);
}

void ZqQuickComboBox::forceHighlightedIndex(int value)
{
    const int highlighted = highlightedIndex();
    if (value == -1 || value == highlighted)
        return;

    QQuickPopup* comboPopup = popup();
    if (comboPopup == nullptr || !comboPopup->isVisible())
        return;

    // The synthetic keys are not the user's navigation: the Enter handling
    // must behave as before the call.
    const bool arrowNavigation = _arrowNavigation;
    // Going from row 2 to row 5 sends three Down pairs. With no highlight (-1), reaching row 0
    // takes one Down.
    const Qt::Key key = value > highlighted ? Qt::Key_Down : Qt::Key_Up;
    const int steps = std::abs(value - highlighted);
    _forcingHighlight = true;
    for (int step = 0; step < steps; ++step) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), false, 1);
        // Called through the virtual handlers, so a derived combo box sees these keys too and can
        // recognise them by _isForcingHighlight().
        keyPressEvent(&press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), false, 1);
        keyReleaseEvent(&release);
    }
    _forcingHighlight = false;
    _arrowNavigation = arrowNavigation;
}

bool ZqQuickComboBox::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return QQuickComboBox::eventFilter(object, event);

    // On focus out the base selects the row whose text matches the typed
    // text, without telling anyone that the user chose it.
    const int before = currentIndex();
    // The base selects inside this call, so the index is compared around it; typed text that leads
    // to the same row emits nothing.
    const bool result = QQuickComboBox::eventFilter(object, event);
    const int after = currentIndex();
    if (after != before)
        Q_EMIT activated(after);
    return result;
}

void ZqQuickComboBox::keyReleaseEvent(QKeyEvent* event)
{
    if (isEditable()) {
        const int key = event->key();
        if (!_arrowNavigation && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // The base would take the popup's highlighted row, which is not
            // what the user typed: close the popup as Escape does instead.
            QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), false, 1);
            QQuickComboBox::keyReleaseEvent(&escape);
            Q_EMIT activated(currentIndex());
            event->accept();
            // Handing the Enter on to the base as well would apply the highlighted row after all.
            return;
        }
        // An empty list has no row to move to, so arrows there do not count as navigation and
        // Enter still confirms the text.
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && count() > 0)
            _arrowNavigation = true;
    }

    QQuickComboBox::keyReleaseEvent(event);
}

void ZqQuickComboBox::focusInEvent(QFocusEvent* event)
{
    QQuickComboBox::focusInEvent(event);
}

void ZqQuickComboBox::_saveDataBeforeChange()
{
    // A layout change of a proxy is followed by a deferred restore; the
    // notifications in between must not overwrite what it will restore.
    if (_pendingLayout)
        return;

    _savedIndex = currentIndex();
    _savedValue = currentValue();
}

void ZqQuickComboBox::_clearData()
{
    _savedIndex = -1;
    _savedValue = QVariant();
    _pendingLayout = false;
}

void ZqQuickComboBox::_onCurrentIndexChanged()
{
    // A row picked while a deferred restore is pending wins over it.
    if (_pendingLayout) {
        // _pendingLayout stays true on purpose: the queued slot then finds nothing saved, leaves
        // the user's row alone and resets the flag itself.
        _savedIndex = -1;
        _savedValue = QVariant();
    }
}

void ZqQuickComboBox::_restoreCurrentIndexIfNeeded()
{
    if (_hasSavedData())
        _restoreByValue();
}

void ZqQuickComboBox::_onEditTextChanged()
{
    // Selecting a row also changes the edit text, but to that row's own text. Only a text that
    // differs from the current row counts as typing.
    if (editText() != currentText())
        _arrowNavigation = false;
}

void ZqQuickComboBox::_onRowsInserted(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent)

    if (!_hasSavedData() || _pendingLayout)
        return;

    // With row 4 saved, inserting rows 2 to 3 selects 4 + 2 = 6. An insertion exactly at the saved
    // row pushes it down too, hence <=. The sum starts from the saved index, so it does not depend
    // on what the base did to the current one meanwhile.
    if (first <= _savedIndex)
        setCurrentIndex(_savedIndex + (last - first + 1));
    _clearData();
}

void ZqQuickComboBox::_onRowsRemoved(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent)

    if (!_hasSavedData())
        return;

    // With row 5 saved, removing rows 1 to 2 selects 5 - 2 = 3, removing 4 to 6 takes the row
    // itself and selects nothing, and removing 6 to 7 changes nothing.
    if (first <= _savedIndex) {
        if (_savedIndex <= last)
            setCurrentIndex(-1);
        else
            setCurrentIndex(_savedIndex - (last - first + 1));
    }
    _clearData();
}

void ZqQuickComboBox::_onRowsMoved(const QModelIndex& parent, int start, int end, const QModelIndex& destination,
                                   int row)
{
    Q_UNUSED(parent)
    Q_UNUSED(destination)

    if (!_hasSavedData())
        return;

    // Qt gives the destination row as it was before the move.
    const int destinationRow = row < start ? row : row - 1;
    // Only rows between the block's old and new places shift. Moving row 1 to destination 4 puts
    // it at row 3, so saved rows 1 to 3 are looked up again, while rows 0 and 4 keep their index.
    if (qMin(start, destinationRow) <= _savedIndex && _savedIndex <= qMax(end, destinationRow))
        _restoreByValue();
    _clearData();
}

void ZqQuickComboBox::_onModelReset()
{
    if (_hasSavedData())
        _restoreByValue();
}

void ZqQuickComboBox::_standard_onModelLayoutChanged()
{
    if (_hasSavedData())
        _restoreByValue();
}

void ZqQuickComboBox::_sortfilter_onModelLayoutChanged()
{
    // The proxy is still inside its own re-sort: the delegate model may not
    // know the new order yet, so the restore waits for the queued slot.
    if (_hasSavedData())
        _pendingLayout = true;
}

void ZqQuickComboBox::_sortfilter_queueud_onModelLayoutChanged()
{
    if (_hasSavedData())
        _restoreByValue();
    _clearData();
}

void ZqQuickComboBox::_onModelChanged()
{
    const QVariant newModel = model();
    // Connecting the same model twice would run every slot twice per change.
    if (newModel == _trackedModel)
        return;

    // Drops all connections from the old model to this object, including destroyed, so that
    // deleting the old model later does not clear the new one.
    if (QAbstractItemModel* previous = _trackedItemModel())
        disconnect(previous, nullptr, this, nullptr);

    _trackedModel = newModel;

    QAbstractItemModel* itemModel = _trackedItemModel();
    if (itemModel == nullptr)
        return;

    connect(itemModel, &QAbstractItemModel::rowsAboutToBeInserted, this, &ZqQuickComboBox::_saveDataBeforeChange);
    connect(itemModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ZqQuickComboBox::_saveDataBeforeChange);
    connect(itemModel, &QAbstractItemModel::rowsAboutToBeMoved, this, &ZqQuickComboBox::_saveDataBeforeChange);
    connect(itemModel, &QAbstractItemModel::modelAboutToBeReset, this, &ZqQuickComboBox::_saveDataBeforeChange);
    connect(itemModel, &QAbstractItemModel::layoutAboutToBeChanged, this, &ZqQuickComboBox::_saveDataBeforeChange);

    connect(itemModel, &QAbstractItemModel::rowsInserted, this, &ZqQuickComboBox::_onRowsInserted);
    connect(itemModel, &QAbstractItemModel::rowsRemoved, this, &ZqQuickComboBox::_onRowsRemoved);
    connect(itemModel, &QAbstractItemModel::rowsMoved, this, &ZqQuickComboBox::_onRowsMoved);
    connect(itemModel, &QAbstractItemModel::modelReset, this, &ZqQuickComboBox::_onModelReset);

    if (qobject_cast<QSortFilterProxyModel*>(itemModel) != nullptr) {
        connect(itemModel, &QAbstractItemModel::layoutChanged, this, &ZqQuickComboBox::_sortfilter_onModelLayoutChanged);
        // The direct connection above raises the pending flag at once; this one restores when the
        // event loop delivers it. If several re-sorts happen before that, the first delivery
        // restores and the others find nothing saved.
        connect(itemModel, &QAbstractItemModel::layoutChanged, this,
                &ZqQuickComboBox::_sortfilter_queueud_onModelLayoutChanged, Qt::QueuedConnection);
    } else {
        connect(itemModel, &QAbstractItemModel::layoutChanged, this, &ZqQuickComboBox::_standard_onModelLayoutChanged);
    }

    connect(itemModel, &QObject::destroyed, this, &ZqQuickComboBox::_onItemModelDestroyed);
}

void ZqQuickComboBox::_onItemModelDestroyed()
{
    // Emptied before setModel(), so the modelChanged it causes finds equal models and returns,
    // without reaching for the dying model.
    _trackedModel = QVariant();
    _clearData();
    setModel(QVariant());
}

bool ZqQuickComboBox::_hasSavedData() const
{
    return _savedIndex != -1;
}

void ZqQuickComboBox::_restoreByValue()
{
    // The lookup must precede _clearData(), which wipes the value, and the flag must be down
    // before setCurrentIndex(), whose signal would otherwise look like a user's pick. A value that
    // is gone gives -1 and drops the selection; among duplicates the first row wins.
    const int index = indexOfValue(_savedValue);
    _clearData();
    setCurrentIndex(index);
}

QAbstractItemModel* ZqQuickComboBox::_trackedItemModel() const
{
    // A model given as a number or a list holds no QObject, so the result is null and callers skip
    // the tracking.
    return qobject_cast<QAbstractItemModel*>(_trackedModel.value<QObject*>());
}
