#ifndef VISURE_H
#define VISURE_H

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/visure/visureproject.h>

class QAuthenticator;
class QJSEngine;
class QNetworkReply;
class QQmlEngine;
class RequirementPackage;

/**
 * @brief Client of the requirements-management server (REST API): signs the
 * user in, lists the projects and starts their import (VisureProject).
 *
 * One process-wide object (instance()), handed to QML with native ownership.
 * GUI thread only; every request goes through nam() and no time-out is set.
 * A sign-in the server answers with 200 but whose reply is no JSON object
 * holding an access token fails like a refused one, with the reason in
 * lastErrorMsg; the import's replies are checked the same way (VisureProject).
 * Credentials (user name, password, token) are sent only to an "https" server,
 * or to "http" on a loopback address (mayCarryCredentials()); the password is
 * kept in the platform's secure credential store, never in the settings file,
 * and never logged.
 */
class TARNELFRAMEWORK_EXPORT Visure : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString authToken READ authToken NOTIFY authTokenChanged)
    Q_PROPERTY(QString refreshToken READ refreshToken NOTIFY refreshTokenChanged)
    Q_PROPERTY(QString savedId READ savedId NOTIFY savedIdChanged)
    Q_PROPERTY(QString savedPasswd READ savedPasswd NOTIFY savedPasswdChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* projects READ projects CONSTANT)
    Q_PROPERTY(bool busyConnecting READ busyConnecting NOTIFY busyConnectingChanged)
    Q_PROPERTY(int lastHttpCode READ lastHttpCode NOTIFY lastHttpCodeChanged)
    Q_PROPERTY(QString lastErrorMsg READ lastErrorMsg NOTIFY lastErrorMsgChanged)
    Q_PROPERTY(QString connectionErrorMsg READ connectionErrorMsg NOTIFY connectionErrorMsgChanged)

public:
    static const QString SETTINGS_KEY_URL;
    static const QString SETTINGS_KEY_ID;
    /// Entry of the password in the secure credential store.
    static const QString KEYCHAIN_KEY_PASSWD;
    /// Service name of the entries in the secure credential store.
    static const QString KEYCHAIN_SERVICE;
    static const QString FAILED_TO_CONNECT;

    /// A separate client; the program uses instance(). Reads the remembered
    /// user name at once; the password arrives from the store asynchronously
    /// (savedPasswdChanged).
    explicit Visure(QObject* parent = nullptr);
    ~Visure() override;

    static Visure& instance();
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    /// Whether @p url may receive credentials: "https", or "http" to a loopback host.
    static bool mayCarryCredentials(const QUrl& url);

    /// Starts an authentication; returns at once.
    Q_INVOKABLE void connectToVisure(const QString& id, const QString& passwd);
    /// Starts the import of @p project (not null) into @p importIntoPackage (not null).
    Q_INVOKABLE void loadProject(VisureProject* project, RequirementPackage* importIntoPackage);
    /// Stops every running import; projects, token and current project stay.
    Q_INVOKABLE void clearReqs();

    QString visureUrl() const;
    QNetworkAccessManager* nam() { return &_networkManager; }

    /**
     * @brief Sends @p body (not sent when null) to @p relativePath of the server.
     *
     * With @p withToken, the bearer header is set. Returns the reply (owned by
     * the caller, to be released with deleteLater), or null when nothing was sent:
     * no server set, a server that may not receive credentials, or no reply.
     */
    QNetworkReply* sendRequest(const QByteArray& verb, const QString& relativePath, bool withToken,
                               const QByteArray* jsonBody = nullptr);

    const QString& authToken() const { return _authToken; }
    void setauthToken(const QString& value);
    const QString& refreshToken() const { return _refreshToken; }
    void setrefreshToken(const QString& value);
    const QString& savedId() const { return _savedId; }
    const QString& savedPasswd() const { return _savedPasswd; }
    AbstractZqCustomItemListModel* projects() { return &_projects; }
    ZqCustomItemListModel<VisureProject>& projectsAsReference() { return _projects; }
    bool busyConnecting() const { return _busyConnecting; }
    void setbusyConnecting(bool value);
    int lastHttpCode() const { return _lastHttpCode; }
    void setlastHttpCode(int value);
    const QString& lastErrorMsg() const { return _lastErrorMsg; }
    void setlastErrorMsg(const QString& value);
    const QString& connectionErrorMsg() const { return _connectionErrorMsg; }
    void setconnectionErrorMsg(const QString& value);
    /// The project whose import was last started; null once it is destroyed.
    VisureProject* currentProject() const { return _currentProject.data(); }
    void setcurrentProject(VisureProject* value);

Q_SIGNALS:
    void authTokenChanged(const QString& value);
    void refreshTokenChanged(const QString& value);
    void savedIdChanged(const QString& value);
    void savedPasswdChanged(const QString& value);
    void busyConnectingChanged(bool value);
    void lastHttpCodeChanged(int value);
    void lastErrorMsgChanged(const QString& value);
    void connectionErrorMsgChanged(const QString& value);
    void currentProjectChanged(VisureProject* value);

private Q_SLOTS:
    void _authReqFinished();
    void _currentProjectSet();
    void _authenticationRequest(QNetworkReply* reply, QAuthenticator* authenticator);

private:
    void _failConnection();
    /// A 200 sign-in reply that cannot be read: @p reason logged and in lastErrorMsg, the connection failed.
    void _refuseSignIn(const QString& reason);
    void _readStoredPassword();
    void _storePassword(const QString& passwd);

    QNetworkAccessManager _networkManager;
    ZqCustomItemListModel<VisureProject> _projects;
    QString _authToken;
    QString _refreshToken;
    QString _savedId;
    QString _savedPasswd;
    bool _busyConnecting = false;
    int _lastHttpCode = 0;
    QString _lastErrorMsg;
    QString _connectionErrorMsg;
    QPointer<VisureProject> _currentProject;
    // Counts connections: an authentication reply of an earlier connection is dropped.
    quint64 _connectionGeneration = 0;
};

#endif // VISURE_H
