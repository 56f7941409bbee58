#ifndef CRASHTOKEN_H
#define CRASHTOKEN_H

#include <QDateTime>
#include <QObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The crash data: what the next start needs to give the user back the
 * system of a run that ended without a normal quit (crash, kill, power cut).
 *
 * Everything lives in one folder, the writable application-data location plus
 * "crash":
 * - "crash.json", the token: when it was written, whether the system had unsaved
 *   changes, the file to reopen and the current system view's name;
 * - "<document name>.orvsystem", the backup of the whole system (compact system
 *   JSON), present only while the system has unsaved changes; the name is made
 *   a safe file name, so it never leaves the folder;
 * - "crash.lock", held for its whole run by the one instance that owns the crash
 *   data (takeOwnership()).
 *
 * The application controller keeps the data current on the GUI thread while the
 * program runs, so that it is on disk whatever ends the process. Every failure
 * is a warning in the log; nothing is thrown. GUI thread only.
 */
namespace CrashToken {

/// The name of the token file in the crash-data folder.
TARNELFRAMEWORK_EXPORT extern const QString TOKEN_FILE_NAME;
/// The name of the lock file held by the instance that owns the crash data.
TARNELFRAMEWORK_EXPORT extern const QString LOCK_FILE_NAME;
/// The extension of the backup of unsaved work.
TARNELFRAMEWORK_EXPORT extern const QString BACKUP_FILE_EXTENSION;

/**
 * @brief A token read back (read()). Setters store and signal only on a real
 * change. Native ownership towards QML; the object returned by read() has no
 * parent and belongs to the caller.
 */
class TARNELFRAMEWORK_EXPORT CrashReport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime date READ date WRITE setdate NOTIFY dateChanged)
    Q_PROPERTY(bool hadUnsavedChanges READ hadUnsavedChanges WRITE sethadUnsavedChanges NOTIFY
                   hadUnsavedChangesChanged)
    Q_PROPERTY(QString filePath READ filePath WRITE setfilePath NOTIFY filePathChanged)
    Q_PROPERTY(QString systemViewName READ systemViewName WRITE setsystemViewName NOTIFY systemViewNameChanged)

public:
    explicit CrashReport(QObject* parent = nullptr);

    /// When the token was written; invalid when it held no date.
    const QDateTime& date() const { return _date; }
    void setdate(const QDateTime& value);

    /// Whether filePath() is the backup of unsaved work rather than the system file.
    bool hadUnsavedChanges() const { return _hadUnsavedChanges; }
    void sethadUnsavedChanges(bool value);

    /// The system file of the ended run, or the backup of its unsaved system.
    const QString& filePath() const { return _filePath; }
    void setfilePath(const QString& value);

    /// The system view that was shown; empty when there was none.
    const QString& systemViewName() const { return _systemViewName; }
    void setsystemViewName(const QString& value);

Q_SIGNALS:
    void dateChanged();
    void hadUnsavedChangesChanged();
    void filePathChanged();
    void systemViewNameChanged();

private:
    QDateTime _date;
    bool _hadUnsavedChanges = false;
    QString _filePath;
    QString _systemViewName;
};

/**
 * @brief Writes the crash data of the document handler's current document.
 *
 * @p filePath is the current system file, empty for a system never saved. With
 * unsaved changes the backup is written first (atomically: the old or the new
 * one is on disk, never half of one) and the token names it; without changes
 * the token names @p filePath. Backups of earlier saves are removed once the
 * token is written. Nothing is written without a current document, or without
 * changes and file (nothing to recover); no token is written when the backup
 * could not be.
 */
TARNELFRAMEWORK_EXPORT void save(const QString& filePath);

/// The token read back, or null (with a warning when it was malformed). The caller owns the report.
TARNELFRAMEWORK_EXPORT CrashReport* read();

/**
 * @brief The report of a token's @p content, or null (with a warning when it is
 * malformed) when it names no file that exists. The caller owns the report.
 */
TARNELFRAMEWORK_EXPORT CrashReport* parse(const QByteArray& content);

/// Whether a token file exists; logs the crash-data folder when there is one.
TARNELFRAMEWORK_EXPORT bool exists();

/// Removes the token and the backups; a lock held by this process stays.
TARNELFRAMEWORK_EXPORT void clean();

/// The folder where save() writes: the writable application-data location + "crash"; empty when there is none.
TARNELFRAMEWORK_EXPORT QString directoryPath();

/**
 * @brief The file name of the backup of a document named @p documentName: a safe
 * file name (no folder separator, no leading dot, "untitled" when nothing is
 * left) with the backup extension, at most 255 bytes.
 */
TARNELFRAMEWORK_EXPORT QString backupFileName(const QString& documentName);

/**
 * @brief Takes the lock of the crash-data folder for the rest of the run, so that
 * this instance owns the crash data; returns whether it does (true again when it
 * already holds the lock). A lock whose process no longer runs is taken over.
 * When another running instance holds it, logs why this one will neither save
 * nor offer crash data.
 */
TARNELFRAMEWORK_EXPORT bool takeOwnership();

/// Whether this process holds the lock of the crash-data folder.
TARNELFRAMEWORK_EXPORT bool ownsCrashData();

/// Gives the lock back (done at exit anyway).
TARNELFRAMEWORK_EXPORT void releaseOwnership();

} // namespace CrashToken

#endif // CRASHTOKEN_H
