import QtQuick

Item {
    implicitWidth: 40
    implicitHeight: 30
}
