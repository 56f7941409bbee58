#ifndef SNIPPET_H
#define SNIPPET_H

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <TarnelFramework/tarnelframework_export.h>

class JsonDocumentError;

/**
 * @brief A small JavaScript program of the library, run by snippet tool instances.
 *
 * Predefined snippets come from the framework's resources and never change;
 * user snippets belong to the document and change only through undo commands.
 * The uuid and the predefined flag are fixed at construction; the name is
 * always stored without control whitespace and colons.
 *
 * The library owns every snippet (no QObject parent); the script and QML
 * engines never delete one. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT Snippet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString uuid READ uuid CONSTANT)
    Q_PROPERTY(bool isPredefined READ isPredefined CONSTANT)
    Q_PROPERTY(bool isEditable READ isEditable CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString code READ code NOTIFY codeChanged)
    Q_PROPERTY(QJsonObject data READ data CONSTANT)

public:
    static const QString JSON_KEY_UUID;
    static const QString JSON_KEY_NAME;
    static const QString JSON_KEY_CODE;
    /// The single key of data(): the snippet's uuid.
    static const QString DATA_KEY_SNIPPET;
    /// Name given to a snippet read without one.
    static const QString DEFAULT_NAME;

    /// @p name is cleaned as setname() does.
    Snippet(const QString& uuid, const QString& name, const QString& code, bool isPredefined,
            QObject* parent = nullptr);
    ~Snippet() override;

    const QString& uuid() const { return _uuid; }
    const QString& name() const { return _name; }
    const QString& code() const { return _code; }
    const QJsonObject& data() const { return _data; }
    bool isPredefined() const { return _isPredefined; }
    bool isEditable() const { return !_isPredefined; }

    /// Stores cleanName(@p name); nameChanged only on a real change.
    void setname(const QString& name);
    /// Stores @p code unchanged; codeChanged only on a real change.
    void setcode(const QString& code);

    /// @p name without runs of carriage return, line feed, tab, vertical tab, form feed and ':'.
    static QString cleanName(const QString& name);

    /// The code given to a new snippet; built once per process.
    static const QString& basicExampleCode();

    /// {"name", "code"} and, with @p withUuid, "uuid".
    QJsonObject exportToJson(bool withUuid) const;
    /// Writes exportToJson() as an indented JSON document; false when the file cannot be opened.
    bool exportToJsonFile(const QString& filePath, bool withUuid) const;
    /// UTF-8 XML: <snippet name uuid><code><![CDATA[...]]></code></snippet>.
    QByteArray exportToXml(bool withUuid) const;
    /// Writes exportToXml(); false when the file cannot be opened.
    bool exportToXmlFile(const QString& filePath, bool withUuid) const;

    /**
     * @brief Builds a new snippet from a JSON object, repairing its name and code with messages.
     *
     * A non-empty @p uuid wins over the object's "uuid". Returns null (with a
     * message) for an empty object or when no uuid is found. @p errors may be
     * null: then no message is built. The caller owns the result.
     */
    static Snippet* fromJson(const QJsonObject& json, bool isPredefined, const QString& uuid,
                             QList<JsonDocumentError>* errors, const QString& path);

    /// Reads a JSON snippet file; null with messages in @p errors (may be null) when it cannot be read.
    static Snippet* fromJson(const QString& filePath, QStringList* errors, bool isPredefined, const QString& uuid);

    /**
     * @brief Reads an XML snippet file; null with messages when it cannot be read.
     *
     * An empty identity is not refused here: the caller decides what a snippet
     * without uuid becomes.
     */
    static Snippet* fromXml(const QString& filePath, QStringList* errors, bool isPredefined, const QString& uuid);

    /// Same object, or equal names and equal codes (uuids are not compared). Neither may be null.
    static bool areSame(Snippet* a, Snippet* b);
    /// The cleaned "name" and the "code" of @p json equal the snippet's. @p snippet must not be null.
    static bool areSame(Snippet* snippet, const QJsonObject& json);
    /// The "code" of @p json equals the snippet's code. @p snippet must not be null.
    static bool haveSameCode(Snippet* snippet, const QJsonObject& json);

    /// Whether @p data (a tool instance's data) names this snippet.
    bool isReferencedByData(const QJsonObject& data) const;
    /// Whether @p data names the snippet @p uuid; @p uuid must not be empty.
    static bool isReferencedByData(const QString& uuid, const QJsonObject& data);
    static bool isReferencedByData(Snippet* snippet, const QJsonObject& data);

Q_SIGNALS:
    void nameChanged();
    void codeChanged();

private:
    Q_DISABLE_COPY_MOVE(Snippet)

    const QString _uuid;
    QString _name;
    QString _code;
    const bool _isPredefined;
    const QJsonObject _data;
};

#endif // SNIPPET_H
