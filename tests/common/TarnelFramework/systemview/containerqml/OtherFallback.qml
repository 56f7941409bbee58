import QtQuick

Item {
    objectName: "otherFallback"
}
