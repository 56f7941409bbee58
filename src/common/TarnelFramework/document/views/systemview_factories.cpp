// Instances built by a system view: UUIDs, class instances with their class
// plug-in's controller, tool instances from tool plug-ins.

#include "systemview.h"

#include <QDebug>
#include <QUuid>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewinternalagentcontroller.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/plugins/basetarnelsystemviewplugin.h>
#include <TarnelFramework/plugins/basetarnelsystemviewtoolplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewgrouptoolplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

namespace {

// Builds instances for a view in steps that narrow down: a plug-in is sorted by its kind, a class
// plug-in is resolved to the document's class, and a tool UUID to its plug-in. Class instances are
// finished in createInstanceFromClass, tool instances in createInstanceFromToolPlugin. Both pass
// the wanted UUID through generateInstanceUUID, so the instance may bear another UUID than the one
// asked for. Both set the view before they create the controller. A class missing from the library
// or an unknown or unsupported plug-in gives a null result and a warning in the log, so callers
// must check the result.
QString s_systemviewfactories_randomUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace


// Keeps the lowered candidate while no registered instance holds it, else draws random UUIDs until
// one is free. Only _instancesByUuid is asked, so instances built but not yet registered are not
// seen here; SystemViewUuidClaimsScope covers those while JSON is read.
QString SystemView::generateInstanceUUID(const QString& candidate) const
{
    QString uuid = TarnelUtils::trimmedLower(candidate);
    // Callers that just want a new UUID pass no candidate and land here.
    if (uuid.isEmpty())
        uuid = s_systemviewfactories_randomUuid();
    // The loop also tests each random UUID it draws, not only the candidate.
    while (_instancesByUuid.contains(uuid))
        uuid = s_systemviewfactories_randomUuid();
    // Already lower case: the candidate was lowered above, and a new UUID is written in lower case.
    return uuid;
}


// The order matters: name and view are set first, then the controller is created for that
// instance, and the pattern is copied in last. The json argument serves only the pattern, which
// finds its stored members there; the instance's own values are not read from it here.
SystemViewClassInstance* SystemView::createInstanceFromClass(SystemDocument* document, Class* classObject,
                                                             bool initializeInternalAgent, const QJsonObject& json,
                                                             const QString& uuid, bool setName, const QString& name)
{
    assert(classObject != nullptr && "classObject");

    const QString instanceUuid = generateInstanceUUID(uuid);
    if (!uuid.isEmpty() && (instanceUuid != uuid))
        qWarning() << "Instance with UUID" << uuid << "already exist in SystemView" << _uuid << ". New UUID is"
                   << instanceUuid;
    auto* instance = new SystemViewClassInstance(instanceUuid, classObject);

    // The JSON reader passes false, as it calls initFromJsonObject on the result afterwards.
    if (setName) {
        // Without a name the instance is named after its class; an agent's name is unique among the agents.
        QString base = name;
        // The first non-empty text wins: the given name, the class's default instance name, the
        // class name. With "" and "" and "Motor" the base is "Motor".
        if (base.isEmpty())
            base = classObject->defaultInstanceName();
        if (base.isEmpty())
            base = classObject->name();
        // An empty base skips the generator and is set as it is.
        if (instance->isAgent() && !base.isEmpty())
            instance->setname(generateValidAgentNameFromPreviousName(QString(), base));
        else
            instance->setname(base);
    }
    instance->setsystemView(this);

    // A class without a plug-in still gives a complete instance; it merely has no controller from
    // here and keeps its initial canOpen flags.
    if (TarnelSystemViewClassPlugin* plugin = PluginManager::instance().getSystemViewClassPlugin(classObject->uuid())) {
        instance->setcanOpenCodeGeneration(plugin->canOpenCodeGeneration());
        instance->setcanOpenLibrary(plugin->canOpenLibrary());
        instance->setcanOpenPalette(plugin->canOpenPalette());
        // The plug-in may return no controller; the flags taken above stay in force.
        if (SystemViewClassInstanceController* controller = plugin->createController(document, instance)) {
            instance->setcontroller(controller);
            // A new internal agent gets its record attached to this application at once.
            if (initializeInternalAgent) {
                // Only createInstanceFromClassPlugin asks for this. The JSON reader does not, and
                // registers the running agent records itself once the stored values have been
                // read.
                if (auto* internalAgent = qobject_cast<SystemViewInternalAgentController*>(controller))
                    internalAgent->_attachInstanceToTarnel();
            }
        }
    }
    // A class with a pattern: the instance gets the pattern's children and links.
    if (classObject->hasPattern())
        _instantiatePattern(document, instance, classObject, json);
    return instance;
}


// Unlike the JSON reader it asks for the internal agent to be attached and, with an empty name,
// for a name derived from the class.
SystemViewClassInstance* SystemView::createInstanceFromClassPlugin(SystemDocument* document,
                                                                   TarnelSystemViewClassPlugin* plugin,
                                                                   const QString& uuid, const QJsonObject& json)
{
    assert(plugin != nullptr && "plugin");
    // The document's own copy of the plug-in's class, never the plug-in's class itself.
    Class* classObject = (document != nullptr) ? document->library()->getClassWithUUID(plugin->uuid()) : nullptr;
    // A null document ends here too, since the look-up above then yields no class.
    if (classObject == nullptr) {
        qWarning() << "Can not create instance - class" << plugin->uuid() << "of plugin" << plugin->name()
                   << "is not in the library of the document";
        return nullptr;
    }
    return createInstanceFromClass(document, classObject, true, json, uuid, true, QString());
}


// For a class plug-in useDefaultData has no effect and json is searched for pattern members; for a
// tool plug-in json is the instance's data, used only when useDefaultData is false.
SystemViewBaseInstance* SystemView::createInstanceFromPlugin(SystemDocument* document,
                                                             BaseTarnelSystemViewPlugin* plugin, const QString& uuid,
                                                             bool useDefaultData, const QJsonObject& json)
{
    assert(plugin != nullptr && "plugin");
    if (auto* classPlugin = qobject_cast<TarnelSystemViewClassPlugin*>(plugin))
        return createInstanceFromClassPlugin(document, classPlugin, uuid, json);
    if (auto* toolPlugin = qobject_cast<BaseTarnelSystemViewToolPlugin*>(plugin))
        return createInstanceFromToolPlugin(toolPlugin, uuid, useDefaultData, json);
    qWarning() << "Can not create instance - unsupported plugin type - plugin" << plugin->uuid() << "("
               << plugin->name() << ")";
    return nullptr;
}


SystemViewBaseInstance* SystemView::createInstanceFromToolPlugin(BaseTarnelSystemViewToolPlugin* plugin,
                                                                 const QString& uuid, bool useDefaultData,
                                                                 const QJsonObject& data)
{
    assert(plugin != nullptr && "plugin");
    auto* toolPlugin = qobject_cast<TarnelSystemViewToolPlugin*>(plugin);
    auto* groupToolPlugin = qobject_cast<TarnelSystemViewGroupToolPlugin*>(plugin);
    // Checked before a UUID is drawn or an instance is allocated, so this exit has nothing to
    // release.
    if ((toolPlugin == nullptr) && (groupToolPlugin == nullptr)) {
        qWarning() << "createInstanceFromToolPlugin failed: unsupported plugin type" << plugin->uuid();
        return nullptr;
    }

    const QString instanceUuid = generateInstanceUUID(uuid);
    if (!uuid.isEmpty() && (instanceUuid != uuid))
        qWarning() << "Instance with UUID" << uuid << "already exist in SystemView" << _uuid << ". New UUID is"
                   << instanceUuid;
    // With useDefaultData the data argument is ignored, so callers may pass an empty object.
    const QJsonObject initialData = useDefaultData ? plugin->data() : data;
    // What both kinds take from their plug-in; a group tool keeps its own canBeLocked.
    const auto configure = [this, plugin](auto* instance) {
        // The lambda takes auto because it is called with two different instance classes.
        instance->setsystemView(this);
        instance->setcanDisplayName(plugin->canDisplayName());
        instance->setcanOpenCodeGeneration(plugin->canOpenCodeGeneration());
        instance->setcanOpenLibrary(plugin->canOpenLibrary());
        instance->setcanOpenPalette(plugin->canOpenPalette());
    };

    if (toolPlugin != nullptr) {
        auto* instance = new SystemViewToolInstance(instanceUuid, toolPlugin->uuid(), toolPlugin->name());
        configure(instance);
        instance->setcanBeLocked(toolPlugin->canBeLocked());
        if (instance->data() != initialData)
            instance->setdata(initialData, false);
        // The controller is created last, when the instance already has its view, flags and data.
        instance->setcontroller(toolPlugin->createController(instance));
        return instance;
    }
    auto* instance = new SystemViewGroupToolInstance(instanceUuid, groupToolPlugin->uuid(), groupToolPlugin->name());
    configure(instance);
    if (instance->data() != initialData)
        instance->setdata(initialData, false);
    instance->setcontroller(groupToolPlugin->createController(instance));
    return instance;
}


// Needs a non-empty tool UUID. One that no plug-in answers to is an ordinary failure, with a
// warning and a null result.
SystemViewBaseInstance* SystemView::createInstanceForTool(const QString& toolUuid, const QString& uuid,
                                                          bool useDefaultData, const QJsonObject& data)
{
    assert(!toolUuid.isEmpty() && "!toolUuid.isEmpty()");
    BaseTarnelSystemViewToolPlugin* plugin = PluginManager::instance().getSystemViewToolPlugin(toolUuid);
    if (plugin == nullptr) {
        qWarning() << "Can not create instance - plugin" << toolUuid << "does not exist";
        return nullptr;
    }
    return createInstanceFromToolPlugin(plugin, uuid, useDefaultData, data);
}


// Walks the tree depth first and updates a class instance before its descendants. An instance that
// is not a group ends the walk at once, so any instance may be passed, but neither argument may be
// null.
void s_systemdocumenthelpers_updateEncounteredAgentsOnHostBackrefsRecursively(SystemDocument* document,
                                                                              SystemViewBaseInstance* instance)
{
    assert(document != nullptr && "document");
    assert(instance != nullptr && "instance");
    auto* group = qobject_cast<SystemViewBaseGroupInstance*>(instance);
    if (group == nullptr)
        return;
    if (auto* classInstance = qobject_cast<SystemViewClassInstance*>(group))
        classInstance->updateEncounteredAgentsOnHostBackrefs(document);
    for (SystemViewBaseInstance* child : group->instancesList()) {
        assert(child != nullptr && "childInstance");
        if (child->isGroup())
            s_systemdocumenthelpers_updateEncounteredAgentsOnHostBackrefsRecursively(document, child);
    }
}
