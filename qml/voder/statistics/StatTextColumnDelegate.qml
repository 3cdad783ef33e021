import QtQuick
import voder.gui

// One text of a log table: highlighted with its row or as the chosen cell, red on yellow while
// the table's search finds it, elided at the right with the whole text in a tool tip. It reports
// its width to the table so that the column can grow to it.
Rectangle {
    id: textCell
    required property var tableItem
    property string text: ""
    required property var modelData
    property int cellRow: -1
    property int cellColumn: -1
    property bool textFound: {
        const search = tableItem.searchRow
        return search !== null && appWindow.textFound(text, search.searchText, search.searchContains, search.searchIgnoreCase)
    }
    property color textFoundBackgroundColorReplacement: "yellow"
    property color textFoundColor: "red"
    readonly property bool isCurrent: tableItem.isCurrentRow(cellRow)
    readonly property bool isSelected: tableItem.isRowSelected(cellRow)
    readonly property bool isCellSelected: tableItem.isCellSelected(cellRow, cellColumn)
    readonly property bool highlighted: isSelected || isCellSelected
    readonly property alias textItem: cell_text

    function getDesiredWidth() { return cell_text.implicitWidth + Style.tableTextPixelSize }
    function checkColumnWidth() {
        if (cellColumn >= 0)
            tableItem.checkGrowColumnWidth(cellColumn, getDesiredWidth())
    }

    implicitHeight: tableItem.rowHeight
    color: textFound ? textFoundBackgroundColorReplacement : highlighted ? Style.palette.highlight : Style.palette.light

    readonly property int _spacing: Math.min(Math.max(0, width - cell_text.implicitWidth) / 2, Style.defaultLayoutSpacing)

    Text {
        id: cell_text
        x: 3
        width: Math.max(0, textCell.width - 3 - textCell._spacing)
        anchors.verticalCenter: parent.verticalCenter
        text: textCell.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: Style.tableTextPixelSize
        color: textCell.textFound ? textCell.textFoundColor
                                  : textCell.highlighted ? Style.palette.brightText : Style.palette.text
        onImplicitWidthChanged: textCell.checkColumnWidth()
    }

    HoverHandler { id: hover }
    // Made only while a cut text is hovered: a tool tip in every cell slowed every reset.
    Loader {
        active: hover.hovered && cell_text.truncated
        sourceComponent: PlainToolTip {
            visible: true
            text: textCell.text
        }
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onClicked: mouse => textCell.tableItem.cellClicked(mouse.modifiers, textCell.cellRow, textCell.cellColumn)
    }

    Component.onCompleted: checkColumnWidth()
    onWidthChanged: checkColumnWidth()
}
