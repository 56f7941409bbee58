#ifndef ORVCLASSCONFLICTS_H
#define ORVCLASSCONFLICTS_H

#include <QJsonObject>
#include <QObject>
#include <QUrl>

#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/tarnelframework_export.h>

class Class;

// The differences that only the agent class type knows: descriptions of IOs,
// services, replies and arguments, constraints and detailed types. Each is made by
// the OrvClass hooks with both sides set, and applied through OrvClassManager, so
// that applying is undoable. The agent side is a detached copy owned by the
// conflict, as for every conflict.

/// Two IOs of the same kind and name with different descriptions (compared as plain text).
class TARNELFRAMEWORK_EXPORT IOADescriptionConflict : public IOAConflict
{
    Q_OBJECT

public:
    IOADescriptionConflict(IO* originalIO, IO* divergentIO, QObject* parent = nullptr);
    ~IOADescriptionConflict() override;

    void apply(Class* systemClass) override;
    QUrl getBlockUrl() const override;
};

/// Two IOs of the same kind and name with different constraints (kind or value).
class TARNELFRAMEWORK_EXPORT IOAConstraintConflict : public IOAConflict
{
    Q_OBJECT

public:
    IOAConstraintConflict(IO* originalIO, IO* divergentIO, QObject* parent = nullptr);
    ~IOAConstraintConflict() override;

    /// The constraint type first, then the value.
    void apply(Class* systemClass) override;
    QUrl getBlockUrl() const override;
};

/**
 * @brief Two IOs of the same kind and name with different detailed types (one
 * missing, other full names, or other definition texts).
 *
 * The divergent IO owns a copy of the agent's detailed type (no UUID).
 */
class TARNELFRAMEWORK_EXPORT IOADetailedTypeConflict : public IOAConflict
{
    Q_OBJECT

public:
    IOADetailedTypeConflict(IO* originalIO, IO* divergentIO, QObject* parent = nullptr);
    ~IOADetailedTypeConflict() override;

    /**
     * @brief Gives the class's IO the agent's detailed type: clears it when the agent
     * has none, changes only the definition text when the full names match, takes the
     * library's type of that full name, or creates and registers a new one.
     */
    void apply(Class* systemClass) override;
    QUrl getBlockUrl() const override;
};

/// Two services of the same name with different descriptions.
class TARNELFRAMEWORK_EXPORT ServiceDescriptionConflict : public ServiceConflict
{
public:
    ServiceDescriptionConflict(Service* originalService, Service* divergentService, const QJsonObject& divergentJson,
                               QObject* parent = nullptr);
    ~ServiceDescriptionConflict() override;

    void apply(Class* systemClass) override;
    QUrl getBlockUrl() const override;
};

/// Two replies of the same name, in services of the same name, with different descriptions.
class TARNELFRAMEWORK_EXPORT ReplyDescriptionConflict : public ReplyConflict
{
public:
    ReplyDescriptionConflict(Service* originalParentService, Reply* originalReply, Reply* divergentReply,
                             const QJsonObject& divergentJson, QObject* parent = nullptr);
    ~ReplyDescriptionConflict() override;

    void apply(Class* systemClass) override;
    QUrl getBlockUrl() const override;
};

/// The service arguments at one position with different descriptions.
class TARNELFRAMEWORK_EXPORT ServiceArgumentDescriptionConflict : public ServiceArgumentConflict
{
public:
    ServiceArgumentDescriptionConflict(Service* originalService, ServiceArgument* originalArgument,
                                       Service* divergentService, ServiceArgument* divergentArgument,
                                       QObject* parent = nullptr);
    ~ServiceArgumentDescriptionConflict() override;

    void apply(Class* systemClass) override;
    QUrl getBlockUrl() const override;
};

/// The reply arguments at one position with different descriptions.
class TARNELFRAMEWORK_EXPORT ReplyArgumentDescriptionConflict : public ReplyArgumentConflict
{
public:
    ReplyArgumentDescriptionConflict(Service* originalParentService, Reply* originalReply,
                                     ServiceArgument* originalArgument, Reply* divergentReply,
                                     ServiceArgument* divergentArgument, QObject* parent = nullptr);
    ~ReplyArgumentDescriptionConflict() override;

    void apply(Class* systemClass) override;
    QUrl getBlockUrl() const override;
};

#endif // ORVCLASSCONFLICTS_H
