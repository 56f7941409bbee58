.pragma library

// Behaviour shared by the rich-text tool boxes and their colour choosers, whatever design
// kit draws them.

// Transparent and invalid colours both mean "no colour".
function isNoColor(value) {
    return !value.valid || value.a === 0
}

// A palette entry is checked for its own colour, and the "no colour" entry for no colour.
function isSwatchChecked(swatchColor, currentColor) {
    return Qt.colorEqual(swatchColor, currentColor) || (isNoColor(swatchColor) && isNoColor(currentColor))
}

// A toggle that owns a pop-up: closes it when it is open, else calls beforeOpening() and
// opens it.
function togglePopup(popup, beforeOpening) {
    if (popup.visible) {
        popup.close()
    } else {
        beforeOpening()
        popup.open()
    }
}

// The glyph of @p font that shows a horizontal alignment (left for any other value).
function alignmentIcon(alignment, font) {
    if (alignment === Qt.AlignRight)
        return font.iconAlignRight
    if (alignment === Qt.AlignHCenter)
        return font.iconAlignCenter
    return font.iconAlignLeft
}

// The entries of the alignment pop-up, with their glyphs in @p font.
function alignments(font) {
    return [
        { value: Qt.AlignLeft, icon: font.iconAlignLeft },
        { value: Qt.AlignHCenter, icon: font.iconAlignCenter },
        { value: Qt.AlignRight, icon: font.iconAlignRight }
    ]
}
