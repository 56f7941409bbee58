#ifndef ORVCLASSSERVICE_H
#define ORVCLASSSERVICE_H

#include <QString>

#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Service of an agent class: its replies are OrvClassReplies and the
 * arguments of both are OrvClassServiceArguments, whoever creates them.
 */
class TARNELFRAMEWORK_EXPORT OrvClassService : public Service
{
    Q_OBJECT

public:
    explicit OrvClassService(const QString& name, QObject* parent = nullptr);
    ~OrvClassService() override;

Q_SIGNALS:
    /// Asks the service's view to open its description editor.
    void forceDescriptionTextAreaVisible();

protected:
    /// A new OrvClassServiceArgument without description and without parent.
    ServiceArgument* _createCustomArgument(const QString& name, IOValueType::Value valueType) override;
    /// A new OrvClassReply without parent.
    Reply* _createCustomReply(const QString& name) override;
};

#endif // ORVCLASSSERVICE_H
