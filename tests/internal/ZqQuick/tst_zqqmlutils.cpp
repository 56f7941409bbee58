// QML helpers: clearing the QML disk cache (and only it), a disk cache per
// build, hit tests over item trees, restacking, geometry setters with and
// without behaviours.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <ZqQuick/misc/zqqmlutils.h>

namespace {

// Creates missing parent folders and writes a single byte, replacing any former content. The cache
// tests look only at names and whether files exist, so the content need not be compiled QML.
bool touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// The parent becomes both QObject and visual parent, so a root on the stack deletes these items
// with itself. The position is relative to the parent, and later calls stack above earlier ones.
QQuickItem* makeItem(QQuickItem* parent, qreal x, qreal y, qreal width, qreal height, const char* name)
{
    auto* item = new QQuickItem(parent);
    item->setObjectName(QString::fromLatin1(name));
    item->setPosition(QPointF(x, y));
    item->setSize(QSizeF(width, height));
    return item;
}

// Turns a child list into its object names, so that a failed comparison prints a readable order.
QStringList names(const QList<QQuickItem*>& items)
{
    QStringList result;
    for (const QQuickItem* item : items)
        result.append(item->objectName());
    return result;
}

} // namespace

// These tests delete files at paths taken from the environment, which is state of the whole
// process. initTestCase() moves the home folder into _home before anything else runs, and
// cleanup() drops the chosen cache path after each test.
class TestZqQmlUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void clearCacheRemovesOnlyCacheFiles();
    void clearCacheDefaultLocation();
    void clearCacheRefuses_data();
    void clearCacheRefuses();
    void diskCacheOfThisBuild();
    void diskCacheOfAnotherBuildIsNotTaken();

    void hasItemAt();
    void topChildAndRepeater();
    void isTopChild();
    void restacking();
    void geometrySetters();
    void nullArguments();

private:
    // Stands in for the user's home during the whole run; the folder is deleted together with the
    // test object.
    QTemporaryDir _home;
    const ZqQmlUtils& _utils = ZqQmlUtils::instance();
};

void TestZqQmlUtils::initTestCase()
{
    // Has to come first. Without a valid folder HOME would be set to a useless path, and a failure
    // here keeps Qt Test from running the tests.
    QVERIFY(_home.isValid());
    qputenv("HOME", QFile::encodeName(_home.path()));
    // Test mode keeps the standard locations apart from the user's real ones. The application name
    // set next is part of the cache location, so it must be fixed before a test asks for that
    // path.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("tst_zqqmlutils"));
    // Chosen for this program at its start; the tests choose their own.
    qunsetenv("QML_DISK_CACHE_PATH");
    // A compiled file in the home folder: it must survive every refusal.
    QVERIFY(touch(_home.filePath(QStringLiteral("sentinel.qmlc"))));
}

void TestZqQmlUtils::cleanup()
{
    // Qt Test calls this after each test function and each data row, also when it failed, so a
    // path set by one cannot steer the next.
    qunsetenv("QML_DISK_CACHE_PATH");
}

void TestZqQmlUtils::clearCacheRemovesOnlyCacheFiles()
{
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("cache"));
    QVERIFY(touch(cache + QStringLiteral("/a.qmlc")));
    QVERIFY(touch(cache + QStringLiteral("/b.jsc")));
    // Only cache files below "deep", so both folder levels must disappear. "mixed" holds a source
    // file as well and has to stay.
    QVERIFY(touch(cache + QStringLiteral("/deep/er/c.qmlc")));
    QVERIFY(touch(cache + QStringLiteral("/notes.txt")));
    QVERIFY(touch(cache + QStringLiteral("/mixed/Main.qml")));
    QVERIFY(touch(cache + QStringLiteral("/mixed/Main.qmlc")));
    // A link out of the cache folder is not followed.
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QVERIFY(touch(outside + QStringLiteral("/precious.qmlc")));
    QVERIFY(QFile::link(outside, cache + QStringLiteral("/link")));
    qputenv("QML_DISK_CACHE_PATH", QFile::encodeName(cache));

    // The message must be announced before the call that prints it, and the test fails if it does
    // not appear.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("QML cache \"%1\" cleared").arg(cache)));
    QVERIFY(_utils.clearCache());

    QVERIFY(!QFileInfo::exists(cache + QStringLiteral("/a.qmlc")));
    QVERIFY(!QFileInfo::exists(cache + QStringLiteral("/b.jsc")));
    // Folders go from the inside out: "er" is empty once c.qmlc is deleted, then "deep" is empty
    // too. The cache folder itself stays because of notes.txt.
    QVERIFY(!QFileInfo::exists(cache + QStringLiteral("/deep")));
    QVERIFY(!QFileInfo::exists(cache + QStringLiteral("/mixed/Main.qmlc")));
    QVERIFY(QFileInfo::exists(cache + QStringLiteral("/notes.txt")));
    QVERIFY(QFileInfo::exists(cache + QStringLiteral("/mixed/Main.qml")));
    // Reached only through the link, so it shows that the search stopped there.
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/precious.qmlc")));

    // A folder of cache files only is gone after the first call.
    const QString pure = dir.filePath(QStringLiteral("pure"));
    QVERIFY(touch(pure + QStringLiteral("/x.qmlc")));
    qputenv("QML_DISK_CACHE_PATH", QFile::encodeName(pure));
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("QML cache \"%1\" cleared").arg(pure)));
    QVERIFY(_utils.clearCache());
    QVERIFY(!QFileInfo::exists(pure));
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("QML cache directory \"%1\" does not exist").arg(pure)));
    // A folder that does not exist is reported as a failure with its own warning, not as a
    // successful clearing of nothing.
    QVERIFY(!_utils.clearCache());
}

void TestZqQmlUtils::clearCacheDefaultLocation()
{
    // No path is set in the environment here, so clearCache() has to work out this same default by
    // itself.
    const QString cache =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/qmlcache");
    // Guards the lines below: files are created and deleted only if the location really lies in
    // the temporary home.
    QVERIFY(cache.startsWith(_home.path()));
    QVERIFY(touch(cache + QStringLiteral("/one.qmlc")));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^QML cache .*/qmlcache\" cleared$")));
    QVERIFY(_utils.clearCache());
    QVERIFY(!QFileInfo::exists(cache));
}

// Each row gives a folder that must be refused and the reason the warning has to name. The home
// folder is read after initTestCase() changed HOME, so these rows mean the temporary one.
void TestZqQmlUtils::clearCacheRefuses_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("reason");

    QTest::newRow("relative") << "qmlcache" << "it is a relative path";
    QTest::newRow("file system root") << "/" << "it is a file system root";
    QTest::newRow("home") << QDir::homePath() << "it is the home folder";
    // The same folder once "." and ".." are resolved, so comparing the plain text with the home
    // path would not be enough.
    QTest::newRow("home spelled oddly") << QDir::homePath() + "/./sub/.." << "it is the home folder";
}

void TestZqQmlUtils::clearCacheRefuses()
{
    QFETCH(QString, folder);
    QFETCH(QString, reason);

    qputenv("QML_DISK_CACHE_PATH", QFile::encodeName(folder));
    // The reason is escaped because it becomes part of a pattern, and the anchors make sure that
    // nothing follows it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refusing to clear QML cache .* because \"%1\"$")
                                                              .arg(QRegularExpression::escape(reason))));
    QVERIFY(!_utils.clearCache());
    // The return value alone would not show that files were spared; the sentinel lies directly in
    // the home folder with a name that clearing would delete.
    QVERIFY(QFileInfo::exists(_home.filePath(QStringLiteral("sentinel.qmlc"))));

    // A link to the home folder is the home folder.
    if (QTest::currentDataTag() == QLatin1String("home")) {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("cache-link"));
        QVERIFY(QFile::link(QDir::homePath(), link));
        qputenv("QML_DISK_CACHE_PATH", QFile::encodeName(link));
        // The pattern checks that the warning names the link and leaves the stated reason open.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refusing to clear QML cache .*cache-link")));
        QVERIFY(!_utils.clearCache());
        QVERIFY(QFileInfo::exists(_home.filePath(QStringLiteral("sentinel.qmlc"))));
    }
}

void TestZqQmlUtils::diskCacheOfThisBuild()
{
    const QString base =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/qmlcache");
    // The same guard as for the default location, needed because the call below deletes files
    // under this path.
    QVERIFY(base.startsWith(_home.path()));
    // Qt's own layout, files straight in the folder; two other builds; a
    // foreign file among them; a folder that is no build's.
    QVERIFY(touch(base + QStringLiteral("/old.qmlc")));
    QVERIFY(touch(base + QStringLiteral("/0123456789abcdef/a.qmlc")));
    QVERIFY(touch(base + QStringLiteral("/fedcba9876543210/b.jsc")));
    QVERIFY(touch(base + QStringLiteral("/fedcba9876543210/notes.txt")));
    QVERIFY(touch(base + QStringLiteral("/not-a-build/c.qmlc")));

    // Besides returning the folder, the call sets QML_DISK_CACHE_PATH and clears out what other
    // builds left.
    const QString folder = ZqQmlUtils::useDiskCacheOfThisBuild();
    QCOMPARE(QFileInfo(folder).absolutePath(), base);
    // The name is 16 lowercase hex digits. The two made-up build folders have this form too, while
    // "not-a-build" does not and is therefore left alone.
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(QFileInfo(folder).fileName()).hasMatch(),
             qPrintable(folder));
    QCOMPARE(qgetenv("QML_DISK_CACHE_PATH"), QFile::encodeName(folder));
    QVERIFY(!QFileInfo::exists(base + QStringLiteral("/old.qmlc")));
    // Gone as a whole, since it held nothing but a cache file. The other build's folder loses
    // b.jsc and stays for the sake of notes.txt.
    QVERIFY(!QFileInfo::exists(base + QStringLiteral("/0123456789abcdef")));
    QVERIFY(!QFileInfo::exists(base + QStringLiteral("/fedcba9876543210/b.jsc")));
    QVERIFY(QFileInfo::exists(base + QStringLiteral("/fedcba9876543210/notes.txt")));
    QVERIFY(QFileInfo::exists(base + QStringLiteral("/not-a-build/c.qmlc")));

    // The same build keeps its folder and files: the path chosen before is
    // not taken for the user's.
    QVERIFY(touch(folder + QStringLiteral("/kept.qmlc")));
    // The variable is set by now, just as if a user had set it. The call must recognise its own
    // earlier choice and neither treat it as foreign nor clear the folder.
    QCOMPARE(ZqQmlUtils::useDiskCacheOfThisBuild(), folder);
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/kept.qmlc")));

    // Files given (plug-ins) are part of the build: another one is another build.
    QTemporaryDir plugins;
    const QString plugin = plugins.filePath(QStringLiteral("libplugin.so"));
    QVERIFY(touch(plugin));
    const QString withPlugin = ZqQmlUtils::useDiskCacheOfThisBuild({plugin});
    QVERIFY(withPlugin != folder);
    // The folder without the plug-in now counts as another build's, so it is removed together with
    // kept.qmlc.
    QVERIFY(!QFileInfo::exists(folder));
    QFile rebuilt(plugin);
    // Grows the plug-in from one byte to two under the same path: a rebuilt file must lead to
    // another folder although its name has not changed.
    QVERIFY(rebuilt.open(QIODevice::Append) && rebuilt.write("y") == 1);
    // Closing writes the buffered byte to disk, so the next call sees the changed file.
    rebuilt.close();
    QVERIFY(ZqQmlUtils::useDiskCacheOfThisBuild({plugin}) != withPlugin);

    // A path the user chose is kept, and nothing is removed.
    QVERIFY(touch(base + QStringLiteral("/0123456789abcdef/a.qmlc")));
    const QString chosen = _home.filePath(QStringLiteral("chosen"));
    qputenv("QML_DISK_CACHE_PATH", QFile::encodeName(chosen));
    QCOMPARE(ZqQmlUtils::useDiskCacheOfThisBuild(), chosen);
    QCOMPARE(qgetenv("QML_DISK_CACHE_PATH"), QFile::encodeName(chosen));
    QVERIFY(QFileInfo::exists(base + QStringLiteral("/0123456789abcdef/a.qmlc")));

    // The disk cache turned off: no folder.
    qunsetenv("QML_DISK_CACHE_PATH");
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    const QString off = ZqQmlUtils::useDiskCacheOfThisBuild();
    // Unset before the checks, because a failing QVERIFY leaves the function at once and cleanup()
    // resets only the cache path.
    qunsetenv("QML_DISABLE_DISK_CACHE");
    QVERIFY(off.isEmpty());
    QVERIFY(!qEnvironmentVariableIsSet("QML_DISK_CACHE_PATH"));
}

// Build b differs from build a in a component only, which the unchanged
// Main.qml aliases into. Qt 6.4 takes a's compiled Main.qml for b, sees that
// its dependencies changed and still reads the alias by a's property index:
// b's new bool is read as the item, a crash. Each build must compile its own.
void TestZqQmlUtils::diskCacheOfAnotherBuildIsNotTaken()
{
    QTemporaryDir home;
    // A copy for the child processes; the environment of this process stays as it is.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    // Set next to HOME because, where it is used, it takes precedence for the cache location; an
    // inherited value would lead the programs out of the temporary folder.
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Inherited settings would choose another folder or turn the cache off, and the runs would no
    // longer meet each other's files.
    environment.remove(QStringLiteral("QML_DISK_CACHE_PATH"));
    environment.remove(QStringLiteral("QML_DISABLE_DISK_CACHE"));
    const QString base = home.filePath(QStringLiteral(".cache/qmlcachebuild/qmlcache"));

    // All four runs share one home. From the second on, each finds the cache of the other build,
    // and the third and fourth check the way back to a build that ran before.
    for (const char* program : {QMLCACHEBUILD_A, QMLCACHEBUILD_B, QMLCACHEBUILD_A, QMLCACHEBUILD_B}) {
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(QString::fromLocal8Bit(program), QStringList());
        // Also false if the program could not be started. The output is read only after it has
        // ended, so it is complete.
        QVERIFY2(run.waitForFinished(60000), program);
        const QString output = QString::fromLocal8Bit(run.readAllStandardOutput());
        // Crash and exit code are told apart because a crash is the very failure this test is
        // about; the message carries both output streams.
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 qPrintable(QStringLiteral("%1: exit %2 %3\n%4%5")
                                .arg(QString::fromLocal8Bit(program))
                                .arg(run.exitStatus() == QProcess::NormalExit ? QStringLiteral("code") : QStringLiteral("crash"))
                                .arg(run.exitCode())
                                .arg(output, QString::fromLocal8Bit(run.readAllStandardError()))));
        QVERIFY2(output.contains(QStringLiteral("read the target\n")), qPrintable(output));
        // The cache is used, in one folder: the other build's went.
        const QStringList folders = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(folders.size(), 1);
        QVERIFY(output.contains(QStringLiteral("cache %1/%2\n").arg(base, folders.first())));
        // Without a compiled file on disk the runs would pass simply because no cache was in use.
        QVERIFY(!QDir(base + QLatin1Char('/') + folders.first()).entryList({QStringLiteral("*.qmlc")}).isEmpty());
    }
}

void TestZqQmlUtils::hasItemAt()
{
    QQuickItem root;
    root.setSize(QSizeF(200, 200));
    // The item asked about does not count as a hit itself, so an empty root has nothing at any
    // point.
    QVERIFY(!_utils.hasItemAt(&root, QPointF(10, 10)));

    makeItem(&root, 0, 0, 50, 50, "a");
    QQuickItem* clipper = makeItem(&root, 100, 100, 50, 50, "clipper");
    clipper->setClip(true);
    // Lies at (40..80, 40..80) in the root, outside its clipping parent.
    makeItem(clipper, -60, -60, 40, 40, "inner");
    QQuickItem* hidden = makeItem(&root, 150, 0, 50, 50, "hidden");
    hidden->setVisible(false);

    QVERIFY(_utils.hasItemAt(&root, QPointF(10, 10)));
    // The point lies within "inner" but outside the clipper's own area, which starts at 100, so
    // clipping hides it. With clipping off, the same point is a hit.
    QVERIFY(!_utils.hasItemAt(&root, QPointF(70, 70)));
    clipper->setClip(false);
    QVERIFY(_utils.hasItemAt(&root, QPointF(70, 70)));
    QVERIFY(!_utils.hasItemAt(&root, QPointF(160, 10)));
    // The last argument says whether only visible items count. With false, the hidden item from
    // 150 to 200 is found.
    QVERIFY(_utils.hasItemAt(&root, QPointF(160, 10), false));

    // A clipping root hides everything outside itself.
    root.setClip(true);
    QVERIFY(!_utils.hasItemAt(&root, QPointF(-5, -5)));
    QVERIFY(!_utils.hasItemAt(nullptr, QPointF(10, 10)));
}

void TestZqQmlUtils::topChildAndRepeater()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        Item {
            width: 100; height: 100
            Item { objectName: "below"; width: 100; height: 100 }
            Item { objectName: "above"; width: 100; height: 100
                   Item { objectName: "grandchild"; x: 150; width: 20; height: 20 } }
            Repeater { model: 1; width: 100; height: 100
                       Item { objectName: "delegate"; width: 100; height: 100; visible: false } }
        })",
                      QUrl());
    // Declared after the engine, so the object is destroyed before it.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto* root = qobject_cast<QQuickItem*>(object.get());
    QVERIFY(root);

    // The repeater is the topmost child but never the answer.
    QCOMPARE(root->childItems().last()->metaObject()->className(), "QQuickRepeater");
    // From the top down: the repeater is passed over, the delegate is invisible, and so "above" is
    // the answer.
    QCOMPARE(_utils.topChildAt(root, QPointF(10, 10))->objectName(), QStringLiteral("above"));
    QCOMPARE(_utils.topChildAt(root, QPointF(10, 10), false)->objectName(), QStringLiteral("delegate"));
    // Only direct children count.
    QVERIFY(!_utils.topChildAt(root, QPointF(160, 10)));
    QVERIFY(_utils.hasItemAt(root, QPointF(160, 10)));
}

void TestZqQmlUtils::isTopChild()
{
    QQuickItem root;
    // All three items cover the same area, so only stacking and parentage can decide.
    QQuickItem* first = makeItem(&root, 0, 0, 10, 10, "first");
    QQuickItem* second = makeItem(&root, 0, 0, 10, 10, "second");
    QQuickItem* grandchild = makeItem(second, 0, 0, 10, 10, "grandchild");

    QVERIFY(_utils.isTopChild(&root, second));
    QVERIFY(!_utils.isTopChild(&root, first));
    // It is painted above everything else, but its parent is "second" and not the root.
    QVERIFY(!_utils.isTopChild(&root, grandchild));
    QVERIFY(!_utils.isTopChild(&root, nullptr));

    // A hidden child is passed over and the next lower one becomes the top, unless the last
    // argument is false.
    second->setVisible(false);
    QVERIFY(_utils.isTopChild(&root, first));
    QVERIFY(_utils.isTopChild(&root, second, false));

    // Paint order, not list order, decides.
    second->setVisible(true);
    first->setZ(1);
    QVERIFY(_utils.isTopChild(&root, first));
}

void TestZqQmlUtils::restacking()
{
    QQuickItem root;
    QQuickItem* a = makeItem(&root, 0, 0, 1, 1, "a");
    QQuickItem* b = makeItem(&root, 0, 0, 1, 1, "b");
    QQuickItem* c = makeItem(&root, 0, 0, 1, 1, "c");

    _utils.setAsLastChild(a);
    QCOMPARE(names(root.childItems()), QStringList({"b", "c", "a"}));
    _utils.setAsFirstChild(a);
    QCOMPARE(names(root.childItems()), QStringList({"a", "b", "c"}));

    // The second index is the place the child has after the move: "a" goes from 0 to 2 and the
    // others move up, giving b, c, a.
    _utils.moveChildItem(&root, 0, 2);
    QCOMPARE(names(root.childItems()), QStringList({"b", "c", "a"}));
    _utils.moveChildItem(&root, 2, 0);
    QCOMPARE(names(root.childItems()), QStringList({"a", "b", "c"}));

    // Equal or negative indices: silently nothing.
    _utils.moveChildItem(&root, 1, 1);
    _utils.moveChildItem(&root, -1, 2);
    QCOMPARE(names(root.childItems()), QStringList({"a", "b", "c"}));

    // An index past the end is reported with the actual number of children, while negative ones
    // are ignored quietly.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "moveChildItem.* warning: can not move child item from 0 to 5 \\. Item .* has "
                                           "only 3 child item\\(s\\)$")));
    _utils.moveChildItem(&root, 0, 5);
    QCOMPARE(names(root.childItems()), QStringList({"a", "b", "c"}));

    // The first item takes the index of the second: "a" goes to 2, where "c" was. In the next call
    // "b" is at 0, so "a" returns to the front.
    _utils.moveToSiblingIndex(a, c);
    QCOMPARE(names(root.childItems()), QStringList({"b", "c", "a"}));
    _utils.moveToSiblingIndex(a, b);
    QCOMPARE(names(root.childItems()), QStringList({"a", "b", "c"}));

    // Has no parent, so there is no common child list to move within; the order must stay
    // untouched.
    QQuickItem stranger;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("moveToSiblingIndex.*Items re not siblings$")));
    _utils.moveToSiblingIndex(b, &stranger);
    QCOMPARE(names(root.childItems()), QStringList({"a", "b", "c"}));
}

void TestZqQmlUtils::geometrySetters()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // At 100 seconds the animations cannot get near their end during the test, so an animated
    // value is easy to tell from one set directly.
    component.setData(R"(
        import QtQuick
        Item {
            Behavior on x { NumberAnimation { duration: 100000 } }
            Behavior on width { NumberAnimation { duration: 100000 } }
        })",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto* item = qobject_cast<QQuickItem*>(object.get());

    // Direct setters bypass the behaviours...
    _utils.setItemPositionAndSize(item, 10, 20, 30, 40);
    QCOMPARE(item->position(), QPointF(10, 20));
    QCOMPARE(item->size(), QSizeF(30, 40));

    // ...property writes go through them and start animations instead.
    _utils.setItemX(item, 500, true);
    _utils.setItemWidth(item, 500, true);
    _utils.setItemY(item, 60, true);
    QVERIFY(item->x() < 500);
    QVERIFY(item->width() < 500);
    QCOMPARE(item->y(), 60.0);

    // Set directly while the width animation is still under way. The event loop does not run
    // before the check, so no animation step can change the size in between.
    _utils.setItemSize(item, 1, 2);
    QCOMPARE(item->size(), QSizeF(1, 2));
}

void TestZqQmlUtils::nullArguments()
{
    // A null item gives a default point, (0, 0), plus a warning with exactly this text.
    QTest::ignoreMessage(QtWarningMsg, "ZqQmlUtils::mousePosition called with a nullptr");
    QCOMPARE(_utils.mousePosition(nullptr), QPointF());
    QTest::ignoreMessage(QtWarningMsg, "ZqQmlUtils::mouseScenePosition called with a nullptr");
    QCOMPARE(_utils.mouseScenePosition(nullptr), QPointF());
    // The scene position depends on a window, so an item without one is handled like null, but
    // with its own warning.
    QQuickItem windowless;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ZqQmlUtils::mouseScenePosition item .* does not have a window$")));
    QCOMPARE(_utils.mouseScenePosition(&windowless), QPointF());

    QVERIFY(!_utils.topChildAt(nullptr, QPointF()));
    // These calls have no result to check; they only must not crash when the item is null.
    _utils.setItemX(nullptr, 1);
    _utils.setAsLastChild(nullptr);
    _utils.moveToSiblingIndex(nullptr, &windowless);

    // Null becomes an empty string here, unlike the overlay keys, where it becomes "_".
    QCOMPARE(_utils.objectToUniqueString(nullptr), QString());
    const QString identity = _utils.objectToUniqueString(&windowless);
    QVERIFY(QRegularExpression(QStringLiteral("^0x[0-9a-f]{16}$")).match(identity).hasMatch());
    // Skipping the two characters of "0x" and reading the rest in base 16 gives back the address.
    // The string therefore identifies an object only while it lives, as a later one may get the
    // same address.
    QCOMPARE(identity.mid(2).toULongLong(nullptr, 16), quintptr(&windowless));
}

QTEST_MAIN(TestZqQmlUtils)
#include "tst_zqqmlutils.moc"
