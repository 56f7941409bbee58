#include "requirement.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <cassert>

#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/library/scriptreport.h>
#include <TarnelFramework/visure/visure.h>

const QString Requirement::JSON_KEY_DERIVED_FROM = QStringLiteral("derivedFrom");
const QString Requirement::JSON_KEY_SCRIPTS = QStringLiteral("scripts");
const QString Requirement::FALLBACK_NAME = QStringLiteral("Unnamed requirement");
const QString Requirement::TEST_STATUS_API_PATH = QStringLiteral("api/v1/element/attribute/values");

namespace {

bool s_isLoopbackHost(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// A bearer token in clear text could be read on the way: only https, or a
// server on this very machine, may receive it.
bool s_mayCarryToken(const QUrl& url)
{
    if (!url.isValid())
        return false;
    if (url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0)
        return true;
    return s_isLoopbackHost(url.host());
}

// The lists of a requirement are made on first use: most requirements of a file have no
// derivation and no script, and a list model is a QObject of its own.
template <typename T>
ZqCustomItemListModel<T>& s_requirementList(std::unique_ptr<ZqCustomItemListModel<T>>& list)
{
    if (!list)
    {
        list = std::make_unique<ZqCustomItemListModel<T>>();
        list->setallowDuplicateItems(false);
    }
    return *list;
}

template <typename T>
QList<T*> s_requirementItems(const std::unique_ptr<ZqCustomItemListModel<T>>& list)
{
    return list ? list->toList() : QList<T*>();
}

template <typename T>
bool s_requirementListHas(const std::unique_ptr<ZqCustomItemListModel<T>>& list, T* item)
{
    return list && list->contains(item);
}

} // namespace

Requirement::Requirement(const QString& plugin, const QString& uuid, QObject* parent)
    : PackageOrRequirement(plugin, uuid, false, parent)
{
}

Requirement::~Requirement()
{
    for (Requirement* parent : s_requirementItems(_derivedFrom))
    {
        if (parent->_derivedInto)
            parent->_derivedInto->remove(this);
    }
    // The other lists holding this requirement drop it when it is destroyed.
    for (Script* script : s_requirementItems(_scripts))
        disconnect(script, nullptr, this, nullptr);
}

AbstractZqCustomItemListModel* Requirement::derivedFrom()
{
    return &s_requirementList(_derivedFrom);
}

ZqCustomItemListModel<Requirement>& Requirement::derivedFromAsReference()
{
    return s_requirementList(_derivedFrom);
}

AbstractZqCustomItemListModel* Requirement::derivedInto()
{
    return &s_requirementList(_derivedInto);
}

ZqCustomItemListModel<Requirement>& Requirement::derivedIntoAsReference()
{
    return s_requirementList(_derivedInto);
}

AbstractZqCustomItemListModel* Requirement::scripts()
{
    return &s_requirementList(_scripts);
}

ZqCustomItemListModel<Script>& Requirement::scriptsAsReference()
{
    return s_requirementList(_scripts);
}

QJsonObject Requirement::exportToJsonObject() const
{
    QJsonObject json = PackageOrRequirement::exportToJsonObject();
    if (_derivedFrom && !_derivedFrom->isEmpty())
    {
        QJsonArray uuids;
        for (Requirement* requirement : _derivedFrom->toList())
            uuids.append(requirement->uuid());
        json.insert(JSON_KEY_DERIVED_FROM, uuids);
    }
    if (_scripts && !_scripts->isEmpty())
    {
        QJsonArray uuids;
        for (Script* script : _scripts->toList())
            uuids.append(script->uuid());
        json.insert(JSON_KEY_SCRIPTS, uuids);
    }
    return json;
}

bool Requirement::addDerivedFrom(Requirement* other)
{
    assert(other != nullptr);
    if (s_requirementListHas(_derivedFrom, other))
        return true;
    if ((other == this) || _linkWouldCloseCycle(this, other))
    {
        qWarning() << "Requirement" << fullyQualifiedName() << "can not derive from" << other->fullyQualifiedName()
                   << ": the derivation would make a cycle";
        return false;
    }
    s_requirementList(_derivedFrom).append(other);
    s_requirementList(other->_derivedInto).append(this);
    return true;
}

void Requirement::removeDerivedFrom(Requirement* other)
{
    assert(other != nullptr);
    if (!s_requirementListHas(_derivedFrom, other))
        return;
    _derivedFrom->remove(other);
    if (other->_derivedInto)
        other->_derivedInto->remove(this);
}

bool Requirement::isDerivedFrom(Requirement* other) const
{
    assert(other != nullptr);
    return _reaches(this, other, true);
}

bool Requirement::isDerivedInto(Requirement* other) const
{
    assert(other != nullptr);
    return _reaches(this, other, false);
}

bool Requirement::_reaches(const Requirement* from, const Requirement* target, bool upwards)
{
    // Iterative, so that a long chain cannot exhaust the stack; the visited set
    // keeps the walk finite even on links that a broken file made cyclic.
    QSet<const Requirement*> visited{from};
    QList<const Requirement*> pending{from};
    while (!pending.isEmpty())
    {
        const Requirement* current = pending.takeLast();
        for (Requirement* next : s_requirementItems(upwards ? current->_derivedFrom : current->_derivedInto))
        {
            if (next == target)
                return true;
            if (!visited.contains(next))
            {
                visited.insert(next);
                pending.append(next);
            }
        }
    }
    return false;
}

bool Requirement::_linkWouldCloseCycle(const Requirement* derived, const Requirement* source)
{
    // The link derived -> source closes a cycle when source already derives
    // from derived. Searched from both ends at once, one node at a time from
    // each side: the search stops as soon as either side has nothing left, so
    // its cost is bounded by the smaller of the two reaches. A file read in
    // either order then stays linear, as one side is always the new, bare end.
    QSet<const Requirement*> visitedUp{source};
    QSet<const Requirement*> visitedDown{derived};
    QList<const Requirement*> pendingUp{source};
    QList<const Requirement*> pendingDown{derived};
    while (!pendingUp.isEmpty() && !pendingDown.isEmpty())
    {
        const Requirement* up = pendingUp.takeLast();
        for (Requirement* next : s_requirementItems(up->_derivedFrom))
        {
            if (next == derived)
                return true;
            if (!visitedUp.contains(next))
            {
                visitedUp.insert(next);
                pendingUp.append(next);
            }
        }
        const Requirement* down = pendingDown.takeLast();
        for (Requirement* next : s_requirementItems(down->_derivedInto))
        {
            if (next == source)
                return true;
            if (!visitedDown.contains(next))
            {
                visitedDown.insert(next);
                pendingDown.append(next);
            }
        }
    }
    return false;
}

QList<QString> Requirement::getAllDerivedInto() const
{
    QList<QString> uuids;
    for (Requirement* requirement : s_requirementItems(_derivedInto))
        uuids.append(requirement->uuid());
    return uuids;
}

void Requirement::addScript(Script* script)
{
    assert(script != nullptr);
    if (s_requirementListHas(_scripts, script))
        return;
    connect(script, &Script::scriptReportAdded, this, &Requirement::_onScriptReportAdded);
    s_requirementList(_scripts).append(script);
}

void Requirement::removeScript(Script* script)
{
    assert(script != nullptr);
    if (!s_requirementListHas(_scripts, script))
        return;
    disconnect(script, &Script::scriptReportAdded, this, &Requirement::_onScriptReportAdded);
    _scripts->remove(script);
}

bool Requirement::hasScript(Script* script) const
{
    assert(script != nullptr);
    return s_requirementListHas(_scripts, script);
}

QStringList Requirement::testStatusVerdicts(const QString& reportText) const
{
    static const QString blockOk = QStringLiteral(" block OK");
    static const QString blockNok = QStringLiteral(" block NOK");
    static const QString partSeparator = QStringLiteral(" | ");
    static const QRegularExpression runnerTime(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$"));
    static const QRegularExpression lineNumber(QStringLiteral("^[0-9]+$"));

    QStringList verdicts;
    const QStringList lines = reportText.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    for (const QString& line : lines)
    {
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
        if (fields.size() < 4)
            continue;
        // Only a line of the runner's own form: its date and time, the script file, the
        // block's line number. The header, and the lines that quote the script's texts
        // after a form of their own, are none of it.
        if (!runnerTime.match(fields.at(0)).hasMatch() || !lineNumber.match(fields.at(2)).hasMatch())
            continue;
        const QString& blockField = fields.at(3);
        if (!blockField.startsWith(blockOk) && !blockField.startsWith(blockNok))
            continue;
        const QStringList parts = blockField.split(partSeparator, Qt::KeepEmptyParts);
        if (parts.size() < 2)
            continue;

        // The id must be the whole name or a whole first word of it: "REQ-1"
        // names "REQ-1 Speed" but neither "REQ-12 Speed" nor anything when empty.
        const QString& id = parts.at(1);
        const QString& requirementName = name();
        if (id.isEmpty() || !requirementName.startsWith(id))
            continue;
        if ((requirementName.size() > id.size()) && !requirementName.at(id.size()).isSpace())
            continue;

        verdicts.append((parts.at(0).trimmed() == QStringLiteral("block OK")) ? QStringLiteral("Pass")
                                                                              : QStringLiteral("Fail"));
    }
    return verdicts;
}

int Requirement::sendTestStatusUpdates(const QString& reportText, QNetworkAccessManager* nam,
                                       const QString& serverUrl, const QString& authToken) const
{
    if ((visureId() == 0) || (visureTestAttrId() == 0))
        return 0;
    const QStringList verdicts = testStatusVerdicts(reportText);
    if (verdicts.isEmpty() || (nam == nullptr))
        return 0;

    const QUrl url(QStringLiteral("%1/%2").arg(serverUrl, TEST_STATUS_API_PATH));
    if (!s_mayCarryToken(url))
    {
        qWarning() << "Test Status update of requirement" << fullyQualifiedName() << "not sent: server" << serverUrl
                   << "is reached neither over https nor on this machine";
        return 0;
    }

    int sent = 0;
    for (const QString& verdict : verdicts)
    {
        qDebug() << "Calling" << url.toString();
        QNetworkRequest request(url);
        request.setRawHeader(QByteArrayLiteral("Authorization"), QStringLiteral("Bearer %1").arg(authToken).toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/json"));

        const QJsonObject payload{
            {QStringLiteral("baseType"), QStringLiteral("ENUMERATED")},
            {QStringLiteral("isMultivalued"), false},
            {QStringLiteral("id"), visureTestAttrId()},
            {QStringLiteral("parentId"), visureId()},
            {QStringLiteral("values"), QJsonArray{verdict}},
        };
        const QByteArray body = QJsonDocument(payload).toJson(QJsonDocument::Compact);
        qDebug() << "Payload" << body;

        QNetworkReply* reply = nam->post(request, body);
        if (reply == nullptr)
        {
            qCritical() << "NetworkAccessManager could not send the request";
            continue;
        }
        ++sent;
        // The reply is its own context: the requirement may be gone before the answer comes.
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply]() {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            qDebug() << "Test Status update request finished with code" << status;
            if ((status < 200) || (status >= 300))
                qWarning() << "Test Status update request failed with code" << status << reply->errorString();
            reply->deleteLater();
        });
    }
    return sent;
}

void Requirement::_onScriptReportAdded(ScriptReport* report)
{
    assert(report != nullptr);
    if ((visureId() == 0) || (visureTestAttrId() == 0))
        return;
    Visure& visure = Visure::instance();
    // Without a token the server would refuse the update: nothing is sent.
    if (visure.authToken().isEmpty())
        return;
    sendTestStatusUpdates(report->report(), visure.nam(), visure.visureUrl(), visure.authToken());
}
