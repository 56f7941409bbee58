/*
 * Adds an argument to a service, from a value type or from a JSON description, through
 * constructors that leave out the reply parameter of their base commands.
 */
#ifndef ADDCLASSARGUMENTTOSERVICECOMMAND_H
#define ADDCLASSARGUMENTTOSERVICECOMMAND_H

#include <TarnelFramework/undoredo/systemdocument/library/class/classargumentcommand.h>

class TARNELFRAMEWORK_EXPORT AddClassArgumentToServiceCommand : public AddClassArgumentCommand
{
public:
    AddClassArgumentToServiceCommand(Class* systemClass, Service* service, const QString& name,
                                     IOValueType::Value valueType, qint64 index, QUndoCommand* parent = nullptr);
};

class TARNELFRAMEWORK_EXPORT AddClassArgumentToServiceFromJsonCommand : public AddClassArgumentFromJsonCommand
{
public:
    // name wins over the name stored in json, so a copied description can be added under another
    // name.
    AddClassArgumentToServiceFromJsonCommand(Class* systemClass, Service* service, const QString& name,
                                             const QJsonObject& json, qint64 index, QUndoCommand* parent = nullptr);
};

#endif // ADDCLASSARGUMENTTOSERVICECOMMAND_H
