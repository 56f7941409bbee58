#ifndef CONFLICT_H
#define CONFLICT_H

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>

#include <TarnelFramework/tarnelframework_export.h>

class Class;
class Service;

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

#endif // CONFLICT_H
