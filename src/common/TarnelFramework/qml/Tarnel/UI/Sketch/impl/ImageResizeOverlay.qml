import QtQuick 2.15
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import "qrc:/qml" as RichText

// The rich-text area's picture resize frame in the application's colours.
RichText.ImageResizeOverlay {
    resizeBorderColor: S.TarnelUISketchTheme.orvColorOrangeOrv
    antialiasing: UISettings.antialiasing
}
