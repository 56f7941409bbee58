import QtQuick
import QtTest
import Tarnel.UI 1.0
import SpeedItemTest 1.0

Item {
    id: scene
    width: 400
    height: 400

    Component { id: speedItemComponent; SpeedItem { width: 80 } }

    TestCase {
        name: "SpeedItem"
        when: windowShown

        // Any warning from the kit's own files is a fault.
        function init() {
            failOnWarning(/qrc:\/qml\/(OrvalinkTarnel|Tarnel)\//);
        }

        function labels(item) {
            const result = [];
            for (let row = 0; row < item.count; ++row)
                result.push(item.textAt(row));
            return result;
        }

        function test_listsSpeedsByIncreasingValue() {
            const speeds = SpeedLists.makeList([2, 0.5, 1]);
            const item = createTemporaryObject(speedItemComponent, scene, { speeds: speeds });
            verify(item);
            compare(item.implicitWidth, 50);
            compare(item.implicitHeight, 20);
            compare(labels(item), ["x0.5", "x1.0", "x2.0"]);
            compare(item.valueAt(0).value, 0.5);
            compare(item.currentIndex, -1);
        }

        function test_selectsInitialValue() {
            const speeds = SpeedLists.makeList([2, 0.5]);
            const one = SpeedLists.appendSpeed(speeds, 1);
            const item = createTemporaryObject(speedItemComponent, scene, { speeds: speeds, initialValue: one });
            compare(item.currentIndex, 1);
            compare(item.currentValue, one);
            compare(item.displayText, "x1.0");

            // The user's choice stands until the rows change ...
            item.currentIndex = 2;
            compare(item.displayText, "x2.0");

            // ... then the selector follows initialValue again, at its new row.
            SpeedLists.appendSpeed(speeds, 0.2);
            compare(labels(item), ["x0.2", "x0.5", "x1.0", "x2.0"]);
            tryCompare(item, "currentIndex", 2);
            compare(item.currentValue, one);

            item.currentIndex = 0;
            SpeedLists.removeItem(speeds, item.valueAt(0));
            tryCompare(item, "currentIndex", 1);
            compare(item.currentValue, one);
        }

        function test_followsInitialValueWhenSpeedsChange() {
            const first = SpeedLists.makeList([1, 2]);
            const second = SpeedLists.makeList([0.5, 4]);
            const fast = SpeedLists.appendSpeed(second, 8);
            const item = createTemporaryObject(speedItemComponent, scene, { speeds: first, initialValue: fast });
            compare(item.currentIndex, -1);
            item.speeds = second;
            compare(item.currentIndex, 2);
            compare(item.displayText, "x8.0");
            item.initialValue = null;
            compare(item.currentIndex, -1);
        }

        function test_withoutSpeeds() {
            const item = createTemporaryObject(speedItemComponent, scene);
            compare(item.count, 0);
            compare(item.currentIndex, -1);
        }
    }
}
