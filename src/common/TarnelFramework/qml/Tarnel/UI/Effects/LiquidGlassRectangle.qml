import QtQuick

// Curved glass over another item (`background`) that refracts it near its edge, drawn by a
// fragment shader. A flat tinted rectangle stands in while there is nothing to show through
// or the shader cannot run.
//
// Qt 6.4 has no MultiEffect, so the background is sampled without the pre-blur: blurMax,
// blurAmount and blurMultiplier are kept for callers and for forceUpdate().
Item {
    id: root

    property Item background: null
    property real blurMax: 32
    property real blurAmount: 0.5
    property real blurMultiplier: 0.0
    property real radius: 0
    property real thickness: 20
    property real bezelWidth: 20
    property real ior: 1.33
    property real specular: 0.0
    property color color: "#99D6F0"
    property real colorOpacity: 0.2
    property real tint: 0.0
    property real rimOpacity: 0.2
    property real refractionMaxTan: 3.3
    property real contentEdgePull: 0.0
    property real contentRampEnd: 0.0
    property real profilePower: 2.0
    property real innerShadow: 0.0
    readonly property vector2d lightDirection: Qt.vector2d(0.5, 0.7)

    readonly property bool active: background !== null && visible
    // The software renderer has no shaders; there the flat rectangle is the only look.
    readonly property bool shaderUsable: effect.status !== ShaderEffect.Error
                                         && GraphicsInfo.api !== GraphicsInfo.Software

    // Re-captures the background.
    function forceUpdate() {
        const previous = blurMax;
        blurMax = 0;
        blurMax = previous;
        if (active)
            capture.scheduleUpdate();
    }

    function _clamp(value, low, high) {
        return Math.max(low, Math.min(value, high));
    }

    // Area of the background under the glass; follows moves of the item and of its parent.
    readonly property rect _cropRect: {
        root.x; root.y;
        const host = root.parent;
        if (host) { host.x; host.y; }
        if (!active)
            return Qt.rect(0, 0, 1, 1);
        const topLeft = root.mapToItem(background, 0, 0);
        const bottomRight = root.mapToItem(background, width, height);
        return Qt.rect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    }

    onActiveChanged: if (active) capture.scheduleUpdate()
    on_CropRectChanged: if (active) capture.scheduleUpdate()

    ShaderEffectSource {
        id: capture
        sourceItem: root.active ? root.background : null
        sourceRect: root._cropRect
        live: root.active
        hideSource: false
        visible: false
    }

    ShaderEffect {
        id: effect

        property var source: capture
        property size itemSize: Qt.size(Math.max(width, 1), Math.max(height, 1))
        property vector2d lightDirection: root.lightDirection
        property real radius: root.radius
        property real bezelWidth: root.bezelWidth
        property real thickness: root.thickness
        property real ior: root.ior
        property real specular: root._clamp(root.specular, 0, 1)
        property real tint: root._clamp(root.tint, 0, 1)
        property real contentEdgePull: root._clamp(root.contentEdgePull, 0, 1)
        property real contentRampEnd: root._clamp(root.contentRampEnd, 0.001, 1)
        property real refractionMaxTan: Math.max(root.refractionMaxTan, 0.1)
        property real profilePower: Math.max(root.profilePower, 1)
        property real innerShadow: root._clamp(root.innerShadow, 0, 1)
        property color color: root.color
        property real colorOpacity: root._clamp(root.colorOpacity, 0, 1)
        property real rimOpacity: root._clamp(root.rimOpacity, 0, 1)

        anchors.fill: parent
        visible: root.shaderUsable
        fragmentShader: "qrc:/qml/Tarnel/UI/Effects/liquidglassrectangle.frag.qsb"
    }

    Rectangle {
        id: fallback
        objectName: "fallback"
        anchors.fill: parent
        visible: !root.active || !root.shaderUsable
        radius: root.radius
        color: root.color
        opacity: root.colorOpacity
    }
}
