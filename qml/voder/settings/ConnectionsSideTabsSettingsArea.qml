import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import "common" as SettingsCommon

// Which tabs one side of the connections tab offers; the side always keeps at least one.
SettingsCommon.SettingsBackgroundRectangle {
    id: sideTabs
    required property var sideSettings
    property string caption: ""
    readonly property var entries: [
        { key: "showAbonentsTab", label: qsTr("Abonents") },
        { key: "showGroupsTab", label: qsTr("Groups") },
        { key: "showAutogroupsTab", label: qsTr("Autogroups") },
        { key: "showSelectorTab", label: qsTr("Selector groups") },
        { key: "showSelectorDevicesTab", label: qsTr("Selector devices") },
        { key: "showDynamicPartnersTab", label: qsTr("Free assignment") },
        { key: "showPropertiesTab", label: qsTr("Properties") }
    ]
    // The boxes' states by key.
    property var checkedKeys: ({})
    readonly property int checkedCount: entries.filter(entry => checkedKeys[entry.key] === true).length
    readonly property bool modified: entries.some(entry => checkedKeys[entry.key] !== sideSettings[entry.key])

    function applyChanges() {
        for (const entry of entries)
            sideSettings[entry.key] = checkedKeys[entry.key] === true
    }
    function resetChanges() {
        const keys = {}
        for (const entry of entries)
            keys[entry.key] = sideSettings[entry.key] === true
        checkedKeys = keys
    }
    function setChecked(key, on) {
        const keys = Object.assign({}, checkedKeys)
        keys[key] = on
        checkedKeys = keys
    }

    height: side_column.implicitHeight + 12
    Component.onCompleted: resetChanges()

    ColumnLayout {
        id: side_column
        x: 6
        y: 6
        width: sideTabs.width - 12
        spacing: 4
        SettingsLabel {
            text: sideTabs.caption
            font.bold: true
        }
        Repeater {
            model: sideTabs.entries
            RowLayout {
                id: side_row
                required property var modelData
                Layout.fillWidth: true
                spacing: 10
                SettingsLabel {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: side_row.modelData.label
                }
                CheckBox {
                    objectName: side_row.modelData.key + "Check"
                    checked: sideTabs.checkedKeys[side_row.modelData.key] === true
                    enabled: !checked || sideTabs.checkedCount > 1
                    onToggled: sideTabs.setChecked(side_row.modelData.key, checked)
                }
            }
        }
    }
}
