// Application windows that load QML content like a Quick view: loading and
// its failures, size keeping in both resize modes, and the framework
// window's quit, close and load hooks.

#include <QEventLoop>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <TarnelFramework/ui/misc/dynamicapplicationwindow.h>
#include <TarnelFramework/ui/misc/tarnelapplicationwindow.h>

namespace {

const QByteArray s_itemDocument = R"(
import QtQuick
Item {
    width: 200; height: 100
    property int value: 1
    function quitWith(code) { if (code < 0) Qt.quit(); else Qt.exit(code) }
}
)";

// Refuses every close from QML, the way a module window guards unsaved work.
const QByteArray s_refusingDocument = R"(
import QtQuick
Item {
    id: page
    width: 200; height: 100
    Connections {
        target: page.Window.window
        function onClosing(close) { close.accepted = false }
    }
}
)";

// Exposes the quit flag and counts the loads that reached Ready.
class ProbeWindow : public TarnelApplicationWindow
{
public:
    using TarnelApplicationWindow::TarnelApplicationWindow;
    int sourceLoadedCount = 0;
    bool quitRequested() const { return _qtQuitOrExitRequested; }

private:
    void _onSourceLoaded() override { ++sourceLoadedCount; }
};

} // namespace

class tst_ApplicationWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void engineOwnership();
    void nonItemRootIsRefused_data();
    void nonItemRootIsRefused();
    void componentErrorsGiveErrorStatus();
    void missingEngineIsReported();
    void sameSourceReloadsAndEmptySourceEmpties();
    void initialPropertiesApplyToNextLoad();
    void setContentTakesCallersObjects();

    void sizeRootObjectToView();
    void sizeViewToRootObjectCoalescesChanges();
    void tinyWindowTakesRootSize();
    void setResizeModeWithCurrentModeEmitsNothing();

    void quitOrExitClosesOnlyThatWindow_data();
    void quitOrExitClosesOnlyThatWindow();
    void closeDeletesWindowUnlessRefused_data();
    void closeDeletesWindowUnlessRefused();
    void sourceLoadedHookRunsOnReady();

private:
    QUrl writeQml(const QString& name, const QByteArray& qml);

    QTemporaryDir _dir;
};

void tst_ApplicationWindows::initTestCase()
{
    QVERIFY(_dir.isValid());
}

QUrl tst_ApplicationWindows::writeQml(const QString& name, const QByteArray& qml)
{
    QFile file(_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return QUrl();
    file.write(qml);
    return QUrl::fromLocalFile(file.fileName());
}

void tst_ApplicationWindows::engineOwnership()
{
    {
        DynamicApplicationWindow window;
        QVERIFY(window.engine() != nullptr);
        QCOMPARE(window.engine()->parent(), &window);
        QCOMPARE(window.rootContext(), window.engine()->rootContext());
        QCOMPARE(window.status(), QQuickView::Null);
        QVERIFY(window.errors().isEmpty());
    }
    {
        // A plain window only uses the engine it is given.
        QQmlEngine engine;
        {
            DynamicApplicationWindow window(&engine, nullptr);
            QCOMPARE(window.engine(), &engine);
            QCOMPARE(engine.parent(), nullptr);
        }
    }
    {
        // A framework window takes the engine it is given as its child.
        QPointer<QQmlEngine> engine = new QQmlEngine;
        {
            TarnelApplicationWindow window(engine, nullptr);
            QCOMPARE(engine->parent(), &window);
        }
        QVERIFY(engine.isNull());
    }
}

void tst_ApplicationWindows::nonItemRootIsRefused_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QString>("warning");

    const QString itemWarning = QStringLiteral(
        "^DynamicApplicationWindow only supports loading of root objects that derive from QQuickItem\\. \\n\\n"
        "Ensure your QML code is written for QtQuick 2, and uses a root that is or "
        "inherits from QtQuick's Item \\(not a Timer, QtObject, etc\\)\\. \\n$");
    QTest::newRow("Timer") << QByteArray("import QtQuick\nTimer {}") << itemWarning;
    QTest::newRow("QtObject") << QByteArray("import QtQml\nQtObject {}") << itemWarning;
    QTest::newRow("Window") << QByteArray("import QtQuick\nWindow {}")
                            << QStringLiteral("^DynamicApplicationWindow does not support using a window as a root "
                                              "item\\. \\n\\nIf you wish to create your root window from QML, "
                                              "consider using QQmlApplicationEngine instead\\. \\n$");
}

void tst_ApplicationWindows::nonItemRootIsRefused()
{
    QFETCH(QByteArray, qml);
    QFETCH(QString, warning);

    DynamicApplicationWindow window;
    QSignalSpy statusSpy(&window, &DynamicApplicationWindow::statusChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    window.setSource(writeQml(QStringLiteral("nonitem.qml"), qml));

    QCOMPARE(window.status(), QQuickView::Error);
    QCOMPARE(statusSpy.size(), 1);
    QCOMPARE(statusSpy.at(0).at(0).value<QQuickView::Status>(), QQuickView::Error);
    QVERIFY(window.rootObject() == nullptr);
    const QList<QQmlError> errors = window.errors();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.last().description(), QStringLiteral("DynamicApplicationWindow: invalid root object."));
}

void tst_ApplicationWindows::componentErrorsGiveErrorStatus()
{
    DynamicApplicationWindow window;
    const QUrl url = writeQml(QStringLiteral("broken.qml"), "import QtQuick\nItem { notAProperty: 1 }");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("non-existent property")));
    window.setSource(url);

    QCOMPARE(window.status(), QQuickView::Error);
    QVERIFY(window.rootObject() == nullptr);
    const QList<QQmlError> errors = window.errors();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().url(), url);
    QCOMPARE(errors.first().line(), 2);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("missing\\.qml")));
    window.setSource(QUrl::fromLocalFile(_dir.filePath(QStringLiteral("missing.qml"))));
    QCOMPARE(window.status(), QQuickView::Error);
}

void tst_ApplicationWindows::missingEngineIsReported()
{
    auto* engine = new QQmlEngine;
    DynamicApplicationWindow window(engine, nullptr);
    delete engine;

    QCOMPARE(window.engine(), nullptr);
    QCOMPARE(window.rootContext(), nullptr);
    QSignalSpy sourceSpy(&window, &DynamicApplicationWindow::sourceChanged);
    QTest::ignoreMessage(QtWarningMsg, "DynamicApplicationWindow: invalid qml engine.");
    window.setSource(writeQml(QStringLiteral("item.qml"), s_itemDocument));
    QCOMPARE(sourceSpy.size(), 1);
    QCOMPARE(window.status(), QQuickView::Error);
    QVERIFY(window.rootObject() == nullptr);
    QCOMPARE(window.errors().size(), 1);
    QCOMPARE(window.errors().first().description(), QStringLiteral("DynamicApplicationWindow: invalid qml engine."));
}

void tst_ApplicationWindows::sameSourceReloadsAndEmptySourceEmpties()
{
    DynamicApplicationWindow window;
    QSignalSpy sourceSpy(&window, &DynamicApplicationWindow::sourceChanged);
    const QUrl url = writeQml(QStringLiteral("item.qml"), s_itemDocument);

    window.setSource(url);
    QCOMPARE(window.status(), QQuickView::Ready);
    QPointer<QQuickItem> first = window.rootObject();
    QVERIFY(!first.isNull());
    QCOMPARE(first->parentItem(), window.contentItem());
    QVERIFY(first->flags().testFlag(QQuickItem::ItemIsFocusScope));
    QCOMPARE(window.initialSize(), QSize(200, 100));

    window.setSource(url);
    QCOMPARE(sourceSpy.size(), 2);
    QVERIFY(first.isNull());
    QPointer<QQuickItem> second = window.rootObject();
    QVERIFY(!second.isNull());

    window.setSource(QUrl());
    QCOMPARE(sourceSpy.size(), 3);
    QVERIFY(second.isNull());
    QCOMPARE(window.status(), QQuickView::Null);
    QVERIFY(window.errors().isEmpty());
    QCOMPARE(window.source(), QUrl());
}

void tst_ApplicationWindows::initialPropertiesApplyToNextLoad()
{
    DynamicApplicationWindow window;
    const QUrl url = writeQml(QStringLiteral("item.qml"), s_itemDocument);
    window.setSource(url);
    window.setInitialProperties({{QStringLiteral("value"), 7}});
    QCOMPARE(window.rootObject()->property("value").toInt(), 1);
    window.setSource(url);
    QCOMPARE(window.rootObject()->property("value").toInt(), 7);
}

void tst_ApplicationWindows::setContentTakesCallersObjects()
{
    DynamicApplicationWindow window;
    const QUrl url = writeQml(QStringLiteral("item.qml"), s_itemDocument);

    QPointer<QQmlComponent> component = new QQmlComponent(window.engine(), url);
    QPointer<QObject> item = component->create();
    QVERIFY(item != nullptr);
    QSignalSpy statusSpy(&window, &DynamicApplicationWindow::statusChanged);
    window.setContent(url, component, item);
    QCOMPARE(window.source(), url);
    QCOMPARE(window.rootObject(), item.data());
    QCOMPARE(window.status(), QQuickView::Ready);
    QCOMPARE(statusSpy.size(), 1);

    // The next load replaces both.
    window.setSource(url);
    QVERIFY(component.isNull());
    QVERIFY(item.isNull());

    // A refused object is deleted.
    QPointer<QQmlComponent> timerComponent = new QQmlComponent(window.engine());
    timerComponent->setData("import QtQml\nTimer {}", QUrl());
    QPointer<QObject> timer = timerComponent->create();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("only supports loading of root objects")));
    window.setContent(url, timerComponent, timer);
    QVERIFY(timer.isNull());
    QCOMPARE(window.status(), QQuickView::Error);
}

void tst_ApplicationWindows::sizeRootObjectToView()
{
    DynamicApplicationWindow window;
    window.setResizeMode(QQuickView::SizeRootObjectToView);
    window.resize(300, 200);
    window.setSource(writeQml(QStringLiteral("item.qml"), s_itemDocument));
    QQuickItem* root = window.rootObject();
    QVERIFY(root != nullptr);
    // The window keeps its size; the root follows it.
    QCOMPARE(window.size(), QSize(300, 200));
    QCOMPARE(root->size(), QSizeF(300, 200));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(800, 600);
    QTRY_COMPARE(root->size(), QSizeF(800, 600));

    QSignalSpy widthSpy(root, &QQuickItem::widthChanged);
    window.resize(800, 500);
    QTRY_COMPARE(root->height(), 500.0);
    QCOMPARE(root->width(), 800.0);
    QCOMPARE(widthSpy.size(), 0);
}

void tst_ApplicationWindows::sizeViewToRootObjectCoalescesChanges()
{
    DynamicApplicationWindow window;
    window.setSource(writeQml(QStringLiteral("item.qml"), s_itemDocument));
    QCOMPARE(window.resizeMode(), QQuickView::SizeViewToRootObject);
    QCOMPARE(window.size(), QSize(200, 100));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QSignalSpy widthSpy(&window, &QWindow::widthChanged);
    QQuickItem* root = window.rootObject();
    root->setWidth(300);
    root->setWidth(320.4);
    QCOMPARE(window.width(), 200);
    QTRY_COMPARE(window.width(), 320);
    QTest::qWait(50);
    QCOMPARE(widthSpy.size(), 1);
    QCOMPARE(window.sizeHint(), QSize(320, 100));
}

void tst_ApplicationWindows::tinyWindowTakesRootSize()
{
    DynamicApplicationWindow window;
    window.setResizeMode(QQuickView::SizeRootObjectToView);
    window.resize(400, 1);
    window.setSource(writeQml(QStringLiteral("item.qml"), s_itemDocument));
    QCOMPARE(window.size(), QSize(200, 100));
    QCOMPARE(window.initialSize(), QSize(200, 100));
}

void tst_ApplicationWindows::setResizeModeWithCurrentModeEmitsNothing()
{
    DynamicApplicationWindow window;
    QSignalSpy spy(&window, &DynamicApplicationWindow::resizeModeChanged);
    window.setResizeMode(QQuickView::SizeViewToRootObject);
    QCOMPARE(spy.size(), 0);
    window.setResizeMode(QQuickView::SizeRootObjectToView);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(window.property("resizeMode").value<QQuickView::ResizeMode>(), QQuickView::SizeRootObjectToView);
}

void tst_ApplicationWindows::quitOrExitClosesOnlyThatWindow_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("Qt.quit()") << -1;
    QTest::newRow("Qt.exit(3)") << 3;
}

void tst_ApplicationWindows::quitOrExitClosesOnlyThatWindow()
{
    QFETCH(int, code);
    const QUrl url = writeQml(QStringLiteral("item.qml"), s_itemDocument);

    // The stock wiring of an application engine: the window must cut it off.
    auto* engine = new QQmlEngine;
    bool applicationAskedToQuit = false;
    connect(engine, &QQmlEngine::quit, QCoreApplication::instance(), [&] { applicationAskedToQuit = true; });
    connect(engine, &QQmlEngine::exit, QCoreApplication::instance(), [&] { applicationAskedToQuit = true; });
    connect(engine, &QQmlEngine::exit, QCoreApplication::instance(), &QCoreApplication::exit);

    QPointer<ProbeWindow> quitting = new ProbeWindow(engine, nullptr);
    quitting->loadSource(url);
    quitting->show();
    ProbeWindow other;
    other.loadSource(url);
    other.show();

    bool flagAfterHandler = true;
    QEventLoop loop;
    QTimer::singleShot(0, quitting, [&] {
        QMetaObject::invokeMethod(quitting->rootObject(), "quitWith", Q_ARG(QVariant, code));
        // Queued: the QML handler finishes before the window reacts.
        flagAfterHandler = quitting->quitRequested();
    });
    // A nested loop returns the application's exit code if anything asked
    // the application to leave while it ran.
    QTimer::singleShot(200, &loop, [&] { loop.exit(0); });
    QCOMPARE(loop.exec(), 0);
    QVERIFY(!applicationAskedToQuit);
    QVERIFY(!flagAfterHandler);

    QTRY_VERIFY_WITH_TIMEOUT(quitting.isNull(), 2000);
    QVERIFY(other.isVisible());
    QVERIFY(!other.quitRequested());
}

void tst_ApplicationWindows::closeDeletesWindowUnlessRefused_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<bool>("kept");
    QTest::newRow("accepted") << s_itemDocument << false;
    QTest::newRow("refused in onClosing") << s_refusingDocument << true;
}

void tst_ApplicationWindows::closeDeletesWindowUnlessRefused()
{
    QFETCH(QByteArray, qml);
    QFETCH(bool, kept);

    QPointer<TarnelApplicationWindow> window = new TarnelApplicationWindow;
    QPointer<QQmlEngine> engine = window->engine();
    window->loadSource(writeQml(QStringLiteral("closing.qml"), qml));
    QCOMPARE(window->status(), QQuickView::Ready);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    window->close();
    QTest::qWait(50);
    QCOMPARE(!window.isNull(), kept);
    QCOMPARE(!engine.isNull(), kept);
    if (kept) {
        QVERIFY(window->isVisible());
        delete window;
    }
}

void tst_ApplicationWindows::sourceLoadedHookRunsOnReady()
{
    ProbeWindow window;
    const QUrl url = writeQml(QStringLiteral("item.qml"), s_itemDocument);
    window.loadSource(url);
    QCOMPARE(window.sourceLoadedCount, 1);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("only supports loading of root objects")));
    window.loadSource(writeQml(QStringLiteral("timer.qml"), "import QtQml\nTimer {}"));
    QCOMPARE(window.sourceLoadedCount, 1);

    window.loadSource(url);
    QCOMPARE(window.sourceLoadedCount, 2);
}

QTEST_MAIN(tst_ApplicationWindows)

#include "tst_applicationwindows.moc"
