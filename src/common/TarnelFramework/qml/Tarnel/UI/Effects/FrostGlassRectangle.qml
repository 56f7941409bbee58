import QtQuick

// Frosted glass over another item (`background`), drawn by a fragment shader. A flat tinted
// rectangle stands in while there is nothing to frost or the shader cannot run.
Item {
    id: root

    property Item background: null
    property bool frosted: true
    property real frost: 1
    property color color: "#99D6F0"
    property real colorOpacity: 0.85 * frost
    property real rimOpacity: 0.3
    property real blurRadius: 8 * frost
    property real radius: 0

    readonly property bool active: background !== null && visible && frosted
    // The software renderer has no shaders; there the flat rectangle is the only look.
    readonly property bool shaderUsable: effect.status !== ShaderEffect.Error
                                         && GraphicsInfo.api !== GraphicsInfo.Software

    // Re-captures the background.
    function forceUpdate() {
        frosted = false;
        frosted = true;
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
        property color color: root.color
        property size size: Qt.size(width, height)
        property real radius: root.radius
        property real colorOpacity: Math.max(0, Math.min(root.colorOpacity, 1))
        property real rimOpacity: root.rimOpacity
        property real blurRadius: root.blurRadius
        property real refraction: Math.min(root.radius, 12) * 0.9

        anchors.fill: parent
        visible: root.active && root.shaderUsable
        fragmentShader: "qrc:/qml/Tarnel/UI/Effects/frostglassrectangle.frag.qsb"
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
