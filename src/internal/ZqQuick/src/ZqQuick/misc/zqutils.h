#ifndef ZQUTILS_H
#define ZQUTILS_H

#include <functional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <ZqQuick/zqquick_export.h>

class QFile;
class QIODevice;
class QSaveFile;
class QJSEngine;
class QQmlApplicationEngine;
class QQmlEngine;

/**
 * @brief General utilities of the component library: data folders, copies
 * of embedded resources, text of unknown encoding, cross-platform file
 * names, and loading/saving through a file dialog.
 *
 * Almost everything is static. The object is a process-wide singleton with
 * native ownership, handed to QML as "ZqUtils".
 *
 * Threads: the QML-facing members and the dialogs run on the GUI thread; the
 * encoding, copying and sanitising operations are reentrant. Dialog loads
 * and saves do their file I/O on Qt's global thread pool and call back on
 * the calling thread, which must run an event loop.
 *
 * Messages go to ZqQuickGeneral and start with the function's signature.
 */
class ZQQUICK_EXPORT ZqUtils : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isMobileApplication READ isMobileApplication CONSTANT)

public:
    /// Called once a dialog load ends: ok, the file's bytes and the chosen
    /// path; (false, empty, empty) when the dialog was cancelled.
    using LoadCallback = std::function<void(bool ok, const QByteArray& content, const QString& filePath)>;

    /// Called once a dialog save ends: ok, the chosen path, and the reason of
    /// a failure; (false, empty, empty) when the dialog was cancelled.
    using SaveCallback = std::function<void(bool ok, const QString& filePath, const QString& errorString)>;

    static ZqUtils& instance();
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    bool isMobileApplication() const { return false; }

    /// Hook for engine workarounds; this Qt version needs none. Returns true.
    bool applyBugFixes(const QQmlApplicationEngine& engine) const;

    /// Creates @p path and its missing parents. Returns true when the folder
    /// exists afterwards; false for an empty path or a failed creation
    /// (logged as critical). Never stops the process.
    static bool createDirectoryIfNotExist(const QString& path);

    /// Root data folder named @p rootDirName in the application's writable
    /// data location, created if needed. The first call fixes the path; later
    /// calls return it whatever their argument. The application's own folder
    /// is never written to: it may be read-only.
    static QString getRootPathInApplicationFolder(const QString& rootDirName);

    /// Same, in the user's writable documents location, with its own kept path.
    static QString getRootPathInDocuments(const QString& rootDirName);

    /// getRootPathInApplicationFolder("App") joined with @p subDirName,
    /// created if needed.
    static QString getSubDirectoryPathInApplicationFolder(const QString& subDirName);

    /// getRootPathInDocuments("App") joined with @p subDirName, created if needed.
    static QString getSubDirectoryPathInDocuments(const QString& subDirName);

    /// Copies @p sourceFilePath (usually a resource) to @p targetFilePath
    /// unless the target exists (never overwritten), then makes it
    /// read-write for user and group. False on any failure.
    static bool dumpEmbeddedResourceFileIfNeeded(const QString& sourceFilePath, const QString& targetFilePath);

    /// Copies the plain files directly in @p sourceDirPath into
    /// @p targetDirPath, skipping those present. True when every file is
    /// there afterwards (or there is nothing to do); false when the target
    /// cannot be created, a copy failed or permissions could not be set.
    static bool dumpAppResourcesDirIfNeeded(const QString& sourceDirPath, const QString& targetDirPath);

    /// Returns @p data as UTF-8: decoded by its byte-order mark when it has
    /// one, else the first of UTF-8 (unchanged), Latin-1 and the local 8-bit
    /// encoding that decodes it. Empty data gives ok true. @p ok and
    /// @p errorMessage may be null.
    static QByteArray getContentOfUnsafeDataAsUTF8(const QByteArray& data, bool* ok = nullptr,
                                                   QString* errorMessage = nullptr);

    /// Reads the whole file (opened read-only in text mode unless open
    /// already, closed again if opened here) and converts it like
    /// getContentOfUnsafeDataAsUTF8(). A file that cannot be opened gives an
    /// empty result, ok false and the file's error string.
    static QByteArray getContentOfUnsafeFileAsUTF8(QFile& file, bool* ok = nullptr, QString* errorMessage = nullptr);
    static QByteArray getContentOfUnsafeFileAsUTF8(const QString& filePath, bool* ok = nullptr,
                                                   QString* errorMessage = nullptr);

    /// A file name valid on every platform: forbidden characters replaced by
    /// @p replacement (verbatim), trailing dots and outer blanks removed,
    /// "untitled" when nothing is left, "_" appended to reserved device names,
    /// and with @p limitLength at most 255 UTF-16 units, keeping a short
    /// extension.
    static QString sanitizeFilenameForCrossPlatform(const QString& filename, const QString& replacement,
                                                    bool limitLength);

    /// Writes all of @p data to @p device, going on after a short write (a file system that fills
    /// up takes part of it first). Returns false when some of it could not be written; the
    /// device's errorString() then holds the system's reason, e.g. "No space left on device".
    static bool writeAll(QIODevice& device, const QByteArray& data);

    /// Commits @p file once everything written to it has reached the file system. QSaveFile's own
    /// commit() renames the new file over the target even when its last flush fails, so a full
    /// disk turned a saved file into an empty one: the buffer is flushed first and the writing
    /// cancelled when that fails. Returns an empty string on success, else the reason; on
    /// failure the target is left as it was.
    static QString commitSaveFile(QSaveFile& file);

    /// The file-name cleaning, always with the length limit.
    static QString sanitizeDirectoryNameForCrossPlatform(const QString& dirName, const QString& replacement,
                                                         bool limitLength);

    /// Asks for a file with the platform's open dialog and reads it on the
    /// global thread pool. @p callback runs on the calling thread: at once on
    /// cancel, after the read otherwise.
    static void loadFileContent(const QString& filter, const LoadCallback& callback, const QString& caption = QString(),
                                const QString& startFolder = QString());

    /// Asks for a path with the platform's save dialog (starting on
    /// @p startPath, or @p fallbackStartPath when it is empty) and writes
    /// @p content there atomically on the global thread pool: the file is
    /// either fully replaced or left as it was. @p callback, when given,
    /// receives the outcome on the calling thread; a failure is also logged.
    static void saveContentToFile(const QByteArray& content, const QString& fallbackStartPath,
                                  const QString& caption = QString(), const QString& startPath = QString(),
                                  const QString& filter = QString(), const SaveCallback& callback = SaveCallback());

    /// saveContentToFile() of @p text in UTF-8.
    static void saveTextToFile(const QString& text, const QString& fallbackStartPath,
                               const QString& caption = QString(), const QString& startPath = QString(),
                               const QString& filter = QString(), const SaveCallback& callback = SaveCallback());

public Q_SLOTS:
    QStringList getStandardDesktopLocations();
    QStringList getStandardDocumentsLocations();
    QString urlToLocalFile(const QUrl& url);

private:
    explicit ZqUtils(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ZqUtils)
};

#endif // ZQUTILS_H
