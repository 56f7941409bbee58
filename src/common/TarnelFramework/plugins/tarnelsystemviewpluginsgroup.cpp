/*
 * Holds one toolbar group, created bare with its identifier and described later by
 * initCollapsableGroup().
 */
#include "tarnelsystemviewpluginsgroup.h"

#include <QJSEngine>

TarnelSystemViewPluginsGroup::TarnelSystemViewPluginsGroup(uint uuid, QObject* parent)
    : QObject(parent)
    , _uuid(uuid)
    , _isInitialized(uuid == 0)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    setObjectName(QStringLiteral("SystemViewPluginsGroup"));
}


TarnelSystemViewPluginsGroup::~TarnelSystemViewPluginsGroup() = default;


void TarnelSystemViewPluginsGroup::initCollapsableGroup(const QString& name, const QUrl& icon, uint parentUuid,
                                                        int indexInParent)
{
    _collapsable = true;
    _name = name;
    _icon = icon;
    _parentUuid = parentUuid;
    _indexInParent = indexInParent;
    // An empty name with an invalid icon leaves the group collapsable yet not initialised; a name
    // such as "Tools" alone is enough.
    _isInitialized = !name.isEmpty() || icon.isValid();
}
