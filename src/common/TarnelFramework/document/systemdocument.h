#ifndef SYSTEMDOCUMENT_H
#define SYSTEMDOCUMENT_H

#include <QObject>
#include <QString>
#include <QVariant>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/system/library.h>
#include <TarnelFramework/tarnelframework_export.h>

class EncounteredAgentInfo;
class RunningAgentInfo;
class SystemViewIO;

/**
 * @brief The open system in memory: its name, the file it was last read from
 * or written to, and its library.
 *
 * The document knows nothing of files beyond that path: the document handler
 * reads and writes it. It owns its library (a member, destroyed with it). The
 * five request signals relay those of its main system views, so that the
 * handler listens to the document alone.
 *
 * Created without parent and deleted by the document handler; native
 * ownership towards QML. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SystemDocument : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString systemFilePath READ systemFilePath WRITE setsystemFilePath NOTIFY systemFilePathChanged)
    Q_PROPERTY(Library* library READ library CONSTANT)

public:
    /**
     * @brief A new empty document; clears the document handler's
     * non-undoable-changes flag.
     *
     * @p createFirstSystemView asks for a first main view (made by the system
     * view model once it is part of the framework).
     */
    explicit SystemDocument(bool createFirstSystemView = false, QObject* parent = nullptr);
    ~SystemDocument() override;

    /// Display name, derived from the file path; empty for a new document.
    const QString& name() const { return _name; }
    void setname(const QString& value);

    const QString& systemFilePath() const { return _systemFilePath; }
    /// Stores the path and names the document after the file's base name
    /// ("plant.final" for ".../plant.final.orvsystem"); an empty path gives an empty name.
    void setsystemFilePath(const QString& value);

    Library* library() { return &_library; }
    Library& libraryAsReference() { return _library; }

Q_SIGNALS:
    void nameChanged(const QString& value);
    void systemFilePathChanged(const QString& value);
    void currentSystemViewChanged();
    /// When the current view changes and when its name changes.
    void currentSystemViewNameChanged();
    void mappingRequest(RunningAgentInfo* fromAgent, const QString& fromInput, const QString& toAgentName,
                        const QString& toOutput, bool map);
    void splitRequest(RunningAgentInfo* fromAgent, const QString& fromIput, const QString& toAgentName,
                      const QString& toOutput, bool map);
    void sendIoValueToSystemAgentRequest(RunningAgentInfo* agentFrom, SystemViewIO* io,
                                         IOValueType::Value sourceValueType, const QVariant& value);
    void stopAgentRequested(RunningAgentInfo* agentInfo);
    void startAgentRequested(EncounteredAgentInfo* agentInfo);

private:
    Q_DISABLE_COPY_MOVE(SystemDocument)

    QString _name;
    QString _systemFilePath;
    Library _library;
};

#endif // SYSTEMDOCUMENT_H
