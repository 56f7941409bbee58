import QtQuick

Item {
    readonly property alias aliased: derived.target

    Item {
        id: named
        objectName: "the target"
    }

    Derived {
        id: derived
        target: named
    }

    function read() {
        return aliased.objectName;
    }
}
