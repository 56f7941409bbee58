import QtQuick
import ZqQuick 1.0

// Image of one element (or the whole) of an SVG file, rendered by the
// "zqsvg" image provider and sized to that element.
Image {
    id: root

    // Loaded SVG file to show from; takes precedence over svgFile.
    property ZqSvgFileCache svgFileCache: null

    property url svgFile: svgFileCache ? svgFileCache.svgFile : ""

    // Id of the element to show.
    property string svgElementId: ""

    // With no element id, show the whole file.
    property bool displayWholeSvgFile: false

    // Scale of the rendered pixels against the element's size.
    property real sourceScale: 1

    property bool useReplacementColor: false
    property color replacementColor: "black"

    // Laid over the painted pixels; ignored while fully transparent.
    property color overlayColor: "transparent"

    // Wanted size in pixels; -1 keeps the natural size.
    property int requiredSvgWidth: -1
    property int requiredSvgHeight: -1

    // Bounding box of the shown element.
    readonly property real svgX: 0
    readonly property real svgY: 0
    readonly property real svgWidth: Math.max(0, _svgSize.width)
    readonly property real svgHeight: Math.max(0, _svgSize.height)

    readonly property real implicitSourceWidth: svgWidth
    readonly property real implicitSourceHeight: svgHeight

    // Provider URL of the element, without the colour parameters.
    readonly property string _svgUrl: _buildSvgUrl(svgFileCache ? svgFileCache.svgFile : svgFile,
                                                   svgElementId, displayWholeSvgFile,
                                                   requiredSvgWidth, requiredSvgHeight)

    // Full image source, kept as text: the url form would lower-case the
    // provider name.
    readonly property string _svgSource: _buildSvgSource(_svgUrl, useReplacementColor, replacementColor, overlayColor)

    // Size of the provider's image; (-1, -1) when it cannot render the URL,
    // which shows as an empty item.
    readonly property size _svgSize: _svgUrl.length > 0 ? ZqSvgImageProviderHelper.requestImageSize(_svgUrl)
                                                        : Qt.size(0, 0)

    width: svgWidth
    height: svgHeight
    fillMode: Image.Stretch
    sourceSize: Qt.size(Math.max(1, sourceScale * svgWidth), Math.max(1, sourceScale * svgHeight))
    source: _svgSource

    function _providerUrl(file) {
        const text = String(file)
        if (text.length === 0)
            return ""

        const qrcPrefix = /^qrc:\/\/?/.exec(text)
        if (qrcPrefix)
            return "image://Zqsvg/" + text.substring(qrcPrefix[0].length)

        const filePrefix = /^file:\/{1,3}/.exec(text)
        if (filePrefix) {
            // The provider reads what follows "~file/" as the local path: a
            // POSIX path keeps its leading slash, a drive path starts with
            // its drive letter.
            let path = text.substring(filePrefix[0].length)
            if (!/^[A-Za-z]:/.test(path))
                path = "/" + path
            return "image://Zqsvg/~file/" + path
        }

        return text
    }

    function _buildSvgUrl(file, elementId, wholeFile, requiredWidth, requiredHeight) {
        let url = _providerUrl(file)
        if (url.length === 0)
            return ""
        if (elementId.length > 0)
            url += "#" + elementId
        else if (!wholeFile)
            return ""
        return url + "?width=" + requiredWidth + "&height=" + requiredHeight
    }

    function _buildSvgSource(url, replace, replacement, overlay) {
        if (url.length === 0)
            return ""
        let source = url
        if (replace)
            source += "&replacementcolor=" + String(replacement)
        if (overlay.a !== 0)
            source += "&overlaycolor=" + String(overlay)
        return source
    }
}
