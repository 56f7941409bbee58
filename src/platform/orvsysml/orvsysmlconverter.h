#ifndef ORVSYSML_ORVSYSMLCONVERTER_H
#define ORVSYSML_ORVSYSMLCONVERTER_H

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace OrvSysml {

/// Outcome of a conversion: the system JSON, or the one error that stopped it.
struct ConversionResult
{
    bool ok = false;
    QByteArray json;      ///< the system file, when ok
    QStringList warnings; ///< what was skipped or read approximately
    QString error;        ///< why it failed, when not ok
};

/**
 * @brief Converts the SysML v2 text @p model (UTF-8 bytes) into system JSON, all in
 * memory. The main view is named after the first top-level package, or
 * @p baseName when there is none.
 */
ConversionResult convert(const QByteArray& model, const QString& baseName);

} // namespace OrvSysml

#endif // ORVSYSML_ORVSYSMLCONVERTER_H
