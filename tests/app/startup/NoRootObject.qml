import QtQuick

// Yields no root object: the property does not exist.
Item {
    startupProbeMissingProperty: 1
}
