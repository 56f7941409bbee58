#ifndef QMLSORTFILTERSYSTEMVIEWACTIONS_H
#define QMLSORTFILTERSYSTEMVIEWACTIONS_H

#include <ZqQuick/base/zqsortfilterproxymodel.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The actions of an interaction context in the order of the actions bar:
 * every row is kept; two actions are ordered by `preferredIndex` (ascending), then by
 * name without regard to letter case; any other rows keep their source order.
 *
 * A proxy created from QML belongs to the QML engine.
 */
class TARNELFRAMEWORK_EXPORT QmlSortFilterSystemViewActions : public ZqSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QmlSortFilterSystemViewActions(QObject* parent = nullptr);
    ~QmlSortFilterSystemViewActions() override;

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    bool isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const override;

private:
    Q_DISABLE_COPY_MOVE(QmlSortFilterSystemViewActions)
};

#endif // QMLSORTFILTERSYSTEMVIEWACTIONS_H
