#include "documentlistsection.h"

#include <cassert>

#include <ZqQuick/base/zqconcatenatelistsproxymodel.h>

#include <TarnelFramework/document/library/documentsectionemptyblock.h>

DocumentListSection::DocumentListSection(const QString& name, PackageOrClass* packageOrClass,
                                         AbstractZqCustomItemListModel* list, QObject* parent)
    : DocumentSection(name, packageOrClass, parent)
    , _sourceList(list)
{
    assert(list != nullptr);

    connect(_sourceList, &AbstractZqCustomItemListModel::countChanged, this,
            &DocumentListSection::_onSourceListCountChanged);
    connect(_sourceList, &QObject::destroyed, this, &DocumentListSection::_onSourceListDestroyed);

    setdisplayCount(true);

    auto* placeholder = new DocumentSectionEmptyBlock();
    placeholder->setsection(name);
    _list.append(placeholder);

    _onSourceListCountChanged();
}


DocumentListSection::~DocumentListSection()
{
    if (_sourceList != nullptr)
        disconnect(_sourceList, nullptr, this, nullptr);
    _list.deleteAllItems();
}


void DocumentListSection::addBlocksToList(ZqConcatenateListsProxyModel* list)
{
    assert(list != nullptr);
    list->addSourceModel(&_list);
    if (_sourceList != nullptr)
        list->addSourceModel(_sourceList);
}


void DocumentListSection::_onSourceListCountChanged()
{
    if (_sourceList != nullptr)
        _setcount(_sourceList->count());
}


void DocumentListSection::_onSourceListDestroyed()
{
    _sourceList = nullptr;
    _setcount(0);
}
