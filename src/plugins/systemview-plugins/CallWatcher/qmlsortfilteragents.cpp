#include "qmlsortfilteragents.h"

#include <TarnelFramework/document/views/systemviewclassinstance.h>

#include "tarnelclass.h"

QmlSortFilterAgents::QmlSortFilterAgents(QObject* parent)
    : BaseQmlSearchSortFilterProxyModel(parent)
{
}


QmlSortFilterAgents::~QmlSortFilterAgents() = default;


QVariant QmlSortFilterAgents::data(const QModelIndex& index, int role) const
{
    // The rows mix the program's entry and agent instances, whose models number their
    // roles differently: the row's name is read from its object.
    if ((role != qtObjectRole()) && (roleNames().value(role) == QByteArrayLiteral("name")))
        return _getString(index.data(qtObjectRole()).value<QObject*>());
    return BaseQmlSearchSortFilterProxyModel::data(index, role);
}


QString QmlSortFilterAgents::_getString(QObject* object) const
{
    if (const auto* instance = qobject_cast<const SystemViewClassInstance*>(object))
        return instance->name();
    if (const auto* tarnel = qobject_cast<const TarnelClass*>(object))
        return tarnel->name();
    return QString();
}


bool QmlSortFilterAgents::isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const
{
    if (qobject_cast<const TarnelClass*>(item1) != nullptr)
        return true;
    if (qobject_cast<const TarnelClass*>(item2) != nullptr)
        return false;
    const auto* instance1 = qobject_cast<const SystemViewClassInstance*>(item1);
    const auto* instance2 = qobject_cast<const SystemViewClassInstance*>(item2);
    if ((instance1 != nullptr) && (instance2 != nullptr))
        return QString::compare(instance1->name(), instance2->name(), Qt::CaseInsensitive) < 0;
    return sourceRow1 < sourceRow2;
}
