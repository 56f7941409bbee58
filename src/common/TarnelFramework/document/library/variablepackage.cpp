/*
 * Builds a package through the shared base, passing true where Variable passes false.
 */
#include "variablepackage.h"

VariablePackage::VariablePackage(const QString& uuid, QObject* parent)
    : PackageOrElement(uuid, true, parent)
{
}

VariablePackage::~VariablePackage() = default;
