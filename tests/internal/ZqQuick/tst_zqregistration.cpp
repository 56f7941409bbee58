// Registration of the component library's QML types and the engine set-up
// of its Quick view window.

#include <QEventLoop>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QtTest>

#include <QtQuick/private/qquickevents_p_p.h>

#include <ZqQuick/misc/zqquickview.h>
#include <ZqQuick/zqquick.h>

namespace {

// Creates the document @p qml in @p engine; the caller owns the result.
QObject* createFromQml(QQmlEngine& engine, const QByteArray& qml, QString* errors = nullptr)
{
    // The component dies when this function returns, but the object it made lives on, so the error
    // text has to be fetched here. The URL is not opened: the text comes from qml, and the URL
    // serves as its base and as the file name in messages.
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/registration-test.qml")));
    QObject* object = component.create();
    // Written on success too, where it replaces the caller's text with an empty string. After a
    // failure create() has returned null and this string holds the reason.
    if (errors != nullptr)
        *errors = component.errorString();
    return object;
}

// Writes @p qml into @p dir and returns its URL.
QUrl writeQmlFile(const QTemporaryDir& dir, const QString& name, const QByteArray& qml)
{
    // WriteOnly truncates, so a second call with the same name replaces the earlier document. The
    // file is flushed and closed when this object goes out of scope, before the caller can load
    // the URL.
    QFile file(dir.filePath(name));
    // A file that cannot be opened gives an empty URL; the caller sees it as a view that does not
    // become Ready.
    if (!file.open(QIODevice::WriteOnly))
        return QUrl();
    file.write(qml);
    return QUrl::fromLocalFile(file.fileName());
}

// A negative code selects Qt.quit() and any other value Qt.exit(code), so one integer column can
// drive both ways of leaving: -1 quits, 3 exits with 3. Tests that just need a valid document load
// it as well and do not call quitWith().
const QByteArray s_quitDocument = R"(
import QtQuick
Item {
    width: 100; height: 100
    function quitWith(code) { if (code < 0) Qt.quit(); else Qt.exit(code) }
}
)";

// Counts the transitions to Ready that reach the subclass hook.
class CountingView : public ZqQuickView
{
public:
    using ZqQuickView::ZqQuickView;
    // Grows by one for each call of the hook below, so a test can tell a load that reached Ready
    // from one that ended in an error.
    int sourceLoadedCount = 0;

protected:
    void _onSourceLoaded() override { ++sourceLoadedCount; }
};

} // namespace

// QtTest runs the private slots as test functions, initTestCase() first, and feeds each test from
// the slot of the same name with the suffix _data. The tests share the temporary directory and the
// type registrations; engines, views and documents are made anew by each test. As the class is
// declared in a source file, its moc output has to be included at the end.
class tst_ZqRegistration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void qmlTypes_data();
    void qmlTypes();
    void everyQmlFileIsRegistered_data();
    void everyQmlFileIsRegistered();
    void singletonsPerEngine();
    void enumSingletons_data();
    void enumSingletons();

    void quitOrExitClosesOnlyThatView_data();
    void quitOrExitClosesOnlyThatView();
    void closeDeletesViewUnlessRefused_data();
    void closeDeletesViewUnlessRefused();
    void viewOwnsEngineHandedIn();
    void sourceLoadedHookRunsOnReady();

private:
    // Holds the documents that views load by URL. It is removed together with its contents when
    // the test object is destroyed, so views must have finished loading by then.
    QTemporaryDir _dir;
};

// Runs once before the other tests. The engine given to init() is gone when this function returns,
// which is why tests that import the library call initializeEngine() on engines of their own.
void tst_ZqRegistration::initTestCase()
{
    // A failure here makes QtTest skip the remaining test functions, as those that load from files
    // could not work without the directory.
    QVERIFY(_dir.isValid());
    QQmlEngine engine;
    ZqQuick::init(&engine);
}

// Each row is the body of a document; qmlTypes() puts the imports in front of it. Rows marked
// false name types that QML may refer to but not create. Several of these have a second row that
// uses the same type in the way QML is meant to, as an attached object.
void tst_ZqRegistration::qmlTypes_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<bool>("creatable");

    QTest::newRow("script-driven proxy") << QByteArray("ZqSortFilterProxyModel {}") << true;
    QTest::newRow("C++ proxy") << QByteArray("ZqSortFilterProxyModelCpp {}") << false;
    QTest::newRow("cursor") << QByteArray("ZqCursor {}") << false;
    QTest::newRow("mouse event") << QByteArray("MouseEvent {}") << false;
    QTest::newRow("list model base") << QByteArray("AbstractZqCustomItemListModel {}") << false;
    QTest::newRow("enum list item") << QByteArray("ZqEnumListItemData {}") << false;
    QTest::newRow("debug attached") << QByteArray("ZqQuickDebug {}") << false;
    QTest::newRow("window decoration") << QByteArray("ZqWindowDecoration {}") << false;
    QTest::newRow("list view") << QByteArray("ZqListView {}") << true;
    QTest::newRow("debounce") << QByteArray("ZqDebounce {}") << true;
    QTest::newRow("throttle") << QByteArray("ZqThrottle {}") << true;
    QTest::newRow("text field") << QByteArray("ZqQuickTextField {}") << true;
    QTest::newRow("inner pointer area") << QByteArray("ZqInnerPointerEventsArea {}") << true;
    QTest::newRow("drop area drag") << QByteArray("ZqDropAreaDrag {}") << false;
    QTest::newRow("drop area event") << QByteArray("ZqDropAreaEvent {}") << false;
    QTest::newRow("fine-grained match event") << QByteArray("ZqDropAreaFineGrainedMatchEvent {}") << false;
    QTest::newRow("object association") << QByteArray("ZqObjectAssociation {}") << false;
    // The nested sub-area also checks that a drop area accepts child objects in its body.
    QTest::newRow("drop area") << QByteArray("ZqDropArea { ZqDropSubArea {} }") << true;
    QTest::newRow("object association query") << QByteArray("ZqObjectAssociationQuery {}") << true;
    // Attached properties need an object to attach to, hence the surrounding Item. An unknown
    // attached type or property would stop the document from compiling.
    QTest::newRow("attached association")
        << QByteArray("Item { ZqObjectAssociation.tag: \"instance\"; ZqObjectAssociation.enabled: false }") << true;
    // The same name is used twice here: as an element with a group, and attached to a plain Item
    // to set a group there.
    QTest::newRow("overlay item with attached query")
        << QByteArray("Item { ZqOverlayItem { group: \"actions\" } Item { ZqOverlayItem.group: \"actions\" } }")
        << true;
    QTest::newRow("shared tooltip") << QByteArray("ZqSharedTooltip {}") << false;
    QTest::newRow("attached shared tooltip")
        << QByteArray("Item { ZqSharedTooltip.text: ZqSharedTooltipStyle.font.family; ZqSharedTooltip.delay: 0 }") << true;
    QTest::newRow("controls tooltip") << QByteArray("ZqControlsTooltip {}") << false;
    QTest::newRow("attached controls tooltip")
        << QByteArray("Item { ZqControlsTooltip.text: ZqControlsTooltipStyle.font.family; ZqControlsTooltip.delay: 0 }")
        << true;
    QTest::newRow("border") << QByteArray("ZqBorder {}") << false;
    QTest::newRow("bubble") << QByteArray("ZqRectangularBubbleShape { tailEdge: Qt.TopEdge }") << true;
    QTest::newRow("triangles")
        << QByteArray("Item { ZqRightTriangle { rightAnglePosition: ZqCornerPosition.BottomRightCorner }\n"
                      "ZqIsoscelesTriangle { tipPosition: Qt.LeftEdge }\n"
                      "ZqPieSlice { sweepAngle: 90; innerRadiusX: 4; innerRadiusY: 4 }\n"
                      "ZqSmoothShadingRectangle { topLeftColor: \"red\" }\n"
                      "ZqSmoothShadingRectangularBubbleShape { tailEdge: Qt.RightEdge }\n"
                      "ZqSmoothShadingRightTriangle { bottomLeftColor: \"blue\" } }")
        << true;
    QTest::newRow("gradient shapes")
        << QByteArray("Item { ZqLinearGradientFill { gradientEnd: Qt.point(1, 0); gradient: Gradient {} }\n"
                      "ZqConicGradientFill { angle: 90 }\n"
                      "ZqLinearGradientBorder { borderWidth: 2 }\n"
                      "ZqFastLinearGradientBorder { debug: true }\n"
                      "ZqConicGradientBorder { radius: 3 } }")
        << true;
    QTest::newRow("cubic curve")
        << QByteArray("ZqCubicBezierCurve { secondPointX: 40; strokeDashArray: \"4 2\"; fuzzyRadius: 2 }") << true;
    QTest::newRow("two-strokes curve")
        << QByteArray("ZqTwoStrokesCubicBezierCurve { secondPointX: 40; outerStrokeWidth: 2; outerStroke: \"red\" }")
        << true;
    QTest::newRow("line") << QByteArray("ZqLine { x2: 10; strokeLineCap: Qt.RoundCap }") << true;
    QTest::newRow("rectangle with grouped border")
        << QByteArray("ZqRectangle { radius: 4; fuzzyRadius: 2; border.width: 2; border.color: \"red\" }") << true;
    QTest::newRow("svg file cache") << QByteArray("ZqSvgFileCache {}") << true;
    QTest::newRow("svg item") << QByteArray("ZqSvgItem { svgFileCache: ZqSvgFileCache {} svgElementId: \"e\" }")
                              << true;
    QTest::newRow("svg image size helper")
        << QByteArray("Item { property size size: ZqSvgImageProviderHelper.requestImageSize(\"image://zqsvg/none.svg\") }")
        << true;
    // Item.transform is a typed list, so this compiles only if ZqSvgTransform is registered as a
    // kind of Transform, not just as some object.
    QTest::newRow("svg transform")
        << QByteArray("Item { transform: ZqSvgTransform { a: 2; e: 10 } }") << true;
    QTest::newRow("svg basic shapes")
        << QByteArray("Item { ZqSvgCircle { radius: 4; useSvgGeometry: true; fillRule: Qt.OddEvenFill }\n"
                      "ZqSvgEllipse { radiusX: 3 } ZqSvgLine { x2: 5; strokeLineCap: Qt.RoundCap }\n"
                      "ZqSvgRectangle { radiusX: 2; stroke: \"red\"; strokeDashArray: \"2 1\" }\n"
                      "ZqSvgPath { path: \"M0 0 L4 4\" } ZqSvgPolyline { points: \"0,0 4,4\"; isClosed: true } }")
        << true;
    // The alias refers to the vector item by id, so both have to be in one document. This row sets
    // properties on the item, on its cache and on the alias that restyles one element.
    QTest::newRow("svg vector item with its cache and an alias")
        << QByteArray("Item { ZqSvgVectorItem { id: vector; svgVectorFileCache: ZqSvgVectorFileCache {}\n"
                      "displayWholeSvgFile: true; useAdvancedContains: true; hitTestAreaMargin: 2 }\n"
                      "ZqSvgVectorSubItemAlias { source: vector; svgElementId: \"e\"; strokeWidth: 3;\n"
                      "fillRule: Qt.WindingFill; strokeLineCap: Qt.RoundCap; font.pixelSize: 12 } }")
        << true;
    QTest::newRow("svg vector group item") << QByteArray("ZqSvgVectorGroupItem {}") << false;
    // The image's cache is typed: another object is refused.
    QTest::newRow("svg image with its cache")
        << QByteArray("ZqSvgImage { svgFileCache: ZqSvgFileCache { svgFile: \"qrc:/nothing.svg\" } }") << true;
    // Members Qt added in later revisions of the bases stay reachable.
    QTest::newRow("list view revisions")
        << QByteArray("ZqListView { headerPositioning: ListView.OverlayHeader; synchronousDrag: true; reuseItems: true }")
        << true;
    QTest::newRow("hover handler in item") << QByteArray("Item { ZqHoverHandler {} ZqTapHandler {} ZqWheelHandler {} }")
                                           << true;
    QTest::newRow("attached cursor") << QByteArray("Item { ZqCursor.cursorShape: Qt.PointingHandCursor }") << true;
}

// Builds one document per row and checks either that it comes to life or that it is refused for
// the expected reason.
void tst_ZqRegistration::qmlTypes()
{
    QFETCH(QByteArray, qml);
    QFETCH(bool, creatable);

    // Declared before the object so that it is destroyed after it; objects created from QML must
    // not outlive their engine.
    QQmlEngine engine;
    ZqQuick::initializeEngine(&engine);
    QString errors;
    std::unique_ptr<QObject> object(
        createFromQml(engine, "import QtQuick\nimport ZqQuick 1.0\n" + qml, &errors));
    if (creatable) {
        QVERIFY2(object != nullptr, qPrintable(errors));
    } else {
        QVERIFY(object == nullptr);
        // A null object alone would prove little, since a misspelt or unregistered name gives null
        // too. The text "Internal class" comes from the registration of an uncreatable type, so it
        // shows that the name is known and deliberately closed to QML.
        QVERIFY2(errors.contains(QStringLiteral("Internal class")), qPrintable(errors));
    }
}

// Lists the types by the module that has to provide them. The type name doubles as the row name,
// so a failing row can be run alone by it.
void tst_ZqRegistration::everyQmlFileIsRegistered_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("name");

    for (const char* name : {"ZqLayer", "ZqPopupBase", "ZqSvgImage", "ZqTooltip"})
        QTest::newRow(name) << QStringLiteral("ZqQuick") << QString::fromLatin1(name);
    for (const char* name : {"ZqBaseButton", "ZqRasterBaseButton", "ZqRasterIconButton", "ZqRasterTextButton",
                             "ZqTextButton", "ZqRasterCheckBox", "ZqRasterRadioButton", "ZqRasterTextField",
                             "ZqTextField", "ZqScrollableTextField", "ZqScrollableTextArea", "ZqTextArea",
                             "ZqRasterBaseToggleButton", "ZqRasterIconToggleButton", "ZqRasterTextToggleButton",
                             "ZqBaseToggleButton", "ZqTextToggleButton", "ZqScrollView", "ZqScrollBar", "ZqSwitch"})
        QTest::newRow(name) << QStringLiteral("ZqQuick.Controls") << QString::fromLatin1(name);
}

// Creates the named type inside a plain Item, so that the result can be inspected in the same way
// for each row.
void tst_ZqRegistration::everyQmlFileIsRegistered()
{
    QFETCH(QString, module);
    QFETCH(QString, name);

    QQmlEngine engine;
    ZqQuick::initializeEngine(&engine);
    // Only the module under test is imported: each name must come from it.
    const QByteArray qml = "import QtQuick\nimport " + module.toUtf8() + " 1.0\nItem { " + name.toUtf8() + " {} }";
    QString errors;
    std::unique_ptr<QObject> object(createFromQml(engine, qml, &errors));
    QVERIFY2(object != nullptr, qPrintable(errors));
    auto* root = qobject_cast<QQuickItem*>(object.get());
    QVERIFY(root != nullptr);
    // Only visual items become child items; a non-visual object would end up among the root's
    // resources and leave this count at 0. A count of 1 therefore shows that the type is an Item
    // and that it stayed below its parent.
    QCOMPARE(root->childItems().size(), 1);
}

// Separates two kinds of singleton: ZqQmlEngine has one instance per engine, while ZqUtils is one
// object shared by the engines.
void tst_ZqRegistration::singletonsPerEngine()
{
    const QByteArray qml = "import QtQml\nimport ZqQuick 1.0\n"
                           "QtObject { property QtObject engine: ZqQmlEngine; property QtObject utils: ZqUtils }";
    // Both engines stay alive for the whole test. Otherwise a second wrapper could be allocated at
    // the address of a freed first one, and comparing pointers would mean nothing.
    QQmlEngine first;
    QQmlEngine second;
    ZqQuick::initializeEngine(&first);
    ZqQuick::initializeEngine(&second);
    std::unique_ptr<QObject> fromFirst(createFromQml(first, qml));
    std::unique_ptr<QObject> fromSecond(createFromQml(second, qml));
    QVERIFY(fromFirst != nullptr);
    QVERIFY(fromSecond != nullptr);

    auto* firstEngine = fromFirst->property("engine").value<QObject*>();
    auto* secondEngine = fromSecond->property("engine").value<QObject*>();
    QVERIFY(firstEngine != nullptr);
    QVERIFY(secondEngine != nullptr);
    QVERIFY(firstEngine != secondEngine);
    // Each wrapper wraps the engine that asked for it.
    QCOMPARE(firstEngine->metaObject()->className(), "ZqQmlEngine");

    auto* firstUtils = fromFirst->property("utils").value<QObject*>();
    QVERIFY(firstUtils != nullptr);
    // The same address from two engines: ZqUtils keeps one instance for the process, so state held
    // in it is visible to both.
    QCOMPARE(firstUtils, fromSecond->property("utils").value<QObject*>());
}

// Pairs a QML expression with the integer it has to yield. The enum rows compare with the Qt
// constants, so they also pin that the library's values equal Qt's.
void tst_ZqRegistration::enumSingletons_data()
{
    QTest::addColumn<QByteArray>("expression");
    QTest::addColumn<int>("value");

    // Keys of non-zero value, so that an unknown singleton cannot pass.
    QTest::newRow("corner position") << QByteArray("ZqCornerPosition.BottomRightCorner") << int(Qt::BottomRightCorner);
    QTest::newRow("fill rule") << QByteArray("ZqFillRule.NONZERO") << int(Qt::WindingFill);
    QTest::newRow("line cap") << QByteArray("ZqLineCap.ROUND") << int(Qt::RoundCap);
    QTest::newRow("line join") << QByteArray("ZqLineJoin.MITER") << int(Qt::SvgMiterJoin);
    // Not an enum, but a singleton read the same way: "M0, 0L10, 10".
    QTest::newRow("svg utils") << QByteArray("ZqSvgUtils.pathForPolyline(\"0,0 10,10\").length") << 12;
}

// The expression becomes the binding of an int property. If it throws at run time the object is
// still created and the property keeps its default of 0, which is why the value is compared and
// not just the creation.
void tst_ZqRegistration::enumSingletons()
{
    QFETCH(QByteArray, expression);
    QFETCH(int, value);

    QQmlEngine engine;
    ZqQuick::initializeEngine(&engine);
    QString errors;
    std::unique_ptr<QObject> object(
        createFromQml(engine, "import QtQml\nimport ZqQuick 1.0\nQtObject { property int value: " + expression + " }",
                      &errors));
    QVERIFY2(object != nullptr, qPrintable(errors));
    QCOMPARE(object->property("value").toInt(), value);
}

void tst_ZqRegistration::quitOrExitClosesOnlyThatView_data()
{
    QTest::addColumn<int>("code");
    // Any negative number would do; quitWith() takes it as a request for Qt.quit().
    QTest::newRow("Qt.quit()") << -1;
    QTest::newRow("Qt.exit(3)") << 3;
}

// Two views show the same document and one of them is told to leave. That view and its engine must
// go, while the application and the other view carry on.
void tst_ZqRegistration::quitOrExitClosesOnlyThatView()
{
    QFETCH(int, code);
    const QUrl url = writeQmlFile(_dir, QStringLiteral("quit.qml"), s_quitDocument);

    // The stock wiring of an application engine: quitting QML quits the
    // application. The view must cut it off.
    auto* engine = new QQmlEngine;
    bool applicationAskedToQuit = false;
    connect(engine, &QQmlEngine::quit, QCoreApplication::instance(), [&] { applicationAskedToQuit = true; });
    connect(engine, &QQmlEngine::exit, QCoreApplication::instance(), [&] { applicationAskedToQuit = true; });
    // The real slot, next to the recording lambda: if it were still connected, Qt.exit(3) would
    // end the nested loop with 3 and the check on loop.exec() would fail.
    connect(engine, &QQmlEngine::exit, QCoreApplication::instance(), &QCoreApplication::exit);

    // A guarded pointer, because closing makes the view delete itself. The other view is expected
    // to survive and is held by a unique_ptr instead.
    QPointer<ZqQuickView> quitting = new ZqQuickView(engine, nullptr, false);
    QPointer<QQmlEngine> quittingEngine = engine;
    quitting->loadSource(url);
    quitting->show();
    auto other = std::make_unique<ZqQuickView>();
    other->loadSource(url);
    other->show();
    QCOMPARE(quitting->status(), QQuickView::Ready);
    QCOMPARE(other->status(), QQuickView::Ready);

    // A nested loop returns the application's exit code if anything asked
    // the application to leave while it ran.
    QEventLoop loop;
    // Posted to run once the loop is spinning, since a request to leave that arrives before exec()
    // would not be seen in its return value.
    QTimer::singleShot(0, quitting, [&] {
        QMetaObject::invokeMethod(quitting->rootObject(), "quitWith", Q_ARG(QVariant, code));
    });
    // Ends the loop with 0 after 200 ms, which leaves time for a stray request to arrive first
    // with its own code.
    QTimer::singleShot(200, &loop, [&] { loop.exit(0); });
    QCOMPARE(loop.exec(), 0);
    QVERIFY(!applicationAskedToQuit);

    // Deletion may need further turns of the event loop after the close, so it is polled for up to
    // two seconds.
    QTRY_VERIFY_WITH_TIMEOUT(quitting.isNull(), 2000);
    QVERIFY(quittingEngine.isNull());
    QVERIFY(other->isVisible());
    QCOMPARE(other->status(), QQuickView::Ready);
}

void tst_ZqRegistration::closeDeletesViewUnlessRefused_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::newRow("accepted") << false;
    QTest::newRow("refused") << true;
}

// Closing a view deletes it together with its engine, unless a handler of the closing signal
// rejects the event; then both must stay usable.
void tst_ZqRegistration::closeDeletesViewUnlessRefused()
{
    QFETCH(bool, refuse);

    QPointer<ZqQuickView> view = new ZqQuickView;
    QPointer<QQmlEngine> engine = view->engine();
    QVERIFY(!engine.isNull());
    // A view made without an engine creates one and is its QObject parent, so the engine's life
    // ends with the view's.
    QCOMPARE(engine->parent(), view.data());
    if (refuse)
        connect(view, &QQuickWindow::closing, view, [](QQuickCloseEvent* event) { event->setAccepted(false); });
    view->loadSource(writeQmlFile(_dir, QStringLiteral("close.qml"), s_quitDocument));
    view->show();
    // The window has to be on screen first, so that close() acts on a shown window and the
    // visibility check afterwards means something.
    QVERIFY(QTest::qWaitForWindowExposed(view));

    view->close();
    // Processes events, deferred deletions included, so that a view about to delete itself is gone
    // before the checks.
    QTest::qWait(50);
    if (refuse) {
        QVERIFY(!view.isNull());
        QVERIFY(!engine.isNull());
        QVERIFY(view->isVisible());
        // A view that refused to close has not deleted itself, so the test has to.
        delete view;
    } else {
        QVERIFY(view.isNull());
        QVERIFY(engine.isNull());
    }
}

// The engine starts as the child of another object, which shows that the view takes it away from
// an existing parent.
void tst_ZqRegistration::viewOwnsEngineHandedIn()
{
    QObject formerParent;
    QPointer<QQmlEngine> engine = new QQmlEngine(&formerParent);
    {
        // The inner scope destroys the view while formerParent is still alive, so the engine's
        // disappearance can be put down to the view alone.
        ZqQuickView view(engine, nullptr, false);
        QCOMPARE(engine->parent(), &view);
        QCOMPARE(view.engine(), engine.data());
    }
    QVERIFY(engine.isNull());
}

// Three loads into one view, good, broken and good again: the hook has to run for the first and
// the last, and the error between them must not block later loads.
void tst_ZqRegistration::sourceLoadedHookRunsOnReady()
{
    CountingView view;
    view.loadSource(writeQmlFile(_dir, QStringLiteral("ready.qml"), s_quitDocument));
    QCOMPARE(view.sourceLoadedCount, 1);

    // Has to be set before the load that triggers the message. It also fails the test if no
    // matching warning appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("broken\\.qml")));
    // An unknown property is a compile error, so the status becomes Error and the count stays at
    // 1.
    view.loadSource(writeQmlFile(_dir, QStringLiteral("broken.qml"), "import QtQuick\nItem { notAProperty: 1 }"));
    QCOMPARE(view.status(), QQuickView::Error);
    QCOMPARE(view.sourceLoadedCount, 1);

    view.loadSource(writeQmlFile(_dir, QStringLiteral("ready.qml"), s_quitDocument));
    QCOMPARE(view.sourceLoadedCount, 2);
}

// Supplies main() with the application object that the windows need and that the quit test
// connects to.
QTEST_MAIN(tst_ZqRegistration)

#include "tst_zqregistration.moc"
