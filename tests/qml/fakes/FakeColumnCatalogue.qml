import QtQuick

// A tree model's column catalogue (`allColumns`) as the column choosers read it.
QtObject {
    property var allColumns: []
}
