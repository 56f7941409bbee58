/*
 * Holds a script snippet with its identity, name and code, and moves it to and from JSON and XML.
 * Both file exports build the whole content in memory before writing it. The readers return a new
 * snippet or null, filling an optional list with messages; the JSON reader repairs a bad name or
 * code, while the XML reader gives up on a missing name or an unexpected tag. Further helpers
 * compare snippets by content and tell whether a JSON object refers to one by uuid.
 */
#include "snippet.h"

#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cassert>

#include <ZqQuick/misc/zqutils.h>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/global/tarnelutils.h>

const QString Snippet::JSON_KEY_UUID = QStringLiteral("uuid");
const QString Snippet::JSON_KEY_NAME = QStringLiteral("name");
const QString Snippet::JSON_KEY_CODE = QStringLiteral("code");
const QString Snippet::DATA_KEY_SNIPPET = QStringLiteral("snippet");
const QString Snippet::DEFAULT_NAME = QStringLiteral("New snippet");

namespace {

const QString s_xmlTagSnippet = QStringLiteral("snippet");
const QString s_xmlTagCode = QStringLiteral("code");
const QString s_xmlAttributeUuid = QStringLiteral("uuid");
const QString s_xmlAttributeName = QStringLiteral("name");

// A null list drops the message. Callers that format a costly text test the list first, because
// the argument is evaluated before this function can decide.
void s_addError(QList<JsonDocumentError>* errors, const QString& message)
{
    if (errors != nullptr)
        errors->append(JsonDocumentError(message));
}

QString s_snippetKeyPath(const QString& path, const QString& key)
{
    return QStringLiteral("%1.%2").arg(path, key);
}

void s_addMessage(QStringList* errors, const QString& message)
{
    if (errors != nullptr)
        errors->append(message);
}

} // namespace

// The data object stores the uuid under the key that isReferencedByData() looks up, so the
// snippet's own data refers to itself.
Snippet::Snippet(const QString& uuid, const QString& name, const QString& code, bool isPredefined, QObject* parent)
    : QObject(parent)
    , _uuid(uuid)
    , _code(code)
    , _isPredefined(isPredefined)
    , _data(QJsonObject{{DATA_KEY_SNIPPET, uuid}})
{
    // Snippets are reached from QML and from the snippet engine; the library
    // alone decides when they die.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // Assigned directly rather than through setname(), so construction emits no signal. Names from
    // every reader pass here and end up cleaned.
    _name = cleanName(name);
}

Snippet::~Snippet() = default;

void Snippet::setname(const QString& name)
{
    const QString cleaned = cleanName(name);
    // Compares after cleaning, so a text that cleans to the current name emits nothing.
    if (cleaned == _name)
        return;
    _name = cleaned;
    Q_EMIT nameChanged();
}

void Snippet::setcode(const QString& code)
{
    if (code == _code)
        return;
    _code = code;
    Q_EMIT codeChanged();
}

QString Snippet::cleanName(const QString& name)
{
    return TarnelUtils::cleanSnippetName(name);
}

const QString& Snippet::basicExampleCode()
{
    // Built once on first use and kept for the whole run, which is what makes returning a
    // reference valid.
    static const QString code = QStringLiteral(
        "// My snippet\n"
        "var inputRun = Orv.createInput(\"run\", IOValueType.IMPULSION);\n"
        "var outputValue = Orv.createOutput(\"value\", IOValueType.STRING);\n"
        "\n"
        "inputRun.written.connect(function() {\n"
        "    log(\"Hello world\");\n"
        "    outputValue.write(\"Hello world\");\n"
        "});\n");
    return code;
}

QJsonObject Snippet::exportToJson(bool withUuid) const
{
    QJsonObject json;
    // fromJson() refuses a snippet without identity, so an export made without the uuid can only
    // be read back by a caller that supplies one.
    if (withUuid)
        json.insert(JSON_KEY_UUID, _uuid);
    json.insert(JSON_KEY_NAME, _name);
    json.insert(JSON_KEY_CODE, _code);
    return json;
}

bool Snippet::exportToJsonFile(const QString& filePath, bool withUuid) const
{
    QFile file(filePath);
    // An existing file is emptied here, before the new content is written, so a failed write does
    // not bring the old content back.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A file system that fills up must not leave a cut export reported as written.
    const bool written = ZqUtils::writeAll(file, QJsonDocument(exportToJson(withUuid)).toJson(QJsonDocument::Indented))
                         && file.flush();
    file.close();
    return written;
}

// Produces a snippet element carrying the name, and on request the uuid, as attributes, with one
// code element inside it. fromXml() expects this layout.
QByteArray Snippet::exportToXml(bool withUuid) const
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    // The line breaks and indentation this adds lie outside the code element, where fromXml()
    // ignores text.
    writer.setAutoFormatting(true);
    writer.writeStartDocument(QStringLiteral("1.0"));
    writer.writeStartElement(s_xmlTagSnippet);
    writer.writeAttribute(s_xmlAttributeName, _name);
    if (withUuid)
        writer.writeAttribute(s_xmlAttributeUuid, _uuid);
    writer.writeStartElement(s_xmlTagCode);
    // The writer splits a "]]>" inside the code over two sections, so any code survives.
    writer.writeCDATA(_code);
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

bool Snippet::exportToXmlFile(const QString& filePath, bool withUuid) const
{
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Data may still sit in the file's buffer after the write, so success also requires the flush;
    // close() returns nothing to test.
    const bool written = ZqUtils::writeAll(file, exportToXml(withUuid)) && file.flush();
    file.close();
    return written;
}

// Only an empty object or a missing identity gives null. A faulty name or code is reported and
// replaced, and the snippet is still created.
Snippet* Snippet::fromJson(const QJsonObject& json, bool isPredefined, const QString& uuid,
                           QList<JsonDocumentError>* errors, const QString& path)
{
    if (json.isEmpty())
    {
        s_addError(errors, QStringLiteral("%1 must not be an empty object").arg(path));
        return nullptr;
    }

    // The caller's uuid wins: when it is given, the one in the JSON is neither read nor checked.
    QString identity = uuid;
    if (identity.isEmpty())
    {
        const auto uuidValue = json.constFind(JSON_KEY_UUID);
        if (uuidValue != json.constEnd())
        {
            // A value that is not a string converts to an empty text. A numeric uuid thus reports
            // the wrong type here, then the ignored snippet below, and returns null.
            identity = uuidValue->toString();
            if (identity.isEmpty() && (errors != nullptr))
                s_addError(errors, QStringLiteral("%1 must be a string").arg(s_snippetKeyPath(path, JSON_KEY_UUID)));
        }
        if (identity.isEmpty())
        {
            if (errors != nullptr)
                s_addError(errors, QStringLiteral("%1 can not be empty. Snippet is ignored")
                                       .arg(s_snippetKeyPath(path, JSON_KEY_UUID)));
            return nullptr;
        }
    }

    QString name;
    const auto nameValue = json.constFind(JSON_KEY_NAME);
    if (nameValue != json.constEnd())
    {
        if (nameValue->isString())
        {
            const QString value = nameValue->toString();
            name = cleanName(value);
            if ((name != value) && (errors != nullptr))
            {
                s_addError(errors, QStringLiteral("%1 contains forbidden characters. Value '%2' is replaced by '%3'")
                                       .arg(s_snippetKeyPath(path, JSON_KEY_NAME),
                                            TarnelUtils::escapeNonSpaceWhitespaces(value), name));
            }
        }
        else if (errors != nullptr)
        {
            s_addError(errors, QStringLiteral("%1 must be a string").arg(s_snippetKeyPath(path, JSON_KEY_NAME)));
        }
    }
    // Covers a name that is missing, of the wrong type or empty after cleaning. A numeric name
    // gives two messages: the wrong type, then the default name.
    if (name.isEmpty())
    {
        name = cleanName(DEFAULT_NAME);
        if (errors != nullptr)
            s_addError(errors, QStringLiteral("%1 does not have a name. Its name is set to '%2'").arg(path, name));
    }

    // A missing code is accepted silently and stays empty; only a value of the wrong type is
    // reported.
    QString code;
    const auto codeValue = json.constFind(JSON_KEY_CODE);
    if (codeValue != json.constEnd())
    {
        if (codeValue->isString())
            code = codeValue->toString();
        else if (errors != nullptr)
            s_addError(errors, QStringLiteral("%1.%2 must be a string").arg(path, JSON_KEY_CODE));
    }

    // Created without parent, so the caller takes over the deletion.
    return new Snippet(identity, name, code, isPredefined);
}

Snippet* Snippet::fromJson(const QString& filePath, QStringList* errors, bool isPredefined, const QString& uuid)
{
    bool ok = false;
    QString readError;
    const QByteArray content = ZqUtils::getContentOfUnsafeFileAsUTF8(filePath, &ok, &readError);
    if (!ok)
    {
        s_addMessage(errors, QStringLiteral("Snippet: cannot open file %1, error=%2").arg(filePath, readError));
        return nullptr;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
    if (parseError.error != QJsonParseError::NoError)
    {
        s_addMessage(errors, QStringLiteral("Snippet: failed to parse file: %1, error: %2")
                                 .arg(filePath, parseError.errorString()));
        return nullptr;
    }
    // A well-formed file may still hold an array at its root, which passes the parser and is
    // turned down here.
    if (!document.isObject())
    {
        s_addMessage(errors, QStringLiteral("Snippet: JSON root must be an object, file: %1").arg(filePath));
        return nullptr;
    }

    // The object reader reports structured errors while this one returns plain strings, so they
    // are collected apart and copied. With a null list the reader gets null too, jsonErrors stays
    // empty and the loop below never touches the null pointer.
    QList<JsonDocumentError> jsonErrors;
    Snippet* snippet = fromJson(document.object(), isPredefined, uuid, (errors != nullptr) ? &jsonErrors : nullptr,
                                QStringLiteral("Snippet"));
    for (const JsonDocumentError& error : std::as_const(jsonErrors))
        errors->append(error.message);
    return snippet;
}

Snippet* Snippet::fromXml(const QString& filePath, QStringList* errors, bool isPredefined, const QString& uuid)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
    {
        s_addMessage(errors, tr("Snippet: cannot open file %1: %2").arg(filePath, file.errorString()));
        return nullptr;
    }

    QString identity = uuid;
    QString name;
    QString code;
    // True between the start and end tags of a code element; it decides whether text belongs to
    // the snippet.
    bool insideCode = false;

    QXmlStreamReader reader(&file);
    while (!reader.atEnd())
    {
        const QXmlStreamReader::TokenType token = reader.readNext();
        switch (token)
        {
        case QXmlStreamReader::StartElement:
        {
            const QString tag = reader.name().toString();
            if (tag == s_xmlTagSnippet)
            {
                const QXmlStreamAttributes attributes = reader.attributes();
                // As in fromJson(), an identity given by the caller takes precedence over the one
                // in the file.
                if (identity.isEmpty() && attributes.hasAttribute(s_xmlAttributeUuid))
                    identity = attributes.value(s_xmlAttributeUuid).toString();
                // A missing attribute yields an empty value, so one test covers both a missing and
                // an empty name.
                const QString nameValue = attributes.value(s_xmlAttributeName).toString();
                if (nameValue.isEmpty())
                {
                    s_addMessage(errors, tr("Snippet: atttribute %1 in tag %2 is not defined or empty, file=%3")
                                             .arg(s_xmlAttributeName, tag, filePath));
                    return nullptr;
                }
                name = nameValue;
            }
            else if (tag == s_xmlTagCode)
            {
                insideCode = true;
            }
            else
            {
                s_addMessage(errors, tr("Snippet: file %1 is not an XML snippet file, unexpected start tag %2")
                                         .arg(filePath, tag));
                return nullptr;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
        {
            const QString tag = reader.name().toString();
            if (tag == s_xmlTagCode)
            {
                insideCode = false;
            }
            else if (tag != s_xmlTagSnippet)
            {
                s_addMessage(errors, tr("Snippet: file %1 is not an XML snippet file, unexpected end tag %2")
                                         .arg(filePath, tag));
                return nullptr;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // Appended, not assigned, because the code can arrive in several pieces, for instance
            // when the writer split it over two CDATA sections. Text outside the code element,
            // such as indentation, is dropped.
            if (insideCode)
                code.append(reader.text());
            break;
        default:
            break;
        }
    }

    // The loop also ends on malformed XML, since atEnd() turns true on an error. Without this test
    // a truncated file would yield a snippet with partial code.
    if (reader.hasError())
    {
        qWarning() << "Snippet: failed to parse file" << filePath << ", error=" << reader.errorString();
        return nullptr;
    }

    return new Snippet(identity, name, code, isPredefined);
}

bool Snippet::areSame(Snippet* a, Snippet* b)
{
    assert(a != nullptr);
    assert(b != nullptr);
    if (a == b)
        return true;
    // Equality means the same name and code; the uuid and the predefined flag play no part, so two
    // snippets with different identities can be the same.
    return (a->name() == b->name()) && (a->code() == b->code());
}

bool Snippet::areSame(Snippet* snippet, const QJsonObject& json)
{
    assert(snippet != nullptr);
    // The snippet's name was cleaned when stored, so the raw JSON name has to be cleaned before
    // comparing, or a name that loading altered would look different.
    const QString name = cleanName(json.value(JSON_KEY_NAME).toString());
    return (name == snippet->name()) && haveSameCode(snippet, json);
}

bool Snippet::haveSameCode(Snippet* snippet, const QJsonObject& json)
{
    assert(snippet != nullptr);
    // A code that is missing or not a string reads as empty, and so equals that of a snippet
    // without code, in line with what fromJson() would load.
    return json.value(JSON_KEY_CODE).toString() == snippet->code();
}

bool Snippet::isReferencedByData(const QJsonObject& data) const
{
    return isReferencedByData(_uuid, data);
}

bool Snippet::isReferencedByData(const QString& uuid, const QJsonObject& data)
{
    assert(!uuid.isEmpty());
    const QJsonValue value = data.value(DATA_KEY_SNIPPET);
    // A reference of another JSON type never matches, and neither does a missing key.
    return value.isString() && (value.toString() == uuid);
}

bool Snippet::isReferencedByData(Snippet* snippet, const QJsonObject& data)
{
    assert(snippet != nullptr);
    return isReferencedByData(snippet->uuid(), data);
}
