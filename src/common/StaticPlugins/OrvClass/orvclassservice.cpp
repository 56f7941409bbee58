/*
 * Puts the agent-class types into Service through its two creation hooks, so that arguments can
 * hold a description and replies create the same kind of argument in turn.
 */
#include "orvclassservice.h"

#include <cassert>

#include "orvclassreply.h"
#include "orvclassserviceargument.h"


OrvClassService::OrvClassService(const QString& name, QObject* parent)
    : Service(name, parent)
{
}


OrvClassService::~OrvClassService() = default;


ServiceArgument* OrvClassService::_createCustomArgument(const QString& name, IOValueType::Value valueType)
{
    auto* argument = new OrvClassServiceArgument(name, valueType, QString());
    assert(argument);
    return argument;
}


Reply* OrvClassService::_createCustomReply(const QString& name)
{
    return new OrvClassReply(name);
}
