import QtQuick

GhostDragCounter {
}
