/*
 * Builds a service's reply on ServiceCommon, setting its section at construction.
 */
#include "reply.h"

const QString Reply::DEFAULT_NAME = QStringLiteral("new_reply");


Reply::Reply(const QString& name, QObject* parent)
    : ServiceCommon(name, true, parent)
{
    setsection(QStringLiteral("replies"));
}


Reply::~Reply() = default;
