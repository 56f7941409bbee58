#ifndef CONFLICT_H
#define CONFLICT_H

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>

#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/tarnelframework_export.h>

class Class;

/**
 * @brief One difference between a library class (the "original" side) and the
 * class built from a running agent's definition (the "divergent" side).
 *
 * Carries the texts shown in the conflicts report and the user's choice to
 * apply it; subclasses know what they compare and how applying changes the
 * library class (always through undoable document-handler operations). A
 * conflict is made without parent and belongs to whoever asked for it (the
 * class instance of the running agent); QML never owns one. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT Conflict : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool toBeApplied READ toBeApplied WRITE settoBeApplied NOTIFY toBeAppliedChanged)
    Q_PROPERTY(QString section READ section NOTIFY sectionChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY explanationChanged)
    Q_PROPERTY(QString textFromClass READ textFromClass NOTIFY textFromClassChanged)
    Q_PROPERTY(QString textFromAgent READ textFromAgent NOTIFY textFromAgentChanged)
    Q_PROPERTY(QString parameter READ parameter NOTIFY parameterChanged)

public:
    explicit Conflict(QObject* parent = nullptr);
    ~Conflict() override;

    bool toBeApplied() const { return _toBeApplied; }
    void settoBeApplied(bool value);
    const QString& section() const { return _section; }
    void setsection(const QString& value);
    const QString& explanation() const { return _explanation; }
    void setexplanation(const QString& value);
    const QString& textFromClass() const { return _textFromClass; }
    void settextFromClass(const QString& value);
    const QString& textFromAgent() const { return _textFromAgent; }
    void settextFromAgent(const QString& value);
    const QString& parameter() const { return _parameter; }
    void setparameter(const QString& value);

    /// Applies the difference to @p systemClass (the agent side wins); nothing in the base.
    virtual void apply(Class* systemClass);
    /// The QML block that details the difference in the report; empty in the base.
    Q_INVOKABLE virtual QUrl getBlockUrl() const;

Q_SIGNALS:
    void toBeAppliedChanged(bool value);
    void sectionChanged();
    void explanationChanged();
    void textFromClassChanged();
    void textFromAgentChanged();
    void parameterChanged();

private:
    bool _toBeApplied = false;
    QString _section;
    QString _explanation;
    QString _textFromClass;
    QString _textFromAgent;
    QString _parameter;
};

/// The class and the agent declare different versions (textFromClass, textFromAgent).
class TARNELFRAMEWORK_EXPORT VersionConflict : public Conflict
{
    Q_OBJECT

public:
    explicit VersionConflict(QObject* parent = nullptr);
    ~VersionConflict() override;

    /// The class takes textFromAgent as its version.
    void apply(Class* systemClass) override;
};

/// The class and the agent have different descriptions (the stored HTML in the two texts).
class TARNELFRAMEWORK_EXPORT DescriptionConflict : public Conflict
{
    Q_OBJECT

public:
    explicit DescriptionConflict(QObject* parent = nullptr);
    ~DescriptionConflict() override;

    /// The class takes textFromAgent as its description.
    void apply(Class* systemClass) override;
};

/**
 * @brief An input, output or attribute that exists on one side only, and the base
 * of the differences between two IOs of the same kind and name.
 *
 * The divergent IO is a detached copy owned (and deleted) by the conflict; the
 * original IO belongs to the library. Either pointer turns null, with its change
 * signal, when its object is destroyed elsewhere.
 */
class TARNELFRAMEWORK_EXPORT IOAConflict : public Conflict
{
    Q_OBJECT
    Q_PROPERTY(IO* originalIO READ originalIO NOTIFY originalIOChanged)
    Q_PROPERTY(IO* divergentIO READ divergentIO NOTIFY divergentIOChanged)

public:
    /// At least one IO must be given; @p divergentJson is kept only with a divergent IO.
    IOAConflict(IO* originalIO, IO* divergentIO, const QJsonObject& divergentJson, QObject* parent = nullptr);
    ~IOAConflict() override;

    IO* originalIO() const { return _originalIO; }
    IO* divergentIO() const { return _divergentIO; }
    const QJsonObject& divergentJson() const { return _divergentJson; }
    void setdivergentJson(const QJsonObject& value);

    /// Removes the class's IO, or adds the agent's one from its JSON (nothing without a name).
    void apply(Class* systemClass) override;

    /// "Input", "Output" or "Attribute" after @p type; empty for any other kind.
    static QString sectionForIOType(IOType::Value type);
    /// "Inputs", "Outputs" or "Attributes" after @p type; empty for any other kind.
    static QString pluralForIOType(IOType::Value type);

Q_SIGNALS:
    void originalIOChanged();
    void divergentIOChanged();
    void divergentJsonChanged();

private Q_SLOTS:
    void _onoriginalIODestroyed(QObject* object);
    void _ondivergentIODestroyed(QObject* object);

private:
    void _setoriginalIO(IO* io);
    void _setdivergentIO(IO* io);

    IO* _originalIO = nullptr;
    IO* _divergentIO = nullptr;
    QJsonObject _divergentJson;
};

/// The same IO with another value type in the agent; both IOs are set.
class TARNELFRAMEWORK_EXPORT IOAValueTypeConflict : public IOAConflict
{
    Q_OBJECT

public:
    IOAValueTypeConflict(IO* originalIO, IO* divergentIO, QObject* parent = nullptr);
    ~IOAValueTypeConflict() override;

    /// The class's IO takes the agent's value type.
    void apply(Class* systemClass) override;
    QUrl getBlockUrl() const override;
};

/**
 * @brief A service that exists on one side only.
 *
 * The divergent service is a detached copy of the agent's service, deleted
 * with the conflict while ownsDivergentService is true; a class instance that
 * shows an agent-only service adopts it and clears the flag.
 */
class TARNELFRAMEWORK_EXPORT ServiceConflict : public Conflict
{
    Q_OBJECT
    Q_PROPERTY(Service* originalService READ originalService NOTIFY originalServiceChanged)
    Q_PROPERTY(Service* divergentService READ divergentService NOTIFY divergentServiceChanged)

public:
    /// At least one service must be given; @p divergentJson is kept only with a divergent service.
    ServiceConflict(Service* originalService, Service* divergentService, const QJsonObject& divergentJson,
                    QObject* parent = nullptr);
    ~ServiceConflict() override;

    Service* originalService() const { return _originalService; }
    Service* divergentService() const { return _divergentService; }
    const QJsonObject& divergentJson() const { return _divergentJson; }
    void setdivergentJson(const QJsonObject& value);

    void apply(Class* systemClass) override;

    /// Whether the conflict deletes its divergent service.
    bool ownsDivergentService = true;

Q_SIGNALS:
    void originalServiceChanged();
    void divergentServiceChanged();
    void divergentJsonChanged();

private Q_SLOTS:
    void _onoriginalServiceDestroyed(QObject* object);
    void _ondivergentServiceDestroyed(QObject* object);

private:
    void _setoriginalService(Service* service);
    void _setdivergentService(Service* service);

    Service* _originalService = nullptr;
    Service* _divergentService = nullptr;
    QJsonObject _divergentJson;
};

/**
 * @brief A service argument that exists on one side only (compared by position),
 * and the base of the differences between the arguments at one position.
 *
 * The class's service is always set; the divergent service (a copy named after
 * the agent's service) and the divergent argument are detached copies owned by
 * the conflict. divergentJson() holds the agent argument's JSON.
 */
class TARNELFRAMEWORK_EXPORT ServiceArgumentConflict : public ServiceConflict
{
    Q_OBJECT
    Q_PROPERTY(ServiceArgument* originalArgument READ originalArgument NOTIFY originalArgumentChanged)
    Q_PROPERTY(ServiceArgument* divergentArgument READ divergentArgument NOTIFY divergentArgumentChanged)

public:
    /// At least one argument must be given.
    ServiceArgumentConflict(Service* originalService, ServiceArgument* originalArgument, Service* divergentService,
                            ServiceArgument* divergentArgument, const QJsonObject& divergentJson,
                            QObject* parent = nullptr);
    ~ServiceArgumentConflict() override;

    ServiceArgument* originalArgument() const { return _originalArgument; }
    ServiceArgument* divergentArgument() const { return _divergentArgument; }

    /// Removes the class's argument, or adds the agent's one (only from a JSON with a name and a type).
    void apply(Class* systemClass) override;

Q_SIGNALS:
    void originalArgumentChanged();
    void divergentArgumentChanged();

private Q_SLOTS:
    void _onoriginalArgumentDestroyed(QObject* object);
    void _ondivergentArgumentDestroyed(QObject* object);

private:
    void _setoriginalArgument(ServiceArgument* argument);
    void _setdivergentArgument(ServiceArgument* argument);

    ServiceArgument* _originalArgument = nullptr;
    ServiceArgument* _divergentArgument = nullptr;
};

/// The arguments at one position have different names; both arguments are set.
class TARNELFRAMEWORK_EXPORT ServiceArgumentNameConflict : public ServiceArgumentConflict
{
    Q_OBJECT

public:
    ServiceArgumentNameConflict(Service* originalService, ServiceArgument* originalArgument, Service* divergentService,
                                ServiceArgument* divergentArgument, QObject* parent = nullptr);
    ~ServiceArgumentNameConflict() override;

    /// The class's argument takes the agent argument's name.
    void apply(Class* systemClass) override;
    QUrl getBlockUrl() const override;
};

/// The arguments at one position have different value types; both arguments are set.
class TARNELFRAMEWORK_EXPORT ServiceArgumentValueTypeConflict : public ServiceArgumentConflict
{
    Q_OBJECT

public:
    ServiceArgumentValueTypeConflict(Service* originalService, ServiceArgument* originalArgument,
                                     Service* divergentService, ServiceArgument* divergentArgument,
                                     QObject* parent = nullptr);
    ~ServiceArgumentValueTypeConflict() override;

    /// The class's argument takes the agent argument's value type.
    void apply(Class* systemClass) override;
    QUrl getBlockUrl() const override;
};

/**
 * @brief A reply of a service present on both sides that exists on one side only,
 * and the base of the differences between two replies of the same name.
 *
 * The class's service holding the reply is always set; the divergent reply is a
 * detached copy owned by the conflict.
 */
class TARNELFRAMEWORK_EXPORT ReplyConflict : public Conflict
{
    Q_OBJECT
    Q_PROPERTY(Service* originalParentService READ originalParentService NOTIFY originalParentServiceChanged)
    Q_PROPERTY(Reply* originalReply READ originalReply NOTIFY originalReplyChanged)
    Q_PROPERTY(Reply* divergentReply READ divergentReply NOTIFY divergentReplyChanged)

public:
    /// The parent service and at least one reply must be given; @p divergentJson is
    /// kept only with a divergent reply.
    ReplyConflict(Service* originalParentService, Reply* originalReply, Reply* divergentReply,
                  const QJsonObject& divergentJson, QObject* parent = nullptr);
    ~ReplyConflict() override;

    Service* originalParentService() const { return _originalParentService; }
    Reply* originalReply() const { return _originalReply; }
    Reply* divergentReply() const { return _divergentReply; }
    const QJsonObject& divergentJson() const { return _divergentJson; }
    void setdivergentJson(const QJsonObject& value);

    /// Removes the class's reply, or adds the agent's one from its JSON (nothing without a name).
    void apply(Class* systemClass) override;

Q_SIGNALS:
    void originalParentServiceChanged();
    void originalReplyChanged();
    void divergentReplyChanged();
    void divergentJsonChanged();

private Q_SLOTS:
    void _onoriginalParentServiceDestroyed(QObject* object);
    void _onoriginalReplyDestroyed(QObject* object);
    void _ondivergentReplyDestroyed(QObject* object);

private:
    void _setoriginalParentService(Service* service);
    void _setoriginalReply(Reply* reply);
    void _setdivergentReply(Reply* reply);

    Service* _originalParentService = nullptr;
    Reply* _originalReply = nullptr;
    Reply* _divergentReply = nullptr;
    QJsonObject _divergentJson;
};

/// A reply argument that exists on one side only (compared by position).
class TARNELFRAMEWORK_EXPORT ReplyArgumentConflict : public ReplyConflict
{
    Q_OBJECT
    Q_PROPERTY(ServiceArgument* originalArgument READ originalArgument NOTIFY originalArgumentChanged)
    Q_PROPERTY(ServiceArgument* divergentArgument READ divergentArgument NOTIFY divergentArgumentChanged)

public:
    /// At least one argument must be given.
    ReplyArgumentConflict(Service* originalParentService, Reply* originalReply, ServiceArgument* originalArgument,
                          Reply* divergentReply, ServiceArgument* divergentArgument, const QJsonObject& divergentJson,
                          QObject* parent = nullptr);
    ~ReplyArgumentConflict() override;

    ServiceArgument* originalArgument() const { return _originalArgument; }
    ServiceArgument* divergentArgument() const { return _divergentArgument; }

    /// Removes the class's argument, or adds the agent's one (only from a JSON with a name and a type).
    void apply(Class* systemClass) override;

Q_SIGNALS:
    void originalArgumentChanged();
    void divergentArgumentChanged();

private Q_SLOTS:
    void _onoriginalArgumentDestroyed(QObject* object);
    void _ondivergentArgumentDestroyed(QObject* object);

private:
    void _setoriginalArgument(ServiceArgument* argument);
    void _setdivergentArgument(ServiceArgument* argument);

    ServiceArgument* _originalArgument = nullptr;
    ServiceArgument* _divergentArgument = nullptr;
};

/// The reply arguments at one position have different names; both arguments are set.
class TARNELFRAMEWORK_EXPORT ReplyArgumentNameConflict : public ReplyArgumentConflict
{
    Q_OBJECT

public:
    ReplyArgumentNameConflict(Service* originalParentService, Reply* originalReply, ServiceArgument* originalArgument,
                              Reply* divergentReply, ServiceArgument* divergentArgument, QObject* parent = nullptr);
    ~ReplyArgumentNameConflict() override;

    void apply(Class* systemClass) override;
    QUrl getBlockUrl() const override;
};

/// The reply arguments at one position have different value types; both arguments are set.
class TARNELFRAMEWORK_EXPORT ReplyArgumentValueTypeConflict : public ReplyArgumentConflict
{
    Q_OBJECT

public:
    ReplyArgumentValueTypeConflict(Service* originalParentService, Reply* originalReply,
                                   ServiceArgument* originalArgument, Reply* divergentReply,
                                   ServiceArgument* divergentArgument, QObject* parent = nullptr);
    ~ReplyArgumentValueTypeConflict() override;

    void apply(Class* systemClass) override;
    QUrl getBlockUrl() const override;
};

#endif // CONFLICT_H
