#ifndef SNIPPETENGINELOG_H
#define SNIPPETENGINELOG_H

#include <QStringList>

#include <TarnelFramework/logs/abstractlog.h>
#include <TarnelFramework/snippets/snippetenginelogtype.h>

/**
 * @brief One entry of a snippet's script log: a console line or a problem of the
 * code, with the script line it came from (0 or less: none) and, for errors,
 * the lines of the script's stack.
 *
 * The shown text (`content`) is built once, at construction: "[line N] " before
 * the message when the line is known, and the stack lines under it. Entries
 * have no parent: the snippet engine's log list owns them. GUI thread.
 */
class TARNELFRAMEWORK_EXPORT SnippetEngineLog : public AbstractLog
{
    Q_OBJECT
    Q_PROPERTY(SnippetEngineLogType::Value type READ type CONSTANT)
    Q_PROPERTY(int lineNumber READ lineNumber CONSTANT)

public:
    SnippetEngineLog(const QDateTime& dateTime, SnippetEngineLogType::Value type, const QString& message,
                     int lineNumber, const QStringList& stackTrace, QObject* parent = nullptr);
    ~SnippetEngineLog() override;

    SnippetEngineLogType::Value type() const { return _type; }
    int lineNumber() const { return _lineNumber; }

    int typeAsInt() const override;
    QString typeAsString() const override;

private:
    Q_DISABLE_COPY_MOVE(SnippetEngineLog)

    static QString _content(const QString& message, int lineNumber, const QStringList& stackTrace);

    const SnippetEngineLogType::Value _type;
    const int _lineNumber;
};

#endif // SNIPPETENGINELOG_H
