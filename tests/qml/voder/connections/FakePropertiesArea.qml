import QtQuick

// The properties area as a half uses it: the selection it shows, whether it holds edits, and the
// applies and resets it was asked for.
Item {
    property QtObject objectSelection: QtObject { property var selectedObjects: [] }
    property bool modifiedByUser: false
    property int applied: 0
    property int reset: 0
    function applyChanges() { ++applied; modifiedByUser = false }
    function resetChanges() { ++reset; modifiedByUser = false }
}
