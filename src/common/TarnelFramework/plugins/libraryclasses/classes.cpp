#include "classes.h"

#include <QDebug>
#include <QJSEngine>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/documentsection.h>
#include <TarnelFramework/document/library/documentsingletextsection.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/packageorclass.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/library/servicecommon.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

namespace {

// True, with a warning naming @p operation, when one of @p objects is null.
template <typename... Objects>
bool s_classesAnyNull(const char* operation, const Objects*... objects)
{
    if (((objects != nullptr) && ...))
        return false;
    qWarning() << operation << "warning: null argument, nothing done";
    return true;
}

// True when both indexes lie within a list of @p count elements; a warning naming
// @p operation otherwise. Class types assert on such indexes.
bool s_classesIndexesValid(const char* operation, qint64 fromIndex, qint64 toIndex, qsizetype count)
{
    if ((fromIndex >= 0) && (fromIndex < count) && (toIndex >= 0) && (toIndex < count))
        return true;
    qWarning() << operation << "warning: indexes" << fromIndex << toIndex << "outside a list of" << count
               << "elements, nothing done";
    return false;
}

// False, with a warning naming @p operation, when nothing of @p name is left once
// cleaned: the name generators of the model require a name.
bool s_classesNameUsable(const char* operation, const QString& name, const QString& cleanedName)
{
    if (name.isEmpty() || !cleanedName.isEmpty())
        return true;
    qWarning() << operation << "warning: name" << name << "has no valid character, nothing done";
    return false;
}

SystemDocumentHandler& s_classesHandler()
{
    return SystemDocumentHandler::instance();
}

qsizetype s_classesIOCount(Class* systemClass, IOType::Value type)
{
    switch (type) {
    case IOType::INPUT:
        return systemClass->getInputs().size();
    case IOType::OUTPUT:
        return systemClass->getOutputs().size();
    case IOType::ATTRIBUTE:
        return systemClass->getAttributes().size();
    }
    return 0;
}

} // namespace


Classes::Classes(QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


Classes::~Classes() = default;


void Classes::setnewItemIncomingInList(bool value)
{
    if (_newItemIncomingInList == value)
        return;
    _newItemIncomingInList = value;
    Q_EMIT newItemIncomingInListChanged(value);
}


void Classes::sectionClicked(const QString& sectionName, DocumentSection* section)
{
    if (s_classesAnyNull(Q_FUNC_INFO, section))
        return;
    auto* textSection = qobject_cast<DocumentSingleTextSection*>(section);
    if ((textSection != nullptr) && textSection->forceBlockOnClick())
        textSection->forceBlock();
    else
        Q_EMIT unhandledSectionClicked(sectionName, section);
}


void Classes::updateDescription(PackageOrClass* packageOrClass, const QString& text)
{
    if (!s_classesAnyNull(Q_FUNC_INFO, packageOrClass))
        s_classesHandler().updatePackageOrClassDescription(packageOrClass, text);
}


// Creation -------------------------------------------------------------------------

void Classes::createIO(Class* systemClass, IOType::Value type, qint64 index)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass))
        return;
    if ((type != IOType::INPUT) && (type != IOType::OUTPUT) && (type != IOType::ATTRIBUTE)) {
        qWarning() << Q_FUNC_INFO << "warning: unknown IO kind" << int(type) << ", nothing done";
        return;
    }
    s_classesHandler().createIO(systemClass, type, systemClass->generateValidIOName(type, QString()),
                                IOValueType::INTEGER, index);
}


void Classes::createService(Class* systemClass, qint64 index)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass))
        return;
    s_classesHandler().createService(systemClass, systemClass->generateValidServiceName(QString()), index);
}


void Classes::createReply(Class* systemClass, Service* service, qint64 index)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass, service))
        return;
    s_classesHandler().createReply(systemClass, service, service->generateValidReplyName(QString()), index);
}


void Classes::createServiceArgument(Class* systemClass, Service* service, qint64 index)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass, service))
        return;
    s_classesHandler().createServiceArgument(systemClass, service, service->generateValidArgumentName(QString()),
                                             IOValueType::INTEGER, index);
}


void Classes::createReplyArgument(Class* systemClass, Service* service, Reply* reply, qint64 index)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass, service, reply))
        return;
    s_classesHandler().createReplyArgument(systemClass, service, reply, reply->generateValidArgumentName(QString()),
                                           IOValueType::INTEGER, index);
}


// Deletion -------------------------------------------------------------------------

void Classes::deleteIO(Class* systemClass, IO* io)
{
    if (!s_classesAnyNull(Q_FUNC_INFO, systemClass, io))
        s_classesHandler().deleteIO(systemClass, io);
}


void Classes::deleteService(Class* systemClass, Service* service)
{
    if (!s_classesAnyNull(Q_FUNC_INFO, systemClass, service))
        s_classesHandler().deleteService(systemClass, service);
}


void Classes::deleteReply(Class* systemClass, Service* service, Reply* reply)
{
    if (!s_classesAnyNull(Q_FUNC_INFO, systemClass, service, reply))
        s_classesHandler().deleteReply(systemClass, service, reply);
}


void Classes::deleteServiceArgument(Class* systemClass, Service* service, ServiceArgument* argument)
{
    if (!s_classesAnyNull(Q_FUNC_INFO, systemClass, service, argument))
        s_classesHandler().deleteServiceArgument(systemClass, service, argument);
}


void Classes::deleteReplyArgument(Class* systemClass, Service* service, Reply* reply, ServiceArgument* argument)
{
    if (!s_classesAnyNull(Q_FUNC_INFO, systemClass, service, reply, argument))
        s_classesHandler().deleteReplyArgument(systemClass, service, reply, argument);
}


// Duplication ----------------------------------------------------------------------

void Classes::duplicateIO(Class* systemClass, IO* io)
{
    if (!s_classesAnyNull(Q_FUNC_INFO, systemClass, io))
        s_classesHandler().duplicateIO(systemClass, io, io->name());
}


void Classes::duplicateService(Class* systemClass, Service* service)
{
    if (!s_classesAnyNull(Q_FUNC_INFO, systemClass, service))
        s_classesHandler().duplicateService(systemClass, service, service->name());
}


void Classes::duplicateReply(Class* systemClass, Service* service, Reply* reply)
{
    if (!s_classesAnyNull(Q_FUNC_INFO, systemClass, service, reply))
        s_classesHandler().duplicateReply(systemClass, service, reply, reply->name());
}


void Classes::duplicateServiceArgument(Class* systemClass, Service* service, ServiceArgument* argument)
{
    if (!s_classesAnyNull(Q_FUNC_INFO, systemClass, service, argument))
        s_classesHandler().duplicateServiceArgument(systemClass, service, argument, argument->name());
}


void Classes::duplicateReplyArgument(Class* systemClass, Service* service, Reply* reply, ServiceArgument* argument)
{
    if (!s_classesAnyNull(Q_FUNC_INFO, systemClass, service, reply, argument))
        s_classesHandler().duplicateReplyArgument(systemClass, service, reply, argument, argument->name());
}


// Names and value types ------------------------------------------------------------

void Classes::updateIOName(Class* systemClass, IO* io, const QString& name)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass, io) || !s_classesNameUsable(Q_FUNC_INFO, name, IO::cleanName(name)))
        return;
    s_classesHandler().updateIOName(systemClass, io, name);
}


void Classes::updateIOValueType(Class* systemClass, IO* io, IOValueType::Value valueType)
{
    if (!s_classesAnyNull(Q_FUNC_INFO, systemClass, io))
        s_classesHandler().updateIOValueType(systemClass, io, valueType);
}


void Classes::updateServiceName(Class* systemClass, Service* service, const QString& name)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass, service)
        || !s_classesNameUsable(Q_FUNC_INFO, name, ServiceCommon::cleanName(name)))
        return;
    s_classesHandler().updateServiceName(systemClass, service, name);
}


void Classes::updateReplyName(Class* systemClass, Service* service, Reply* reply, const QString& name)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass, service, reply)
        || !s_classesNameUsable(Q_FUNC_INFO, name, ServiceCommon::cleanName(name)))
        return;
    s_classesHandler().updateReplyName(systemClass, service, reply, name);
}


void Classes::updateServiceArgumentName(Class* systemClass, Service* service, ServiceArgument* argument,
                                        const QString& name)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass, service, argument)
        || !s_classesNameUsable(Q_FUNC_INFO, name, ServiceCommon::cleanName(name)))
        return;
    s_classesHandler().updateServiceArgumentName(systemClass, service, argument, name);
}


void Classes::updateServiceArgumentValueType(Class* systemClass, Service* service, ServiceArgument* argument,
                                             IOValueType::Value valueType)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass, service, argument) || (argument->valueType() == valueType))
        return;
    s_classesHandler().updateServiceArgumentValueType(systemClass, service, argument, valueType);
}


void Classes::updateReplyArgumentName(Class* systemClass, Service* service, Reply* reply, ServiceArgument* argument,
                                      const QString& name)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass, service, reply, argument)
        || !s_classesNameUsable(Q_FUNC_INFO, name, ServiceCommon::cleanName(name)))
        return;
    s_classesHandler().updateReplyArgumentName(systemClass, service, reply, argument, name);
}


void Classes::updateReplyArgumentValueType(Class* systemClass, Service* service, Reply* reply,
                                           ServiceArgument* argument, IOValueType::Value valueType)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass, service, reply, argument) || (argument->valueType() == valueType))
        return;
    s_classesHandler().updateReplyArgumentValueType(systemClass, service, reply, argument, valueType);
}


// Reordering -----------------------------------------------------------------------

void Classes::moveIO(Class* systemClass, IO* io, qint64 fromIndex, qint64 toIndex)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass, io)
        || !s_classesIndexesValid(Q_FUNC_INFO, fromIndex, toIndex, s_classesIOCount(systemClass, io->type()))
        || (fromIndex == toIndex))
        return;
    s_classesHandler().moveIO(systemClass, io, fromIndex, toIndex);
}


void Classes::moveService(Class* systemClass, qint64 fromIndex, qint64 toIndex)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass)
        || !s_classesIndexesValid(Q_FUNC_INFO, fromIndex, toIndex, systemClass->getServices().size())
        || (fromIndex == toIndex))
        return;
    s_classesHandler().moveService(systemClass, fromIndex, toIndex);
}


void Classes::moveReply(Class* systemClass, Service* service, qint64 fromIndex, qint64 toIndex)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass, service)
        || !s_classesIndexesValid(Q_FUNC_INFO, fromIndex, toIndex, service->repliesAsReference().count())
        || (fromIndex == toIndex))
        return;
    s_classesHandler().moveReply(systemClass, service, fromIndex, toIndex);
}


void Classes::moveServiceArgument(Class* systemClass, Service* service, qint64 fromIndex, qint64 toIndex)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass, service)
        || !s_classesIndexesValid(Q_FUNC_INFO, fromIndex, toIndex, service->argumentsAsReference().count())
        || (fromIndex == toIndex))
        return;
    s_classesHandler().moveServiceArgument(systemClass, service, fromIndex, toIndex);
}


void Classes::moveReplyArgument(Class* systemClass, Service* service, Reply* reply, qint64 fromIndex, qint64 toIndex)
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass, service, reply)
        || !s_classesIndexesValid(Q_FUNC_INFO, fromIndex, toIndex, reply->argumentsAsReference().count())
        || (fromIndex == toIndex))
        return;
    s_classesHandler().moveReplyArgument(systemClass, service, reply, fromIndex, toIndex);
}


// Positions ------------------------------------------------------------------------

qint64 Classes::getIOIndex(Class* systemClass, IO* io) const
{
    return s_classesAnyNull(Q_FUNC_INFO, systemClass, io) ? -1 : systemClass->getIOIndex(io);
}


qint64 Classes::getServiceIndex(Class* systemClass, Service* service) const
{
    return s_classesAnyNull(Q_FUNC_INFO, systemClass, service) ? -1 : systemClass->getServiceIndex(service);
}


qint64 Classes::getReplyIndex(Service* service, Reply* reply) const
{
    return s_classesAnyNull(Q_FUNC_INFO, service, reply) ? -1 : service->getReplyIndex(reply);
}


qint64 Classes::getArgumentIndex(ServiceCommon* serviceOrReply, ServiceArgument* argument) const
{
    return s_classesAnyNull(Q_FUNC_INFO, serviceOrReply, argument) ? -1 : serviceOrReply->getArgumentIndex(argument);
}


// Names in use ---------------------------------------------------------------------

bool Classes::isIONameAlreadyUsed(Class* systemClass, IOType::Value type, const QString& text) const
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass))
        return false;
    return systemClass->getIO(type, IO::cleanName(text)) != nullptr;
}


bool Classes::isServiceNameAlreadyUsed(Class* systemClass, const QString& text) const
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass))
        return false;
    return systemClass->getService(ServiceCommon::cleanName(text)) != nullptr;
}


bool Classes::isReplyNameAlreadyUsed(Service* service, const QString& text) const
{
    if (s_classesAnyNull(Q_FUNC_INFO, service))
        return false;
    return service->getReply(ServiceCommon::cleanName(text)) != nullptr;
}


bool Classes::isArgumentNameAlreadyUsed(ServiceCommon* serviceOrReply, const QString& text) const
{
    if (s_classesAnyNull(Q_FUNC_INFO, serviceOrReply))
        return false;
    return serviceOrReply->getArgument(ServiceArgument::cleanName(text)) != nullptr;
}


// Valid names ----------------------------------------------------------------------

QString Classes::generateValidIOName(Class* systemClass, IOType::Value type, const QString& text,
                                     const QString& currentName) const
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass))
        return QString();
    const QString name = IO::cleanName(text).isEmpty() ? QString() : text;
    return systemClass->generateValidIONameFromPreviousName(type, currentName, name);
}


QString Classes::generateValidServiceName(Class* systemClass, const QString& text, const QString& currentName) const
{
    if (s_classesAnyNull(Q_FUNC_INFO, systemClass))
        return QString();
    const QString name = ServiceCommon::cleanName(text).isEmpty() ? QString() : text;
    return systemClass->generateValidServiceNameFromPreviousName(currentName, name);
}


QString Classes::generateValidReplyName(Service* service, const QString& text, const QString& currentName) const
{
    if (s_classesAnyNull(Q_FUNC_INFO, service))
        return QString();
    const QString name = ServiceCommon::cleanName(text).isEmpty() ? QString() : text;
    return service->generateValidReplyNameFromPreviousName(currentName, name);
}


QString Classes::generateValidArgumentName(ServiceCommon* serviceOrReply, const QString& text,
                                           const QString& currentName) const
{
    if (s_classesAnyNull(Q_FUNC_INFO, serviceOrReply))
        return QString();
    const QString name = ServiceCommon::cleanName(text).isEmpty() ? QString() : text;
    return serviceOrReply->generateValidArgumentNameFromPreviousName(currentName, name);
}
