#ifndef ZQQUICKCOMBOBOX_H
#define ZQQUICKCOMBOBOX_H

#include <QModelIndex>
#include <QVariant>
#include <QtQuickTemplates2/private/qquickcombobox_p.h>

#include <ZqQuick/zqquick_export.h>

class QAbstractItemModel;

/**
 * @brief Combo box that keeps its selected entry when its model changes.
 *
 * When the model is a QAbstractItemModel, the current index follows the
 * selected row through insertions, removals (the selection is dropped when
 * its row goes), moves, resets and layout changes; the last three find the
 * row back by its value (valueRole). A sort/filter proxy that re-sorts is
 * followed after the event loop turns, unless the user picked another row
 * meanwhile. A model that holds no item model is tracked but not followed.
 *
 * Editable combo box: Enter confirms the typed text (the popup closes
 * without taking its highlighted row and activated() carries the current
 * index) unless the user moved in the list with the arrow keys first.
 * Losing the focus emits activated() when the typed text selected another
 * row.
 */
class ZQQUICK_EXPORT ZqQuickComboBox : public QQuickComboBox
{
    Q_OBJECT

public:
    explicit ZqQuickComboBox(QQuickItem* parent = nullptr);
    ~ZqQuickComboBox() override;

public Q_SLOTS:
    /// Moves the popup's highlight to row @p value with synthetic Up/Down
    /// keys; nothing when the popup is hidden or the row is already there.
    void forceHighlightedIndex(int value);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    // For derived combo boxes with their own key handling: whether Up or
    // Down moved the highlight since the typed text last changed, and
    // whether forceHighlightedIndex() is sending its keys.
    bool _isArrowNavigation() const { return _arrowNavigation; }
    void _setArrowNavigation(bool value) { _arrowNavigation = value; }
    bool _isForcingHighlight() const { return _forcingHighlight; }

private Q_SLOTS:
    void _saveDataBeforeChange();
    void _clearData();
    void _onCurrentIndexChanged();
    void _restoreCurrentIndexIfNeeded();
    void _onEditTextChanged();
    void _onRowsInserted(const QModelIndex& parent, int first, int last);
    void _onRowsRemoved(const QModelIndex& parent, int first, int last);
    void _onRowsMoved(const QModelIndex& parent, int start, int end, const QModelIndex& destination, int row);
    void _onModelReset();
    void _standard_onModelLayoutChanged();
    void _sortfilter_onModelLayoutChanged();
    void _sortfilter_queueud_onModelLayoutChanged();
    void _onModelChanged();
    void _onItemModelDestroyed();

private:
    bool _hasSavedData() const;
    void _restoreByValue();
    QAbstractItemModel* _trackedItemModel() const;

    bool _pendingLayout = false;
    bool _arrowNavigation = false;
    bool _forcingHighlight = false;
    int _savedIndex = -1;
    QVariant _savedValue;
    QVariant _trackedModel;
};

#endif // ZQQUICKCOMBOBOX_H
