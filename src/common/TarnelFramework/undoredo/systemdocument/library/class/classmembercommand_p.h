#ifndef CLASSMEMBERCOMMAND_P_H
#define CLASSMEMBERCOMMAND_P_H

#include <QDebug>
#include <QString>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>

#include "../librarycommand_p.h"

namespace ClassMemberCommandHelpers {

/// The class of @p uuid in the current library; null (with a warning when the library exists) otherwise.
inline Class* findClass(const QString& uuid, bool warnWithoutDocument = false)
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
    {
        if (warnWithoutDocument)
            qWarning() << "No current document";
        return nullptr;
    }
    Class* systemClass = library->getClassWithUUID(uuid);
    if (systemClass == nullptr)
        qWarning() << "Class" << uuid << "does not exist in library";
    return systemClass;
}

/// The service @p serviceName of the class of @p uuid; null (with the warning of the missing level) otherwise.
inline Service* findService(const QString& uuid, const QString& serviceName, bool warnWithoutDocument = false)
{
    Class* systemClass = findClass(uuid, warnWithoutDocument);
    if (systemClass == nullptr)
        return nullptr;
    Service* service = systemClass->getService(serviceName);
    if (service == nullptr)
        qWarning() << "Service" << serviceName << "does not exist in library";
    return service;
}

inline Reply* findReply(Service* service, const QString& replyName)
{
    Reply* reply = service->getReply(replyName);
    if (reply == nullptr)
        qWarning() << "Reply" << replyName << "does not exist in library";
    return reply;
}

/// Removes the service @p name of the class of @p uuid, when both exist.
inline void removeService(const QString& uuid, const QString& name)
{
    Class* systemClass = findClass(uuid);
    if (systemClass == nullptr)
        return;
    if (Service* service = systemClass->getService(name))
        systemClass->deleteService(service);
    else
        qWarning() << "Service" << name << "does not exist in library";
}

inline void removeReply(const QString& uuid, const QString& serviceName, const QString& name)
{
    Service* service = findService(uuid, serviceName);
    if (service == nullptr)
        return;
    if (Reply* reply = findReply(service, name))
        service->deleteReply(reply);
}

} // namespace ClassMemberCommandHelpers

#endif // CLASSMEMBERCOMMAND_P_H
