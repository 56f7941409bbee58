// Selection, navigation, zoom, palettes and the edits of instances already on the canvas.

#include "systemviewmanager.h"

#include <QDebug>

#include <cassert>
#include <limits>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedextensions.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/plugins/basetarnelsystemviewtoolplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>

namespace {

// Shown when a class instance has no class plugin, or when its plugin allows a palette but gives
// no valid URL of its own.
const QUrl s_systemviewmanagerselection_defaultClassPalette(
    QStringLiteral("qrc:/qml/Tarnel/SystemView/DefaultClassInstancePaletteItem.qml"));
const QUrl s_systemviewmanagerselection_classViewItem(
    QStringLiteral("qrc:/qml/Tarnel/SystemView/ClassInstanceViewItem.qml"));
const QUrl s_systemviewmanagerselection_missingToolViewItem(
    QStringLiteral("qrc:/qml/Tarnel/SystemView/SystemViewItemFallback_MissingToolPlugin.qml"));
const QUrl s_systemviewmanagerselection_unsupportedViewItem(
    QStringLiteral("qrc:/qml/Tarnel/SystemView/SystemViewItemFallback_UnsupportedType.qml"));

/// The tool UUID of a tool or group tool instance, empty for any other instance.
QString systemviewmanagerselection_toolUuid(SystemViewBaseInstance* instance)
{
    // Both casts yield null for a null pointer, so a null instance falls through to the empty
    // string as well.
    if (auto* tool = qobject_cast<SystemViewToolInstance*>(instance))
        return tool->toolUuid();
    if (auto* groupTool = qobject_cast<SystemViewGroupToolInstance*>(instance))
        return groupTool->toolUuid();
    return QString();
}

/// Emptied of line breaks, tabs and surrounding blanks: what an agent name may start from.
QString systemviewmanagerselection_cleanAgentName(const QString& value)
{
    QString cleaned = value;
    cleaned.replace(QLatin1Char('\n'), QLatin1Char(' '));
    cleaned.replace(QLatin1Char('\r'), QLatin1Char(' '));
    cleaned.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Blanks at both ends go and each inner run of blanks shrinks to one space: " Robot \n\t2 "
    // becomes "Robot 2". Input made of blanks alone becomes empty, which updateInstanceName()
    // relies on to refuse it.
    return cleaned.simplified();
}

} // namespace


// Routing -------------------------------------------------------------------------------

FullSystemViewInteractionContext* SystemViewManager::_contextOfInstance(SystemViewBaseInstance* instance)
{
    // The asserts are compiled out under NDEBUG, so it is up to the caller to pass a non-null
    // instance that already belongs to a view.
    assert(instance != nullptr && "instance");
    SystemView* systemView = instance->systemView();
    assert(systemView != nullptr && "systemView");
    // Creates the context if the view has none yet, so calls that start from an instance get one
    // even before any other code has asked for it. _contextForCommand() differs here: it looks up
    // and never creates.
    return _getOrCreateContextForSystemView(systemView);
}

// Picks the target of a command that may or may not name a view: a null view means the focus
// window, any other view must already have a context. The result is null, after a warning, when
// there is no target, so callers must test it. The command text serves the warning only.
FullSystemViewInteractionContext* SystemViewManager::_contextForCommand(SystemView* systemView, const char* command)
{
    if (systemView == nullptr)
        return _focusContextForCommand(command);
    // A lookup without creation: a command for a view that has no context is reported and dropped,
    // rather than sent to a new context made just for it.
    FullSystemViewInteractionContext* context = _getContextForSystemView(systemView);
    if (context == nullptr)
        qWarning() << Q_FUNC_INFO << "warning: System view" << systemView
                   << "does not have an interaction context, cannot excute" << command << "command";
    return context;
}

FullSystemViewInteractionContext* SystemViewManager::_focusContextForCommand(const char* command)
{
    if (_focusWindowInteractionContext == nullptr)
        qWarning().noquote() << Q_FUNC_INFO
                             << "warning: Focus window does not have an interaction context, cannot excute" << command
                             << "command";
    return _focusWindowInteractionContext;
}


// Selection -----------------------------------------------------------------------------

void SystemViewManager::selectInstance(SystemViewBaseInstance* instance, bool multiSelection)
{
    // The manager keeps no selection of its own in these methods. Each one finds the context of
    // the instance's view and passes the call on, so the views are handled independently of each
    // other.
    _contextOfInstance(instance)->selectInstance(instance, multiSelection);
}

void SystemViewManager::switchInstanceSelection(SystemViewBaseInstance* instance, bool multiSelection)
{
    _contextOfInstance(instance)->switchInstanceSelection(instance, multiSelection);
}

void SystemViewManager::switchLinkSelection(SystemViewBaseLink* link, bool multiSelection)
{
    assert(link != nullptr && "link");
    // The context is found through the link's source instance, so the source must be set and
    // belong to a view.
    _contextOfInstance(link->source())->switchLinkSelection(link, multiSelection);
}

void SystemViewManager::selectLinkChain(SystemViewBaseLink* link, bool multiSelection)
{
    assert(link != nullptr && "link");
    _contextOfInstance(link->source())->selectLinkChain(link, multiSelection);
}

void SystemViewManager::unselectAll(SystemView* systemView)
{
    assert(systemView != nullptr && "systemView");
    _getOrCreateContextForSystemView(systemView)->unselectAll();
}

// The instance only tells which view is meant: everything selected in that view is unselected, not
// just this instance.
void SystemViewManager::unselectAll(SystemViewBaseInstance* instance)
{
    _contextOfInstance(instance)->unselectAll();
}

void SystemViewManager::unselectAllInAllViews()
{
    // The loop runs over a separate list of the contexts, so it stays valid even if unselecting
    // leads to a change in _contextsByView.
    const QList<FullSystemViewInteractionContext*> contexts = _contextsByView.values();
    for (FullSystemViewInteractionContext* context : contexts)
        context->unselectAll();
}

// Start, update and finish each look up the context anew from the root they are given. One gesture
// must therefore name a root of the same view in all three calls, or its steps would land in
// different contexts.
void SystemViewManager::startRubberBandSelection(SystemViewRootInstance* systemViewRoot)
{
    _contextOfInstance(systemViewRoot)->startRubberBandSelection();
}

void SystemViewManager::updateRubberBandSelection(SystemViewRootInstance* systemViewRoot, QQuickItem* qmlRootItem,
                                                  const QRectF& qmlArea)
{
    _contextOfInstance(systemViewRoot)->updateRubberBandSelection(systemViewRoot, qmlRootItem, qmlArea);
}

void SystemViewManager::finishRubberBandSelection(SystemViewRootInstance* systemViewRoot)
{
    _contextOfInstance(systemViewRoot)->finishRubberBandSelection();
}


// Drag, resize and fit -------------------------------------------------------------------

void SystemViewManager::startDragInstance(SystemViewBaseInstance* instance)
{
    // A drag follows the same pattern as the rubber band: start, any number of moves, then finish,
    // all with an instance of the same view so that they reach the same context. raiseInstance()
    // depends on this, as it asks that context whether a running drag records the instance.
    _contextOfInstance(instance)->startDragInstance(instance);
}

void SystemViewManager::dragInstance(SystemViewBaseInstance* instance, double dx, double dy)
{
    _contextOfInstance(instance)->dragInstance(instance, dx, dy);
}

void SystemViewManager::finishDragInstance(SystemViewBaseInstance* instance)
{
    _contextOfInstance(instance)->finishDragInstance(instance);
}

void SystemViewManager::startResizeInstance(SystemViewBaseInstance* instance, QQuickItem::TransformOrigin origin)
{
    // The origin is handed over again at each step of the resize, and the manager does not
    // remember it between calls. The caller has to keep it the same from start to finish.
    _contextOfInstance(instance)->startResizeInstance(instance, origin);
}

void SystemViewManager::resizeInstance(SystemViewBaseInstance* instance, QQuickItem::TransformOrigin origin, double x,
                                       double y, double width, double height)
{
    _contextOfInstance(instance)->resizeInstance(instance, origin, x, y, width, height);
}

void SystemViewManager::finishResizeInstance(SystemViewBaseInstance* instance, QQuickItem::TransformOrigin origin)
{
    _contextOfInstance(instance)->finishResizeInstance(instance, origin);
}

void SystemViewManager::fitInstanceToContent(SystemViewBaseInstance* instance)
{
    _contextOfInstance(instance)->fitInstanceToContent(instance);
}

// Viewport, z order and lock -------------------------------------------------------------

void SystemViewManager::fitViewportToInstance(SystemViewBaseInstance* instance)
{
    _contextOfInstance(instance)->fitViewportToInstance(instance);
}

void SystemViewManager::ensureInstanceIsVisible(SystemViewBaseInstance* instance)
{
    _contextOfInstance(instance)->ensureInstanceIsVisible(instance);
}

void SystemViewManager::raiseInstance(SystemViewBaseInstance* instance, double targetZ)
{
    assert(instance != nullptr && "instance");
    // A locked instance keeps its z, and the request is dropped without a warning.
    if (instance->locked())
        return;
    // Raised by its drag or its resize: the gesture's one undo step gives back the z too.
    const FullSystemViewInteractionContext* context = _contextOfInstance(instance);
    if (context->dragRecordsInstance(instance) || context->resizeRecordsInstance(instance)) {
        // Set directly on the instance. Going through the document handler here would record a
        // second edit beside the one of the gesture.
        instance->setz(targetZ);
        return;
    }
    // No gesture is recording the instance, so the document handler has to record the new z.
    SystemDocumentHandler::instance().updateInstanceZ(instance, targetZ);
}

bool SystemViewManager::isOverlappedBySiblings(SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    // A plain question to the instance. It needs no context and so creates none.
    return instance->isOverlappedBySiblings();
}

void SystemViewManager::lockInstance(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    // An instance that cannot be locked is left alone entirely: it also stays in the selection.
    if (!instance->canBeLocked())
        return;
    FullSystemViewInteractionContext* context = _contextOfInstance(instance);
    // This comes before the test of locked(), so a call for an instance that is locked already
    // still takes it out of the selection, yet makes no new edit in the document.
    if (context->instancesAsReference().contains(instance))
        context->unselectInstance(instance, true);
    if (!instance->locked())
        SystemDocumentHandler::instance().updateInstanceLocked(instance, true);
}

void SystemViewManager::unlockInstance(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    // canBeLocked() is not asked here, so an instance that is locked can be unlocked even if it
    // could not be locked again. Unlocking does not put it back into the selection.
    if (instance->locked())
        SystemDocumentHandler::instance().updateInstanceLocked(instance, false);
}


// Undoable edits --------------------------------------------------------------------------

void SystemViewManager::updateInstanceColor(SystemViewBaseInstance* instance, SystemDocumentColor::Value color)
{
    assert(instance != nullptr && "instance");
    // Colour, icon and comment go straight to the document handler. No interaction context is
    // involved, and unlike in updateInstanceName() the new value is not compared with the present
    // one first.
    SystemDocumentHandler::instance().updateInstanceColor(instance, color);
}

void SystemViewManager::updateInstanceIcon(SystemViewBaseInstance* instance, SystemDocumentIcon::Value icon)
{
    assert(instance != nullptr && "instance");
    SystemDocumentHandler::instance().updateInstanceIcon(instance, icon);
}

void SystemViewManager::updateInstanceComment(SystemViewBaseInstance* instance, const QString& comment)
{
    assert(instance != nullptr && "instance");
    SystemDocumentHandler::instance().updateInstanceComment(instance, comment);
}

void SystemViewManager::updateInstanceSimulationDuration(SystemViewBaseInstance* instance,
                                                         const QString& durationStr)
{
    assert(instance != nullptr && "instance");
    // The text is turned into a number of milliseconds before the edit, so the handler receives an
    // int and never sees the text as typed.
    SystemDocumentHandler::instance().updateInstanceSimulationDuration(
        instance, static_cast<int>(TarnelUtils::durationStringToMs(durationStr)));
}

void SystemViewManager::updateInstanceName(SystemViewBaseInstance* instance, const QString& value)
{
    assert(instance != nullptr && "instance");
    // Leaves early on an unchanged name, before an agent's own name could be run through the name
    // generator and come back altered.
    if (value == instance->name())
        return;
    // Only agents have their names cleaned and made valid. For any other instance the text is
    // taken exactly as typed, and an empty one is accepted.
    const bool isAgent = instance->isAgent();
    // Line breaks and tabs alone would pass as a name and then make no valid agent name.
    const QString candidate = isAgent ? systemviewmanagerselection_cleanAgentName(value) : value;
    // Keeps the old name when nothing usable was typed for an agent.
    if (isAgent && candidate.isEmpty())
        return;
    SystemView* systemView = instance->systemView();
    if (systemView == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: Instance" << instance << "does not have a system view";
        return;
    }
    // The view generates the name because the instance alone cannot tell which agent names are
    // valid in it. The generator gets the old name along with the cleaned one.
    const QString newName =
        isAgent ? systemView->generateValidAgentNameFromPreviousName(instance->name(), candidate) : candidate;
    // Compared a second time because cleaning can undo the difference. For an agent "Robot", the
    // input "Robot " passes the first test and is cleaned to "Robot"; if the generator returns
    // that same name, no edit is made.
    if (newName != instance->name())
        SystemDocumentHandler::instance().updateInstanceName(instance, newName);
}

void SystemViewManager::convertIntoContainer(SystemViewBaseInstance* instance)
{
    FullSystemViewInteractionContext* context = _contextOfInstance(instance);
    // Filled by the view with the reasons for a refusal, which the signal then carries to whoever
    // listens to this view's context.
    CanNotConvertSystemViewInstanceIntoContainer::Flags flags;
    // The view is asked before the document is touched, so a refused conversion leaves the
    // document as it was.
    if (instance->systemView()->canConvertInstanceIntoContainer(instance, &flags))
        SystemDocumentHandler::instance().convertInstanceIntoContainer(instance);
    else
        Q_EMIT context->canNotConvertInstanceIntoContainer(flags);
}

// Refuses in two ways. Locked instances and those that belong to a pattern are skipped silently,
// while a refusal by the view is announced with its reasons through the context's signal.
void SystemViewManager::deleteInstance(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    // Tested before the context is fetched, so a call that is ignored here does not create one as
    // a side effect.
    if (instance->locked() || instance->isInPatternInstance() || instance->isPatternRoot())
        return;
    FullSystemViewInteractionContext* context = _contextOfInstance(instance);
    CanNotDeleteSystemViewInstance::Flags flags;
    if (instance->systemView()->canDeleteInstance(instance, &flags))
        SystemDocumentHandler::instance().deleteInstance(instance);
    else
        Q_EMIT context->canNotDeleteInstance(flags);
}

// With a view, deletes what is selected there; with null, what is selected in the focus window. A
// view without a context is not replaced by the focus window: the call ends with a warning, so it
// cannot delete a selection in some other view.
void SystemViewManager::deleteSelection(SystemView* systemView)
{
    FullSystemViewInteractionContext* context = nullptr;
    if (systemView != nullptr) {
        context = _getContextForSystemView(systemView);
        if (context == nullptr)
            qWarning() << Q_FUNC_INFO
                       << "warning: System view does not have an interaction context, cannot delete selection";
    } else {
        context = _focusWindowInteractionContext;
        if (context == nullptr)
            qWarning() << Q_FUNC_INFO
                       << "warning: Focus window does not have an interaction context, cannot delete selection";
    }
    if (context != nullptr)
        context->deleteSelection();
}

void SystemViewManager::deleteSelection(SystemViewInteractionContext* context)
{
    // The caller names the context itself, so there is no lookup and no fallback to the focus
    // window. It must be a full context: for null or any other kind the cast yields null and the
    // assert fires.
    auto* fullContext = qobject_cast<FullSystemViewInteractionContext*>(context);
    assert(fullContext != nullptr && "context");
    fullContext->deleteSelection();
}


// Navigation and zoom -----------------------------------------------------------------------

void SystemViewManager::left(SystemView* systemView)
{
    // The four directions work alike: they resolve the target, then emit the context's signal of
    // the same name. Nothing moves here, the reaction is up to whoever is connected to that
    // context.
    if (FullSystemViewInteractionContext* context = _contextForCommand(systemView, "left()"))
        Q_EMIT context->left();
}

void SystemViewManager::right(SystemView* systemView)
{
    if (FullSystemViewInteractionContext* context = _contextForCommand(systemView, "right()"))
        Q_EMIT context->right();
}

void SystemViewManager::up(SystemView* systemView)
{
    if (FullSystemViewInteractionContext* context = _contextForCommand(systemView, "up()"))
        Q_EMIT context->up();
}

void SystemViewManager::down(SystemView* systemView)
{
    if (FullSystemViewInteractionContext* context = _contextForCommand(systemView, "down()"))
        Q_EMIT context->down();
}

void SystemViewManager::zoomIn()
{
    // Zooming takes no view, so it reaches the focus window alone. Without one the call only
    // leaves a warning.
    if (FullSystemViewInteractionContext* context = _focusContextForCommand("zoomIn()"))
        Q_EMIT context->zoomIn();
}

void SystemViewManager::zoomOut()
{
    if (FullSystemViewInteractionContext* context = _focusContextForCommand("zoomOut()"))
        Q_EMIT context->zoomOut();
}

void SystemViewManager::resetZoom()
{
    if (FullSystemViewInteractionContext* context = _focusContextForCommand("resetZoom()"))
        Q_EMIT context->resetZoom();
}

void SystemViewManager::fitAllInView(double percentage)
{
    // The focus window's view; else the current view, which a window without the focus
    // (no window manager, a window not yet activated) may show; else the first window
    // that comes to show the current view does it.
    FullSystemViewInteractionContext* context = _focusWindowInteractionContext;
    if (context == nullptr) {
        // There may be no document, or a document without a current view. Both end in the pending
        // branch below.
        SystemDocument* document = SystemDocumentHandler::instance().document();
        SystemView* current = (document != nullptr) ? document->currentSystemView() : nullptr;
        // A context alone does not prove that a window shows the view, since _contextOfInstance()
        // creates contexts on demand. Hence the additional look into _windowsByView.
        if (current != nullptr && _windowsByView.contains(current))
            context = _getContextForSystemView(current);
    }
    if (context == nullptr) {
        qInfo() << Q_FUNC_INFO << "no window shows the current view yet: it is fitted once one does";
        // Holds one request only. A call with 0.8 followed by one with 0.9, both before a window
        // is there, leaves 0.9 waiting.
        _pendingFitPercentage = percentage;
        return;
    }
    // NaN stands for "nothing waiting". It is set before the signal goes out, so an older request
    // cannot be carried out later and override this fit. As NaN compares unequal even to itself,
    // code that reads the field has to test it with an isnan function, not with ==.
    _pendingFitPercentage = std::numeric_limits<double>::quiet_NaN();
    Q_EMIT context->fitAllInView(percentage);
}


// Palettes and extension windows ------------------------------------------------------------

void SystemViewManager::openPalette(SystemViewBaseInstance* instance)
{
    _contextOfInstance(instance)->openPalette(instance);
}

void SystemViewManager::closePalette(SystemViewBaseInstance* instance)
{
    _contextOfInstance(instance)->closePalette(instance);
}

void SystemViewManager::closeAllPalettes(SystemView* systemView)
{
    assert(systemView != nullptr && "systemView");
    // Creates a context if the view has none, in which case there is nothing to close yet.
    _getOrCreateContextForSystemView(systemView)->closeAllPalettes();
}

// An empty URL means that the instance has no palette to open. The extra argument does not affect
// the result: a QML binding that passes a changing value there is evaluated again when that value
// changes.
QUrl SystemViewManager::getInstancePaletteUrl(SystemViewBaseInstance* instance,
                                              const QVariant& qmlExtraFlagToForceUpdate) const
{
    Q_UNUSED(qmlExtraFlagToForceUpdate)
    assert(instance != nullptr && "instance");
    const PluginManager& plugins = PluginManager::instance();
    if (auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance)) {
        Class* classObject = classInstance->classObject();
        assert(classObject != nullptr && "classObject");
        // Three outcomes: a plugin that forbids the palette ends the search with an empty URL, one
        // with a valid URL wins, and one that allows a palette without a valid URL falls through
        // to the default, just as if there were no plugin.
        if (TarnelSystemViewClassPlugin* plugin = plugins.getSystemViewClassPlugin(classObject->uuid())) {
            if (!plugin->canOpenPalette())
                return QUrl();
            if (plugin->paletteUrl().isValid())
                return plugin->paletteUrl();
        }
        return s_systemviewmanagerselection_defaultClassPalette;
    }
    const QString toolUuid = systemviewmanagerselection_toolUuid(instance);
    if (toolUuid.isEmpty())
        return QUrl();
    BaseTarnelSystemViewToolPlugin* plugin = plugins.getSystemViewToolPlugin(toolUuid);
    // Tools have no default palette. Without a plugin, or with one that forbids it, the URL is
    // empty; otherwise the plugin's URL is returned without a validity test.
    return ((plugin != nullptr) && plugin->canOpenPalette()) ? plugin->paletteUrl() : QUrl();
}

// Unlike the palette lookup, this one has a fallback on every path, so the canvas gets an item to
// load whatever plugins are present.
QUrl SystemViewManager::getInstanceViewUrl(SystemViewBaseInstance* instance,
                                           const QVariant& qmlExtraFlagToForceUpdate) const
{
    Q_UNUSED(qmlExtraFlagToForceUpdate)
    assert(instance != nullptr && "instance");
    const PluginManager& plugins = PluginManager::instance();
    if (auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance)) {
        Class* classObject = classInstance->classObject();
        // A class instance without its class object is tolerated here and shown with the standard
        // item, whereas getInstancePaletteUrl() asserts that the class is there.
        TarnelSystemViewClassPlugin* plugin =
            (classObject != nullptr) ? plugins.getSystemViewClassPlugin(classObject->uuid()) : nullptr;
        if ((plugin != nullptr) && plugin->systemViewItemUrl().isValid())
            return plugin->systemViewItemUrl();
        return s_systemviewmanagerselection_classViewItem;
    }
    const QString toolUuid = systemviewmanagerselection_toolUuid(instance);
    if (!toolUuid.isEmpty()) {
        BaseTarnelSystemViewToolPlugin* plugin = plugins.getSystemViewToolPlugin(toolUuid);
        if ((plugin != nullptr) && plugin->systemViewItemUrl().isValid())
            return plugin->systemViewItemUrl();
    }
    // Reached when the UUID is empty, no plugin is found, or the plugin gives no valid URL. A tool
    // instance then gets the item for a missing plugin, and what is not a tool instance gets the
    // one for an unsupported type.
    if (qobject_cast<SystemViewToolInstance*>(instance) != nullptr)
        return s_systemviewmanagerselection_missingToolViewItem;
    return s_systemviewmanagerselection_unsupportedViewItem;
}

void SystemViewManager::openCodeGeneration(SystemViewBaseInstance* instance)
{
    // The methods that open extension windows accept null and ignore it, unlike most of the
    // methods above, which assert.
    if (instance != nullptr)
        PluginManager::instance().openExtensionWith(ReservedExtensions::CODE_GENERATION, instance, {}, false);
}

void SystemViewManager::openLibrary(SystemViewBaseInstance* instance)
{
    if ((instance != nullptr) && instance->canOpenLibrary())
        PluginManager::instance().openExtensionWith(ReservedExtensions::LIBRARY, instance, {}, true);
}

void SystemViewManager::openConflicts(SystemViewBaseInstance* instance, RunningAgentInfo* agentInfo)
{
    // The agent info travels as a plain QObject pointer inside the QVariant, so the receiver must
    // read it as QObject* and cast it back. A null agentInfo is still passed on, as a null pointer
    // in the list of arguments.
    if (instance != nullptr)
        PluginManager::instance().openExtensionWith(ReservedExtensions::CONFLICTS, instance,
                                                    {QVariant::fromValue(static_cast<QObject*>(agentInfo))}, false);
}

void SystemViewManager::openPattern(SystemViewBaseInstance* instance)
{
    // An ordinary instance is ignored in silence. The two checks that follow do warn, because an
    // instance that calls itself a pattern instance should have a class with a pattern.
    if ((instance == nullptr) || !instance->isPatternInstance())
        return;
    auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
    if (classInstance == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: Can not open pattern editor - Instance" << instance
                   << "is not a class instance";
        return;
    }
    Class* classObject = classInstance->classObject();
    if ((classObject == nullptr) || (classObject->pattern() == nullptr)) {
        qWarning() << Q_FUNC_INFO << "warning: Can not open pattern editor - Instance" << instance
                   << "is not a pattern instance";
        return;
    }
    // The class is handed over rather than the instance, because the pattern is reached through
    // the class.
    PluginManager::instance().openExtensionWith(ReservedExtensions::PATTERNS, classObject, {}, false);
}
