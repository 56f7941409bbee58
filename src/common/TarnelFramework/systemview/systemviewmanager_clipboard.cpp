// The application clipboard of the canvas: copy, cut and paste of instances,
// and the paste of a clipboard image as a dropped PNG file.

#include "systemviewmanager.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QMimeData>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryFile>

#include <algorithm>
#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>

namespace {

/// What a paste would do to the receiving view, worked out before anything changes.
struct SystemViewManagerPasteAnalysis
{
    // Set when adding one of the classes would make the pattern contain itself. Only a pattern
    // view can set it.
    bool circularReference = false;
    bool containsAgents = false;
    // Generated names already given out during this paste. The view does not know them yet, so it
    // could propose the same one twice.
    QStringList reservedNames;
    // Maps the name in the JSON to the name the agent would get. Agents that keep their name have
    // no entry.
    QJsonObject agentNameChanges;
};

QString systemviewmanagerclipboard_nameOf(const QJsonValue& value)
{
    // A value that is not an object, or has no name, gives an empty string and so sorts first.
    return value.toObject().value(SystemViewBaseInstance::JSON_KEY_NAME).toString();
}

/// Walks @p values in the order of their names, so that the chosen agent names do not depend on the copy order.
void systemviewmanagerclipboard_analyse(const QJsonArray& values, SystemView* view, Library* library,
                                        SystemViewManagerPasteAnalysis& analysis)
{
    // Sorts a copy, so the JSON that is pasted later keeps its order.
    QList<QJsonValue> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end(), [](const QJsonValue& a, const QJsonValue& b) {
        return systemviewmanagerclipboard_nameOf(a) < systemviewmanagerclipboard_nameOf(b);
    });
    for (const QJsonValue& value : std::as_const(sorted)) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        if (object.contains(SystemViewClassInstance::JSON_KEY_CLASS)) {
            const QString classUuid = object.value(SystemViewClassInstance::JSON_KEY_CLASS).toString();
            assert(!classUuid.isEmpty() && "classUuid");
            // Without a library, or with a class it does not know, the object adds nothing to the
            // analysis itself, but its children are still visited below.
            if (Class* classObject = (library != nullptr) ? library->getClassWithUUID(classUuid) : nullptr) {
                if (SystemView* pattern = classObject->pattern()) {
                    SystemViewBaseInstance* patternRoot = view->isPatternView()
                                                              ? static_cast<SystemViewBaseInstance*>(
                                                                    view->patternRootInstance())
                                                              : nullptr;
                    auto* rootInstance = qobject_cast<SystemViewClassInstance*>(patternRoot);
                    Class* rootClass = (rootInstance != nullptr) ? rootInstance->classObject() : nullptr;
                    // The continue also skips the name and the children of this object. That loses
                    // nothing, because addSubTreeFromJsonAt refuses the whole paste once the flag
                    // is set.
                    if ((rootClass != nullptr) && !view->canAddInstanceOfClass(classObject)) {
                        analysis.circularReference = true;
                        continue;
                    }
                    // The contents of a class's pattern are analysed as if they were pasted too,
                    // so an agent inside the pattern counts as well as one directly in the JSON.
                    systemviewmanagerclipboard_analyse(
                        pattern->exportToJsonObject().value(SystemView::JSON_KEY_CHILDREN).toArray(), view, library,
                        analysis);
                }
                // The presence of the key marks an agent; its value is not read.
                if (object.contains(SystemViewClassInstance::JSON_KEY_AGENT)) {
                    QString name = object.value(SystemViewBaseInstance::JSON_KEY_NAME).toString();
                    if (name.isEmpty())
                        name = classObject->name();
                    analysis.containsAgents = true;
                    // The view proposes a name that is free among its own agents, and the loop
                    // moves on while this paste has already handed it out. If the reserved
                    // candidate splits into cam and 2, the next one asked for is cam_3, which the
                    // view checks in turn.
                    QString candidate = view->generateValidAgentNameFromPreviousName(QString(), name);
                    while (analysis.reservedNames.contains(candidate)) {
                        const QPair<QString, int> split = TarnelUtils::splitNameAndNumberSuffix(candidate);
                        candidate = view->generateValidAgentNameFromPreviousName(
                            name, QStringLiteral("%1_%2").arg(split.first).arg(split.second + 1));
                    }
                    if (candidate != name) {
                        analysis.reservedNames.append(candidate);
                        analysis.agentNameChanges.insert(name, candidate);
                    }
                }
            }
        }
        // Visited for objects without a class too, so agents nested in plain groups are found at
        // any depth.
        const QJsonValue children = object.value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
        if (children.isArray())
            systemviewmanagerclipboard_analyse(children.toArray(), view, library, analysis);
    }
}

FullSystemViewInteractionContext* systemviewmanagerclipboard_full(SystemViewInteractionContext* context)
{
    // Copy, cut and paste need the full context; the base type passed in lacks what they use, so
    // any other kind is a programming error.
    auto* full = qobject_cast<FullSystemViewInteractionContext*>(context);
    assert(full != nullptr && "context");
    return full;
}

} // namespace


// The versions without a parameter act on the context of the focus window and only warn when it
// has none. The versions with a parameter do the work.
void SystemViewManager::copy()
{
    if (_focusWindowInteractionContext == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: Focus window does not have an interaction context, cannot copy";
        return;
    }
    copy(_focusWindowInteractionContext);
}

void SystemViewManager::cut()
{
    if (_focusWindowInteractionContext == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: Focus window does not have an interaction context, cannot cut";
        return;
    }
    cut(_focusWindowInteractionContext);
}

void SystemViewManager::paste()
{
    if (_focusWindowInteractionContext == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: Focus window does not have an interaction context, cannot paste";
        return;
    }
    paste(_focusWindowInteractionContext);
}

void SystemViewManager::copy(SystemViewInteractionContext* context)
{
    // The context supplies the JSON together with the number of copied instances, and both replace
    // what an earlier copy or cut had stored.
    const auto [json, count] = systemviewmanagerclipboard_full(context)->copy();
    _setjsonToPaste(json, count);
}

void SystemViewManager::cut(SystemViewInteractionContext* context)
{
    // Same storage as for a copy, but the context's cut supplies the content, so paste does not
    // need to know which of the two came before.
    const auto [json, count] = systemviewmanagerclipboard_full(context)->cut();
    _setjsonToPaste(json, count);
}

// Instances copied in the application take precedence over an image on the system clipboard; the
// image is used only when no JSON is stored. With neither, nothing happens and the selection
// stays.
void SystemViewManager::paste(SystemViewInteractionContext* context)
{
    FullSystemViewInteractionContext* full = systemviewmanagerclipboard_full(context);
    if (_jsonToPaste.isEmpty() && !canPasteFromClipboard())
        return;
    SystemView* systemView = full->systemView();
    assert(systemView != nullptr && "systemView");
    QQuickItem* sceneItem = full->sceneItem();
    assert(sceneItem != nullptr && "sceneItem");

    if (!_jsonToPaste.isEmpty()) {
        // The instances land at the mouse pointer, so its screen position is converted to the
        // coordinates of the scene item.
        const QPointF position = sceneItem->mapFromGlobal(QCursor::pos());
        addSubTreeFromJsonAt(systemView, sceneItem, position, _jsonToPaste);
    } else {
        QQuickWindow* window = sceneItem->window();
        assert(window != nullptr && "window");
        // The image is encoded in memory first, which gives the exact length to compare with what
        // was written to the file.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QGuiApplication::clipboard()->image().save(&buffer, "PNG");

        // Owner-only, and gone once the drop has been handled.
        QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("pasted_XXXXXX.png")));
        // The flush is needed because the receiver opens the file by its path and would otherwise
        // miss bytes still held in the buffer.
        if (!file.open() || (file.write(png) != png.size()) || !file.flush()) {
            qWarning() << Q_FUNC_INFO << "warning: could not write the pasted image to a temporary file"
                       << file.errorString();
        } else {
            QMimeData mimeData;
            mimeData.setUrls({QUrl::fromLocalFile(file.fileName())});
            const QPoint point = window->mapFromGlobal(QCursor::pos());
            // Imitates a file dragged onto the window, so the normal drop handling takes care of
            // the image. The enter event goes first, as in a real drag. sendEvent returns only
            // after the handling, so the MIME data and the temporary file on the stack live long
            // enough.
            QDragEnterEvent enter(point, Qt::CopyAction, &mimeData, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &enter);
            QDropEvent drop(point, Qt::CopyAction, &mimeData, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &drop);
        }
    }
    // A paste uses up the stored JSON, even when it ended in a refusal or a conflict signal. The
    // conflict signal carries its own copy of the JSON and does not depend on the stored one.
    _setjsonToPaste(QJsonObject(), 0);
    unselectAllInAllViews();
}

// Works out all obstacles before the view changes. A circular class reference or a position
// outside the pattern root is refused, agent conflicts are reported by signal, and only a paste
// without either goes on to forceAddSubTreeFromJsonAt.
void SystemViewManager::addSubTreeFromJsonAt(SystemView* systemView, QQuickItem* rootItem, const QPointF& position,
                                             const QJsonObject& json)
{
    assert(systemView != nullptr && "systemView");
    if (json.isEmpty())
        return;
    SystemDocument* document = SystemDocumentHandler::instance().document();
    assert(document != nullptr && "document");
    const QJsonArray children = json.value(SystemView::JSON_KEY_CHILDREN).toArray();
    if (children.isEmpty())
        return;
    const qsizetype count = children.size();
    FullSystemViewInteractionContext* context = _getOrCreateContextForSystemView(systemView);

    SystemViewManagerPasteAnalysis analysis;
    systemviewmanagerclipboard_analyse(children, systemView, document->library(), analysis);
    // The number of top-level children only chooses between the singular and the plural signal;
    // the flags are the same.
    auto refuse = [context, count](CanNotAddSystemViewInstance::Flags flags) {
        if (count > 1)
            Q_EMIT context->canNotAddInstances(flags);
        else
            Q_EMIT context->canNotAddInstance(flags);
    };
    if (systemView->isPatternView() && analysis.circularReference) {
        refuse(CanNotAddSystemViewInstance::CreateCircularClassReference);
        return;
    }
    // A subtree with an agent anywhere in it, including inside a class's pattern, looks for its
    // parent group with the stricter agent filter.
    const SystemViewParentGroupFilter::Value filter = analysis.containsAgents
                                                          ? SystemViewParentGroupFilter::ADD_AGENT_INSTANCE
                                                          : SystemViewParentGroupFilter::DEFAULT;
    SystemViewBaseGroupInstance* group = parentGroupAt(systemView, rootItem, position, filter);
    if (group == nullptr) {
        if (systemView->isPatternView())
            refuse(CanNotAddSystemViewInstance::OutsidePatternRoot);
        return;
    }
    // The instances are stored relative to their group, so the position in the view is converted
    // once the group is known.
    const QPointF positionInParent = group->mapFromSystem(position);
    if (analysis.containsAgents) {
        QStringList agentsToUntoggle;
        // At most one name is added: that of the receiving group if it is an agent, or of its
        // agent ancestor, since agents may not be nested.
        if (SystemViewBaseGroupInstance* agent = group->getSelfIfAgentOrAgentAncestor())
            agentsToUntoggle.append(agent->name());
        // Nothing has been added at this point. The signal passes on group, position and JSON, the
        // very arguments forceAddSubTreeFromJsonAt needs if the paste is to go on.
        if (!agentsToUntoggle.isEmpty() || !analysis.agentNameChanges.isEmpty()) {
            Q_EMIT context->conflictsInAddSubTreeFromJsonAt(group, positionInParent, json, agentsToUntoggle,
                                                            analysis.agentNameChanges);
            return;
        }
    }
    forceAddSubTreeFromJsonAt(group, positionInParent, json);
}

// Adds the subtree without any of the checks made by addSubTreeFromJsonAt. The position is
// relative to parentGroup, not to the view.
void SystemViewManager::forceAddSubTreeFromJsonAt(SystemViewBaseGroupInstance* parentGroup,
                                                  const QPointF& positionInParent, const QJsonObject& jsonSubTree)
{
    assert(parentGroup != nullptr && "parentGroup");
    if (jsonSubTree.isEmpty())
        return;
    SystemView* systemView = parentGroup->systemView();
    assert(systemView != nullptr && "systemView");
    // The handler returns the area covered by the new instances and a scale. An invalid area means
    // there is nothing to bring into sight, so the view is not moved.
    const auto [scale, area] = SystemDocumentHandler::instance().createLinksAndInstancesFromJson(
        systemView, parentGroup, positionInParent, jsonSubTree);
    if (area.isValid())
        Q_EMIT _getOrCreateContextForSystemView(systemView)->ensureAreaIsVisible(scale, area);
}
