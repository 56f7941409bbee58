// SystemDocumentHandler: undoable creation, linking, deletion and conversion of
// the instances of system views, the agent flag, drops and pastes.

#include "systemdocumenthandler.h"

#include <QDebug>
#include <QPointer>
#include <QRandomGenerator64>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewiosubtype.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewnumbers_p.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/handler/systemdocumenthelpers.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/abstracttarnelmoduleplugin.h>
#include <TarnelFramework/plugins/basetarnelsystemviewplugin.h>
#include <TarnelFramework/plugins/basetarnelsystemviewtoolplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/encounteredagent_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_createdelete_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_update_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_updategeometry_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/link_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

/**
 * @brief Pushes a creation command and gives the UUID of what it created.
 *
 * The stack deletes an obsolete command at once, so such a command is never
 * pushed: it is deleted here and nothing is created.
 */
QString s_viewInstancesPushCreation(BaseCreateSingleRootInstanceCommand* command)
{
    // isObsolete() is asked before the push, while this function still owns the command and may
    // delete it.
    if (command->isObsolete()) {
        delete command;
        return QString();
    }
    UndoRedo::instance().push(command);
    return command->instanceUuid();
}

/**
 * @brief The agent that a new agent in @p parent must make room for: @p parent
 * itself or its nearest agent ancestor; null when there is none.
 *
 * It must be a class instance whose class lets it give up the flag.
 */
SystemViewBaseGroupInstance* s_viewInstancesEnclosingAgent(SystemViewBaseGroupInstance* parent)
{
    // The search starts at the parent itself, so a parent that is an agent is the one returned. A
    // null parent gives null.
    SystemViewBaseGroupInstance* agent = (parent != nullptr) ? parent->getSelfIfAgentOrAgentAncestor() : nullptr;
    if (agent == nullptr)
        return nullptr;
    // The cast serves the two asserts below; the agent is returned as the group instance it was
    // found as.
    auto* classAgent = qobject_cast<SystemViewClassInstance*>(agent);
    assert(classAgent != nullptr && "agentAncestor");
    assert(classAgent->classObject() != nullptr && classAgent->classObject()->instanceCanChangeIsAgent()
           && "agentAncestor->classObject()->instanceCanChangeIsAgent()");
    return agent;
}

/// Opens the macro @p macroText and clears the enclosing agent of @p parent; false (no macro) without one.
bool s_viewInstancesMakeRoomForAgent(SystemViewBaseGroupInstance* parent, const QString& macroText)
{
    SystemViewBaseGroupInstance* agent = s_viewInstancesEnclosingAgent(parent);
    if (agent == nullptr)
        return false;
    // The macro stays open when this returns true, and the caller must close it after its own
    // push. It is opened before the flag changes so that both belong to one step.
    UndoRedo::instance().beginMacro(macroText);
    // updateInstanceIsAgent opens a macro of its own, which nests inside the one just opened. It
    // also deletes the splits attached to the agent.
    SystemDocumentHandler::instance().updateInstanceIsAgent(agent, false);
    return true;
}

/**
 * @brief Pushes a creation in @p parent; with @p createsAgent, inside the macro
 * @p macroText that first clears the enclosing agent, when there is one.
 */
/**
 * Whether @p levels more levels of instances under @p parent would pass the
 * nesting a saved system may hold (its file would not open again); says so.
 */
bool s_viewInstancesTooDeep(const SystemViewBaseGroupInstance* parent, int levels, const char* what)
{
    int parentDepth = 0;
    // Groups are counted as long as they have a parent, so the root group has depth 0, a group
    // directly in it 1, and a group inside that one 2. A null parent also gives 0.
    for (const SystemViewBaseGroupInstance* group = parent; (group != nullptr) && (group->parentGroup() != nullptr);
         group = group->parentGroup())
        ++parentDepth;
    // Reaching the maximum exactly is still allowed. With one new level, a parent one step above
    // the limit accepts the instance and a parent at the limit refuses it.
    if (parentDepth + levels <= SystemViewNumbers::MAXIMUM_INSTANCE_DEPTH)
        return false;
    qWarning() << "Can not" << what << "into" << parent << "- instances would be nested deeper than"
               << SystemViewNumbers::MAXIMUM_INSTANCE_DEPTH << "levels";
    return true;
}

// Shared last step of the creation methods; it returns the new UUID, or an empty string when
// nothing was created. It takes ownership of the command whatever the outcome. The command is
// already built on entry, so its constructor ran before the enclosing agent loses its flag.
QString s_viewInstancesCreate(SystemViewBaseGroupInstance* parent, bool createsAgent, const QString& macroText,
                              BaseCreateSingleRootInstanceCommand* command)
{
    // The depth is tested before a macro is opened, so a refusal leaves the stack alone. The stack
    // has not taken the command yet, hence the delete.
    if (s_viewInstancesTooDeep(parent, 1, "create an instance")) {
        delete command;
        return QString();
    }
    // When no agent is created, the short circuit leaves the enclosing agent as it is and opens no
    // macro.
    const bool macroOpened = createsAgent && s_viewInstancesMakeRoomForAgent(parent, macroText);
    const QString uuid = s_viewInstancesPushCreation(command);
    if (macroOpened)
        UndoRedo::instance().endMacro();
    return uuid;
}

/// Whether @p plugin is a class plug-in whose class, as @p document's library holds it, makes agents
/// by default (tool plug-ins never do).
bool s_viewInstancesPluginMakesAgents(SystemDocument* document, BaseTarnelSystemViewPlugin* plugin)
{
    // The cast fails for a plug-in that is not a class plug-in and for null; either way the answer
    // is false.
    auto* classPlugin = qobject_cast<TarnelSystemViewClassPlugin*>(plugin);
    if (classPlugin == nullptr)
        return false;
    // The class is looked up under the plug-in's UUID, and its setting in the library decides, not
    // the plug-in. Without a document or a matching class the answer is false.
    const Class* classObject =
        (document != nullptr) ? document->library()->getClassWithUUID(classPlugin->uuid()) : nullptr;
    return (classObject != nullptr) && classObject->instanceIsAgentByDefault();
}

/// Lets the extension plug-ins push their own commands into the macro that removes @p instance.
void s_viewInstancesOfferDeletionToExtensions(SystemView* view, SystemViewBaseInstance* instance)
{
    // The loop runs over its own list, so it does not depend on the plug-in manager's container
    // while extensions execute their code.
    const QList<AbstractTarnelModulePlugin*> extensions =
        PluginManager::instance().extensionPluginsAsReference().toList();
    for (AbstractTarnelModulePlugin* extension : extensions) {
        if ((extension != nullptr) && extension->canAddUndoRedoOnInstanceDeletion())
            extension->addUndoRedoOnInstanceDeletion(&UndoRedo::instance(), view, instance);
    }
}

/// The free data of a tool or group-tool instance; nothing for other instances.
std::optional<QJsonObject> s_viewInstancesToolData(const SystemViewBaseInstance* instance)
{
    // Having no value differs from having an empty object: a tool with empty data still takes part
    // in the comparison made by _deleteLink, while other instances are left out of it.
    if (!instance->isTool())
        return std::nullopt;
    if (const auto* tool = qobject_cast<const SystemViewToolInstance*>(instance))
        return tool->data();
    if (const auto* groupTool = qobject_cast<const SystemViewGroupToolInstance*>(instance))
        return groupTool->data();
    return std::nullopt;
}

/// Guards: deleting one link or instance may take others with it (a tool dropping an IO, a group its children).
template <typename T>
QList<QPointer<T>> s_viewInstancesGuarded(const QList<T*>& objects)
{
    // A QPointer turns null when its object is destroyed, so a loop can test each entry just
    // before using it. The entries keep the order of the given list.
    QList<QPointer<T>> guarded;
    guarded.reserve(objects.size());
    for (T* object : objects)
        guarded.append(object);
    return guarded;
}

bool s_viewInstancesIsWildcard(IOValueType::Value type)
{
    // createLink uses this to decide whether links already on an IO may have to go before a new
    // one is made.
    return (type == IOValueType::WILDCARD_SINGLE_MAPPING) || (type == IOValueType::WILDCARD);
}

/// The zoom at which the content of @p parentGroup shows at its natural size.
double s_viewInstancesZoomFactor(const SystemViewBaseGroupInstance* parentGroup)
{
    const double scale = parentGroup->contentScale();
    // A scale of practically zero counts as 1, which avoids dividing by it. A scale of 0.5 gives a
    // zoom of 2.
    double zoom = (std::abs(scale) <= 1e-12) ? 1 : 1 / scale;
    double product = 1;
    // This product covers the groups above parentGroup, whose own scale is already in the zoom.
    // With a scale of 0.5 here and 0.5 on the group above, the zoom is 2 / 0.5 = 4.
    for (const SystemViewBaseGroupInstance* group = parentGroup->parentGroup(); group != nullptr;
         group = group->parentGroup())
        product *= group->contentScale();
    // The tolerance is relative to the smaller of the product and 1, so a product within about
    // 1e-12 of 1 counts as 1 and causes no needless rounding. A product near zero is not divided
    // by either.
    const bool isOne = std::abs(product - 1) * 1e12 <= std::min(std::abs(product), 1.0);
    if ((std::abs(product) > 1e-12) && !isOne)
        zoom /= product;
    return zoom;
}

/// @p area (the parent's content coordinates) in system coordinates, with the zoom factor.
std::pair<double, QRectF> s_viewInstancesResult(const SystemViewBaseGroupInstance* parentGroup, const QRectF& area)
{
    QRectF systemArea;
    // The area goes from the group's content to the group, then to the system. An area without
    // positive width and height is not mapped, and an empty rectangle is returned.
    if (area.isValid())
        systemArea = parentGroup->mapToSystem(parentGroup->mapFromContent(area));
    return {s_viewInstancesZoomFactor(parentGroup), systemArea};
}

/// A uniform draw in [-25, 25): 53 random bits scaled to [0, 1), times 50, minus 25.
double s_viewInstancesDropOffset(QRandomGenerator64* generator)
{
    // The shift leaves 53 bits, which a double holds exactly. A draw of 0 gives -25, one of 2^52
    // gives 0.5 and so 0, and the largest stays just below 25.
    const double unit = static_cast<double>(generator->generate() >> 11) * 0x1.0p-53;
    return unit * 50 - 25;
}

/// One end of a link kept across a conversion: the instance UUID and the IO's sub-type and name.
struct ViewInstancesLinkEnd
{
    // Both ends are kept as values rather than pointers, because the instances and IOs they came
    // from may be gone when the links are made again.
    QString instanceUuid;
    SystemViewIOSubType::Value subType = SystemViewIOSubType::UNKNOWN;
    QString ioName;
};

// This must run before the link is deleted, while both its ends can still be read.
ViewInstancesLinkEnd s_viewInstancesLinkEnd(SystemViewBaseInstance* instance, SystemViewBaseIO* io)
{
    assert(instance != nullptr && "instance");
    assert(io != nullptr && "io");
    return {instance->uuid(), io->subType(), io->name()};
}

// Levels of instances in @p children (1 for instances without children).
int s_viewInstancesJsonDepth(const QJsonArray& children)
{
    // The deepest child decides. For two children, one of them holding a grandchild, the depths
    // are 1 and 1 + 1, so the result is 2. An empty array gives 0.
    int depth = 0;
    for (const QJsonValue& child : children) {
        // A missing key yields a value that is not an array, which counts as no grandchildren. A
        // child that is not an object still counts as one level.
        const QJsonValue grandChildren = child.toObject().value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
        depth = std::max(depth, 1 + (grandChildren.isArray() ? s_viewInstancesJsonDepth(grandChildren.toArray()) : 0));
    }
    return depth;
}

} // namespace

// Creation -------------------------------------------------------------------

QString SystemDocumentHandler::createInstanceFromClass(SystemView* view, SystemViewBaseGroupInstance* parent,
                                                       const QPointF& position, bool centered, Class* classObject,
                                                       SystemDocumentColor::Value color,
                                                       SystemDocumentIcon::Value icon, const QString& name,
                                                       bool isAgent)
{
    assert(view != nullptr && "systemView");
    assert(classObject != nullptr && "classObject");
    // The name is replaced just for an agent whose given name is not empty but leaves nothing
    // valid. An empty name goes to the command as it is.
    QString instanceName = name;
    if (isAgent && !name.isEmpty() && view->generateValidAgentName(name).isEmpty()) {
        // Line breaks and tabs alone name no agent: it is named after its class, uniquely in its view.
        const QString fallback =
            classObject->defaultInstanceName().isEmpty() ? classObject->name() : classObject->defaultInstanceName();
        instanceName = view->generateValidAgentName(fallback);
        // The class name may itself leave nothing valid, so a fixed word is the last resort.
        if (instanceName.isEmpty())
            instanceName = view->generateValidAgentName(QStringLiteral("instance"));
    }
    return s_viewInstancesCreate(parent, isAgent, tr("Create class instance"),
                                 new CreateInstanceFromClassCommand(view, parent, position, centered, classObject,
                                                                    color, icon, instanceName, isAgent));
}


QString SystemDocumentHandler::createInstanceFromClassUuid(SystemView* view, SystemViewBaseGroupInstance* parent,
                                                           const QPointF& position, bool centered,
                                                           const QString& classUuid)
{
    assert(!classUuid.isEmpty() && "!classUuid.isEmpty()");
    assert(_document != nullptr && "document");
    Class* classObject = _document->library()->getClassWithUUID(classUuid);
    // An unknown UUID ends here with an empty result, before anything reaches the stack.
    if (classObject == nullptr)
        return QString();
    // Colour, icon, name and agent flag are all the class's own defaults, so the caller chooses
    // just the place.
    return createInstanceFromClass(view, parent, position, centered, classObject, classObject->color(),
                                   classObject->icon(), classObject->defaultInstanceName(),
                                   classObject->instanceIsAgentByDefault());
}


// Creates a class and a first instance of it as one undo step. The class has to exist first
// because the instance command takes a pointer to it. A macro opened for an enclosing agent nests
// inside this one.
QString SystemDocumentHandler::createClassAndInstance(SystemView* view, SystemViewBaseGroupInstance* parent,
                                                      const QPointF& position, bool centered,
                                                      const QString& classType,
                                                      const QString& classFullyQualifiedName,
                                                      SystemDocumentColor::Value color,
                                                      SystemDocumentIcon::Value icon, const QString& name,
                                                      bool isAgent)
{
    assert(view != nullptr && "systemView");
    assert(!classFullyQualifiedName.isEmpty() && "!classFullyQualifiedName.isEmpty()");
    UndoRedo::instance().beginMacro(tr("Create class and instance"));
    Class* classObject = createClass(classType, classFullyQualifiedName, color, icon, false);
    assert(classObject != nullptr && "classObject");
    const QString uuid = createInstanceFromClass(view, parent, position, centered, classObject, color, icon, name,
                                                 isAgent);
    UndoRedo::instance().endMacro();
    return uuid;
}


QString SystemDocumentHandler::createInstanceFromPlugin(SystemView* view, SystemViewBaseGroupInstance* parent,
                                                        const QPointF& position, bool centered,
                                                        BaseTarnelSystemViewPlugin* plugin, bool useDefaultData,
                                                        const QJsonObject& data)
{
    // Centred: the centre of the instance; otherwise its top-left corner.
    return createInstanceFromPlugin(view, parent, position, centered ? Qt::AlignVCenter : Qt::AlignTop,
                                    centered ? Qt::AlignHCenter : Qt::AlignLeft, plugin, useDefaultData, data);
}


// Here the two alignments say which point of the instance lies at the position. The overload with
// the centred flag maps onto this one, using centre on both axes or top and left.
QString SystemDocumentHandler::createInstanceFromPlugin(SystemView* view, SystemViewBaseGroupInstance* parent,
                                                        const QPointF& position, Qt::AlignmentFlag verticalAlignment,
                                                        Qt::AlignmentFlag horizontalAlignment,
                                                        BaseTarnelSystemViewPlugin* plugin, bool useDefaultData,
                                                        const QJsonObject& data)
{
    assert(view != nullptr && "systemView");
    assert(plugin != nullptr && "plugin");
    // The plug-in's class decides whether room must be made for an agent, so a tool plug-in leaves
    // an enclosing agent untouched.
    return s_viewInstancesCreate(parent, s_viewInstancesPluginMakesAgents(_document, plugin), tr("Create instance from plugin"),
                                 new CreateInstanceFromPluginCommand(view, parent, position, verticalAlignment,
                                                                     horizontalAlignment, plugin, useDefaultData,
                                                                     data));
}


// Works like createInstanceFromPlugin, except that the command starts from a list of URLs instead
// of a data object.
QString SystemDocumentHandler::createInstanceFromPluginWithUrls(SystemView* view, SystemViewBaseGroupInstance* parent,
                                                                const QPointF& position,
                                                                Qt::AlignmentFlag verticalAlignment,
                                                                Qt::AlignmentFlag horizontalAlignment,
                                                                BaseTarnelSystemViewPlugin* plugin,
                                                                bool useDefaultData, const QList<QUrl>& urls)
{
    assert(view != nullptr && "systemView");
    assert(plugin != nullptr && "plugin");
    return s_viewInstancesCreate(parent, s_viewInstancesPluginMakesAgents(_document, plugin),
                                 tr("Create instance from plugin with urls"),
                                 new CreateInstanceFromPluginWithUrlCommand(view, parent, position, verticalAlignment,
                                                                            horizontalAlignment, plugin,
                                                                            useDefaultData, urls));
}


QString SystemDocumentHandler::createInstanceFromToolUuid(SystemView* view, SystemViewBaseGroupInstance* parent,
                                                          const QPointF& position, bool centered,
                                                          const QString& toolUuid, const QJsonObject& data)
{
    assert(!toolUuid.isEmpty() && "!toolUuid.isEmpty()");
    // A UUID without a registered tool plug-in gives an empty result and leaves the stack alone.
    BaseTarnelSystemViewToolPlugin* plugin = PluginManager::instance().getSystemViewToolPlugin(toolUuid);
    if (plugin == nullptr)
        return QString();
    // Default data is turned off, so the data passed by the caller goes to the command in its
    // place.
    return createInstanceFromPlugin(view, parent, position, centered, plugin, false, data);
}

// Links ----------------------------------------------------------------------

void SystemDocumentHandler::createLink(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                       SystemViewBaseInstance* instance2, SystemViewBaseIO* io2)
{
    assert(instance1 != nullptr && "instance1");
    assert(io1 != nullptr && "io1");
    assert(instance2 != nullptr && "instance2");
    assert(io2 != nullptr && "io2");
    // The view is taken from the first instance, and the asserts below require the second to be in
    // the same one. They also rule out linking an instance or an IO to itself.
    SystemView* view = instance1->systemView();
    assert(view != nullptr && "systemView");
    assert(instance2->systemView() == view && "instance2->systemView() == systemView");
    assert(instance1 != instance2 && "instance1 != instance2");
    assert(io1 != io2 && "io1 != io2");

    // Callers may give the two ends in either order. When the answer is false, the second pair
    // becomes the source, and everything after these lines works on source and destination alone.
    const bool firstIsSource = SystemViewBaseLink::firstInstanceIsSource(instance1, io1, instance2, io2);
    SystemViewBaseInstance* source = firstIsSource ? instance1 : instance2;
    SystemViewBaseIO* sourceIO = firstIsSource ? io1 : io2;
    SystemViewBaseInstance* destination = firstIsSource ? instance2 : instance1;
    SystemViewBaseIO* destinationIO = firstIsSource ? io2 : io1;

    // A refused link changes nothing, not even the links of a wildcard. A splitter
    // joined to an agent is a split; joined to anything else it is a plain link.
    const bool isSplit = (ReservedAgentAndToolFamilies::isSplitter(source) && destination->isAgent())
                         || (ReservedAgentAndToolFamilies::isSplitter(destination) && source->isAgent());
    // Permission is asked before the macro opens and before any existing link is deleted. Splits
    // and plain links have separate tests in the view, while the same command creates both.
    const bool allowed = isSplit ? view->canCreateSplit(source, sourceIO, destination, destinationIO)
                                 : view->canCreateLink(source, sourceIO, destination, destinationIO);
    if (!allowed) {
        qWarning() << "Can not create link between" << source->uuid() << sourceIO->name() << "and"
                   << destination->uuid() << destinationIO->name() << "in SystemView" << view->uuid();
        return;
    }

    // Existing links are removed just for wildcards, so a link between two ordinary IOs is a
    // single command and needs no macro.
    const bool macroOpened = s_viewInstancesIsWildcard(sourceIO->valueType())
                             || s_viewInstancesIsWildcard(destinationIO->valueType());
    if (macroOpened)
        UndoRedo::instance().beginMacro(tr("Link between io"));
    // Room on a wildcard: a single-mapping wildcard keeps one link, a wildcard one link per value type.
    const std::pair<SystemViewBaseIO*, SystemViewBaseIO*> ends[] = {{sourceIO, destinationIO},
                                                                     {destinationIO, sourceIO}};
    // Each end is handled with the other as its partner, because either one or both may be
    // wildcards.
    for (const auto& [io, partner] : ends) {
        const IOValueType::Value type = io->valueType();
        if (!s_viewInstancesIsWildcard(type))
            continue;
        const IOValueType::Value partnerType = partner->valueType();
        // The links are fetched afresh for each end, so the second pass does not see those that
        // the first has already deleted.
        const QList<QPointer<SystemViewLink>> links = s_viewInstancesGuarded(view->getLinksForInstanceIO(io));
        // Going from last to first lets undo restore the links in their former order.
        for (auto it = links.crbegin(); it != links.crend(); ++it) {
            SystemViewLink* link = *it;
            if (link == nullptr)
                continue;
            // A single-mapping wildcard gives up each link it has, whatever the type at the other
            // end.
            bool remove = (type == IOValueType::WILDCARD_SINGLE_MAPPING);
            if (!remove) {
                const SystemViewBaseIO* other = (link->sourceIO() == io) ? link->destinationIO() : link->sourceIO();
                // On a plain wildcard, a link goes when its far end has the value type of the new
                // partner. With links to types P and Q and a new partner of type P, the P link is
                // deleted and the Q link stays. Impulsion and trigger partners remove nothing, so
                // several such links can exist side by side.
                remove = (other != nullptr) && (other->valueType() == partnerType)
                         && (partnerType != IOValueType::IMPULSION) && (partnerType != IOValueType::TRIGGER);
            }
            if (remove)
                _deleteLink(link);
        }
    }
    // The new link comes after the deletions, so that the wildcard has room for it when the
    // command runs.
    UndoRedo::instance().push(new CreateLinkCommand(view, source, sourceIO, destination, destinationIO));
    if (macroOpened)
        UndoRedo::instance().endMacro();
}

// Deletion -------------------------------------------------------------------

void SystemDocumentHandler::deleteInstance(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    _deleteInstance(instance, false);
}


// Deletes several instances as one undo step. With alreadyInMacro the caller has a macro open and
// remains responsible for closing it.
void SystemDocumentHandler::deleteInstances(const QList<SystemViewBaseInstance*>& instances, bool alreadyInMacro)
{
    if (instances.isEmpty())
        return;
    // A single instance gets the macro that _deleteInstance opens for itself, which nests if the
    // caller already has one. A lone null entry is ignored.
    if (instances.size() == 1) {
        if (instances.first() != nullptr)
            _deleteInstance(instances.first(), false);
        return;
    }
    // Deleting a group also removes instances inside it. If a group and its child are both listed,
    // the child's guard may be null when its turn comes.
    const QList<QPointer<SystemViewBaseInstance>> copy = s_viewInstancesGuarded(instances);
    if (!alreadyInMacro)
        UndoRedo::instance().beginMacro(tr("Delete instances"));
    for (SystemViewBaseInstance* instance : copy) {
        if (instance != nullptr)
            _deleteInstance(instance, true);
    }
    if (!alreadyInMacro)
        UndoRedo::instance().endMacro();
}


// Needs a macro even for one link, because _deleteLink can push up to three commands: the deletion
// and one data update for a tool at either end.
void SystemDocumentHandler::deleteLink(SystemViewLink* link)
{
    assert(link != nullptr && "link");
    UndoRedo::instance().beginMacro(tr("Delete link"));
    _deleteLink(link);
    UndoRedo::instance().endMacro();
}


void SystemDocumentHandler::deleteLinks(const QList<SystemViewLink*>& links)
{
    if (links.isEmpty())
        return;
    // One link goes through deleteLink, which gives the step its singular name and asserts that
    // the link is not null. Longer lists skip null entries.
    if (links.size() == 1) {
        deleteLink(links.first());
        return;
    }
    const QList<QPointer<SystemViewLink>> guarded = s_viewInstancesGuarded(links);
    UndoRedo::instance().beginMacro(tr("Delete links"));
    for (SystemViewLink* link : guarded) {
        if (link != nullptr)
            _deleteLink(link);
    }
    UndoRedo::instance().endMacro();
}


// Deletes a mixed selection as one undo step, links before instances. Instance deletion takes the
// remaining links along, so the chosen links are dealt with while their pointers are still valid.
void SystemDocumentHandler::deleteLinksAndInstances(const QList<SystemViewLink*>& links,
                                                    const QList<SystemViewBaseInstance*>& instances)
{
    if (links.isEmpty() && instances.isEmpty())
        return;
    if (instances.isEmpty()) {
        deleteLinks(links);
        return;
    }
    // No instances at all was handled above, so a total of 1 means one instance and no link.
    // _deleteInstance then opens its own macro; with one link and one instance the total is 2 and
    // the macro is opened here.
    const bool inMacro = (links.size() + instances.size()) > 1;
    if (inMacro)
        UndoRedo::instance().beginMacro(tr("Delete links and/or instances"));
    for (SystemViewLink* link : s_viewInstancesGuarded(links)) {
        if (link != nullptr)
            _deleteLink(link);
    }
    const QList<QPointer<SystemViewBaseInstance>> copy = s_viewInstancesGuarded(instances);
    for (SystemViewBaseInstance* instance : copy) {
        if (instance != nullptr)
            _deleteInstance(instance, inMacro);
    }
    if (inMacro)
        UndoRedo::instance().endMacro();
}


// Pushes everything needed to remove one instance: first its links, then what extensions add, and
// last the deletion itself. With inMacro the caller has a macro open; otherwise one is opened
// here. The instance must have a view and a parent group, and the view must allow its deletion.
void SystemDocumentHandler::_deleteInstance(SystemViewBaseInstance* instance, bool inMacro)
{
    assert(instance != nullptr && "instance");
    SystemView* view = instance->systemView();
    assert(view != nullptr && "systemView");
    assert(instance->parentGroup() != nullptr && "Instance is an orphan");
    assert(view->canDeleteInstance(instance) && "systemView->canDeleteInstance(instance)");

    if (!inMacro)
        UndoRedo::instance().beginMacro(tr("Delete instance and related links"));
    // Built first: the command saves the instance while it still has its links.
    auto* command = new DeleteInstanceCommand(instance);
    // Links of descendants are included, because a group takes its children with it and their
    // links must go as well.
    const QList<QPointer<SystemViewLink>> links =
        s_viewInstancesGuarded(view->getLinksForInstanceAndDescendants(instance));
    // Reverse order makes undo restore the links in their original order. The null test covers a
    // link that an earlier deletion has already taken away.
    for (auto it = links.crbegin(); it != links.crend(); ++it) {
        if (*it != nullptr)
            _deleteLink(*it);
    }
    // Extensions are called while the instance still exists but its links are gone. Their commands
    // come before the deletion, so undo brings the instance back first and then reverts theirs.
    s_viewInstancesOfferDeletionToExtensions(view, instance);
    UndoRedo::instance().push(command);
    if (!inMacro)
        UndoRedo::instance().endMacro();
}


// Pushes the deletion of a link, then an update for each tool whose data changed because of it.
// Callers hold a macro open, since otherwise these commands would be separate undo steps.
void SystemDocumentHandler::_deleteLink(SystemViewLink* link)
{
    assert(link != nullptr && "link");
    SystemViewBaseInstance* source = link->source();
    SystemViewBaseInstance* destination = link->destination();
    assert(source != nullptr && "source");
    assert(destination != nullptr && "destination");
    SystemView* view = source->systemView();
    assert(view != nullptr && "systemView");

    // Deleting a link may change a tool's data (the tool may drop the IO that served it).
    struct ToolEnd
    {
        QPointer<SystemViewBaseInstance> tool;
        std::optional<QJsonObject> data;
    };
    // The data of both ends is copied before the push, because the deletion itself may alter it.
    // An end that is not a tool has no value here and is passed over afterwards.
    const ToolEnd toolEnds[] = {{source, s_viewInstancesToolData(source)},
                                {destination, s_viewInstancesToolData(destination)}};

    UndoRedo::instance().push(new DeleteLinkCommand(view, link));

    for (const ToolEnd& end : toolEnds) {
        // The guard is null if the tool was destroyed while the link was being deleted.
        if (!end.data.has_value() || (end.tool == nullptr))
            continue;
        const std::optional<QJsonObject> now = s_viewInstancesToolData(end.tool);
        // Unchanged data needs no command. If a tool had two entries before and one after, the
        // command receives the object with two, so the step records what the tool held. False
        // marks this as the earlier data, whereas updateInstanceData passes true with data to set.
        if (now.has_value() && (*now != *end.data))
            UndoRedo::instance().push(new UpdateInstanceDataCommand(end.tool, *end.data, false));
    }
}

// Conversion -----------------------------------------------------------------

void SystemDocumentHandler::convertInstanceIntoContainer(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    SystemView* view = instance->systemView();
    assert(view != nullptr && "systemView");
    assert(instance->parentGroup() != nullptr && "Instance is an orphan");
    assert(view->canConvertInstanceIntoContainer(instance) && "systemView->canConvertInstanceIntoContainer(instance)");

    // The macro covers the removal of the links, the conversion and the new links, so one undo
    // restores the instance as it was.
    UndoRedo::instance().beginMacro(tr("Convert instance into container"));
    // The command is built before the loop below deletes the links, the same order as in
    // _deleteInstance.
    auto* command = new ConvertInstanceIntoContainerCommand(instance);

    // The links go with the instance; those between instances that stay are made again afterwards.
    QList<std::pair<ViewInstancesLinkEnd, ViewInstancesLinkEnd>> recorded;
    const QList<QPointer<SystemViewLink>> links =
        s_viewInstancesGuarded(view->getLinksForInstanceAndDescendants(instance));
    // Links are recorded and deleted from last to first. Links 1, 2, 3 are stored as 3, 2, 1, and
    // the later loop reads that list backwards, so they are made again as 1, 2, 3.
    for (auto it = links.crbegin(); it != links.crend(); ++it) {
        SystemViewLink* link = *it;
        if (link == nullptr)
            continue;
        // The ends are read before the deletion, because the link cannot be used afterwards.
        recorded.append({s_viewInstancesLinkEnd(link->source(), link->sourceIO()),
                         s_viewInstancesLinkEnd(link->destination(), link->destinationIO())});
        _deleteLink(link);
    }
    // The conversion offers extensions the same chance as a deletion, at the same point: after the
    // links and before the main command.
    s_viewInstancesOfferDeletionToExtensions(view, instance);
    UndoRedo::instance().push(command);

    for (auto it = recorded.crbegin(); it != recorded.crend(); ++it) {
        const auto& [sourceEnd, destinationEnd] = *it;
        // The instances are looked up again by UUID, since pointers from before the conversion may
        // be stale. A link with an end that no longer exists is dropped.
        SystemViewBaseInstance* source = view->getInstanceByUuid(sourceEnd.instanceUuid);
        SystemViewBaseInstance* destination = view->getInstanceByUuid(destinationEnd.instanceUuid);
        if ((source == nullptr) || (destination == nullptr))
            continue;
        // The IO is found by sub-type and name on the instance as it is now. If either end has no
        // such IO, the link is not made.
        SystemViewBaseIO* sourceIO = source->getIO(sourceEnd.subType, sourceEnd.ioName, true);
        SystemViewBaseIO* destinationIO = destination->getIO(destinationEnd.subType, destinationEnd.ioName, true);
        // createLink tests permission again, so a link that is not allowed after the conversion is
        // left out with a warning. Its own macro, if it opens one, nests in this one.
        if ((sourceIO != nullptr) && (destinationIO != nullptr))
            createLink(source, sourceIO, destination, destinationIO);
    }
    UndoRedo::instance().endMacro();
}

// Agent flag -----------------------------------------------------------------

void SystemDocumentHandler::updateInstanceIsAgent(SystemViewBaseInstance* instance, bool isAgent)
{
    assert(instance != nullptr && "instance");
    // This comes before the class test, so an instance of another kind that already has the
    // requested value returns without a warning.
    if (instance->isAgent() == isAgent)
        return;
    auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
    if (classInstance == nullptr) {
        qWarning() << "Only a class instance can set its isAgent flag";
        return;
    }
    SystemView* view = instance->systemView();
    assert(view != nullptr && "systemView");
    UndoRedo& stack = UndoRedo::instance();

    // Clearing the flag also deletes the splits of the instance, because a split joins a splitter
    // to an agent. With no splits, the macro holds just the flag command.
    if (!isAgent) {
        stack.beginMacro(tr("Untoggle instance is an agent"));
        // The splits are gathered first because _deleteLink changes the view's links, which must
        // not happen while the view's own list is being walked.
        QList<SystemViewLink*> touching;
        for (SystemViewLink* split : view->splits()) {
            if ((split->source() == instance) || (split->destination() == instance))
                touching.append(split);
        }
        for (SystemViewLink* split : s_viewInstancesGuarded(touching)) {
            if (split != nullptr)
                _deleteLink(split);
        }
        // The flag is cleared after the splits are gone, so undo makes the instance an agent again
        // before it restores them.
        stack.push(new UpdateInstanceIsAgentCommand(instance, false));
        stack.endMacro();
        return;
    }

    // Both conflicts are looked up before the first push, so they describe the name and the tree
    // as they were on entry.
    const bool nameConflict = instanceWithSameNameIsAlreadyAgent(instance).first;
    const auto [treeConflict, conflicting] = ancestorOrDescendantsIsAlreadyAgent(instance);
    bool macroOpened = false;
    Class* classObject = classInstance->classObject();
    // A name that gives no valid agent name is replaced by one generated from the class name.
    // Without a class object there is nothing to derive it from, and the name stays.
    if (view->generateValidAgentNameFromPreviousName(QString(), instance->name()).isEmpty()
        && (classObject != nullptr)) {
        stack.beginMacro(tr("Toggle instance is an agent"));
        macroOpened = true;
        const QString name = view->generateValidAgentNameFromPreviousName(QString(), classObject->name());
        qDebug() << "Agent instance has no name. Setting it to" << name;
        stack.push(new UpdateInstanceNameCommand(instance, name));
    }
    // When neither conflict nor renaming applies, the toggle remains a single command and no macro
    // is opened.
    if (nameConflict || treeConflict) {
        // The macro may already be open from the renaming above; opening a second one would leave
        // it unclosed, since endMacro() is called once at the end.
        if (!macroOpened) {
            stack.beginMacro(tr("Toggle instance is an agent"));
            macroOpened = true;
        }
        // The new name is generated from the instance's current name, which is already the
        // replacement if the step above pushed one.
        if (nameConflict)
            stack.push(new UpdateInstanceNameCommand(
                instance, view->generateValidAgentNameFromPreviousName(QString(), instance->name())));
        if (treeConflict) {
            for (SystemViewClassInstance* agent : conflicting) {
                assert(agent != nullptr && "agent");
                stack.push(new UpdateInstanceIsAgentCommand(agent, false));
            }
        }
    }
    // The flag is set last, after the name has been settled and the conflicting agents have given
    // up theirs. Undo therefore clears it before it reverts those changes.
    stack.push(new UpdateInstanceIsAgentCommand(instance, true));
    if (macroOpened)
        stack.endMacro();
}


// Finds the agents that stand in the way of making the instance an agent: its agent ancestor or,
// failing that, its agent descendants. The flag of the pair is true exactly when the list is not
// empty. An instance that is not a class instance has no conflicts.
std::pair<bool, QList<SystemViewClassInstance*>> SystemDocumentHandler::ancestorOrDescendantsIsAlreadyAgent(
    SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
    if (classInstance == nullptr)
        return {false, {}};
    // An agent ancestor ends the search, so the descendants are not examined and the list then
    // holds one entry.
    if (auto* ancestor = qobject_cast<SystemViewClassInstance*>(classInstance->getAgentAncestor()))
        return {true, {ancestor}};
    const QList<SystemViewClassInstance*> descendants = classInstance->getAgentDescendants();
    if (!descendants.isEmpty())
        return {true, descendants};
    return {false, {}};
}


// Looks for another agent in the same view under the instance's name. The pair is either true with
// that agent or false with null.
std::pair<bool, SystemViewClassInstance*> SystemDocumentHandler::instanceWithSameNameIsAlreadyAgent(
    SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    if (qobject_cast<SystemViewClassInstance*>(instance) == nullptr)
        return {false, nullptr};
    SystemView* view = instance->systemView();
    assert(view != nullptr && "systemView");
    SystemViewClassInstance* agent = view->getAgentByName(instance->name());
    // The lookup may return the instance itself when it is already an agent, which is no conflict.
    if ((agent != nullptr) && (agent != instance))
        return {true, agent};
    return {false, nullptr};
}

// Drops and pastes -----------------------------------------------------------

CreateInstancesFromDragNDropInfo SystemDocumentHandler::getCreateInstancesFromDragNDropInfo(
    SystemView* view, const QJsonArray& items) const
{
    // This just reads the items and changes nothing, so it can be called ahead of a drop. An empty
    // array gives the default result without needing a view.
    CreateInstancesFromDragNDropInfo info;
    if (items.isEmpty())
        return info;
    assert(view != nullptr && "systemView");
    assert(_document != nullptr && "document");
    Library* library = _document->library();

    // It stays null outside pattern views, which switches off the test for recursive patterns in
    // the loop.
    Class* patternClass = nullptr;
    if (view->isPatternView()) {
        SystemViewClassPatternRootInstance* patternRoot = view->patternRootInstance();
        assert(patternRoot != nullptr && "_patternRootInstance");
        patternClass = patternRoot->classObject();
        assert(patternClass != nullptr && "patternRootClass");
    }

    for (const QJsonValue& item : items) {
        if (!item.isObject())
            continue;
        // Each object counts, including tools and classes that the library does not know; items
        // that are not objects do not.
        ++info.instancesCount;
        const QJsonValue classValue = item.toObject().value(QStringLiteral("class"));
        if (!classValue.isString())
            continue;
        // The UUID is trimmed here in the same way as in createInstancesFromDragNDrop, so both
        // find the same class.
        Class* classObject = library->getClassWithUUID(classValue.toString().trimmed());
        if (classObject == nullptr)
            continue;
        // Also refused: a pattern that would nest deeper than the reader accepts.
        if ((patternClass != nullptr) && classObject->hasPattern() && !view->canAddInstanceOfClass(classObject))
            info.createsRecursivePattern = true;
        if (classObject->instanceIsAgentByDefault()) {
            info.containsAgentInstances = true;
            // A class that makes agents and cannot change that is a pure agent. One is enough for
            // the refusal in createInstancesFromDragNDrop, so the scan stops here and the count
            // covers the items read so far.
            if (!classObject->instanceCanChangeIsAgent()) {
                info.containsPureAgentInstances = true;
                return info;
            }
        }
    }
    return info;
}


// Creates the dropped items as one undo step and returns the zoom factor with the area they cover
// in system coordinates. A zoom of 0 with an empty rectangle means that nothing was created.
std::pair<double, QRectF> SystemDocumentHandler::createInstancesFromDragNDrop(SystemView* view,
                                                                              SystemViewBaseGroupInstance* parentGroup,
                                                                              const QPointF& position,
                                                                              const QJsonArray& items)
{
    assert(_document != nullptr && "document");
    assert(view != nullptr && "systemView");
    assert(parentGroup != nullptr && "parentGroup");
    if (items.isEmpty())
        return {0, QRectF()};

    // The items all go directly into the parent group, so one extra level is enough for the test.
    if (s_viewInstancesTooDeep(parentGroup, 1, "drop instances"))
        return {0, QRectF()};
    const CreateInstancesFromDragNDropInfo info = getCreateInstancesFromDragNDropInfo(view, items);
    // A pure agent cannot give up its flag, so the parent side has to make room. If it cannot, the
    // whole drop is refused before the macro opens.
    if (info.containsPureAgentInstances && !parentGroup->canHaveAgentInstances()) {
        qWarning() << "Can not add pure agent instances to" << parentGroup
                   << "because it (or one of its ancestor) can't switch its isAgent flag";
        return {0, QRectF()};
    }

    QRandomGenerator64* generator = QRandomGenerator64::global();
    assert(generator != nullptr && "randomGenerator");
    UndoRedo::instance().beginMacro(tr("Create multiple instances from drag-n-drop"));

    // The enclosing agent is cleared once for the whole drop, ahead of the loop. The creations
    // that follow then find no agent above them to clear.
    if (info.containsAgentInstances) {
        if (SystemViewBaseGroupInstance* agent = s_viewInstancesEnclosingAgent(parentGroup))
            updateInstanceIsAgent(agent, false);
    }

    QList<QString> created;
    bool first = true;
    for (const QJsonValue& item : items) {
        if (!item.isObject())
            continue;
        QPointF point = position;
        // The first object lands exactly on the drop point and later ones are scattered around it
        // so that they do not cover each other. For a drop at (100, 200), the next has x from 75
        // to below 125 and y from 175 to below 225.
        if (!first) {
            // The two draws are separate statements because C++ does not fix the order in which
            // function arguments are evaluated.
            const double dx = s_viewInstancesDropOffset(generator);
            const double dy = s_viewInstancesDropOffset(generator);
            point += QPointF(dx, dy);
        }
        first = false;

        const QJsonObject object = item.toObject();
        QString uuid;
        // An object with both keys is treated as a class. A malformed item is skipped with a
        // warning and the rest of the drop goes on.
        if (object.contains(QStringLiteral("class"))) {
            const QJsonValue value = object.value(QStringLiteral("class"));
            if (!value.isString()) {
                qWarning() << "Invalid JSON to create a systemview class instance, 'class' must be a string";
                continue;
            }
            const QString classUuid = value.toString().trimmed();
            if (classUuid.isEmpty()) {
                qWarning() << "Can not create a systemview class instance, 'class' is empty";
                continue;
            }
            // A UUID unknown to the library leaves uuid empty, so the item is passed over without
            // a message.
            if (Class* classObject = _document->library()->getClassWithUUID(classUuid))
                uuid = createInstanceFromClass(view, parentGroup, point, false, classObject, classObject->color(),
                                               classObject->icon(), classObject->defaultInstanceName(),
                                               classObject->instanceIsAgentByDefault());
        } else if (object.contains(QStringLiteral("tool"))) {
            const QJsonValue value = object.value(QStringLiteral("tool"));
            if (!value.isString()) {
                qWarning() << "Invalid JSON to create a systemview tool instance, 'tool' must be a string";
                continue;
            }
            const QString toolUuid = value.toString().trimmed();
            if (toolUuid.isEmpty()) {
                qWarning() << "Can not create a systemview tool instance, 'tool' is empty";
                continue;
            }
            // Missing data, or data that is not an object, leaves this empty, and the tool is
            // still created with it.
            QJsonObject data;
            if (object.contains(QStringLiteral("data"))) {
                const QJsonValue dataValue = object.value(QStringLiteral("data"));
                if (dataValue.isObject())
                    data = dataValue.toObject();
                else
                    qWarning() << "'data' must be an object";
            }
            if (BaseTarnelSystemViewToolPlugin* plugin = PluginManager::instance().getSystemViewToolPlugin(toolUuid))
                uuid = createInstanceFromPlugin(view, parentGroup, point, false, plugin, false, data);
        }
        // The list holds just what was really created; it decides below between keeping the step
        // and taking it back.
        if (!uuid.isEmpty())
            created.append(uuid);
    }
    UndoRedo::instance().endMacro();

    // The macro has to be closed before this test, since undo acts on finished steps. Taking it
    // back also returns the agent flag to an enclosing agent cleared above.
    if (created.isEmpty()) {
        // A drop that created nothing leaves no step (and takes back what it changed on the way).
        UndoRedo::instance().undoAndRemoveLastCommand();
        return {0, QRectF()};
    }
    QList<SystemViewBaseInstance*> instances;
    for (const QString& uuid : std::as_const(created)) {
        // The creation methods return UUIDs, so the instances are fetched from the view here to
        // compute their common bounding box.
        if (SystemViewBaseInstance* instance = view->getInstanceByUuid(uuid))
            instances.append(instance);
    }
    return s_viewInstancesResult(parentGroup, SystemViewBaseInstance::computeBoundingBox(instances));
}


// Pastes instances and their links as one undo step and returns the zoom factor with the pasted
// area in system coordinates. Whatever could refuse the paste is tested before the macro opens, so
// a refusal leaves no trace on the stack.
std::pair<double, QRectF> SystemDocumentHandler::createLinksAndInstancesFromJson(
    SystemView* view, SystemViewBaseGroupInstance* parentGroup, const QPointF& position, const QJsonObject& json)
{
    assert(_document != nullptr && "document");
    assert(view != nullptr && "systemView");
    assert(parentGroup != nullptr && "parentGroup");
    if (json.isEmpty() || !json.contains(SystemView::JSON_KEY_CHILDREN))
        return {0, QRectF()};

    // The pasted JSON is first adapted to this document and view. From here on the adapted version
    // is used, and it may have become empty.
    const SystemViewJsonFixResult fixed =
        SystemDocumentHelpers::fixSystemViewCopyPasteJson(_document, view, json, nullptr, QString());
    if (fixed.json.isEmpty() || !fixed.json.contains(SystemView::JSON_KEY_CHILDREN))
        return {0, QRectF()};
    const QJsonValue childrenValue = fixed.json.value(SystemView::JSON_KEY_CHILDREN);
    if (!childrenValue.isArray()) {
        qWarning() << "Invalid JSON" << SystemView::JSON_KEY_CHILDREN << "must be an array";
        return {0, QRectF()};
    }
    const QJsonArray children = childrenValue.toArray();
    if (children.isEmpty())
        return {0, QRectF()};
    // Pasted groups bring their own children, so the full depth of the array counts. Under a
    // parent at depth 3, an array two levels deep is compared with the limit as 5.
    if (s_viewInstancesTooDeep(parentGroup, s_viewInstancesJsonDepth(children), "paste"))
        return {0, QRectF()};

    UndoRedo& stack = UndoRedo::instance();
    stack.beginMacro(tr("Create instances and links from JSON"));
    // The enclosing agent gives up its flag before the instances appear, so that a pasted agent
    // does not end up inside another one.
    if (fixed.containsAgent) {
        if (SystemViewBaseGroupInstance* agent = parentGroup->getSelfIfAgentOrAgentAncestor())
            updateInstanceIsAgent(agent, false);
    }

    // Not obsolete (the array is not empty): the stack keeps it and it can be read after the push.
    auto* command = new CreateInstancesFromJsonCommand(view, parentGroup, position, children, false);
    assert(command != nullptr && "createInstanceCommand");
    stack.push(command);
    const QRectF area = command->geometry();
    const QList<QString> uuids = command->instancesUuids();

    // Links come after the instances because they connect instances that must already exist. If
    // the value is not an array, a warning is given and the instances are still pasted.
    if (fixed.json.contains(SystemView::JSON_KEY_LINKS)) {
        const QJsonValue linksValue = fixed.json.value(SystemView::JSON_KEY_LINKS);
        if (!linksValue.isArray())
            qWarning() << "Invalid JSON" << SystemView::JSON_KEY_LINKS << "must be an array";
        else if (!linksValue.toArray().isEmpty())
            stack.push(new CreateLinksFromJsonCommand(view, linksValue.toArray()));
    }
    // This follows the links, so the command runs on instances that are already connected.
    if (!uuids.isEmpty())
        stack.push(new PostPasteInstancesCommand(view, uuids));
    stack.endMacro();
    return s_viewInstancesResult(parentGroup, area);
}


void SystemDocumentHandler::deleteEncounteredAgentInfo(SystemViewClassInstance* instance,
                                                       EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                                       EncounteredAgentInfo* encounteredAgentInfo)
{
    assert(instance != nullptr && "instance");
    assert(encounteredAgentsOnHost != nullptr && "encounteredAgentsOnHost");
    assert(encounteredAgentInfo != nullptr && "encounteredAgentInfo");
    // The entries are counted before anything is deleted. A count of 1 means the host would be
    // left with none, so it is removed too, in the same macro; with 2 or more, one command is
    // enough.
    const bool lastOfItsGroup = encounteredAgentsOnHost->encounteredAgentsInfoAsReference().count() == 1;
    if (lastOfItsGroup)
        UndoRedo::instance().beginMacro(tr("Delete EncounteredAgentsOnHost with his EncounteredAgentInfo"));
    // The agent's entry goes before its host, so undo restores the host first and then the entry
    // that belongs to it.
    UndoRedo::instance().push(new DeleteEncounteredAgentInfo(instance, encounteredAgentsOnHost, encounteredAgentInfo));
    if (lastOfItsGroup) {
        UndoRedo::instance().push(new DeleteEncounteredAgentsOnHost(instance, encounteredAgentsOnHost));
        UndoRedo::instance().endMacro();
    }
}
