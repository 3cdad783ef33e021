import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The create-device form: id, title, type and, for the types that take one, the channel count.
// It only checks and signals; the dialog around it sends the request.
Item {
    id: form
    signal applyPressed()
    signal cancelPressed()

    property alias deviceId: id_field.text
    property alias title: title_field.text
    readonly property int type: type_box.currentValue === undefined ? TolCommonUi.Enums.DeviceType.None // qmllint disable type
                                                                     : type_box.currentValue
    property alias abonentsCount: count_box.currentText
    readonly property bool modified: deviceId !== "" || title !== ""
                                     || (canSetChannelsCount() && Number(abonentsCount) > 0)
    readonly property int textFieldWidth: 150
    readonly property bool canApply: modified && deviceId !== "" && id_field.valid
    property alias idField: id_field
    property alias titleField: title_field
    property alias typeBox: type_box
    property alias countBox: count_box
    property alias applyButton: apply_button
    property alias cancelButton: cancel_button

    function canSetChannelsCount() { return TolCommonUi.Validator.canSetChannelsCount(type) } // qmllint disable type
    // The channel counts a new device of this type may have, in the order offered.
    function channelCounts(device_type) {
        const T = TolCommonUi.Enums.DeviceType // qmllint disable type
        switch (device_type) {
        case T.SipProxy: return ["16"]
        case T.Ingest:
        case T.Virtual: return ["1", "2", "4", "6", "8", "16", "17", "24", "32"]
        case T.Desktop: return ["1", "2"]
        default: return []
        }
    }
    function selectType(device_type) { type_box.currentIndex = Math.max(0, type_box.indexOfValue(device_type)) }
    function clear() {
        id_field.clear()
        title_field.clear()
        selectType(TolCommonUi.Enums.DeviceType.KP404) // qmllint disable type
        count_box.currentIndex = 0
    }
    function apply() {
        if (canApply)
            applyPressed()
    }
    function forceIdTextField() { id_field.forceActiveFocus() }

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
                objectName: "createIdField"
                Layout.preferredWidth: form.textFieldWidth
                taken: text !== "" && _icom_data_manager.deviceIdExists(text)
                color: valid ? Style.palette.text : Style.redText
                Keys.onReturnPressed: form.apply()
                Keys.onEnterPressed: form.apply()
            }
            Item { implicitWidth: 1; visible: id_field.dotsOnly }
            Label {
                objectName: "createIdError"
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
                objectName: "createTitleField"
                Layout.preferredWidth: form.textFieldWidth
                selectByMouse: true
                validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
                Keys.onReturnPressed: form.apply()
                Keys.onEnterPressed: form.apply()
            }
            Label { text: qsTr("Type"); textFormat: Text.PlainText; color: Style.palette.windowText }
            TolVoderComboBox {
                id: type_box
                objectName: "createTypeBox"
                Layout.preferredWidth: form.textFieldWidth
                textRole: "string"
                valueRole: "number"
                model: TolCommonUi.EnumConvert.translated.getDeviceTypesSortedExcept([TolCommonUi.Enums.DeviceType.None, // qmllint disable type
                                                                           TolCommonUi.Enums.DeviceType.Trunk])
                Component.onCompleted: form.selectType(TolCommonUi.Enums.DeviceType.KP404) // qmllint disable type
            }
            Label {
                text: qsTr("No. of audio\nio ports")
                color: Style.palette.windowText
                textFormat: Text.PlainText
                visible: form.canSetChannelsCount()
            }
            TolVoderComboBox {
                id: count_box
                objectName: "createCountBox"
                Layout.preferredWidth: form.textFieldWidth / 2
                visible: form.canSetChannelsCount()
                textRole: ""
                valueRole: ""
                model: form.channelCounts(form.type)
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Button {
                id: apply_button
                objectName: "createApplyButton"
                text: qsTr("Apply")
                enabled: form.canApply
                onClicked: form.applyPressed()
            }
            Button {
                id: cancel_button
                objectName: "createCancelButton"
                text: qsTr("Cancel")
                onClicked: form.cancelPressed()
            }
        }
    }
}
