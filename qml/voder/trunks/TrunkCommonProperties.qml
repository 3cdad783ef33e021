import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// Enabled, identifier, channels and operation mode of one trunk. The identifier and the mode
// are fixed once the trunk exists.
VoderGroupBox {
    id: common
    property var trunkData: null
    property bool idVisible: true
    required property bool inTrunkCreationMode
    // A refusal of the typed identifier, shown under the field until it is edited again.
    property string idError: ""
    property alias idField: id_field
    property alias enabledBox: enabled_box
    property alias channelsBox: channels_box
    property alias modeBox: mode_box
    readonly property var channelEntries: [{ number: 8, string: "8" }, { number: 16, string: "16" },
                                           { number: 24, string: "24" }, { number: 32, string: "32" },
                                           { number: 64, string: "64" }, { number: 128, string: "128" }]
    readonly property var idPattern: typeof _icom_data_manager !== "undefined" && _icom_data_manager
                                     && typeof _icom_data_manager.regexIdPattern === "function"
                                     ? _icom_data_manager.regexIdPattern() : /.*/

    title: qsTr("Common")
    alwaysExpanded: true
    leftPadding: 6
    rightPadding: 6

    Connections {
        target: common.trunkData
        ignoreUnknownSignals: true
        function onUniqueIdChanged() { common.idError = "" }
    }
    onTrunkDataChanged: {
        id_field.updateText()
        enabled_box.updateChecked()
        channels_box.updateCurrentIndex()
        mode_box.updateCurrentIndex()
    }

    GridLayout {
        width: parent.width
        columns: 2
        columnSpacing: 6
        rowSpacing: 5
        Item { Layout.preferredWidth: 80; implicitHeight: 0 }
        Item { Layout.fillWidth: true; implicitHeight: 0 }

        Item { implicitWidth: 1 }
        ObjectCheckBox {
            id: enabled_box
            objectName: "trunkEnabledBox"
            object: common.trunkData
            propertyName: "trunkEnabled"
            text: qsTr("Enabled")
        }
        Label { text: qsTr("Identifier"); visible: common.idVisible; textFormat: Text.PlainText }
        ObjectTextField {
            id: id_field
            objectName: "trunkIdField"
            visible: common.idVisible
            Layout.fillWidth: true
            Layout.preferredWidth: 100
            object: common.trunkData
            propertyName: "uniqueId"
            autoApplyChanges: true
            enabled: _usable && common.inTrunkCreationMode
            validator: RegularExpressionValidator { regularExpression: common.idPattern }
            bgColor: common.idError !== "" ? Style.errorTextBkgColor : Style.palette.base
        }
        Item { implicitWidth: 1; visible: common.idError !== "" }
        Label {
            objectName: "trunkIdError"
            visible: common.idError !== ""
            Layout.fillWidth: true
            text: common.idError
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Style.redText
        }
        Label { text: qsTr("Channels"); textFormat: Text.PlainText }
        ObjectComboBox {
            id: channels_box
            objectName: "trunkChannelsBox"
            Layout.preferredWidth: 80
            object: common.trunkData
            propertyName: "numOfChannels"
            model: common.channelEntries
        }
        Label { text: qsTr("Operation Mode"); textFormat: Text.PlainText }
        ObjectComboBox {
            id: mode_box
            objectName: "trunkModeBox"
            Layout.fillWidth: true
            object: common.trunkData
            propertyName: "operationMode"
            Layout.preferredWidth: 100
            validCheck: false
            enabled: !!common.trunkData && common.trunkData.valid === true && common.inTrunkCreationMode
            model: TolCommonUi.EnumConvert.translated.getAllTrunkOperationModes()
        }
    }
}
