import QtQuick
import QtTest
import Tarnel.SystemView 1.0

// The generic resizable frame with real mouse events, the hatch of running
// simulations and the overlay icon button.
Item {
    id: host
    width: 800
    height: 600

    Component {
        id: frameComponent

        ResizableContainerItem {
            x: 100
            y: 100
            width: 200
            height: 100

            Rectangle {
                objectName: "declaredChild"
                anchors.fill: parent
                color: "transparent"
            }
        }
    }

    Component {
        id: hatchComponent

        SeamlessHatchPattern {
            width: 130
            height: 20
            source: "qrc:/resources/svg/dark-hatch-pattern.svg"
        }
    }

    Component {
        id: buttonComponent

        SystemViewButtonIconDark {}
    }

    SignalSpy {
        id: raiseSpy
        signalName: "raise"
    }

    SignalSpy {
        id: resizeStartedSpy
        signalName: "resizeStarted"
    }

    SignalSpy {
        id: resizeFinishedSpy
        signalName: "resizeFinished"
    }

    SignalSpy {
        id: singleTapSpy
        signalName: "singleTapped"
    }

    SignalSpy {
        id: doubleTapSpy
        signalName: "doubleTapped"
    }

    SignalSpy {
        id: dragStartedSpy
        signalName: "dragStarted"
    }

    SignalSpy {
        id: dragFinishedSpy
        signalName: "dragFinished"
    }

    SignalSpy {
        id: innerPressSpy
        signalName: "innerPressAccepted"
    }

    TestCase {
        id: testCase

        name: "ResizableContainers"
        when: windowShown

        readonly property var handleNames: ["topLeftHandle", "topHandle", "topRightHandle", "rightHandle",
                                            "bottomRightHandle", "bottomHandle", "bottomLeftHandle", "leftHandle"]

        function childNamed(item, objectName) {
            for (let i = 0; i < item.children.length; ++i) {
                if (item.children[i].objectName === objectName)
                    return item.children[i];
            }
            return null;
        }

        function createFrame(properties) {
            const frame = createTemporaryObject(frameComponent, host, properties ? properties : {});
            verify(frame !== null);
            for (const spy of [raiseSpy, resizeStartedSpy, resizeFinishedSpy, singleTapSpy, doubleTapSpy,
                               dragStartedSpy, dragFinishedSpy, innerPressSpy]) {
                spy.clear();
                spy.target = frame;
            }
            return frame;
        }

        // The handle @p name of @p frame, or null while the frame makes none.
        function handleOrNull(frame, name) {
            const loader = childNamed(frame, "resizeHandles");
            verify(loader !== null);
            return loader.item ? childNamed(loader.item, name) : null;
        }

        function handle(frame, name) {
            const found = handleOrNull(frame, name);
            verify(found !== null, name);
            return found;
        }

        // Drags the handle @p name from its middle to (x, y) of the frame through a few
        // intermediate moves, checking @p during at the end position before the release.
        function dragHandleTo(frame, name, points) {
            const item = handle(frame, name);
            const start = item.mapToItem(host, item.width / 2, item.height / 2);
            mousePress(host, start.x, start.y);
            for (const point of points) {
                // The frame moves under the pointer: positions are taken in the host.
                mouseMove(host, point.x, point.y);
            }
        }

        function test_geometry_data() {
            return [
                {tag: "zoom 0.25, everything shown", zoom: 0.25, header: true, resizable: true, thickness: 62,
                 header: true, headerHeight: 80},
                {tag: "zoom 0.5", zoom: 0.5, header: true, resizable: true, thickness: 32, headerHeight: 40},
                {tag: "zoom 2", zoom: 2, header: true, resizable: true, thickness: 9.5, headerHeight: 10},
                // Nothing of a constant on-screen size is shown: nothing is divided.
                {tag: "zoom 0.25, nothing shown", zoom: 0.25, header: false, resizable: false, thickness: 17,
                 headerHeight: 0},
            ];
        }

        function test_geometry(data) {
            const frame = createFrame({zoom: data.zoom, draggableHeaderVisible: data.header,
                                       canBeResized: data.resizable});
            compare(frame._handleThickness, data.thickness);
            compare(frame._headerHeight, data.headerHeight);
            const header = childNamed(frame, "header");
            compare(header.visible, data.header);
            // A hidden header makes no area of its own.
            compare(header.item !== null, data.header);
            if (data.header) {
                compare(header.height, data.headerHeight);
                compare(header.y, -data.headerHeight);
                compare(header.width, 200);
            }
            const t = data.thickness;
            const reach = t - 2;
            const top = -data.headerHeight;
            for (const name of handleNames) {
                if (!data.resizable) {
                    // A frame that cannot be resized makes no handle.
                    compare(handleOrNull(frame, name), null, name);
                    continue;
                }
                verify(handle(frame, name).enabled, name);
            }
            if (!data.resizable)
                return;
            // Corners: squares outside the corners, reaching 2 units inside.
            const topLeft = handle(frame, "topLeftHandle");
            compare(Qt.rect(topLeft.x, topLeft.y, topLeft.width, topLeft.height), Qt.rect(-reach, top - reach, t, t));
            const bottomRight = handle(frame, "bottomRightHandle");
            compare(Qt.rect(bottomRight.x, bottomRight.y, bottomRight.width, bottomRight.height),
                    Qt.rect(198, 98, t, t));
            // Sides between the corners.
            const right = handle(frame, "rightHandle");
            compare(Qt.rect(right.x, right.y, right.width, right.height), Qt.rect(198, top + 2, t, 100 - top - 4));
            const topSide = handle(frame, "topHandle");
            compare(Qt.rect(topSide.x, topSide.y, topSide.width, topSide.height), Qt.rect(2, top - reach, 196, t));
        }

        function test_permissions() {
            const frame = createFrame({zoom: 0.5, allowsCornerResizing: false});
            // Without corners the sides run along the whole side.
            for (const name of ["topLeftHandle", "topRightHandle", "bottomRightHandle", "bottomLeftHandle"])
                compare(handle(frame, name).width, 0, name);
            const left = handle(frame, "leftHandle");
            compare(Qt.rect(left.x, left.y, left.width, left.height), Qt.rect(-30, -30, 32, 160));
            frame.allowsHorizontalResizing = false;
            compare(left.width, 0);
            compare(left.height, 0);
            verify(handle(frame, "topHandle").height > 0);
            frame.allowsVerticalResizing = false;
            compare(handleOrNull(frame, "topHandle"), null);
            // Nothing enabled: the sizes are no longer divided.
            compare(frame._handleThickness, 17);
        }

        function test_rightHandleMaximum() {
            const frame = createFrame({maximumWidth: 300, minimumWidth: 50});
            dragHandleTo(frame, "rightHandle", [Qt.point(310, 150), Qt.point(360, 150)]);
            compare(resizeStartedSpy.count, 1);
            compare(resizeStartedSpy.signalArguments[0][0], Item.Right);
            verify(frame.isResized);
            compare(frame.width, 253);
            // Past the maximum the width holds.
            mouseMove(host, 420, 150);
            compare(frame.width, 300);
            mouseMove(host, 480, 150);
            compare(frame.width, 300);
            compare(frame.x, 100);
            // Back inside: the edge is under the pointer at once.
            mouseMove(host, 350, 150);
            compare(frame.width, 250);
            mouseMove(host, 340, 150);
            compare(frame.width, 240);
            mouseRelease(host, 340, 150);
            compare(resizeFinishedSpy.count, 1);
            verify(!frame.isResized);
            // Raised as a mandatory raise when the handle became active.
            compare(raiseSpy.count, 1);
            compare(raiseSpy.signalArguments[0][0], true);
        }

        function test_leftHandleMinimum() {
            const frame = createFrame({minimumWidth: 80});
            dragHandleTo(frame, "leftHandle", [Qt.point(95, 150), Qt.point(120, 150)]);
            compare(frame.x, 126);
            compare(frame.x + frame.width, 300);
            // Past the minimum the right edge stays and the width holds.
            mouseMove(host, 260, 150);
            compare(frame.width, 80);
            compare(frame.x + frame.width, 300);
            mouseMove(host, 290, 150);
            compare(frame.width, 80);
            compare(frame.x, 220);
            // Back: the left edge follows the pointer again.
            mouseMove(host, 200, 150);
            compare(frame.x, 200);
            compare(frame.width, 100);
            mouseRelease(host, 200, 150);
        }

        function test_leftHandleMaximum() {
            const frame = createFrame({maximumWidth: 250});
            dragHandleTo(frame, "leftHandle", [Qt.point(40, 150)]);
            compare(frame.width, 250);
            compare(frame.x, 50);
            mouseMove(host, 20, 150);
            compare(frame.width, 250);
            compare(frame.x, 50);
            mouseMove(host, 70, 150);
            compare(frame.x, 70);
            compare(frame.width, 230);
            mouseRelease(host, 70, 150);
        }

        function test_maximumBelowMinimum() {
            const frame = createFrame({minimumWidth: 150, maximumWidth: 120});
            dragHandleTo(frame, "rightHandle", [Qt.point(400, 150)]);
            // The maximum is ignored.
            compare(frame.width, 293);
            mouseMove(host, 200, 150);
            compare(frame.width, 150);
            mouseRelease(host, 200, 150);
        }

        function test_cornerAndVerticalHandles() {
            const frame = createFrame({minimumHeight: 40});
            const corner = handle(frame, "bottomRightHandle");
            const start = corner.mapToItem(host, corner.width / 2, corner.height / 2);
            mousePress(host, start.x, start.y);
            mouseMove(host, start.x + 20, start.y + 10);
            mouseMove(host, start.x + 30, start.y + 30);
            compare(Qt.size(frame.width, frame.height), Qt.size(230, 130));
            mouseRelease(host, start.x + 30, start.y + 30);
            compare(resizeStartedSpy.signalArguments[0][0], Item.BottomRight);

            const topSide = handle(frame, "topHandle");
            const topStart = topSide.mapToItem(host, topSide.width / 2, topSide.height / 2);
            mousePress(host, topStart.x, topStart.y);
            mouseMove(host, topStart.x, topStart.y - 20);
            compare(frame.y, 80);
            compare(frame.height, 150);
            // Past the minimum the bottom edge stays.
            mouseMove(host, topStart.x, topStart.y + 200);
            compare(frame.height, 40);
            compare(frame.y + frame.height, 230);
            mouseRelease(host, topStart.x, topStart.y + 200);
            compare(frame.x, 100);
            compare(frame.width, 230);
        }

        // The handles are made when the frame becomes resizable (its instance selected), and
        // one taken away while it runs ends its resize once.
        function test_handlesMadeOnDemand() {
            const frame = createFrame({canBeResized: false});
            compare(handleOrNull(frame, "rightHandle"), null);
            frame.canBeResized = true;
            const width = frame.width;
            dragHandleTo(frame, "rightHandle", [Qt.point(320, 150), Qt.point(340, 150)]);
            compare(resizeStartedSpy.count, 1);
            verify(frame.isResized);
            verify(frame.width > width);
            frame.canBeResized = false;
            verify(!frame.isResized);
            compare(resizeFinishedSpy.count, 1);
            mouseRelease(host, 340, 150);
            compare(resizeFinishedSpy.count, 1);
            compare(handleOrNull(frame, "rightHandle"), null);
        }

        function test_zoomedResize() {
            // Shown at zoom 2 inside a scaled parent: a move of 20 pixels is 10 units.
            const scaled = createTemporaryObject(scaledComponent, host);
            const frame = createTemporaryObject(frameComponent, scaled, {x: 10, y: 10, zoom: 2});
            const right = handle(frame, "rightHandle");
            const start = right.mapToItem(host, right.width / 2, right.height / 2);
            mousePress(host, start.x, start.y);
            mouseMove(host, start.x + 10, start.y);
            mouseMove(host, start.x + 20, start.y);
            compare(frame.width, 210);
            mouseRelease(host, start.x + 20, start.y);
        }

        Component {
            id: scaledComponent

            Item {
                width: 400
                height: 300
                scale: 2
                transformOrigin: Item.TopLeft
            }
        }

        Component {
            id: doubleTapFrameComponent

            ResizableContainerItem {
                property var origins: []

                x: 100
                y: 100
                width: 200
                height: 100

                function handleDoubleTap(origin) {
                    origins = origins.concat([origin]);
                }
            }
        }

        function test_doubleTapOnAHandle() {
            const frame = createTemporaryObject(doubleTapFrameComponent, host);
            resizeStartedSpy.clear();
            resizeStartedSpy.target = frame;
            const right = handle(frame, "rightHandle");
            mouseDoubleClickSequence(right, right.width / 2, right.height / 2);
            compare(frame.origins, [Item.Right]);
            // A press without a move starts no resize.
            compare(resizeStartedSpy.count, 0);
        }

        function test_tapsAndDrags() {
            const frame = createFrame();
            // The declared child is in the body.
            const child = frame.contentData[0];
            compare(child.objectName, "declaredChild");
            compare(child.width, 200);

            mouseClick(host, 150, 150, Qt.LeftButton, Qt.NoModifier, 700);
            compare(singleTapSpy.count, 1);
            compare(singleTapSpy.signalArguments[0][0], Qt.NoModifier);
            compare(raiseSpy.count, 1);
            compare(raiseSpy.signalArguments[0][0], false);
            tryCompare(innerPressSpy, "count", 1);
            mouseClick(host, 150, 150, Qt.LeftButton, Qt.ControlModifier, 700);
            compare(singleTapSpy.count, 2);
            compare(singleTapSpy.signalArguments[1][0], Qt.ControlModifier);
            // Shift is left to the rubber band.
            mouseClick(host, 150, 150, Qt.LeftButton, Qt.ShiftModifier, 700);
            compare(singleTapSpy.count, 2);
            verify(!frame.isPressed);

            mouseMove(host, 160, 160, 700);
            mouseDoubleClickSequence(host, 160, 160);
            compare(doubleTapSpy.count, 1);
            compare(dragStartedSpy.count, 0);

            // A drag of the body moves the frame with the pointer, raised first.
            raiseSpy.clear();
            mousePress(host, 150, 150, Qt.LeftButton, Qt.NoModifier, 700);
            verify(frame.isPressed);
            // The mouse area starts the drag on the second move, from the press.
            mouseMove(host, 151, 150);
            mouseMove(host, 160, 155);
            verify(frame.isDragged);
            verify(frame.isHovered);
            compare(dragStartedSpy.count, 1);
            compare(raiseSpy.signalArguments[raiseSpy.count - 1][0], true);
            compare(Qt.point(frame.x, frame.y), Qt.point(110, 105));
            mouseMove(host, 190, 170);
            compare(Qt.point(frame.x, frame.y), Qt.point(140, 120));
            mouseRelease(host, 190, 170);
            compare(dragFinishedSpy.count, 1);
            verify(!frame.isDragged);
            // The end of a drag is no tap.
            compare(singleTapSpy.count, 3);

            // A frame that cannot be moved stays, and still takes taps.
            frame.canBeMoved = false;
            mousePress(host, 190, 170, Qt.LeftButton, Qt.NoModifier, 700);
            mouseMove(host, 220, 190);
            mouseRelease(host, 220, 190);
            compare(Qt.point(frame.x, frame.y), Qt.point(140, 120));
            compare(dragStartedSpy.count, 1);
        }

        Component {
            id: hoverContentComponent

            // Content that takes hover itself, as a view item (a drop area) does.
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
            }
        }

        // The frame is hovered over content that takes hover, and not where a frame
        // above covers it or over a frame nested in its content.
        function test_hoverOverContent() {
            const frame = createFrame();
            const content = createTemporaryObject(hoverContentComponent, frame.contentData[0]);
            const above = createTemporaryObject(frameComponent, host, {x: 250});
            const nested = createTemporaryObject(frameComponent, frame.contentData[0],
                                                 {x: 10, y: 10, width: 40, height: 40});
            mouseMove(host, 180, 170);
            tryVerify(() => frame.isHovered);
            verify(content.containsMouse);
            verify(!above.isHovered);
            verify(!nested.isHovered);
            mouseMove(host, 130, 130);
            tryVerify(() => nested.isHovered);
            verify(!frame.isHovered);
            mouseMove(host, 190, 180);
            tryVerify(() => frame.isHovered);
            verify(!nested.isHovered);
            mouseMove(host, 270, 150);
            tryVerify(() => above.isHovered);
            verify(!frame.isHovered);
            mouseMove(host, 780, 580);
            tryVerify(() => !above.isHovered);
            verify(!frame.isHovered);
        }

        function test_header() {
            const frame = createFrame({draggableHeaderVisible: true});
            // The header lies above the body: pressing it raises and drags the frame.
            mousePress(host, 150, 90, Qt.LeftButton, Qt.NoModifier, 700);
            verify(frame.isPressed);
            compare(raiseSpy.count, 1);
            tryCompare(innerPressSpy, "count", 1);
            mouseMove(host, 151, 90);
            mouseMove(host, 170, 95);
            mouseRelease(host, 170, 95);
            // The frame follows the pointer from the press.
            compare(Qt.point(frame.x, frame.y), Qt.point(120, 105));
            compare(dragFinishedSpy.count, 1);
            // Without raising.
            frame.canBeRaised = false;
            raiseSpy.clear();
            mousePress(host, 170, 95, Qt.LeftButton, Qt.NoModifier, 700);
            mouseMove(host, 180, 95);
            mouseRelease(host, 180, 95);
            compare(raiseSpy.count, 0);

            // A header hidden during its drag ends the drag as it goes.
            const header = childNamed(frame, "header");
            dragFinishedSpy.clear();
            mousePress(host, 180, 95, Qt.LeftButton, Qt.NoModifier, 700);
            mouseMove(host, 181, 95);
            mouseMove(host, 190, 100);
            verify(frame.isDragged);
            frame.draggableHeaderVisible = false;
            compare(dragFinishedSpy.count, 1);
            verify(!frame.isDragged);
            verify(!frame.isPressed);
            mouseRelease(host, 190, 100);
            compare(dragFinishedSpy.count, 1);
            compare(header.item, null);
        }

        function test_hatch() {
            const hatch = createTemporaryObject(hatchComponent, host);
            verify(hatch !== null);
            compare(hatch.implicitWidth, 60);
            compare(hatch.implicitHeight, 60);
            compare(hatch.sourceSize, Qt.size(60, 60));
            compare(hatch.animationDuration, 2000);
            compare(hatch.animationTo, 60);
            verify(!hatch.visible);
            verify(!hatch.clip);

            hatch.running = true;
            verify(hatch.visible);
            verify(hatch.clip);
            const image = hatch._image;
            compare(image.width, 130 + 60);
            compare(image.height, 20);
            compare(image.fillMode, Image.Tile);
            let last = hatch._counter;
            for (let i = 0; i < 5; ++i) {
                tryVerify(() => hatch._counter !== last, 1000);
                last = hatch._counter;
                verify(image.x >= -60 && image.x < 0, String(image.x));
            }
            tryVerify(() => image.status === Image.Ready, 2000);
            // Counters outside one tile still give a position inside one tile.
            for (const counter of [0, 59.5, 60, 75, -10]) {
                hatch._counter = counter;
                verify(image.x >= -60 && image.x < 0, counter + ": " + image.x);
            }
            hatch._counter = 15;
            compare(image.x, -45);

            hatch.running = false;
            compare(hatch._counter, 0);
            verify(!hatch.visible);
        }

        function test_hatchDrawn() {
            // Held at the start of its cycle: the counter goes from 0 to 0.
            const hatch = createTemporaryObject(hatchComponent, host, {x: 20, y: 400, animationTo: 0});
            hatch.running = true;
            tryVerify(() => hatch._image.status === Image.Ready, 2000);
            compare(hatch._image.x, -60);
            waitForRendering(hatch);
            const image = grabImage(hatch);
            compare(image.width, 130);
            let stripes = 0;
            for (let y = 0; y < 20; y += 3) {
                for (let x = 0; x < 70; ++x) {
                    // One tile repeats the other: the stripes run on across the tiles' seams.
                    compare(String(image.pixel(x, y)), String(image.pixel(x + 60, y)), x + ", " + y);
                    const pixel = image.pixel(x, y);
                    if (pixel.a > 0.5 && pixel.r < 0.5)
                        ++stripes;
                }
            }
            // Stripes and gaps between them.
            verify(stripes > 20, String(stripes));
            verify(stripes < 7 * 70 - 20, String(stripes));
        }

        function test_overlayButton() {
            const button = createTemporaryObject(buttonComponent, host);
            verify(button !== null);
            compare(String(button.defaultText.color), String(SystemViewTheme.palette.overlayIconColor));
            compare(String(button.disabledText.color), String(SystemViewTheme.palette.overlayIconColor));
        }
    }
}
