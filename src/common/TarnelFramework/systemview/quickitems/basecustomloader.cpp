#include "basecustomloader.h"

BaseCustomLoader::BaseCustomLoader(QQuickItem* parent)
    : QQuickLoader(parent)
{
    setAsynchronous(true);
    _itemChangedConnection = connect(this, &QQuickLoader::itemChanged, this, &BaseCustomLoader::_onItemChanged);
}

BaseCustomLoader::~BaseCustomLoader()
{
    // The loader's own destructor clears its item: no call into a subclass that is gone.
    disconnect(_itemChangedConnection);
}
