import QtQuick

Item {
    objectName: "fallback"
}
