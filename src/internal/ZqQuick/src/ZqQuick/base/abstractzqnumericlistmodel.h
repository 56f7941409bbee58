#ifndef ABSTRACTZQNUMERICLISTMODEL_H
#define ABSTRACTZQNUMERICLISTMODEL_H

#include <QAbstractListModel>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief Non-template base of ZqNumericListModel<T, U>: gives QML the
 * `count` of a one-column list of numbers. QML receives it with C++
 * ownership. GUI thread only.
 */
class ZQQUICK_EXPORT AbstractZqNumericListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(qsizetype count READ count NOTIFY countChanged)

public:
    explicit AbstractZqNumericListModel(QObject* parent = nullptr);

    qsizetype count() const;
    Q_INVOKABLE qsizetype size() const;
    Q_INVOKABLE bool isEmpty() const;

Q_SIGNALS:
    void countChanged();

protected:
    /// Emits countChanged() when the number of values differs from the last
    /// announced one; true when it did.
    virtual bool _updateCount() = 0;
};

#endif // ABSTRACTZQNUMERICLISTMODEL_H
