/*
 * Passes construction on to IO and then sets the section to "in" whatever the type, so outputs get
 * the same section as inputs.
 */
#include "modelweaveio.h"

ModelweaveIO::ModelweaveIO(IOType::Value type, const QString& name, IOValueType::Value valueType, QObject* parent)
    : IO(type, name, valueType, parent)
{
    setsection(QStringLiteral("in"));
}


ModelweaveIO::~ModelweaveIO() = default;


void ModelweaveIO::_customExportToJsonObject(QJsonObject& json) const
{
    Q_UNUSED(json)
}


void ModelweaveIO::_customExportToCodeGen(QHash<QString, QString>& values) const
{
    Q_UNUSED(values)
}
