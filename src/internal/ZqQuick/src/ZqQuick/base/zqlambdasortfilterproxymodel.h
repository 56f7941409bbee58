#ifndef ZQLAMBDASORTFILTERPROXYMODEL_H
#define ZQLAMBDASORTFILTERPROXYMODEL_H

#include <functional>

#include <ZqQuick/base/zqsortfilterproxymodel.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief Sort/filter proxy whose filter and ordering are callables set from
 * code. Without callables it shows every source row in source order.
 * Not registered to QML.
 */
class ZQQUICK_EXPORT ZqLambdaSortFilterProxyModel : public ZqSortFilterProxyModel
{
    Q_OBJECT

public:
    using FilterAcceptsFunction = std::function<bool(QObject* item, int sourceRow)>;
    using IsLessThanFunction = std::function<bool(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2)>;

    explicit ZqLambdaSortFilterProxyModel(QObject* parent = nullptr);

    const FilterAcceptsFunction& filterAcceptsFunction() const { return _filterAcceptsFunction; }
    /// Stores @p function and filters again at once.
    void setfilterAcceptsFunction(const FilterAcceptsFunction& function);

    const IsLessThanFunction& isLessThanFunction() const { return _isLessThanFunction; }
    /// Stores @p function and sorts and filters again at once.
    void setisLessThanFunction(const IsLessThanFunction& function);

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    bool isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const override;

private:
    FilterAcceptsFunction _filterAcceptsFunction;
    IsLessThanFunction _isLessThanFunction;
};

#endif // ZQLAMBDASORTFILTERPROXYMODEL_H
