/*
 * Filters and orders a source model by casting its items to Speed and comparing their values.
 */
#include "qmlsortfilterspeeds.h"

#include <QJSEngine>

#include <TarnelFramework/chronoboard/speed.h>

QmlSortFilterSpeeds::QmlSortFilterSpeeds(QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
    // Lets the QML engine collect the object once it is unreferenced and has no parent.
    QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
}

QmlSortFilterSpeeds::~QmlSortFilterSpeeds() = default;

bool QmlSortFilterSpeeds::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(sourceRow)
    return qobject_cast<Speed*>(item) != nullptr;
}

bool QmlSortFilterSpeeds::isLessThan(QObject* left, int leftRow, QObject* right, int rightRow) const
{
    auto* leftSpeed = qobject_cast<Speed*>(left);
    auto* rightSpeed = qobject_cast<Speed*>(right);
    // Falls back on source order when there is no value to compare.
    if (leftSpeed == nullptr || rightSpeed == nullptr)
        return leftRow < rightRow;
    return leftSpeed->value() < rightSpeed->value();
}
