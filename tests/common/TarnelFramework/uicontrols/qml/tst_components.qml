import QtQuick
import ZqQuick 1.0
import QtTest
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0

Item {
    id: scene
    width: 600
    height: 600

    ListViewAutoScrollOnDrag {
        id: autoScrollList
        width: 200
        height: 100
        model: 50
        delegate: Rectangle { width: 200; height: 30 }
    }

    DragSide {
        id: horizontalSide
        x: 300
        y: 300
        width: 20
        height: 100
        property var deltas: []
        property int doubleTaps: 0
        onDeltaDrag: (dx, dy) => deltas.push([dx, dy])
        onDoubleTapped: doubleTaps += 1
    }

    TestCase {
        name: "Components"
        when: windowShown

        // Any warning from the kit's own files (binding errors, bad assignments) is a fault.
        function init() {
            failOnWarning(/qrc:\/qml\/(OrvalinkTarnel|Tarnel)\//);
        }

        function test_instantiate_data() {
            return [
                "DragSide", "DragCorner", "DragNDropFeedback", "IText", "ShadowedRectangle", "ShadowedCircle",
                "DarkPseudoTooltip", "CheckBox", "OnOffButton", "BaseDialog", "TabButton", "LightComboBox",
                "DarkComboBox", "DarkStringComboBox", "DarkObjectComboBox", "LightObjectComboBox",
                "LightEnumComboBox", "LightBooleanComboBox", "TextField", "DarkTextField", "LightTextField",
                "IScrollableTextArea", "ITooltip", "TextFieldErrorHandler", "DarkTextFieldErrorHandler", "FileDialogInput", "FileDialogInputDark", "CertificateInput",
                "GhostDragCounter", "PasteFeedback", "Slider", "CopyFeedback", "TooltipWithMaxWidth", "Expander"
            ].map(name => ({ tag: name, body: name + " {}" })).concat([
                { tag: "TarnelBusyIndicator", body: "TarnelBusyIndicator { running: false }" }
            ]);
        }

        // Every image shown by an item and its children, loaded or not.
        function shownImages(item) {
            let images = [];
            if (item.status !== undefined && item.source !== undefined && String(item.source) !== ""
                    && item.sourceSize !== undefined)
                images.push(item);
            for (let i = 0; i < item.children.length; ++i)
                images = images.concat(shownImages(item.children[i]));
            return images;
        }

        // States that show an image of the kit's resources: a missing one warns
        // (failOnWarning above) and never becomes ready.
        function test_imagesOfStates_data() {
            return [
                { tag: "checked CheckBox", body: "CheckBox { checked: true }", source: "valid.svg" },
                { tag: "SunkenSwitch checked", body: "SunkenSwitch { width: 60; height: 24; checked: true }",
                  source: "SwitchShadowChecked.png" },
                { tag: "SunkenSwitch unchecked", body: "SunkenSwitch { width: 60; height: 24 }",
                  source: "SwitchShadowUnchecked.png" },
                { tag: "field in error", body: "TextFieldErrorHandler { width: 120; isInErrorState: true }",
                  source: "warning.svg" },
                { tag: "running busy indicator", body: "TarnelBusyIndicator { running: true }",
                  source: "loaderMedium.svg" },
            ];
        }

        function test_imagesOfStates(data) {
            const item = createTemporaryQmlObject("import QtQuick; import OrvalinkTarnel.UI 1.0; import Tarnel.UI 1.0; "
                                                  + data.body, scene);
            verify(item !== null);
            const images = shownImages(item).filter(image => String(image.source).endsWith("/" + data.source));
            compare(images.length, 1, "image " + data.source + " shown once");
            tryCompare(images[0], "status", Image.Ready);
            verify(images[0].implicitWidth > 0);
        }

        function test_instantiate(data) {
            const item = createTemporaryQmlObject("import QtQuick; import OrvalinkTarnel.UI 1.0; import Tarnel.UI 1.0; "
                                                  + data.body, scene);
            verify(item !== null);
            wait(0);
        }

        function test_pseudoTooltipZoom_data() {
            return [
                { tag: "never shrinks", zoom: 0.5, scale: 1 },
                { tag: "follows the zoom", zoom: 1.5, scale: 1.5 },
                { tag: "at most twice", zoom: 3, scale: 2 },
            ];
        }

        function test_pseudoTooltipZoom(data) {
            const tip = createTemporaryQmlObject("import OrvalinkTarnel.UI 1.0; DarkPseudoTooltip { text: \"x\" }", scene);
            tip.zoom = data.zoom;
            compare(tip.scale, data.scale);
        }

        function test_shadowGeometry_data() {
            return [
                { tag: "blur 1", blur: 1, y: 0, margins: [0, 0, 0, 0], fuzzy: 1, filled: false, drawn: true },
                { tag: "blur 0", blur: 0, y: 0, margins: [-1, -1, -1, -1], fuzzy: 0, filled: true, drawn: true },
                { tag: "blur 1, y 2", blur: 1, y: 2, margins: [2, -2, 0, 0], fuzzy: 1, filled: true, drawn: true },
                { tag: "default", blur: 4, y: 0, margins: [3, 3, 3, 3], fuzzy: 7, filled: false, drawn: true },
            ];
        }

        function test_shadowGeometry(data) {
            const shape = createTemporaryQmlObject("import OrvalinkTarnel.UI 1.0; ShadowedRectangle {}", scene);
            shape.shadowBlur = data.blur;
            shape.shadowY = data.y;
            compare([shape.shadowTopMargin, shape.shadowBottomMargin, shape.shadowLeftMargin, shape.shadowRightMargin],
                    data.margins);
            compare(shape.shadowFuzzyRadius, data.fuzzy);
            compare(shape.shadowFilled, data.filled);
            compare(shape.shadowDrawn, data.drawn);
        }

        function test_copyFeedbackRestartsItsDelay() {
            const feedback = createTemporaryQmlObject("import Tarnel.UI 1.0; CopyFeedback {}", scene);
            const badge = findChild(feedback, "copiedBadge");
            feedback.start();
            wait(500);
            feedback.start();
            wait(500);
            // 1000 ms after the first call, 500 ms after the second: still shown.
            compare(badge.opacity, 1);
            tryCompare(badge, "visible", false, 1000);
        }

        function test_expanderControls_data() {
            return [
                { tag: "checkable", checkable: true, canCreate: true, isCreateBottom: true,
                  fold: true, headerAdd: false, bottomRow: true },
                { tag: "not checkable", checkable: false, canCreate: true, isCreateBottom: true,
                  fold: false, headerAdd: true, bottomRow: false },
                { tag: "create in header", checkable: true, canCreate: true, isCreateBottom: false,
                  fold: true, headerAdd: true, bottomRow: false },
                { tag: "no create", checkable: false, canCreate: false, isCreateBottom: true,
                  fold: false, headerAdd: false, bottomRow: false },
            ];
        }

        function test_expanderControls(data) {
            const expander = createTemporaryQmlObject(
                "import QtQuick; import OrvalinkTarnel.UI 1.0; Expander { width: 200; "
                + "checkable: " + data.checkable + "; canCreate: " + data.canCreate
                + "; isCreateBottom: " + data.isCreateBottom + "; Rectangle { width: 200; height: 50 } }", scene);
            compare(expander.collapse.visible, data.fold);
            compare(expander.headerAddIcon.visible, data.headerAdd);
        }

        function test_expanderFoldButtonOpensSection() {
            const expander = createTemporaryQmlObject(
                "import QtQuick; import OrvalinkTarnel.UI 1.0; Expander { width: 200; animateOpenClose: false; "
                + "Rectangle { width: 200; height: 50 } }", scene);
            const closedHeight = expander.implicitHeight;
            mouseClick(expander.collapse);
            verify(expander.checked);
            // Section: its content plus the bottom add row.
            tryCompare(expander, "implicitHeight", closedHeight + 50 + 32);
        }

        // Where the ink of a chevron drawn in @p rect of @p image points: "right",
        // "left", "down" or "up" (the ink differs from the corner's colour).
        function chevronDirection(image, rect) {
            // The part of the rectangle inside the image.
            rect = Qt.rect(rect.x, rect.y, Math.min(rect.width, image.width - rect.x),
                           Math.min(rect.height, image.height - rect.y));
            verify(rect.width > 8 && rect.height > 8, "the icon lies in the grabbed image");
            const background = image.pixel(rect.x, rect.y);
            const luminance = c => 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            let ink = [];
            for (let y = rect.y; y < rect.y + rect.height; ++y) {
                for (let x = rect.x; x < rect.x + rect.width; ++x) {
                    if (Math.abs(luminance(image.pixel(x, y)) - luminance(background)) > 0.15)
                        ink.push({ x: x, y: y });
                }
            }
            verify(ink.length > 4, "the fold icon is drawn");
            const xs = ink.map(p => p.x), ys = ink.map(p => p.y);
            const left = Math.min(...xs), right = Math.max(...xs), top = Math.min(...ys), bottom = Math.max(...ys);
            const mean = values => values.reduce((a, b) => a + b, 0) / values.length;
            if (right - left < bottom - top) {
                // Narrow and tall: the middle rows hold the tip.
                const third = (bottom - top) / 3;
                const middle = mean(ink.filter(p => Math.abs(p.y - (top + bottom) / 2) <= third / 2).map(p => p.x));
                const ends = mean(ink.filter(p => Math.abs(p.y - (top + bottom) / 2) > third).map(p => p.x));
                return middle > ends ? "right" : "left";
            }
            const third = (right - left) / 3;
            const middle = mean(ink.filter(p => Math.abs(p.x - (left + right) / 2) <= third / 2).map(p => p.y));
            const ends = mean(ink.filter(p => Math.abs(p.x - (left + right) / 2) > third).map(p => p.y));
            return middle > ends ? "down" : "up";
        }

        function test_expanderFoldIconPointsRightWhenClosedAndDownWhenOpen() {
            const expander = createTemporaryQmlObject(
                "import QtQuick; import OrvalinkTarnel.UI 1.0; Expander { width: 200; animateOpenClose: false; "
                + "defaultCollapseIndicatorTextColor: 'black'; defaultHeaderBackgroundColor: 'white'; "
                + "Rectangle { width: 200; height: 50 } }", scene);
            const fold = expander.collapse;
            const centre = fold.mapToItem(expander, fold.width / 2, fold.height / 2);
            // The square the button covers in both turns, clear of the separator below.
            const side = Math.min(fold.width, fold.height);
            const x = Math.max(0, Math.round(centre.x - side / 2)), y = Math.max(0, Math.round(centre.y - side / 2));
            const rect = Qt.rect(x, y, side, side);

            tryCompare(fold, "rotation", 90);
            waitForRendering(expander);
            compare(chevronDirection(grabImage(expander), rect), "right");

            mouseClick(fold);
            verify(expander.checked);
            tryCompare(fold, "rotation", 180);
            waitForRendering(expander);
            compare(chevronDirection(grabImage(expander), rect), "down");
        }

        // The shadow is a vector rectangle behind the content, with the margins, radii and
        // soft edge computed above; the content carries the per-corner radii and the border.
        function test_shadowItems_data() {
            return [
                { tag: "blur 1", blur: 1, spread: 0, rect: [0, 0, 60, 30], fuzzy: 1, filled: false, radii: [2, 0] },
                { tag: "blur 0", blur: 0, spread: 0, rect: [-1, -1, 62, 32], fuzzy: 0, filled: true, radii: [2, 0] },
                { tag: "spread 2", blur: 4, spread: 2, rect: [1, 1, 58, 28], fuzzy: 7, filled: false, radii: [4, 1] },
            ];
        }

        function test_shadowItems(data) {
            const shape = createTemporaryQmlObject(
                "import OrvalinkTarnel.UI 1.0; ShadowedRectangle { width: 60; height: 30; topLeftRadius: 3; "
                + "border.width: 2; border.color: 'red'; shadowBlur: " + data.blur
                + "; shadowSpread: " + data.spread + " }", scene);
            const shadow = findChild(shape, "shadow");
            const content = findChild(shape, "content");
            verify(shadow instanceof ZqRectangle);
            compare([shadow.x, shadow.y, shadow.width, shadow.height], data.rect);
            compare(shadow.fuzzyRadius, data.fuzzy);
            verify(Qt.colorEqual(shadow.fuzzyColor, "#80000000"));
            verify(Qt.colorEqual(shadow.color, data.filled ? "#80000000" : "transparent"));
            verify(shadow.visible);
            compare([shadow.topLeftRadius, shadow.bottomRightRadius], data.radii);
            compare([content.topLeftRadius, content.topRightRadius], [3, 0]);
            compare(content.border.width, 2);
            verify(Qt.colorEqual(shape.border.color, "red"));

            shape.shadowVisible = false;
            verify(!shadow.visible);
        }

        function test_shadowedCircle() {
            const circle = createTemporaryQmlObject(
                "import OrvalinkTarnel.UI 1.0; ShadowedCircle { radius: 10; shadowBlur: 2; shadowY: 1 }", scene);
            compare([circle.width, circle.height], [20, 20]);
            const shadow = circle.shadow;
            verify(shadow instanceof ZqRectangle);
            // Margins: top 2, bottom 0, left and right 1; a disc.
            compare([shadow.x, shadow.y, shadow.width, shadow.height], [1, 2, 18, 18]);
            compare(shadow.topLeftRadius, 9);
            compare(shadow.fuzzyRadius, 3);
            compare(findChild(circle, "content").radius, 10);
        }

        function test_tooltipBubble() {
            const tooltip = createTemporaryQmlObject(
                "import OrvalinkTarnel.UI 1.0; ITooltip { text: 'hint'; tailEdge: Qt.LeftEdge; tailOffset: 7 }", scene);
            const bubble = tooltip.background;
            verify(bubble instanceof ZqRectangularBubbleShape);
            compare(bubble.tailEdge, Qt.LeftEdge);
            compare([bubble.tailOffset, bubble.tailLength, bubble.tailBase], [7, 4, 8]);
            verify(!bubble.antialiasing);
            compare(bubble.border.width, 1);
            tooltip.tailEdge = Qt.BottomEdge;
            tooltip.tailOffset = 20;
            compare(bubble.tailEdge, Qt.BottomEdge);
            compare(bubble.tailOffset, 20);
        }

        function test_softEdgedBadges() {
            const feedback = createTemporaryQmlObject("import Tarnel.UI 1.0; CopyFeedback {}", scene);
            const badge = findChild(feedback, "copiedBadge");
            compare(feedback.fuzzyRadius, 4);
            compare(badge.fuzzyRadius, 4);
            verify(Qt.colorEqual(badge.fuzzyColor, Qt.rgba(0, 0, 0, 0.25)));
            compare(badge.radius, 5);
        }

        function test_autoScrollOnDrag() {
            autoScrollList.contentY = 300;
            autoScrollList.dragPositionChanged(autoScrollList, 50, 10);
            compare(autoScrollList.autoScroll, -1);
            tryVerify(() => autoScrollList.contentY < 300, 1000);
            autoScrollList.dragPositionChanged(autoScrollList, 50, 95);
            compare(autoScrollList.autoScroll, 1);
            autoScrollList.dragPositionChanged(autoScrollList, 50, 50);
            compare(autoScrollList.autoScroll, 0);

            // Leaving stops the scroll 50 ms later, unless a new position comes first.
            autoScrollList.dragPositionChanged(autoScrollList, 50, 10);
            autoScrollList.dragExit(autoScrollList);
            autoScrollList.dragPositionChanged(autoScrollList, 50, 10);
            wait(100);
            compare(autoScrollList.autoScroll, -1);
            autoScrollList.dragExit(autoScrollList);
            compare(autoScrollList.autoScroll, -1);
            tryCompare(autoScrollList, "autoScroll", 0, 1000);
        }

        function test_dragSideReportsOnlyItsAxis() {
            horizontalSide.deltas = [];
            mousePress(scene, 310, 320);
            for (let i = 1; i <= 10; ++i) {
                mouseMove(scene, 310 + 4 * i, 320 + 3 * i);
                wait(5);
            }
            mouseRelease(scene, 350, 350);
            verify(horizontalSide.deltas.length > 0);
            let sumX = 0;
            for (const delta of horizontalSide.deltas) {
                compare(delta[1], 0);
                sumX += delta[0];
            }
            verify(sumX > 20);
        }
    }
}
