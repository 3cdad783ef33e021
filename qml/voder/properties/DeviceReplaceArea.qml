import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The replace-device form: the device and, as its substitute, any other device of its type.
Item {
    id: form
    property var deviceObj: null
    signal replacePressed()
    signal cancelPressed()

    readonly property string replaceeDeviceId: deviceObj ? String(deviceObj.deviceId) : ""
    // Bumped on every change of the substitutes' rows, which the id below reads.
    property int _rowsRevision: 0
    readonly property string substituteDeviceId: {
        void _rowsRevision
        const row = substitute_box.currentIndex
        if (row < 0 || row >= substitute_box.count) // qmllint disable type
            return ""
        const id = substitutes.data(substitutes.index(row, 0), Enums.Role.DeviceId) // qmllint disable type
        return id === undefined || id === null ? "" : String(id)
    }
    readonly property int textFieldWidth: 150
    property alias substituteBox: substitute_box
    property alias substituteModel: substitutes
    property alias replaceButton: replace_button
    property alias cancelButton: cancel_button

    // The server refuses an empty substitute: nothing is sent until one is chosen.
    readonly property bool canReplace: replaceeDeviceId !== "" && substituteDeviceId !== ""
    function apply() {
        if (canReplace)
            replacePressed()
    }

    onDeviceObjChanged: {
        substitutes.includedDeviceTypes = deviceObj ? [deviceObj.deviceType] : []
        substitutes.excludedDeviceIds = deviceObj ? [String(deviceObj.deviceId)] : []
        substitute_box.currentIndex = substitute_box.count > 0 ? 0 : -1 // qmllint disable type
    }
    Keys.onReturnPressed: apply()
    Keys.onEnterPressed: apply()

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    // qmllint disable
    // The proxy is registered at run time, beyond the linter's sight.
    DevAboSlotSortFilterModel {
        id: substitutes
        sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model
        function changed() { ++form._rowsRevision }
        onRowsInserted: changed()
        onRowsRemoved: changed()
        onRowsMoved: changed()
        onModelReset: changed()
        onLayoutChanged: changed()
        onDataChanged: changed()
    }
    // qmllint enable

    ColumnLayout {
        id: layout
        anchors.fill: parent
        GridLayout {
            columns: 2
            columnSpacing: 6
            rowSpacing: 4
            Label { text: qsTr("Device"); textFormat: Text.PlainText; color: Style.palette.windowText }
            TolTextField {
                objectName: "replaceDeviceField"
                Layout.preferredWidth: form.textFieldWidth
                enabled: false
                text: form.deviceObj ? form.deviceObj.title : ""
            }
            Label { text: qsTr("Device type"); textFormat: Text.PlainText; color: Style.palette.windowText }
            Label {
                objectName: "replaceTypeLabel"
                color: Style.palette.windowText
                textFormat: Text.PlainText
                text: form.deviceObj ? TolCommonUi.EnumConvert.translated.deviceTypeToStr(form.deviceObj.deviceType) : "" // qmllint disable type
            }
            Label { text: qsTr("Substitute"); textFormat: Text.PlainText; color: Style.palette.windowText }
            ComboBox {
                id: substitute_box
                objectName: "substituteBox"
                Layout.preferredWidth: form.textFieldWidth
                model: substitutes
                textRole: "deviceTitle"
                // The box counts the rows after the model's signals: the first row is chosen then.
                onCountChanged: {
                    if (count > 0 && currentIndex < 0)
                        currentIndex = 0
                    ++form._rowsRevision
                }
                delegate: MenuItem {
                    id: entry
                    required property int index
                    required property var model
                    width: ListView.view ? ListView.view.width : implicitWidth
                    highlighted: substitute_box.highlightedIndex === index
                    contentItem: Label {
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                        text: entry.model.deviceTitle ?? ""
                    }
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Button {
                id: replace_button
                objectName: "replaceButton"
                text: qsTr("Replace")
                enabled: form.canReplace
                onClicked: form.apply()
            }
            Button {
                id: cancel_button
                objectName: "replaceCancelButton"
                text: qsTr("Cancel")
                onClicked: form.cancelPressed()
            }
        }
    }
}
