// Placement of the combo-box popup by its own positioner: flips in scaled
// parents, bounds from the overlay (or the window), the popup's own scale,
// cases left to the template, and growing back to the implicit size.

#include <QtQuickTemplates2/private/qquickoverlay_p.h>
#include <QtQuickTemplates2/private/qquickpopup_p_p.h>
#include <QtTest>

#include <ZqSketchQuick/controls/sketchquickcomboboxpopuppositioner_p.h>

#include "../ZqQuick/requestcounter.h"
#include "sketchcontrolscene.h"
#include "sketchtestregistration.h"

namespace {

// A combo box at (10, 100) in an item scaled by 2 from its top left corner:
// on the scene it covers (20, 200) to (180, 240).
const QByteArray s_comboPopupZoomedQml =
    "Item {\n"
    "  objectName: 'zoom'; scale: 2; transformOrigin: Item.TopLeft; width: 200; height: 150\n"
    "  SketchQuickComboBox {\n"
    "    id: combo; objectName: 'combo'; x: 10; y: 100; width: 80; height: 20; model: 20\n"
    "    popup: SketchQuickComboBoxPopup { y: combo.height; width: combo.width; implicitHeight: 120 }\n"
    "  }\n"
    "}";

} // namespace

// Tests that build a scene wait for isReady(), then for isOpened(), before they read geometry or
// send keys to the list. Two coordinate systems are compared: popupItem() is a child of the
// window's overlay, so its position is in window coordinates, while x() and y() of the popup are
// relative to its parent item.
class tst_SketchComboPopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void flipsInScaledParentCoordinates();
    void emptyOverlayUsesTheWindowSize();
    void popupScaleTurnsShrunkWidthIntoItemWidth();
    void centredPopupIsPlacedAsByTheTemplate();
    void parentWithoutWindowIsPlacedAsByTheTemplate();
    void growsBackToItsImplicitSize();
    void opensOnTheCurrentValue();
    void outsideTextsAreShownAsWritten();
};

void tst_SketchComboPopup::initTestCase()
{
    registerSketchTestTypes();
}

void tst_SketchComboPopup::flipsInScaledParentCoordinates()
{
    SketchControlScene scene(s_comboPopupZoomedQml);
    QVERIFY(scene.isReady());
    auto* combo = scene.item<QQuickComboBox>("combo");
    QQuickPopup* popup = combo->popup();
    // Makes sure the numbers below come from the kit's positioner and not from the one a plain
    // template popup creates.
    QVERIFY(dynamic_cast<SketchQuickComboBoxPopupPositioner*>(QQuickPopupPrivate::get(popup)->getPositioner()));

    popup->open();
    QTRY_VERIFY(popup->isOpened());
    // Below the combo box it would end at 360 in a window 300 high: above it,
    // its bottom on the combo box's top (200 on the scene).
    QCOMPARE(popup->popupItem()->height(), 120.0);
    // x is the combo box's 10 × 2 = 20; y is its top edge on the scene minus the popup height, 200
    // - 120 = 80. The height is not doubled, because the popup item lies in the overlay, outside
    // the zoomed item.
    QCOMPARE(popup->popupItem()->position(), QPointF(20, 80));
    // Its position for QML is in the combo box's own (scaled) coordinates.
    QCOMPARE(popup->x(), 0.0);
    // Mapped back through the zoom: (80 - 200) / 2 = -60. Leaving out the scale would give -120.
    QCOMPARE(popup->y(), -60.0);
}

void tst_SketchComboPopup::emptyOverlayUsesTheWindowSize()
{
    SketchControlScene scene(s_comboPopupZoomedQml);
    QVERIFY(scene.isReady());
    QQuickOverlay* overlay = QQuickOverlay::overlay(&scene.window);
    // With an empty overlay there are no bounds to take from it, so the 400 × 300 window has to
    // supply them. The size is set before opening, so that the first placement already meets it.
    overlay->setSize(QSizeF(0, 0));
    QQuickPopup* popup = scene.item<QQuickComboBox>("combo")->popup();
    popup->open();
    QTRY_VERIFY(popup->isOpened());
    // The overlay must still be empty after opening; had something resized it meanwhile, the
    // checks below would pass without using the window's size.
    QCOMPARE(overlay->width(), 0.0);
    // Same flip as in flipsInScaledParentCoordinates(): below the combo box the popup would run
    // from 240 to 360, past the window's 300, so it ends up at 200 - 120 = 80.
    QCOMPARE(popup->popupItem()->position(), QPointF(20, 80));
    QCOMPARE(popup->popupItem()->size(), QSizeF(80, 120));
}

void tst_SketchComboPopup::popupScaleTurnsShrunkWidthIntoItemWidth()
{
    SketchControlScene scene("SketchQuickComboBox {\n"
                             "  id: combo; objectName: 'combo'; width: 80; height: 20; model: 3\n"
                             "  popup: SketchQuickComboBoxPopup {\n"
                             "    y: combo.height; scale: 0.5; transformOrigin: Item.TopLeft\n"
                             "    implicitWidth: 600; implicitHeight: 100\n"
                             "  }\n"
                             "}",
                             QSize(200, 300));
    QVERIFY(scene.isReady());
    QQuickPopup* popup = scene.item<QQuickComboBox>("combo")->popup();
    popup->open();
    QTRY_VERIFY(popup->isOpened());
    // 600 × 0.5 = 300 on the overlay, cut to the window's 200: 400 unscaled.
    QCOMPARE(popup->popupItem()->width(), 400.0);
    // The height stays whole: 100 × 0.5 = 50 on the overlay, from 20 to 70 in a window 300 high.
    QCOMPARE(popup->popupItem()->height(), 100.0);
    // The popup's own width follows the item's unscaled width, not the 200 seen on the overlay.
    QCOMPARE(popup->width(), 400.0);
}

void tst_SketchComboPopup::centredPopupIsPlacedAsByTheTemplate()
{
    SketchControlScene scene("T.Popup { objectName: 'plain'; anchors.centerIn: parent; width: 100; height: 50 }\n"
                             "SketchQuickComboBoxPopup { objectName: 'sketch'; anchors.centerIn: parent;"
                             "  width: 100; height: 50 }\n");
    QVERIFY(scene.isReady());
    auto* plain = scene.root->findChild<QQuickPopup*>(QStringLiteral("plain"));
    auto* sketch = scene.root->findChild<QQuickPopup*>(QStringLiteral("sketch"));
    QVERIFY(plain && sketch);
    plain->open();
    sketch->open();
    QTRY_VERIFY(plain->isOpened() && sketch->isOpened());
    // The root item fills the 400 × 300 window, so centring gives (400 - 100) / 2 = 150 and (300 -
    // 50) / 2 = 125.
    QCOMPARE(plain->popupItem()->position(), QPointF(150, 125));
    QCOMPARE(sketch->popupItem()->position(), plain->popupItem()->position());
    QCOMPARE(sketch->x(), plain->x());
    QCOMPARE(sketch->y(), plain->y());
}

void tst_SketchComboPopup::parentWithoutWindowIsPlacedAsByTheTemplate()
{
    // Declared before the popups, so it outlives them. It belongs to no window, which means there
    // is neither an overlay nor a window size to take bounds from.
    QQuickItem parentItem;
    parentItem.setSize(QSizeF(100, 30));
    QQuickPopup plain;
    SketchQuickComboBoxPopup sketch;
    QList<QPointF> placed;
    for (QQuickPopup* popup : {&plain, static_cast<QQuickPopup*>(&sketch)}) {
        popup->setParentItem(&parentItem);
        popup->setPosition(QPointF(10, 30));
        popup->setWidth(50);
        popup->setHeight(40);
        // open() needs a window, so the item is made visible by hand and the positioner is given
        // its parent and run directly.
        popup->popupItem()->setVisible(true);
        QQuickPopupPositioner* positioner = QQuickPopupPrivate::get(popup)->getPositioner();
        positioner->setParentItem(&parentItem);
        positioner->reposition();
        placed.append(popup->popupItem()->position());
        popup->popupItem()->setVisible(false);
    }
    QCOMPARE(placed.at(1), placed.at(0));
    // Equality alone would also hold if neither popup had been moved from (0, 0). The requested
    // position comes back unchanged, as there are no bounds to flip or shift against.
    QCOMPARE(placed.at(1), QPointF(10, 30));
}

void tst_SketchComboPopup::growsBackToItsImplicitSize()
{
    SketchControlScene scene("SketchQuickComboBox {\n"
                             "  id: combo; objectName: 'combo'; width: 80; height: 30; model: 3\n"
                             "  popup: SketchQuickComboBoxPopup { y: combo.height; implicitWidth: 300; implicitHeight: 200 }\n"
                             "}");
    QVERIFY(scene.isReady());
    QQuickPopup* popup = scene.item<QQuickComboBox>("combo")->popup();
    popup->open();
    QTRY_VERIFY(popup->isOpened());
    // It fits below the combo box without a cut: 30 + 200 = 230 of 300 high, and 300 of 400 wide.
    QCOMPARE(popup->popupItem()->size(), QSizeF(300, 200));

    scene.window.resize(200, 150);
    // The open popup is cut to the smaller window: 200 wide, and 150 - 30 = 120 high below the
    // combo box. The resize takes effect through the event loop, hence the retrying compare.
    QTRY_COMPARE(popup->popupItem()->size(), QSizeF(200, 120));
    scene.window.resize(400, 300);
    // The size has to be worked out from the implicit size again; starting from the current one
    // would leave it at 200 × 120.
    QTRY_COMPARE(popup->popupItem()->size(), QSizeF(300, 200));
    QCOMPARE(popup->popupItem()->position(), QPointF(0, 30));
}

// Picked with the mouse, changed with the keys while closed, opened with
// Space: the list highlights the current value and Return keeps it.
void tst_SketchComboPopup::opensOnTheCurrentValue()
{
    SketchControlScene scene("SketchComboBox {\n"
                             "  objectName: 'combo'; x: 10; y: 10; width: 120; height: 24; itemHeight: 24\n"
                             "  popupAnimateHeight: false; model: ['a', 'b', 'c', 'd', 'e']\n"
                             "}",
                             QSize(400, 300), "import ZqSketchQuick.Controls");
    QVERIFY(scene.isReady());
    auto* combo = scene.item<QQuickComboBox>("combo");
    QVERIFY(combo);
    // Hits the combo box, which covers (10, 10) to (130, 34).
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(50, 22));
    QQuickPopup* popup = combo->popup();
    QTRY_VERIFY(popup->isOpened());
    QQuickItem* list = popup->contentItem();
    QQuickItem* row = nullptr;
    // itemAtIndex() gives null until the list has created that row, so the call is repeated until
    // the row exists.
    QTRY_VERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 1)) && row);
    QTest::mouseClick(&scene.window, Qt::LeftButton, {},
                      row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(combo->currentIndex(), 1);
    // The key presses below go to the window's focus item, so the combo box must hold focus once
    // the popup has closed.
    QVERIFY(combo->hasActiveFocus());
    QTest::keyClick(&scene.window, Qt::Key_Down);
    QTest::keyClick(&scene.window, Qt::Key_Down);
    // Two presses move the index from 1 to 3 with the popup closed, so the list was not open to
    // follow along.
    QCOMPARE(combo->currentIndex(), 3);
    QTest::keyClick(&scene.window, Qt::Key_Space);
    QTRY_VERIFY(popup->isOpened());
    QTRY_COMPARE(combo->highlightedIndex(), 3);
    // The combo box's highlight and the list's current row are separate values, and both have to
    // reach 3 before Return is sent. A highlight left on the clicked row would make Return choose
    // 1 again.
    QTRY_COMPARE(list->property("currentIndex").toInt(), 3);
    QTest::keyClick(&scene.window, Qt::Key_Return);
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(combo->currentIndex(), 3);
}

// List entries, button texts and placeholders are plain text: a picture
// written in one is shown as text and never fetched.
void tst_SketchComboPopup::outsideTextsAreShownAsWritten()
{
    RequestCounter counter;
    // The address points at the counter, so loading the picture from any of the three texts would
    // show up as a request.
    const QByteArray picture = "<img src=\"" + counter.url().toUtf8() + "\">";
    SketchControlScene scene("SketchComboBox {\n"
                             "  objectName: 'combo'; x: 10; y: 10; width: 120; height: 24; itemHeight: 24\n"
                             "  popupAnimateHeight: false; model: ['a', '" + picture + "']\n"
                             "}\n"
                             "BaseSketchTextField { x: 10; y: 200; width: 120; height: 24; placeholderText: '" + picture + "' }\n"
                             "SketchText { x: 200; y: 200; text: '" + picture + "' }\n",
                             QSize(400, 300), "import ZqSketchQuick.Controls");
    QVERIFY(scene.isReady());
    auto* combo = scene.item<QQuickComboBox>("combo");
    QVERIFY(combo);
    combo->popup()->open();
    QTRY_VERIFY(combo->popup()->isOpened());
    QQuickItem* row = nullptr;
    // Waits for the row that holds the picture text; until it is created, that entry could not
    // have triggered a fetch.
    QTRY_VERIFY(QMetaObject::invokeMethod(combo->popup()->contentItem(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row),
                                          Q_ARG(int, 1))
                && row);
    // Grabbing the window forces a frame to be rendered, so the texts have really been laid out
    // and drawn before the count is read.
    QVERIFY(!scene.window.grabWindow().isNull());
    QTest::qWait(200); // time for a fetch that must not happen
    QCOMPARE(counter.requests(), 0);
}

QTEST_MAIN(tst_SketchComboPopup)
#include "tst_sketchcombopopup.moc"
