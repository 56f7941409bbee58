import QtQuick

// Dark rounded body with a lit glass rim (the canvas's action buttons), drawn by a fragment
// shader. A flat rectangle with a rim-coloured border stands in when the shader cannot run.
Item {
    id: root

    property real radius: 15
    property real cornerExponent: 2.0
    property real lightAngle: 225
    property real lightIntensity: 1.0
    property point lightSpread: Qt.point(0.44, 0.75)
    property real lightFalloff: 2.3
    property real backLightIntensity: 0.55
    property point backLightSpread: Qt.point(0.18, 0.17)
    property real ambient: 0.0
    property real rimWidth: 1.9
    property real grooveWidth: 1.25
    property real edgeSoftness: 0.8
    property real shadowWidth: 0.95
    property color color: "#2E3037"
    property color rimDimColor: Qt.lighter(color, 1.06)
    property color rimColor: "#258EBA"
    property color highlightColor: "#D0F2F8"

    // The soft edge and the halo are drawn outside the item, within this margin.
    readonly property real margin: Math.ceil(edgeSoftness + 3 * shadowWidth)
    // The software renderer has no shaders; there the flat rectangle is the only look.
    readonly property bool shaderUsable: effect.status !== ShaderEffect.Error
                                         && GraphicsInfo.api !== GraphicsInfo.Software

    ShaderEffect {
        id: effect

        property size itemSize: Qt.size(width, height)
        property real margin: root.margin
        property real radius: root.radius
        property real cornerExponent: root.cornerExponent
        property real rimWidth: root.rimWidth
        property real grooveWidth: root.grooveWidth
        property real edgeSoftness: root.edgeSoftness
        property real shadowWidth: root.shadowWidth
        property real lightAngle: root.lightAngle
        property real lightIntensity: root.lightIntensity
        property real lightFalloff: root.lightFalloff
        property real backLightIntensity: root.backLightIntensity
        property real ambient: root.ambient
        property point lightSpread: root.lightSpread
        property point backLightSpread: root.backLightSpread
        property color color: root.color
        property color rimDimColor: root.rimDimColor
        property color rimColor: root.rimColor
        property color highlightColor: root.highlightColor

        x: -root.margin
        y: -root.margin
        width: root.width + 2 * root.margin
        height: root.height + 2 * root.margin
        visible: root.shaderUsable
        fragmentShader: "qrc:/qml/Tarnel/UI/Effects/bluefunctionrectangle.frag.qsb"
    }

    Rectangle {
        id: fallback
        objectName: "fallback"
        anchors.fill: parent
        visible: !root.shaderUsable
        radius: root.radius
        color: root.color
        border.color: root.rimColor
        border.width: root.rimWidth
    }
}
