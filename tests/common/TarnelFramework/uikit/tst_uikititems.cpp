// QML helper items, the UI settings, the file dialog wrapper and the widgets message box.

#include <QApplication>
#include <functional>
#include <memory>
#include <QFileDialog>
#include <QDirIterator>
#include <QFontDatabase>
#include <QLineEdit>
#include <QImageReader>
#include <QRegularExpression>
#include <QMessageBox>
#include <QPushButton>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/ui/misc/filedialogsystem.h>
#include <TarnelFramework/ui/misc/uisettings.h>
#include <TarnelFramework/ui/quickitems/collapsiblecolumn.h>
#include <TarnelFramework/ui/quickitems/customdoublevalidator.h>
#include <TarnelFramework/ui/quickitems/customfocusscope.h>
#include <TarnelFramework/ui/quickitems/detectinnerpressarea.h>
#include <TarnelFramework/ui/quickitems/keyboardtracker.h>
#include <TarnelFramework/ui/quickitems/mousetracker.h>
#include <TarnelFramework/ui/quickitems/pressarea.h>
#include <TarnelFramework/ui/quickitems/qmlfontstyleslistmodel.h>
#include <TarnelFramework/ui/quickitems/throttle.h>
#include <TarnelFramework/ui/qwidgets/tarnelmessagebox.h>
#include <ZqCommon/zqcommon.h>

namespace {

// Answers the modal dialog that a call is about to open, from inside the
// dialog's own event loop. A busy machine may show the dialog late, or the
// dialog may ignore an answer while it still reads its folder: so the answer
// is tried again until the dialog has closed, and after a few seconds every
// open dialog is rejected, so that a test can never hang on one.
class ModalAnswerer : public QObject
{
public:
    // act returns true once it has answered the given modal widget.
    explicit ModalAnswerer(std::function<bool(QWidget*)> act)
        : _act(std::move(act))
    {
        // The class has no Q_OBJECT macro. A connect through member function pointers needs none,
        // since QObject itself provides the receiver side.
        connect(&_timer, &QTimer::timeout, this, &ModalAnswerer::_poll);
        // The timer runs from construction, so an instance has to exist before the blocking call
        // that opens the dialog. It then fires inside the dialog's nested event loop, and
        // destroying the instance stops it.
        _timer.start(20);
    }

private:
    void _poll()
    {
        // One tick is about 20 ms; the pauses below are counted in ticks.
        ++_ticks;
        QWidget* modal = QApplication::activeModalWidget();
        // After an accepted answer the same or a following dialog is left alone for 10 ticks,
        // about 200 ms, so that it has time to close. An act that returned false leaves
        // _answeredAt as it was and is asked again at the next tick.
        if (modal && modal->isVisible() && (_ticks - _answeredAt) >= 10) {
            if (_act(modal)) {
                _answeredAt = _ticks;
            }
        }
        // 250 ticks of 20 ms are about five seconds. From then on each tick rejects the visible
        // dialogs again, which also ends a dialog that opens after the limit; the test then fails
        // on its own comparisons instead of blocking.
        if (_ticks > 250) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                    dialog->reject();
            }
        }
    }

    std::function<bool(QWidget*)> _act;
    QTimer _timer;
    int _ticks = 0;
    // Starting at -10 lets the very first tick answer: 1 - (-10) is 11, which passes the pause of
    // 10.
    int _answeredAt = -10;
};

} // namespace

// Qt Test runs the private slots as test functions, in the order of their declaration. The QML
// tests build their scene through showWindow(), the others create the C++ object directly, and the
// two dialog tests put a ModalAnswerer around a blocking call. The settings and the registered QML
// types are process-wide, so initTestCase() prepares them once for all tests.
class TestUiKitItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // Qt Test pairs this slot with collapsibleColumnLayout() by the _data suffix and runs that
    // test once per row; renaming one means renaming both.
    void collapsibleColumnLayout_data();
    void collapsibleColumnLayout();
    void collapsibleColumnClampsItsProperties();
    void pressAreaLetsThePressThrough();
    void detectInnerPressAreaAcceptsInTheInnermostArea();
    void keyboardTrackerKeepsSpaceForTextInputs();
    void mouseTrackerFollowsThePointer();
    void customFocusScopeReportsMovesOnly();
    void throttleMergesBursts();
    void throttleDeliversEarlyCallsAtCompletion();
    void customDoubleValidatorAcceptsAComma();
    void fontStylesListModelFindsStylesByKind();
    void uiSettingsMirrorTheStoredSettings();
    void fileDialogReportsTheChoice();
    void messageBoxReturnsTheClickedButton();
    void everyQrcUrlOfTheQmlOpens();

private:
    // Returns null when the QML fails to load, its root is not a window or the window is not
    // exposed in time. Callers have to check the result before using it.
    std::unique_ptr<QQuickWindow> showWindow(const QByteArray& qml);
    // Shared by the windows of all tests. Each window is a local of its test, so it is gone before
    // the engine is destroyed with this object.
    QQmlEngine _engine;
};

// Qt Test calls this once before the first test. The test mode and the application names are
// global state that storage paths can depend on, so they are set ahead of the first use of the
// settings here; clear() then gives the tests a known starting point.
void TestUiKitItems::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_uikititems"));
    TarnelSettings::instance().clear();

    // The module name and version have to match the import line that showWindow() puts before each
    // scene.
    const char* uri = "OrvalinkTarnel.UI";
    qmlRegisterType<CollapsibleColumn>(uri, 1, 0, "CollapsibleColumn");
    qmlRegisterType<PressArea>(uri, 1, 0, "PressArea");
    qmlRegisterType<DetectInnerPressArea>(uri, 1, 0, "DetectInnerPressArea");
    qmlRegisterType<KeyboardTracker>(uri, 1, 0, "KeyboardTracker");
    qmlRegisterType<MouseTracker>(uri, 1, 0, "MouseTracker");
    qmlRegisterType<CustomFocusScope>(uri, 1, 0, "CustomFocusScope");
    qmlRegisterType<Throttle>(uri, 1, 0, "Throttle");
    qmlRegisterType<CustomDoubleValidator>(uri, 1, 0, "CustomDoubleValidator");
    // The QML name differs from the C++ class name here, so QML has to use FontStylesListModel.
    qmlRegisterType<QmlFontStylesListModel>(uri, 1, 0, "FontStylesListModel");
}

std::unique_ptr<QQuickWindow> TestUiKitItems::showWindow(const QByteArray& qml)
{
    QQmlComponent component(&_engine);
    // The imports are prepended so that a scene holds only its Window. They take up three lines,
    // which the line numbers in component.errors() include. The component is created below without
    // waiting for a ready state, so a scene must not depend on anything loaded over the network.
    component.setData("import QtQuick\nimport QtQuick.Window\nimport OrvalinkTarnel.UI 1.0\n" + qml,
                      QUrl(QStringLiteral("file:///tst_uikititems/Window.qml")));
    // The caller of create() owns the object, hence the unique_ptr. The cast yields null both for
    // a failed component and for a root that is not a window; in the second case the error list
    // printed below is empty.
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    if (!window) {
        qWarning() << component.errors();
        return window;
    }
    window->show();
    // Key events reach the focused item through the active window, which the keyboard test relies
    // on.
    window->requestActivate();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        // Turns a window that was not exposed in time into the same null result as a load error,
        // so callers need a single check.
        window.reset();
    }
    return window;
}

// The visible children are 10, 20 and 30 high with a spacing of 5. Expanded, they start at 0, 10 +
// 5 = 15 and 15 + 20 + 5 = 40, and the column ends at 40 + 30 = 70. The value scales the offsets
// but not the children: at 0.5 the last one starts at 20 and ends at 50, and at 0 all start at 0
// and the last one's 30 remains.
void TestUiKitItems::collapsibleColumnLayout_data()
{
    QTest::addColumn<double>("value");
    // Holds the positions of the three visible children only, so its indexes do not match those of
    // childItems(). QFETCH needs the same names and types as these columns.
    QTest::addColumn<QList<double>>("ys");
    QTest::addColumn<double>("implicitHeight");
    QTest::newRow("expanded") << 1.0 << QList<double>{0, 15, 40} << 70.0;
    QTest::newRow("half") << 0.5 << QList<double>{0, 7.5, 20} << 50.0;
    QTest::newRow("collapsed") << 0.0 << QList<double>{0, 0, 0} << 30.0;
}

void TestUiKitItems::collapsibleColumnLayout()
{
    QFETCH(double, value);
    QFETCH(QList<double>, ys);
    QFETCH(double, implicitHeight);

    auto window = showWindow(R"(
Window {
    width: 100; height: 200
    property alias column: column
    CollapsibleColumn {
        id: column
        spacing: 5
        Item { width: 10; height: 10 }
        Item { width: 10; height: 4; visible: false }
        Item { width: 10; height: 20 }
        Item { width: 10; height: 30 }
    }
}
)");
    QVERIFY(window);
    auto* column = window->property("column").value<CollapsibleColumn*>();
    QVERIFY(column);
    column->setvalue(value);
    // Retrying makes the test independent of whether the column lays out at once or in a later
    // event. Once the height has settled, the positions are compared directly.
    QTRY_COMPARE(column->implicitHeight(), implicitHeight);
    // childItems() keeps the order of declaration, so index 1 is the hidden item and the visible
    // ones are 0, 2 and 3.
    const QList<QQuickItem*> children = column->childItems();
    QCOMPARE(children.at(0)->y(), ys.at(0));
    QCOMPARE(children.at(2)->y(), ys.at(1));
    QCOMPARE(children.at(3)->y(), ys.at(2));

    // The invisible child is skipped, and joins the layout once it shows.
    if (value > 0.9) {
        children.at(1)->setVisible(true);
        // With the 4 high child included the starts are 0, 15, 15 + 4 + 5 = 24 and 24 + 20 + 5 =
        // 49, and the column ends at 49 + 30 = 79.
        QTRY_COMPARE(column->implicitHeight(), 79.0);
        QCOMPARE(children.at(1)->y(), 15.0);
        QCOMPARE(children.at(3)->y(), 49.0);
    }
}

void TestUiKitItems::collapsibleColumnClampsItsProperties()
{
    CollapsibleColumn column;
    QSignalSpy valueChanged(&column, &CollapsibleColumn::valueChanged);
    column.setvalue(-3);
    QCOMPARE(column.value(), 0.0);
    column.setvalue(7);
    QCOMPARE(column.value(), 1.0);
    // NaN compares false with everything, so a plain range check would let it through; it has to
    // end up as 0.
    column.setvalue(std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(column.value(), 0.0);
    column.setvalue(0.0);
    // Four calls, three signals: the last one sets the 0 that NaN already produced. The count also
    // requires the initial value to differ from 0, as the clamped -3 has to register as a change.
    QCOMPARE(valueChanged.count(), 3);
    column.setspacing(-1);
    QCOMPARE(column.spacing(), 0.0);
}

// The PressArea is declared last and so lies on top of the MouseArea and sees the press first. It
// has to report the press and still leave it to the item below, or the click would be lost. The
// Shift modifier must not hinder either of them.
void TestUiKitItems::pressAreaLetsThePressThrough()
{
    auto window = showWindow(R"(
Window {
    width: 100; height: 100
    property int clicks: 0
    property var order: []
    MouseArea { anchors.fill: parent; onPressed: order.push("button"); onClicked: clicks++ }
    PressArea { anchors.fill: parent; onPressed: order.push("area") }
}
)");
    QVERIFY(window);
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 50));
    QCOMPARE(window->property("clicks").toInt(), 1);
    QCOMPARE(window->property("order").toStringList(), (QStringList{"area", "button"}));
}

void TestUiKitItems::detectInnerPressAreaAcceptsInTheInnermostArea()
{
    auto window = showWindow(R"(
Window {
    width: 200; height: 200
    property var log: []
    DetectInnerPressArea {
        anchors.fill: parent
        onInnerPressDetected: log.push("outer detected")
        onInnerPressAccepted: log.push("outer accepted")
        DetectInnerPressArea {
            x: 100; width: 100; height: 100
            onInnerPressDetected: log.push("inner detected")
            onInnerPressAccepted: log.push("inner accepted")
            MouseArea { width: 50; height: 50 }
        }
    }
}
)");
    QVERIFY(window);
    // The inner area covers x 100 to 200 and y 0 to 100, and its MouseArea the first 50 by 50 of
    // that. The point (120, 20) therefore hits all three items.
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 20));
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 20));
    // Acceptance comes after the press has been dispatched.
    QTRY_COMPARE(window->property("log").toStringList().size(), 3);
    QStringList log = window->property("log").toStringList();
    // The order in which the two areas detect the press is left open; each must do so exactly once
    // before the acceptance.
    QCOMPARE(log.mid(0, 2).count(QStringLiteral("outer detected")), 1);
    QCOMPARE(log.mid(0, 2).count(QStringLiteral("inner detected")), 1);
    QCOMPARE(log.at(2), QStringLiteral("inner accepted"));
    // Gives a wrong, late "outer accepted" the time to arrive before the size is checked again.
    QTest::qWait(20);
    QCOMPARE(window->property("log").toStringList().size(), 3);

    // An empty spot of the outer area: only the outer area, both signals.
    window->setProperty("log", QVariantList());
    // With x below 100 and y above 100 this point lies outside the inner area.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 150));
    QTest::qWait(20);
    QCOMPARE(window->property("log").toStringList(), (QStringList{"outer detected", "outer accepted"}));
}

void TestUiKitItems::keyboardTrackerKeepsSpaceForTextInputs()
{
    auto window = showWindow(R"(
Window {
    width: 100; height: 100
    property alias tracker: tracker
    property alias input: input
    property alias canvas: canvas
    KeyboardTracker { id: tracker }
    TextInput { id: input; width: 50; height: 20 }
    Item { id: canvas; y: 50; width: 50; height: 50 }
}
)");
    QVERIFY(window);
    auto* tracker = window->property("tracker").value<KeyboardTracker*>();
    auto* input = window->property("input").value<QQuickItem*>();
    auto* canvas = window->property("canvas").value<QQuickItem*>();

    // A text input with focus needs the space key for typing, so the tracker must not report it as
    // held.
    input->forceActiveFocus();
    QTest::keyPress(window.get(), Qt::Key_Space);
    QVERIFY(!tracker->spacePressed());
    QTest::keyRelease(window.get(), Qt::Key_Space);

    canvas->forceActiveFocus();
    // Space together with Shift does not count as pressed either, even on an item that takes no
    // text.
    QTest::keyPress(window.get(), Qt::Key_Space, Qt::ShiftModifier);
    QVERIFY(!tracker->spacePressed());
    QTest::keyPress(window.get(), Qt::Key_Space);
    QVERIFY(tracker->spacePressed());
    // The modifier matters for the press only. If a release with Shift held were ignored, the
    // tracker would stay in the pressed state.
    QTest::keyRelease(window.get(), Qt::Key_Space, Qt::ShiftModifier);
    QVERIFY(!tracker->spacePressed());
}

// The tracker is declared without a size, yet has to follow the pointer over the whole window and
// report scene coordinates.
void TestUiKitItems::mouseTrackerFollowsThePointer()
{
    auto window = showWindow(R"(
Window {
    width: 100; height: 100
    property alias tracker: tracker
    MouseTracker { id: tracker }
}
)");
    QVERIFY(window);
    auto* tracker = window->property("tracker").value<MouseTracker*>();
    QTest::mouseMove(window.get(), QPoint(30, 40));
    QTRY_VERIFY(tracker->containsMouse());
    QCOMPARE(tracker->scenePosition(), QPointF(30, 40));

    // A left click must leave the right button state alone; that state lasts just from the right
    // press to its release.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    QVERIFY(!tracker->rightClickPressed());
    QTest::mousePress(window.get(), Qt::RightButton, Qt::NoModifier, QPoint(30, 40));
    QVERIFY(tracker->rightClickPressed());
    QTest::mouseRelease(window.get(), Qt::RightButton, Qt::NoModifier, QPoint(30, 40));
    QVERIFY(!tracker->rightClickPressed());

    // The leave event is sent by hand, because moving the simulated pointer inside the window
    // would not produce one.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window.get(), &leave);
    QVERIFY(!tracker->containsMouse());
}

void TestUiKitItems::customFocusScopeReportsMovesOnly()
{
    CustomFocusScope scope;
    QSignalSpy moved(&scope, &CustomFocusScope::positionChanged);
    // A change of size alters the geometry too, but must not be reported as a move.
    scope.setWidth(30);
    QCOMPARE(moved.count(), 0);
    scope.setX(4);
    QCOMPARE(moved.count(), 1);
}

void TestUiKitItems::throttleMergesBursts()
{
    Throttle throttle;
    // In QML the engine makes these two calls; an object created in C++ needs them made by hand
    // before it counts as complete.
    throttle.classBegin();
    throttle.componentComplete();
    throttle.setdelay(40);
    QSignalSpy triggered(&throttle, &Throttle::triggered);

    // The first call of a burst is delivered at once, the rest merged into one at the end.
    throttle.throttle();
    throttle.throttle();
    throttle.throttle();
    // No event loop has run since the calls, so the delayed delivery cannot have happened yet,
    // however slow the machine is.
    QCOMPARE(triggered.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(triggered.count(), 2, 2000);
    // Nothing pending: the window ends quietly.
    QTest::qWait(100);
    QCOMPARE(triggered.count(), 2);
}

void TestUiKitItems::throttleDeliversEarlyCallsAtCompletion()
{
    Throttle throttle;
    QSignalSpy triggered(&throttle, &Throttle::triggered);
    throttle.classBegin();
    throttle.throttle();
    throttle.throttle();
    // Calls made while the object is still being set up are held back, since its properties may
    // not have their final values. Completion then delivers the two of them as one.
    QCOMPARE(triggered.count(), 0);
    throttle.componentComplete();
    QCOMPARE(triggered.count(), 1);
    throttle.setdelay(-5);
    QCOMPARE(throttle.delay(), 0);
}

void TestUiKitItems::customDoubleValidatorAcceptsAComma()
{
    CustomDoubleValidator validator;
    validator.setLocale(QLocale::c());
    QString text = QStringLiteral("3,14");
    // The cursor position after the fourth character, at the end of "3,14".
    int position = 4;
    // The C locale uses a dot as decimal separator. validate() takes the text by reference and
    // rewrites it to "3.14", which is how the comma becomes acceptable.
    QCOMPARE(validator.validate(text, position), QValidator::Acceptable);
    QCOMPARE(text, QStringLiteral("3.14"));

    QSignalSpy changed(&validator, &QValidator::changed);
    validator.setreplaceCommaByDot(false);
    // Input fields listen to this signal to validate their text again, so a switch of the rule has
    // to emit it.
    QCOMPARE(changed.count(), 1);
    text = QStringLiteral("3,14");
    QVERIFY(validator.validate(text, position) != QValidator::Acceptable);
    QCOMPARE(text, QStringLiteral("3,14"));
}

void TestUiKitItems::fontStylesListModelFindsStylesByKind()
{
    for (const char* file : {"Regular", "Italic", "Bold"}) {
        // addApplicationFont() returns -1 on failure. Loading the fonts from resources keeps the
        // test independent of the fonts installed on the machine.
        QVERIFY(QFontDatabase::addApplicationFont(
                    QStringLiteral(":/resources/fonts/jetbrainsmono/JetBrainsMono-%1.ttf").arg(QLatin1String(file)))
                >= 0);
    }
    QmlFontStylesListModel model;
    QSignalSpy familyChanged(&model, &QmlFontStylesListModel::fontFamilyChanged);
    model.setfontFamily(QStringLiteral("JetBrains Mono"));
    QCOMPARE(familyChanged.count(), 1);
    const QStringList styles = model.stringList();
    // Without these styles indexOf() would give -1 on both sides of the comparisons below, which
    // would then prove nothing.
    QVERIFY2(styles.contains(QStringLiteral("Italic")) && styles.contains(QStringLiteral("Regular")),
             qPrintable(styles.join(',')));

    // The expected index is looked up in the list itself, so the order of the styles is free.
    // Matching ignores case, "normal" stands for Regular and "oblique" for Italic.
    QCOMPARE(model.indexOf(QStringLiteral("regular")), styles.indexOf(QStringLiteral("Regular")));
    QCOMPARE(model.indexOf(QStringLiteral("normal")), styles.indexOf(QStringLiteral("Regular")));
    QCOMPARE(model.indexOf(QStringLiteral("OBLIQUE")), styles.indexOf(QStringLiteral("Italic")));
    QCOMPARE(model.indexOf(QStringLiteral("bold")), styles.indexOf(QStringLiteral("Bold")));
    // The type has to be spelled out, as QCOMPARE needs both sides to have the same type.
    QCOMPARE(model.indexOf(QStringLiteral("Black")), qsizetype(-1));
    QCOMPARE(model.indexOf(QString()), qsizetype(-1));

    model.setfontFamily(QStringLiteral("No such family"));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.indexOf(QStringLiteral("Regular")), qsizetype(-1));
}

void TestUiKitItems::uiSettingsMirrorTheStoredSettings()
{
    TarnelSettings& settings = TarnelSettings::instance();
    UISettings& ui = UISettings::instance();
    QCOMPARE(ui.theme(), settings.theme());
    // Relies on the settings having been cleared in initTestCase().
    QVERIFY(!ui.antialiasing());

    QSignalSpy themeChanged(&ui, &UISettings::themeChanged);
    // Picks the theme that is not in use, so that the call below is a real change whatever the
    // default is.
    const ApplicationTheme::Value other =
        (settings.theme() == ApplicationTheme::DARK) ? ApplicationTheme::LIGHT : ApplicationTheme::DARK;
    settings.settheme(other);
    QCOMPARE(ui.theme(), other);
    settings.settheme(other);
    // The second call with the same theme must not signal again.
    QCOMPARE(themeChanged.count(), 1);

    QSignalSpy dirChanged(&ui, &UISettings::lastImagesDirPathUsedChanged);
    // The other direction: a value set on the UI object has to reach the stored settings, and
    // repeating it must not signal twice.
    ui.setlastImagesDirPathUsed(QStringLiteral("/tmp/images"));
    QCOMPARE(settings.lastImagesDirPathUsed(), QStringLiteral("/tmp/images"));
    QCOMPARE(ui.lastImagesDirPathUsed(), QStringLiteral("/tmp/images"));
    ui.setlastImagesDirPathUsed(QStringLiteral("/tmp/images"));
    QCOMPARE(dirChanged.count(), 1);
}

void TestUiKitItems::fileDialogReportsTheChoice()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("picture.png")));
    // Opening for writing creates the file on disk, which the dialog's existing-file mode
    // requires.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    FileDialogSystem dialogSystem;
    dialogSystem.settitle(QStringLiteral("Pick"));
    dialogSystem.setdefaultDirectory(dir.path());
    dialogSystem.setfilter(QStringLiteral("Images (*.png)"));
    QSignalSpy chosen(&dialogSystem, &FileDialogSystem::urlChosen);
    QSignalSpy cancelled(&dialogSystem, &FileDialogSystem::cancel);

    // The dialog runs its own event loop: it is answered from a timer.
    QString seenFilter;
    QFileDialog::FileMode seenMode = QFileDialog::AnyFile;
    // Builds an answerer that either picks the file or cancels. The locals are captured by
    // reference and outlive each driver; accept is copied, because it is a parameter of this
    // lambda and is gone once the lambda returns.
    auto answerer = [&](bool accept) {
        return std::make_unique<ModalAnswerer>([&, accept](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog)
                return false;
            // Recorded while the dialog is open, since these are the settings the wrapper gave it.
            seenFilter = dialog->nameFilters().join(';');
            seenMode = dialog->fileMode();
            if (accept) {
                // selectFile() leaves the file-name field alone while it has the
                // keyboard focus, which it gets as soon as the dialog's window is
                // activated (early or late, depending on the machine's load): so
                // the name is typed into the field, the way a user picks a file.
                auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!nameEdit)
                    return false;
                nameEdit->setText(file.fileName());
                // The typed name may not resolve to the file yet. Returning false leaves the
                // dialog open and has the whole answer tried again 20 ms later.
                if (dialog->selectedFiles() != QStringList{file.fileName()})
                    return false;
                // accept() is protected in QFileDialog, so it is invoked by name through the
                // meta-object.
                QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            } else {
                dialog->reject();
            }
            return true;
        });
    };

    {
        // The driver has to exist before open(), which blocks until the dialog is answered. The
        // block ends its life, so its timer cannot touch the next dialog.
        auto driver = answerer(true);
        dialogSystem.open();
    }
    QCOMPARE(seenMode, QFileDialog::ExistingFile);
    QCOMPARE(seenFilter, QStringLiteral("Images (*.png)"));
    QCOMPARE(chosen.count(), 1);
    // The signal carries the plain path, without a file scheme.
    QCOMPARE(chosen.first().at(0).toString(), file.fileName());

    // The same object is reused, so the mode has to switch between two openings, and the image
    // filter must no longer apply to folders.
    dialogSystem.setdirectoryOnly(true);
    {
        auto driver = answerer(false);
        dialogSystem.open();
    }
    QCOMPARE(seenMode, QFileDialog::Directory);
    QVERIFY(!seenFilter.contains(QStringLiteral("*.png")));
    // Counted over both runs, so this also shows that the accepted dialog did not report a cancel.
    QCOMPARE(cancelled.count(), 1);
}

void TestUiKitItems::messageBoxReturnsTheClickedButton()
{
    QStringList labels;
    auto clicker = [&](const QString& label) {
        return std::make_unique<ModalAnswerer>([&, label](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return false;
            // The answerer may run more than once for a box that is slow to close; clearing keeps
            // the labels of the last run only.
            labels.clear();
            for (QAbstractButton* button : box->buttons()) {
                labels.append(button->text());
                // The click is queued, so the box closes after this loop over its buttons has
                // finished and not in the middle of it.
                if (button->text() == label)
                    QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
            }
            return true;
        });
    };

    {
        auto driver = clicker(QStringLiteral("Ok"));
        QCOMPARE(TarnelMessageBox::warning(nullptr, QStringLiteral("Careful")), QMessageBox::Ok);
    }
    QCOMPARE(labels, QStringList{QStringLiteral("Ok")});

    {
        auto driver = clicker(QStringLiteral("Keep"));
        // The clicked button carries the custom text "Keep", but the result is the standard button
        // it was given for, Discard.
        QCOMPARE(TarnelMessageBox::question(nullptr, QStringLiteral("Save?"),
                                            {{QMessageBox::Save, QString()}, {QMessageBox::Discard, QStringLiteral("Keep")}}),
                 QMessageBox::Discard);
    }
    QCOMPARE(labels.size(), 2);
}

void TestUiKitItems::everyQrcUrlOfTheQmlOpens()
{
    // Every "qrc:" URL written in the QML of the framework and of the component
    // library must name a resource that opens; an image must also decode.
    // The design kit's wrappers also name resources of the rich-text library: load it.
    ZqCommon::registerTypes();
    // Group 1 starts at the slash, so "qrc:/a/b.svg" in quotes yields /a/b.svg; a colon in front
    // turns that into the path form that QFile expects.
    const QRegularExpression urlPattern(QStringLiteral("[\"']qrc:(/[^\"']+)[\"']"));
    QStringList missing;
    int checked = 0;
    for (const QString& folder : {QStringLiteral(TARNEL_FRAMEWORK_QML_DIR), QStringLiteral(TARNEL_ZQQUICK_QML_DIR)}) {
        QDirIterator files(folder, {QStringLiteral("*.qml"), QStringLiteral("*.js")}, QDir::Files,
                           QDirIterator::Subdirectories);
        // An empty or wrong folder has to fail here, or the test would pass without having read a
        // file.
        QVERIFY2(files.hasNext(), qPrintable(folder));
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch& match : urlPattern.globalMatch(text)) {
                const QString path = QLatin1Char(':') + match.captured(1);
                ++checked;
                QFile resource(path);
                const bool isImage = path.endsWith(QLatin1String(".svg")) || path.endsWith(QLatin1String(".png"));
                // The image is decoded only if the resource opens; a null image means it could not
                // be read. Failures are collected, so that one run lists all of them with the file
                // that names them.
                if (!resource.open(QIODevice::ReadOnly) || (isImage && QImageReader(path).read().isNull()))
                    missing.append(QStringLiteral("%1 (%2)").arg(match.captured(0), file.fileName()));
            }
        }
    }
    // Guards against a pattern that no longer matches anything, which would leave the list of
    // missing resources empty as well.
    QVERIFY(checked > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
}

// With Qt Widgets in use this main() creates a QApplication, which the dialogs and message boxes
// need.
QTEST_MAIN(TestUiKitItems)
#include "tst_uikititems.moc"
