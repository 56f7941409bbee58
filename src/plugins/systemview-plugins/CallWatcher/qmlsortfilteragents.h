#ifndef QMLSORTFILTERAGENTS_H
#define QMLSORTFILTERAGENTS_H

#include "callwatcher_export.h"

#include <TarnelFramework/document/models/baseqmlsearchsortfilterproxymodel.h>

/**
 * @brief The list of the Service Observer's agent selector: the program's own
 * entry (TarnelClass) first, then the agent instances by name, case-insensitively;
 * the search pattern matches the names, the program's included.
 *
 * Created from QML ("SortFilterAgents"). GUI thread only.
 */
class CALLWATCHER_EXPORT QmlSortFilterAgents : public BaseQmlSearchSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QmlSortFilterAgents(QObject* parent = nullptr);
    ~QmlSortFilterAgents() override;

    /// The role "name" gives the row's name whatever list it comes from.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    /// The instance's name, the program entry's name, or an empty text.
    QString _getString(QObject* object) const override;
    bool isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const override;

private:
    Q_DISABLE_COPY_MOVE(QmlSortFilterAgents)
};

#endif // QMLSORTFILTERAGENTS_H
