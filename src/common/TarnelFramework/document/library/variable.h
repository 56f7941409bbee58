#ifndef VARIABLE_H
#define VARIABLE_H

#include <TarnelFramework/document/library/packageorelement.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief A variable of the library: a UUID, a name and a package path, nothing
 * more. Lives in memory only.
 */
class TARNELFRAMEWORK_EXPORT Variable : public PackageOrElement
{
    Q_OBJECT

public:
    /// @p uuid must not be empty.
    explicit Variable(const QString& uuid, QObject* parent = nullptr);
    ~Variable() override;
};

#endif // VARIABLE_H
