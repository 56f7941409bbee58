#ifndef REPLY_H
#define REPLY_H

#include <QString>

#include <TarnelFramework/document/library/servicecommon.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief A reply of a service: a name, a description and arguments, shown in
 * the section "replies". Owned by its service.
 */
class TARNELFRAMEWORK_EXPORT Reply : public ServiceCommon
{
    Q_OBJECT

public:
    static const QString DEFAULT_NAME;

    explicit Reply(const QString& name, QObject* parent = nullptr);
    ~Reply() override;
};

#endif // REPLY_H
