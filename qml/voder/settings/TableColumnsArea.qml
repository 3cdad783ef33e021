import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import "common" as SettingsCommon

// Which columns the abonent tree, the device table and the selector table may use. The lists
// live in the data manager; the page edits a copy of each and writes back only the changed ones.
Item {
    id: tableColumnsArea
    objectName: "tableColumnsArea"
    readonly property var lists: [abonents_frame, devices_frame, selector_frame]
    readonly property bool modifiedByUser: abonents_frame.modified || devices_frame.modified || selector_frame.modified
    readonly property var alwaysSelected: typeof appWindow !== "undefined" && appWindow && appWindow.nonDisabledColumns
                                          ? appWindow.nonDisabledColumns : [Enums.Role.TreeTitleOrId]
    property alias abonentsFrame: abonents_frame
    property alias devicesFrame: devices_frame
    property alias selectorFrame: selector_frame
    property alias applyButton: apply_button
    property alias resetButton: reset_button

    function applyChanges() {
        for (const frame of lists) {
            if (frame.modified)
                _icom_data_manager[frame.managerProperty] = frame.selectedValues.slice()
        }
    }
    function resetChanges() {
        for (const frame of lists) {
            if (frame.modified)
                frame.takeStored()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 6
        spacing: 4
        RowLayout {
            Layout.leftMargin: Style.settingsLeftMargin
            SettingsCommon.TitleLabel {
                text: qsTr("Table columns")
            }
            Button {
                id: apply_button
                objectName: "columnsApplyButton"
                text: qsTr("Apply")
                enabled: tableColumnsArea.modifiedByUser
                onClicked: tableColumnsArea.applyChanges()
            }
            Button {
                id: reset_button
                objectName: "columnsResetButton"
                text: qsTr("Reset")
                enabled: tableColumnsArea.modifiedByUser
                onClicked: tableColumnsArea.resetChanges()
            }
        }
        ScrollFlickableHorizontal {
            Layout.fillWidth: true
            Layout.fillHeight: true
            RowLayout {
                spacing: Style.settingsLeftMargin / 2
                Item { implicitWidth: Style.settingsLeftMargin / 2 }
                ColumnsFrame {
                    id: abonents_frame
                    objectName: "abonentsColumns"
                    caption: qsTr("Abonents")
                    managerProperty: "abonentsAvailableColumns"
                    catalogue: _dev_abo_slot_tree_model.allColumns
                    usedFlag: "usedInDevAboSlotTree"
                }
                ColumnsFrame {
                    id: devices_frame
                    objectName: "devicesColumns"
                    caption: qsTr("Devices")
                    managerProperty: "devicesAvailableColumns"
                    catalogue: _dev_abo_slot_tree_model.allColumns
                    usedFlag: "usedInDevicesTable"
                }
                ColumnsFrame {
                    id: selector_frame
                    objectName: "selectorColumns"
                    caption: qsTr("Selector")
                    managerProperty: "selectorAvailableColumns"
                    catalogue: _icom_conns_tree_model.allColumns
                    usedFlag: "usedInIcomAbonentsSelectorTable"
                }
            }
        }
    }

    // One table's list: its caption bar and the check list of the catalogue's entries for it.
    component ColumnsFrame: SettingsCommon.SettingsBackgroundRectangle {
        id: frame
        required property string caption
        required property string managerProperty
        required property var catalogue
        required property string usedFlag
        readonly property var entries: Array.from(catalogue || []).filter(column => column[usedFlag] === true)
        readonly property var stored: Array.from(_icom_data_manager[managerProperty] || [])
        readonly property bool modified: !frame.sameAsStored(check_list.selectedValues)
        property alias selectedValues: check_list.selectedValues
        property alias checkList: check_list

        // As sets: the order in which rows were checked does not matter.
        function sameAsStored(values) {
            const chosen = Array.from(values || [])
            return chosen.length === stored.length && stored.every(role => chosen.indexOf(role) >= 0)
        }
        function takeStored() { check_list.selectedValues = stored.slice() }
        function rowOf(role) {
            const at = entries.findIndex(column => column.role === role)
            return at >= 0 ? check_list.itemAtIndex(at) : null
        }

        Layout.preferredWidth: 320
        Layout.fillHeight: true
        color: Style.palette.base
        // A change made elsewhere (defaults restored, another page) replaces this list's edits.
        onStoredChanged: if (modified) takeStored()
        Component.onCompleted: takeStored()

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 1
            spacing: 0
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: bar_row.implicitHeight + 6
                color: Style.palette.window
                RowLayout {
                    id: bar_row
                    anchors.fill: parent
                    anchors.margins: 3
                    anchors.leftMargin: 6
                    Label {
                        Layout.fillWidth: true
                        text: frame.caption
                        font.pixelSize: Style.pageLabelPixelSize
                        color: Style.palette.windowText
                        elide: Text.ElideRight
                    }
                    Button {
                        objectName: "selectAllButton"
                        text: qsTr("Select all")
                        onPressed: check_list.changeAllSelection(true)
                    }
                    Button {
                        objectName: "clearAllButton"
                        text: qsTr("Clear all")
                        onPressed: check_list.changeAllSelection(false)
                    }
                }
            }
            ItemSelectListView {
                id: check_list
                Layout.fillWidth: true
                Layout.fillHeight: true
                allItems: frame.entries
                alwaysSelectedValues: tableColumnsArea.alwaysSelected
                textRole: "name"
                valueRole: "role"
                header: Item {}
                ScrollBar.vertical: ScrollBar {
                    policy: check_list.contentHeight > check_list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
            }
        }
    }
}
