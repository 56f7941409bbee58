import QtQuick
import QtQuick.Templates as T
import Tarnel.UI.Effects 1.0
import Tarnel.UI.Sketch 1.0

// A button of the actions bar: a dark glass body whose rim is lit from the side of the
// pointer while hovered, and from the bottom right at rest.
T.Button {
    id: root

    property real radius: 14
    // Items drawn over the body, under the content.
    property alias backgroundContentData: backgroundContent.data

    // Angle of the light, in degrees; not wrapped, so that it always turns the short way.
    property real _lightAngle: _restLightAngle
    // Where the light is heading.
    property real _lightTarget: _restLightAngle
    readonly property real _restLightAngle: 225

    // Signed turn from `from` to `to` along the shorter arc, in ]-180, 180].
    function _shortestTurn(from, to) {
        return (((to - from) % 360) + 540) % 360 - 180;
    }

    // Angle of a point (in the button's coordinates) around the button's centre.
    function _angleOf(position) {
        return Math.atan2(position.y - height / 2, position.x - width / 2) * 180 / Math.PI;
    }

    function _turnLightTo(target) {
        lightAnimation.stop();
        lightAnimation.from = _lightAngle;
        lightAnimation.to = _lightAngle + _shortestTurn(_lightAngle, target);
        _lightTarget = lightAnimation.to;
        lightAnimation.start();
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 12
    topPadding: 0
    bottomPadding: 0
    hoverEnabled: true

    NumberAnimation {
        id: lightAnimation
        target: root
        property: "_lightAngle"
        duration: 150
    }

    HoverHandler {
        id: lightHover
        onHoveredChanged: root._turnLightTo(hovered ? root._angleOf(point.position) : root._restLightAngle)
        onPointChanged: {
            if (!hovered)
                return;
            // The target moves by the same short turn as the pointer: no jump at ±180 degrees.
            const target = root._lightTarget + root._shortestTurn(root._lightTarget, root._angleOf(point.position));
            root._turnLightTo(target);
        }
    }

    background: Item {
        implicitWidth: 34
        implicitHeight: 28

        BlueFunctionRectangle {
            objectName: "body"
            anchors.fill: parent
            radius: root.radius
            rimColor: "#258EBA"
            color: root.pressed ? TarnelUISketchTheme.orvGreyGrey9 : TarnelUISketchTheme.orvGreyGrey7bisDark1Bkg2
            lightAngle: root._lightAngle
        }

        Item {
            id: backgroundContent
            anchors.fill: parent
        }
    }

    Rectangle {
        objectName: "focusFrame"
        anchors.fill: parent
        anchors.margins: -2
        radius: root.radius + 2
        color: "transparent"
        border.width: 2
        border.color: TarnelUISketchTheme.orvColorOrangeOrv
        visible: root.visualFocus
    }
}
