#include "qmlsortfilterintlistmodel.h"

QmlSortFilterIntListModel::QmlSortFilterIntListModel(QObject* parent)
    : QmlSortFilterQStringListModel(parent)
{
}

QmlSortFilterIntListModel::~QmlSortFilterIntListModel() = default;
