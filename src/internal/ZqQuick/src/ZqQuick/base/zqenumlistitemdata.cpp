#include "zqenumlistitemdata.h"

#include <QJSEngine>

ZqEnumListItemData::ZqEnumListItemData(const QString& key, int value, const QString& name, QObject* parent)
    : QObject(parent)
    , _key(key)
    , _value(value)
    , _name(name)
{
    // Rows reach QML through the model's object roles; only the model may
    // delete them.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ZqEnumListItemData::~ZqEnumListItemData() = default;
