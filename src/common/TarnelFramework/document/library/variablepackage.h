#ifndef VARIABLEPACKAGE_H
#define VARIABLEPACKAGE_H

#include <TarnelFramework/document/library/packageorelement.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Package of the variable tree. Variables live in memory only: the
 * system file does not hold them.
 */
class TARNELFRAMEWORK_EXPORT VariablePackage : public PackageOrElement
{
    Q_OBJECT

public:
    explicit VariablePackage(const QString& uuid, QObject* parent = nullptr);
    ~VariablePackage() override;
};

#endif // VARIABLEPACKAGE_H
