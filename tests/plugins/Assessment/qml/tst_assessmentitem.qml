import QtQuick
import QtTest
import Tarnel.SystemView 1.0
import CanvasQuickTest 1.0
import AssessmentItemTest 1.0

// The item of "Assessment UI" instances: the inputs of the class with their labels below
// the header, never the inputs a running agent adds.
Item {
    id: host
    width: 1000
    height: 800

    Item {
        id: scene

        x: 20
        y: 20
    }

    Component {
        id: frameComponent

        ResizableInstanceContainerItem {
            zoom: 1
            parentVisibleArea: Qt.rect(-100000, -100000, 200000, 200000)
        }
    }

    TestCase {
        id: testCase

        name: "AssessmentItem"
        when: windowShown

        readonly property var fixture: CanvasFixture
        readonly property var assessment: AssessmentFixture

        function init() {
            wait(0);
            fixture.reset();
        }

        function cleanup() {
            for (let i = scene.children.length - 1; i >= 0; --i)
                scene.children[i].destroy();
            wait(0);
        }

        function show(instance, x, y) {
            fixture.place(instance, x, y);
            assessment.setSize(instance, 300, 200);
            const frame = createTemporaryObject(frameComponent, scene, {
                instance: instance, source: SystemViewManager.getInstanceViewUrl(instance)});
            verify(frame);
            tryVerify(function() { return frame.container.item !== null; });
            verify(!frame.container.hasQmlErrors);
            return {frame: frame, item: frame.container.item};
        }

        // The texts of the labels the list shows, in order.
        function labelTexts(list) {
            const column = findChild(list, "labelsColumn");
            verify(column);
            const texts = [];
            for (let i = 0; i < column.children.length; ++i) {
                const label = column.children[i];
                if (label.io !== undefined && label.io !== null && label.visible)
                    texts.push(label.io.name);
            }
            return texts;
        }

        function test_classInputsWithLabels() {
            const instance = assessment.createUiInstance();
            const shown = show(instance, 10, 10);
            compare(SystemViewManager.getInstanceViewUrl(instance).toString(),
                    "qrc:/qml/ScorePanel/AssessmentUISystemViewItem.qml");
            const list = findChild(shown.item, "inputsList");
            verify(list);
            verify(list.visible);
            compare(list.y, 10);
            verify(list.alignLeft);
            verify(list.showLabels);
            compare(labelTexts(list), ["is_database_connected", "record_progress", "gdx_global_state", "gdx_time"]);

            // Inputs a running agent adds do not show.
            assessment.addAgentInput(instance, "added_on_the_fly");
            wait(0);
            compare(labelTexts(list), ["is_database_connected", "record_progress", "gdx_global_state", "gdx_time"]);
            compare(list.agentIOsModel, null);
            compare(list.implicitIOsModel, null);
        }

        // Inside a group seen from afar, the header gives way and the labels go with it.
        function test_labelsFollowTheHeader() {
            const groupInstance = fixture.createInstance("Group");
            assessment.letClassHaveChildren(groupInstance);
            const group = show(groupInstance, 0, 0);
            assessment.setSize(groupInstance, 700, 500);
            assessment.setContentScale(groupInstance, 0.5);
            const nested = show(assessment.createUiInstance(groupInstance), 100, 100);
            const item = nested.item;
            const list = findChild(item, "inputsList");
            const minimum = item.childrenMinimumZoom;

            nested.frame.zoom = minimum;
            verify(item.headerVisible);
            verify(list.showLabels);
            verify(findChild(list, "labelsColumn").visible);

            nested.frame.zoom = minimum * 0.9;
            verify(!item.headerVisible);
            verify(!list.showLabels);
            verify(!findChild(list, "labelsColumn").visible);
        }
    }
}
