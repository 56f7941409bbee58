#ifndef APPLICATIONUTILS_H
#define APPLICATIONUTILS_H

#include <QDateTime>
#include <QObject>
#include <QString>

class QJSEngine;
class QQmlEngine;

/**
 * @brief What QML may know of the build: debug or release, when it was built,
 * the Qt versions and the Orvalink library's version and protocol; and the
 * addresses the window links to.
 *
 * One per process (instance()), QML singleton "ApplicationUtils" of the
 * program's module, never owned by a QML engine. Every value is constant for a run.
 */
class ApplicationUtils : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDebug READ isDebug CONSTANT)
    Q_PROPERTY(QDateTime buildDateTime READ buildDateTime CONSTANT)
    Q_PROPERTY(QString qtBuildVersion READ qtBuildVersion CONSTANT)
    Q_PROPERTY(QString qtRuntimeVersion READ qtRuntimeVersion CONSTANT)
    Q_PROPERTY(QString orvalinkVersion READ orvalinkVersion CONSTANT)
    Q_PROPERTY(QString orvalinkProtocol READ orvalinkProtocol CONSTANT)
    Q_PROPERTY(QString documentationUrl READ documentationUrl CONSTANT)
    Q_PROPERTY(QString releaseNotesUrl READ releaseNotesUrl CONSTANT)
    Q_PROPERTY(QString makerUrl READ makerUrl CONSTANT)
    Q_PROPERTY(QString supportAddress READ supportAddress CONSTANT)

public:
    static ApplicationUtils& instance();
    /// QML singleton factory: the process-wide instance, owned by C++.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~ApplicationUtils() override;

    /// True in debug builds: the main window then offers its debug menu.
    bool isDebug() const;
    /// Local date and time of the compilation of this file.
    QDateTime buildDateTime() const { return _buildDateTime; }
    /// The Qt version the program was built with.
    QString qtBuildVersion() const;
    /// The version of the Qt library loaded at run time.
    QString qtRuntimeVersion() const;
    /// "major.minor.patch" of the Orvalink headers the program was built with.
    QString orvalinkVersion() const;
    /// The protocol number the Orvalink library reports at run time.
    QString orvalinkProtocol() const;
    /// The addresses the window links to, from the settings as they were when the program started
    /// (empty when not set).
    QString documentationUrl() const { return _documentationUrl; }
    QString releaseNotesUrl() const { return _releaseNotesUrl; }
    QString makerUrl() const { return _makerUrl; }
    QString supportAddress() const { return _supportAddress; }

private:
    explicit ApplicationUtils(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ApplicationUtils)

    QDateTime _buildDateTime;
    QString _documentationUrl;
    QString _releaseNotesUrl;
    QString _makerUrl;
    QString _supportAddress;
};

#endif // APPLICATIONUTILS_H
