import QtQuick

// The objects of the rows a table has selected, for the property editors.
QtObject {
    property var selectedObjects: []
}
