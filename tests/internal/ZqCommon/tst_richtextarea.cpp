// The library's QML registration, the shared formatting toolbar with its
// controller, and the rich-text area, driven in an offscreen window under a
// QApplication (the picture file dialog is Qt Widgets').

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtMath>
#include <QAbstractTextDocumentLayout>
#include <QtQuick/private/qquicktextedit_p.h>
#include <QtQuickTemplates2/private/qquickpopup_p.h>

#include <ZqCommon/richtext/richtextdocumenthandler.h>
#include <ZqCommon/toolbar/sharedrichtexttoolbar.h>
#include <ZqCommon/zqcommon.h>
#include <ZqQuick/zqquick.h>
#include <ZqSketchQuick/zqsketchquick.h>

#include "../ZqQuick/requestcounter.h"
#include "richtextdescribe.h"

namespace {
// Passing false makes the lookup return the attached object that QML has already created and never
// create one, so a null result means that the object carries no toolbar properties.
SharedRichTextToolbarAttachedProperty* toolbarOf(QObject* object)
{
    return qobject_cast<SharedRichTextToolbarAttachedProperty*>(
        qmlAttachedPropertiesObject<SharedRichTextToolbarAttachedProperty>(object, false));
}

// The item named @p name among the visual descendants of @p root (delegates of a
// repeater are visual children only).
QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    // The recursion and toolbarPart can hand in a null item, for example the content item of a
    // popup that has none, and the answer is then "not found".
    if (!root)
        return nullptr;
    // Depth first: a child's own name is compared before its descendants are searched, and the
    // root itself is never matched. With duplicate names the first one in child order wins, so
    // nested names must be unique for a test to rely on them.
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// The same instance that the QML engine hands out, which registrationOrder checks. It outlives the
// scenes, so its current item has to be empty again between tests.
SharedRichTextToolbarController* controller()
{
    return SharedRichTextToolbarController::instance();
}

// Fills a picture with one flat colour, which lets a test compare drawn pixels with a known value.
// The format follows the suffix of the name, and a failed save gives an empty string that the
// callers verify.
QString writePicture(const QTemporaryDir& dir, const QString& name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    return image.save(path) ? path : QString();
}

// Drags @p mime onto @p window at @p position and drops it there.
void dragAndDrop(QQuickWindow* window, QMimeData* mime, QPointF position)
{
    // The three events go out in the order of a real drag, because Qt Quick decides on enter and
    // move which item takes the drop. sendEvent delivers each one before it returns, so callers
    // can pass mime data that lives on their stack.
    const QPoint point = position.toPoint();
    QDragEnterEvent enter(point, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(point, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QDropEvent drop(point, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
}

// The helpers of the test class read the aliases area and other by name. The area starts at y 60
// so that a toolbar placed 36 above it still fits in the window, its width of 300 is the right
// edge the placement test expects, and the second item exists to take the focus away.
const char s_areaQml[] = R"QML(
import QtQuick
import ZqSketchQuick.Controls 1.0
import ZqCommon.Controls 1.0

Item {
    property alias area: area
    property alias other: other

    RichtextArea {
        id: area
        x: 20
        y: 60
        width: 300
        height: 150
        textAreaItem: BaseSketchTextArea {}
    }

    Item {
        id: other
        y: 250
        width: 10
        height: 10
        activeFocusOnTab: true
    }
}
)QML";
} // namespace

// Each test loads its own scene into one shared window and engine and then works through helpers
// that look the area, its text edit and its handler up again on each call. The toolbar controller
// is shared by the whole process, so a test must not leave an editor current: cleanup destroys the
// scene and waits until the controller has let go.
class tst_RichTextArea : public QObject
{
    Q_OBJECT

private:
    QQmlEngine _engine;
    QQuickWindow _window;
    // Owns the root item of the loaded scene. It is declared after the engine and the window, so
    // it is destroyed before them.
    std::unique_ptr<QQuickItem> _scene;
    QTemporaryDir _dir;

    // Builds a scene from QML text and shows it in the shared window. A compile error, or a root
    // that is not an item, prints the component's errors and returns null, so callers wrap the
    // call in QVERIFY.
    QQuickItem* load(const QByteArray& qml)
    {
        QQmlComponent component(&_engine);
        component.setData(qml, QUrl());
        // The new scene is created before reset deletes the old one, so both exist for a moment. A
        // test that must not have the first still alive resets _scene itself before it loads
        // again.
        _scene.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!_scene) {
            qWarning() << component.errorString();
            return nullptr;
        }
        // This sets the visual parent only; ownership stays with _scene.
        _scene->setParentItem(_window.contentItem());
        return _scene.get();
    }

    // Valid only after a successful load of a scene whose root has an area property; the helpers
    // below build on this result without checking it.
    QQuickItem* area() const { return _scene->property("area").value<QQuickItem*>(); }
    QQuickTextEdit* textArea() const { return area()->property("textAreaItem").value<QQuickTextEdit*>(); }
    RichTextDocumentHandler* handler() const
    {
        return area()->property("documentHandler").value<RichTextDocumentHandler*>();
    }
    QTextDocument* document() const { return textArea()->textDocument()->textDocument(); }
    // Asks for the popup of whichever editor is current at the moment. Tests that go on after the
    // current item is cleared keep the pointer from an earlier call.
    QQuickPopup* popup() const { return controller()->popupFor(controller()->currentItem()); }

    // Finds a toolbar control by object name below the popup's content item, because the popup is
    // not an item itself. Null means either no popup or no such control.
    QQuickItem* toolbarPart(const char* name) const
    {
        QQuickPopup* toolbar = popup();
        return toolbar ? findItem(toolbar->contentItem(), QLatin1String(name)) : nullptr;
    }

    // Clicks the centre of the item, converted to window coordinates: an item of 24 by 24 at scene
    // position 100, 40 is clicked at 112, 52. Press and release are delivered before the call
    // returns, including whatever a handler runs in between.
    void click(QQuickItem* item)
    {
        QTest::mouseClick(&_window, Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    // Focuses the text itself rather than the surrounding area and reports whether it really got
    // the active focus, which also depends on the window being active.
    bool focusTextArea()
    {
        textArea()->forceActiveFocus();
        return textArea()->hasActiveFocus();
    }

private Q_SLOTS:
    // The types must be registered before the first scene is loaded, and the order of the calls
    // settles the type ids that registrationOrder compares. The window is shown once and stays
    // open for the whole run.
    void initTestCase()
    {
        ZqQuick::registerTypes();
        ZqSketchQuick::registerTypes(true);
        ZqCommon::registerTypes();
        QVERIFY(_dir.isValid());
        _window.resize(500, 400);
        _window.show();
        _window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&_window));
    }

    // Runs before each test function. An earlier test may have lost the activation, for example to
    // the modal file dialog, and keyboard focus needs an active window.
    void init()
    {
        _window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&_window));
    }

    // Doubles as a check after each test: destroying a scene with the current editor in it must
    // clear the controller's current item. The waiting form allows for a change that arrives
    // through the event loop.
    void cleanup()
    {
        _scene.reset();
        QTRY_COMPARE(controller()->currentItem(), nullptr);
    }

    void registrationOrder()
    {
        // Type ids are handed out in registration order.
        const QList<QPair<const char*, const char*>> expected = {
            {"ToolboxRichtext.Sketch", "ToolboxRichtextSketchTheme"},
            {"ToolboxRichtext.Sketch", "ToolboxRichtextSketchFontLoaders"},
            {"ToolboxRichtext.Sketch", "TogglePopupColor"},
            {"ToolboxRichtext.Sketch", "ToggleIcon"},
            {"ToolboxRichtext.Sketch", "UIElementsBackgroundTogglePopupDefaultBackground"},
            {"ToolboxRichtext.Sketch", "UIElementsBackgroundTogglePopupCheckedDefaultBackground"},
            {"ToolboxRichtext.Sketch", "UIElementsBackgroundTogglePopupDisabledBackground"},
            {"ToolboxRichtext.Sketch", "Toolbox"},
            {"ToolboxRichtext.Sketch", "ToolboxOthers"},
            {"ToolboxRichtext.Sketch", "ToolboxColor"},
            {"ToolboxRichtext.Sketch", "TogglePopup"},
            {"ToolboxRichtext.Sketch", "UIElementsErrorIcon"},
            {"ToolboxRichtext.Sketch", "ToggleColorPicker1"},
            {"ZqCommon", "ZqCommonFont"},
            {"ZqCommon", "SharedRichTextToolbarController"},
            {"ZqCommon", "SharedRichTextToolbar"},
            {"ZqCommon", "RichTextDocumentHandler"},
            {"ZqCommon.Controls", "RichtextArea"},
            {"ZqCommon.Controls", "RichTextToolbar"},
            {"ZqCommon.Controls", "ShadowedRectangle"},
            {"ZqCommon.Sketch.impl", "ToggleColorPicker"},
            {"ZqCommon.Sketch.impl", "TogglePopupColor"},
            {"ZqCommon.Sketch.impl", "Toolbox"},
        };
        // qmlTypeId returns -1 for an unknown type, so starting from -1 makes a missing first
        // entry fail too. The strict comparison also rejects two entries that share an id. Names
        // listed under two modules are separate types because the module is part of the lookup.
        int previous = -1;
        for (const auto& [uri, name] : expected) {
            const int id = qmlTypeId(uri, 1, 0, name);
            QVERIFY2(id > previous, qPrintable(QStringLiteral("%1 %2").arg(uri, name)));
            previous = id;
        }

        // A type registered as uncreatable still resolves by name, so the failure must carry the
        // registered reason and not merely be an unknown type error.
        QQmlComponent uncreatable(&_engine);
        uncreatable.setData("import ZqCommon 1.0\nSharedRichTextToolbar {}", QUrl());
        QVERIFY(uncreatable.isError());
        QVERIFY2(uncreatable.errorString().contains("Internal class"), qPrintable(uncreatable.errorString()));
        QQmlComponent handlerComponent(&_engine);
        handlerComponent.setData("import ZqCommon 1.0\nRichTextDocumentHandler {}", QUrl());
        std::unique_ptr<QObject> created(handlerComponent.create());
        QVERIFY(qobject_cast<RichTextDocumentHandler*>(created.get()));
        // The instance the engine gives to QML must be the one C++ code reaches through
        // instance(); with two of them, attached properties and C++ callers would follow different
        // current items.
        QCOMPARE(
            qmlEngine(created.get())->singletonInstance<SharedRichTextToolbarController*>(
                qmlTypeId("ZqCommon", 1, 0, "SharedRichTextToolbarController")),
            controller());
    }

    // A plain QtObject gets a warning, but its attached object is still created and works: it
    // becomes current and fills the toolbar with its values, only without a parent item for the
    // popup.
    void attachedToANonItem()
    {
        QQmlComponent component(&_engine);
        component.setData("import QtQml\nimport ZqCommon 1.0\nQtObject { SharedRichTextToolbar.bold: true }", QUrl());
        // Must come before create(), which prints the warning. An expected message that never
        // arrives fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SharedRichTextToolbar must be attached to an Item$"));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY(object);
        SharedRichTextToolbarAttachedProperty* attached = toolbarOf(object.get());
        QVERIFY(attached);
        attached->setvisible(true);
        QCOMPARE(controller()->currentItem(), attached);
        QVERIFY(popup());
        QCOMPARE(popup()->parentItem(), nullptr);
        QCOMPARE(popup()->property("bold").toBool(), true);
        attached->setvisible(false);
        QCOMPARE(controller()->currentItem(), nullptr);
    }

    // Two editors share one popup. Each binds the toolbar's visibility to its own focus, and the
    // values they attach differ in width and bold, so the checks can tell whose values the toolbar
    // shows.
    void oneToolbarFollowsTheFocusedEditor()
    {
        QVERIFY(load(R"QML(
import QtQuick
import ZqCommon 1.0
Item {
    component Editor: Item {
        property bool bold
        width: 200
        height: 50
        SharedRichTextToolbar.visible: activeFocus
        SharedRichTextToolbar.itemWidth: width
        SharedRichTextToolbar.y: -36
        SharedRichTextToolbar.bold: bold
        SharedRichTextToolbar.horizontalAlignment: Qt.AlignRight
        SharedRichTextToolbar.foregroundColor: "red"
        SharedRichTextToolbar.toggleColorPickerEmptyBorderWidth: 2
    }
    Editor { objectName: "first"; x: 150; y: 100; bold: true }
    Editor { objectName: "second"; x: 150; y: 250; width: 300; bold: false }
}
)QML"));
        QQuickItem* first = _scene->findChild<QQuickItem*>("first");
        QQuickItem* second = _scene->findChild<QQuickItem*>("second");
        first->forceActiveFocus();
        QCOMPARE(controller()->currentItem(), toolbarOf(first));
        QQuickPopup* toolbar = popup();
        QVERIFY(toolbar);
        QTRY_VERIFY(toolbar->isVisible());
        QCOMPARE(toolbar->parentItem(), first);
        // The right edge of the toolbar meets the attached item width: a toolbar 120 wide over an
        // editor 200 wide would stand at x 80. The same rule gives a different x for the second
        // editor, which is 300 wide.
        QCOMPARE(toolbar->x(), 200 - toolbar->width());
        QCOMPARE(toolbar->y(), -36.0);
        QCOMPARE(toolbar->property("bold").toBool(), true);
        QCOMPARE(toolbar->property("horizontalAlignment").toInt(), int(Qt::AlignRight));
        QCOMPARE(toolbar->property("foregroundColor").value<QColor>(), QColor(Qt::red));

        second->forceActiveFocus();
        QCOMPARE(controller()->currentItem(), toolbarOf(second));
        // The popup object is the same one as before, moved to the new parent and filled with new
        // values.
        QCOMPARE(popup(), toolbar);
        QTRY_VERIFY(toolbar->isVisible());
        QCOMPARE(toolbar->parentItem(), second);
        QCOMPARE(toolbar->x(), 300 - toolbar->width());
        QCOMPARE(toolbar->property("bold").toBool(), false);
        // Two writes, because bold is already true in the first editor and writing true alone
        // would change nothing. Neither change may reach the toolbar, which now follows the second
        // editor.
        first->setProperty("bold", false);
        first->setProperty("bold", true);
        QCOMPARE(toolbar->property("bold").toBool(), false);

        // Requests go to the current editor only.
        QSignalSpy firstBold(toolbarOf(first), &SharedRichTextToolbarAttachedProperty::changeBold);
        QSignalSpy secondBold(toolbarOf(second), &SharedRichTextToolbarAttachedProperty::changeBold);
        QSignalSpy secondAlignment(toolbarOf(second), &SharedRichTextToolbarAttachedProperty::changeHorizontalAlignment);
        // Emits the popup's signal directly, as its button would. The alignment travels as an int
        // on the toolbar side and must arrive as Qt::Alignment on the attached object.
        QVERIFY(QMetaObject::invokeMethod(toolbar, "changeBold", Q_ARG(bool, true)));
        QVERIFY(QMetaObject::invokeMethod(toolbar, "changeHorizontalAlignment", Q_ARG(int, int(Qt::AlignHCenter))));
        QCOMPARE(firstBold.count(), 0);
        QCOMPARE(secondBold.count(), 1);
        QCOMPARE(secondBold.at(0).at(0).toBool(), true);
        QCOMPARE(secondAlignment.count(), 1);
        QCOMPARE(secondAlignment.at(0).at(0).value<Qt::Alignment>(), Qt::AlignHCenter);

        // Hiding an editor that is not current changes nothing.
        QSignalSpy currentChanged(controller(), &SharedRichTextToolbarController::currentItemChanged);
        // Visibility set from C++ makes the first editor current although the second keeps the
        // focus, so the last one to become visible wins. One exchange must emit one change signal
        // and not pass through an empty state.
        toolbarOf(first)->setvisible(true);
        QCOMPARE(controller()->currentItem(), toolbarOf(first));
        QCOMPARE(toolbar->parentItem(), first);
        QTRY_VERIFY(toolbar->isVisible());
        QCOMPARE(currentChanged.count(), 1);
        toolbarOf(second)->setvisible(false);
        QCOMPARE(currentChanged.count(), 1);
        QCOMPARE(controller()->currentItem(), toolbarOf(first));
        toolbarOf(second)->setvisible(true);
        QCOMPARE(controller()->currentItem(), toolbarOf(second));
        QTRY_VERIFY(toolbar->isVisible());

        // The current editor destroyed: no current item, the toolbar closes and reads its defaults.
        delete second;
        QCOMPARE(controller()->currentItem(), nullptr);
        QTRY_VERIFY(!toolbar->isVisible());
        for (const char* name : {"bold", "italic", "underline", "strikeOut", "isInList", "antialiasing"})
            QCOMPARE(toolbar->property(name).toBool(), false);
        QCOMPARE(toolbar->property("horizontalAlignment").toInt(), int(Qt::AlignLeft));
        QCOMPARE(toolbar->property("foregroundColor").value<QColor>(), QColor(Qt::black));
        QCOMPARE(toolbar->property("backgroundColor").value<QColor>().alpha(), 0);
        QCOMPARE(toolbar->property("toggleColorPickerEmptyBorderWidth").toInt(), 0);
    }

    // Follows the toolbar position through the area's offset property, -36 + 10 = -26, and then
    // checks that a read-only area hides the toolbar although its text keeps the focus.
    void toolbarPlacementAndReadOnly()
    {
        QVERIFY(load(s_areaQml));
        QVERIFY(focusTextArea());
        SharedRichTextToolbarAttachedProperty* attached = toolbarOf(area());
        QVERIFY(attached->visible());
        QCOMPARE(controller()->currentItem(), attached);
        QQuickPopup* toolbar = popup();
        QTRY_VERIFY(toolbar->isVisible());
        QCOMPARE(toolbar->parentItem(), area());
        QCOMPARE(toolbar->y(), -36.0);
        QCOMPARE(toolbar->x() + toolbar->width(), 300.0);
        area()->setProperty("toolboxYOffset", 10);
        QCOMPARE(toolbar->y(), -26.0);
        QCOMPARE(textArea()->textFormat(), QQuickTextEdit::RichText);

        area()->setProperty("readOnly", true);
        QVERIFY(textArea()->isReadOnly());
        QVERIFY(!attached->visible());
        QTRY_VERIFY(!toolbar->isVisible());
        // Moving the focus away and back would trigger a visibility that depended on focus alone;
        // the read-only state must still win.
        _scene->property("other").value<QQuickItem*>()->forceActiveFocus();
        QVERIFY(focusTextArea());
        QVERIFY(!attached->visible());
        QCOMPARE(controller()->currentItem(), nullptr);
    }

    // When the focus goes to another item, the caret returns from 5 to 0 and the end of editing is
    // reported once. The picture dialog test below is the counterpart in which none of this may
    // happen.
    void leavingTheArea()
    {
        QVERIFY(load(s_areaQml));
        // The string form of the signal is needed because the area is defined in QML and no C++
        // class is at hand to take a member pointer from.
        QSignalSpy finished(area(), SIGNAL(editingFinished()));
        textArea()->setText(QStringLiteral("<p>Some words</p>"));
        QVERIFY(focusTextArea());
        textArea()->setCursorPosition(5);
        QVERIFY(area()->property("hasActiveFocus").toBool());
        _scene->property("other").value<QQuickItem*>()->forceActiveFocus();
        QCOMPARE(textArea()->cursorPosition(), 0);
        QVERIFY(!area()->property("hasActiveFocus").toBool());
        QCOMPARE(finished.count(), 1);
        QVERIFY(!toolbarOf(area())->visible());
    }

    void pictureDialogKeepsTheToolbar()
    {
        QVERIFY(load(s_areaQml));
        textArea()->setText(QStringLiteral("<p>Some words</p>"));
        QVERIFY(focusTextArea());
        textArea()->setCursorPosition(4);
        QSignalSpy finished(area(), SIGNAL(editingFinished()));
        QQuickItem* imageButton = toolbarPart("imageButton");
        QVERIFY(imageButton);
        // Clicking while the popup is still opening could miss the button, so the test waits for
        // the finished state and not just for visibility.
        QTRY_VERIFY(popup()->isOpened());

        // While the dialog runs its own loop: look, then cancel it.
        bool sawDialog = false;
        bool toolbarShown = false;
        QTimer poll;
        poll.setInterval(10);
        // The dialog blocks inside click() in an event loop of its own, so this timer is what can
        // look at the state and close the dialog; without the reject, click() would not return.
        // Results are stored in flags and checked afterwards, because a QVERIFY in here would
        // leave only the lambda.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            sawDialog = true;
            toolbarShown = handler()->dialogOpened() && toolbarOf(area())->visible() && popup()->isVisible();
            dialog->reject();
        });
        poll.start();
        click(imageButton);
        poll.stop();
        QVERIFY(sawDialog);
        QVERIFY(toolbarShown);
        QCOMPARE(finished.count(), 0);
        QVERIFY(!handler()->dialogOpened());
        QTRY_VERIFY(textArea()->hasActiveFocus());
        // The caret is still at 4, where an ordinary loss of focus would have set it to 0.
        QCOMPARE(textArea()->cursorPosition(), 4);
        QVERIFY(toolbarOf(area())->visible());
    }

    void boldShortcutAndButton()
    {
        QVERIFY(load(s_areaQml));
        textArea()->setText(QStringLiteral("<p>hello world</p>"));
        QVERIFY(focusTextArea());
        // Selects "hello". Character 0 then stands for the changed part and character 6, the w of
        // "world", for the untouched part; the second field of a description is the weight.
        textArea()->select(0, 5);
        QTest::keySequence(&_window, QKeySequence::Bold);
        QVERIFY(handler()->bold());
        QCOMPARE(describeCharacter(document(), 0).section(' ', 1, 1), QStringLiteral("w700"));
        QCOMPARE(describeCharacter(document(), 6).section(' ', 1, 1), QStringLiteral("w400"));
        QTRY_VERIFY(popup()->isOpened());
        QCOMPARE(popup()->property("bold").toBool(), true);
        QTest::keySequence(&_window, QKeySequence::Bold);
        QVERIFY(!handler()->bold());

        // The toolbar's button does the same, and leaves the focus in the text.
        QQuickItem* boldButton = toolbarPart("boldToggle");
        // A click on a button would normally be free to take the focus. Here the text must keep
        // it, along with the selection, or the second click would act on something else.
        click(boldButton);
        QVERIFY(handler()->bold());
        QVERIFY(boldButton->property("checked").toBool());
        QVERIFY(textArea()->hasActiveFocus());
        QCOMPARE(describeCharacter(document(), 0).section(' ', 1, 1), QStringLiteral("w700"));
        click(boldButton);
        QVERIFY(!handler()->bold());
        QVERIFY(!boldButton->property("checked").toBool());

        QTest::keySequence(&_window, QKeySequence::Italic);
        QVERIFY(handler()->italic());
        QTest::keySequence(&_window, QKeySequence::Underline);
        QVERIFY(handler()->underline());
    }

    // With two areas in one window, the shortcuts act on the focused one.
    void shortcutsOfTwoAreas()
    {
        QVERIFY(load(R"QML(
import QtQuick
import ZqSketchQuick.Controls 1.0
import ZqCommon.Controls 1.0
Item {
    property alias area: second
    RichtextArea { id: first; objectName: "first"; x: 20; y: 60; width: 300; height: 100; textAreaItem: BaseSketchTextArea {} }
    RichtextArea { id: second; objectName: "second"; x: 20; y: 200; width: 300; height: 100; textAreaItem: BaseSketchTextArea {} }
}
)QML"));
        auto* first = _scene->findChild<QQuickItem*>("first");
        QVERIFY(first);
        auto* firstText = first->property("textAreaItem").value<QQuickTextEdit*>();
        auto* firstHandler = first->property("documentHandler").value<RichTextDocumentHandler*>();
        firstText->setText(QStringLiteral("<p>one two</p>"));
        textArea()->setText(QStringLiteral("<p>three four</p>"));
        // Each press toggles the focused area's format, whichever area has the focus.
        for (const auto& [sequence, property] : {std::pair{QKeySequence::Bold, "bold"}, std::pair{QKeySequence::Italic, "italic"},
                                                 std::pair{QKeySequence::Underline, "underline"}}) {
            // Second, first, second again: the last round shows that going back to an area works
            // as well as reaching it for the first time.
            for (bool secondFocused : {true, false, true}) {
                QQuickTextEdit* edit = secondFocused ? textArea() : firstText;
                RichTextDocumentHandler* focused = secondFocused ? handler() : firstHandler;
                RichTextDocumentHandler* other = secondFocused ? firstHandler : handler();
                edit->forceActiveFocus();
                QVERIFY(edit->hasActiveFocus());
                edit->select(0, 3);
                const bool otherBefore = other->property(property).toBool();
                // Three presses are an odd number, so a round leaves the format opposite to how it
                // began. The second area therefore starts its later round with the format already
                // on, and the toggle is tested from both states.
                for (int press = 0; press < 3; ++press) {
                    const bool before = focused->property(property).toBool();
                    QTest::keySequence(&_window, sequence);
                    QVERIFY2(focused->property(property).toBool() != before, property);
                    QCOMPARE(other->property(property).toBool(), otherBefore);
                }
            }
        }
    }

    void drops()
    {
        QVERIFY(load(s_areaQml));
        textArea()->setText(QStringLiteral("<p>abc def</p>"));
        const QString picture = writePicture(_dir, QStringLiteral("dropped.png"), 12, 6);
        QVERIFY(!picture.isEmpty());
        const QString before = textArea()->text();
        // Caret position 4 lies between the space and the d of "abc def".
        const QPointF at = area()->mapToScene(textArea()->positionToRectangle(4).center());

        QMimeData text;
        text.setText(QStringLiteral("xyz"));
        // Plain text and a web address must be ignored altogether. Comparing the full HTML as well
        // as the plain text also catches a change of format or an added picture.
        dragAndDrop(&_window, &text, at);
        QMimeData web;
        web.setUrls({QUrl(QStringLiteral("http://127.0.0.1:9/a.png"))});
        dragAndDrop(&_window, &web, at);
        QCOMPARE(textArea()->text(), before);
        QCOMPARE(document()->toPlainText(), QStringLiteral("abc def"));

        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(picture)});
        dragAndDrop(&_window, &files, at);
        const QString plain = document()->toPlainText();
        // The handler puts a no-break space on each side of a picture, and toPlainText turns these
        // into ordinary spaces. A drop at caret 4 gives "abc ", space, picture, space, "def", with
        // the picture at index 5.
        const int picturePosition = plain.indexOf(QChar::ObjectReplacementCharacter);
        QVERIFY2(plain.startsWith(QStringLiteral("abc ")) && plain.endsWith(QStringLiteral(" def"))
                     && picturePosition > 3 && picturePosition < plain.indexOf(QStringLiteral("def")),
                 qPrintable(plain));
        // 12 by 6 fits into the area, so the picture keeps its own size.
        QVERIFY(describeCharacter(document(), picturePosition).endsWith(QStringLiteral("12x6")));

    }

    // Qt Quick's text edit tints a selected picture with half its selection colour
    // whatever that colour's alpha: the picture selected alone is drawn as it is.
    void selectedPictureIsDrawnUntinted()
    {
        QVERIFY(load(s_areaQml));
        textArea()->setText(QStringLiteral("<p>abc def</p>"));
        const QString picture = writePicture(_dir, QStringLiteral("selected.png"), 40, 30);
        QVERIFY(!picture.isEmpty());
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(picture)});
        dragAndDrop(&_window, &files, area()->mapToScene(textArea()->positionToRectangle(4).center()));
        const int picturePosition = document()->toPlainText().indexOf(QChar::ObjectReplacementCharacter);
        QVERIFY(picturePosition > 0);

        const QColor selection = textArea()->selectionColor();
        // If the selection colour equalled the picture's colour, a tint would not show and the
        // test would prove nothing.
        QVERIFY(selection != QColor(Qt::darkCyan));
        textArea()->select(picturePosition, picturePosition + 1);
        QVERIFY(handler()->singleImageSelected());
        const QRectF box = handler()->imageSelectionRectangle();
        QCOMPARE(box.size(), QSizeF(40, 30));
        QVERIFY(QTest::qWaitForWindowExposed(&_window));
        const QImage drawn = _window.grabWindow();
        // The grabbed image counts device pixels while the rectangle is in scene units. With a
        // ratio of 2, scene x 30 is read from column 60.
        const qreal ratio = drawn.devicePixelRatio();
        // Inside the resize frame and its corner handles.
        const QRectF inside = area()->mapRectToScene(box.adjusted(8, 8, -8, -8));
        int tinted = 0;
        QColor first;
        // Rounding the start up and the end down keeps partly covered edge pixels out. The
        // tolerance of 2 per channel below absorbs rounding in the renderer, far less than a
        // half-strength tint would shift.
        for (int y = qCeil(inside.top()); y < qFloor(inside.bottom()); ++y) {
            for (int x = qCeil(inside.left()); x < qFloor(inside.right()); ++x) {
                const QColor pixel = drawn.pixelColor(QPoint(qRound(x * ratio), qRound(y * ratio)));
                const QColor picture(Qt::darkCyan);
                if (qAbs(pixel.red() - picture.red()) > 2 || qAbs(pixel.green() - picture.green()) > 2
                    || qAbs(pixel.blue() - picture.blue()) > 2) {
                    if (tinted++ == 0)
                        first = pixel;
                }
            }
        }
        QVERIFY2(tinted == 0, qPrintable(QStringLiteral("%1 pixels differ from the picture, first %2")
                                              .arg(tinted)
                                              .arg(first.name())));

        // A selected text is still drawn with the selection colour.
        textArea()->select(0, 3);
        QVERIFY(!handler()->singleImageSelected());
        QCOMPARE(textArea()->selectionColor(), selection);
    }

    void noHighlightShowsTheEmptySwatchChecked()
    {
        QVERIFY(load(s_areaQml));
        textArea()->setText(QStringLiteral("<p>plain</p>"));
        QVERIFY(focusTextArea());
        // An invalid colour means that there is no highlight, and the palette shows this by
        // checking its first swatch.
        QVERIFY(!handler()->backgroundColor().isValid());
        QTRY_VERIFY(popup()->isOpened());
        QQuickItem* highlight = toolbarPart("highlightChooser");
        click(highlight);
        // The palette is a popup, so it is found as a QObject child. Its swatches are then
        // searched below its background item and not below the content item.
        auto* palette = highlight->findChild<QQuickPopup*>(QStringLiteral("palettePopup"));
        QVERIFY(palette);
        QTRY_VERIFY(palette->isOpened());
        QQuickItem* empty = findItem(palette->background(), QStringLiteral("swatch0"));
        QVERIFY(empty);
        QVERIFY(empty->property("checked").toBool());
        QVERIFY(textArea()->hasActiveFocus());
    }

    void roundTripThroughTheToolbar()
    {
        QFile file(QFINDTESTDATA("data/roundtrip.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString fixture = QString::fromUtf8(file.readAll());
        QVERIFY(load(s_areaQml));
        textArea()->setText(fixture);
        // Read back after the first set, because QTextDocument rewrites HTML in its own form.
        // Comparing with the fixture itself would report those rewrites as changes.
        const QString set = textArea()->text();
        QVERIFY(focusTextArea());
        const QString plain = document()->toPlainText();
        const int word = plain.indexOf(QStringLiteral("Plain"));
        textArea()->select(word, word + 5);
        QTRY_VERIFY(popup()->isOpened());
        QVERIFY(QMetaObject::invokeMethod(popup(), "changeBold", Q_ARG(bool, true)));

        QStringList expected = describeHtml(set);
        for (int i = word; i < word + 5; ++i) {
            // Without this check a word that was not of normal weight would make the replacement
            // do nothing, and the comparison could pass for the wrong reason.
            QVERIFY(expected[i].contains(QStringLiteral(" w400 ")));
            expected[i].replace(QStringLiteral(" w400 "), QStringLiteral(" w700 "));
        }
        QCOMPARE(describeHtml(textArea()->text()), expected);
    }

    void remotePictureOfTheFirstTextIsNotFetched()
    {
        RequestCounter server;
        const QByteArray html = QStringLiteral("<p>x<img src=\"%1\" width=\"10\" height=\"10\"/></p>").arg(server.url()).toUtf8();
        // Reference: a bare text area asks for the picture.
        QVERIFY(load("import QtQuick\nimport ZqSketchQuick.Controls 1.0\nItem { BaseSketchTextArea { width: 200; "
                     "height: 100; textFormat: TextEdit.RichText; text: '" + html + "' } }"));
        QTRY_VERIFY(server.requests() > 0);
        // The bare text area proves that the server counts such a request at all. Its count
        // becomes the baseline, and the scene is then destroyed so that it can add no more.
        const int reference = server.requests();
        _scene.reset();

        QVERIFY(load("import QtQuick\nimport ZqSketchQuick.Controls 1.0\nimport ZqCommon.Controls 1.0\nItem { property alias area: area\n"
                     "RichtextArea { id: area; width: 200; height: 100; textAreaItem: BaseSketchTextArea { text: '" + html + "' } } }"));
        // The address stays in the text: the picture is refused when it would be loaded and not
        // removed from the document.
        QVERIFY(textArea()->text().contains(server.url()));
        // Asking for the size forces a layout, and it is the layout that asks for pictures.
        document()->documentLayout()->documentSize();
        QTest::qWait(300); // the reference's request came sooner than this
        QCOMPARE(server.requests(), reference);
    }
};

// Needs the target to link Qt Widgets, since QTEST_MAIN then creates the QApplication that
// QFileDialog requires.
QTEST_MAIN(tst_RichTextArea)
#include "tst_richtextarea.moc"
