import QtQuick
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import StaticPluginCanvasTest 1.0

// Splitters of a real view, shown through the canvas's frames with the splitter tool's own
// item, and links dragged over them from the IOs of agents of the same view.
Item {
    id: host

    width: 800
    height: 600

    SystemViewContextQuery {
        id: query
    }

    ZqDropArea {
        id: canvas

        anchors.fill: parent

        InstanceViewContentLoader {
            id: rootContent

            width: 800
            height: 600
            zoom: 1
            minimumZoom: 0
            parentVisibleArea: Qt.rect(0, 0, 800, 600)
            source: "qrc:/qml/Tarnel/SystemView/GroupInstanceViewContentItem.qml"
        }
    }

    // Drags as the create-link overlay starts them from a connection point: their source
    // exposes the instance and the IO of the point.
    Item {
        id: dragger

        property QtObject instance: null
        property QtObject io: null

        width: 2
        height: 2
        Drag.keys: ["IO"]
        Drag.source: dragger
    }

    TestCase {
        name: "SplitterItems"
        when: windowShown

        function init() {
            dragger.Drag.active = false;
            Fixture.reset();
            query.systemView = Fixture.view();
            rootContent.instance = Fixture.rootInstance();
            tryVerify(() => rootContent.item !== null);
        }

        function cleanup() {
            SystemViewManager.linkDragInProgress = false;
            dragger.Drag.active = false;
            rootContent.instance = null;
        }

        function viewItemOf(instance) {
            tryVerify(() => Fixture.viewItem(instance) !== null, 3000);
            const item = Fixture.viewItem(instance);
            waitForRendering(item);
            return item;
        }

        function child(item, name) {
            if (item.objectName === name)
                return item;
            const all = item.children;
            for (let index = 0; index < all.length; ++index) {
                const found = child(all[index], name);
                if (found)
                    return found;
            }
            return null;
        }

        function centreOf(item) {
            return item.mapToItem(item.parent, item.width / 2, item.height / 2);
        }

        // A link's drag, announced as the create-link overlay does.
        function startDrag(instance, io) {
            SystemViewManager.linkDragInProgress = true;
            dragger.instance = instance;
            dragger.io = io;
            dragger.x = 780;
            dragger.y = 580;
            dragger.Drag.active = true;
            wait(0);
        }

        // Moves the drag to (x, y) of @p item.
        function dragTo(item, x, y) {
            const point = item.mapToItem(host, x, y);
            dragger.x = point.x;
            dragger.y = point.y;
            wait(0);
        }

        function test_look_data() {
            return [
                {tag: "disc", width: 60, height: 60, radius: 30},
                {tag: "capsule", width: 120, height: 60, radius: 60},
            ];
        }

        function test_look(data) {
            const splitter = Fixture.addSplitter(100, 100);
            compare(String(Fixture.viewUrl(splitter)), "qrc:/qml/Splitter/SplitterSystemView.qml");
            if (data.width !== 60)
                Fixture.resize(splitter, data.width, data.height);
            const item = viewItemOf(splitter);
            compare(item.width, data.width);
            compare(item.height, data.height);
            verify(!item.allowsHorizontalResizing);
            verify(!item.allowsVerticalResizing);
            verify(item.allowsCornerResizing);

            const disc = child(item, "disc");
            compare(disc.radius, data.radius);
            compare(disc.width, data.width);
            verify(Qt.colorEqual(disc.color, SystemViewTheme.palette.toolDefaultFillColor));

            const icon = child(item, "icon");
            compare(icon.text, OrvtoolsFont.iconSplitter);
            compare(icon.font.family, OrvtoolsFont.family);
            compare(icon.font.pixelSize, 24);
            verify(!icon.enabled);
            verify(Qt.colorEqual(icon.color, SystemViewTheme.palette.textColor));
            const iconCentre = centreOf(icon);
            compare(iconCentre.x, data.width / 2 - 2);
            compare(iconCentre.y, data.height / 2);

            // The input on the middle of the left edge, the output on the middle of the right edge.
            const input = child(item, "inputPoint");
            const output = child(item, "outputPoint");
            compare(input.io, splitter.controller.input);
            compare(output.io, splitter.controller.output);
            compare(centreOf(input).x, 0);
            compare(centreOf(input).y, data.height / 2);
            compare(centreOf(output).x, data.width);
            compare(centreOf(output).y, data.height / 2);
            compare(input.dragKeys, ["IO", "SPLITTER"]);
            compare(output.dragKeys, ["IO", "SPLITTER"]);
        }

        // An INTEGER output dragged over the disc snaps to the splitter's input; the drop
        // makes one link, recorded once.
        function test_magnetismLinksToTheInput() {
            const splitter = Fixture.addSplitter(300, 300);
            const agent = Fixture.addAgent("a", 20, 20);
            const item = viewItemOf(splitter);
            const input = child(item, "inputPoint");
            startDrag(agent, Fixture.classIO(agent, false, "out"));
            verify(!item.containsValidDrag);

            dragTo(item, 30, 30);
            verify(item.containsValidDrag);
            compare(item.magnetismTargetIO, splitter.controller.input);
            compare(item.destination, input);
            verify(input.forceContainsValidDragFeedback);
            verify(!child(item, "outputPoint").forceContainsValidDragFeedback);
            compare(child(input, "visual").radius, SystemViewTheme.ioVisualFeedbackRadius);

            compare(dragger.Drag.drop(), Qt.MoveAction);
            compare(Fixture.linkCount(), 1);
            compare(Fixture.undoCount(), 1);
            verify(!item.containsValidDrag);
            compare(item.magnetismTargetIO, null);
            // The output now follows the input's type.
            compare(splitter.controller.output.valueType, IOValueType.INTEGER);
            Fixture.undo();
            compare(Fixture.linkCount(), 0);
        }

        function test_leavingClearsTheTarget() {
            const splitter = Fixture.addSplitter(300, 300);
            const agent = Fixture.addAgent("a", 20, 20);
            const item = viewItemOf(splitter);
            startDrag(agent, Fixture.classIO(agent, false, "out"));
            dragTo(item, 30, 30);
            verify(item.containsValidDrag);
            dragTo(item, 200, 200);
            verify(!item.containsValidDrag);
            compare(item.magnetismTargetIO, null);
            verify(!child(item, "inputPoint").forceContainsValidDragFeedback);
            dragger.Drag.active = false;
            compare(Fixture.linkCount(), 0);
        }

        // Links the manager refuses: the drag gets no target and its drop is ignored.
        function test_refusedDrag_data() {
            return [
                {tag: "agent already linked to the splitter", sameAgent: true, isAgent: true},
                {tag: "instance that is not an agent", sameAgent: false, isAgent: false},
            ];
        }

        function test_refusedDrag(data) {
            const splitter = Fixture.addSplitter(300, 300);
            const agent = Fixture.addAgent("a", 20, 20);
            const item = viewItemOf(splitter);
            startDrag(agent, Fixture.classIO(agent, false, "out"));
            dragTo(item, 30, 30);
            compare(dragger.Drag.drop(), Qt.MoveAction);
            compare(Fixture.linkCount(), 1);
            Fixture.clearHistory();

            const source = data.sameAgent ? agent : Fixture.addAgent("b", 20, 300, null, data.isAgent);
            startDrag(source, Fixture.classIO(source, false, "out"));
            dragTo(item, 30, 30);
            verify(!item.containsValidDrag);
            compare(item.magnetismTargetIO, null);
            verify(!child(item, "inputPoint").forceContainsValidDragFeedback);
            compare(dragger.Drag.drop(), Qt.IgnoreAction);
            compare(Fixture.linkCount(), 1);
            compare(Fixture.undoCount(), 0);
        }
    }
}
