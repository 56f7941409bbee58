/*
 * Keeps the descriptive state of a plug-in candidate and fills it from the JSON metadata. The
 * interface id decides first: an unsupported one stops the reading, a supported one marks the
 * candidate valid and lets the plug-in's own metadata in. Each setter hands its field and change
 * signal to one shared helper, while loading itself is left to subclasses.
 */
#include "plugininfo.h"

#include "tarnelpluginproperty_p.h"

#include <QJSEngine>

#include <TarnelFramework/plugins/basetarnellibraryplugin.h>
#include <TarnelFramework/plugins/systemviewactionsfactoryplugin.h>
#include <TarnelFramework/plugins/systemviewshortcutplugin.h>
#include <TarnelFramework/plugins/tarnelclasspluginterface.h>
#include <TarnelFramework/plugins/tarnelmodulepluginterface.h>
#include <TarnelFramework/plugins/tarnelrequirementpluginterface.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewgrouptoolplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

// These keys must match the metadata letter for letter: JSON lookup is case-sensitive, and a key
// that finds nothing reads as an empty string. For the interface id, that would turn down every
// candidate.
const QString PluginInfo::METADATA_IID = QStringLiteral("IID");
const QString PluginInfo::METADATA_CLASSNAME = QStringLiteral("className");
const QString PluginInfo::METADATA_NAME = QStringLiteral("name");
const QString PluginInfo::METADATA_VERSION = QStringLiteral("version");
const QString PluginInfo::METADATA_DESCRIPTION = QStringLiteral("description");
const QString PluginInfo::METADATA_COPYRIGHT = QStringLiteral("copyright");

// The ids come from the macros of the plug-in interface headers, so a new kind of plug-in needs
// its header included above and its id added here; otherwise its candidates are rejected.
const QStringList PluginInfo::SUPPORTED_IIDS = {
    QStringLiteral(TarnelModulePluginInterface_iid),
    QStringLiteral(TarnelLibraryQMLPlugin_iid),
    QStringLiteral(TarnelLibraryQWidgetPlugin_iid),
    QStringLiteral(TarnelClassPluginInterface_iid),
    QStringLiteral(TarnelRequirementPluginInterface_iid),
    QStringLiteral(TarnelSystemViewClassPlugin_iid),
    QStringLiteral(TarnelSystemViewToolPlugin_iid),
    QStringLiteral(TarnelSystemViewGroupToolPlugin_iid),
    QStringLiteral(SystemViewActionsFactoryPlugin_iid),
    QStringLiteral(SystemViewShortcutPlugin_iid),
};


PluginInfo::PluginInfo(bool isDynamic, QObject* parent)
    : QObject(parent)
    , _isDynamic(isDynamic)
{
    // Keeps the QML engine from garbage-collecting a descriptor that has no parent but is still in
    // use on the C++ side.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


PluginInfo::~PluginInfo() = default;


bool PluginInfo::isValidIID(const QString& iid)
{
    return !iid.isEmpty() && SUPPORTED_IIDS.contains(iid, Qt::CaseSensitive);
}


bool PluginInfo::_readMetaData(const QJsonObject& metaData)
{
    setiid(metaData.value(METADATA_IID).toString());
    setclassName(metaData.value(METADATA_CLASSNAME).toString());
    if (!isValidIID(_iid))
        return false;

    // Validity rests on the interface id alone: a plug-in with no metadata of its own is still
    // valid, just with empty texts.
    _setIsValidCandidate(true);
    // A missing member, or one that is not a string, reads as empty.
    const QJsonObject own = metaData.value(QStringLiteral("MetaData")).toObject();
    setname(own.value(METADATA_NAME).toString());
    setversion(own.value(METADATA_VERSION).toString());
    setdescription(own.value(METADATA_DESCRIPTION).toString());
    setcopyright(own.value(METADATA_COPYRIGHT).toString());
    return true;
}


void PluginInfo::setisDynamic(bool value)
{
    TarnelPluginProperty::set(this, _isDynamic, value, &PluginInfo::isDynamicChanged);
}


// Only records the state; it neither loads nor unloads the plug-in.
void PluginInfo::setisLoaded(bool value)
{
    TarnelPluginProperty::set(this, _isLoaded, value, &PluginInfo::isLoadedChanged);
}


void PluginInfo::setisRequired(bool value)
{
    TarnelPluginProperty::set(this, _isRequired, value, &PluginInfo::isRequiredChanged);
}


// Changing the id here does not reconsider validity, which is decided in _readMetaData.
void PluginInfo::setiid(const QString& value)
{
    TarnelPluginProperty::set(this, _iid, value, &PluginInfo::iidChanged);
}


void PluginInfo::setclassName(const QString& value)
{
    TarnelPluginProperty::set(this, _className, value, &PluginInfo::classNameChanged);
}


void PluginInfo::setname(const QString& value)
{
    TarnelPluginProperty::set(this, _name, value, &PluginInfo::nameChanged);
}


// The version is kept as plain text and is neither parsed nor compared here.
void PluginInfo::setversion(const QString& value)
{
    TarnelPluginProperty::set(this, _version, value, &PluginInfo::versionChanged);
}


void PluginInfo::setdescription(const QString& value)
{
    TarnelPluginProperty::set(this, _description, value, &PluginInfo::descriptionChanged);
}


void PluginInfo::setcopyright(const QString& value)
{
    TarnelPluginProperty::set(this, _copyright, value, &PluginInfo::copyrightChanged);
}
