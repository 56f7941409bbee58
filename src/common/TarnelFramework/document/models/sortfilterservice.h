#ifndef SORTFILTERSERVICE_H
#define SORTFILTERSERVICE_H

#include <TarnelFramework/document/models/basesearchsortfilterproxymodel.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Search and sort proxy over the services of a system view.
 *
 * Keeps the system-view services (objects of class SystemViewService) whose
 * instance service name ("instanceServiceName") matches the search pattern,
 * accents removed; without a pattern every row passes, and while a pattern is
 * set any other object is left out. Services are ordered by instance service
 * name, letter case ignored; other objects keep their source order.
 *
 * Not published to QML. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SortFilterService : public BaseSearchSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SortFilterService(QObject* parent = nullptr);
    ~SortFilterService() override;

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    bool isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const override;

private:
    /// Whether @p item is a system-view service; its instance service name then goes to @p name.
    bool _instanceServiceName(const QObject* item, QString* name) const;

    // The class of the last item asked about, whether it is a service and the index of its
    // name property: a sort asks for two names at every comparison, all of one class.
    mutable const QMetaObject* _itemClass = nullptr;
    mutable bool _itemClassIsService = false;
    mutable int _nameProperty = -1;
    // During a sort of all rows: the sort it is for, and each source row's name once read
    // (a null text for a row not read yet or not a service, told apart by _rowIsService).
    mutable quint64 _namesSort = 0;
    mutable QList<QString> _rowNames;
    mutable QList<qint8> _rowIsService;
    /// The name of the service at @p sourceRow, read once per sort of all rows.
    bool _rowServiceName(const QObject* item, int sourceRow, QString* name) const;
};

#endif // SORTFILTERSERVICE_H
