import QtQuick
import QtQuick.Controls
import voder.gui

// A list of texts in one log table cell, one per line; the lines scroll inside the cell when
// they do not fit and behave as text cells of the same row and column.
Rectangle {
    id: arrayCell
    required property var tableItem
    required property var object
    property int cellRow: -1
    property int cellColumn: -1
    readonly property bool isCurrent: tableItem.isCurrentRow(cellRow)
    readonly property bool isSelected: tableItem.isRowSelected(cellRow)
    readonly property bool isCellSelected: tableItem.isCellSelected(cellRow, cellColumn)
    readonly property int textWidth: {
        void tableItem.columnWidths
        void tableItem.headerManualColumnWidths
        return tableItem.updateColumnWidth(cellColumn)
    }
    readonly property alias lines: line_list

    function getDesiredWidth() {
        let widest = 0
        for (let i = 0; i < line_list.count; ++i) {
            const line = line_list.itemAtIndex(i) as StatTextColumnDelegate
            if (line)
                widest = Math.max(widest, line.getDesiredWidth())
        }
        return widest
    }

    implicitWidth: textWidth
    implicitHeight: tableItem.rowHeight
    color: isSelected || isCellSelected ? Style.palette.highlight : Style.palette.light

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onClicked: mouse => arrayCell.tableItem.cellClicked(mouse.modifiers, arrayCell.cellRow, arrayCell.cellColumn)
    }
    ListView {
        id: line_list
        objectName: "arrayLines"
        anchors.fill: parent
        anchors.leftMargin: 1
        anchors.topMargin: 1
        anchors.bottomMargin: 1
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: arrayCell.object
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: StatTextColumnDelegate {
            width: line_list.width
            height: Style.tableTextPixelSize + 1
            tableItem: arrayCell.tableItem
            text: modelData === undefined || modelData === null ? "" : String(modelData)
            cellRow: arrayCell.cellRow
            cellColumn: arrayCell.cellColumn
        }
    }
}
