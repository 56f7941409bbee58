import QtQuick 2.15

// A plug-in item that does not load.
Item {
    undefinedProperty: 3
}
