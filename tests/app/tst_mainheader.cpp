// The header bars of the main window with the program's real QML, loaded in-process as
// the program loads it on a virtual X display, and driven from inside: the title, the
// system views selector, the connection block and its network panel, the editors on the
// bus, the connection switch with its dialogs, the extensions and the library button.
// The test's own extension plug-ins are real plug-in libraries, laid in a folder that is
// added to the plug-in paths before the controller is built.

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqml.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/network/electionresult.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/abstracttarnelmoduleplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/tarnelframework.h>
#include <ZqQuick/graphics/misc/zqsharedtooltip.h>
#include <ZqQuick/misc/zqqmlhotreloader.h>

#include "global/tarnel.h"
#include "global/tarnelapplication.h"
#include "appwindowobjects.h"
#include "programwindowload.h"

namespace {

// Upper limit of the waits. The QTRY macros and s_mainHeaderWaitFor return as soon as their
// condition holds, so the long limit costs time only when something fails.
constexpr int TST_MAINHEADER_TIMEOUT_MS = 30000;

// The items named @p name, top to bottom.
QList<QQuickItem*> s_mainHeaderFindItems(QObject* root, const QString& name)
{
    // Hidden items are collected too, since nothing here filters on visibility; callers that need
    // a shown item check that themselves.
    QList<QQuickItem*> items;
    for (QObject* object : AppWindowObjects::all(root)) {
        auto* item = qobject_cast<QQuickItem*>(object);
        if (item != nullptr && item->objectName() == name)
            items.append(item);
    }
    // Positions are compared in scene coordinates because the items may have different parents.
    // The tests index the result, so entry 0 has to be the topmost one. std::sort is not stable:
    // items at the same height come in no fixed order.
    std::sort(items.begin(), items.end(), [](QQuickItem* left, QQuickItem* right) {
        return left->mapToScene(QPointF()).y() < right->mapToScene(QPointF()).y();
    });
    return items;
}

// Gives the centre in scene coordinates, which is what mouse events sent to the window expect. An
// unscaled item of 40 x 20 whose corner is at (100, 50) in the scene gives (120, 60).
QPoint s_mainHeaderCentre(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Runs events for at least the given time. It serves where no condition can be awaited: to let an
// animation or a layout finish, or to give an unwanted reaction the time to show up before a test
// states that it did not happen. The do-while makes at least one pass, even for 0 ms.
void s_mainHeaderSettle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (clock.elapsed() < ms);
}

// What the shared tooltip of @p item would show, and whether it is asked to show.
QObject* s_mainHeaderTooltip(QObject* item)
{
    // The false argument asks for an existing attached object without creating one, so the result
    // is null when the item's QML uses no shared tooltip. Check it before reading properties where
    // that is in doubt.
    return qmlAttachedPropertiesObject<ZqSharedTooltipAttachedProperty>(item, false);
}

// Moves the pointer of @p window to @p position without a button: hover handlers follow it.
void s_mainHeaderHover(QWindow* window, const QPoint& position)
{
    // The event is handed straight to the window, so the desktop's real pointer does not move.
    // sendEvent delivers it before returning; the event pass afterwards lets whatever the hover
    // has queued run.
    QMouseEvent move(QEvent::MouseMove, QPointF(position), QPointF(position), window->mapToGlobal(QPointF(position)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QCoreApplication::processEvents();
}

// Types @p text into the focused item of @p window.
void s_mainHeaderType(QWindow* window, const QString& text)
{
    // The keys go to the window, which passes them to its focused item, so callers wait for
    // hasActiveFocus first. toLatin1 limits this to Latin-1 text, enough for the ports and
    // addresses typed here.
    for (const QChar character : text)
        QTest::keyClick(window, character.toLatin1());
}

// Runs events until @p condition holds or the time runs out; whether it holds.
bool s_mainHeaderWaitFor(const std::function<bool()>& condition)
{
    // Returns a bool where the QTRY macros would fail the test, so a caller can wait for one of
    // several outcomes and then decide. The condition is evaluated once more at the end, so that
    // one fulfilled by the last event pass still counts. It must be free of side effects, because
    // it runs on each turn.
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < TST_MAINHEADER_TIMEOUT_MS)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// The test extensions are separate libraries and share the application object with this program,
// so they report through its dynamic property. Each opening appends a uuid, which makes the list
// show the order and repetitions as well; init() empties it.
QStringList s_mainHeaderOpenedExtensions()
{
    return QCoreApplication::instance()->property("headerExtensionOpened").toStringList();
}

} // namespace

// All cases share one engine and one window. Qt Test runs the private slots in the order of their
// declaration, takes the rows from the matching _data slot, and calls init() and cleanup() around
// each row. What a case changes beyond what those two restore is seen by the cases after it and
// has to be put back by the case itself. The underscored helpers are not slots, so they are not
// run as tests.
class TestMainHeader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void titleShowsNameEditStateAndPath();
    void longTitleIsElidedBeforeTheLeftItems();
    void viewsSelectorWidthFollowsTheWindow_data();
    void viewsSelectorWidthFollowsTheWindow();
    void viewsSelectorEditsTheMainViews();
    void connectionBlockShowsWhatCanConnect_data();
    void connectionBlockShowsWhatCanConnect();
    void panelValidatesAndAppliesItsFields();
    void panelChangesDisconnectFirst();
    void vanishedDeviceIsClearedAndPanelOpens_data();
    void vanishedDeviceIsClearedAndPanelOpens();
    void editorsBadgeLeaderAndWarning();
    void connectionSwitchWithEmptyView();
    void connectionSwitchAsksWithNonEmptyView_data();
    void connectionSwitchAsksWithNonEmptyView();
    void connectionFailureSwitchesOffAndOpensPanel();
    void extensionsMenuAndShortcuts();
    void extensionShortcutWithoutPlugin();
    void libraryButtonOpensThePrimaryLibrary();

private:
    // Searches the window's tree anew at each call instead of keeping pointers, so items that QML
    // has created or replaced in the meantime are found.
    QObject* _find(const QString& name) const { return AppWindowObjects::find(_window, name); }
    // Null both when nothing has the name and when the object found is no visual item, such as a
    // popup or a timer; use _find() for those.
    QQuickItem* _item(const QString& name) const { return qobject_cast<QQuickItem*>(_find(name)); }
    QObject* _content() const { return QQmlProperty::read(_window, QStringLiteral("contentLoader.item")).value<QObject*>(); }
    QObject* _bar() const { return _find(QStringLiteral("mainHeaderBar")); }
    // Whether the network panel is open is state of the QML bar. The tests also write this
    // property to open the panel without a click.
    bool _configOpened() const { return _bar()->property("configOpened").toBool(); }
    void _click(QQuickItem* item, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void _createNewSystem();
    void _openExample();
    /// Connects for real on "lo" and stops the election timer, so that no result comes by itself.
    void _connect();
    void _disconnect();
    /// Opens the system views list; its entries top to bottom.
    QList<QQuickItem*> _openViewsList();

    // Supplies paths that are unique to this run. The tests use them as strings and create no
    // files there.
    QTemporaryDir _dir;
    // Owns the whole QML tree, the main window included.
    std::unique_ptr<QQmlApplicationEngine> _engine;
    // Guarded, because the engine owns the window: the pointer turns null when the engine is
    // destroyed.
    QPointer<QQuickWindow> _window;
};


// The order matters. Network settings and the plug-in path have to be in place before the
// controller is first used, and the spy has to exist before the window is loaded, or the signal
// that the view is loaded could be missed. The cases start once the loading screen and a possible
// recovery prompt are gone, since both could lie over the items to be clicked.
void TestMainHeader::initTestCase()
{
    QVERIFY(_dir.isValid());
    NetworkConfiguration::instance().setcurrentNetworkDevice(QStringLiteral("lo"));
    NetworkConfiguration::instance().setcurrentPort(5670);
    TarnelSettings::instance().setanalyticsTrackingEnabled(false);
    // The test's extensions, loaded by the controller's construction.
    PluginManager::instance().addPluginPath(QStringLiteral(TST_MAINHEADER_PLUGINS));
    // Answers each request for a file dialog at once with an empty string, so that no real dialog
    // can stop the run while it waits for a user. cleanupTestCase() removes the handler.
    Tarnel::setFileDialogHandler([](Tarnel::FileDialogKind, const QString&, const QString&, const QString&) {
        return QString();
    });
    // Taken after the plug-in path was added: the controller loads the plug-ins when it is
    // constructed, and a path added later would come too late for the test's extensions.
    Tarnel& tarnel = Tarnel::instance();
    QSignalSpy viewLoaded(&tarnel, &Tarnel::applicationViewLoaded);

    _engine = loadProgramWindow();
    QVERIFY(!_engine->rootObjects().isEmpty());
    _window = qobject_cast<QQuickWindow*>(_engine->rootObjects().constFirst());
    QVERIFY(_window);
    // Expects exactly one emission; a view loaded twice would fail here instead of passing
    // unnoticed.
    QTRY_VERIFY_WITH_TIMEOUT(viewLoaded.count() == 1, TST_MAINHEADER_TIMEOUT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(!_find(QStringLiteral("loadingScreen"))->property("visible").toBool(),
                             TST_MAINHEADER_TIMEOUT_MS);
    // A run of this test that ended without quitting leaves crash data behind: its prompt goes.
    QObject* crashRecovery = _find(QStringLiteral("crashRecoveryPopup"));
    QVERIFY(crashRecovery);
    if (crashRecovery->property("visible").toBool())
        QMetaObject::invokeMethod(crashRecovery, "close");
    QTRY_VERIFY_WITH_TIMEOUT(!crashRecovery->property("visible").toBool(), TST_MAINHEADER_TIMEOUT_MS);
    QVERIFY(_bar());
    QVERIFY(_find(QStringLiteral("subHeaderBar")));
    // An unexposed window may not have rendered or laid out its items yet, and mouse events sent
    // by position would then miss them.
    QVERIFY(QTest::qWaitForWindowExposed(_window));
}


void TestMainHeader::init()
{
    // Restores the size before each case, as the width test leaves the window at the width of its
    // last row. The positions and title lengths used below count on 1920 pixels.
    _window->setWidth(1920);
    _window->setHeight(1080);
    QCoreApplication::instance()->setProperty("headerExtensionOpened", QStringList());
}


// Every case leaves the editor disconnected, on "lo", with the panel closed.
void TestMainHeader::cleanup()
{
    // Comes first, so that the configuration below is put back on a disconnected editor. cleanup()
    // also runs after a failed case, which may have stopped at any point, so each step here works
    // whether or not the case had changed that state.
    _disconnect();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    configuration.setisBrokerActivated(false);
    configuration.setisOrvalinkSecurityActivated(false);
    configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
    configuration.setcurrentPort(5670);
    // The device list is read from this variable, so the fake devices of the vanishing-device case
    // are gone once the list is updated.
    qputenv("ORV_TEST_NET_DEVICES", "lo=127.0.0.1");
    configuration.updateAvailableNetworkDevices();
    QMetaObject::invokeMethod(_find(QStringLiteral("header")), "closeOrvalinkConfiguration");
    for (const QString& name : {QStringLiteral("connectWithCurrentSystemPopup"), QStringLiteral("contentSaveChangesPopup"),
                                QStringLiteral("connectionFailedPopup"), QStringLiteral("extensionsMenu")}) {
        // A popup that does not exist at this moment is skipped; closing one that is already
        // closed does no harm.
        if (QObject* popup = _find(name))
            QMetaObject::invokeMethod(popup, "close");
    }
    if (QObject* comboBox = _find(QStringLiteral("systemViewsComboBox")))
        QMetaObject::invokeMethod(comboBox->property("popup").value<QObject*>(), "close");
    // Clears both marks of unsaved work, so that the next case does not begin with a document that
    // counts as edited.
    SystemDocumentHandler::instance().sethasNonUndoableChanges(false);
    SystemDocumentHandler::instance().sethasChanges(false);
    // Lets the popups and the panel finish closing; a popup still fading out could take the first
    // click of the next case.
    s_mainHeaderSettle(300);
}


void TestMainHeader::cleanupTestCase()
{
    // The engine is destroyed while the application object still exists, as QML items need it on
    // their way out. The window goes with it and _window becomes null.
    Tarnel::setFileDialogHandler(nullptr);
    _engine.reset();
}


void TestMainHeader::_click(QQuickItem* item, Qt::KeyboardModifiers modifiers)
{
    // In a helper, a failed check returns from the helper and not from the case. The case is
    // reported as failed but goes on, so the lines after a call must bear a click that was not
    // made.
    QVERIFY(item);
    QTRY_VERIFY_WITH_TIMEOUT(item->isVisible(), TST_MAINHEADER_TIMEOUT_MS);
    // The hover comes first, as with a real pointer, so that controls which react to hovering are
    // in that state when pressed. Both events are sent by position: an item lying over the target
    // would receive them instead, which is why cases wait for animations before they click.
    s_mainHeaderHover(_window, s_mainHeaderCentre(item));
    QTest::mouseClick(_window, Qt::LeftButton, modifiers, s_mainHeaderCentre(item));
}


void TestMainHeader::_createNewSystem()
{
    Tarnel& tarnel = Tarnel::instance();
    // The spy is made before the request, since the document may already be open when the emission
    // returns. Waiting for the controller to be idle as well keeps a case from working on a
    // document that is still being set up.
    QSignalSpy opened(&tarnel, &Tarnel::systemDocumentOpened);
    Q_EMIT tarnel.createNewSystem();
    QTRY_VERIFY_WITH_TIMEOUT(opened.count() > 0 && !tarnel.isBusy(), TST_MAINHEADER_TIMEOUT_MS);
}


void TestMainHeader::_openExample()
{
    Tarnel& tarnel = Tarnel::instance();
    QSignalSpy opened(&tarnel, &Tarnel::systemDocumentOpened);
    tarnel.openFile(QStringLiteral(TST_MAINHEADER_EXAMPLE), false);
    QTRY_VERIFY_WITH_TIMEOUT(opened.count() > 0 && !tarnel.isBusy(), TST_MAINHEADER_TIMEOUT_MS);
    // The case that uses this helper needs the question asked for a non-empty view. An example
    // without content would connect without asking, so its content is checked here, where the
    // cause is plain.
    SystemView* view = SystemDocumentHandler::instance().document()->currentSystemView();
    QVERIFY(view && !view->isEmpty());
}


void TestMainHeader::_connect()
{
    // The return code tells that the attempt was accepted, while isConnected may follow later,
    // hence the wait. With the election timer stopped, the results come from the test, so the
    // leadership checks do not depend on other editors in the network.
    QCOMPARE(NetworkConfiguration::instance().connectToOrvalink(), ORV_SUCCESS);
    QTRY_VERIFY_WITH_TIMEOUT(NetworkConfiguration::instance().isConnected(), TST_MAINHEADER_TIMEOUT_MS);
    OrvalinkInterface::instance().stopElectionTimer();
}


void TestMainHeader::_disconnect()
{
    // Does nothing when already disconnected, so cleanup() can call it after cases that have
    // disconnected themselves.
    if (NetworkConfiguration::instance().isConnected())
        NetworkConfiguration::instance().disconnectFromOrvalink();
    QTRY_VERIFY_WITH_TIMEOUT(!NetworkConfiguration::instance().isConnected(), TST_MAINHEADER_TIMEOUT_MS);
}


QList<QQuickItem*> TestMainHeader::_openViewsList()
{
    QQuickItem* comboBox = _item(QStringLiteral("systemViewsComboBox"));
    QObject* popup = comboBox->property("popup").value<QObject*>();
    if (!popup->property("opened").toBool()) {
        QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, s_mainHeaderCentre(comboBox));
        if (!s_mainHeaderWaitFor([popup]() { return popup->property("opened").toBool(); }))
            return {};
    }
    s_mainHeaderSettle(100);
    return s_mainHeaderFindItems(popup, QStringLiteral("systemViewEntry"));
}


void TestMainHeader::titleShowsNameEditStateAndPath()
{
    _createNewSystem();
    SystemDocument* document = SystemDocumentHandler::instance().document();
    QObject* title = _find(QStringLiteral("headerTitle"));
    QObject* edited = _find(QStringLiteral("headerEditedMark"));
    // The title and the mark are bound to the document and its handler. Bindings are updated
    // within the call that changes a property, so these checks need no waiting.
    QCOMPARE(title->property("text").toString(), document->name());
    QVERIFY(!edited->property("visible").toBool());

    SystemDocumentHandler::instance().sethasChanges(true);
    QVERIFY(edited->property("visible").toBool());
    QCOMPARE(edited->property("text").toString(), QStringLiteral("-Edited"));
    SystemDocumentHandler::instance().sethasChanges(false);
    QVERIFY(!edited->property("visible").toBool());

    // The file path goes to the shared tooltip, shown after 300 ms of hovering.
    QObject* tooltip = s_mainHeaderTooltip(title);
    QVERIFY(tooltip);
    QCOMPARE(tooltip->property("delay").toInt(), 300);
    // The file does not exist and is not opened; the path matters here just as the tooltip's text.
    const QString path = _dir.filePath(QStringLiteral("Hovered.orvsystem"));
    Tarnel::instance().setcurrentSystemFilePath(path);
    QCOMPARE(tooltip->property("text").toString(), path);
    Tarnel::instance().setcurrentSystemFilePath(QString());
    QVERIFY(!tooltip->property("visible").toBool());
}


// Checks the three placements of the title by the length of the name: centred, pushed against the
// right margin, and elided. One pixel of tolerance allows for rounded positions.
void TestMainHeader::longTitleIsElidedBeforeTheLeftItems()
{
    _createNewSystem();
    SystemDocument* document = SystemDocumentHandler::instance().document();
    QQuickItem* area = _item(QStringLiteral("titleArea"));
    QQuickItem* title = _item(QStringLiteral("headerTitle"));
    QQuickItem* selector = _item(QStringLiteral("systemViewsComboBox"));
    QQuickItem* icon = _item(QStringLiteral("productIcon"));
    QVERIFY(area && title && selector && icon);
    const auto right = [](QQuickItem* item) { return item->mapToScene(QPointF(item->width(), 0)).x(); };
    const auto left = [](QQuickItem* item) { return item->mapToScene(QPointF()).x(); };
    // The room kept free at the right is everything from the selector's left edge on, plus a gap
    // of 10. If the selector began at 1500 in the 1920 wide window, the margin would be 430 and a
    // name too wide for the centre would have to end at 1920 - 430 = 1490.
    const qreal margin = _window->width() - left(selector) + 10;

    // A short name is centred in the window.
    document->setname(QStringLiteral("Short"));
    s_mainHeaderSettle(50);
    QVERIFY(!title->property("truncated").toBool());
    QVERIFY(qAbs((left(title) + right(title)) / 2 - _window->width() / 2.0) <= 1.0);

    // A name wider than the room between equal margins ends at the right margin.
    document->setname(QString(60, QLatin1Char('M')));
    s_mainHeaderSettle(50);
    QVERIFY(!title->property("truncated").toBool());
    QVERIFY(qAbs(right(title) - (_window->width() - margin)) <= 1.0);
    QVERIFY(left(title) > right(icon));

    // A name that does not fit at all is elided and never runs under the left-hand items.
    document->setname(QString(400, QLatin1Char('M')));
    s_mainHeaderSettle(50);
    QVERIFY(title->property("truncated").toBool());
    // The area is checked besides the title, since it is what bounds the elided text. In the limit
    // towards the selector, 10 is the gap and 1 the tolerance: with a selector at 1500, the area
    // may reach 1491.
    QVERIFY(left(area) >= right(icon));
    QVERIFY(right(area) <= left(selector) - 10 + 1);
    QVERIFY(right(title) <= right(area) + 1);
}


void TestMainHeader::viewsSelectorWidthFollowsTheWindow_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("selectorWidth");
    // The expected width is the window's width divided by 6.4, with 300 as the ceiling: 1024 / 6.4
    // = 160 and 1920 / 6.4 = 300, while 2560 would give 400 and stays at 300.
    QTest::newRow("1024") << 1024 << 160;
    QTest::newRow("1280") << 1280 << 200;
    QTest::newRow("1600") << 1600 << 250;
    QTest::newRow("1920") << 1920 << 300;
    QTest::newRow("2560") << 2560 << 300;
}


void TestMainHeader::viewsSelectorWidthFollowsTheWindow()
{
    QFETCH(int, windowWidth);
    QFETCH(int, selectorWidth);
    // The window system may apply a new size later, so the window's own width is awaited first. A
    // selector of the wrong width is then not mistaken for a window that has not been resized yet.
    _window->setWidth(windowWidth);
    QTRY_COMPARE_WITH_TIMEOUT(_window->width(), windowWidth, TST_MAINHEADER_TIMEOUT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(_item(QStringLiteral("systemViewsComboBox"))->width(), qreal(selectorWidth),
                              TST_MAINHEADER_TIMEOUT_MS);
}


void TestMainHeader::viewsSelectorEditsTheMainViews()
{
    _createNewSystem();
    SystemDocument* document = SystemDocumentHandler::instance().document();
    // A reference to the document's live list, so that count() below follows each change made
    // through the selector.
    auto& views = document->mainSystemViewsAsReference();
    QCOMPARE(views.count(), 1);
    QQuickItem* comboBox = _item(QStringLiteral("systemViewsComboBox"));
    QObject* popup = comboBox->property("popup").value<QObject*>();
    // The entries are looked up afresh at each use, because the list creates and destroys them as
    // views come and go; a kept pointer could dangle. Sorted by height, entry n belongs to view n
    // of the document.
    const auto entries = [popup]() { return s_mainHeaderFindItems(popup, QStringLiteral("systemViewEntry")); };
    const auto button = [](QQuickItem* entry, const QString& name) { return AppWindowObjects::find(entry, name); };

    QMetaObject::invokeMethod(popup, "open");
    QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), TST_MAINHEADER_TIMEOUT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(entries().size(), 1, TST_MAINHEADER_TIMEOUT_MS);

    // "Create new" adds a view at the end and highlights it.
    QMetaObject::invokeMethod(_find(QStringLiteral("createSystemViewButton")), "clicked");
    QTRY_COMPARE_WITH_TIMEOUT(views.count(), 2, TST_MAINHEADER_TIMEOUT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(comboBox->property("highlightedIndex").toInt(), 1, TST_MAINHEADER_TIMEOUT_MS);
    SystemView* first = views.toList().at(0);
    SystemView* second = views.toList().at(1);
    const QString firstName = first->name();

    // Names: another main view's name and the empty name are refused, each with its reason.
    const struct
    {
        QString text;
        bool acceptable;
        QString error;
    } names[] = {{second->name(), false, QStringLiteral("This name is already used")},
                 {QString(), false, QStringLiteral("Name is mandatory")},
                 {firstName, true, QString()},
                 {QStringLiteral("Renamed view"), true, QString()}};
    QTRY_COMPARE_WITH_TIMEOUT(entries().size(), 2, TST_MAINHEADER_TIMEOUT_MS);
    for (const auto& name : names) {
        // Functions written in QML take and return var, so arguments and results must travel as
        // QVariant; with other types invokeMethod finds no matching function.
        QVariant acceptable;
        QMetaObject::invokeMethod(comboBox, "isAcceptableName", Q_RETURN_ARG(QVariant, acceptable),
                                  Q_ARG(QVariant, QVariant::fromValue(first)), Q_ARG(QVariant, name.text));
        QCOMPARE(acceptable.toBool(), name.acceptable);
        // The accepted names are not applied inside the loop, so that firstName stays the view's
        // name for all rows. The rename itself is tried after the loop.
        if (name.acceptable)
            continue;
        QVariant error;
        QMetaObject::invokeMethod(comboBox, "nameErrorText", Q_RETURN_ARG(QVariant, error), Q_ARG(QVariant, name.text));
        QCOMPARE(error.toString(), name.error);
        // Finishing the edit with it keeps the old name.
        QQuickItem* entry = entries().at(0);
        QMetaObject::invokeMethod(button(entry, QStringLiteral("editSystemViewButton")), "clicked");
        QObject* field = AppWindowObjects::find(entry, QStringLiteral("systemViewNameField"));
        QTRY_VERIFY_WITH_TIMEOUT(field->property("visible").toBool(), TST_MAINHEADER_TIMEOUT_MS);
        field->setProperty("text", name.text);
        QMetaObject::invokeMethod(entry, "finishEditing");
        QVERIFY(!field->property("visible").toBool());
        QCOMPARE(first->name(), firstName);
    }
    QQuickItem* entry = entries().at(0);
    QMetaObject::invokeMethod(button(entry, QStringLiteral("editSystemViewButton")), "clicked");
    AppWindowObjects::find(entry, QStringLiteral("systemViewNameField"))->setProperty("text", QStringLiteral("Renamed view"));
    QMetaObject::invokeMethod(entry, "finishEditing");
    QCOMPARE(first->name(), QStringLiteral("Renamed view"));

    // Duplicate and delete act on the next turn of the event loop.
    QMetaObject::invokeMethod(button(entries().at(0), QStringLiteral("duplicateSystemViewButton")), "clicked");
    // The immediate comparison shows that the click has changed nothing yet: the count is still 2
    // and becomes 3 once events run. The deletion below is checked in the same way, with 3 before
    // and 2 after.
    QCOMPARE(views.count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(views.count(), 3, TST_MAINHEADER_TIMEOUT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(entries().size(), 3, TST_MAINHEADER_TIMEOUT_MS);
    SystemView* removed = views.toList().at(2);
    QMetaObject::invokeMethod(button(entries().at(2), QStringLiteral("deleteSystemViewButton")), "clicked");
    QCOMPARE(views.count(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(views.count(), 2, TST_MAINHEADER_TIMEOUT_MS);
    // The pointer serves for comparing addresses and is not followed, since the view may have been
    // destroyed with its removal.
    QVERIFY(!views.toList().contains(removed));
    QMetaObject::invokeMethod(popup, "close");

    // Choosing an entry makes it the current view; the selector follows the document.
    const int target = (document->currentSystemView() == views.toList().at(0)) ? 1 : 0;
    QMetaObject::invokeMethod(comboBox, "activated", Q_ARG(int, target));
    QCOMPARE(document->currentSystemView(), views.toList().at(target));
    QCOMPARE(comboBox->property("currentIndex").toInt(), target);
    SystemDocumentHandler::instance().selectSystemView(views.toList().at(1 - target));
    QCOMPARE(comboBox->property("currentIndex").toInt(), 1 - target);
}


void TestMainHeader::connectionBlockShowsWhatCanConnect_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("broker");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("canConnect");

    // A device is enough for a direct connection. With the broker on, both its address and its
    // endpoint are required and the device no longer counts, as the last row shows by connecting
    // without one.
    QTest::newRow("no device") << QString() << false << QString() << QString()
                               << QStringLiteral("Select a network device...") << false;
    QTest::newRow("device") << QStringLiteral("lo") << false << QString() << QString() << QStringLiteral("lo") << true;
    QTest::newRow("broker without address") << QStringLiteral("lo") << true << QStringLiteral("tcp://127.0.0.1:5670")
                                            << QString() << QStringLiteral("Configure broker...") << false;
    QTest::newRow("broker without endpoint") << QStringLiteral("lo") << true << QString()
                                             << QStringLiteral("tcp://10.0.0.5:5670")
                                             << QStringLiteral("Configure broker...") << false;
    QTest::newRow("broker") << QString() << true << QStringLiteral("tcp://127.0.0.1:5670")
                            << QStringLiteral("tcp://10.0.0.5:5670") << QStringLiteral("broker activated") << true;
}


void TestMainHeader::connectionBlockShowsWhatCanConnect()
{
    QFETCH(QString, device);
    QFETCH(bool, broker);
    QFETCH(QString, endpoint);
    QFETCH(QString, address);
    QFETCH(QString, text);
    QFETCH(bool, canConnect);

    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    // The setters are called directly and the header is read right after them, so the rows check
    // the bindings and not the panel's fields.
    configuration.setcurrentNetworkDevice(device);
    configuration.setisBrokerActivated(broker);
    configuration.setbrokerAddress(address);
    configuration.setbrokerEndpoint(endpoint);

    QCOMPARE(_find(QStringLiteral("connectionInfoText"))->property("text").toString(), text);
    QCOMPARE(_item(QStringLiteral("connectionSwitch"))->isEnabled(), canConnect);
    QCOMPARE(_item(QStringLiteral("connectLabel"))->isVisible(), canConnect);
    QCOMPARE(_find(QStringLiteral("connectLabel"))->property("text").toString(), QStringLiteral("CONNECT"));
    // The port beside a device only.
    const bool portShown = canConnect && !broker;
    QCOMPARE(_item(QStringLiteral("connectionPortText"))->isVisible(), portShown);
    if (portShown)
        QCOMPARE(_find(QStringLiteral("connectionPortText"))->property("text").toString(), QStringLiteral("5670"));
    // cleanup() switches the broker off but leaves its address alone, so the address is emptied
    // here.
    configuration.setbrokerAddress(QString());
}


void TestMainHeader::panelValidatesAndAppliesItsFields()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    // The controller's request opens the panel, which slides into view.
    Q_EMIT configuration.openNetworkConfiguration();
    QVERIFY(_configOpened());
    QQuickItem* panel = _item(QStringLiteral("networkConfigurationPanel"));
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), TST_MAINHEADER_TIMEOUT_MS);
    // The slide is over when the panel's top, measured from the bar, equals the bar's height, so
    // that the panel sits directly below it. The clicks that follow aim at positions, so they must
    // wait until the panel has stopped moving.
    QTRY_COMPARE_WITH_TIMEOUT(panel->mapToItem(_item(QStringLiteral("mainHeaderBar")), QPointF()).y(),
                              _item(QStringLiteral("mainHeaderBar"))->height(), TST_MAINHEADER_TIMEOUT_MS);

    // Port: 70000 is refused with its reason; 5680 is applied when the field loses the focus.
    auto* port = _item(QStringLiteral("portField"));
    _click(port);
    QTRY_VERIFY_WITH_TIMEOUT(port->hasActiveFocus(), TST_MAINHEADER_TIMEOUT_MS);
    // Selects the old text so that the typing replaces it; otherwise the digits would be added to
    // the 5670 already there.
    QTest::keySequence(_window, QKeySequence::SelectAll);
    s_mainHeaderType(_window, QStringLiteral("70000"));
    // Ports end at 65535, so 70000 is out of range. Once the focus is lost, the configuration must
    // still hold 5670 and the field must have gone back to it.
    QVERIFY(port->property("isInErrorState").toBool());
    QCOMPARE(port->property("errorText").toString(), QStringLiteral("Invalid port"));
    port->setFocus(false);
    QTRY_VERIFY_WITH_TIMEOUT(!port->hasActiveFocus(), TST_MAINHEADER_TIMEOUT_MS);
    QCOMPARE(configuration.currentPort(), 5670u);
    QCOMPARE(port->property("text").toString(), QStringLiteral("5670"));
    _click(port);
    QTRY_VERIFY_WITH_TIMEOUT(port->hasActiveFocus(), TST_MAINHEADER_TIMEOUT_MS);
    QTest::keySequence(_window, QKeySequence::SelectAll);
    s_mainHeaderType(_window, QStringLiteral("5680"));
    QVERIFY(!port->property("isInErrorState").toBool());
    // Still the old port, although the text is valid: typing alone applies nothing, or each digit
    // on the way to 5680 would be taken for a port.
    QCOMPARE(configuration.currentPort(), 5670u);
    port->setFocus(false);
    QTRY_COMPARE_WITH_TIMEOUT(configuration.currentPort(), 5680u, TST_MAINHEADER_TIMEOUT_MS);

    // Broker address: valid is applied when the field loses the focus, without a port it is refused.
    _click(_item(QStringLiteral("brokerCheckBox")));
    QTRY_VERIFY_WITH_TIMEOUT(configuration.isBrokerActivated(), TST_MAINHEADER_TIMEOUT_MS);
    auto* address = _item(QStringLiteral("brokerAddressField"));
    // The field unfolds when the broker is switched on. A height above 0 shows that this has
    // begun, and the pause after it lets the unfolding end, so that the click lands on the field.
    QTRY_VERIFY_WITH_TIMEOUT(address->isVisible() && address->height() > 0, TST_MAINHEADER_TIMEOUT_MS);
    s_mainHeaderSettle(300);
    const struct
    {
        QString text;
        bool valid;
    } addresses[] = {{QStringLiteral("tcp://10.0.0.5"), false}, {QStringLiteral("tcp://10.0.0.5:5670"), true}};
    for (const auto& entry : addresses) {
        // Emptied before each entry, so the final comparison is clear: the address without a port
        // must leave it empty, and the complete one must appear in full.
        configuration.setbrokerAddress(QString());
        _click(address);
        QTRY_VERIFY_WITH_TIMEOUT(address->hasActiveFocus(), TST_MAINHEADER_TIMEOUT_MS);
        QTest::keySequence(_window, QKeySequence::SelectAll);
        s_mainHeaderType(_window, entry.text);
        QCOMPARE(address->property("isInErrorState").toBool(), !entry.valid);
        // The text is the same in both rows, since the field holds it permanently; whether it
        // applies is told by isInErrorState.
        QCOMPARE(address->property("errorText").toString(), QStringLiteral("Invalid address (ip_address:port)"));
        address->setFocus(false);
        QTRY_VERIFY_WITH_TIMEOUT(!address->hasActiveFocus(), TST_MAINHEADER_TIMEOUT_MS);
        QCOMPARE(configuration.brokerAddress(), entry.valid ? entry.text : QString());
    }

    // Unchecking the security drops both certificate choices.
    configuration.setisOrvalinkSecurityActivated(true);
    configuration.setprivateCertificateFilePath(_dir.filePath(QStringLiteral("editor.pem")));
    configuration.setpublicCertificatesDirPath(_dir.path());
    QTRY_VERIFY_WITH_TIMEOUT(_item(QStringLiteral("privateCertificateInput"))->isVisible(), TST_MAINHEADER_TIMEOUT_MS);
    _click(_item(QStringLiteral("securityCheckBox")));
    QTRY_VERIFY_WITH_TIMEOUT(!configuration.isOrvalinkSecurityActivated(), TST_MAINHEADER_TIMEOUT_MS);
    QCOMPARE(configuration.privateCertificateFilePath(), QString());
    QCOMPARE(configuration.publicCertificatesDirPath(), QString());
}


void TestMainHeader::panelChangesDisconnectFirst()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    _connect();
    _bar()->setProperty("configOpened", true);
    QObject* panel = _find(QStringLiteral("networkConfigurationPanel"));
    QSignalSpy connection(&configuration, &NetworkConfiguration::isConnectedChanged);
    QSignalSpy port(&configuration, &NetworkConfiguration::currentPortChanged);
    // The disconnection comes before the new port.
    QObject::connect(&configuration, &NetworkConfiguration::currentPortChanged, &configuration, [&]() {
        QVERIFY(!configuration.isConnected());
    });
    // Writing the text by property causes no change of focus, so the edit is ended by calling the
    // panel's own function.
    QQmlProperty::write(panel, QStringLiteral("portField.text"), QStringLiteral("5690"));
    QMetaObject::invokeMethod(panel, "applyPort");
    QCOMPARE(configuration.currentPort(), 5690u);
    // One change means that the connection went down and was not brought up again by the panel.
    QCOMPARE(connection.count(), 1);
    QVERIFY(!configuration.isConnected());

    // The port change has ended the first connection, so a new one is needed to see the security
    // setting end it too.
    _connect();
    QMetaObject::invokeMethod(panel, "setSecurity", Q_ARG(QVariant, true));
    QVERIFY(!configuration.isConnected());
    QVERIFY(configuration.isOrvalinkSecurityActivated());
    // Removes the check connected above. It would otherwise run at port changes in later cases,
    // starting with the one that cleanup() makes.
    QObject::disconnect(&configuration, &NetworkConfiguration::currentPortChanged, &configuration, nullptr);
}


void TestMainHeader::vanishedDeviceIsClearedAndPanelOpens_data()
{
    QTest::addColumn<bool>("panelOpen");
    QTest::addColumn<int>("withinMs");
    // withinMs is the polling interval expected in each state: the device list is polled five
    // times as often while the panel is open.
    QTest::newRow("panel closed") << false << 5000;
    QTest::newRow("panel open") << true << 1000;
}


void TestMainHeader::vanishedDeviceIsClearedAndPanelOpens()
{
    QFETCH(bool, panelOpen);
    QFETCH(int, withinMs);
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    // Adds a made-up device beside "lo", so that one can vanish without touching the machine's
    // real network.
    qputenv("ORV_TEST_NET_DEVICES", "lo=127.0.0.1,veth9=10.9.9.9");
    configuration.updateAvailableNetworkDevices();
    configuration.setcurrentNetworkDevice(QStringLiteral("veth9"));
    // Set before the timer is restarted, because the panel's state decides the interval that the
    // restarted timer uses.
    _bar()->setProperty("configOpened", panelOpen);
    // The polling restarts so that its next tick is a whole interval away.
    QObject* timer = _find(QStringLiteral("devicePollingTimer"));
    QVERIFY(timer->property("running").toBool());
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(timer, "restart");
    // Shows that a device still in the list is kept. 200 ms is well below the shorter interval of
    // 1000 ms, so the first tick is still to come.
    s_mainHeaderSettle(200);
    QCOMPARE(configuration.currentNetworkDevice(), QStringLiteral("veth9"));

    // The tick that sees the device gone is the one a whole interval after the restart
    // (a coarse timer's, at most 5 % early): a busy machine may make it late.
    qputenv("ORV_TEST_NET_DEVICES", "lo=127.0.0.1");
    // The list is not updated by hand this time, so the device has to be noticed by the polling.
    // With the panel closed, the change may come from 4750 ms (95 % of 5000) after the restart,
    // and this wait lasts up to 7000 ms; with it open, the figures are 950 and 3000.
    QTRY_VERIFY_WITH_TIMEOUT(configuration.currentNetworkDevice().isEmpty(), withinMs + 2000);
    QVERIFY2(clock.elapsed() >= withinMs * 95 / 100, qPrintable(QString::number(clock.elapsed())));
    // Holds for both rows: a closed panel has been opened so that a device can be chosen, and an
    // open one stays open.
    QVERIFY(_configOpened());

    // No polling while connected.
    configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
    _connect();
    QVERIFY(!timer->property("running").toBool());
    _disconnect();
    QVERIFY(timer->property("running").toBool());
}


void TestMainHeader::editorsBadgeLeaderAndWarning()
{
    _connect();
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    Tarnel& tarnel = Tarnel::instance();
    QObject* information = _find(QStringLiteral("editorsInformation"));
    QObject* badge = _find(QStringLiteral("editorsBadge"));
    QObject* leader = _find(QStringLiteral("leaderImage"));
    QObject* warning = _find(QStringLiteral("noAnswerWarning"));

    // Alone: nothing about editors.
    QVERIFY(!information->property("visible").toBool());

    // Three peers and this editor itself make the 4 that the badge and its tooltip show.
    bus.settarnelsPeerId({QStringLiteral("peer-a"), QStringLiteral("peer-b"), QStringLiteral("peer-c")});
    tarnel.setelectionResult(ElectionResult::LOST);
    QVERIFY(information->property("visible").toBool());
    QCOMPARE(_find(QStringLiteral("editorsBadgeText"))->property("text").toString(), QStringLiteral("4"));
    QCOMPARE(badge->property("tooltipText").toString(), QStringLiteral("4 tarnels detected"));
    QCOMPARE(s_mainHeaderTooltip(badge)->property("text").toString(), QStringLiteral("4 tarnels detected"));
    QVERIFY(!leader->property("visible").toBool());

    // A Ctrl+Shift double click while LOST forces the leadership; a plain one does nothing.
    QSignalSpy results(&bus, &OrvalinkInterface::receivedElectionResult);
    // The double click goes to a position in the window, so the badge is needed as an item that
    // can be mapped to the scene.
    auto* badgeItem = qobject_cast<QQuickItem*>(badge);
    QTest::mouseDClick(_window, Qt::LeftButton, Qt::NoModifier, s_mainHeaderCentre(badgeItem));
    s_mainHeaderSettle(200);
    // Nothing can be awaited for an event that must not come, hence the fixed pause before
    // counting.
    QCOMPARE(results.count(), 0);
    QTest::mouseDClick(_window, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, s_mainHeaderCentre(badgeItem));
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, TST_MAINHEADER_TIMEOUT_MS);
    // The gesture acts through the bus, which announces a won election as if it had been decided
    // there. The first argument of the recorded signal is the result.
    QCOMPARE(results.constFirst().constFirst().value<ElectionResult::Value>(), ElectionResult::WON);

    // Set on the controller directly, so that the display is checked for this result on its own,
    // whatever the gesture has led to.
    tarnel.setelectionResult(ElectionResult::WON);
    QVERIFY(leader->property("visible").toBool());
    QCOMPARE(leader->property("source").toUrl(), QUrl(QStringLiteral("qrc:/resources/images/header/icon_master.svg")));
    // Status 1 is Image.Ready: the picture was found and loaded. A wrong resource path would leave
    // the source as expected and show up in the status alone.
    QCOMPARE(leader->property("status").toInt(), 1);
    QCOMPARE(badge->property("tooltipText").toString(), QStringLiteral("4 tarnels detected\nWe are leader"));
    // Once leader, the gesture does nothing more.
    results.clear();
    QTest::mouseDClick(_window, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, s_mainHeaderCentre(badgeItem));
    s_mainHeaderSettle(200);
    QCOMPARE(results.count(), 0);

    tarnel.setelectionResult(ElectionResult::NO_ANSWER);
    QVERIFY(!leader->property("visible").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(warning->property("visible").toBool(), TST_MAINHEADER_TIMEOUT_MS);
    QCOMPARE(warning->property("status").toInt(), 1);
    QCOMPARE(s_mainHeaderTooltip(warning)->property("text").toString(), QStringLiteral("Bad status, please reconnect."));

    // Disconnected: the editors are forgotten and the warning fades out.
    _disconnect();
    QVERIFY(!information->property("visible").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!warning->property("visible").toBool(), TST_MAINHEADER_TIMEOUT_MS);
    // The result is kept by the controller, which outlives this case, and cleanup() does not touch
    // it.
    tarnel.setelectionResult(ElectionResult::NONE);
}


// With nothing in the view there is nothing to ask, so the switch acts at once. The panel is
// opened before each toggle to show that connecting and disconnecting both close it.
void TestMainHeader::connectionSwitchWithEmptyView()
{
    _createNewSystem();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    auto* connectionSwitch = _item(QStringLiteral("connectionSwitch"));
    _bar()->setProperty("configOpened", true);
    _click(connectionSwitch);
    QTRY_VERIFY_WITH_TIMEOUT(configuration.isConnected(), TST_MAINHEADER_TIMEOUT_MS);
    QVERIFY(connectionSwitch->property("checked").toBool());
    QVERIFY(!_configOpened());
    QVERIFY(!_item(QStringLiteral("connectLabel"))->isVisible());
    QVERIFY(!_find(QStringLiteral("connectWithCurrentSystemPopup"))->property("visible").toBool());

    _bar()->setProperty("configOpened", true);
    _click(connectionSwitch);
    QTRY_VERIFY_WITH_TIMEOUT(!configuration.isConnected(), TST_MAINHEADER_TIMEOUT_MS);
    QVERIFY(!connectionSwitch->property("checked").toBool());
    QVERIFY(!_configOpened());
}


void TestMainHeader::connectionSwitchAsksWithNonEmptyView_data()
{
    QTest::addColumn<QString>("button");
    // Says whether a connection must exist after the button was chosen. For the new system it is
    // false because that row does not check the connection at all.
    QTest::addColumn<bool>("connects");
    QTest::addColumn<bool>("newSystem");
    QTest::newRow("connect this system") << QStringLiteral("connectButton") << true << false;
    QTest::newRow("cancel") << QStringLiteral("cancelButton") << false << false;
    // The connection that follows the new system is the controller's: only the new system is checked here.
    QTest::newRow("use a new system") << QStringLiteral("useNewSystemButton") << false << true;
}


void TestMainHeader::connectionSwitchAsksWithNonEmptyView()
{
    QFETCH(QString, button);
    QFETCH(bool, connects);
    QFETCH(bool, newSystem);
    _openExample();
    // Guarded: the new system may be made at the address the example's document held.
    const QPointer<SystemDocument> example = SystemDocumentHandler::instance().document();
    QVERIFY(example);
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    auto* connectionSwitch = _item(QStringLiteral("connectionSwitch"));
    QObject* popup = _find(QStringLiteral("connectWithCurrentSystemPopup"));

    // As the switch does when toggled (the user's toggle checks it first).
    connectionSwitch->setProperty("checked", true);
    QMetaObject::invokeMethod(_find(QStringLiteral("mainHeaderBar")), "connectToggleFlicked", Q_ARG(bool, true));
    QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), TST_MAINHEADER_TIMEOUT_MS);
    // The question has to come before the connection: while the popup is open, nothing may be
    // connected yet.
    QVERIFY(!configuration.isConnected());
    QMetaObject::invokeMethod(AppWindowObjects::find(popup, button), "clicked");
    QTRY_VERIFY_WITH_TIMEOUT(!popup->property("visible").toBool(), TST_MAINHEADER_TIMEOUT_MS);
    // A wanted connection can be awaited. For the others, the pause gives an unwanted one the time
    // to appear before the checks below.
    if (connects)
        QTRY_VERIFY_WITH_TIMEOUT(configuration.isConnected(), TST_MAINHEADER_TIMEOUT_MS);
    else
        s_mainHeaderSettle(300);
    if (!newSystem) {
        QCOMPARE(configuration.isConnected(), connects);
        // After a cancel the switch has to go back to off, although it was set to checked above;
        // it shows the real connection and not the wish.
        QCOMPARE(connectionSwitch->property("checked").toBool(), connects);
    }
    if (newSystem) {
        // The opened example may hold unsaved changes: they are discarded at the prompt.
        QObject* prompt = _find(QStringLiteral("contentSaveChangesPopup"));
        // Both parts are needed: the old document must be gone and a new one in place, as the
        // handler may hold none in between.
        const auto replaced = [&example]() {
            return example.isNull() && (SystemDocumentHandler::instance().document() != nullptr);
        };
        // Depending on unsaved changes, either the prompt opens or the document is replaced at
        // once, so whichever comes first ends the wait. The result can be ignored, because the
        // replacement is verified below in either case.
        s_mainHeaderWaitFor([&]() { return prompt->property("opened").toBool() || replaced(); });
        if (prompt->property("opened").toBool())
            QMetaObject::invokeMethod(prompt, "discarded");
        QTRY_VERIFY_WITH_TIMEOUT(replaced(), TST_MAINHEADER_TIMEOUT_MS);
    }
    else {
        QVERIFY(example);
        QCOMPARE(SystemDocumentHandler::instance().document(), example.data());
    }
}


void TestMainHeader::connectionFailureSwitchesOffAndOpensPanel()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    auto* connectionSwitch = _item(QStringLiteral("connectionSwitch"));
    QObject* popup = _find(QStringLiteral("connectionFailedPopup"));
    // As a switch the user has just turned on, before the connection attempt failed.
    connectionSwitch->setProperty("checked", true);
    // Emits the signal of a failed connection without trying one, so the case needs no network
    // fault. The order after it is fixed: the switch goes off at once, the popup opens, and the
    // panel follows when the popup is accepted.
    Q_EMIT configuration.orvConnectionFailed();
    QVERIFY(!connectionSwitch->property("checked").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), TST_MAINHEADER_TIMEOUT_MS);
    QVERIFY(!_configOpened());
    QMetaObject::invokeMethod(popup, "accepted");
    QVERIFY(_configOpened());
    // The switch follows the connection again.
    _connect();
    // The property was written from outside at the start, so this makes sure that a real
    // connection still turns the switch on.
    QVERIFY(connectionSwitch->property("checked").toBool());
}


void TestMainHeader::extensionsMenuAndShortcuts()
{
    QObject* menu = _find(QStringLiteral("extensionsMenu"));
    QMetaObject::invokeMethod(_find(QStringLiteral("extensionsButton")), "clicked");
    QTRY_VERIFY_WITH_TIMEOUT(menu->property("opened").toBool(), TST_MAINHEADER_TIMEOUT_MS);
    QList<QQuickItem*> entries = s_mainHeaderFindItems(menu, QStringLiteral("extensionMenuEntry"));
    QStringList labels;
    for (QQuickItem* entry : entries)
        labels.append(entry->property("text").toString());
    // The list must match exactly, so an extension that is not meant for the menu, such as the
    // library that the last case finds among the same plug-ins, would fail here.
    QCOMPARE(labels, (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta")}));
    QVERIFY(!AppWindowObjects::find(menu, QStringLiteral("noExtensionText"))->property("visible").toBool());

    QMetaObject::invokeMethod(entries.at(1), "clicked");
    // The extension has recorded its own uuid, which proves that the second entry is tied to the
    // second plug-in and not just labelled like it.
    QTRY_COMPARE_WITH_TIMEOUT(s_mainHeaderOpenedExtensions(), QStringList{QStringLiteral("tst.header.beta")},
                              TST_MAINHEADER_TIMEOUT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(!menu->property("visible").toBool(), TST_MAINHEADER_TIMEOUT_MS);


    // Alpha's shortcut item sits in the sub-header with its plug-in, and opens it.
    QList<QQuickItem*> shortcuts = s_mainHeaderFindItems(_find(QStringLiteral("subHeaderBar")),
                                                         QStringLiteral("headerTestShortcut"));
    // Beta is in the menu but brings no shortcut item, so one item is expected from two
    // extensions.
    QCOMPARE(shortcuts.size(), 1);
    auto* plugin = shortcuts.at(0)->property("tarnelExtensionPlugin").value<AbstractTarnelModulePlugin*>();
    QVERIFY(plugin);
    QCOMPARE(plugin->uuid(), QStringLiteral("tst.header.alpha"));
    auto* button = qobject_cast<QQuickItem*>(AppWindowObjects::find(shortcuts.at(0), QStringLiteral("extensionShortcutButton")));
    QCOMPARE(button->property("tooltipText").toString(), QStringLiteral("Open Alpha"));
    QMetaObject::invokeMethod(button, "clicked");
    // The list goes on from the menu's entry: beta first, then alpha, each once.
    QTRY_COMPARE_WITH_TIMEOUT(s_mainHeaderOpenedExtensions(),
                              (QStringList{QStringLiteral("tst.header.beta"), QStringLiteral("tst.header.alpha")}),
                              TST_MAINHEADER_TIMEOUT_MS);
    // The tooltip is hidden at the click.
    QVERIFY(!button->property("tooltipVisible").toBool());
}


void TestMainHeader::extensionShortcutWithoutPlugin()
{
    // Shows a shortcut item that has been given no plug-in. It must still load, offer a general
    // tooltip and bear a click.
    QQmlComponent component(_engine.get(), QUrl(QStringLiteral("qrc:/tst_mainheader/BareShortcut.qml")));
    // Declared after the component and therefore destroyed before it. setParentItem below places
    // the item in the window but hands over no ownership, so this pointer deletes the item at the
    // end of the case and takes it out of the window.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto* shortcut = qobject_cast<QQuickItem*>(object.get());
    shortcut->setParentItem(_window->contentItem());
    shortcut->setPosition(QPointF(200, 400));
    // Puts the item above everything else in the window's content.
    shortcut->setZ(1000000);
    auto* button = qobject_cast<QQuickItem*>(AppWindowObjects::find(shortcut, QStringLiteral("extensionShortcutButton")));
    // There is no label to add, so the text stays at the bare verb, unlike the "Open Alpha" of the
    // case before.
    QCOMPARE(button->property("tooltipText").toString(), QStringLiteral("Open"));
    QMetaObject::invokeMethod(button, "clicked");
    s_mainHeaderSettle(200);
    // Opening needs a plug-in, so the click must leave the record empty that init() has cleared.
    QVERIFY(s_mainHeaderOpenedExtensions().isEmpty());
    // Collapsed, it is as wide as its button; expanded, its content widens it.
    QCOMPARE(shortcut->implicitWidth(), button->width());
}


void TestMainHeader::libraryButtonOpensThePrimaryLibrary()
{
    // Searched by uuid, which does not change with the language or the label. The library is the
    // program's own extension and not one of the test's plug-ins.
    AbstractTarnelModulePlugin* library = nullptr;
    for (AbstractTarnelModulePlugin* plugin : PluginManager::instance().extensionPluginsAsReference()) {
        if (plugin->uuid() == QStringLiteral("com.orvalink.tarnel.extension.library"))
            library = plugin;
    }
    QVERIFY(library);
    // Starting from no instance makes the counts below unambiguous.
    QCOMPARE(library->instances()->rowCount(), 0);
    QMetaObject::invokeMethod(_find(QStringLiteral("libraryButton")), "clicked");
    QTRY_COMPARE_WITH_TIMEOUT(library->instances()->rowCount(), 1, TST_MAINHEADER_TIMEOUT_MS);
    // Again: the primary instance is raised, not a second one opened.
    QMetaObject::invokeMethod(_find(QStringLiteral("libraryButton")), "clicked");
    s_mainHeaderSettle(200);
    // Read after a pause and not awaited, since the count was already 1 before the second click
    // and a second instance might come late.
    QCOMPARE(library->instances()->rowCount(), 1);
    library->clear();
    QVERIFY(s_mainHeaderOpenedExtensions().isEmpty());
}


int main(int argc, char** argv)
{
    // Made first, since the names below and the window system belong to the application. The test
    // object is declared later and so destroyed earlier, with the application still there.
    TarnelApplication application(argc, argv);
    // Set before the test runs, because QSettings derives its default location from these names;
    // the settings are first used in initTestCase(). Names set later would leave the first reads
    // and writes in another place.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvalink Tarnel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.0-233"));
    TestMainHeader test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainheader.moc"
