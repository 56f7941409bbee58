import QtQuick

Item {
    property Item target
}
