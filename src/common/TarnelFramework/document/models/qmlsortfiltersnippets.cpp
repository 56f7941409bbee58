#include "qmlsortfiltersnippets.h"

#include <QJSEngine>

#include <TarnelFramework/document/library/snippet.h>

QmlSortFilterSnippets::QmlSortFilterSnippets(QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
}

QmlSortFilterSnippets::~QmlSortFilterSnippets() = default;

bool QmlSortFilterSnippets::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(sourceRow)
    return qobject_cast<Snippet*>(item) != nullptr;
}

bool QmlSortFilterSnippets::isLessThan(QObject* left, int leftRow, QObject* right, int rightRow) const
{
    auto* leftSnippet = qobject_cast<Snippet*>(left);
    auto* rightSnippet = qobject_cast<Snippet*>(right);
    if (leftSnippet == nullptr || rightSnippet == nullptr)
        return leftRow < rightRow;
    if (leftSnippet->isPredefined() != rightSnippet->isPredefined())
        return leftSnippet->isPredefined();
    return QString::compare(leftSnippet->name(), rightSnippet->name(), Qt::CaseInsensitive) < 0;
}
