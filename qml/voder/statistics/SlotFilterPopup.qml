import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// Puts together the panel buttons of the actions page's slot filter: a device type, a page and
// a button make an entry of the list; "Apply" hands the checked entries and their names over.
Popup {
    id: slotPopup
    property var slotsPerPage: []
    property var selectedSlotsFilter: []
    property string selectedSlotsView: ""
    property alias alwaysSelectedValues: entry_list.alwaysSelectedValues
    property var entries: []
    readonly property alias deviceTypeBox: device_type_box
    readonly property alias pageField: page_field
    readonly property alias buttonBox: button_box
    readonly property alias addButton: add_button
    readonly property alias applyButton: apply_button
    readonly property alias cancelButton: cancel_button
    readonly property alias entryList: entry_list
    readonly property var deviceTypes: TolCommonUi.EnumTranslator.translated.getDeviceTypesSortedExcept([
        TolCommonUi.Enums.DeviceType.None, TolCommonUi.Enums.DeviceType.KP432, TolCommonUi.Enums.DeviceType.KP404, // qmllint disable
        TolCommonUi.Enums.DeviceType.Desktop, TolCommonUi.Enums.DeviceType.SipProxy, TolCommonUi.Enums.DeviceType.Trunk,
        TolCommonUi.Enums.DeviceType.Ingest, TolCommonUi.Enums.DeviceType.Virtual, TolCommonUi.Enums.DeviceType.DECT])
    readonly property int buttonCount: {
        const type = deviceTypes[device_type_box.currentIndex]
        for (const entry of slotsPerPage || []) {
            if (type && entry.type === type.string)
                return Number(entry.number)
        }
        return 0
    }

    signal applied(var filter, string view)

    function addEntry() {
        const type = deviceTypes[device_type_box.currentIndex]
        // A type without buttons per page names no button to filter by.
        if (!type || button_box.currentIndex < 0 || button_box.currentIndex >= buttonCount)
            return
        const page = page_field.text === "" ? 0 : Number(page_field.text) - 1
        const button = button_box.currentIndex
        const name = type.string + " " + page_field.text + ":" + (button + 1)
        if (entries.some(entry => entry.name === name))
            return
        entries = entries.concat([{
            name: name,
            role: device_type_box.currentIndex + ":" + page + ":" + button,
            device: type.role,
            page: page,
            button: button
        }])
    }
    function apply() {
        const checked = entry_list.selectedValues || []
        const chosen = entries.filter(entry => checked.indexOf(entry.role) >= 0)
        selectedSlotsFilter = chosen
        selectedSlotsView = chosen.map(entry => entry.name).join(",")
        applied(selectedSlotsFilter, selectedSlotsView)
        close()
    }
    function clear() {
        button_box.currentIndex = 0
        page_field.text = "1"
        device_type_box.currentIndex = 0
        selectedSlotsFilter = []
        selectedSlotsView = ""
        entry_list.selectedValues = []
    }

    parent: Overlay.overlay
    palette: Style.palette
    focus: true
    padding: 6

    ColumnLayout {
        spacing: 10
        RowLayout {
            spacing: 10
            GridLayout {
                columns: 2
                Label { text: qsTr("Device Type"); Layout.preferredWidth: 110 }
                ComboBox {
                    id: device_type_box
                    objectName: "deviceTypeBox"
                    Layout.preferredWidth: 110
                    model: slotPopup.deviceTypes
                    textRole: "string"
                    valueRole: "number"
                    TolCommonUi.ChoiceKeeper { box: device_type_box }
                }
                Label { text: qsTr("Page") }
                TolTextField {
                    id: page_field
                    objectName: "pageField"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Page number")
                    text: "1"
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: RegularExpressionValidator { regularExpression: /^([1-9][0-9]{0,3}|10000)?$/ }
                }
                Label { text: qsTr("Button") }
                ComboBox {
                    id: button_box
                    objectName: "buttonBox"
                    Layout.fillWidth: true
                    model: slotPopup.buttonCount
                    displayText: currentIndex < 0 ? "" : String(currentIndex + 1)
                    delegate: ItemDelegate {
                        required property int index
                        width: button_box.width
                        text: String(index + 1)
                    }
                }
                Item { implicitHeight: 1 }
                TolButton {
                    id: add_button
                    objectName: "addButton"
                    Layout.alignment: Qt.AlignRight
                    text: qsTr("Add")
                    enabled: slotPopup.buttonCount > 0
                    onClicked: slotPopup.addEntry()
                }
            }
            ScrollView {
                Layout.preferredWidth: 130
                Layout.preferredHeight: 120
                Layout.alignment: Qt.AlignTop
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                ScrollBar.vertical.policy: ScrollBar.AsNeeded
                ItemSelectListView {
                    id: entry_list
                    objectName: "slotEntries"
                    width: 130
                    allItems: slotPopup.entries
                    textRole: "name"
                    valueRole: "role"
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            TolButton {
                id: apply_button
                objectName: "applyButton"
                text: qsTr("Apply")
                enabled: slotPopup.entries.length > 0
                onClicked: slotPopup.apply()
            }
            TolButton {
                id: cancel_button
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: slotPopup.close()
            }
        }
    }
}
