#ifndef DRAGNDROPMANAGER_H
#define DRAGNDROPMANAGER_H

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <TarnelFramework/systemview/systemviewparentgroupfilter.h>
#include <TarnelFramework/tarnelframework_export.h>

class Library;
class QMimeData;

/**
 * @brief Receiving side of drag and drop onto system views: checks that dropped MIME
 * data is a system-view payload (see DragNDropUtils), parses it and turns it into a
 * creation request signal, or explains the refusal with mimeDataNotHandled.
 *
 * Holds no state. Coordinates are the scene coordinates the caller passes; the token
 * names the drop target and is passed through unchanged so that only that target acts.
 * GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT DragNDropManager : public QObject
{
    Q_OBJECT

public:
    explicit DragNDropManager(QObject* parent = nullptr);
    ~DragNDropManager() override;

    /// The system-view instance and instances MIME types (lower case).
    static const QSet<QString>& supportedMimeTypes();

    /// True when @p mimeData is not null and one of its formats, in lower case, is supported.
    Q_INVOKABLE bool canHandleMimeData(const QMimeData* mimeData) const;

    /**
     * @brief Parses @p mimeData and emits createClassInstance, createToolInstance or
     * createInstances, or mimeDataNotHandled with the reason. Nothing for a null
     * @p mimeData or an empty instance list. The single-instance type wins when both
     * system-view types are present.
     */
    Q_INVOKABLE void handleMimeData(const QMimeData* mimeData, double sceneX, double sceneY, const QString& token);

    /**
     * @brief Which groups may receive what @p mimeData creates: ADD_AGENT_INSTANCE when it
     * asks for an instance of a class whose instances are agents by default (for a list,
     * the first element naming such a class decides), DEFAULT otherwise.
     *
     * DEFAULT without a current document; payloads that do not parse, tools and unknown
     * classes give DEFAULT silently.
     */
    Q_INVOKABLE SystemViewParentGroupFilter::Value parentGroupFilterForMimeData(const QMimeData* mimeData) const;

Q_SIGNALS:
    void mimeDataNotHandled(const QString& message, const QString& token);
    void createClassInstance(double sceneX, double sceneY, const QString& classUuid, const QString& name,
                             const QString& token);
    void createToolInstance(double sceneX, double sceneXY, const QString& toolUuid, const QJsonObject& data,
                            const QString& token);
    void createInstances(double sceneX, double sceneY, const QJsonArray& instancesData, const QString& token);

    /// Emitted by the application shell for dropped files; never by the manager itself.
    void createInstancesFromUrls(double sceneX, double sceneY, const QList<QUrl>& urls, const QString& token);

private:
    Q_DISABLE_COPY_MOVE(DragNDropManager)

    void _handleSingleInstance(const QByteArray& bytes, double sceneX, double sceneY, const QString& token);
    void _handleInstances(const QByteArray& bytes, double sceneX, double sceneY, const QString& token);
    /// Whether @p value is an object whose "class" names a class of @p library that makes agents.
    static bool _namesAgentClass(const QJsonValue& value, const Library& library);
};

#endif // DRAGNDROPMANAGER_H
