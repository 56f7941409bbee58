#ifndef QMLSORTFILTERLOGS_H
#define QMLSORTFILTERLOGS_H

#include <QList>
#include <QPointer>

#include <ZqQuick/base/abstractzqenumlistmodel.h>

#include <TarnelFramework/document/models/basesearchsortfilterproxymodel.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The records of a log list shown by a log view ("SortFilterLogs"): those
 * of a selected level whose text matches every word of the search pattern, in
 * the order of the source. Any AbstractLog is accepted, other rows never are.
 *
 * Setting possibleTypes selects all its levels; its destruction clears the
 * selection. Owned by JavaScript, since QML creates it.
 */
class TARNELFRAMEWORK_EXPORT QmlSortFilterLogs : public BaseSearchSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(AbstractZqEnumListModel* possibleTypes READ possibleTypes WRITE setpossibleTypes NOTIFY
                   possibleTypesChanged)
    Q_PROPERTY(QList<int> selectedTypes READ selectedTypes NOTIFY selectedTypesChanged)

public:
    explicit QmlSortFilterLogs(QObject* parent = nullptr);
    ~QmlSortFilterLogs() override;

    AbstractZqEnumListModel* possibleTypes() const { return _possibleTypes; }
    void setpossibleTypes(AbstractZqEnumListModel* value);
    QList<int> selectedTypes() const { return _selectedTypes; }

    Q_INVOKABLE void selectType(int type);
    Q_INVOKABLE void unselectType(int type);
    Q_INVOKABLE void selectAllTypes();
    Q_INVOKABLE void unselectAllTypes();

Q_SIGNALS:
    void possibleTypesChanged();
    void selectedTypesChanged();

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;

private Q_SLOTS:
    void _onPossibleTypesChanged();
    void _onPossibleTypesDestroyed();

private:
    Q_DISABLE_COPY_MOVE(QmlSortFilterLogs)

    void _selectionChanged();

    AbstractZqEnumListModel* _possibleTypes = nullptr;
    QList<int> _selectedTypes;
};

#endif // QMLSORTFILTERLOGS_H
