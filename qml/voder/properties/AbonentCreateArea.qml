import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The create-abonent form of a device: id, title and, for a DECT device, the controller type.
// It only checks and signals; the dialog around it sends the request.
Item {
    id: form
    property var device: null
    signal applyPressed()
    signal cancelPressed()

    property alias abonentId: id_field.text
    property alias title: title_field.text
    property int dect_ctrl_type: 0
    readonly property bool modified: abonentId !== "" || title !== ""
    readonly property int textFieldWidth: 150
    readonly property bool canApply: modified && abonentId !== "" && id_field.valid
    readonly property bool dectDevice: !!device && device.valid === true
                                       && device.deviceType === TolCommonUi.Enums.DeviceType.DECT // qmllint disable type
    property alias idField: id_field
    property alias titleField: title_field
    property alias dectLoader: dect_loader
    property alias applyButton: apply_button
    property alias cancelButton: cancel_button

    function clear() {
        id_field.clear()
        title_field.clear()
    }

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    ColumnLayout {
        id: layout
        anchors.fill: parent
        GridLayout {
            columns: 2
            columnSpacing: 6
            rowSpacing: 4
            Label { text: qsTr("ID"); textFormat: Text.PlainText; color: Style.palette.windowText }
            IdTextField {
                id: id_field
                objectName: "abonentIdField"
                Layout.preferredWidth: form.textFieldWidth
                taken: text !== "" && _icom_data_manager.abonentIdExists(text)
                color: taken ? Style.palette.mid : Style.palette.shadow
            }
            Item { implicitWidth: 1; visible: id_field.dotsOnly }
            Label {
                objectName: "abonentIdError"
                visible: id_field.dotsOnly
                Layout.preferredWidth: form.textFieldWidth
                text: id_field.dotsOnlyText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Style.redText
            }
            Label { text: qsTr("Title"); textFormat: Text.PlainText; color: Style.palette.windowText }
            TolTextField {
                id: title_field
                objectName: "abonentTitleField"
                Layout.preferredWidth: form.textFieldWidth
                selectByMouse: true
                validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
            }
        }
        Loader {
            id: dect_loader
            objectName: "dectBlockLoader"
            active: form.dectDevice
            visible: active
            sourceComponent: GridLayout {
                columns: 2
                columnSpacing: 6
                Label { text: qsTr("Dect control type"); textFormat: Text.PlainText; color: Style.palette.windowText }
                TolVoderComboBox {
                    objectName: "dectCtrlTypeBox"
                    Layout.preferredWidth: form.textFieldWidth
                    model: TolCommonUi.EnumConvert.translated.getAllDectCtrlTypes() // qmllint disable type
                    Component.onCompleted: currentIndex = Math.max(0, indexOfValue(form.dect_ctrl_type))
                    onActivated: form.dect_ctrl_type = currentValue
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Button {
                id: apply_button
                objectName: "abonentApplyButton"
                text: qsTr("Apply")
                enabled: form.canApply
                onClicked: form.applyPressed()
            }
            Button {
                id: cancel_button
                objectName: "abonentCancelButton"
                text: qsTr("Cancel")
                onClicked: form.cancelPressed()
            }
        }
    }
}
