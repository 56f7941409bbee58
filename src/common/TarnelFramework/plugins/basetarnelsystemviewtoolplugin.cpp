#include "basetarnelsystemviewtoolplugin.h"

BaseTarnelSystemViewToolPlugin::BaseTarnelSystemViewToolPlugin(QObject* parent)
    : BaseTarnelSystemViewPlugin(parent)
{
}


BaseTarnelSystemViewToolPlugin::~BaseTarnelSystemViewToolPlugin() = default;
