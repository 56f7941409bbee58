#ifndef SYSTEMVIEWCLASSINSTANCECONTROLLER_H
#define SYSTEMVIEWCLASSINSTANCECONTROLLER_H

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include <TarnelFramework/document/views/systemviewbaseinstancecontroller.h>
#include <TarnelFramework/tarnelframework_export.h>

class EncounteredAgentInfo;
class SystemDocument;
class SystemViewBaseIO;
class SystemViewClassInstance;
class SystemViewIO;

/**
 * @brief Extension of one class instance by its class plug-in (or by an
 * internal agent of the framework).
 *
 * The creator hands the controller to its instance with
 * SystemViewClassInstance::setcontroller(); the instance owns it from then on.
 * Every virtual operation has a default that leaves the instance's own
 * behaviour in place, except definesMinimumHeight(), which each concrete
 * controller answers. Document and instance are followed and cleared (with
 * their change signal) when they are destroyed first; subclasses must
 * tolerate both being null.
 */
class TARNELFRAMEWORK_EXPORT SystemViewClassInstanceController : public SystemViewBaseInstanceController
{
    Q_OBJECT
    Q_PROPERTY(bool canBeLaunched READ canBeLaunched NOTIFY canBeLaunchedChanged)

public:
    /// Neither @p document nor @p instance may be null.
    SystemViewClassInstanceController(SystemDocument* document, SystemViewClassInstance* instance,
                                      QObject* parent = nullptr);
    ~SystemViewClassInstanceController() override;

    SystemViewClassInstance* instance() const { return _instance; }
    SystemDocument* document() const { return _document; }
    double minimumHeight() const { return _minimumHeight; }

    /// Reads the instance's "data" object; @p loading is true while a system is read.
    virtual void updateFromData(const QJsonObject& data, bool loading);
    /// The instance's "data" object; written only when not empty.
    virtual QJsonObject exportData() const;
    virtual bool canBeLaunched() const;
    /// Starts one known agent: by default the instance's startAgentRequested.
    virtual void turnOn(EncounteredAgentInfo* agentInfo);
    /// Starts the agent: by default every encountered agent of the instance.
    virtual void turnOn();
    /// When true, the instance's minimum height follows minimumHeight() instead of its IO rows.
    virtual bool definesMinimumHeight() const = 0;
    /// An input the instance does not list, asked for by name; null by default.
    virtual SystemViewIO* fallbackMissingInput(const QString& name);
    virtual SystemViewIO* fallbackMissingOutput(const QString& name);
    /// Whether links may end on @p io; true by default.
    virtual bool acceptsLinksOn(SystemViewBaseIO* io) const;
    /// Every link of a loaded or pasted view exists.
    virtual void onAllLinksReady();
    /// Files dropped on or opened with the instance.
    virtual void openUrls(const QList<QUrl>& urls);

Q_SIGNALS:
    void minimumHeightChanged();
    void instanceChanged();
    void documentChanged();
    void canBeLaunchedChanged();

protected:
    /// Emits minimumHeightChanged only when the value differs beyond a fuzzy comparison.
    void setminimumHeight(double value);

private Q_SLOTS:
    void _onInstanceDestroyed();
    void _onDocumentDestroyed();
    void _onminimumHeightDestroyed(QObject* object);

private:
    double _minimumHeight = 0;
    SystemDocument* _document = nullptr;
    SystemViewClassInstance* _instance = nullptr;
};

#endif // SYSTEMVIEWCLASSINSTANCECONTROLLER_H
