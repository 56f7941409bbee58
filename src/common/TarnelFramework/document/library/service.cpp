#include "service.h"

#include <QDebug>
#include <QJsonValue>

#include <cassert>

#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelutils.h>

const QString Service::DEFAULT_NAME = QStringLiteral("new_service");
const QString Service::JSON_KEY_REPLIES = QStringLiteral("replies");


Service::Service(const QString& name, QObject* parent)
    : ServiceCommon(name, false, parent)
{
    setsection(QStringLiteral("services"));
}


Service::~Service()
{
    _replies.deleteAllItems();
}


Reply* Service::createReply(const QString& name, const QJsonArray& arguments, qsizetype index,
                            QList<JsonDocumentError>* errors, const QString& path)
{
    assert(!name.isEmpty());
    Reply* reply = _createCustomReply(cleanName(name));
    assert(reply != nullptr);
    if (!arguments.isEmpty())
        reply->loadArgumentsFromJson(arguments, errors, path);
    if ((index < 0) || (index >= _replies.count()))
        _replies.append(reply);
    else
        _replies.insert(index, reply);
    connect(reply, &ServiceCommon::recomputeConflicts, this, &ServiceCommon::recomputeConflicts);
    Q_EMIT recomputeConflicts();
    return reply;
}


Reply* Service::_createCustomReply(const QString& name)
{
    return new Reply(name);
}


void Service::deleteReply(Reply* replyToDelete)
{
    assert(replyToDelete);
    disconnect(replyToDelete, &ServiceCommon::recomputeConflicts, this, &ServiceCommon::recomputeConflicts);
    _replies.remove(replyToDelete);
    Q_EMIT recomputeConflicts();
    replyToDelete->deleteLater();
}


Reply* Service::getReply(const QString& name) const
{
    if (_replies.isEmpty() || name.isEmpty())
        return nullptr;
    for (Reply* reply : _replies) {
        if (reply->name() == name)
            return reply;
    }
    return nullptr;
}


qsizetype Service::getReplyIndex(Reply* reply) const
{
    assert(reply != nullptr);
    return _replies.indexOf(reply);
}


void Service::moveReply(qsizetype fromIndex, qsizetype toIndex)
{
    assert(fromIndex >= 0);
    assert(fromIndex < _replies.count());
    assert(toIndex >= 0);
    assert(toIndex < _replies.count());
    _replies.move(fromIndex, toIndex, 1);
}


void Service::updateReplyName(const QString& previousName, const QString& newName)
{
    if (previousName == newName)
        return;
    if (Reply* reply = getReply(previousName))
        reply->setname(newName);
    else
        qWarning() << "Reply not found" << previousName;
}


QString Service::generateValidReplyName(const QString& name) const
{
    return generateValidReplyNameFromPreviousName(QString(), name);
}


QString Service::generateValidReplyNameFromPreviousName(const QString& previousName, const QString& name) const
{
    const QString validCandidate = cleanName(name.isEmpty() ? Reply::DEFAULT_NAME : name);
    assert(!validCandidate.isEmpty());
    if (_replies.isEmpty())
        return validCandidate;

    return TarnelUtils::firstFreeNumberedName(validCandidate, [this, &previousName](const QString& text) {
        return !(!previousName.isEmpty() && (text == previousName)) && (getReply(text) != nullptr);
    });
}


void Service::loadRepliesFromJson(const QJsonArray& array, QList<JsonDocumentError>* errors, const QString& path)
{
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString elementPath = (errors != nullptr) ? TarnelUtils::indexedPath(path, i) : QString();
        const QJsonValue element = array.at(i);
        if (element.isObject())
            loadReplyFromJson(element.toObject(), -1, errors, elementPath);
        else if (errors != nullptr)
            errors->append(JsonDocumentError(QStringLiteral("%1 must be an object").arg(elementPath)));
    }
}


Reply* Service::loadReplyFromJson(const QJsonObject& json, qsizetype index, QList<JsonDocumentError>* errors,
                                  const QString& path)
{
    const auto report = [errors](const QString& message) {
        if (errors != nullptr)
            errors->append(JsonDocumentError(message));
    };

    if (json.isEmpty()) {
        if (errors != nullptr)
            report(QStringLiteral("%1 must not be an empty object").arg(path));
        return nullptr;
    }

    const QString namePath = (errors != nullptr) ? QStringLiteral("%1.%2").arg(path, JSON_KEY_NAME) : QString();
    // Each member is looked up once.
    QString nameRead;
    if (const QJsonValue value = json.value(JSON_KEY_NAME); !value.isUndefined()) {
        if (value.isString()) {
            const QString text = value.toString();
            nameRead = cleanName(text);
            if ((errors != nullptr) && (nameRead != text))
                report(QStringLiteral("%1 contains forbidden characters. Value '%2' is replaced by '%3'")
                           .arg(namePath, TarnelUtils::escapeNonSpaceWhitespaces(text), nameRead));
        } else if (errors != nullptr) {
            report(QStringLiteral("%1 must be a string").arg(namePath));
        }
    }

    QString replyName;
    if (nameRead.isEmpty()) {
        replyName = generateValidReplyNameFromPreviousName(QString(), QString());
        if (errors != nullptr)
            report(QStringLiteral("%1 does not have a name. Its name is set to '%2'").arg(namePath, replyName));
    } else {
        replyName = generateValidReplyNameFromPreviousName(QString(), nameRead);
        if ((errors != nullptr) && (replyName != nameRead))
            report(QStringLiteral("%1 Service '%2' already contains a reply named '%3'. Reply is renamed '%4")
                       .arg(namePath, name(), nameRead, replyName));
    }

    QJsonArray arguments;
    if (const QJsonValue value = json.value(JSON_KEY_ARGUMENTS); !value.isUndefined()) {
        if (value.isArray())
            arguments = value.toArray();
        else if (errors != nullptr)
            report(QStringLiteral("%1.%2 must be an array").arg(path, JSON_KEY_ARGUMENTS));
    }

    // The reply's own path stands for its argument array: messages about its
    // arguments read "<reply path>[i]", as they always have.
    Reply* reply = createReply(replyName, arguments, index, errors, path);
    assert(reply != nullptr);

    if (const QJsonValue value = json.value(JSON_KEY_DESCRIPTION); !value.isUndefined()) {
        if (value.isString()) {
            const QString text = value.toString();
            const QString html = TarnelUtils::ensureHtmlDescription(text);
            // What will be saved is the converted text: the document now differs from its file.
            if (html != text)
                SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
            reply->setdescription(html);
        } else if (errors != nullptr) {
            report(QStringLiteral("%1 must be a string").arg(QStringLiteral("%1.%2").arg(path, JSON_KEY_DESCRIPTION)));
        }
    }

    return reply;
}


QJsonObject Service::exportToJsonObject() const
{
    QJsonObject json = ServiceCommon::exportToJsonObject();
    if (!_replies.isEmpty()) {
        QJsonArray replies;
        for (Reply* reply : _replies)
            replies.append(reply->exportToJsonObject());
        json.insert(JSON_KEY_REPLIES, replies);
    }
    return json;
}
