/*
 * Builds a variable through the shared base, asserting a non-empty uuid.
 */
#include "variable.h"

#include <cassert>

Variable::Variable(const QString& uuid, QObject* parent)
    : PackageOrElement(uuid, false, parent)
{
    assert(!uuid.isEmpty());
}

Variable::~Variable() = default;
