import QtQuick
import Tarnel.Library.Classes 1.0

// Default view of a package: the header of the class view and the package's sections
// (its description), without table of contents.
DefaultClassViewItem {
    id: root

    property var packageObject: null

    classObject: packageObject
    showTableOfContents: false
}
