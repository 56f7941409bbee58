/*
 * Runs the conversion in memory: checks the size, drops a byte order mark, reads the text into a
 * SysmlModel, resolves its references and writes JSON only when both steps succeeded.
 */
#include "orvsysmlconverter.h"

#include "sysmlmodel.h"
#include "sysmlreader.h"
#include "systemjsonwriter.h"

namespace OrvSysml {

ConversionResult convert(const QByteArray& model, const QString& baseName)
{
    ConversionResult result;
    if (model.size() > SysmlReader::MAX_TEXT_LENGTH) {
        result.error = QStringLiteral("the model is larger than %1 bytes").arg(SysmlReader::MAX_TEXT_LENGTH);
        return result;
    }
    QByteArray bytes = model;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    SysmlModel sysml;
    const bool read = SysmlReader::read(QString::fromUtf8(bytes), sysml, &result.error) && sysml.resolve(&result.error);
    // Taken before the failure test, so a failed result still carries the warnings gathered up to
    // the error.
    result.warnings = sysml.warnings();
    if (!read)
        return result;

    const QString viewName = sysml.firstTopLevelPackage().isEmpty() ? baseName : sysml.firstTopLevelPackage();
    result.json = SystemJsonWriter::write(sysml, viewName);
    result.ok = true;
    return result;
}

} // namespace OrvSysml
