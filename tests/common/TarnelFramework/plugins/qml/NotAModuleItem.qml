import QtQuick

Item {
    width: 100
    height: 80
}
