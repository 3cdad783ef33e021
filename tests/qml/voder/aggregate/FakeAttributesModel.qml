import QtQuick

// An object's custom attribute values as the string list model the aggregates read: data() and
// setData() by row, dataChanged and rowsInserted as the model sends them; `writes` counts setData.
QtObject {
    property var values: []
    property int writes: 0

    signal dataChanged(var topLeft, var bottomRight)
    signal modelReset()
    signal rowsInserted()
    signal rowsRemoved()

    function index(row, column) { return { row: row, column: column } }
    function data(index) { return index.row >= 0 && index.row < values.length ? values[index.row] : undefined }
    function setData(index, value) {
        if (index.row < 0 || index.row >= values.length)
            return false
        ++writes
        const next = values.slice()
        next[index.row] = value
        values = next
        dataChanged(index, index)
        return true
    }
    function append(value) {
        values = values.concat([value])
        rowsInserted()
    }
}
