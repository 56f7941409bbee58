#include "visure.h"

#include <QAuthenticator>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QUrl>

#include <cassert>

#include <qt6keychain/keychain.h>

#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/visure/visurejson_p.h>

const QString Visure::SETTINGS_KEY_URL = QStringLiteral("visure_url");
const QString Visure::SETTINGS_KEY_ID = QStringLiteral("visure_id");
const QString Visure::KEYCHAIN_KEY_PASSWD = QStringLiteral("visure_passwd");
const QString Visure::KEYCHAIN_SERVICE = QStringLiteral("Tarnel");
const QString Visure::FAILED_TO_CONNECT = QStringLiteral("Failed to connect");

namespace {

// The password typed in this run when the secure store did not take it: it
// lives in memory only, until the process ends.
QString& s_visureRunOnlyPasswd()
{
    static QString passwd;
    return passwd;
}

} // namespace

Visure::Visure(QObject* parent)
    : QObject(parent)
{
    connect(&_networkManager, &QNetworkAccessManager::authenticationRequired, this, &Visure::_authenticationRequest);

    TarnelSettings& settings = TarnelSettings::instance();
    if (settings.contains(SETTINGS_KEY_ID))
        _savedId = settings.value(SETTINGS_KEY_ID).toString();
    // Empty by default: while no server is set, nothing is sent.
    if (!settings.contains(SETTINGS_KEY_URL))
        settings.setValue(SETTINGS_KEY_URL, QString());
    _readStoredPassword();
}

Visure::~Visure()
{
    _projects.deleteAllItems();
}

Visure& Visure::instance()
{
    static Visure visure;
    return visure;
}

QObject* Visure::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(scriptEngine)
    Visure* visure = &instance();
    if (engine != nullptr)
        QQmlEngine::setObjectOwnership(visure, QQmlEngine::CppOwnership);
    return visure;
}

bool Visure::mayCarryCredentials(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    if (scheme != QStringLiteral("http"))
        return false;
    if (url.host().compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

QString Visure::visureUrl() const
{
    return TarnelSettings::instance().value(SETTINGS_KEY_URL).toString();
}

QNetworkReply* Visure::sendRequest(const QByteArray& verb, const QString& relativePath, bool withToken,
                                   const QByteArray* jsonBody)
{
    const QString base = visureUrl();
    if (base.isEmpty())
    {
        qWarning() << "No requirements server is set (setting" << SETTINGS_KEY_URL << "): nothing is sent";
        return nullptr;
    }
    const QUrl url(QStringLiteral("%1/%2").arg(base, relativePath));
    if (!mayCarryCredentials(url))
    {
        qWarning() << "Requirements server" << base
                   << "refused: credentials go only to https, or to http on this machine; nothing is sent";
        return nullptr;
    }

    qDebug() << "Calling" << url.toString();
    QNetworkRequest request(url);
    if (withToken)
        request.setRawHeader(QByteArrayLiteral("Authorization"), QStringLiteral("Bearer %1").arg(_authToken).toUtf8());
    if (jsonBody != nullptr)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/json"));

    QNetworkReply* reply = nullptr;
    if (verb == "GET")
        reply = _networkManager.get(request);
    else
        reply = _networkManager.sendCustomRequest(request, verb, (jsonBody != nullptr) ? *jsonBody : QByteArray());
    if (reply == nullptr)
        qCritical() << "NetworkAccessManager could not send the request";
    return reply;
}

void Visure::connectToVisure(const QString& id, const QString& passwd)
{
    setconnectionErrorMsg(QString());
    setbusyConnecting(true);
    ++_connectionGeneration;

    // Deleting the projects also clears currentProject (a QPointer); their
    // outstanding replies are dropped with them.
    _projects.deleteAllItems();

    const QJsonObject payload{
        {QStringLiteral("username"), id},
        {QStringLiteral("password"), passwd},
        {QStringLiteral("licenseType"), QStringLiteral("AUTHORING")},
    };
    const QByteArray body = QJsonDocument(payload).toJson(QJsonDocument::Compact);
    QNetworkReply* reply = sendRequest(QByteArrayLiteral("POST"), QStringLiteral("api/v1/authenticate"), false, &body);

    TarnelSettings::instance().setValue(SETTINGS_KEY_ID, id);
    _storePassword(passwd);

    if (reply == nullptr)
    {
        _failConnection();
        return;
    }
    reply->setProperty("tarnelVisureConnection", _connectionGeneration);
    connect(reply, &QNetworkReply::finished, this, &Visure::_authReqFinished);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void Visure::_failConnection()
{
    setconnectionErrorMsg(FAILED_TO_CONNECT);
    setbusyConnecting(false);
}

void Visure::_authReqFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    assert(reply != nullptr);
    // The reply of a connection that a newer one replaced.
    if (reply->property("tarnelVisureConnection").toULongLong() != _connectionGeneration)
        return;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    setlastHttpCode(status);
    qDebug() << "Authentication reply finished with status code" << status;
    if (status != 200)
    {
        setlastErrorMsg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        _failConnection();
        return;
    }

    qDebug() << "Response";
    QJsonDocument document;
    QString error;
    if (!Internal::visureParseJson(reply->readAll(), document, error))
    {
        _refuseSignIn(QStringLiteral("The sign-in reply of the requirements server is %1").arg(error));
        return;
    }
    const QJsonObject root = document.object();
    const QJsonValue accessTokenValue = root.value(QStringLiteral("accessToken"));
    QString token;
    QString refresh;
    QJsonArray projects;
    if (!document.isObject() || !accessTokenValue.isObject()
        || !Internal::visureReadString(accessTokenValue.toObject(), QLatin1String("token"), token) || token.isEmpty()
        || !Internal::visureReadString(accessTokenValue.toObject(), QLatin1String("refreshToken"), refresh)
        || !Internal::visureReadArray(root, QLatin1String("projects"), projects))
    {
        _refuseSignIn(QStringLiteral("The sign-in reply of the requirements server holds no access token "
                                     "and list of projects"));
        return;
    }
    setauthToken(token);
    setrefreshToken(refresh);

    QList<VisureProject*> listed;
    for (qsizetype index = 0; index < projects.size(); ++index)
    {
        const QJsonObject project = projects.at(index).toObject();
        int id = 0;
        int groupId = 0;
        QString code;
        QString name;
        QJsonArray groups;
        if (!projects.at(index).isObject() || !Internal::visureReadInt(project, QLatin1String("id"), true, id)
            || !Internal::visureReadString(project, QLatin1String("code"), code)
            || !Internal::visureReadString(project, QLatin1String("name"), name)
            || !Internal::visureReadArray(project, QLatin1String("groups"), groups)
            || (!groups.isEmpty()
                && !Internal::visureReadInt(groups.first().toObject(), QLatin1String("id"), true, groupId)))
        {
            qWarning() << "Project" << index << "of the sign-in reply is not a project with an integer id"
                       << "and a first group with an integer id. Skipping";
            continue;
        }
        if (groups.isEmpty())
        {
            qDebug() << "Project" << name << "with code" << code
                     << "has no 'groups' defined and therefore cannot be loaded. Skipping";
            continue;
        }
        listed.append(new VisureProject(id, groupId, code, name));
    }
    _projects.append(listed);
    setbusyConnecting(false);
}

void Visure::_refuseSignIn(const QString& reason)
{
    qCritical().noquote() << reason;
    setlastErrorMsg(reason);
    _failConnection();
}

void Visure::loadProject(VisureProject* project, RequirementPackage* importIntoPackage)
{
    assert(project != nullptr);
    assert(importIntoPackage != nullptr);

    project->_beginImport();
    const QJsonObject payload{
        {QStringLiteral("project"), project->projId()},
        {QStringLiteral("group"), project->groupId()},
    };
    const QByteArray body = QJsonDocument(payload).toJson(QJsonDocument::Compact);
    QNetworkReply* reply = sendRequest(QByteArrayLiteral("POST"), QStringLiteral("api/v1/project/current"), true, &body);
    if (reply != nullptr)
    {
        project->_tagReply(reply);
        reply->setProperty("tarnelVisureProject", QVariant::fromValue(QPointer<QObject>(project)));
        connect(reply, &QNetworkReply::finished, this, &Visure::_currentProjectSet);
        connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    }

    project->setimportInto(importIntoPackage);
    project->setbusyImporting(true);
    setcurrentProject(project);
}

void Visure::_currentProjectSet()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    assert(reply != nullptr);
    // The project may have been discarded by a new connection, or another
    // import started meanwhile: the reply then has no effect.
    auto* project = qobject_cast<VisureProject*>(reply->property("tarnelVisureProject").value<QPointer<QObject>>());
    if ((project == nullptr) || (project != _currentProject) || !project->_isCurrentReply(reply))
    {
        qDebug() << "Reply of a project import that no longer runs: ignored";
        return;
    }

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    setlastHttpCode(status);
    qDebug() << "Reply finished with status code" << status;
    if (status != 200)
    {
        setlastErrorMsg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        return;
    }

    QNetworkReply* hierarchy =
        sendRequest(QByteArrayLiteral("GET"), QStringLiteral("api/v1/specific\x61tion/hierarchy/tolist"), true);
    if (hierarchy == nullptr)
        return;
    project->_tagReply(hierarchy);
    connect(hierarchy, &QNetworkReply::finished, project, &VisureProject::documentHierarchyReceived);
    connect(hierarchy, &QNetworkReply::finished, hierarchy, &QObject::deleteLater);
}

void Visure::clearReqs()
{
    for (VisureProject* project : _projects.toList())
        project->_stopImport();
}

void Visure::_authenticationRequest(QNetworkReply* reply, QAuthenticator* authenticator)
{
    Q_UNUSED(reply)
    Q_UNUSED(authenticator)
    qDebug() << "Authentication request. Nothing is done here.";
}

void Visure::_readStoredPassword()
{
    auto* job = new QKeychain::ReadPasswordJob(KEYCHAIN_SERVICE, this);
    job->setAutoDelete(true);
    job->setKey(KEYCHAIN_KEY_PASSWD);
    connect(job, &QKeychain::Job::finished, this, [this, job]() {
        QString passwd;
        if (job->error() == QKeychain::NoError)
            passwd = job->textData();
        else if (job->error() != QKeychain::EntryNotFound)
        {
            qWarning() << "The secure credential store could not be read:" << job->errorString();
            passwd = s_visureRunOnlyPasswd();
        }
        if (!passwd.isEmpty() && (passwd != _savedPasswd))
        {
            _savedPasswd = passwd;
            Q_EMIT savedPasswdChanged(_savedPasswd);
        }
    });
    job->start();
}

void Visure::_storePassword(const QString& passwd)
{
    auto* job = new QKeychain::WritePasswordJob(KEYCHAIN_SERVICE, this);
    job->setAutoDelete(true);
    job->setKey(KEYCHAIN_KEY_PASSWD);
    job->setTextData(passwd);
    connect(job, &QKeychain::Job::finished, this, [job, passwd]() {
        if (job->error() == QKeychain::NoError)
            return;
        qWarning() << "The secure credential store did not answer (" << job->errorString()
                   << "): the password is kept for this run only";
        s_visureRunOnlyPasswd() = passwd;
    });
    job->start();
}

void Visure::setauthToken(const QString& value)
{
    if (_authToken == value)
        return;
    _authToken = value;
    Q_EMIT authTokenChanged(value);
}

void Visure::setrefreshToken(const QString& value)
{
    if (_refreshToken == value)
        return;
    _refreshToken = value;
    Q_EMIT refreshTokenChanged(value);
}

void Visure::setbusyConnecting(bool value)
{
    if (_busyConnecting == value)
        return;
    _busyConnecting = value;
    Q_EMIT busyConnectingChanged(value);
}

void Visure::setlastHttpCode(int value)
{
    if (_lastHttpCode == value)
        return;
    _lastHttpCode = value;
    Q_EMIT lastHttpCodeChanged(value);
}

void Visure::setlastErrorMsg(const QString& value)
{
    if (_lastErrorMsg == value)
        return;
    _lastErrorMsg = value;
    Q_EMIT lastErrorMsgChanged(value);
}

void Visure::setconnectionErrorMsg(const QString& value)
{
    if (_connectionErrorMsg == value)
        return;
    _connectionErrorMsg = value;
    Q_EMIT connectionErrorMsgChanged(value);
}

void Visure::setcurrentProject(VisureProject* value)
{
    if (_currentProject == value)
        return;
    if (_currentProject != nullptr)
        disconnect(_currentProject, &QObject::destroyed, this, nullptr);
    _currentProject = value;
    // Cleared by QPointer when the project goes; the signal tells the readers.
    if (value != nullptr)
        connect(value, &QObject::destroyed, this, [this]() { Q_EMIT currentProjectChanged(nullptr); });
    Q_EMIT currentProjectChanged(value);
}
