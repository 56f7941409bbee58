import QtQuick
import QtTest
import Tarnel.SystemView 1.0
import Tarnel.SystemView.Actions 1.0
import Tarnel.SystemView.Shortcut 1.0

Item {
    id: host
    width: 600
    height: 400

    // What lies under the bars: counts the clicks that reach it.
    MouseArea {
        id: canvas
        property int clicks: 0
        anchors.fill: parent
        onClicked: ++clicks
    }

    Component {
        id: actionsBarComponent

        SystemViewActionsBar {
            x: 100
            y: 40
        }
    }

    Component {
        id: textButtonComponent

        ActionsBarTextButton {
            x: 300
            y: 300
            width: 34
            height: 28
        }
    }

    Component {
        id: shortcutsBarComponent

        ShortcutsBar {
            x: 10
            y: 10
        }
    }

    Component {
        id: ghostComponent

        ShortcutGhost {}
    }

    TestCase {
        id: testCase
        name: "ActionsBars"
        when: windowShown

        readonly property string customUrl: "qrc:/actionsqml/CustomRoot.qml"

        function init() {
            // Binding loops and other QML warnings are faults here.
            failOnWarning(/./);
            canvas.clicks = 0;
        }

        function cleanup() {
            fixture.setActions([]);
        }

        function createBar() {
            const bar = createTemporaryObject(actionsBarComponent, host, { systemView: fixture.view });
            verify(bar !== null);
            verify(bar.context !== null);
            bar.context.unselectAll();
            return bar;
        }

        // The bar's delegates, left to right, and what each shows.
        function delegates(bar) {
            const repeater = findChild(bar, "actionsRepeater");
            let found = [];
            for (let i = 0; i < repeater.count; ++i)
                found.push(repeater.itemAt(i));
            return found;
        }

        function texts(bar) {
            return delegates(bar).map(function(delegate) { return delegate.action.text; });
        }

        function delegateFor(bar, text) {
            const found = delegates(bar).filter(function(delegate) { return delegate.action.text === text; });
            compare(found.length, 1, text);
            return found[0];
        }

        function test_hiddenWithoutActions() {
            const bar = createBar();
            fixture.setActions([]);
            bar.context.selectInstance(fixture.instance(0), false);
            compare(bar.context.actions.count, 0);
            compare(bar.opacity, 0);
            verify(!bar.visible);
            verify(!findChild(bar, "glass").visible);
            // Nothing of the bar takes the click.
            mouseClick(host, bar.x + 10, bar.y + 20);
            compare(canvas.clicks, 1);
        }

        function test_fadesInWithActionsAndOutDuringDrags() {
            const bar = createBar();
            fixture.setActions([{ name: "apply" }]);
            const opacities = [];
            bar.opacityChanged.connect(function() { opacities.push(bar.opacity); });

            const started = Date.now();
            bar.context.selectInstance(fixture.instance(0), false);
            compare(bar.context.actions.count, 1);
            tryCompare(bar, "opacity", 1);
            verify(Date.now() - started >= 190, "faded in too fast");
            verify(bar.visible);
            verify(opacities.some(function(value) { return value > 0 && value < 1; }), "no fade");
            verify(findChild(bar, "glass").visible);
            // Its button takes the click now.
            mouseClick(host, bar.x + 20, bar.y + 20);
            compare(canvas.clicks, 0);

            // A drag through the interaction context hides it, its end shows it again.
            const instance = fixture.instance(0);
            bar.context.startDragInstance(instance);
            bar.context.dragInstance(instance, 5, 0);
            verify(bar.context.interactionInProgress);
            tryCompare(bar, "opacity", 0);
            verify(!bar.visible);
            // Back where it started: the end of the drag changes nothing in the document.
            bar.context.dragInstance(instance, -5, 0);
            bar.context.finishDragInstance(instance);
            verify(!bar.context.interactionInProgress);
            tryCompare(bar, "opacity", 1);
            verify(bar.visible);

            // An empty selection removes the actions and the bar fades out.
            bar.context.unselectAll();
            tryCompare(bar, "visible", false);
        }

        function test_orderAndWidths() {
            const bar = createBar();
            fixture.setActions([
                { name: "Bake" },
                { name: "apply" },
                { name: "custom", text: "custom", widgetType: SystemViewActionWidgetType.CustomItem,
                  qmlUrl: customUrl, qmlImplicitWidth: 64, preferredIndex: 300 },
                { name: "first", preferredIndex: 0 }
            ]);
            bar.context.selectInstance(fixture.instance(0), false);
            compare(texts(bar), ["first", "apply", "Bake", "custom"]);

            // The custom item takes the width its action announces until its file is loaded.
            const custom = delegateFor(bar, "custom").item;
            compare(custom.objectName, "customActionContainer");
            compare(custom.item, null);
            compare(custom.width, 64);
            compare(custom.action, delegateFor(bar, "custom").action);
            compare(custom.context, bar.context);
            tryVerify(function() { return custom.item !== null; });
            compare(custom.width, 90);
            compare(custom.item.action, custom.action);
            compare(custom.item.context, bar.context);

            // Laid out from left to right in that order, 6 apart, with margins of 7 on the
            // sides and 6 above and below.
            tryCompare(bar, "opacity", 1);
            const row = findChild(bar, "actionsRow");
            const shown = delegates(bar);
            tryCompare(shown[3], "x", shown[2].x + shown[2].width + 6);
            for (let i = 1; i < shown.length; ++i)
                compare(shown[i].x, shown[i - 1].x + shown[i - 1].width + 6);
            compare(row.x, 7);
            compare(row.y, 6);
            compare(bar.height, 40);
            compare(row.height, 28);
            compare(shown[0].height, 28);
            compare(bar.implicitWidth, 2 * 7 + shown[3].x + 90);
        }

        function test_clickExecutesWithTheBarContext() {
            const bar = createBar();
            fixture.setActions([{ name: "apply", tooltip: "Apply it" }, { name: "clear", behavior: 1 }]);
            bar.context.selectInstance(fixture.instance(0), false);
            tryCompare(bar, "opacity", 1);

            const apply = delegateFor(bar, "apply").item;
            compare(apply.tooltip, "Apply it");
            compare(findChild(apply, "label").text, "apply");
            mouseClick(apply);
            compare(fixture.runs("apply"), 1);
            compare(fixture.lastContext("apply"), bar.context);
            verify(fixture.instance(0).selected);

            // Clearing the selection after it ran: nothing selected, no more actions.
            mouseClick(delegateFor(bar, "clear").item);
            verify(!fixture.instance(0).selected);
            compare(bar.context.instances.count, 0);
            compare(bar.context.actions.count, 0);
            tryCompare(bar, "visible", false);
            compare(fixture.livingActions(), 0);
        }

        function test_updateActionsRebuildsTheList() {
            const bar = createBar();
            fixture.setActions([{ name: "grow", behavior: 2, alsoSelect: fixture.instance(1) }]);
            bar.context.selectInstance(fixture.instance(0), false);
            tryCompare(bar, "opacity", 1);
            const before = delegateFor(bar, "grow").action;
            const calls = fixture.factoryCalls;

            mouseClick(delegateFor(bar, "grow").item);
            verify(fixture.instance(1).selected);
            verify(fixture.factoryCalls > calls);
            // The list now holds the action offered for the new selection.
            tryVerify(function() { return fixture.livingActions() === 1; });
            compare(bar.context.actions.count, 1);
            verify(delegateFor(bar, "grow").action !== before);
            verify(bar.visible);
        }

        function test_iconButtonShowsItsOwnText() {
            const bar = createBar();
            fixture.setActions([{ name: "icon", text: "Action text", widgetType: SystemViewActionWidgetType.IconButton,
                                  tooltip: "Icon tip" }]);
            bar.context.selectInstance(fixture.instance(0), false);
            tryCompare(bar, "opacity", 1);
            const button = delegateFor(bar, "Action text").item;
            compare(button.tooltip, "Icon tip");
            compare(button.text, "");
            compare(findChild(button, "label").text, "");
            button.text = "\ue800";
            compare(findChild(button, "label").text, "\ue800");
            mouseClick(button);
            compare(fixture.runs("icon"), 1);
        }

        function test_lightTurnsTheShortWay() {
            const button = createTemporaryObject(textButtonComponent, host);
            compare(button._lightAngle, 225);
            compare(button.implicitHeight, 28);
            // Left of the centre (17, 14), a little below: 170.5 degrees.
            mouseMove(button, 5, 16);
            const below = Math.atan2(2, -12) * 180 / Math.PI;
            tryVerify(function() { return Math.abs(button._lightAngle - below) < 1e-6; });

            // A little above: -170.5 degrees, reached through 180 degrees, not through 0.
            const angles = [];
            button._lightAngleChanged.connect(function() { angles.push(button._lightAngle); });
            mouseMove(button, 5, 12);
            const through = below + 2 * (180 - below);
            tryVerify(function() { return Math.abs(button._lightAngle - through) < 1e-6; });
            verify(through > 180);
            verify(angles.length > 1);
            verify(angles.every(function(angle) { return angle >= below - 1e-6 && angle <= through + 1e-6; }));

            // Away from the button, the light goes back to rest.
            mouseMove(host, 10, 10);
            tryVerify(function() { return Math.abs(button._lightAngle - 225) < 1e-6; });
        }

        function test_buttonSizeFillAndFocusFrame() {
            const button = createTemporaryObject(textButtonComponent, host);
            const label = findChild(button, "label");
            // A short text keeps the body's 34 x 28; a long one adds 12 on each side.
            compare(button.implicitWidth, Math.max(34, label.implicitWidth + 24));
            label.text = "A much longer action text";
            compare(button.implicitWidth, label.implicitWidth + 24);
            verify(button.implicitWidth > 34);
            compare(button.implicitHeight, 28);

            const body = findChild(button, "body");
            compare(body.radius, 14);
            compare(String(body.rimColor), "#258eba");
            compare(String(body.color), "#2e3037");
            const frame = findChild(button, "focusFrame");
            verify(!frame.visible);
            button.forceActiveFocus(Qt.TabFocusReason);
            verify(frame.visible);
            compare(frame.radius, 16);
            compare(frame.width, button.width + 4);

            // Pressed, it darkens.
            mousePress(button);
            compare(String(body.color), "#1c1d26");
            mouseRelease(button);
            compare(String(body.color), "#2e3037");
        }

        function shortcuts(bar) {
            const row = findChild(bar, "shortcutsRow");
            let found = [];
            for (let i = 0; i < row.children.length; ++i) {
                const child = row.children[i];
                if (child.objectName === "shortcutLoader")
                    found.push(child);
            }
            found.sort(function(a, b) { return a.x - b.x; });
            return found.map(function(loader) { return loader.item; });
        }

        function test_oneShortcutExpandedAtATime() {
            const bar = createTemporaryObject(shortcutsBarComponent, host, { systemView: fixture.view });
            compare(bar.implicitHeight, 46);
            const items = shortcuts(bar);
            compare(items.length, 2);
            const first = items[0];
            const second = items[1];
            compare(first.objectName, "firstShortcut");
            compare(second.objectName, "secondShortcut");
            verify(first.group !== null);
            compare(first.group, second.group);
            compare(first.systemView, fixture.view);
            compare(second.systemView, fixture.view);
            verify(!first.isExpanded && !second.isExpanded);

            first.isExpanded = true;
            verify(!second.isExpanded);
            // A real click on the other one's button.
            mouseClick(findChild(second, "toggleButton"));
            verify(second.isExpanded);
            verify(!first.isExpanded);
            compare(findChild(second, "toggleButton").checked, true);
            compare(findChild(first, "toggleButton").checked, false);
            // A second click folds it.
            mouseClick(findChild(second, "toggleButton"));
            verify(!second.isExpanded);

            first.isExpanded = true;
            bar.closeShortcut();
            verify(!first.isExpanded && !second.isExpanded);

            // The expanded shortcut whose button is disabled folds; another one stays as it is.
            second.isExpanded = true;
            first.buttonEnabled = false;
            verify(second.isExpanded);
            second.buttonEnabled = false;
            verify(!second.isExpanded);

            bar.systemView = null;
            compare(first.systemView, null);
            compare(second.systemView, null);
        }

        function test_shortcutContainerUnfolds() {
            const bar = createTemporaryObject(shortcutsBarComponent, host, { systemView: fixture.view });
            const first = shortcuts(bar)[0];
            const container = findChild(first, "container");
            compare(container.height, 0);
            verify(!container.visible);
            const button = findChild(first, "toggleButton");

            // Animated: the height does not jump to its end when the shortcut unfolds. Checked
            // right after the change, since a slow machine may skip every frame in between.
            first.isExpanded = true;
            verify(container.height < 80, "not animated");
            tryCompare(container, "height", 80);
            verify(container.visible);
            compare(container.width, 120);
            compare(container.y, button.y + button.height);
            compare(button.bottomLeftRadius, 0);

            first.isExpanded = false;
            tryCompare(container, "height", 0);
            verify(!container.visible);
            compare(button.bottomLeftRadius, button.radius);
        }

        function test_ghost() {
            const ghost = createTemporaryObject(ghostComponent, host, { text: "Pump", icon: "\ue800" });
            compare(ghost.width, 250);
            compare(ghost.height, 100);
            const icon = findChild(ghost, "icon");
            compare(icon.x, 14);
            compare(icon.y, 10);
            compare(icon.width, 16);
            compare(icon.height, 16);
            compare(icon.text, "\ue800");
            const label = findChild(ghost, "label");
            compare(label.text, "Pump");
            compare(label.x, 14 + 16 + 6);
            compare(label.width, 250 - label.x - 6);
            compare(label.color, icon.color);
        }
    }
}
