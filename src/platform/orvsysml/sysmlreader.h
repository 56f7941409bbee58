#ifndef ORVSYSML_SYSMLREADER_H
#define ORVSYSML_SYSMLREADER_H

#include <QString>

#include "sysmlmodel.h"

namespace OrvSysml {

/**
 * @brief Reads the textual SysML v2 subset that the converter knows into a SysmlModel.
 *
 * Known: comments, imports (ignored), nested packages, part definitions with
 * directed features, attributes and a doc comment, part usages (typed ones are
 * instances, a body holds further usages) and connections between their features.
 * Any other element is skipped with a warning, and so are the parts of a known
 * element that the system has no place for (specializations ":>", ":>>",
 * "specializes", "subsets", "redefines"; multiplicities "[n]"; feature values
 * "= v", ":= v", "default v"; metadata "#M" and "@M"): the element is kept
 * without them. A syntax error, a nesting deeper
 * than MAX_DEPTH, a name longer than MAX_NAME_LENGTH or a text longer than
 * MAX_TEXT_LENGTH stops the reading with one message "line L, column C: ...".
 * The reader never recurses deeper than MAX_DEPTH and never loops without
 * consuming input, whatever the text.
 */
class SysmlReader
{
public:
    static constexpr int MAX_DEPTH = 64;
    static constexpr qsizetype MAX_NAME_LENGTH = 1024;
    static constexpr qsizetype MAX_TEXT_LENGTH = 16 * 1024 * 1024;

    /// Reads @p text into @p model; false with the reason in @p error.
    static bool read(const QString& text, SysmlModel& model, QString* error);
};

} // namespace OrvSysml

#endif // ORVSYSML_SYSMLREADER_H
