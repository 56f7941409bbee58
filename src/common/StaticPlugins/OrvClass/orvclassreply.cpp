/*
 * Makes the arguments of a reply OrvClassServiceArguments by overriding its creation hook; each
 * starts with an empty description that setdescription() can fill.
 */
#include "orvclassreply.h"

#include <cassert>

#include "orvclassserviceargument.h"


OrvClassReply::OrvClassReply(const QString& name, QObject* parent)
    : Reply(name, parent)
{
}


OrvClassReply::~OrvClassReply() = default;


ServiceArgument* OrvClassReply::_createCustomArgument(const QString& name, IOValueType::Value valueType)
{
    auto* argument = new OrvClassServiceArgument(name, valueType, QString());
    assert(argument);
    return argument;
}
