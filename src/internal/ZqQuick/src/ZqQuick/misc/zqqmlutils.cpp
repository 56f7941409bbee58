/*
 * Collects the native helpers that QML calls through one shared object. The cache half works on
 * the QML disk cache folder: one path clears it on request, the other derives a key from the
 * running program and its libraries, removes leftovers of other keys and points Qt at the folder
 * of that key. Both rely on the same file filter and the same removal routine, so files with other
 * endings survive either path. The item half answers hit tests by walking children from the
 * topmost down, and changes geometry and stacking order. The object itself holds no data; what
 * persists between calls is the two environment variables and the folders on disk.
 */
#include "zqqmlutils.h"

#include <algorithm>

#include <cstring>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtQuick/private/qquickitem_p.h>

#include <ZqQuick/zqquickgeneral.h>

#if __has_include(<link.h>)
#include <link.h>
#define ZQQMLUTILS_HAS_LOADED_OBJECTS 1
#endif

namespace {

// Children from the topmost down, as the user sees them.
QList<QQuickItem*> s_childrenTopmostFirst(QQuickItem* item)
{
    // Paint order takes z into account, while childItems() gives only stacking order. The list is
    // a copy, so reversing it leaves the item alone.
    QList<QQuickItem*> children = QQuickItemPrivate::get(item)->paintOrderChildItems();
    std::reverse(children.begin(), children.end());
    return children;
}

bool s_isRepeater(const QQuickItem* item)
{
    return item->inherits("QQuickRepeater");
}

// Depth-first search that stops at the first hit. An item that misses the point is still searched
// unless it clips, because children may stick out of their parent: a child at x = 120 in a parent
// 100 wide is found if the parent does not clip.
bool s_hitsItemOrDescendant(QQuickItem* item, const QPointF& point, bool visibleOnly)
{
    const bool contains = item->contains(point);
    if (contains && (!visibleOnly || item->isVisible()))
        return true;
    // Past this line the item itself is no hit. Clipping cuts off everything outside its bounds,
    // and an invisible item hides its whole subtree, so neither needs a descent.
    if ((item->clip() && !contains) || (visibleOnly && !item->isVisible()))
        return false;
    for (QQuickItem* child : s_childrenTopmostFirst(item)) {
        if (child && s_hitsItemOrDescendant(child, item->mapToItem(child, point), visibleOnly))
            return true;
    }
    return false;
}

// Topmost child that counts for isTopChild(); null when none.
QQuickItem* s_topmostCountedChild(QQuickItem* parent, bool visibleOnly)
{
    for (QQuickItem* child : s_childrenTopmostFirst(parent)) {
        if (!child || s_isRepeater(child) || (visibleOnly && !child->isVisible()))
            continue;
        return child;
    }
    return nullptr;
}

// The compiled forms Qt writes into its disk cache; nothing else in that
// folder is ours to delete.
bool s_isQmlCacheFile(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".qmlc")) || fileName.endsWith(QLatin1String(".jsc"));
}

// Deletes the cache files under @p folder, then the folders left empty, the
// folder itself included. True when every cache file went.
bool s_removeCacheFilesUnder(const QString& folder)
{
    // Reports on cache files only. A failed removal does not stop the loop, so the rest still go,
    // and folders that stay behind do not count as failure.
    bool success = true;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString filePath = files.next();
        if (s_isQmlCacheFile(filePath) && !QFile::remove(filePath))
            success = false;
    }

    // Deepest first; rmdir() leaves any folder that still holds something.
    QStringList subFolders;
    // Links to folders are left out, so nothing behind a link is considered for removal. The list
    // is complete before the first rmdir(), so the iterator never walks a tree that is being taken
    // apart.
    QDirIterator dirs(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                      QDirIterator::Subdirectories);
    while (dirs.hasNext())
        subFolders.append(dirs.next());
    // Path length can stand in for depth because a subfolder's path contains its parent's:
    // "/c/a/b" (6 characters) goes before "/c/a" (4). The order of unrelated folders does not
    // matter.
    std::sort(subFolders.begin(), subFolders.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QDir root(folder);
    for (const QString& subFolder : std::as_const(subFolders))
        root.rmdir(subFolder);
    root.rmdir(folder);
    return success;
}

// Set beside "QML_DISK_CACHE_PATH" to tell a path chosen for a build from one
// the user chose.
constexpr char s_buildCacheMarker[] = "ZQ_QML_DISK_CACHE_OF_BUILD";
// Used both to cut the key and to recognise key folders. After a change, folders named with the
// former length no longer match and stay on disk.
constexpr int s_buildKeyLength = 16;

// Feeds path, size and time stamp into the hash without reading the content. Rewriting a file with
// the same bytes therefore still gives a new key, and so does moving it.
void s_addFileIdentity(QCryptographicHash& hash, const QString& path)
{
    const QFileInfo info(path);
    hash.addData(path.toUtf8());
    hash.addData(QByteArray::number(info.size()));
    hash.addData(QByteArray::number(info.lastModified().toMSecsSinceEpoch()));
}

#ifdef ZQQMLUTILS_HAS_LOADED_OBJECTS
// The GNU build id among the notes of a loaded object, empty when it has none.
QByteArray s_buildIdOf(const dl_phdr_info* info)
{
    for (ElfW(Half) index = 0; index < info->dlpi_phnum; ++index) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[index];
        if (segment.p_type != PT_NOTE)
            continue;
        // Fields inside a note are padded to 4 bytes, or to 8 in segments aligned that way. With
        // an alignment of 4, a size of 5 becomes (5 + 3) & ~3 = 8, and 20 stays 20.
        const std::size_t align = segment.p_align == 8 ? 8 : 4;
        const auto padded = [align](std::size_t size) { return (size + align - 1) & ~(align - 1); };
        const char* note = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
        const char* const end = note + segment.p_memsz;
        while (end - note >= static_cast<std::ptrdiff_t>(sizeof(ElfW(Nhdr)))) {
            ElfW(Nhdr) header;
            // Copied out, so the header can be read without assuming that the note is aligned for
            // the struct.
            std::memcpy(&header, note, sizeof(header));
            const char* name = note + sizeof(header);
            const char* description = name + padded(header.n_namesz);
            const char* next = description + padded(header.n_descsz);
            // Stops at a note whose sizes lead past the segment or fail to move forward; otherwise
            // the loop could read foreign memory or never end.
            if (next > end || next <= note)
                break;
            // The name length of 4 includes the terminating null, which memcmp() compares as well.
            if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0)
                return QByteArray(description, static_cast<qsizetype>(header.n_descsz));
            note = next;
        }
    }
    return QByteArray();
}

// Callback of dl_iterate_phdr(), with the hash passed through data. It returns 0 even for skipped
// objects, since any other value would end the iteration and leave later libraries out of the key.
int s_addLoadedObject(dl_phdr_info* info, std::size_t, void* data)
{
    auto* hash = static_cast<QCryptographicHash*>(data);
    // The main program is reported with an empty name, so its path has to come from the
    // application object when it carries no build id.
    const bool program = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
    // An object without a file (the kernel's vDSO) is no part of the build.
    if (!program && info->dlpi_name[0] != '/')
        return 0;
    const QByteArray buildId = s_buildIdOf(info);
    if (!buildId.isEmpty())
        hash->addData(buildId);
    else
        s_addFileIdentity(*hash, program ? QCoreApplication::applicationFilePath() : QFile::decodeName(info->dlpi_name));
    return 0;
}
#endif

// The key of the running build, in hexadecimal.
QString s_buildKey(const QStringList& moreFiles)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
#ifdef ZQQMLUTILS_HAS_LOADED_OBJECTS
    dl_iterate_phdr(&s_addLoadedObject, &hash);
#else
    s_addFileIdentity(hash, QCoreApplication::applicationFilePath());
#endif
    // Whatever order the files were found in.
    QStringList files = moreFiles;
    // The hash depends on the order of its input. Sorting makes {b, a} and {a, b} give the same
    // key.
    files.sort();
    for (const QString& file : std::as_const(files))
        s_addFileIdentity(hash, file);
    // SHA-1 gives 20 bytes, hence 40 hexadecimal digits, of which the first 16 (64 bits) form the
    // folder name.
    return QString::fromLatin1(hash.result().toHex().left(s_buildKeyLength));
}

bool s_isBuildKey(const QString& name)
{
    // Compiled once and anchored at both ends, so "0123456789abcdef" matches while a longer name
    // or one with upper-case letters does not. This decides which folders may be emptied as caches
    // of other builds.
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{%1}$").arg(s_buildKeyLength));
    return pattern.match(name).hasMatch();
}

// Qt's own cache folder, "qmlcache" in the cache location; empty without a
// cache location (it would otherwise be "/qmlcache").
QString s_defaultCacheFolder()
{
    const QString cacheLocation = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cacheLocation.isEmpty() ? QString() : QDir::cleanPath(cacheLocation + QStringLiteral("/qmlcache"));
}

// Why a cache folder must not be cleared, empty when it may be.
QString s_refusalReason(const QString& folder)
{
    // A relative path would mean a different folder for each working directory.
    if (QDir::isRelativePath(folder))
        return QStringLiteral("it is a relative path");
    // Resolves links and "..", so a link that leads to the home folder is recognised as the home
    // folder. The result is empty for a path that does not exist; that is not refused here, and
    // clearCache() then reports the missing folder.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    if (QDir(canonical).isRoot())
        return QStringLiteral("it is a file system root");
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    if (!home.isEmpty() && canonical == home)
        return QStringLiteral("it is the home folder");
    return QString();
}

} // namespace

ZqQmlUtils::ZqQmlUtils(QObject* parent)
    : QObject(parent)
{
    // The object is a function-local static. Without this, a QML engine could take ownership and
    // delete it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ZqQmlUtils& ZqQmlUtils::instance()
{
    static ZqQmlUtils singleton;
    return singleton;
}

// Both engine arguments are ignored: every engine gets the same object.
QObject* ZqQmlUtils::qmlSingleton(QQmlEngine*, QJSEngine*)
{
    return &instance();
}

bool ZqQmlUtils::clearCache() const
{
    // An unset and an empty variable are treated alike. After useDiskCacheOfThisBuild() has set
    // it, only the folder of the current key is cleared.
    QString folder = QString::fromUtf8(qgetenv("QML_DISK_CACHE_PATH"));
    if (folder.isEmpty())
        folder = s_defaultCacheFolder();
    folder = QDir::cleanPath(folder);

    // The variable comes from outside: a wrong value must never turn this
    // into a recursive delete of the user's files.
    const QString refusal = folder.isEmpty() ? QStringLiteral("no cache location") : s_refusalReason(folder);
    if (!refusal.isEmpty()) {
        qWarning() << "Refusing to clear QML cache" << folder << "because" << refusal;
        return false;
    }

    if (!QFileInfo(folder).isDir()) {
        qWarning() << "QML cache directory" << folder << "does not exist";
        return false;
    }

    const bool success = s_removeCacheFilesUnder(folder);
    if (!success) {
        qWarning() << "Failed to clear QML cache" << folder;
        return false;
    }
    qInfo() << "QML cache" << folder << "cleared";
    return true;
}

// Works in a fixed order: leave early if the cache is off or the user chose a path, compute the
// key, delete the leftovers of other keys, then publish the folder. The application's name and
// organisation should be set before the call, because the cache location depends on them.
QString ZqQmlUtils::useDiskCacheOfThisBuild(const QStringList& moreFiles)
{
    if (!qEnvironmentVariableIsEmpty("QML_DISABLE_DISK_CACHE"))
        return QString();
    const QByteArray current = qgetenv("QML_DISK_CACHE_PATH");
    // Equal values mean that this function wrote the path, here or in a parent process, so it is
    // computed afresh. A user's "/tmp/q" without the marker differs from the empty marker and is
    // returned as it is. A second call also gets past this test, and libraries loaded in between
    // can then change the key.
    if (!current.isEmpty() && current != qgetenv(s_buildCacheMarker))
        return QFile::decodeName(current);

    const QString base = s_defaultCacheFolder();
    if (base.isEmpty())
        return QString();
    const QString key = s_buildKey(moreFiles);

    // Files of earlier builds: Qt's own layout, straight in the folder, and
    // the folders of other keys.
    const QDir baseDir(base);
    // Only files directly in the folder are looked at; the folder of the current key is not
    // entered.
    for (const QString& name : baseDir.entryList(QDir::Files | QDir::Hidden)) {
        if (s_isQmlCacheFile(name))
            QFile::remove(baseDir.filePath(name));
    }
    for (const QString& name : baseDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks)) {
        // The current key is skipped so that a later start of the same build finds its compiled
        // files again. Folders that do not look like a key are left alone.
        if (name != key && s_isBuildKey(name))
            s_removeCacheFilesUnder(baseDir.filePath(name));
    }

    const QString folder = baseDir.filePath(key);
    const QByteArray encoded = QFile::encodeName(folder);
    // Both variables must get the same bytes, since their equality is what marks the path as set
    // here.
    qputenv("QML_DISK_CACHE_PATH", encoded);
    qputenv(s_buildCacheMarker, encoded);
    return folder;
}

QPointF ZqQmlUtils::mousePosition(QQuickItem* item) const
{
    if (!item) {
        qWarning() << "ZqQmlUtils::mousePosition called with a nullptr";
        return QPointF();
    }
    return item->mapFromGlobal(QPointF(QCursor::pos()));
}

QPointF ZqQmlUtils::mouseScenePosition(QQuickItem* item) const
{
    if (!item) {
        qWarning() << "ZqQmlUtils::mouseScenePosition called with a nullptr";
        return QPointF();
    }
    QQuickWindow* window = item->window();
    if (!window) {
        qWarning() << "ZqQmlUtils::mouseScenePosition item" << item << "does not have a window";
        return QPointF();
    }
    return QPointF(window->mapFromGlobal(QCursor::pos()));
}

// The root's own clipping and visibility are checked here rather than through
// s_hitsItemOrDescendant(), which would count the root itself as a hit.
bool ZqQmlUtils::hasItemAt(QQuickItem* rootItem, QPointF point, bool visibleOnly, QVariant) const
{
    if (!rootItem)
        return false;
    if ((rootItem->clip() && !rootItem->contains(point)) || (visibleOnly && !rootItem->isVisible()))
        return false;
    for (QQuickItem* child : s_childrenTopmostFirst(rootItem)) {
        if (child && s_hitsItemOrDescendant(child, rootItem->mapToItem(child, point), visibleOnly))
            return true;
    }
    return false;
}

// Looks one level deep only. A grandchild that sticks out of its parent does not make that parent
// the answer, although hasItemAt() may find it.
QQuickItem* ZqQmlUtils::topChildAt(QQuickItem* rootItem, QPointF point, bool visibleOnly, QVariant) const
{
    if (!rootItem)
        return nullptr;
    for (QQuickItem* child : s_childrenTopmostFirst(rootItem)) {
        // A repeater sits above the items it created but is never what the
        // user points at.
        if (!child || s_isRepeater(child) || (visibleOnly && !child->isVisible()))
            continue;
        if (child->contains(rootItem->mapToItem(child, point)))
            return child;
    }
    return nullptr;
}

bool ZqQmlUtils::isTopChild(QQuickItem* parent, QQuickItem* child, bool visibleOnly, QVariant) const
{
    // A child of another parent gives false before the stacking order is looked at.
    if (!parent || !child || child->parentItem() != parent)
        return false;
    return s_topmostCountedChild(parent, visibleOnly) == child;
}

// A Behavior intercepts writes that go through the property system, which setProperty() uses and a
// direct setX() does not. Where no Behavior is set on x, both branches have the same effect.
void ZqQmlUtils::setItemX(QQuickItem* item, double x, bool animated) const
{
    if (!item)
        return;
    if (animated)
        item->setProperty("x", x);
    else
        item->setX(x);
}

void ZqQmlUtils::setItemY(QQuickItem* item, double y, bool animated) const
{
    if (!item)
        return;
    if (animated)
        item->setProperty("y", y);
    else
        item->setY(y);
}

// Either way the width counts as set explicitly afterwards, so the item no longer follows its
// implicit width. The same holds for the height below.
void ZqQmlUtils::setItemWidth(QQuickItem* item, double width, bool animated) const
{
    if (!item)
        return;
    if (animated)
        item->setProperty("width", width);
    else
        item->setWidth(width);
}

void ZqQmlUtils::setItemHeight(QQuickItem* item, double height, bool animated) const
{
    if (!item)
        return;
    if (animated)
        item->setProperty("height", height);
    else
        item->setHeight(height);
}

void ZqQmlUtils::setItemPosition(QQuickItem* item, double x, double y, bool animated) const
{
    if (!item)
        return;
    if (animated) {
        item->setProperty("x", x);
        item->setProperty("y", y);
    } else {
        // Sets both coordinates in one geometry change, while the animated branch makes two
        // writes, with x already new when y is written.
        item->setPosition(QPointF(x, y));
    }
}

void ZqQmlUtils::setItemSize(QQuickItem* item, double width, double height, bool animated) const
{
    if (!item)
        return;
    if (animated) {
        item->setProperty("width", width);
        item->setProperty("height", height);
    } else {
        item->setSize(QSizeF(width, height));
    }
}

void ZqQmlUtils::setItemPositionAndSize(QQuickItem* item, double x, double y, double width, double height,
                                        bool animated) const
{
    if (!item)
        return;
    if (animated) {
        item->setProperty("x", x);
        item->setProperty("y", y);
        item->setProperty("width", width);
        item->setProperty("height", height);
    } else {
        // Position and size are two separate changes: handlers of the first still see the old
        // size.
        item->setPosition(QPointF(x, y));
        item->setSize(QSizeF(width, height));
    }
}

void ZqQmlUtils::setAsFirstChild(QQuickItem* item) const
{
    // One test covers both a null item and an item without a parent.
    QQuickItem* parent = item ? item->parentItem() : nullptr;
    if (!parent)
        return;
    const QList<QQuickItem*> siblings = parent->childItems();
    // Skips an item that is already first, which would otherwise be stacked before itself.
    if (siblings.size() > 1 && siblings.first() != item)
        item->stackBefore(siblings.first());
}

// Stacking order decides only among siblings of equal z; a sibling with a higher z is still
// painted above the last child.
void ZqQmlUtils::setAsLastChild(QQuickItem* item) const
{
    QQuickItem* parent = item ? item->parentItem() : nullptr;
    if (!parent)
        return;
    const QList<QQuickItem*> siblings = parent->childItems();
    if (siblings.size() > 1 && siblings.last() != item)
        item->stackAfter(siblings.last());
}

void ZqQmlUtils::moveChildItem(QQuickItem* item, qsizetype from, qsizetype to) const
{
    if (from < 0 || to < 0 || from == to || !item)
        return;
    const QList<QQuickItem*> children = item->childItems();
    if (children.size() <= 1)
        return;
    if (from >= children.size() || to >= children.size()) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: can not move child item from" << from << "to" << to
                                  << ". Item" << item << "has only" << children.size() << "child item(s)";
        return;
    }
    // The side depends on the direction, because taking the item out shifts those behind it. With
    // [A, B, C], 0 to 2 puts A after C and gives [B, C, A]; 2 to 0 puts C before A and gives [C,
    // A, B].
    if (from < to)
        children.at(from)->stackAfter(children.at(to));
    else
        children.at(from)->stackBefore(children.at(to));
}

void ZqQmlUtils::moveToSiblingIndex(QQuickItem* itemFrom, QQuickItem* itemTo) const
{
    if (!itemFrom || !itemTo || itemFrom == itemTo)
        return;
    QQuickItem* parent = itemFrom->parentItem();
    if (!parent || parent != itemTo->parentItem()) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: can not move item" << itemFrom << "to index of item"
                                  << itemTo << ". Items re not siblings";
        return;
    }
    const QList<QQuickItem*> siblings = parent->childItems();
    // Same rule as in moveChildItem(): moving forward lands after the target, moving backward
    // lands before it, so itemFrom ends at the index itemTo had.
    if (siblings.indexOf(itemFrom) < siblings.indexOf(itemTo))
        itemFrom->stackAfter(itemTo);
    else
        itemFrom->stackBefore(itemTo);
}

QString ZqQmlUtils::objectToUniqueString(QObject* object) const
{
    if (!object)
        return QString();
    // Padded with zeros to a fixed width: address 0x7f12 gives "0x0000000000007f12". The text is
    // unique only among living objects, since an address can be used again after deletion.
    return QStringLiteral("0x%1").arg(quintptr(object), 16, 16, QLatin1Char('0'));
}
