import QtQuick
import QtQuick.Controls
import voder.gui

// The echo-canceller items as the model holds them, without a proxy: fixed columns, no sorting,
// resizing or moving. The current row's values are copied when the row becomes current, so the
// form beside the table starts from what the user chose, not from later reloads.
Item {
    id: tableArea
    objectName: "echoCancellerTable"
    property int currentTableRow: -1
    property var model: _interchannel_echo_canceller_config_model
    property var echoCancellerItem: null
    readonly property int defaultColumnWidth: 120
    readonly property int defaultRowHeight: 24
    readonly property var fixedColumnWidths: {
        const widths = {}
        widths[Enums.InterchannelEchoCancellerConfigRole.AbonentTitle] = 170
        widths[Enums.InterchannelEchoCancellerConfigRole.AbonentId] = 120
        widths[Enums.InterchannelEchoCancellerConfigRole.AbonentIn] = 80
        widths[Enums.InterchannelEchoCancellerConfigRole.RefAbonentTitle] = 170
        widths[Enums.InterchannelEchoCancellerConfigRole.RefAbonentId] = 120
        widths[Enums.InterchannelEchoCancellerConfigRole.RefAbonentIn] = 80
        widths[Enums.InterchannelEchoCancellerConfigRole.EchoDelayMs] = 90
        widths[Enums.InterchannelEchoCancellerConfigRole.Enabled] = 90
        return widths
    }
    property alias tableView: table_view
    property alias tableHeader: table_header

    signal cellClicked()

    function selectRow(row) {
        currentTableRow = row
        echoCancellerItem = row < 0 || !model ? null : model.get(row)
    }
    function columnWidth(column) {
        const role = model ? model.getColumnRole(column) : -1
        const width = table_header.manualColumnWidths[role]
        return width === undefined ? defaultColumnWidth : width
    }

    // The columns' own widths, with the gaps between them.
    function cellsWidth() {
        let width = 0
        for (let column = 0; column < table_view.columns; ++column)
            width += columnWidth(column) + (column > 0 ? table_view.columnSpacing : 0)
        return width
    }

    Connections {
        target: tableArea.model
        ignoreUnknownSignals: true
        function onSelectChangedRow(row) { tableArea.selectRow(row) }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.palette.base
    }
    Rectangle {
        objectName: "grid"
        visible: table_view.rows > 0
        x: table_view.x
        y: table_view.y
        width: Math.min(table_view.width, tableArea.cellsWidth() + table_view.columnSpacing)
        height: Math.min(table_view.height, table_view.rows * (tableArea.defaultRowHeight + table_view.rowSpacing))
        color: Style.palette.midlight
    }

    TableEmptyArea {
        objectName: "emptyArea"
        view: table_view
        onClicked: tableArea.selectRow(-1)
    }

    SortTableHorizontalHeaderView {
        id: table_header
        objectName: "tableHeader"
        x: 1
        width: parent.width - 2
        height: implicitHeight
        syncView: table_view
        textPixelSize: Style.tableTextPixelSize
        columnMinimumWidth: 120
        sortEnable: false
        resizeEnable: false
        moveEnable: false
        manualColumnWidths: tableArea.fixedColumnWidths
    }

    TableView {
        id: table_view
        objectName: "tableView"
        x: 1
        y: table_header.height
        width: parent.width - 2
        height: parent.height - y
        model: tableArea.model
        clip: true
        rowSpacing: 1
        columnSpacing: 1
        boundsBehavior: Flickable.StopAtBounds
        readonly property bool verticalBarNeeded: contentHeight > height - horizontal_bar.height
        readonly property bool horizontalBarNeeded: contentWidth > width - vertical_bar.width
        rightMargin: verticalBarNeeded ? 2 + vertical_bar.width : 0
        bottomMargin: horizontalBarNeeded ? horizontal_bar.height : 0
        columnWidthProvider: column => tableArea.columnWidth(column)
        rowHeightProvider: () => tableArea.defaultRowHeight

        ScrollBar.vertical: ScrollBar {
            id: vertical_bar
            policy: table_view.verticalBarNeeded ? ScrollBar.AlwaysOn : vertical_bar.size < 1 ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }
        ScrollBar.horizontal: ScrollBar {
            id: horizontal_bar
            policy: table_view.horizontalBarNeeded ? ScrollBar.AlwaysOn : horizontal_bar.size < 1 ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        delegate: Rectangle {
            id: cell
            required property int row
            required property var display
            readonly property bool current: row === tableArea.currentTableRow
            implicitHeight: tableArea.defaultRowHeight
            color: current ? Style.palette.highlight : Style.palette.light
            Text {
                anchors.fill: parent
                anchors.margins: 3
                text: cell.display === undefined || cell.display === null ? "" : String(cell.display)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Style.tableTextPixelSize
                color: cell.current ? Style.palette.light : Style.palette.text
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (cell.current)
                        return
                    tableArea.selectRow(cell.row)
                    tableArea.cellClicked()
                }
            }
        }
    }
}
