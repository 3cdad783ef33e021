import QtQuick
import Qt.labs.qmlmodels
import Qt.labs.settings
import voder.gui
import tolvane_common.gui as TolCommonUi

// The GPIO page: one row per device with inputs and outputs, each pin a lamp with its number and
// a chooser of its user value, which is sent to the server at once. Rows cannot be selected; the
// table shows what the server's notifications leave in the GPIO model.
FocusScope {
    id: gpioArea
    objectName: "gpioArea"
    // The filtered view, registered at run time, so made here.
    readonly property var gpioModel: Qt.createQmlObject(
        "import voder.gui; GPIOSortFilterModel { sourceGPIOModel: _gpio_model }", gpioArea, "GpioArea")
    readonly property int gpioInRowCount: 4
    readonly property int defaultGpioRowHeight: Style.defaultControlHeight + 2 * Style.itemsMargin
    readonly property var userValues: TolCommonUi.EnumConvert.translated.getAllUserValues()
    property alias table: table_area

    // Lines of a pin list, and the row height its inputs and outputs need.
    function linesOf(count) { return Math.ceil(count / gpioInRowCount) }
    function rowHeightFor(gpi, gpo) {
        const lines = Math.max(linesOf(gpi ? gpi.length : 0), linesOf(gpo ? gpo.length : 0))
        return lines > 0 ? lines * defaultGpioRowHeight : defaultGpioRowHeight
    }
    function rowHeightAt(row) {
        const model = table_area.model
        if (!model || row < 0 || row >= model.rowCount())
            return defaultGpioRowHeight
        const index = model.index(row, 0)
        return rowHeightFor(model.data(index, Enums.GpioRole.GPI), model.data(index, Enums.GpioRole.GPO))
    }
    // The GPIO model's own column of a pin cell, wherever the column is shown.
    function sourceColumnOf(column) {
        return gpioModel.getColumnRole(column) === Enums.GpioRole.GPO ? 4 : 3
    }

    onActiveFocusChanged: if (activeFocus) table_area.tableView.forceActiveFocus()

    Settings {
        id: gpio_settings
        category: "Gpio"
        property var manualColumnWidths: ({})
        property var storedColumnsOrder: []
    }

    Rectangle {
        anchors.fill: table_area
        anchors.margins: -border.width
        color: Style.palette.base
        border.width: 1
        border.color: Style.palette.dark
    }

    BaseTableArea {
        id: table_area
        objectName: "gpioTable"
        anchors.fill: parent
        anchors.margins: 1
        model: gpioArea.gpioModel
        focus: true
        selectionAvailable: false
        rowHeight: gpioArea.defaultGpioRowHeight
        tableView.rowHeightProvider: row => gpioArea.rowHeightAt(row)
        tableHeader.resizeDisabledRoles: [Enums.GpioRole.GPI, Enums.GpioRole.GPO]
        tableHeader.sortDisabledRoles: [Enums.GpioRole.GPI, Enums.GpioRole.GPO]
        tableView.delegate: DelegateChooser {
            role: "visualType"
            DelegateChoice {
                roleValue: Enums.GpioVisualType.GpioTable
                delegate: gpio_cell
            }
            DelegateChoice { delegate: table_area.textDelegateComponent }
        }
        Component.onCompleted: {
            const widths = {}
            widths[Enums.GpioRole.Type] = 100
            widths[Enums.GpioRole.Name] = 120
            widths[Enums.GpioRole.Id] = 120
            widths[Enums.GpioRole.GPI] = 320
            widths[Enums.GpioRole.GPO] = 320
            defaultColumnWidths = widths
        }
    }

    component GpioIndicator: Rectangle {
        id: lamp
        property bool on: false
        property int number: 0
        objectName: "gpioLamp"
        width: Style.defaultControlHeight
        height: Style.defaultControlHeight
        radius: 3
        color: on ? Style.lampGreen : Style.palette.midlight
        Text {
            anchors.centerIn: parent
            text: lamp.number
            textFormat: Text.PlainText
            color: lamp.on ? Style.palette.brightText : Style.palette.windowText
        }
    }

    Component {
        id: gpio_cell
        // A plain cell: the rows of this table are never selected.
        Rectangle {
            id: cell
            required property var model
            required property int row
            required property int column
            readonly property var pins: model.display ? Array.from(model.display) : []
            readonly property string deviceId: model.id === undefined || model.id === null ? "" : String(model.id)
            readonly property var gpi: model.gpi
            readonly property var gpo: model.gpo
            readonly property int wantedHeight: gpioArea.rowHeightFor(gpi, gpo)

            function send(position, value) {
                const pin = pins[position]
                if (!pin)
                    return
                const copy = pins.map(item => Object.assign({}, item))
                copy[position].gpioUserValue = value
                _gpio_model.sendGpioValue(gpioArea.sourceColumnOf(column), deviceId, copy, pin.gpioIndex)
            }

            function getDesiredWidth() { return lines.implicitWidth + 2 * Style.itemsMargin }
            implicitHeight: wantedHeight
            color: Style.palette.light
            onWantedHeightChanged: Qt.callLater(table_area.forceLayout) // qmllint disable type

            Column {
                id: lines
                objectName: "gpioLines"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Style.itemsMargin
                spacing: 2 * Style.itemsMargin
                Repeater {
                    model: gpioArea.linesOf(cell.pins.length)
                    Row {
                        id: line
                        required property int index
                        spacing: 6 * Style.itemsMargin
                        Repeater {
                            model: Math.min(gpioArea.gpioInRowCount, cell.pins.length - line.index * gpioArea.gpioInRowCount)
                            Row {
                                id: pin_item
                                required property int index
                                readonly property int position: line.index * gpioArea.gpioInRowCount + index
                                readonly property var pin: cell.pins[position]
                                readonly property int serverValue: pin && pin.gpioUserValue !== undefined ? pin.gpioUserValue : 0
                                objectName: "gpioPin" + (pin ? pin.gpioIndex : -1)
                                spacing: Style.defaultLayoutSpacing
                                GpioIndicator {
                                    on: !!pin_item.pin && pin_item.pin.gpioValue === true
                                    number: pin_item.pin ? pin_item.pin.gpioIndex + 1 : 0
                                }
                                GpioComboBox {
                                    id: chooser
                                    height: Style.defaultControlHeight
                                    model: gpioArea.userValues
                                    onModelChanged: showValue(pin_item.serverValue)
                                    Component.onCompleted: showValue(pin_item.serverValue)
                                    onGpioValueChanged: {
                                        if (showingValue || gpioValue < 0)
                                            return
                                        cell.send(pin_item.position, gpioValue)
                                        // Back to what the server holds until its notification.
                                        showValue(pin_item.serverValue)
                                    }
                                }
                                onServerValueChanged: chooser.showValue(serverValue)
                            }
                        }
                    }
                }
            }
        }
    }

    Component.onCompleted: {
        gpioModel.columnsOrder = appWindow.stringListToColumnRolesList(gpio_settings.storedColumnsOrder)
        const widths = gpio_settings.manualColumnWidths
        table_area.tableHeader.manualColumnWidths = widths && typeof widths === "object" ? widths : {}
    }
    Component.onDestruction: {
        gpio_settings.storedColumnsOrder = appWindow.columnRolesListToStringList(gpioModel.columnsOrder)
        gpio_settings.manualColumnWidths = table_area.tableHeader.manualColumnWidths
    }
}
