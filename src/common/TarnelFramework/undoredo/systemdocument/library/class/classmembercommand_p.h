#ifndef CLASSMEMBERCOMMAND_P_H
#define CLASSMEMBERCOMMAND_P_H

#include <QDebug>
#include <QString>

#include <TarnelFramework/document/system/class.h>
#include <TarnelFramework/document/system/library.h>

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

} // namespace ClassMemberCommandHelpers

#endif // CLASSMEMBERCOMMAND_P_H
