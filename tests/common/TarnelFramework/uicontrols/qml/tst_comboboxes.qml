import QtQuick
import QtTest
import OrvalinkTarnel.UI 1.0

Item {
    id: scene
    width: 400
    height: 800

    ListModel {
        id: twentyRows
        Component.onCompleted: {
            for (let i = 0; i < 20; ++i)
                append({ name: "row " + i });
        }
    }

    QtObject { id: objectA; property string name: "A" }
    QtObject { id: objectB; property string name: "B" }

    Component { id: comboComponent; LightComboBox { width: 150 } }
    Component { id: objectComboComponent; DarkObjectComboBox { width: 150 } }
    Component { id: booleanComboComponent; LightBooleanComboBox { width: 150 } }

    TestCase {
        name: "ComboBoxes"
        when: windowShown

        // Any warning from the kit's own files is a fault.
        function init() {
            failOnWarning(/qrc:\/qml\/(OrvalinkTarnel|Tarnel)\//);
        }

        function popupList(combo) {
            return findChild(combo.popup.contentItem, "popupList");
        }

        function openPopup(combo) {
            combo.popup.open();
            tryCompare(combo.popup, "opened", true);
            wait(combo.popupAnimationDurationInMilliseconds + 50);
        }

        function test_placeholderWithoutSelection() {
            const combo = createTemporaryObject(comboComponent, scene, { model: ["a", "b"] });
            compare(combo.currentIndex, -1);
            compare(combo.displayText, "Select a value");
            const text = findChild(combo, "displayText");
            compare(text.text, "Select a value");
            compare(text.font.italic, true);
            combo.currentIndex = 1;
            compare(text.text, "b");
            compare(text.font.italic, false);
        }

        function test_emptyModelText() {
            const combo = createTemporaryObject(comboComponent, scene, { model: [] });
            openPopup(combo);
            const empty = findChild(combo.popup.contentItem, "emptyModelText");
            verify(empty.visible);
            compare(empty.text, "No data");
            combo.popup.close();
        }

        function test_maximumNumberOfDisplayedItems_data() {
            return [
                { tag: "at most 5", maximum: 5, shown: 5, scrolls: true },
                { tag: "no limit", maximum: -1, shown: 20, scrolls: false },
            ];
        }

        function test_maximumNumberOfDisplayedItems(data) {
            const combo = createTemporaryObject(comboComponent, scene,
                                                { model: twentyRows, textRole: "name",
                                                  maximumNumberOfDisplayedItems: data.maximum });
            openPopup(combo);
            const list = popupList(combo);
            compare(Math.round(list.implicitHeight / combo.height), data.shown);
            compare(list.interactive, data.scrolls);
            combo.popup.close();
        }

        function test_objectComboInitialValue() {
            const combo = createTemporaryObject(objectComboComponent, scene, { model: [{ qtObject: objectA, name: "A" }, { qtObject: objectB, name: "B" }] });
            compare(combo.currentIndex, -1);
            combo.initialValue = objectB;
            compare(combo.currentIndex, 1);
            combo.initialValue = null;
            compare(combo.currentIndex, -1);
        }

        function test_booleanComboInitialValue() {
            const combo = createTemporaryObject(booleanComboComponent, scene, { initialValue: true });
            compare(combo.currentIndex, 0);
            combo.initialValue = false;
            compare(combo.currentIndex, 1);
        }
    }
}
