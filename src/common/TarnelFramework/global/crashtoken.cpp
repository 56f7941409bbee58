/*
 * Records what is needed to reopen a system after a crash: a JSON token naming a file, plus a
 * backup of the document if it had unsaved changes. save() commits the backup first, then the
 * token that names it, and removes other backups last, so a failure on the way does not leave a
 * token whose backup was deleted. read() and parse() turn the token back into a CrashReport, or
 * null if it is unusable. takeOwnership() holds a lock file in the same folder, which clean()
 * spares while this process owns it.
 */
#include "crashtoken.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <ZqQuick/misc/zqutils.h>

namespace {

const QString CRASHTOKEN_FOLDER_NAME = QStringLiteral("crash");
// save() writes these keys and parse() reads them. After a rename, tokens already on disk lose the
// value, and for "system" and "file" they are rejected altogether.
const QString CRASHTOKEN_KEY_DATETIME = QStringLiteral("datetime");
const QString CRASHTOKEN_KEY_SYSTEM = QStringLiteral("system");
const QString CRASHTOKEN_KEY_HAD_UNSAVED_CHANGES = QStringLiteral("had_unsaved_changes");
const QString CRASHTOKEN_KEY_FILE = QStringLiteral("file");
const QString CRASHTOKEN_KEY_SYSTEMVIEW_NAME = QStringLiteral("systemview_name");

// Longest file name (in bytes) the usual file systems accept.
constexpr qsizetype CRASHTOKEN_MAX_FILE_NAME_BYTES = 255;

// The lock is held until releaseOwnership() resets the pointer or the process ends; destroying a
// QLockFile unlocks it.
std::unique_ptr<QLockFile>& s_crashTokenLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

// The existing crash-data folder, looked for in every application-data location.
QString s_crashTokenLocateFolder()
{
    // The result is empty if no location has the folder, which callers must test before building a
    // path from it.
    return QStandardPaths::locate(QStandardPaths::AppDataLocation, CRASHTOKEN_FOLDER_NAME,
                                  QStandardPaths::LocateDirectory);
}

// Removes the backups in @p folder except @p keptFileName (may be empty).
void s_crashTokenRemoveBackups(QDir folder, const QString& keptFileName)
{
    // Hidden and system files are listed too. The token and the lock file have other extensions
    // and do not match.
    const QStringList backups = folder.entryList(
        {QStringLiteral("*.") + CrashToken::BACKUP_FILE_EXTENSION}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& backup : backups) {
        if (backup != keptFileName && !folder.remove(backup))
            qWarning().noquote() << "Failed to remove old crash backup" << folder.filePath(backup);
    }
}

} // namespace


namespace CrashToken {

const QString TOKEN_FILE_NAME = QStringLiteral("crash.json");
const QString LOCK_FILE_NAME = QStringLiteral("crash.lock");
const QString BACKUP_FILE_EXTENSION = QStringLiteral("orvsystem");


CrashReport::CrashReport(QObject* parent)
    : QObject(parent)
{}


void CrashReport::setdate(const QDateTime& value)
{
    if (value == _date)
        return;
    _date = value;
    Q_EMIT dateChanged();
}


void CrashReport::sethadUnsavedChanges(bool value)
{
    if (value == _hadUnsavedChanges)
        return;
    _hadUnsavedChanges = value;
    Q_EMIT hadUnsavedChangesChanged();
}


void CrashReport::setfilePath(const QString& value)
{
    if (value == _filePath)
        return;
    _filePath = value;
    Q_EMIT filePathChanged();
}


void CrashReport::setsystemViewName(const QString& value)
{
    if (value == _systemViewName)
        return;
    _systemViewName = value;
    Q_EMIT systemViewNameChanged();
}


// Only composes the path; save() and takeOwnership() create the folder with mkpath() before using
// it.
QString directoryPath()
{
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (appData.isEmpty())
        return QString();
    return appData + QDir::separator() + CRASHTOKEN_FOLDER_NAME;
}


QString backupFileName(const QString& documentName)
{
    const QString replacement = QStringLiteral("_");
    QString name = ZqUtils::sanitizeFilenameForCrossPlatform(documentName, replacement, true);
    // A leading dot would hide the file; the cleaning runs again for what is left
    // (a reserved device name, nothing at all).
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    name = ZqUtils::sanitizeFilenameForCrossPlatform(name, replacement, true);

    const QString suffix = QLatin1Char('.') + BACKUP_FILE_EXTENSION;
    const qsizetype suffixBytes = suffix.toUtf8().size();
    // The limit counts UTF-8 bytes, not characters. The suffix takes 10 bytes, which leaves 245: a
    // name of 130 "é" (260 bytes) is cut to 122 of them, 244 bytes.
    while (name.toUtf8().size() + suffixBytes > CRASHTOKEN_MAX_FILE_NAME_BYTES) {
        // A character outside the basic plane occupies two UTF-16 units. Both go together, as a
        // lone high surrogate has no valid UTF-8 form.
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
        // A cut can expose a dot or space right before the suffix, so these are dropped as well.
        while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
            name.chop(1);
    }
    return name + suffix;
}


void save(const QString& filePath)
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemDocument* document = handler.document();
    if (document == nullptr) {
        qWarning() << "No current system document";
        return;
    }

    const bool hadUnsavedChanges = handler.hasChanges();
    // Without unsaved changes the token can point to the document's own file. If there is no such
    // file either, nothing can be recorded, and crash data already on disk is left alone.
    if (!hadUnsavedChanges && filePath.isEmpty())
        return;

    const QString folderPath = directoryPath();
    if (folderPath.isEmpty()) {
        qWarning() << "Failed to find a writable AppDataLocation";
        return;
    }
    const QDir folder(folderPath);
    if (!folder.mkpath(QStringLiteral("."))) {
        qWarning().noquote() << "Failed to create directory" << folder.absolutePath();
        return;
    }

    QString recordedPath = filePath;
    // Stays empty if there are no unsaved changes; the cleanup at the end then removes all
    // backups.
    QString backupName;
    if (hadUnsavedChanges) {
        backupName = backupFileName(document->name());
        const QString backupPath = folder.absoluteFilePath(backupName);
        // Replaced on commit only: an interrupted write leaves the previous backup whole.
        QSaveFile backup(backupPath);
        if (!backup.open(QIODevice::WriteOnly)) {
            qWarning().noquote() << "Failed to open file " + backupPath << "to save the current system";
            return;
        }
        const QByteArray content = handler.toJsonDocument().toJson(QJsonDocument::Compact);
        // An empty error text means success. On failure the method returns before the token is
        // opened, so an earlier token stays as it was.
        const QString error = ZqUtils::writeAll(backup, content) ? ZqUtils::commitSaveFile(backup) : backup.errorString();
        if (!error.isEmpty()) {
            qWarning().noquote() << "Failed to save current system in file" << backupPath << "-" << error;
            backup.cancelWriting();
            return;
        }
        // Replaces the given path even if there is one, because only the backup contains the
        // unsaved changes.
        recordedPath = backupPath;
    }

    const QString tokenPath = folder.absoluteFilePath(TOKEN_FILE_NAME);
    // Opened only after the backup is committed, so a new token does not name a half-written file.
    QSaveFile token(tokenPath);
    if (!token.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << "Failed to open file " + tokenPath << "to save crash data";
        return;
    }
    QJsonObject system;
    system.insert(CRASHTOKEN_KEY_HAD_UNSAVED_CHANGES, hadUnsavedChanges);
    system.insert(CRASHTOKEN_KEY_FILE, recordedPath);
    // Without a current view the key is left out, and parse() then reports an empty name.
    if (SystemView* view = document->currentSystemView())
        system.insert(CRASHTOKEN_KEY_SYSTEMVIEW_NAME, view->name());
    QJsonObject root;
    // Must stay readable with the format parse() uses, which otherwise yields an invalid date. The
    // text is local time without an offset.
    root.insert(CRASHTOKEN_KEY_DATETIME, QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    root.insert(CRASHTOKEN_KEY_SYSTEM, system);
    const QByteArray content = QJsonDocument(root).toJson(QJsonDocument::Indented);
    const QString error = ZqUtils::writeAll(token, content) ? ZqUtils::commitSaveFile(token) : token.errorString();
    if (!error.isEmpty()) {
        qWarning().noquote() << "Failed to save crash data" << error;
        token.cancelWriting();
        return;
    }

    // The token no longer names them: backups of an earlier state (another name,
    // or changes since saved or undone).
    s_crashTokenRemoveBackups(folder, backupName);
}


CrashReport* read()
{
    const QString folderPath = s_crashTokenLocateFolder();
    if (folderPath.isEmpty())
        return nullptr;
    QFile file(QDir(folderPath).filePath(TOKEN_FILE_NAME));
    // A missing token gives null without a warning, unlike the content errors that parse()
    // reports.
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return parse(file.readAll());
}


CrashReport* parse(const QByteArray& content)
{
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(content, &parseError);
    // Malformed JSON ends here too: fromJson() then returns a null document, which is not an
    // object.
    if (!json.isObject()) {
        qWarning() << "Root value of JSON structure must be an object";
        return nullptr;
    }
    const QJsonObject root = json.object();

    // Stays invalid if the key is missing or its text cannot be read; the report is still
    // returned.
    QDateTime date;
    if (root.contains(CRASHTOKEN_KEY_DATETIME))
        date = QDateTime::fromString(root.value(CRASHTOKEN_KEY_DATETIME).toString(), Qt::ISODateWithMs);

    if (!root.contains(CRASHTOKEN_KEY_SYSTEM))
        return nullptr;
    const QJsonValue systemValue = root.value(CRASHTOKEN_KEY_SYSTEM);
    if (!systemValue.isObject()) {
        qWarning().noquote() << CRASHTOKEN_KEY_SYSTEM << "must be an object";
        return nullptr;
    }
    const QJsonObject system = systemValue.toObject();

    const QJsonValue flag = system.value(CRASHTOKEN_KEY_HAD_UNSAVED_CHANGES);
    // A missing or non-boolean flag counts as unsaved changes, so even the string "false" gives
    // true.
    const bool hadUnsavedChanges = flag.isBool() ? flag.toBool() : true;
    const QString filePath = system.value(CRASHTOKEN_KEY_FILE).toString();
    const QString systemViewName = system.value(CRASHTOKEN_KEY_SYSTEMVIEW_NAME).toString();

    if (filePath.isEmpty()) {
        qWarning().noquote() << QStringLiteral("%1.%2").arg(CRASHTOKEN_KEY_SYSTEM, CRASHTOKEN_KEY_FILE)
                             << "must not be empty";
        return nullptr;
    }
    // A file moved or deleted since the token was written leaves nothing to open, so no report is
    // made.
    if (!QFileInfo::exists(filePath)) {
        qWarning().noquote() << "File" << filePath << "does not exist";
        return nullptr;
    }

    // Created without a parent, so the caller owns the report and has to delete it or give it a
    // parent.
    auto* report = new CrashReport();
    report->setdate(date);
    report->sethadUnsavedChanges(hadUnsavedChanges);
    report->setfilePath(filePath);
    report->setsystemViewName(systemViewName);
    return report;
}


bool exists()
{
    // Only the presence of the token is tested; read() can still return null if the content is
    // rejected or the file it names is gone.
    const QString folderPath = s_crashTokenLocateFolder();
    if (folderPath.isEmpty())
        return false;
    const QDir folder(folderPath);
    qInfo().noquote() << "Crash data directory" << folder.absolutePath();
    return QFileInfo::exists(folder.filePath(TOKEN_FILE_NAME));
}


void clean()
{
    const QString folderPath = s_crashTokenLocateFolder();
    if (folderPath.isEmpty())
        return;
    QDir folder(folderPath);
    // The lock marks the running owner: removing it would let a second instance take over.
    const bool keepLock = ownsCrashData();
    // Hidden and system entries are included because rmdir() below fails on a folder that is not
    // empty.
    const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                       | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (keepLock && entry.fileName() == LOCK_FILE_NAME)
            continue;
        // A symbolic link is removed as a file: recursing through a link to a folder would delete
        // the contents of its target.
        const bool removed = (entry.isDir() && !entry.isSymLink()) ? QDir(entry.absoluteFilePath()).removeRecursively()
                                                                   : QFile::remove(entry.absoluteFilePath());
        if (!removed)
            qWarning().noquote() << "Failed to remove crash data" << entry.absoluteFilePath();
    }
    // While the lock is held its file remains inside, so the folder has to stay.
    if (!keepLock)
        folder.rmdir(folder.absolutePath());
}


bool takeOwnership()
{
    std::unique_ptr<QLockFile>& lock = s_crashTokenLock();
    // A repeated call keeps the lock held throughout. Building a new QLockFile would release the
    // old one first and give another process a chance to take it.
    if (lock != nullptr && lock->isLocked())
        return true;

    const QString folderPath = directoryPath();
    if (folderPath.isEmpty()) {
        qWarning() << "Failed to find a writable AppDataLocation";
        return false;
    }
    const QDir folder(folderPath);
    if (!folder.mkpath(QStringLiteral("."))) {
        qWarning().noquote() << "Failed to create directory" << folder.absolutePath();
        return false;
    }

    lock = std::make_unique<QLockFile>(folder.absoluteFilePath(LOCK_FILE_NAME));
    // Never stale by age: only a lock whose process is gone is taken over.
    lock->setStaleLockTime(0);
    // A timeout of 0 means a single attempt, so startup does not wait for another instance.
    if (lock->tryLock(0))
        return true;

    // This error means that another process holds the lock; the others, such as missing write
    // permission, mean that the lock file could not be created.
    if (lock->error() == QLockFile::LockFailedError) {
        // Remains 0 in the message if the lock information cannot be read.
        qint64 pid = 0;
        QString hostName;
        QString applicationName;
        lock->getLockInfo(&pid, &hostName, &applicationName);
        qWarning().noquote() << QStringLiteral("Crash data is kept by another running instance (process %1): this "
                                               "instance neither saves crash data nor offers to recover it")
                                    .arg(pid);
    } else {
        qWarning().noquote() << "Failed to lock crash data directory" << folder.absolutePath()
                             << "- crash data will not be saved";
    }
    // Keeps a failed attempt from leaving an object behind. As this one did not acquire the lock,
    // destroying it leaves the other process's file in place.
    lock.reset();
    return false;
}


bool ownsCrashData()
{
    const std::unique_ptr<QLockFile>& lock = s_crashTokenLock();
    return lock != nullptr && lock->isLocked();
}


void releaseOwnership()
{
    // Destroying the QLockFile unlocks it and removes its file. Without ownership the pointer is
    // already null and nothing happens.
    s_crashTokenLock().reset();
}

} // namespace CrashToken
