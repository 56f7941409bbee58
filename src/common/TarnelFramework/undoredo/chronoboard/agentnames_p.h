#ifndef AGENTNAMES_P_H
#define AGENTNAMES_P_H

#include <QDebug>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewiosubtype.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

namespace TarnelInternal {

// What the update commands of effects and conditions share: they keep agents and IOs by
// name and look them up in the current system view at every run.

/// The current system view, or null with a warning (a document without views).
inline SystemView* chronoboardCurrentView()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemView* view = (handler.document() != nullptr) ? handler.currentSystemView() : nullptr;
    if (view == nullptr)
        qWarning() << "No current system view: the effect or condition is not updated";
    return view;
}

/// The agent of @p view named @p name; none for an empty or unknown name.
inline SystemViewClassInstance* chronoboardAgentNamed(SystemView* view, const QString& name)
{
    return name.isEmpty() ? nullptr : view->getAgentByName(name);
}

/// The name of @p instance when linked, else the stored @p name.
inline QString chronoboardNameOf(const SystemViewBaseInstance* instance, const QString& name)
{
    return (instance != nullptr) ? instance->name() : name;
}

inline QString chronoboardNameOf(const SystemViewBaseIO* io, const QString& name)
{
    return (io != nullptr) ? io->name() : name;
}

/// The IO of @p agent of that sub-type and name, or null.
inline SystemViewBaseIO* chronoboardIONamed(SystemViewClassInstance* agent, SystemViewIOSubType::Value subType,
                                            const QString& name)
{
    return (agent != nullptr) ? agent->getIO(subType, name, false) : nullptr;
}

} // namespace TarnelInternal

#endif // AGENTNAMES_P_H
