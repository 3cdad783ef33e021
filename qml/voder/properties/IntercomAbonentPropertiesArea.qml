import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// One connection end (a channel in a connection): controls write into the end at once; the page
// that holds the editor applies or resets it.
Item {
    id: editor
    property var icomAbonent: null
    readonly property bool _set: !!icomAbonent
    readonly property bool _valid: _set && icomAbonent.valid === true
    readonly property var slotObj: _valid && typeof icomAbonent.getSelfSlotObject === "function"
                                   ? icomAbonent.getSelfSlotObject() : null
    readonly property var device: _valid && typeof icomAbonent.getSelfDeviceObject === "function"
                                  ? icomAbonent.getSelfDeviceObject() : null
    readonly property bool isGroupConnection: _set
                                              && icomAbonent.connectionType === TolCommonUi.Enums.IntercomConnectionType.GroupConnection
    readonly property var _dataManager: typeof _icom_data_manager === "undefined" ? null : _icom_data_manager
    readonly property bool hasSpecialAbilitiesMenu: _set && !!_dataManager
                                                    && typeof _dataManager.hasDeviceSpecialAbilitiesMenu === "function"
                                                    && _dataManager.hasDeviceSpecialAbilitiesMenu(icomAbonent.deviceType) === true
    readonly property bool isSipProxy: _set && icomAbonent.deviceType === TolCommonUi.Enums.DeviceType.SipProxy
    readonly property bool kp412Slot: !!slotObj && slotObj.valid === true && slotObj.isKp412Like === true
    readonly property bool isVox: _valid && icomAbonent.operationMode === TolCommonUi.Enums.IntercomOperationMode.Vox
    readonly property var _window: typeof appWindow === "undefined" ? null : appWindow
    function _bound(name, windowName, fallback) {
        if (device && device[name] !== undefined && device[name] !== null)
            return Number(device[name])
        return _window && _window[windowName] !== undefined ? Number(_window[windowName]) : fallback
    }
    readonly property real inGainMin: _bound("lowerBoundChannelMicrophoneGainDb", "inGainDbMinDef", -12)
    readonly property real inGainMax: _bound("upperBoundChannelMicrophoneGainDb", "inGainDbMaxDef", 12)
    readonly property real outGainMin: _bound("lowerBoundChannelSpeakerGainDb", "outGainDbMinDef", -40)
    readonly property real outGainMax: _bound("upperBoundChannelSpeakerGainDb", "outGainDbMaxDef", 12)
    function _list(name) { return _valid && icomAbonent[name] ? Array.from(icomAbonent[name]) : [] }

    // The holder gives the width; the cells are laid out from it, so the content's implicit
    // width is not fed back.
    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    Column {
        id: column
        width: editor.width
        spacing: 6

        GridLayout {
            id: grid
            objectName: "channelGrid"
            width: column.width
            columns: 2
            columnSpacing: 6
            rowSpacing: 3
            // From the editor's width, not the grid's: the cells would otherwise feed back into it.
            readonly property real cellWidth: Math.max(0, (editor.width - columnSpacing) / 2)

            GridLabel { text: qsTr("Abonent ID"); Layout.preferredWidth: grid.cellWidth }
            ReadOnlyTextField {
                objectName: "abonentIdText"
                Layout.fillWidth: true
                Layout.preferredWidth: grid.cellWidth
                text: editor._valid ? String(editor.icomAbonent.abonentId) : ""
            }
            GridLabel { text: qsTr("Device type") }
            ReadOnlyTextField {
                objectName: "deviceTypeText"
                Layout.fillWidth: true
                text: editor._valid ? TolCommonUi.EnumConvert.translated.deviceTypeToStr(editor.icomAbonent.deviceType) : ""
            }
            GridLabel { text: qsTr("Abonent type") }
            ReadOnlyTextField {
                objectName: "abonentTypeText"
                Layout.fillWidth: true
                text: editor._valid ? TolCommonUi.EnumConvert.translated.abonentTypeToStr(editor.icomAbonent.abonentType) : ""
            }
            GridLabel { text: qsTr("Channel name") }
            ObjectTextField {
                // One line: a wrapped field's width would follow its own text.
                Layout.preferredWidth: grid.cellWidth
                wrapMode: TextInput.NoWrap
                objectName: "slotNameField"
                Layout.fillWidth: true
                object: editor.icomAbonent
                propertyName: "slotName"
                validator: RegularExpressionValidator { regularExpression: /[^;]*/ }
            }
            GridLabel { text: qsTr("Channel state") }
            RowLayout {
                spacing: 0
                Layout.fillWidth: true
                ObjectComboBox {
                    objectName: "connectionStateBox"
                    visible: editor._valid && !editor.isVox
                    Layout.fillWidth: true
                    object: editor.icomAbonent
                    propertyName: "connectionState"
                    model: TolCommonUi.EnumConvert.translated.getIntercomConnectionStates(editor._list("allowedConnectionStates")) // qmllint disable type
                    textRole: "string"
                    valueRole: "number"
                    enabled: _usable && !editor.isSipProxy
                }
                ReadOnlyTextField {
                    objectName: "connectionStateText"
                    visible: !editor._valid || editor.isVox
                    Layout.fillWidth: true
                    text: editor._valid ? TolCommonUi.EnumConvert.translated.intercomConnectionStateToStr(editor.icomAbonent.connectionState) : ""
                }
            }
            GridLabel { text: qsTr("In level in connection") }
            ObjectDoubleTextField {
                objectName: "inGainField"
                Layout.fillWidth: true
                object: editor.icomAbonent
                propertyName: "inGain"
                decimals: 1
                from: editor.inGainMin
                to: editor.inGainMax
            }
            GridLabel { text: qsTr("Out level in connection") }
            ObjectDoubleTextField {
                objectName: "outGainField"
                Layout.fillWidth: true
                object: editor.icomAbonent
                propertyName: "outGain"
                decimals: 1
                from: editor.outGainMin
                to: editor.outGainMax
            }
            GridLabel { text: qsTr("Operation mode") }
            ObjectComboBox {
                objectName: "operationModeBox"
                Layout.fillWidth: true
                object: editor.icomAbonent
                propertyName: "operationMode"
                model: TolCommonUi.EnumConvert.translated.getIntercomOperationModesWithComments(editor._list("allowedOperationModes"), false) // qmllint disable type
                textRole: "string"
                valueRole: "number"
            }
            GridLabel { text: qsTr("VOX indication in Dialog"); visible: editor.kp412Slot }
            ObjectCheckBox {
                objectName: "voxIndicationBox"
                visible: editor.kp412Slot
                object: editor.icomAbonent
                propertyName: "partnerSignalDependentStateIndication"
            }
            GridLabel { text: qsTr("Role"); visible: editor.isGroupConnection }
            ObjectComboBox {
                objectName: "roleBox"
                visible: editor.isGroupConnection
                Layout.fillWidth: true
                object: editor.icomAbonent
                propertyName: "role"
                model: TolCommonUi.EnumConvert.translated.getAllIntercomRoles()
                textRole: "string"
                valueRole: "number"
                enabled: _usable && editor.icomAbonent.connectionSubtype !== TolCommonUi.Enums.IntercomConnectionSubtype.Multiabonent
                         && editor.icomAbonent.connectionSubtype !== TolCommonUi.Enums.IntercomConnectionSubtype.MultiabonentReferenced
            }
            GridLabel { text: qsTr("Tap source") }
            ObjectComboBox {
                objectName: "tapModeBox"
                Layout.fillWidth: true
                object: editor.icomAbonent
                propertyName: "tapMode"
                model: TolCommonUi.EnumConvert.translated.getAllIntercomTapModes()
                textRole: "string"
                valueRole: "number"
            }
            GridLabel { text: qsTr("Vox mode"); visible: editor.isVox }
            ObjectComboBox {
                objectName: "voxModeBox"
                visible: editor.isVox
                Layout.fillWidth: true
                object: editor.icomAbonent
                propertyName: "voxMode"
                model: TolCommonUi.EnumConvert.translated.getIntercomVoxModes(editor._list("allowedVoxModes")) // qmllint disable type
                textRole: "string"
                valueRole: "number"
            }
            GridLabel { text: qsTr("Speak mode"); visible: speakMode.visible }
            ObjectComboBox {
                id: speakMode
                objectName: "speakModeBox"
                visible: editor._valid && editor.icomAbonent.canChangeSpeakControlMode === true
                Layout.fillWidth: true
                object: editor.icomAbonent
                propertyName: "speakControlMode"
                model: TolCommonUi.EnumConvert.translated.getAllIntercomSpeakControlModes()
                textRole: "string"
                valueRole: "number"
            }
            GridLabel { text: qsTr("Switch state"); visible: stateMode.visible }
            ObjectComboBox {
                id: stateMode
                objectName: "stateModeBox"
                visible: editor._valid && editor.icomAbonent.canChangeStateControlMode === true
                Layout.fillWidth: true
                object: editor.icomAbonent
                propertyName: "stateControlMode"
                model: TolCommonUi.EnumConvert.translated.getAllIntercomStateControlModes()
                textRole: "string"
                valueRole: "number"
            }
            GridLabel { text: qsTr("Missed call indication"); visible: editor.kp412Slot }
            ObjectCheckBox {
                objectName: "missedCallBox"
                visible: editor.kp412Slot
                object: editor.icomAbonent
                propertyName: "missedCallIndicationEnabled"
            }
            GridLabel { text: qsTr("Incoming call indication"); visible: editor.kp412Slot }
            ObjectCheckBox {
                objectName: "incomingCallBox"
                visible: editor.kp412Slot
                object: editor.icomAbonent
                propertyName: "incomingCallIndicationEnabled"
            }
            GridLabel { text: qsTr("Active connection indication"); visible: editor.kp412Slot }
            ObjectCheckBox {
                objectName: "activeConnectionBox"
                visible: editor.kp412Slot
                object: editor.icomAbonent
                propertyName: "activeConnectionIndicationEnabled"
            }
            GridLabel { text: qsTr("Free channel slot type"); visible: freeSlotType.visible }
            ObjectComboBox {
                id: freeSlotType
                objectName: "freeSlotTypeBox"
                visible: editor.kp412Slot && editor.slotObj.slotType === Enums.SlotType.Free
                Layout.fillWidth: true
                object: editor.icomAbonent
                propertyName: "freeChannelSlotType"
                model: TolCommonUi.EnumConvert.translated.getAllFreeChannelSlotTypes()
                textRole: "string"
                valueRole: "number"
            }
        }

        GroupBox {
            objectName: "channelMenuBox"
            visible: editor.hasSpecialAbilitiesMenu
            width: column.width
            title: qsTr("Channel menu")
            SpecialAbilitiesArea {
                width: parent.width
                icomAbonent: editor.icomAbonent
                propertyName: "rightMenuValues"
            }
        }
    }
}
