// QML engine services of the component library: the script-driven
// sort/filter proxy, the hot reloader (URL redirection, folder watching,
// reload sequence, release-build gate), the operating-system utilities, the
// dynamic translator and the per-engine ZqQmlEngine wrapper.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

#include <ZqQuick/base/zqqmlsortfilterproxymodel.h>
#include <ZqQuick/misc/zqdynamictranslator.h>
#include <ZqQuick/misc/zqlinuxutils.h>
#include <ZqQuick/misc/zqosutils.h>
#include <ZqQuick/misc/zqqmlengine.h>
#include <ZqQuick/misc/zqqmlhotreloader.h>

namespace {

// The singleton refuses to run outside debug builds; tests of the running
// behaviour use their own instance.
class RunnableHotReloader : public ZqQmlHotReloader
{
public:
    // The true argument opens the gate that hotReloaderIsOffInReleaseBuilds() finds closed on the
    // singleton, so start() takes effect here whatever the build type. Each test holds its
    // instance as a local, so registered folders, selectors and engines do not carry over into the
    // next test.
    RunnableHotReloader()
        : ZqQmlHotReloader(true)
    {
    }
};

// Creates missing parent folders, so nested names such as "+dark/Main.qml" can be passed directly.
// Existing content is truncated, which makes a second call on the same path a modification, as the
// folder-watching tests need. Returns false if the file cannot be opened or the write is short, so
// callers wrap it in QVERIFY.
bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(content) == content.size();
}

// The lookup runs at call time against the translators installed at that moment, so the same call
// gives another text after a language switch. Without a match Qt returns the source text, which is
// why "Hello" means "no translation active" throughout the translator tests.
QString translate()
{
    return QCoreApplication::translate("Greeting", "Hello");
}

} // namespace

// Engines, folders and running reloaders are local to a test, but ZqOSUtils, ZqDynamicTranslator
// and the singleton reloader live for the whole process. Translator tests therefore call clear()
// first as well as last: a failed QVERIFY returns early and would skip the closing call. The
// ZqOSUtils tests put back the states they change for the same reason.
class tst_ZqEngineServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // ZqQmlSortFilterProxyModel
    void proxyFilterScript_data();
    void proxyFilterScript();
    void proxyFilterFollowsTrackedProperty();
    void proxyComparisonScriptAndSortOrder();
    void proxyFailingComparisonIsFalse();
    void proxyCountAndSourceModel();

    // ZqQmlHotReloader
    void hotReloaderIsOffInReleaseBuilds();
    void hotReloaderRedirectsResourceUrls_data();
    void hotReloaderRedirectsResourceUrls();
    void hotReloaderPassesUrlsThrough_data();
    void hotReloaderPassesUrlsThrough();
    void hotReloaderAppliesExtraSelectors();
    void hotReloaderWatchesSourceFiles_data();
    void hotReloaderWatchesSourceFiles();
    void hotReloaderBurstGivesOneReload();
    void hotReloaderReloadSequence();
    void hotReloaderStartStopAndEngine();

    // ZqOSUtils
    void osUtilsReadsTheSystem();
    void osUtilsParsesProcFiles_data();
    void osUtilsParsesProcFiles();
    void osUtilsFollowsSystemNotifications();
    void osUtilsForgetsDestroyedWindow();

    // ZqDynamicTranslator
    void translatorLoadsLanguagesFromFileNames();
    void translatorSwitchesLanguage();
    void translatorInitWithLocale_data();
    void translatorInitWithLocale();
    void translatorRetranslatesQml();
    void translatorReportsBadInput();

    // ZqQmlEngine
    void qmlEngineWrapperPerEngine();

private:
    // Builds a QML item with two list models and a proxy on the first one. Both scripts are pasted
    // in as raw QML expressions. The caller owns the returned root, must check it for null, and
    // must destroy it before the engine; declaring the QScopedPointer after the engine gives that
    // order.
    QObject* createProxyDocument(QQmlEngine& engine, const QString& filter, const QString& lessThan);
    static QStringList proxyNames(const QAbstractItemModel* proxy);

    // Set once in initTestCase() from a compile-time definition and only read afterwards.
    QString _translationsDir;
};

// Runs once before the other slots. The types must be registered before a document that imports
// ZqQuick 1.0 is compiled. If a check fails here, Qt Test skips the remaining test functions.
void tst_ZqEngineServices::initTestCase()
{
    qmlRegisterType<ZqQmlSortFilterProxyModel>("ZqQuick", 1, 0, "ZqSortFilterProxyModel");
    qmlRegisterSingletonType<ZqQmlEngine>("ZqQuick", 1, 0, "ZqQmlEngine", &ZqQmlEngine::qmlSingleton);
    qmlRegisterSingletonType<ZqDynamicTranslator>("ZqQuick", 1, 0, "ZqDynamicTranslator",
                                                  &ZqDynamicTranslator::qmlSingleton);

    // QStringLiteral needs a literal, so the build must define the macro with its quotes included.
    _translationsDir = QStringLiteral(ZQ_TEST_TRANSLATIONS_DIR);
    // Probes one known file so that a wrong folder shows up here, with its path in the message,
    // instead of as "Hello" in each translator test.
    QVERIFY2(QFileInfo::exists(_translationsDir + QStringLiteral("/app_fr.qm")), qPrintable(_translationsDir));
}

// --- ZqQmlSortFilterProxyModel ------------------------------------------------

QObject* tst_ZqEngineServices::createProxyDocument(QQmlEngine& engine, const QString& filter, const QString& lessThan)
{
    // The proxy refers to the model by its id, source, which works because both end up in the same
    // document. The objectName is what findChild() looks for, since ids are not visible from C++.
    QString proxy = QStringLiteral("    ZqSortFilterProxyModel {\n        id: proxy\n        objectName: \"proxy\"\n"
                                   "        sourceModel: source\n");
    // An empty argument leaves the property out altogether. Writing the line with nothing after
    // the colon would be a syntax error, and leaving it out is how tests reach the behaviour
    // without a script.
    if (!filter.isEmpty())
        proxy += QStringLiteral("        filterAcceptsFunction: %1\n").arg(filter);
    if (!lessThan.isEmpty())
        proxy += QStringLiteral("        isLessThanFunction: %1\n").arg(lessThan);
    proxy += QStringLiteral("    }\n");

    // The source rows are gamma 3, alpha 1, beta 2, so source order differs from both the name
    // order and the numeric order and an unsorted result can be told apart. The second model also
    // has three rows with orders 1 to 3, which lets a filter on order leave the same count on
    // both.
    const QString qml = QStringLiteral(
                            "import QtQuick\n"
                            "import ZqQuick 1.0\n"
                            "Item {\n"
                            "    property string search: \"\"\n"
                            "    property alias proxy: proxy\n"
                            "    ListModel {\n"
                            "        id: source\n"
                            "        objectName: \"source\"\n"
                            "        ListElement { name: \"gamma\"; order: 3 }\n"
                            "        ListElement { name: \"alpha\"; order: 1 }\n"
                            "        ListElement { name: \"beta\"; order: 2 }\n"
                            "    }\n"
                            "    ListModel {\n"
                            "        id: other\n"
                            "        objectName: \"other\"\n"
                            "        ListElement { name: \"x\"; order: 1 }\n"
                            "        ListElement { name: \"y\"; order: 2 }\n"
                            "        ListElement { name: \"z\"; order: 3 }\n"
                            "    }\n")
                        + proxy + QStringLiteral("}\n");

    QQmlComponent component(&engine);
    // The URL only names the document in messages and serves as its base; the text comes from the
    // byte array and no such file has to exist.
    component.setData(qml.toUtf8(), QUrl(QStringLiteral("file:///proxy.qml")));
    QObject* root = component.create();
    // The errors belong to the local component and are lost on return, so they are logged here.
    // The caller then fails on its null check.
    if (root == nullptr)
        qWarning() << component.errors();
    return root;
}

// Reads the rows in proxy order, so one comparison covers filtering and sorting together. The role
// number is looked up by name because the model assigns it, and it may differ from one source
// model to another.
QStringList tst_ZqEngineServices::proxyNames(const QAbstractItemModel* proxy)
{
    const int nameRole = proxy->roleNames().key("name", -1);
    QStringList names;
    for (int row = 0; row < proxy->rowCount(); ++row)
        names.append(proxy->data(proxy->index(row, 0), nameRole).toString());
    return names;
}

void tst_ZqEngineServices::proxyFilterScript_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("logsErrors");

    // Without a comparison script Qt's own comparison applies: the list
    // model's first role (name) is its display role.
    const QStringList all{"alpha", "beta", "gamma"};
    // The null QString makes createProxyDocument() omit the filter, so this row tests the default
    // and not an empty script.
    QTest::newRow("no script accepts every row") << QString() << all << false;
    // gamma (3) and beta (2) pass, alpha (1) does not; the sort by name then puts beta first.
    QTest::newRow("boolean on a role") << "model.order > 1" << QStringList{"beta", "gamma"} << false;
    // Source rows are gamma 0, alpha 1, beta 2, so alpha is dropped. Had index meant the sorted
    // position, beta would have been the one at 1.
    QTest::newRow("source row number") << "index !== 1" << QStringList{"beta", "gamma"} << false;
    // The script yields 2 for gamma, 0 for alpha and 1 for beta, and the zero hides alpha.
    QTest::newRow("number converted, zero is false") << "model.order - 1" << QStringList{"beta", "gamma"} << false;
    QTest::newRow("string converted, empty is false") << "model.name === \"alpha\" ? \"\" : \"yes\""
                                                      << QStringList{"beta", "gamma"} << false;
    QTest::newRow("undefined is false") << "undefined" << QStringList{} << false;
    // model.missing is undefined, so reading boom from it throws for alpha, while the other rows
    // return a plain false. Seeing alpha alone shows that a failing filter accepts the row instead
    // of hiding it.
    QTest::newRow("throwing row is shown") << "model.name === \"alpha\" ? model.missing.boom : false"
                                           << QStringList{"alpha"} << true;
}

void tst_ZqEngineServices::proxyFilterScript()
{
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    QFETCH(bool, logsErrors);

    // Has to be set up before the document is created, because the filter already runs during
    // creation. The test also fails if the expected warning does not arrive.
    if (logsErrors)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("filterAcceptsRow.* error:.*TypeError")));

    QQmlEngine engine;
    QScopedPointer<QObject> root(createProxyDocument(engine, script, QString()));
    QVERIFY(root);
    auto* proxy = root->findChild<ZqQmlSortFilterProxyModel*>(QStringLiteral("proxy"));
    QVERIFY(proxy);

    QCOMPARE(proxyNames(proxy), expected);
    QCOMPARE(proxy->count(), expected.size());
}

void tst_ZqEngineServices::proxyFilterFollowsTrackedProperty()
{
    QQmlEngine engine;
    // search is a property of the root item and not a role, so the filter result depends on
    // something outside the source model. With the initial empty string the first half of the
    // expression accepts all three rows.
    QScopedPointer<QObject> root(createProxyDocument(engine, "search === \"\" || model.name === search", QString()));
    QVERIFY(root);
    auto* proxy = root->findChild<ZqQmlSortFilterProxyModel*>(QStringLiteral("proxy"));
    QVERIFY(proxy);
    QCOMPARE(proxy->count(), 3);

    // Created after the initial rows are in place, so it records just the changes caused by
    // search.
    QSignalSpy countSpy(proxy, &ZqQmlSortFilterProxyModel::countChanged);
    // The result is read straight after the assignment without running the event loop, so
    // refiltering has to happen synchronously.
    root->setProperty("search", QStringLiteral("beta"));
    QCOMPARE(proxyNames(proxy), QStringList{"beta"});
    QCOMPARE(proxy->count(), 1);
    // A lower bound, because the test does not fix how many notifications one refilter may send.
    QVERIFY(countSpy.count() >= 1);

    // A null QString arrives in QML as the empty string, so the first half of the filter holds
    // again and all rows return.
    root->setProperty("search", QString());
    QCOMPARE(proxy->count(), 3);
}

void tst_ZqEngineServices::proxyComparisonScriptAndSortOrder()
{
    QQmlEngine engine;
    QScopedPointer<QObject> root(
        createProxyDocument(engine, QString(), "model1 && model2 && (model1.order < model2.order)"));
    QVERIFY(root);
    auto* proxy = root->findChild<ZqQmlSortFilterProxyModel*>(QStringLiteral("proxy"));
    QVERIFY(proxy);
    QCOMPARE(proxyNames(proxy), (QStringList{"alpha", "beta", "gamma"}));

    QSignalSpy orderSpy(proxy, &ZqQmlSortFilterProxyModel::sortOrderChanged);
    // Reversing the order must re-sort at once and signal once; setting the same order again below
    // must stay silent.
    proxy->setSortOrder(Qt::DescendingOrder);
    QCOMPARE(proxyNames(proxy), (QStringList{"gamma", "beta", "alpha"}));
    QCOMPARE(orderSpy.count(), 1);

    proxy->setSortOrder(Qt::DescendingOrder);
    QCOMPARE(orderSpy.count(), 1);

    // Dynamic sorting keeps following the role values.
    auto* source = root->findChild<QObject*>(QStringLiteral("source"));
    QVERIFY(source);
    // Changes alpha, which is source row 1, from order 1 to 10. Descending by order is now alpha
    // 10, gamma 3, beta 2. The two earlier results would look the same if rows were compared by
    // name; this one would not, so it proves that the script decides.
    QVERIFY(QMetaObject::invokeMethod(source, "setProperty", Q_ARG(int, 1), Q_ARG(QString, QStringLiteral("order")),
                                      Q_ARG(QVariant, 10)));
    QCOMPARE(proxyNames(proxy), (QStringList{"alpha", "gamma", "beta"}));
}

void tst_ZqEngineServices::proxyFailingComparisonIsFalse()
{
    // Every comparison fails: "less than" is false both ways, so the rows
    // keep their source order.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("lessThan.* error:.*TypeError")));
    // Turns a matching warning into a failure, which confines the error to the comparison: the
    // filter, which has no script here, must not log one.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("filterAcceptsRow")));

    QQmlEngine engine;
    // model1.missing is undefined, so reading boom throws for each pair compared.
    QScopedPointer<QObject> root(createProxyDocument(engine, QString(), "model1.missing.boom"));
    QVERIFY(root);
    auto* proxy = root->findChild<ZqQmlSortFilterProxyModel*>(QStringLiteral("proxy"));
    QVERIFY(proxy);
    QCOMPARE(proxyNames(proxy), (QStringList{"gamma", "alpha", "beta"}));
}

void tst_ZqEngineServices::proxyCountAndSourceModel()
{
    // Made without an engine or a source model, so count() has to cope with both being absent.
    ZqQmlSortFilterProxyModel bare;
    QCOMPARE(bare.count(), 0);

    QQmlEngine engine;
    // Drops beta and leaves two rows. On the other model the same filter drops y and again leaves
    // two, so the count value is equal before and after the switch.
    QScopedPointer<QObject> root(createProxyDocument(engine, "model.order !== 2", QString()));
    QVERIFY(root);
    auto* proxy = root->findChild<ZqQmlSortFilterProxyModel*>(QStringLiteral("proxy"));
    QVERIFY(proxy);
    QCOMPARE(proxy->count(), 2);

    // Same number of shown rows on the other model: bindings on count must
    // still be told that the rows changed.
    auto* other = qobject_cast<QAbstractItemModel*>(root->findChild<QObject*>(QStringLiteral("other")));
    QVERIFY(other);
    QSignalSpy countSpy(proxy, &ZqQmlSortFilterProxyModel::countChanged);
    proxy->setSourceModel(other);
    QCOMPARE(proxyNames(proxy), (QStringList{"x", "z"}));
    QVERIFY(countSpy.count() >= 1);

    countSpy.clear();
    // Setting the model that is already in use must not count as a change.
    proxy->setSourceModel(other);
    QCOMPARE(countSpy.count(), 0);

    // A destroyed source leaves the proxy empty and says so.
    QStandardItemModel* items = new QStandardItemModel(4, 1);
    // These items have no order role, so the filter "model.order !== 2" rejects none of the four
    // rows. The model has no parent; the test owns it and deletes it by hand below.
    proxy->setSourceModel(items);
    QCOMPARE(proxy->count(), 4);
    countSpy.clear();
    // The proxy still holds this model as its source, so it has to notice the destruction itself.
    // The checks follow at once, without an event loop run.
    delete items;
    QCOMPARE(proxy->count(), 0);
    QVERIFY(countSpy.count() >= 1);
}

// --- ZqQmlHotReloader ---------------------------------------------------------

void tst_ZqEngineServices::hotReloaderIsOffInReleaseBuilds()
{
    // The one test that uses the shared instance, because the gate under test applies to it.
    ZqQmlHotReloader& reloader = ZqQmlHotReloader::instance();
    QSignalSpy runningSpy(&reloader, &ZqQmlHotReloader::isRunningChanged);

#ifdef QT_DEBUG
    // One signal for the start and one for the stop make the two counted below. Stopping again
    // also leaves the shared instance idle.
    reloader.start();
    QVERIFY(reloader.isRunning());
    reloader.stop();
    QCOMPARE(runningSpy.count(), 2);
#else
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("start.*not available in release builds")));
    reloader.start();
    QVERIFY(!reloader.isRunning());
    QCOMPARE(runningSpy.count(), 0);

    // Registered folders are never used while it does not run.
    QTemporaryDir root;
    QVERIFY(writeFile(root.filePath(QStringLiteral("Main.qml")), "Item {}"));
    reloader.addRootDirPath(root.path());
    const QUrl url(QStringLiteral("qrc:/Main.qml"));
    // Main.qml exists under the registered folder, so an unchanged URL can come only from the
    // reloader not running.
    QCOMPARE(reloader.intercept(url, QQmlAbstractUrlInterceptor::QmlFile), url);
#endif
}

void tst_ZqEngineServices::hotReloaderRedirectsResourceUrls_data()
{
    QTest::addColumn<QStringList>("filesOnDisk");
    QTest::addColumn<QString>("expected");

    // The two spellings are the resource path without "qrc:/" and what is left of it once the
    // registered prefix "qrc:/qml/ZqQuick/" is removed.
    const QString full = QStringLiteral("qml/ZqQuick/Controls/Button.qml");
    const QString stripped = QStringLiteral("Controls/Button.qml");
    QTest::newRow("full resource path") << QStringList{full} << full;
    QTest::newRow("module prefix dropped") << QStringList{stripped} << stripped;
    // Both files exist, so this row fixes the precedence: the complete path is tried before the
    // shortened one.
    QTest::newRow("full path wins over stripped") << QStringList{stripped, full} << full;
    // An empty expectation tells the test that the URL must come back unchanged.
    QTest::newRow("no file: resource kept") << QStringList{} << QString();
}

void tst_ZqEngineServices::hotReloaderRedirectsResourceUrls()
{
    QFETCH(QStringList, filesOnDisk);
    QFETCH(QString, expected);

    QTemporaryDir empty;
    QTemporaryDir root;
    for (const QString& file : filesOnDisk)
        QVERIFY(writeFile(root.filePath(file), "Item {}"));

    RunnableHotReloader reloader;
    // A first root without the files: every root is tried in order.
    reloader.addRootDirPath(empty.path());
    // The trailing "/./" checks that the folder is normalised. The expected URL is built from the
    // plain root path, so leftover dots would make the comparison fail.
    reloader.addRootDirPath(root.path() + QStringLiteral("/./"));
    reloader.addQrcQmlModulePrefix(QStringLiteral("qrc:/qml/ZqQuick/"));
    reloader.start();
    QVERIFY(reloader.isRunning());

    // With the prefix removed this becomes "Controls/Button.qml", the name used by the stripped
    // rows.
    const QUrl url(QStringLiteral("qrc:/qml/ZqQuick/Controls/Button.qml"));
    const QUrl result = reloader.intercept(url, QQmlAbstractUrlInterceptor::QmlFile);
    if (expected.isEmpty())
        QCOMPARE(result, url);
    else
        QCOMPARE(result, QUrl::fromLocalFile(root.path() + QLatin1Char('/') + expected));
}

void tst_ZqEngineServices::hotReloaderPassesUrlsThrough_data()
{
    QTest::addColumn<QUrl>("url");
    // The enum travels as a plain int, which needs no metatype of its own, and is cast back at the
    // intercept() call.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("excluded");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("withRoot");

    const QUrl qrc(QStringLiteral("qrc:/Main.qml"));
    // A qmldir file does exist in the root folder, so it is the type passed to intercept() that
    // keeps this URL as it is.
    QTest::newRow("qmldir file") << QUrl(QStringLiteral("qrc:/qmldir")) << int(QQmlAbstractUrlInterceptor::QmldirFile)
                                 << false << true << true;
    QTest::newRow("scheme other than qrc") << QUrl(QStringLiteral("file:///Main.qml"))
                                           << int(QQmlAbstractUrlInterceptor::QmlFile) << false << true << true;
    QTest::newRow("excluded url") << qrc << int(QQmlAbstractUrlInterceptor::QmlFile) << true << true << true;
    // Differs from a redirectable request only in that start() is not called.
    QTest::newRow("not running") << qrc << int(QQmlAbstractUrlInterceptor::QmlFile) << false << false << true;
    QTest::newRow("no root folder") << qrc << int(QQmlAbstractUrlInterceptor::QmlFile) << false << true << false;
    // The matching path is also written to disk, so the URL is kept because of its qt-project.org
    // prefix and not because nothing was found.
    QTest::newRow("Qt's own modules") << QUrl(QStringLiteral("qrc:/qt-project.org/imports/QtQuick/Main.qml"))
                                      << int(QQmlAbstractUrlInterceptor::QmlFile) << false << true << true;
}

void tst_ZqEngineServices::hotReloaderPassesUrlsThrough()
{
    QFETCH(QUrl, url);
    QFETCH(int, type);
    QFETCH(bool, excluded);
    QFETCH(bool, running);
    QFETCH(bool, withRoot);

    // Every candidate exists on disk, so only the rule under test can keep
    // the URL from being redirected.
    QTemporaryDir root;
    for (const QString& file : {QStringLiteral("Main.qml"), QStringLiteral("qmldir"),
                                QStringLiteral("qt-project.org/imports/QtQuick/Main.qml")})
        QVERIFY(writeFile(root.filePath(file), "Item {}"));

    RunnableHotReloader reloader;
    if (withRoot)
        reloader.addRootDirPath(root.path());
    if (excluded)
        reloader.excludeUrl(url);
    if (running)
        reloader.start();

    // Unchanged output is the expectation for all rows; hotReloaderRedirectsResourceUrls() is the
    // counterpart showing that redirection does happen under the right conditions.
    QCOMPARE(reloader.intercept(url, QQmlAbstractUrlInterceptor::DataType(type)), url);
}

void tst_ZqEngineServices::hotReloaderAppliesExtraSelectors()
{
    QTemporaryDir root;
    QVERIFY(writeFile(root.filePath(QStringLiteral("Main.qml")), "Item {}"));
    QVERIFY(writeFile(root.filePath(QStringLiteral("+dark/Main.qml")), "Item {}"));

    // Neither started nor given a root folder: selectors apply to local file URLs independently of
    // the redirection of resource URLs.
    RunnableHotReloader reloader;
    const QUrl url = QUrl::fromLocalFile(root.filePath(QStringLiteral("Main.qml")));
    QCOMPARE(reloader.intercept(url, QQmlAbstractUrlInterceptor::QmlFile), url);

    // Follows Qt's file selector layout, where the variant for selector "dark" sits in a "+dark"
    // folder beside the base file. Before this call the same URL came back untouched although the
    // variant already existed.
    reloader.setExtraSelectors({QStringLiteral("dark")});
    QCOMPARE(reloader.intercept(url, QQmlAbstractUrlInterceptor::QmlFile),
             QUrl::fromLocalFile(root.filePath(QStringLiteral("+dark/Main.qml"))));
}

void tst_ZqEngineServices::hotReloaderWatchesSourceFiles_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("watched");

    // The suffix has to be compared without regard to case.
    QTest::newRow("upper-case suffix") << "Foo.QML" << true;
    // Has no suffix at all, so it must be recognised by its whole name.
    QTest::newRow("qmldir") << "qmldir" << true;
    // Needs the watch to reach below the registered folder; writeFile() creates the images folder
    // before the reloader starts.
    QTest::newRow("image in a sub-folder") << "images/Logo.png" << true;
    // Ends in ".qml" as well, so a test on the last suffix alone would wrongly accept it.
    QTest::newRow("designer file") << "Foo.ui.qml" << false;
    QTest::newRow("other suffix") << "notes.txt" << false;
}

void tst_ZqEngineServices::hotReloaderWatchesSourceFiles()
{
    QFETCH(QString, fileName);
    QFETCH(bool, watched);

    QTemporaryDir sources;
    const QString path = sources.filePath(fileName);
    // The file has to exist before start(), so that the later write is a change to a known file
    // and not a new one.
    QVERIFY(writeFile(path, "first"));

    RunnableHotReloader reloader;
    reloader.watchDirPath(sources.path());
    reloader.start();
    QSignalSpy reloadedSpy(&reloader, &ZqQmlHotReloader::reloaded);

    QVERIFY(writeFile(path, "second version"));
    if (watched) {
        // Polls while running the event loop, which the change notification and the debounce timer
        // need. The long limit costs nothing when the reload comes early; the absence of a signal,
        // by contrast, can be shown only by waiting the full time.
        QTRY_COMPARE_WITH_TIMEOUT(reloadedSpy.count(), 1, 10000);
    } else {
        // Well past the 50 ms debounce, even on a busy machine.
        QTest::qWait(600);
        QCOMPARE(reloadedSpy.count(), 0);
    }
}

void tst_ZqEngineServices::hotReloaderBurstGivesOneReload()
{
    QTemporaryDir sources;
    const QString path = sources.filePath(QStringLiteral("Main.qml"));
    QVERIFY(writeFile(path, "0"));

    RunnableHotReloader reloader;
    reloader.watchDirPath(sources.path());
    reloader.start();
    QSignalSpy reloadedSpy(&reloader, &ZqQmlHotReloader::reloaded);

    // The event loop does not run between these writes, so they all fall into one debounce period.
    for (int i = 1; i <= 5; ++i)
        QVERIFY(writeFile(path, QByteArray::number(i)));

    QTRY_COMPARE_WITH_TIMEOUT(reloadedSpy.count(), 1, 10000);
    // Reaching 1 does not rule out a late second reload, so the test waits several debounce
    // periods before counting again.
    QTest::qWait(300);
    QCOMPARE(reloadedSpy.count(), 1);

    // A file that appears but is not of a watched kind changes nothing.
    QVERIFY(writeFile(sources.filePath(QStringLiteral("notes.txt")), "x"));
    // The new file alters the watched folder itself, so a folder notification may well arrive. It
    // must be dropped because the set of watched files is the same as before.
    QTest::qWait(600);
    QCOMPARE(reloadedSpy.count(), 1);

    // A new QML file is a change of the watched set.
    QVERIFY(writeFile(sources.filePath(QStringLiteral("New.qml")), "Item {}"));
    QTRY_COMPARE_WITH_TIMEOUT(reloadedSpy.count(), 2, 10000);
}

void tst_ZqEngineServices::hotReloaderReloadSequence()
{
    RunnableHotReloader reloader;
    QStringList events;
    connect(&reloader, &ZqQmlHotReloader::urlChanged, this,
            [&]() { events << QStringLiteral("url=") + reloader.url().toString(); });
    connect(&reloader, &ZqQmlHotReloader::clearingQml, this, [&]() { events << QStringLiteral("clearing"); });
    connect(&reloader, &ZqQmlHotReloader::reloaded, this, [&]() { events << QStringLiteral("reloaded"); });

    // With neither an engine nor a URL set, the sequence shrinks to the two plain signals and the
    // URL is not touched.
    reloader.reload();
    QCOMPARE(events, (QStringList{"clearing", "reloaded"}));

    reloader.seturl(QUrl(QStringLiteral("qrc:/Main.qml")));
    // Repeats the same value; the list is then cleared so that set-up events do not mix with those
    // of the reload.
    reloader.seturl(QUrl(QStringLiteral("qrc:/Main.qml")));
    events.clear();

    QQmlEngine engine;
    reloader.setengine(&engine);
    reloader.reload();
    // The URL is emptied first, so that whatever is bound to it can unload before the QML is
    // cleared, and put back only afterwards. "url=" is the entry for the empty URL. The reloader
    // has not been started, so reload() works without it running.
    QCOMPARE(events, (QStringList{"url=", "clearing", "url=qrc:/Main.qml", "reloaded"}));
}

void tst_ZqEngineServices::hotReloaderStartStopAndEngine()
{
    RunnableHotReloader reloader;
    QSignalSpy runningSpy(&reloader, &ZqQmlHotReloader::isRunningChanged);

    auto* engine = new QQmlEngine;
    reloader.setengine(engine);
    reloader.start();
    // A repeated start must neither signal again nor change the state.
    reloader.start();
    QCOMPARE(runningSpy.count(), 1);
    // The engine keeps a plain pointer to its interceptors and does not own them, so stop() has to
    // take the reloader out again, as checked below.
    QVERIFY(engine->urlInterceptors().contains(&reloader));

    reloader.stop();
    reloader.stop();
    QCOMPARE(runningSpy.count(), 2);
    QVERIFY(!engine->urlInterceptors().contains(&reloader));

    // The engine going away stops the reloader.
    reloader.start();
    QCOMPARE(runningSpy.count(), 3);
    // The third signal came from the restart; the fourth must come from the reloader noticing by
    // itself that its engine is gone.
    delete engine;
    QVERIFY(!reloader.isRunning());
    QCOMPARE(runningSpy.count(), 4);
    // Must not touch the deleted engine. There is nothing to compare: the test passes if the call
    // returns.
    reloader.reload();
}

// --- ZqOSUtils ----------------------------------------------------------------

void tst_ZqEngineServices::osUtilsReadsTheSystem()
{
    const ZqOSUtils& utils = ZqOSUtils::instance();
    QCOMPARE(utils.cpuCores(), std::thread::hardware_concurrency());
    // Assumes that the test runs natively and not under x86-64 emulation.
    QVERIFY(!utils.emulateX8664());

    QFile cpuInfo(QStringLiteral("/proc/cpuinfo"));
    QVERIFY(cpuInfo.open(QIODevice::ReadOnly));
    // The expected name is computed from the same file with the parser that
    // osUtilsParsesProcFiles() checks on fixed input, so the test holds on any Linux machine. An
    // empty result is reported as "Unknown".
    const QString expectedName = ZqLinuxUtils::parseCpuName(cpuInfo.readAll());
    QCOMPARE(utils.cpuName(), expectedName.isEmpty() ? QStringLiteral("Unknown") : expectedName);

    QVERIFY(utils.physicalMemory() > 0);
}

void tst_ZqEngineServices::osUtilsParsesProcFiles_data()
{
    QTest::addColumn<QByteArray>("cpuInfo");
    QTest::addColumn<QString>("cpuName");
    QTest::addColumn<QByteArray>("memInfo");
    QTest::addColumn<quint64>("memory");

    // The first "model name" line wins over the later "other", and the double space after
    // "Core(TM)" shrinks to one. 16318252 kB becomes 16709890048 bytes, which does not fit in 32
    // bits, hence the cast before the multiplication.
    QTest::newRow("x86")
        << QByteArray("processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM)  i7-8650U CPU @ "
                      "1.90GHz\n\nprocessor\t: 1\nmodel name\t: other\n")
        << "Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz"
        << QByteArray("MemTotal:       16318252 kB\nMemFree:         1000 kB\n") << quint64(16318252) * 1024;
    // Without a "model name" line the name comes from "Hardware". MemTotal is not on the first
    // line and has another unit: 2 MB gives 2097152 bytes.
    QTest::newRow("arm board") << QByteArray("processor\t: 0\nBogoMIPS\t: 108.00\n\nHardware\t: BCM2835\n")
                               << "BCM2835" << QByteArray("MemFree: 12 kB\nMemTotal: 2 MB\n")
                               << quint64(2) * 1024 * 1024;
    // Missing or non-numeric input yields an empty name and 0, not an error; ZqOSUtils turns the
    // empty name into "Unknown".
    QTest::newRow("nothing readable") << QByteArray() << QString() << QByteArray("MemTotal: lots\n") << quint64(0);
}

void tst_ZqEngineServices::osUtilsParsesProcFiles()
{
    QFETCH(QByteArray, cpuInfo);
    QFETCH(QString, cpuName);
    QFETCH(QByteArray, memInfo);
    QFETCH(quint64, memory);

    QCOMPARE(ZqLinuxUtils::parseCpuName(cpuInfo), cpuName);
    QCOMPARE(ZqLinuxUtils::parsePhysicalMemory(memInfo), memory);
}

void tst_ZqEngineServices::osUtilsFollowsSystemNotifications()
{
    // The test emits the notification signals itself, which works because Qt signals are public.
    // The object must update its own state in response to them.
    ZqOSUtils& utils = ZqOSUtils::instance();
    QSignalSpy awakeSpy(&utils, &ZqOSUtils::isAwakeChanged);
    QSignalSpy lockedSpy(&utils, &ZqOSUtils::isUserSessionLockedChanged);
    QSignalSpy preventSpy(&utils, &ZqOSUtils::preventEnergyEfficiencyFeaturesChanged);

    QVERIFY(utils.isAwake());
    Q_EMIT utils.systemSleep();
    QVERIFY(!utils.isAwake());
    Q_EMIT utils.systemWake();
    QVERIFY(utils.isAwake());
    // Already awake, so the change count stays at 2: one for the sleep and one for the first wake.
    Q_EMIT utils.systemWake();
    QCOMPARE(awakeSpy.count(), 2);

    QVERIFY(!utils.isUserSessionLocked());
    Q_EMIT utils.userSessionLocked();
    Q_EMIT utils.userSessionLocked();
    QVERIFY(utils.isUserSessionLocked());
    QCOMPARE(lockedSpy.count(), 1);
    Q_EMIT utils.userSessionUnlocked();
    QVERIFY(!utils.isUserSessionLocked());
    QCOMPARE(lockedSpy.count(), 2);

    utils.setpreventEnergyEfficiencyFeatures(true);
    utils.setpreventEnergyEfficiencyFeatures(true);
    QCOMPARE(preventSpy.count(), 1);
    // Besides checking the second change, this puts the shared instance back to its starting
    // value.
    utils.setpreventEnergyEfficiencyFeatures(false);
    QCOMPARE(preventSpy.count(), 2);
    // The setting above could be switched and signalled although the feature is reported as absent
    // on this platform.
    QVERIFY(!utils.hasEnergyEfficiencyFeatures());
}

void tst_ZqEngineServices::osUtilsForgetsDestroyedWindow()
{
    ZqOSUtils& utils = ZqOSUtils::instance();
    QSignalSpy windowSpy(&utils, &ZqOSUtils::currentWindowChanged);

    auto* window = new QQuickWindow;
    // Setting the same window twice gives one signal. The window is not shown, as its lifetime is
    // all that matters here.
    utils.setcurrentWindow(window);
    utils.setcurrentWindow(window);
    QCOMPARE(windowSpy.count(), 1);

    // The singleton outlives the window, so it has to reset its pointer to null and announce that
    // as a second change.
    delete window;
    QCOMPARE(utils.currentWindow(), nullptr);
    QCOMPARE(windowSpy.count(), 2);
}

// --- ZqDynamicTranslator ------------------------------------------------------

void tst_ZqEngineServices::translatorLoadsLanguagesFromFileNames()
{
    ZqDynamicTranslator& translator = ZqDynamicTranslator::instance();
    translator.clear();

    // app_it.qm holds no translation: reported and left out.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("warning: file .*app_it.qm.* is empty")));
    translator.loadAllTranslationFiles(_translationsDir, QStringLiteral("app"));

    struct Case {
        const char* language;
        const char* text;
    };
    // The order matters: each entry starts from the language before it, so translators left
    // installed would show up. "it" after "zh", for example, must give "Hello" and not the Chinese
    // text. "zh_Hans" and "zh" have different texts to prove that each is served by its own file.
    const Case cases[] = {
        {"fr", "Bonjour"},   {"pt_BR", "Olá"}, {"zh_Hans", "你好 (Hans)"}, {"zh", "你好"},
        {"it", "Hello"},     // empty file
        {"de", "Hello"},     // other prefix
        {"", "Hello"},
    };
    for (const Case& c : cases) {
        translator.setlanguage(QString::fromUtf8(c.language));
        QCOMPARE(translate(), QString::fromUtf8(c.text));
    }
    translator.clear();
}

void tst_ZqEngineServices::translatorSwitchesLanguage()
{
    ZqDynamicTranslator& translator = ZqDynamicTranslator::instance();
    translator.clear();
    // The codes are registered as "FR" and "pt-BR" but requested below as "fr" and "PT_br", so
    // matching has to ignore case and separator.
    translator.loadTranslationFile(_translationsDir + QStringLiteral("/app_fr.qm"), QStringLiteral("FR"));
    translator.loadTranslationFile(_translationsDir + QStringLiteral("/app_pt_BR.qm"), QStringLiteral("pt-BR"));

    QSignalSpy languageSpy(&translator, &ZqDynamicTranslator::languageChanged);

    translator.setlanguage(QStringLiteral("fr"));
    QCOMPARE(translate(), QStringLiteral("Bonjour"));
    translator.setlanguage(QStringLiteral("fr"));
    QCOMPARE(languageSpy.count(), 1);

    // Another case is another value, served by the same translators.
    translator.setlanguage(QStringLiteral("Fr"));
    QCOMPARE(languageSpy.count(), 2);
    QCOMPARE(translator.language(), QStringLiteral("Fr"));
    QCOMPARE(translate(), QStringLiteral("Bonjour"));

    // Separator and case do not matter either.
    translator.setlanguage(QStringLiteral("PT_br"));
    QCOMPARE(translate(), QStringLiteral("Olá"));

    // A language without translators returns to the source texts.
    translator.setlanguage(QStringLiteral("es"));
    QCOMPARE(translate(), QStringLiteral("Hello"));
    // The four changes are fr, Fr, PT_br and es; the repeated fr added none.
    QCOMPARE(languageSpy.count(), 4);

    translator.setlanguage(QStringLiteral("fr"));
    // Called with a language active, so it has to reset the language and uninstall the
    // translators, not just forget the loaded files.
    translator.clear();
    QCOMPARE(translator.language(), QString());
    QCOMPARE(translate(), QStringLiteral("Hello"));

    // clear() dropped the translators themselves.
    translator.setlanguage(QStringLiteral("fr"));
    QCOMPARE(translate(), QStringLiteral("Hello"));
    translator.clear();
}

void tst_ZqEngineServices::translatorInitWithLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expectedLanguage");
    QTest::addColumn<QString>("expectedText");

    // There is no fr_CA translation, so the search has to move on to the bare language, which is
    // also the value reported afterwards.
    QTest::newRow("fr-CA falls back to fr") << QLocale(QLocale::French, QLocale::Canada) << "fr" << "Bonjour";
    QTest::newRow("fr") << QLocale(QLocale::French, QLocale::France) << "fr" << "Bonjour";
    QTest::newRow("pt-BR finds pt_BR") << QLocale(QLocale::Portuguese, QLocale::Brazil) << "pt_BR" << "Olá";
    // A zh_Hans translation exists too, yet the result is "zh". The two files hold different
    // texts, so the expected text confirms which one is in use.
    QTest::newRow("zh-Hans-CN ends on the shortest form")
        << QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China) << "zh" << "你好";
    QTest::newRow("no translation") << QLocale(QLocale::German, QLocale::Germany) << "" << "Hello";
}

void tst_ZqEngineServices::translatorInitWithLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expectedLanguage);
    QFETCH(QString, expectedText);

    ZqDynamicTranslator& translator = ZqDynamicTranslator::instance();
    translator.clear();
    // Loading the folder also meets the empty app_it.qm, whose warning is expected in each row.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is empty")));
    translator.loadAllTranslationFiles(_translationsDir, QStringLiteral("app"));

    if (expectedLanguage.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("initWithLocale.*error: no translation found for locale")));
        // Starts from an active language so that the empty expectation means something: a failed
        // search must reset French and not merely leave things as they were.
        translator.setlanguage(QStringLiteral("fr"));
    }

    translator.initWithLocale(locale);
    QCOMPARE(translator.language(), expectedLanguage);
    QCOMPARE(translate(), expectedText);
    translator.clear();
}

void tst_ZqEngineServices::translatorRetranslatesQml()
{
    ZqDynamicTranslator& translator = ZqDynamicTranslator::instance();
    translator.clear();
    translator.loadTranslationFile(_translationsDir + QStringLiteral("/app_fr.qm"), QStringLiteral("fr"));

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // qsTranslate() sits in a binding, so its text changes after creation only if the engine is
    // told to retranslate. The singleton is first used inside useFrench(), so creating the
    // document does not yet involve it.
    component.setData("import QtQuick\n"
                      "import ZqQuick 1.0\n"
                      "QtObject {\n"
                      "    property string text: qsTranslate(\"Greeting\", \"Hello\")\n"
                      "    function useFrench() { ZqDynamicTranslator.language = \"fr\" }\n"
                      "}\n",
                      QUrl(QStringLiteral("file:///retranslate.qml")));
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("text").toString(), QStringLiteral("Hello"));

    // The engine that first asked for the QML singleton is the one retranslated.
    QVERIFY(QMetaObject::invokeMethod(root.data(), "useFrench"));
    QCOMPARE(translator.qmlEngine(), &engine);
    // Read directly after the call, so the binding must have been evaluated again synchronously.
    QCOMPARE(root->property("text").toString(), QStringLiteral("Bonjour"));

    // Cleared while the engine and the document are still alive; the root object is then released
    // ahead of its engine.
    translator.clear();
    root.reset();
}

void tst_ZqEngineServices::translatorReportsBadInput()
{
    ZqDynamicTranslator& translator = ZqDynamicTranslator::instance();
    translator.clear();

    // Each expected message is announced before the call that logs it, and the test fails if it
    // does not come. Bad input is thus reported as a warning and otherwise ignored.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("error: directory .*missing.* does not exist")));
    translator.loadAllTranslationFiles(_translationsDir + QStringLiteral("/missing"), QStringLiteral("app"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("warning: prefix can not be empty")));
    translator.loadAllTranslationFiles(_translationsDir, QString());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("error: could not load file .*nothing.qm")));
    translator.loadTranslationFile(_translationsDir + QStringLiteral("/nothing.qm"), QStringLiteral("fr"));

    QSignalSpy languageSpy(&translator, &ZqDynamicTranslator::languageChanged);
    // The failed load registered nothing for "fr". The language is still accepted and signalled as
    // a new value, but the text stays at the source string.
    translator.setlanguage(QStringLiteral("fr"));
    QCOMPARE(languageSpy.count(), 1);
    QCOMPARE(translate(), QStringLiteral("Hello"));
    translator.clear();
}

// --- ZqQmlEngine --------------------------------------------------------------

void tst_ZqEngineServices::qmlEngineWrapperPerEngine()
{
    // Stores the singleton in a property so that C++ can fetch the instance each engine received.
    const QByteArray qml = "import QtQuick\n"
                           "import ZqQuick 1.0\n"
                           "QtObject { property QtObject wrapper: ZqQmlEngine }\n";

    // Both engines are alive at once and run the same document, so a wrapper shared between them
    // would be caught by the pointer comparison below.
    QQmlEngine first;
    QQmlEngine second;
    QQmlComponent firstComponent(&first);
    firstComponent.setData(qml, QUrl(QStringLiteral("file:///first.qml")));
    QQmlComponent secondComponent(&second);
    secondComponent.setData(qml, QUrl(QStringLiteral("file:///second.qml")));
    QScopedPointer<QObject> firstRoot(firstComponent.create());
    QScopedPointer<QObject> secondRoot(secondComponent.create());
    QVERIFY(firstRoot && secondRoot);

    auto* firstWrapper = firstRoot->property("wrapper").value<ZqQmlEngine*>();
    auto* secondWrapper = secondRoot->property("wrapper").value<ZqQmlEngine*>();
    QVERIFY(firstWrapper && secondWrapper);
    QVERIFY(firstWrapper != secondWrapper);
    QCOMPARE(firstWrapper->qmlEngine(), &first);
    QCOMPARE(secondWrapper->qmlEngine(), &second);

    // A wrapper made by code outlives the engine it wraps.
    auto* engine = new QQmlEngine;
    // Lives on the stack and does not own the engine, which is deleted separately while the
    // wrapper still exists.
    ZqQmlEngine wrapper(engine);
    QSignalSpy engineSpy(&wrapper, &ZqQmlEngine::qmlEngineChanged);
    delete engine;
    QCOMPARE(wrapper.qmlEngine(), nullptr);
    QCOMPARE(engineSpy.count(), 1);
    // With no engine left there is no cache to clear, and the call must simply return.
    wrapper.clearCache();
}

// Creates the application object before running the slots; QQuickWindow needs a GUI application.
// The moc output is included at the end because the Q_OBJECT class is defined in this source and
// must be complete by then.
QTEST_MAIN(tst_ZqEngineServices)
#include "tst_zqengineservices.moc"
