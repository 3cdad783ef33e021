import QtQuick
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// Several connection ends edited as one.
Item {
    id: area
    property var aggrObject: null  // set by the properties area once the page is made
    property int borderType: 1
    property int layoutSpacing: 6
    readonly property bool _valid: !!aggrObject && aggrObject.valid
    // An aggregate's allowed lists read undefined until its intersections are made.
    function _allowed(name) {
        return (_valid && aggrObject[name]) || []
    }
    readonly property bool modified: !!aggrObject && aggrObject.modified === true
    readonly property bool isVox: _valid && aggrObject.operationMode === TolCommonUi.Enums.IntercomOperationMode.Vox
    // Hidden as soon as one end sits on a slot other than a KP412 free-channel slot.
    readonly property bool freeSlotTypeShown: {
        if (!_valid)
            return false
        for (const end of Array.from(aggrObject.objects)) {
            if (!end || end.valid !== true || typeof end.getSelfSlotObject !== "function")
                continue
            const slot = end.getSelfSlotObject()
            if (slot && slot.valid === true && !(slot.slotType === Enums.SlotType.Free && slot.isKp412Like === true))
                return false
        }
        return true
    }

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

    ColumnLayout {
        id: column
        width: area.width
        spacing: area.layoutSpacing

        PropertyGrid {
            Layout.fillWidth: true

            PropertyLabel { text: qsTr("Channel state") }
            RowLayout {
                spacing: 0
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                MultiComboBox {
                    objectName: "connectionState"
                    visible: area._valid && !area.isVox
                    object: area.aggrObject
                    propertyName: "connectionState"
                    model: TolCommonUi.EnumConvert.translated.getIntercomConnectionStates(area._allowed("allowedConnectionStates"))
                    enabled: _usable && area.aggrObject.deviceType !== TolCommonUi.Enums.DeviceType.SipProxy
                             && area.aggrObject.operationMode !== null && area.aggrObject.operationMode !== undefined
                }
                ReadOnlyTextField {
                    objectName: "connectionStateText"
                    visible: !area._valid || area.isVox
                    Layout.fillWidth: true
                    text: area._valid && area.aggrObject.connectionState !== null && area.aggrObject.connectionState !== undefined
                          ? TolCommonUi.EnumConvert.translated.intercomConnectionStateToStr(area.aggrObject.connectionState) : ""
                }
            }
            PropertyLabel { text: qsTr("In level in connection") }
            MultiDoubleTextField {
                objectName: "inGain"
                object: area.aggrObject
                propertyName: "inGain"
                from: -100
                to: 12
                decimals: 1
                different: area._valid && area.aggrObject.inGainDifferent
            }
            PropertyLabel { text: qsTr("Out level in connection") }
            MultiDoubleTextField {
                objectName: "outGain"
                object: area.aggrObject
                propertyName: "outGain"
                from: -100
                to: 12
                decimals: 1
                different: area._valid && area.aggrObject.outGainDifferent
            }
            PropertyLabel { text: qsTr("Operation mode") }
            MultiComboBox {
                objectName: "operationMode"
                object: area.aggrObject
                propertyName: "operationMode"
                model: TolCommonUi.EnumConvert.translated.getIntercomOperationModesWithComments(area._allowed("allowedOperationModes"), false)
            }
            PropertyLabel {
                text: qsTr("Role")
                visible: area._valid && area.aggrObject.connectionType === TolCommonUi.Enums.IntercomConnectionType.GroupConnection
            }
            MultiComboBox {
                objectName: "role"
                visible: area._valid && area.aggrObject.connectionType === TolCommonUi.Enums.IntercomConnectionType.GroupConnection
                object: area.aggrObject
                propertyName: "role"
                model: TolCommonUi.EnumConvert.translated.getAllIntercomRoles()
            }
            PropertyLabel { text: qsTr("Tap source") }
            MultiComboBox {
                objectName: "tapMode"
                object: area.aggrObject
                propertyName: "tapMode"
                model: TolCommonUi.EnumConvert.translated.getAllIntercomTapModes()
            }
            PropertyLabel { text: qsTr("Vox mode"); visible: area.isVox }
            MultiComboBox {
                objectName: "voxMode"
                visible: area.isVox
                object: area.aggrObject
                propertyName: "voxMode"
                model: TolCommonUi.EnumConvert.translated.getAllIntercomVoxModes()
            }
            PropertyLabel { text: qsTr("Speak mode"); visible: area._valid && area.aggrObject.canChangeSpeakControlMode === true }
            MultiComboBox {
                objectName: "speakControlMode"
                visible: area._valid && area.aggrObject.canChangeSpeakControlMode === true
                object: area.aggrObject
                propertyName: "speakControlMode"
                model: TolCommonUi.EnumConvert.translated.getAllIntercomSpeakControlModes()
            }
            PropertyLabel { text: qsTr("Switch state"); visible: area._valid && area.aggrObject.canChangeStateControlMode === true }
            MultiComboBox {
                objectName: "stateControlMode"
                visible: area._valid && area.aggrObject.canChangeStateControlMode === true
                object: area.aggrObject
                propertyName: "stateControlMode"
                model: TolCommonUi.EnumConvert.translated.getAllIntercomStateControlModes()
            }
            PropertyLabel { text: qsTr("Free channel slot type"); visible: area.freeSlotTypeShown }
            MultiComboBox {
                objectName: "freeChannelSlotType"
                visible: area.freeSlotTypeShown
                object: area.aggrObject
                propertyName: "freeChannelSlotType"
                model: TolCommonUi.EnumConvert.translated.getAllFreeChannelSlotTypes()
            }
        }
    }
}
