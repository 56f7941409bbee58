// The kit's native controls: buttons (Enter as Space, focus on press), text
// field and text area (cancel, focus, plain paste, indentation), and the
// combo box (selection through model changes, keys, forced highlight).

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickTextDocument>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTextDocument>
#include <QtQuickTemplates2/private/qquickpopup_p.h>
#include <QtTest>

#include "sketchcontrolscene.h"
#include "sketchtestregistration.h"

namespace {

// A model of @p count rows "k0", "k1", ...
QStandardItemModel* s_controlsRows(int count, QObject* parent)
{
    // The parent owns the model, so a caller that passes the combo box has nothing to delete. With
    // a null parent the caller owns it and deletes it, as the destroyed-model test does.
    auto* model = new QStandardItemModel(parent);
    for (int row = 0; row < count; ++row)
        model->appendRow(new QStandardItem(QStringLiteral("k%1").arg(row)));
    return model;
}

// Hands the event straight to the receiver, without going through the window, so the outcome does
// not depend on which item has the focus. QTest::keyClick on the window is used instead where
// focus delivery is part of what a test checks.
void s_controlsSendKey(QObject* receiver, QEvent::Type type, int key, QKeyEvent* result = nullptr,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The event carries no text, only the key and the modifiers, so it exercises key handling and
    // does not type anything.
    QKeyEvent event(type, key, modifiers);
    // A new event starts out accepted. Clearing the flag first means that an accepted result can
    // only come from a handler that took the key.
    event.ignore();
    QCoreApplication::sendEvent(receiver, &event);
    // Only the accepted flag travels back. The key and type of the caller's event are never sent,
    // which is why callers build it with key 0.
    if (result != nullptr)
        result->setAccepted(event.isAccepted());
}

// Shared by the combo box tests. The content item and the popup's list are bound to the combo box,
// so changes of text, rows and highlight made through the C++ API show up in them. The item named
// 'other' lies outside the combo box and gives the focus somewhere to go when a test has to take
// it away.
const QByteArray s_comboQml = "SketchQuickComboBox {\n"
                              "  id: combo; objectName: 'combo'; x: 20; y: 20; width: 100; height: 30\n"
                              "  textRole: 'display'; valueRole: 'display'\n"
                              "  delegate: Item { width: 100; height: 20 }\n"
                              "  contentItem: TextInput { text: combo.editable ? combo.editText : combo.displayText }\n"
                              "  popup: SketchQuickComboBoxPopup {\n"
                              "    y: combo.height; width: 100; implicitHeight: 100\n"
                              "    contentItem: ListView { model: combo.delegateModel; currentIndex: combo.highlightedIndex }\n"
                              "  }\n"
                              "}\n"
                              "TextInput { objectName: 'other'; x: 200; width: 50; height: 20 }";

} // namespace

// Qt Test calls the private slots in turn, and a slot ending in _data fills the table for the slot
// of the same name. Each test builds its own scene, so control state does not carry over from one
// to the next. The type registration and the clipboard are shared by the whole process.
class tst_SketchControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void enterActsAsSpace_data();
    void enterActsAsSpace();
    void pressTakesFocusOnlyWhenAsked();

    void textFieldEscapeAndEnter_data();
    void textFieldEscapeAndEnter();
    void textFieldShowsItsStartWithoutFocus();
    void textAreaPastesPlainTextAsOneUndoStep();
    void textAreaTabLeavesUnlessControlHeld();
    void textAreaIndentWidthReachesTheDocument();
    void textAreaEscapeCancels();

    void comboFollowsRows_data();
    void comboFollowsRows();
    void comboFollowsResortingProxyAfterEventLoop();
    void comboFollowsResets();
    void comboForgetsDestroyedModel();
    void comboEscapeReleaseEmitsUserCancel();
    void comboEnterConfirmsTypedText_data();
    void comboEnterConfirmsTypedText();
    void comboFocusOutDropsUnknownText();
    void comboForceHighlightedIndex();
    void comboArrowsPutHighlightedTextIntoEditor();
};

void tst_SketchControls::initTestCase()
{
    // Has to run before the first scene is built, because the QML sources name the kit's types and
    // can only resolve them once they are registered.
    registerSketchTestTypes();
}

// ---------------------------------------------------------------------------
// Buttons

void tst_SketchControls::enterActsAsSpace_data()
{
    // The column holds the QML type name as bytes, since the test pastes it in front of the
    // object's braces.
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("button") << QByteArray("SketchQuickButton");
    QTest::newRow("check box") << QByteArray("SketchQuickCheckBox");
    QTest::newRow("radio button") << QByteArray("SketchQuickRadioButton");
    QTest::newRow("tab button") << QByteArray("SketchQuickTabButton");
}

// Sends press and release separately, to pin the click to the release: after each press the count
// must still be the old one. Over the three keys the expected count goes 1, 2, 3.
void tst_SketchControls::enterActsAsSpace()
{
    QFETCH(QByteArray, type);
    SketchControlScene scene(type + " { objectName: 'button'; width: 80; height: 30; focus: true }");
    QVERIFY(scene.isReady());
    auto* button = scene.item<QQuickAbstractButton>("button");
    QVERIFY(button);
    QSignalSpy clicked(button, &QQuickAbstractButton::clicked);
    // Read before any key is sent. It separates the plain button, for which no checked state is
    // tested, from the checkable types.
    const bool checkable = button->isCheckable();

    int expectedClicks = 0;
    for (int key : {Qt::Key_Enter, Qt::Key_Return, Qt::Key_Space}) {
        // Only a carrier for the accepted flag that the helper writes back.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier);
        s_controlsSendKey(button, QEvent::KeyPress, key, &press);
        QVERIFY2(press.isAccepted(), "press not accepted");
        QCOMPARE(clicked.count(), expectedClicks);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier);
        s_controlsSendKey(button, QEvent::KeyRelease, key, &release);
        QVERIFY2(release.isAccepted(), "release not accepted");
        // The expected count goes up here, after the release, so the comparison above still uses
        // the count from before the press.
        QCOMPARE(clicked.count(), ++expectedClicks);
    }
    // The number of clicks is odd, so a control that toggles ends up checked: off, on, off, on.
    // One that stays checked after its first click ends in the same state, which is why both
    // branches expect true.
    if (type == "SketchQuickCheckBox")
        QCOMPARE(button->isChecked(), true); // three toggles
    else if (checkable)
        QCOMPARE(button->isChecked(), true);

    // Another key is the template's: not taken, no click.
    QKeyEvent other(QEvent::KeyPress, 0, Qt::NoModifier);
    // Shows that the button does not swallow keys it has no use for. The press has to come back
    // ignored, so that it can go on to other handlers.
    s_controlsSendKey(button, QEvent::KeyPress, Qt::Key_A, &other);
    s_controlsSendKey(button, QEvent::KeyRelease, Qt::Key_A);
    QVERIFY(!other.isAccepted());
    QCOMPARE(clicked.count(), expectedClicks);
}

// Uses a focused text input as the holder of the focus. Whether the click moves the focus away
// from it is the only difference expected between the two settings, as the box toggles both times.
void tst_SketchControls::pressTakesFocusOnlyWhenAsked()
{
    SketchControlScene scene("TextInput { objectName: 'other'; width: 50; height: 20; focus: true }\n"
                             "SketchQuickCheckBox { objectName: 'box'; x: 100; y: 100; width: 80; height: 30 }");
    QVERIFY(scene.isReady());
    auto* other = scene.item<QQuickItem>("other");
    auto* box = scene.item<SketchQuickCheckBox>("box");
    QVERIFY(box);
    QVERIFY(other->hasActiveFocus());

    QSignalSpy changed(box, &SketchQuickCheckBox::activeFocusOnPressChanged);
    // The property is already true by default, so this must not emit the change signal. Only the
    // real change to false counts.
    box->setactiveFocusOnPress(true);
    QCOMPARE(changed.count(), 0);
    box->setactiveFocusOnPress(false);
    QCOMPARE(changed.count(), 1);

    // The point is the centre of the box: 100 + 80 / 2 = 140 across and 100 + 30 / 2 = 115 down.
    // It has to follow the box if the geometry in the QML above changes.
    QTest::mouseClick(&scene.window, Qt::LeftButton, Qt::NoModifier, QPoint(140, 115));
    QCOMPARE(box->isChecked(), true);
    QVERIFY(other->hasActiveFocus());
    QVERIFY(!box->hasActiveFocus());

    box->setactiveFocusOnPress(true);
    QTest::mouseClick(&scene.window, Qt::LeftButton, Qt::NoModifier, QPoint(140, 115));
    // The second click toggles the box back, which proves that the click arrived and that the
    // focus did not move for some other reason.
    QCOMPARE(box->isChecked(), false);
    QVERIFY(box->hasActiveFocus());
}

// ---------------------------------------------------------------------------
// Text field and text area

void tst_SketchControls::textFieldEscapeAndEnter_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("key");
    // The values isCanceled had at each of its change signals, in order. {true, false} means that
    // it was raised and then cleared again during the one key press; an empty list means that it
    // never changed.
    QTest::addColumn<QList<bool>>("canceledValues");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<bool>("keepsFocus");

    // Escape with the default settings cancels and gives up the focus without emitting accepted.
    QTest::newRow("Escape") << QByteArray() << int(Qt::Key_Escape) << QList<bool>{true, false} << 0 << false;
    QTest::newRow("Escape, not cancelling") << QByteArray("escapeToCancel: false") << int(Qt::Key_Escape)
                                            << QList<bool>{} << 0 << true;
    QTest::newRow("Escape, keeping the focus") << QByteArray("loseFocusOnCanceledOrAccepted: false")
                                               << int(Qt::Key_Escape) << QList<bool>{true, false} << 0 << true;
    // Enter is the mirror image of Escape: one accepted signal and no change of the canceled flag.
    // The two Enter rows use Key_Return and Key_Enter, so both keys are covered.
    QTest::newRow("Enter") << QByteArray() << int(Qt::Key_Return) << QList<bool>{} << 1 << false;
    QTest::newRow("Enter, keeping the focus") << QByteArray("loseFocusOnCanceledOrAccepted: false")
                                              << int(Qt::Key_Enter) << QList<bool>{} << 1 << true;
}

void tst_SketchControls::textFieldEscapeAndEnter()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, key);
    QFETCH(QList<bool>, canceledValues);
    QFETCH(int, accepted);
    QFETCH(bool, keepsFocus);

    // The row's settings are pasted into the object as QML, so an empty row leaves the defaults in
    // force.
    SketchControlScene scene("SketchTextField { objectName: 'field'; width: 200; height: 30; text: 'hello'; "
                             + settings + " }");
    QVERIFY(scene.isReady());
    auto* field = scene.item<SketchTextField>("field");
    QVERIFY(field);
    field->forceActiveFocus();
    QVERIFY(field->hasActiveFocus());
    // Nothing has selected the text explicitly, so this pins down that gaining the focus selects
    // all of it.
    QCOMPARE(field->selectedText(), QStringLiteral("hello"));

    QList<bool> seen;
    // Records the value at the moment of each signal. A look at the property afterwards would miss
    // a flag that goes up and down within one key press.
    connect(field, &SketchTextField::isCanceledChanged, field, [&] { seen.append(field->isCanceled()); });
    QSignalSpy acceptedSpy(field, &QQuickTextInput::accepted);
    QTest::keyClick(&scene.window, Qt::Key(key));
    QCOMPARE(seen, canceledValues);
    QCOMPARE(acceptedSpy.count(), accepted);
    QCOMPARE(field->hasActiveFocus(), keepsFocus);
    // Holds for all the rows: whatever the key did, the flag is down again once the key has been
    // handled.
    QCOMPARE(field->isCanceled(), false);
}

void tst_SketchControls::textFieldShowsItsStartWithoutFocus()
{
    SketchControlScene scene("SketchTextField { objectName: 'field'; width: 60; height: 30 }\n"
                             "SketchTextField { objectName: 'kept'; y: 40; width: 60; height: 30;"
                             "  text: 'a text'; resetCursorPositionToStartOnFocusLost: false }");
    QVERIFY(scene.isReady());
    auto* field = scene.item<SketchTextField>("field");
    auto* kept = scene.item<SketchTextField>("kept");
    // With the reset switched off the cursor stays behind the last of the six characters of 'a
    // text', although the field never had the focus.
    QCOMPARE(kept->cursorPosition(), 6);

    field->setText(QStringLiteral("a rather long text set from code"));
    // A text set from code would leave the cursor at its end, and a 60 pixel wide field would then
    // show the tail. Without the focus the cursor has to go back to 0.
    QCOMPARE(field->cursorPosition(), 0);

    field->forceActiveFocus();
    field->setText(QStringLiteral("typed while focused"));
    // While the field has the focus the cursor must be left alone, so it stands at the end: "typed
    // while focused" has 19 characters.
    QCOMPARE(field->cursorPosition(), 19);
    // Moving the focus to the second field is what makes the first one lose it and reset its
    // cursor from 19 to 0.
    kept->forceActiveFocus();
    QCOMPARE(field->cursorPosition(), 0);
}

void tst_SketchControls::textAreaPastesPlainTextAsOneUndoStep()
{
    SketchControlScene scene("SketchTextArea { objectName: 'area'; width: 200; height: 100; textFormat: TextEdit.RichText;"
                             "  text: 'hello world' }");
    QVERIFY(scene.isReady());
    auto* area = scene.item<SketchTextArea>("area");
    area->forceActiveFocus();
    // The clipboard text looks like markup on purpose. The area holds rich text, so a paste that
    // interpreted it would drop the tags and leave a bold "plain"; a plain paste keeps them as
    // characters.
    QGuiApplication::clipboard()->setText(QStringLiteral("<b>plain</b>"));
    // The area may learn of the new clipboard contents only after events have run, so this waits
    // instead of checking once.
    QTRY_VERIFY(area->canPaste());
    // Selects "hello", so the paste has to remove a selection as well as insert text.
    area->select(0, 5);

    QTest::keyClick(&scene.window, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // getText returns the characters without formatting, whereas text() of a rich text area
    // returns HTML and could not be compared this simply.
    QCOMPARE(area->getText(0, area->length()), QStringLiteral("<b>plain</b> world"));
    // A single undo has to take back both the insertion and the removal of the selection. With two
    // steps on the undo stack "hello" would still be missing here.
    area->undo();
    QCOMPARE(area->getText(0, area->length()), QStringLiteral("hello world"));
}

void tst_SketchControls::textAreaTabLeavesUnlessControlHeld()
{
    SketchControlScene scene("SketchTextArea { objectName: 'area'; width: 200; height: 100; text: 'ab' }\n"
                             "TextInput { objectName: 'next'; y: 120; width: 50; height: 20; activeFocusOnTab: true }");
    QVERIFY(scene.isReady());
    auto* area = scene.item<SketchTextArea>("area");
    // Puts the area itself into the tab chain, from where Tab moves on to 'next', which sets the
    // same property in its QML.
    area->setActiveFocusOnTab(true);
    area->forceActiveFocus();
    // The cursor stands between 'a' and 'b', so a tab character inserted by mistake would give
    // "a\tb" and fail the comparison below.
    area->setCursorPosition(1);

    QTest::keyClick(&scene.window, Qt::Key_Tab);
    QCOMPARE(area->text(), QStringLiteral("ab"));
    QVERIFY(scene.item<QQuickItem>("next")->hasActiveFocus());

    // With Control held the text edit handles Tab, as it does any Tab when
    // the area keeps it.
    area->forceActiveFocus();
    QTest::keyClick(&scene.window, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(area->text(), QStringLiteral("ab"));
    QVERIFY(area->hasActiveFocus());
    // From here on the area keeps Tab for itself, so the same key that left it before inserts a
    // tab character at the cursor. The cursor is placed again because the area lost and regained
    // the focus in between.
    area->settabChangesFocus(false);
    area->setCursorPosition(1);
    QTest::keyClick(&scene.window, Qt::Key_Tab);
    QCOMPARE(area->text(), QStringLiteral("a\tb"));
}

void tst_SketchControls::textAreaIndentWidthReachesTheDocument()
{
    SketchControlScene scene("SketchTextArea { objectName: 'area'; indentWidth: 25 }\n"
                             "SketchTextArea { objectName: 'plain' }");
    // Checking the root is enough here, since the test sends no input and only reads the documents
    // of the two areas.
    QVERIFY(scene.root);
    auto* area = scene.item<SketchTextArea>("area");
    QCOMPARE(area->textDocument()->textDocument()->indentWidth(), 25.0);
    // 40 is the default indent width of QTextDocument, so an area that sets no indentWidth leaves
    // its document alone.
    QCOMPARE(scene.item<SketchTextArea>("plain")->textDocument()->textDocument()->indentWidth(), 40.0);
    QSignalSpy changed(area, &SketchTextArea::indentWidthChanged);
    // The sum is a different double from 25.0, as neighbouring doubles are about 3.6e-15 apart
    // there. The setter has to treat it as equal and stay silent, which an exact comparison would
    // not do.
    area->setindentWidth(25.0 + 1e-14);
    QCOMPARE(changed.count(), 0);
    area->setindentWidth(12);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(area->textDocument()->textDocument()->indentWidth(), 12.0);
}

void tst_SketchControls::textAreaEscapeCancels()
{
    SketchControlScene scene("SketchTextArea { objectName: 'area'; width: 200; height: 100; text: 'ab' }");
    QVERIFY(scene.isReady());
    auto* area = scene.item<SketchTextArea>("area");
    QSignalSpy canceled(area, &SketchTextArea::canceled);

    // Keeping the focus: canceling until the editing finishes.
    area->setloseFocusOnCanceledOrAccepted(false);
    area->forceActiveFocus();
    QTest::keyClick(&scene.window, Qt::Key_Escape);
    QCOMPARE(canceled.count(), 1);
    QVERIFY(area->isCanceling());
    QVERIFY(area->hasActiveFocus());
    // Emitted by hand to stand for the end of the editing, because the focus does not leave the
    // area in this part of the test.
    Q_EMIT area->editingFinished();
    QVERIFY(!area->isCanceling());

    // Dropping the focus finishes the editing at once.
    area->setloseFocusOnCanceledOrAccepted(true);
    QSignalSpy canceling(area, &SketchTextArea::isCancelingChanged);
    QTest::keyClick(&scene.window, Qt::Key_Escape);
    QCOMPARE(canceled.count(), 2);
    // The flag changes twice within the one key press: up with the cancel and down when the lost
    // focus finishes the editing. The final value alone would not show that it was ever up.
    QCOMPARE(canceling.count(), 2);
    QVERIFY(!area->hasActiveFocus());
    QVERIFY(!area->isCanceling());

    area->forceActiveFocus();
    // With escapeToCancel off the key must neither cancel nor drop the focus, so the count stays
    // at the 2 of the earlier presses.
    area->setescapeToCancel(false);
    QTest::keyClick(&scene.window, Qt::Key_Escape);
    QCOMPARE(canceled.count(), 2);
    QVERIFY(area->hasActiveFocus());
}

// ---------------------------------------------------------------------------
// Combo box

void tst_SketchControls::comboFollowsRows_data()
{
    // The model starts with ten rows and row 5, "k5", selected. Two rows inserted at 2 move it to
    // 5 + 2 = 7, and removing rows 1-2 moves it to 5 - 2 = 3. Changes behind row 5 leave it in
    // place, and removing rows 4-6 takes the selected row itself, which gives -1.
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");

    QTest::newRow("rows 2-3 inserted") << true << 2 << 2 << 7;
    QTest::newRow("rows inserted after it") << true << 6 << 3 << 5;
    QTest::newRow("rows 4-6 removed") << false << 4 << 3 << -1;
    QTest::newRow("rows 1-2 removed") << false << 1 << 2 << 3;
    QTest::newRow("rows removed after it") << false << 7 << 2 << 5;
}

void tst_SketchControls::comboFollowsRows()
{
    QFETCH(bool, insert);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, expected);

    SketchControlScene scene(s_comboQml);
    auto* combo = scene.item<SketchQuickComboBox>("combo");
    QStandardItemModel* model = s_controlsRows(10, combo);
    combo->setModel(QVariant::fromValue(model));
    combo->setCurrentIndex(5);
    if (insert) {
        QList<QStandardItem*> rows;
        for (int row = 0; row < count; ++row)
            rows.append(new QStandardItem(QStringLiteral("new%1").arg(row)));
        // The rows go in one by one, so the combo box has to follow several insertions in
        // succession: for two rows at 2 the index goes 5, 6, 7. The removal below takes out its
        // whole range with one call.
        for (int row = 0; row < count; ++row)
            model->insertRow(first + row, rows.at(row));
    } else {
        model->removeRows(first, count);
    }
    // Compared without running the event loop, so for insertions and removals the index has to be
    // right as soon as the model call returns.
    QCOMPARE(combo->currentIndex(), expected);
    if (expected != -1)
        QCOMPARE(combo->currentValue().toString(), QStringLiteral("k5"));

    // Nothing saved stays behind: a later change starts from the new index.
    model->insertRow(0, new QStandardItem(QStringLiteral("front")));
    // A row at the front moves a live selection by one, for example from 7 to 8. A selection lost
    // with its row must stay at -1 and not come back.
    QCOMPARE(combo->currentIndex(), expected == -1 ? -1 : expected + 1);
}

void tst_SketchControls::comboFollowsResortingProxyAfterEventLoop()
{
    SketchControlScene scene(s_comboQml);
    auto* combo = scene.item<SketchQuickComboBox>("combo");
    QStandardItemModel* model = s_controlsRows(10, combo);
    // Declared after the scene, so it is destroyed before the combo box that uses it. The source
    // model is a child of the combo box and outlives the proxy.
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(model);
    proxy.sort(0, Qt::AscendingOrder);
    combo->setModel(QVariant::fromValue(&proxy));
    combo->setCurrentIndex(2);
    QCOMPARE(combo->currentValue().toString(), QStringLiteral("k2"));

    proxy.sort(0, Qt::DescendingOrder);
    // Descending order puts "k2" at 9 - 2 = 7. Unlike inserted or removed rows, a new sort order
    // is followed only once events have run, hence the waiting comparison.
    QTRY_COMPARE(combo->currentIndex(), 7);
    QCOMPARE(combo->currentValue().toString(), QStringLiteral("k2"));

    // A selection made before the event loop runs wins over the restore.
    proxy.sort(0, Qt::AscendingOrder);
    // Made while the restore of "k2" from the sort above may still be pending. In ascending order
    // "k2" would be row 2, so an index of 2 below would mean that the restore had overridden the
    // newer choice.
    combo->setCurrentIndex(0);
    QCoreApplication::processEvents();
    // The second round gives anything queued during the first a chance to run as well.
    QCoreApplication::processEvents();
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->currentValue().toString(), QStringLiteral("k0"));
}

void tst_SketchControls::comboFollowsResets()
{
    SketchControlScene scene(s_comboQml);
    auto* combo = scene.item<SketchQuickComboBox>("combo");
    QStringListModel model({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    combo->setModel(QVariant::fromValue(&model));
    combo->setCurrentIndex(2);

    // Replacing the list resets the model, so there are no row moves to follow. The selection is
    // found again by its value: "c" was row 2 and is now row 1.
    model.setStringList({QStringLiteral("z"), QStringLiteral("c"), QStringLiteral("y"), QStringLiteral("x")});
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->currentValue().toString(), QStringLiteral("c"));

    model.setStringList({QStringLiteral("p"), QStringLiteral("q")});
    // The new list has no "c", so the selection is cleared and does not fall on whatever row has
    // the old number.
    QCOMPARE(combo->currentIndex(), -1);
}

void tst_SketchControls::comboForgetsDestroyedModel()
{
    SketchControlScene scene(s_comboQml);
    auto* combo = scene.item<SketchQuickComboBox>("combo");
    // Created without a parent because the test deletes it itself while the combo box is still
    // using it.
    auto* model = s_controlsRows(4, nullptr);
    combo->setModel(QVariant::fromValue(model));
    combo->setCurrentIndex(1);
    delete model;
    QVERIFY(combo->model().isNull());
    QCOMPARE(combo->count(), 0);

    // A new model starts from nothing saved.
    QStandardItemModel* next = s_controlsRows(3, combo);
    combo->setModel(QVariant::fromValue(next));
    combo->setCurrentIndex(0);
    // Row 0 was selected and the insertion in front moves it to 1, which is plain following. A row
    // or value remembered from the deleted model could lead somewhere else.
    next->insertRow(0, new QStandardItem(QStringLiteral("front")));
    QCOMPARE(combo->currentIndex(), 1);
}

void tst_SketchControls::comboEscapeReleaseEmitsUserCancel()
{
    SketchControlScene scene(s_comboQml);
    auto* combo = scene.item<SketchQuickComboBox>("combo");
    combo->setModel(QVariant::fromValue(s_controlsRows(3, combo)));
    QSignalSpy cancel(combo, &SketchQuickComboBox::userCancel);
    // The spy is not cleared between the rounds, so the counts add up: the first round ends at 2,
    // one each for the releases of Escape and Back, and the second at 4. The check after the press
    // shows that a press alone adds nothing.
    for (bool editable : {false, true}) {
        combo->setEditable(editable);
        s_controlsSendKey(combo, QEvent::KeyPress, Qt::Key_Escape);
        QCOMPARE(cancel.count(), editable ? 2 : 0);
        s_controlsSendKey(combo, QEvent::KeyRelease, Qt::Key_Escape);
        s_controlsSendKey(combo, QEvent::KeyRelease, Qt::Key_Back);
        QCOMPARE(cancel.count(), editable ? 4 : 2);
    }
    s_controlsSendKey(combo, QEvent::KeyRelease, Qt::Key_A);
    QCOMPARE(cancel.count(), 4);
}

void tst_SketchControls::comboEnterConfirmsTypedText_data()
{
    QTest::addColumn<bool>("acceptUnknownValue");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("confirmed");

    // Three rows exist, "k0" to "k2", with row 2 selected. When unknown values are accepted any
    // text will do, even an empty one. In strict mode the text has to equal an item exactly, so
    // "K1" is refused although "k1" is there.
    QTest::newRow("unknown accepted") << true << QStringLiteral("typed") << true;
    QTest::newRow("empty accepted") << true << QString() << true;
    QTest::newRow("item, strict") << false << QStringLiteral("k1") << true;
    QTest::newRow("unknown, strict") << false << QStringLiteral("typed") << false;
    QTest::newRow("other case, strict") << false << QStringLiteral("K1") << false;
    QTest::newRow("empty, strict") << false << QString() << false;
}

void tst_SketchControls::comboEnterConfirmsTypedText()
{
    QFETCH(bool, acceptUnknownValue);
    QFETCH(QString, typed);
    QFETCH(bool, confirmed);

    SketchControlScene scene(s_comboQml);
    auto* combo = scene.item<SketchQuickComboBox>("combo");
    combo->setModel(QVariant::fromValue(s_controlsRows(3, combo)));
    combo->setEditable(true);
    combo->setCurrentIndex(2);
    combo->setacceptUnknownValue(acceptUnknownValue);
    combo->setEditText(typed);
    QSignalSpy activated(combo, &QQuickComboBox::activated);
    QSignalSpy cancel(combo, &SketchQuickComboBox::userCancel);

    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier);
    // Only the release is sent, so it is the release of Enter that confirms the text.
    s_controlsSendKey(combo, QEvent::KeyRelease, Qt::Key_Return, &release);
    QCOMPARE(activated.count(), confirmed ? 1 : 0);
    if (confirmed)
        QCOMPARE(activated.at(0).at(0).toInt(), 2);
    // Acceptance is tested for confirmed texts only. What happens to the release of a refused one
    // is left open.
    if (confirmed)
        QVERIFY(release.isAccepted());
    QCOMPARE(cancel.count(), 0); // the synthetic Escape is not the user's
}

void tst_SketchControls::comboFocusOutDropsUnknownText()
{
    SketchControlScene scene(s_comboQml);
    QVERIFY(scene.isReady());
    auto* combo = scene.item<SketchQuickComboBox>("combo");
    auto* other = scene.item<QQuickItem>("other");
    combo->setModel(QVariant::fromValue(s_controlsRows(3, combo)));
    combo->setEditable(true);
    QSignalSpy activated(combo, &QQuickComboBox::activated);

    // A text naming the item in another case keeps the selection.
    combo->setCurrentIndex(1);
    // The focus has to be inside the combo box first, or moving it to the other item would not
    // count as leaving the editor.
    combo->contentItem()->forceActiveFocus(); // the user clicks into the editor
    // Leaving the editor compares more loosely than Enter in strict mode: here "K1" is good enough
    // for the selected "k1", and no activation is reported.
    combo->setEditText(QStringLiteral("K1"));
    other->forceActiveFocus();
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(activated.count(), 0);

    // A text naming nothing clears it.
    combo->contentItem()->forceActiveFocus();
    combo->setEditText(QStringLiteral("nothing"));
    other->forceActiveFocus();
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(activated.count(), 1);
    // Clearing the selection counts as an activation, and its argument is the new index, -1.
    QCOMPARE(activated.at(0).at(0).toInt(), -1);
}

void tst_SketchControls::comboForceHighlightedIndex()
{
    SketchControlScene scene(s_comboQml);
    QVERIFY(scene.isReady());
    auto* combo = scene.item<SketchQuickComboBox>("combo");
    combo->setModel(QVariant::fromValue(s_controlsRows(6, combo)));
    combo->setCurrentIndex(1);
    QSignalSpy highlighted(combo, &QQuickComboBox::highlightedIndexChanged);

    // Without an open popup the call has no effect and is not remembered either: once the popup
    // opens, the highlight starts on the current row, 1, and not on 4.
    combo->forceHighlightedIndex(4); // popup closed
    QCOMPARE(highlighted.count(), 0);

    combo->popup()->open();
    QTRY_VERIFY(combo->popup()->isOpened());
    QCOMPARE(combo->highlightedIndex(), 1);
    // Opening the popup changes the highlight and may have been recorded, so the spy starts again
    // from zero.
    highlighted.clear();
    // Neither -1 nor the row already highlighted may emit a change.
    combo->forceHighlightedIndex(-1);
    combo->forceHighlightedIndex(1);
    QCOMPARE(highlighted.count(), 0);

    combo->forceHighlightedIndex(4);
    QCOMPARE(combo->highlightedIndex(), 4);
    // Going back from 4 to 2 shows that forcing works in both directions and more than once. The
    // selection stays at 1 and the popup stays open, so this is a highlight and not a choice.
    combo->forceHighlightedIndex(2);
    QCOMPARE(combo->highlightedIndex(), 2);
    QCOMPARE(combo->currentIndex(), 1);
    QVERIFY(combo->popup()->isVisible());
}

void tst_SketchControls::comboArrowsPutHighlightedTextIntoEditor()
{
    SketchControlScene scene(s_comboQml);
    QVERIFY(scene.isReady());
    auto* combo = scene.item<SketchQuickComboBox>("combo");
    combo->setModel(QVariant::fromValue(s_controlsRows(4, combo)));
    combo->setEditable(true);
    combo->setCurrentIndex(0);
    // The keys below go through the window to the focused item, so they reach the combo box by way
    // of its editor, as they do for a user.
    combo->contentItem()->forceActiveFocus(); // the user typing in the editor
    combo->popup()->open();
    QTRY_VERIFY(combo->popup()->isOpened());

    // The highlight starts on the current row 0, so one Down moves it to row 1 and writes "k1"
    // into the editor.
    QTest::keyClick(&scene.window, Qt::Key_Down);
    QCOMPARE(combo->highlightedIndex(), 1);
    QCOMPARE(combo->editText(), QStringLiteral("k1"));

    // Enter takes the text now in the editor: the highlighted row.
    QSignalSpy activated(combo, &QQuickComboBox::activated);
    QTest::keyClick(&scene.window, Qt::Key_Return);
    // The selection follows only now: Down changed the highlight and the text, and Enter turns
    // them into the current row and closes the popup.
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 1);
    QVERIFY(!combo->popup()->isVisible());

    // Forced highlights leave the editor alone.
    combo->popup()->open();
    QTRY_VERIFY(combo->popup()->isOpened());
    // Differs from the text of row 3, so a forced highlight that wrote to the editor, as the arrow
    // key does, would be noticed.
    combo->setEditText(QStringLiteral("typed"));
    combo->forceHighlightedIndex(3);
    QCOMPARE(combo->highlightedIndex(), 3);
    QCOMPARE(combo->editText(), QStringLiteral("typed"));
}

// Supplies main() with the application object that the windows and the clipboard need. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(tst_SketchControls)
#include "tst_sketchcontrols.moc"
