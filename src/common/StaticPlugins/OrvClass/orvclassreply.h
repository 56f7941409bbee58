#ifndef ORVCLASSREPLY_H
#define ORVCLASSREPLY_H

#include <QString>

#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Reply of a service of an agent class; its arguments are OrvClassServiceArguments.
 */
class TARNELFRAMEWORK_EXPORT OrvClassReply : public Reply
{
    Q_OBJECT

public:
    explicit OrvClassReply(const QString& name, QObject* parent = nullptr);
    ~OrvClassReply() override;

Q_SIGNALS:
    /// Asks the reply's view to open its description editor.
    void forceDescriptionTextAreaVisible();

protected:
    /// A new OrvClassServiceArgument without description and without parent.
    ServiceArgument* _createCustomArgument(const QString& name, IOValueType::Value valueType) override;
};

#endif // ORVCLASSREPLY_H
