#ifndef ORVSYSML_SYSTEMJSONWRITER_H
#define ORVSYSML_SYSTEMJSONWRITER_H

#include <QByteArray>
#include <QString>

#include "sysmlmodel.h"

namespace OrvSysml {

/**
 * @brief Writes a resolved SysmlModel as a system file: the library's packages and
 * agent classes, and one main view with an instance per typed part usage (on a
 * grid of four per row) and a mapping per connection.
 *
 * Identifiers are name-based (version 5 UUIDs of the qualified names), so the
 * same model always gives the same bytes.
 */
class SystemJsonWriter
{
public:
    static constexpr int INSTANCES_PER_ROW = 4;
    static constexpr int COLUMN_SPACING = 260;
    static constexpr int ROW_SPACING = 200;

    /// The system JSON of @p model, whose main view is named @p viewName.
    static QByteArray write(const SysmlModel& model, const QString& viewName);

    /// The program's name-based UUID of @p value (lower case, without braces).
    static QString nameBasedUuid(const QString& value);
};

} // namespace OrvSysml

#endif // ORVSYSML_SYSTEMJSONWRITER_H
