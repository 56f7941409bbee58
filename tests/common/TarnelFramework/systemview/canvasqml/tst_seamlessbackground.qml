import QtQuick
import QtTest
import Tarnel.SystemView 1.0

Item {
    id: host
    width: 300
    height: 200

    Component {
        id: backgroundComponent

        SeamlessBackground {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "SeamlessBackground"
        when: windowShown

        function createBackground(properties) {
            const background = createTemporaryObject(backgroundComponent, host, properties);
            verify(background !== null);
            return background;
        }

        function grids(background) {
            let found = {points: null, lines: null};
            for (let i = 0; i < background.children.length; ++i) {
                const child = background.children[i];
                if (child.pointSize !== undefined)
                    found.points = child;
                else if (child.lineWidth !== undefined)
                    found.lines = child;
            }
            verify(found.points !== null && found.lines !== null);
            return found;
        }

        function test_pointsByDefault() {
            const background = createBackground({});
            const found = grids(background);
            verify(found.points.visible);
            verify(!found.lines.visible);
            compare(found.points.width, 300);
            compare(found.points.height, 200);
            compare(found.points.pointSize, SystemViewTheme.backgroundGridPointSize);
            compare(found.points.spacing, SystemViewTheme.backgroundGridPointSpacing);
            compare(String(found.points.color), String(SystemViewTheme.palette.backgroundPointsColor));
            compare(background.pointsSpacing, 40);
            compare(background.linesSpacing, SystemViewTheme.backgroundGridLineSpacing);
        }

        function test_linesInsteadOfPoints() {
            const background = createBackground({drawPoints: false, offsetX: 70, offsetY: -5, zoom: 0.5});
            const found = grids(background);
            verify(!found.points.visible);
            verify(found.lines.visible);
            // Both grids follow the same offsets and zoom.
            compare(found.lines.offsetX, 70);
            compare(found.lines.offsetY, -5);
            compare(found.lines.zoom, 0.5);
            compare(found.lines.lineWidth, SystemViewTheme.backgroundGridLineWidth);
            compare(found.lines.spacing, 10);
            compare(String(found.lines.color), String(SystemViewTheme.palette.backgroundLinesColor));
            fuzzyCompare(found.lines.opacity, SystemViewTheme.palette.backgroundLinesOpacity, 1e-6);
            background.offsetX = 10;
            compare(found.lines.offsetX, 10);
            background.linesSpacing = 25;
            compare(found.lines.spacing, 25);
            compare(found.points.spacing, 40);
        }

        function test_fadedOutDrawsNothing_data() {
            return [
                {tag: "points", drawPoints: true},
                {tag: "lines", drawPoints: false}
            ];
        }

        function test_fadedOutDrawsNothing(data) {
            const background = createBackground({drawPoints: data.drawPoints, opacity: 0.01});
            const found = grids(background);
            verify(!found.points.visible);
            verify(!found.lines.visible);
            // Faded in again, the chosen grid comes back.
            background.opacity = 1;
            compare(found.points.visible, data.drawPoints);
            compare(found.lines.visible, !data.drawPoints);
        }
    }
}
