#ifndef MODELWEAVEIO_H
#define MODELWEAVEIO_H

#include <TarnelFramework/document/library/io.h>

/**
 * @brief An input or output of a SysML v2 class. Shown in the class's section "in";
 * it adds nothing to the IO's JSON or code-generation values.
 */
class ModelweaveIO : public IO
{
    Q_OBJECT

public:
    ModelweaveIO(IOType::Value type, const QString& name, IOValueType::Value valueType, QObject* parent = nullptr);
    ~ModelweaveIO() override;

protected:
    void _customExportToJsonObject(QJsonObject& json) const override;
    void _customExportToCodeGen(QHash<QString, QString>& values) const override;
};

#endif // MODELWEAVEIO_H
