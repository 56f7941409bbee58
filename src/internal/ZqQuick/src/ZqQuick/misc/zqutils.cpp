/*
 * Provides data folders, resource copies, text decoding, name cleaning and file dialogs, built on
 * small helpers in unnamed namespaces. The root folder paths are function-local statics, so the
 * first call settles them for the whole process. Dialog loads and saves share one pattern: the
 * dialog runs on the calling thread, a pool task does the I/O and fills a promise, and a watcher
 * brings the result back to the caller's callback. Saving goes through writeAll() and then
 * commitSaveFile(), in that order, so that the target is replaced only after all bytes were
 * flushed.
 */
#include "zqutils.h"

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJSEngine>
#include <QPromise>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThreadPool>

#include <ZqQuick/zqquickgeneral.h>

namespace {

// Counted in UTF-16 units, as QString::size() does, not in bytes.
constexpr qsizetype s_maxFileNameLength = 255;
// Includes the dot, so ".json" counts as 5.
constexpr qsizetype s_maxKeptExtensionLength = 10;

// Entries are upper case; look names up with toUpper().
const QSet<QString>& s_reservedDeviceNames()
{
    static const QSet<QString> names = {
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),  QStringLiteral("NUL"),
        QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9")};
    return names;
}

// Characters that at least one of Windows, macOS or Linux refuses in a name.
bool s_isForbiddenInFileName(QChar c)
{
    switch (c.unicode()) {
    case '<':
    case '>':
    case ':':
    case '"':
    case '/':
    case '\\':
    case '|':
    case '?':
    case '*':
        return true;
    default:
        // Control characters: a tab (0x09) or a line feed (0x0A) is refused, a space (0x20) is
        // kept.
        return c.unicode() <= 0x1F;
    }
}

// Cutting between the two halves of a surrogate pair would leave a name that
// is not valid UTF-16, which the file system then rejects or mangles.
qsizetype s_safeCut(const QString& text, qsizetype length)
{
    // With length 255 and a high surrogate at index 254, the result is 254, so the whole pair
    // goes. When nothing is cut off (length equals the size) the length is returned unchanged.
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
        return length - 1;
    return length;
}

// Setting these replaces the whole permission set, so nothing is granted to others and no execute
// bit is kept.
const QFileDevice::Permissions s_readWriteForUserAndGroup =
    QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup;

// Root data folder under a standard writable location, kept by the caller.
QString s_makeRootPath(QStandardPaths::StandardLocation location, const QString& rootDirName)
{
    const QString base = QStandardPaths::writableLocation(location);
    // An empty base would make QDir mean the current directory, and the data folder would land
    // wherever the program was started.
    if (base.isEmpty()) {
        qCCritical(ZqQuickGeneral) << Q_FUNC_INFO << "error: no writable location for" << rootDirName;
        return QString();
    }
    const QString path = QDir(base).filePath(rootDirName);
    // The result is not checked here: a failed creation is logged, and the path is returned all
    // the same. A non-empty path is therefore no proof that the folder exists.
    ZqUtils::createDirectoryIfNotExist(path);
    return path;
}

QString s_makeSubDirectoryPath(const QString& rootPath, const QString& subDirName)
{
    // An empty root means that no writable location was found. Going on would give a path relative
    // to the current directory.
    if (rootPath.isEmpty())
        return QString();
    const QString path = QDir(rootPath).filePath(subDirName);
    ZqUtils::createDirectoryIfNotExist(path);
    return path;
}

// Starts out as a failure, so a path that never sets ok, or a task that never ran, reports one.
struct LoadResult
{
    bool ok = false;
    QByteArray content;
};

// The error string has a meaning only while ok is false.
struct SaveResult
{
    bool ok = false;
    QString errorString;
};

} // namespace

ZqUtils::ZqUtils(QObject* parent)
    : QObject(parent)
{
    // The single object is a function-local static. Without explicit C++ ownership a QML engine
    // could take it over and delete memory that was never allocated with new.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ZqUtils& ZqUtils::instance()
{
    // Built on the first call, in a way that C++ makes safe against concurrent first calls; the
    // object belongs to the thread that made that call.
    static ZqUtils singleton;
    return singleton;
}

QObject* ZqUtils::qmlSingleton(QQmlEngine*, QJSEngine*)
{
    return &instance();
}

bool ZqUtils::applyBugFixes(const QQmlApplicationEngine&) const
{
    return true;
}

bool ZqUtils::createDirectoryIfNotExist(const QString& path)
{
    // QDir takes an empty path as the current directory, which exists, so without this test the
    // call would report success.
    if (path.isEmpty())
        return false;
    QDir dir(path);
    if (dir.exists())
        return true;
    // A folder we cannot create is the caller's problem to report: stopping
    // the whole program here would lose the user's unsaved work.
    if (!dir.mkpath(QStringLiteral("."))) {
        qCCritical(ZqQuickGeneral) << Q_FUNC_INFO << "error: could not create directory at '" << path << "' !";
        return false;
    }
    return true;
}

QString ZqUtils::getRootPathInApplicationFolder(const QString& rootDirName)
{
    // The executable's own folder is often read-only (system install), so
    // "application" data goes to the application's writable data location.
    static const QString rootPath = s_makeRootPath(QStandardPaths::AppLocalDataLocation, rootDirName);
    return rootPath;
}

QString ZqUtils::getRootPathInDocuments(const QString& rootDirName)
{
    static const QString rootPath = s_makeRootPath(QStandardPaths::DocumentsLocation, rootDirName);
    return rootPath;
}

QString ZqUtils::getSubDirectoryPathInApplicationFolder(const QString& subDirName)
{
    // The name "App" counts only if this is the first use of the root: after
    // getRootPathInApplicationFolder("Data"), the sub-folder "x" is created in "Data".
    return s_makeSubDirectoryPath(getRootPathInApplicationFolder(QStringLiteral("App")), subDirName);
}

QString ZqUtils::getSubDirectoryPathInDocuments(const QString& subDirName)
{
    return s_makeSubDirectoryPath(getRootPathInDocuments(QStringLiteral("App")), subDirName);
}

bool ZqUtils::dumpEmbeddedResourceFileIfNeeded(const QString& sourceFilePath, const QString& targetFilePath)
{
    if (sourceFilePath.isEmpty() || targetFilePath.isEmpty())
        return false;

    // Checked before the target, so a missing source gives false even when a copy is already in
    // place.
    if (!QFile::exists(sourceFilePath)) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: embedded file " << sourceFilePath << "does not exist";
        return false;
    }

    // Never overwrite: the user may have edited the copy.
    if (QFile::exists(targetFilePath))
        return true;

    const QDir parentDir = QFileInfo(targetFilePath).absoluteDir();
    if (!parentDir.exists() && !parentDir.mkpath(QStringLiteral("."))) {
        qCCritical(ZqQuickGeneral) << Q_FUNC_INFO << "error: the target directory" << parentDir.absolutePath()
                                   << "can not be created";
    }
    // Tested afresh instead of relying on mkpath(): if something else created the folder in the
    // meantime, the copy can still go ahead.
    if (!parentDir.exists()) {
        qCCritical(ZqQuickGeneral) << Q_FUNC_INFO << "error: failed to copy embedded file" << sourceFilePath << "to"
                                   << targetFilePath << "because the parent directory can not be created";
        return false;
    }

    if (!QFile::copy(sourceFilePath, targetFilePath)) {
        qCCritical(ZqQuickGeneral) << Q_FUNC_INFO << "error: failed to copy embedded file" << sourceFilePath << "to"
                                   << targetFilePath;
        return false;
    }

    // Copies of resources are read-only; the user must be able to edit them.
    if (!QFile::setPermissions(targetFilePath, s_readWriteForUserAndGroup)) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: failed to set read-write permissions of" << targetFilePath;
        return false;
    }
    return true;
}

bool ZqUtils::dumpAppResourcesDirIfNeeded(const QString& sourceDirPath, const QString& targetDirPath)
{
    // An empty target counts as nothing to do, not as an error.
    if (targetDirPath.isEmpty())
        return true;

    QDir targetDir(targetDirPath);
    if (!targetDir.exists() && !targetDir.mkpath(QStringLiteral("."))) {
        qCCritical(ZqQuickGeneral) << Q_FUNC_INFO << "error: the target directory" << targetDirPath
                                   << "can not be created";
        return false;
    }

    QDir sourceDir(sourceDirPath);
    // The target folder has been created by now, so it exists even when there is no source to copy
    // from.
    if (!sourceDir.exists())
        return true;

    bool success = true;
    // Without QDir::Hidden the list leaves hidden files out, and sub-folders are not entered.
    const QStringList fileNames = sourceDir.entryList(QDir::Files, QDir::Unsorted);
    for (const QString& fileName : fileNames) {
        const QString destination = targetDirPath + QLatin1Char('/') + fileName;
        if (QFile::exists(destination))
            continue;

        if (QFile::copy(sourceDirPath + QLatin1Char('/') + fileName, destination)) {
            if (!QFile::setPermissions(destination, s_readWriteForUserAndGroup)) {
                qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: failed to set read-write permissions of"
                                          << destination;
                success = false;
            }
        } else {
            // Go on with the other files, but the caller must know that the
            // folder is incomplete.
            qCCritical(ZqQuickGeneral) << Q_FUNC_INFO << "error: failed to copy embedded file" << fileName << "into"
                                       << targetDirPath;
            success = false;
        }
    }
    return success;
}

namespace {

/// Whether @p data, decoded as @p text from @p encoding, ends in a cut code unit
/// or holds a surrogate without its other half.
bool s_zqUtilsEndsUnfinished(QStringConverter::Encoding encoding, const QByteArray& data, const QString& text)
{
    switch (encoding) {
    case QStringConverter::Utf16:
    case QStringConverter::Utf16LE:
    case QStringConverter::Utf16BE:
        // A whole UTF-16 text has an even number of bytes, its 2-byte mark included: 7 bytes leave
        // a remainder of 1, so the last unit was cut.
        if ((data.size() % 2) != 0)
            return true;
        break;
    case QStringConverter::Utf32:
    case QStringConverter::Utf32LE:
    case QStringConverter::Utf32BE:
        // Same for 4-byte units, whose mark is 4 bytes long too: 10 bytes leave a remainder of 2.
        if ((data.size() % 4) != 0)
            return true;
        break;
    default:
        // The byte count of other encodings, such as UTF-8, tells nothing about a cut; only the
        // surrogate scan below applies to them.
        break;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate directly followed by a low one is a complete character, and both are
        // skipped. Whatever surrogate is met outside such a pair has lost its other half.
        if (c.isHighSurrogate() && (i + 1 < text.size()) && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            return true;
    }
    return false;
}

} // namespace

// Every return path sets ok when it is given, while errorMessage is written only on failure; a
// caller has to look at ok before reading the message.
QByteArray ZqUtils::getContentOfUnsafeDataAsUTF8(const QByteArray& data, bool* ok, QString* errorMessage)
{
    if (data.isEmpty()) {
        if (ok)
            *ok = true;
        return data;
    }

    // A byte-order mark is the only reliable declaration we can get.
    if (const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(data)) {
        QStringDecoder decoder(*encoding);
        const QString text = decoder.decode(data);
        if (!decoder.hasError()) {
            // The decoder keeps an unfinished sequence at the very end (a cut
            // code unit, a lone high surrogate) pending for data that never
            // comes, without reporting it: such a text is not passed off as converted.
            if (s_zqUtilsEndsUnfinished(*encoding, data, text)) {
                if (ok)
                    *ok = false;
                if (errorMessage)
                    *errorMessage = QObject::tr("Data encoding is not UTF-8 and can not be determined");
                return QByteArray();
            }
            if (ok)
                *ok = true;
            // The decoder consumes the byte-order mark, so the returned UTF-8 does not start with
            // one.
            return text.toUtf8();
        }
    }

    // Stateless decoders count a sequence cut at the end as invalid: a
    // truncated UTF-8 file must not pass for UTF-8.
    const QStringConverter::Encoding fallbacks[] = {QStringConverter::Utf8, QStringConverter::Latin1,
                                                    QStringConverter::System};
    // The order matters: UTF-8 is strict and rejects most text in other encodings, whereas Latin-1
    // gives every byte a character and would hide valid UTF-8 if it came first.
    for (const QStringConverter::Encoding encoding : fallbacks) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        const QString text = decoder.decode(data);
        if (decoder.hasError())
            continue;
        if (ok)
            *ok = true;
        // Data that already is UTF-8 goes back as it came, which spares a conversion and shares
        // the buffer.
        return (encoding == QStringConverter::Utf8) ? data : text.toUtf8();
    }

    if (ok)
        *ok = false;
    if (errorMessage)
        *errorMessage = QObject::tr("Data encoding is not UTF-8 and can not be determined");
    return QByteArray();
}

QByteArray ZqUtils::getContentOfUnsafeFileAsUTF8(QFile& file, bool* ok, QString* errorMessage)
{
    // Remembers who opened the file: one that was open on entry is read from its current position
    // and left open for its owner.
    const bool openedHere = !file.isOpen();
    if (openedHere && !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (ok)
            *ok = false;
        if (errorMessage)
            *errorMessage = file.errorString();
        return QByteArray();
    }

    const QByteArray data = file.readAll();
    if (openedHere)
        file.close();
    return getContentOfUnsafeDataAsUTF8(data, ok, errorMessage);
}

QByteArray ZqUtils::getContentOfUnsafeFileAsUTF8(const QString& filePath, bool* ok, QString* errorMessage)
{
    QFile file(filePath);
    return getContentOfUnsafeFileAsUTF8(file, ok, errorMessage);
}

bool ZqUtils::writeAll(QIODevice& device, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        // Each round either writes something or ends: the failing round leaves the reason.
        const qint64 written = device.write(data.constData() + done, data.size() - done);
        // Zero counts as a failure too; otherwise a device that accepts nothing would keep this
        // loop running forever.
        if (written <= 0)
            return false;
        done += qsizetype(written);
    }
    return true;
}

QString ZqUtils::commitSaveFile(QSaveFile& file)
{
    // A flush that writes part of the buffer reports no reason: the next one, which meets the
    // failure itself, does.
    qint64 pending = file.bytesToWrite();
    while (!file.flush()) {
        const qint64 left = file.bytesToWrite();
        // Example: of 8000 pending bytes a flush writes 3000 and fails. 5000 are left, fewer than
        // before, so it is tried again. If that flush leaves 5000 as well, there was no progress
        // and the reason is read.
        if (left > 0 && left < pending) {
            pending = left;
            continue;
        }
        // Read before cancelWriting(), so that the text still describes the failed flush.
        QString reason = file.errorString();
        file.cancelWriting();
        // An empty string means success to the caller, so a failure without a system message needs
        // a text of its own.
        return reason.isEmpty() ? tr("the file could not be written") : reason;
    }
    if (!file.commit()) {
        const QString reason = file.errorString();
        return reason.isEmpty() ? tr("the file could not be written") : reason;
    }
    return QString();
}

QString ZqUtils::sanitizeFilenameForCrossPlatform(const QString& filename, const QString& replacement, bool limitLength)
{
    // Composes characters first, so "e" followed by a combining accent becomes one character.
    // Names that look the same then come out the same, and the length limit counts the composed
    // form.
    const QString normalized = filename.normalized(QString::NormalizationForm_C);

    // Built by hand rather than with a regular-expression replace, which
    // would read "\1" or "\0" in the replacement as back-references and could
    // put the forbidden character back.
    QString name;
    name.reserve(normalized.size());
    for (const QChar c : normalized) {
        if (s_isForbiddenInFileName(c))
            name.append(replacement);
        else
            name.append(c);
    }

    // Blanks go first because they can hide trailing dots: " report.. " becomes "report.." and
    // then "report". The second trim takes the blank that a removed dot uncovers, as in "report
    // .".
    name = name.trimmed();
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    name = name.trimmed();

    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("untitled");

    // Compared without regard to case: "con" becomes "con_". This comes before the length limit,
    // so the added character is counted as well.
    if (s_reservedDeviceNames().contains(name.toUpper()))
        name.append(QLatin1Char('_'));

    if (limitLength && name.size() > s_maxFileNameLength) {
        const qsizetype lastDot = name.lastIndexOf(QLatin1Char('.'));
        const qsizetype extensionLength = (lastDot >= 0) ? name.size() - lastDot : 0;
        // A dot at index 0 starts a hidden file's name, not an extension. A tail of more than 10
        // units after the last dot is treated as part of the name and may be cut.
        if (lastDot > 0 && extensionLength <= s_maxKeptExtensionLength) {
            const QString extension = name.mid(lastDot);
            // Example: 300 units ending in ".txt" have an extension of 4, so the first 251 are
            // kept and the total is 255 (254 if the cut would split a surrogate pair).
            name = name.left(s_safeCut(name, s_maxFileNameLength - extensionLength)) + extension;
        } else {
            name = name.left(s_safeCut(name, s_maxFileNameLength));
        }
    }
    return name;
}

QString ZqUtils::sanitizeDirectoryNameForCrossPlatform(const QString& dirName, const QString& replacement,
                                                       bool limitLength)
{
    // Passes true whatever limitLength says, so a directory name is always shortened, by the same
    // rules as a file name.
    QString name = sanitizeFilenameForCrossPlatform(dirName, replacement, true);
    if (limitLength && name.size() > s_maxFileNameLength)
        name = name.left(s_safeCut(name, s_maxFileNameLength));
    return name;
}

void ZqUtils::loadFileContent(const QString& filter, const LoadCallback& callback, const QString& caption,
                              const QString& startFolder)
{
    const QString filePath = QFileDialog::getOpenFileName(nullptr, caption, startFolder, filter);
    if (filePath.isEmpty()) {
        if (callback)
            callback(false, QByteArray(), QString());
        return;
    }

    // Shared because the pool stores the task as a std::function, which must be copyable, while
    // QPromise can only be moved.
    auto promise = std::make_shared<QPromise<LoadResult>>();
    auto* watcher = new QFutureWatcher<LoadResult>();
    // Connected before setFuture(), so that the finished signal cannot be missed. With the watcher
    // as context, the lambda runs in the watcher's thread, which is the calling one.
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, callback, filePath]() {
        // A promise destroyed before it finished, for instance because the pool dropped the task,
        // ends its future without a result. Calling result() would then be invalid, so the
        // default, a failure, is used.
        const LoadResult result = watcher->future().resultCount() > 0 ? watcher->result() : LoadResult();
        QObject::disconnect(watcher, nullptr, nullptr, nullptr);
        // The watcher has no parent and frees itself here; the result was copied out before.
        watcher->deleteLater();
        if (callback)
            callback(result.ok, result.content, filePath);
    });
    watcher->setFuture(promise->future());

    promise->start();
    QThreadPool::globalInstance()->start([promise, filePath]() {
        LoadResult result;
        QFile file(filePath);
        // Raw bytes: the caller decides about encodings and line ends.
        if (file.exists() && file.open(QIODevice::ReadOnly)) {
            result.content = file.readAll();
            // readAll() returns what it got without reporting an error, so error() has to be
            // asked. After a failure the partial bytes are cleared and the callback never sees
            // half a file.
            result.ok = (file.error() == QFileDevice::NoError);
            if (!result.ok)
                result.content.clear();
        }
        // The result has to be added before finish(), which is what triggers the watcher.
        promise->addResult(result);
        promise->finish();
    });
}

void ZqUtils::saveContentToFile(const QByteArray& content, const QString& fallbackStartPath, const QString& caption,
                                const QString& startPath, const QString& filter, const SaveCallback& callback)
{
    const QString dialogStart = startPath.isEmpty() ? fallbackStartPath : startPath;
    const QString filePath = QFileDialog::getSaveFileName(nullptr, caption, dialogStart, filter);
    if (filePath.isEmpty()) {
        if (callback)
            callback(false, QString(), QString());
        return;
    }

    // Taken here because inside the lambda Q_FUNC_INFO would name the lambda. The text has static
    // storage, so the pointer remains valid after this function returns.
    const char* const signature = Q_FUNC_INFO;
    auto promise = std::make_shared<QPromise<SaveResult>>();
    auto* watcher = new QFutureWatcher<SaveResult>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, callback, filePath, signature]() {
        SaveResult result;
        // As in loadFileContent(), a future without a result stands for a task that never
        // completed; it gets a message of its own.
        if (watcher->future().resultCount() > 0)
            result = watcher->result();
        else
            result.errorString = QObject::tr("The file was not written");
        QObject::disconnect(watcher, nullptr, nullptr, nullptr);
        watcher->deleteLater();
        if (!result.ok) {
            qCWarning(ZqQuickGeneral) << signature << "error: could not save" << filePath << ":" << result.errorString;
        }
        if (callback)
            callback(result.ok, filePath, result.errorString);
    });
    watcher->setFuture(promise->future());

    promise->start();
    // Content and path are captured by value, since the caller's variables may be gone when the
    // task runs; the bytes are implicitly shared, not copied.
    QThreadPool::globalInstance()->start([promise, content, filePath]() {
        SaveResult result;
        // Written beside the target and renamed over it on commit, so an
        // interrupted or failed write never leaves a truncated file behind.
        QSaveFile file(filePath);
        if (!file.open(QIODevice::WriteOnly)) {
            result.errorString = file.errorString();
        } else if (!writeAll(file, content)) {
            // Fetched before the writing is cancelled, while it still holds the reason of the
            // failed write.
            result.errorString = file.errorString();
            file.cancelWriting();
        } else {
            result.errorString = commitSaveFile(file);
            // Relies on commitSaveFile() returning an empty string on success alone.
            result.ok = result.errorString.isEmpty();
        }
        promise->addResult(result);
        promise->finish();
    });
}

void ZqUtils::saveTextToFile(const QString& text, const QString& fallbackStartPath, const QString& caption,
                             const QString& startPath, const QString& filter, const SaveCallback& callback)
{
    // toUtf8() writes no byte-order mark, and line ends are stored as they are in the text.
    saveContentToFile(text.toUtf8(), fallbackStartPath, caption, startPath, filter, callback);
}

QStringList ZqUtils::getStandardDesktopLocations()
{
    // Can hold several folders; the writable one, if there is one, comes first.
    return QStandardPaths::standardLocations(QStandardPaths::DesktopLocation);
}

QStringList ZqUtils::getStandardDocumentsLocations()
{
    return QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
}

QString ZqUtils::urlToLocalFile(const QUrl& url)
{
    // Gives an empty string for a URL that does not point to a local file.
    return url.toLocalFile();
}
