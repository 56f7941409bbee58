#ifndef SORTFILTERDATEORDER_H
#define SORTFILTERDATEORDER_H

#include "callwatcher_export.h"

#include <ZqQuick/base/zqsortfilterproxymodel.h>

/**
 * @brief The rows of a Service Observer as the list shows them: TIMESTAMP rows
 * only with showTimestamp, ARGUMENT rows only with showArgs, and the calls
 * newest first with mostRecentFirst, each call's rows kept together in their
 * order of creation.
 *
 * Owned by its controller. GUI thread only.
 */
class CALLWATCHER_EXPORT SortFilterDateOrder : public ZqSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(bool mostRecentFirst READ mostRecentFirst WRITE setmostRecentFirst NOTIFY mostRecentFirstChanged)
    Q_PROPERTY(bool showTimestamp READ showTimestamp WRITE setshowTimestamp NOTIFY showTimestampChanged)
    Q_PROPERTY(bool showArgs READ showArgs WRITE setshowArgs NOTIFY showArgsChanged)

public:
    explicit SortFilterDateOrder(QObject* parent = nullptr);
    ~SortFilterDateOrder() override;

    bool mostRecentFirst() const { return _mostRecentFirst; }
    bool showTimestamp() const { return _showTimestamp; }
    bool showArgs() const { return _showArgs; }
    // Each stores a different value, re-filters and re-sorts, and notifies.
    void setmostRecentFirst(bool value);
    void setshowTimestamp(bool value);
    void setshowArgs(bool value);

Q_SIGNALS:
    void mostRecentFirstChanged();
    void showTimestampChanged();
    void showArgsChanged();

protected:
    /// Rejects anything but a ServiceInfoVM; TIMESTAMP and ARGUMENT rows follow their flag.
    bool filterAccepts(QObject* item, int sourceRow) const override;
    /// Rows of different calls: the later one first with mostRecentFirst; otherwise source order.
    bool isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const override;

private:
    Q_DISABLE_COPY_MOVE(SortFilterDateOrder)

    bool _mostRecentFirst = false;
    bool _showTimestamp = false;
    bool _showArgs = false;
};

#endif // SORTFILTERDATEORDER_H
