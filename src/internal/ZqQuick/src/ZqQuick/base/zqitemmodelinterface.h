#ifndef ZQITEMMODELINTERFACE_H
#define ZQITEMMODELINTERFACE_H

#include <QList>
#include <QObject>
#include <QVariant>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief Mix-in implemented by every list-like model of the component library
 * (item list models, sort/filter proxies, concatenating proxies).
 *
 * Proxies and iterators find it with a dynamic cast on a QAbstractItemModel,
 * so they can read the items of any of these models in the same way.
 * The interface is never deleted through a pointer to it.
 */
class ZQQUICK_EXPORT ZqItemModelInterface
{
public:
    static constexpr int QTOBJECT_ROLE = 256; // Qt::UserRole
    static constexpr int ItemDataRole_QtObject = 256;
    static constexpr int ItemDataRole_qtObject = 257;
    // The "Date" spelling is the published name and is kept on purpose.
    static constexpr const char ItemDateRoleName_QtObject[] = "QtObject";
    static constexpr const char ItemDateRoleName_qtObject[] = "qtObject";

    ZqItemModelInterface() = default;
    ZqItemModelInterface(const ZqItemModelInterface&) = default;
    ZqItemModelInterface(ZqItemModelInterface&&) = default;
    ZqItemModelInterface& operator=(const ZqItemModelInterface&) = default;
    ZqItemModelInterface& operator=(ZqItemModelInterface&&) = default;

    /// Number of rows at the root.
    virtual qsizetype count() const = 0;
    /// Same as count().
    virtual qsizetype size() const = 0;
    virtual bool isEmpty() const = 0;
    /// The items in row order.
    virtual const QList<QObject*> toQObjectList() const = 0;
    /// The item at @p index, or null when @p index is not a row.
    virtual QObject* get(qsizetype index) const = 0;
    virtual bool contains(QObject* item) const = 0;
    /// The first row that holds @p item, or -1.
    virtual qsizetype indexOf(QObject* item) const = 0;
    /// One variant per row holding the item, in row order.
    virtual QVariantList toVariantList() const = 0;

protected:
    ~ZqItemModelInterface() = default;
};

#endif // ZQITEMMODELINTERFACE_H
