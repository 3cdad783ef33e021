import QtQuick
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// Several connections edited as one.
Item {
    id: area
    required property var aggrObject
    property bool onlyGroups: false
    readonly property bool _valid: !!aggrObject && aggrObject.valid
    readonly property bool modified: !!aggrObject && aggrObject.modified === true
    readonly property bool isGroupConnection: {
        const list = aggrObject && aggrObject.objects ? Array.from(aggrObject.objects) : []
        return list.every(connection => !connection || connection.valid !== true
                          || connection.connectionType === TolCommonUi.Enums.IntercomConnectionType.GroupConnection)
    }
    readonly property var titles: typeof _icom_data_manager !== "undefined" && _icom_data_manager
                                  && _icom_data_manager.groupCustomAttributesTitles
                                  ? _icom_data_manager.groupCustomAttributesTitles : []
    readonly property alias matricesBox: matricesBox
    readonly property alias attributesBox: attributesBox

    function applyChanges() {
        if (aggrObject)
            aggrObject.apply()
    }
    function resetChanges() {
        if (aggrObject)
            aggrObject.reset()
    }

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    height: implicitHeight

    // A yes/no of the groups with its level in dB, editable while the box is checked.
    component MuteRow: RowLayout {
        id: muteRow
        required property string enableProperty
        required property string valueProperty
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 6
        MultiCheckBox {
            id: muteBox
            objectName: muteRow.enableProperty
            Layout.fillWidth: false
            Layout.preferredWidth: -1
            object: area.aggrObject
            propertyName: muteRow.enableProperty
        }
        GridLabel { text: qsTr("dB"); Layout.fillWidth: false }
        MultiIntTextField {
            objectName: muteRow.valueProperty
            object: area.aggrObject
            propertyName: muteRow.valueProperty
            from: -100
            to: 12
            different: area._valid && area.aggrObject[muteRow.valueProperty + "Different"] === true
            enabled: _usable && muteBox.checkState === Qt.Checked
        }
    }

    ColumnLayout {
        id: column
        width: area.width
        spacing: 6

        PropertyGrid {
            Layout.fillWidth: true
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin

            PropertyLabel { text: qsTr("Name") }
            MultiTextField {
                objectName: "name"
                object: area.aggrObject
                propertyName: "name"
                // As for a single connection: the server's lists separate names with it.
                validator: RegularExpressionValidator { regularExpression: /[^;]*/ }
            }
            PropertyLabel { text: qsTr("Description") }
            MultiTextField { objectName: "description"; object: area.aggrObject; propertyName: "description" }
            PropertyLabel { text: qsTr("Blocked") }
            MultiCheckBox { objectName: "blocked"; object: area.aggrObject; propertyName: "blocked" }
            PropertyLabel { text: qsTr("Auto mute") }
            MultiCheckBox { objectName: "autoMuteEnabled"; object: area.aggrObject; propertyName: "autoMuteEnabled" }
            PropertyLabel { text: qsTr("Audio transmission mode"); visible: area.onlyGroups }
            MultiComboBox {
                objectName: "sourceTransmissionMode"
                visible: area.onlyGroups
                object: area.aggrObject
                propertyName: "sourceTransmissionMode"
                model: TolCommonUi.EnumConvert.translated.getAllSourceTransmissionModes()
            }
            PropertyLabel { text: qsTr("Tel Hybrid Conference Mode"); visible: area.onlyGroups }
            MultiComboBox {
                objectName: "telHybridConferenceMode"
                visible: area.onlyGroups
                object: area.aggrObject
                propertyName: "telHybridConferenceMode"
                model: TolCommonUi.EnumConvert.translated.getAllTelHybridConferenceModes()
            }
            PropertyLabel { text: qsTr("Tel Hybrid Call Auto Hangup"); visible: area.onlyGroups }
            MultiComboBox {
                objectName: "telHybridCallAutoHangup"
                visible: area.onlyGroups
                object: area.aggrObject
                propertyName: "telHybridCallAutoHangup"
                model: TolCommonUi.EnumConvert.translated.getAllTelHybridCallAutoHangups()
            }
            PropertyLabel { text: qsTr("Tel hybrid conference mode"); visible: area.onlyGroups }
            MultiComboBox {
                objectName: "telHybridConferenceModeSecond"
                visible: area.onlyGroups
                object: area.aggrObject
                propertyName: "telHybridConferenceMode"
                model: TolCommonUi.EnumConvert.translated.getAllTelHybridConferenceModes()
            }
            PropertyLabel { text: qsTr("Tel hybrid call auto hangup"); visible: area.onlyGroups }
            MultiComboBox {
                objectName: "telHybridCallAutoHangupSecond"
                visible: area.onlyGroups
                object: area.aggrObject
                propertyName: "telHybridCallAutoHangup"
                model: TolCommonUi.EnumConvert.translated.getAllTelHybridCallAutoHangups()
            }
            PropertyLabel { text: qsTr("Mute in CONF group"); visible: area.isGroupConnection }
            MuteRow {
                visible: area.isGroupConnection
                enableProperty: "enableMasterRoleMute"
                valueProperty: "masterRoleMuteValueDb"
            }
            PropertyLabel { text: qsTr("Mute in RM group"); visible: area.isGroupConnection }
            MuteRow {
                visible: area.isGroupConnection
                enableProperty: "enableReplicationMasterRoleMute"
                valueProperty: "replicationMasterRoleMuteValueDb"
            }
            PropertyLabel { text: qsTr("Mute PGM"); visible: area.isGroupConnection }
            MuteRow {
                visible: area.isGroupConnection
                enableProperty: "enableProgramRoleMute"
                valueProperty: "programRoleMuteValueDb"
            }
        }

        VoderGroupBox {
            id: matricesBox
            objectName: "matricesBox"
            Layout.fillWidth: true
            title: qsTr("Matrices")
            borderType: 2
            expanded: true
            GridLayout {
                x: Style.defaultMargin
                width: parent.width - 2 * Style.defaultMargin
                columns: 2
                columnSpacing: 10
                rowSpacing: 5
                PropertyLabel { text: qsTr("IFB source") }
                Item {
                    objectName: "ifbSource"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: ifbSourceBox.implicitHeight
                    TolVoderCheckBox {
                        id: ifbSourceBox
                        enabled: false
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    // A disabled box gets no hover of its own.
                    HoverHandler { id: ifbSourceHover }
                    PlainToolTip {
                        visible: ifbSourceHover.hovered
                        text: qsTr("Not supported yet")
                    }
                }
                PropertyLabel { text: qsTr("IFB destination") }
                MultiCheckBox { objectName: "isIfbDestination"; object: area.aggrObject; propertyName: "isIfbDestination" }
            }
        }
        VoderGroupBox {
            id: attributesBox
            objectName: "customAttributesBox"
            Layout.fillWidth: true
            Layout.topMargin: -column.spacing
            visible: area.titles.length > 0
            title: qsTr("Custom attributes")
            borderType: 2
            MultiCustomAttributesProperties {
                x: Style.defaultMargin
                width: parent.width - 2 * Style.defaultMargin
                attributesTitles: area.titles
                aggregateRepeater: area.aggrObject ? area.aggrObject.customAttributesRepeater : null
            }
        }
    }
}
