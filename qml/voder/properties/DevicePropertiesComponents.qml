import QtQuick
import QtQuick.Layouts
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The device part of the property page; the areas use the inline components only.
Item {
    id: componentsRoot

    component CommonProperties: ColumnLayout {
        id: commonProps
        required property var device
        property alias additionalExpanded: additionalBox.expanded
        property alias customExpanded: customBox.expanded
        readonly property bool _hasDevice: !!device
        readonly property string _errorText: _hasDevice && device.errorMsg !== undefined && device.errorMsg !== null
                                             ? String(device.errorMsg) : ""

        function getTrunkRole() {
            if (_hasDevice && device.deviceType === TolCommonUi.Enums.DeviceType.Trunk) // qmllint disable type
                return device.trunkRole
            return TolCommonUi.Enums.TrunkRole.Unknown // qmllint disable type
        }

        spacing: Style.defaultMargin

        EqualColumnsGrid {
            id: commonGrid
            Layout.fillWidth: true
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin

            Common.GridLabel { Layout.preferredWidth: commonGrid.cellWidth; text: qsTr("Device ID") }
            Common.ReadOnlyTextField {
                wrapMode: TextInput.NoWrap
                objectName: "deviceIdField"
                Layout.fillWidth: true
                Layout.preferredWidth: commonGrid.cellWidth
                text: commonProps._hasDevice ? String(commonProps.device.id) : ""
            }
            Common.GridLabel { Layout.preferredWidth: commonGrid.cellWidth; text: qsTr("Device type") }
            Common.GridLabel {
                objectName: "deviceTypeLabel"
                Layout.preferredWidth: commonGrid.cellWidth
                text: commonProps._hasDevice ? TolCommonUi.EnumConvert.deviceTypeToStr(commonProps.device.deviceType) : ""
            }
            Common.GridLabel { Layout.preferredWidth: commonGrid.cellWidth; text: qsTr("Title") }
            Common.ObjectTextField {
                objectName: "titleField"
                Layout.fillWidth: true
                Layout.preferredWidth: commonGrid.cellWidth
                object: commonProps.device
                propertyName: "title"
                validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
                enabled: commonProps._hasDevice && commonProps.getTrunkRole() !== TolCommonUi.Enums.TrunkRole.Partner // qmllint disable type
            }
            Common.GridLabel { Layout.preferredWidth: commonGrid.cellWidth; text: qsTr("Comment") }
            Common.ObjectTextField {
                objectName: "commentField"
                Layout.fillWidth: true
                Layout.preferredWidth: commonGrid.cellWidth
                object: commonProps.device
                propertyName: "comment"
            }
            Common.GridLabel { Layout.preferredWidth: commonGrid.cellWidth; text: qsTr("Enabled") }
            Common.ObjectCheckBox {
                objectName: "enabledCheckBox"
                object: commonProps.device
                propertyName: "enabled"
                enabled: commonProps._hasDevice && commonProps.device.valid === true && commonProps.device.isServiceDevice !== true
                         && commonProps.device.deviceType !== TolCommonUi.Enums.DeviceType.Virtual // qmllint disable type
            }
            Common.GridLabel { Layout.preferredWidth: commonGrid.cellWidth; text: qsTr("Connection state") }
            Common.GridLabel {
                objectName: "connectionStateLabel"
                Layout.preferredWidth: commonGrid.cellWidth
                text: commonProps._hasDevice
                      ? TolCommonUi.EnumConvert.deviceConnectionStateToStr(commonProps.device.connectionState) : ""
            }
            Common.GridLabel {
                objectName: "errorLabel"
                Layout.preferredWidth: commonGrid.cellWidth
                visible: commonProps._errorText.trim() !== ""
                text: qsTr("Error message")
            }
            Common.GridLabel {
                objectName: "errorText"
                Layout.preferredWidth: commonGrid.cellWidth
                visible: commonProps._errorText.trim() !== ""
                text: visible ? commonProps._errorText + qsTr(" on Server ") + String(commonProps.device.id).slice(-1) : ""
            }
            Common.GridLabel { Layout.preferredWidth: commonGrid.cellWidth; text: qsTr("Log GPIO changes") }
            Common.ObjectCheckBox {
                objectName: "gpioLoggingCheckBox"
                object: commonProps.device
                propertyName: "enableDBLoggingGpio"
            }
        }

        Common.VoderGroupBox {
            id: customBox
            objectName: "customAttributesBox"
            Layout.fillWidth: true
            Layout.bottomMargin: -commonProps.spacing
            borderType: 2
            title: qsTr("Custom attributes")
            visible: _icom_data_manager.deviceCustomAttributesTitles.length > 0
            CustomAttributesProperties {
                x: Style.defaultMargin
                width: customBox.availableWidth - 2 * Style.defaultMargin
                attributesModel: commonProps._hasDevice && commonProps.device.valid === true
                                 ? commonProps.device.customAttributesModel : null
                attributesTitles: _icom_data_manager.deviceCustomAttributesTitles
            }
        }

        Common.VoderGroupBox {
            id: additionalBox
            objectName: "additionalBox"
            Layout.fillWidth: true
            borderType: 2
            title: qsTr("Additional info")
            AdditionalProperties {
                x: Style.defaultMargin
                width: additionalBox.availableWidth - 2 * Style.defaultMargin
                device: commonProps.device
            }
        }
    }

    component AdditionalProperties: EqualColumnsGrid {
        id: additionalGrid
        required property var device

        function shown(name) {
            if (!device)
                return ""
            const value = device[name]
            return value === undefined || value === null ? "" : String(value)
        }

        readonly property bool _revisionShown: !!device && device.isKp4xx === true

        Common.GridLabel {
            Layout.preferredWidth: additionalGrid.cellWidth
            text: qsTr("IP-address (Net 1)")
        }
        Common.ReadOnlyTextField {
            wrapMode: TextInput.NoWrap
            objectName: "ipAddrField"
            Layout.fillWidth: true
            Layout.preferredWidth: additionalGrid.cellWidth
            text: additionalGrid.shown("ipAddr")
        }
        Common.GridLabel {
            Layout.preferredWidth: additionalGrid.cellWidth
            text: qsTr("IP-address (Net 2)")
        }
        Common.ReadOnlyTextField {
            wrapMode: TextInput.NoWrap
            objectName: "ipAddr2Field"
            Layout.fillWidth: true
            Layout.preferredWidth: additionalGrid.cellWidth
            text: additionalGrid.shown("ipAddr2")
        }
        Common.GridLabel {
            Layout.preferredWidth: additionalGrid.cellWidth
            text: qsTr("Server RTP port")
        }
        Common.ReadOnlyTextField {
            wrapMode: TextInput.NoWrap
            objectName: "serverRtpPortField"
            Layout.fillWidth: true
            Layout.preferredWidth: additionalGrid.cellWidth
            text: additionalGrid.shown("serverRtpPort")
        }
        Common.GridLabel {
            Layout.preferredWidth: additionalGrid.cellWidth
            text: qsTr("MAC-address (Net 1)")
        }
        Common.ReadOnlyTextField {
            wrapMode: TextInput.NoWrap
            objectName: "macAddrField"
            Layout.fillWidth: true
            Layout.preferredWidth: additionalGrid.cellWidth
            text: additionalGrid.shown("macAddr")
        }
        Common.GridLabel {
            Layout.preferredWidth: additionalGrid.cellWidth
            text: qsTr("MAC-address (Net 2)")
        }
        Common.ReadOnlyTextField {
            wrapMode: TextInput.NoWrap
            objectName: "macAddr2Field"
            Layout.fillWidth: true
            Layout.preferredWidth: additionalGrid.cellWidth
            text: additionalGrid.shown("macAddr2")
        }
        Common.GridLabel {
            Layout.preferredWidth: additionalGrid.cellWidth
            text: qsTr("Build version")
        }
        Common.ReadOnlyTextField {
            wrapMode: TextInput.NoWrap
            objectName: "buildVersionField"
            Layout.fillWidth: true
            Layout.preferredWidth: additionalGrid.cellWidth
            text: additionalGrid.shown("buildVersion")
        }
        Common.GridLabel {
            Layout.preferredWidth: additionalGrid.cellWidth
            text: qsTr("Build date")
        }
        Common.ReadOnlyTextField {
            wrapMode: TextInput.NoWrap
            objectName: "buildDateField"
            Layout.fillWidth: true
            Layout.preferredWidth: additionalGrid.cellWidth
            text: additionalGrid.shown("buildDate")
        }
        Common.GridLabel {
            Layout.preferredWidth: additionalGrid.cellWidth
            text: qsTr("Hardware firmware")
        }
        Common.ReadOnlyTextField {
            wrapMode: TextInput.NoWrap
            objectName: "hardwareFirmwareField"
            Layout.fillWidth: true
            Layout.preferredWidth: additionalGrid.cellWidth
            text: additionalGrid.shown("hardwareFirmware")
        }
        Common.GridLabel {
            Layout.preferredWidth: additionalGrid.cellWidth
            text: qsTr("Front panel firmware")
        }
        Common.ReadOnlyTextField {
            wrapMode: TextInput.NoWrap
            objectName: "frontPanelFirmwareField"
            Layout.fillWidth: true
            Layout.preferredWidth: additionalGrid.cellWidth
            text: additionalGrid.shown("frontPanelFirmware")
        }
        Common.GridLabel {
            Layout.preferredWidth: additionalGrid.cellWidth
            visible: additionalGrid._revisionShown
            text: qsTr("Base board revision")
        }
        Common.ReadOnlyTextField {
            wrapMode: TextInput.NoWrap
            objectName: "kp4xxBoardRevisionField"
            Layout.fillWidth: true
            Layout.preferredWidth: additionalGrid.cellWidth
            visible: additionalGrid._revisionShown
            text: additionalGrid.shown("kp4xxBoardRevision")
        }
        Common.GridLabel {
            Layout.preferredWidth: additionalGrid.cellWidth
            text: qsTr("Connected at")
        }
        Common.ReadOnlyTextField {
            wrapMode: TextInput.NoWrap
            objectName: "deviceConnectionTimeField"
            Layout.fillWidth: true
            Layout.preferredWidth: additionalGrid.cellWidth
            text: additionalGrid.shown("deviceConnectionTime")
        }
        Common.GridLabel {
            Layout.preferredWidth: additionalGrid.cellWidth
            text: qsTr("Disconnected at")
        }
        Common.ReadOnlyTextField {
            wrapMode: TextInput.NoWrap
            objectName: "deviceDisconnectTimeField"
            Layout.fillWidth: true
            Layout.preferredWidth: additionalGrid.cellWidth
            text: additionalGrid.shown("deviceDisconnectTime")
        }
        Common.GridLabel {
            Layout.preferredWidth: additionalGrid.cellWidth
            text: qsTr("Uptime")
        }
        Common.ReadOnlyTextField {
            wrapMode: TextInput.NoWrap
            objectName: "deviceUptimeField"
            Layout.fillWidth: true
            Layout.preferredWidth: additionalGrid.cellWidth
            text: additionalGrid.shown("deviceUptime")
        }
    }

    // The VOX thresholds: the abonent's own while it uses them, else its device's (shown greyed
    // while the abonent could have its own).
    component Vox: EqualColumnsGrid {
        id: voxGrid
        required property var device
        required property var abonent
        readonly property bool canUseAbonentOwnVoxThresholds: !!abonent && (!device || device.alwaysOneAbonent !== true)
        readonly property bool _ownThresholds: canUseAbonentOwnVoxThresholds && abonent.useOwnVoxThresholds === true
        readonly property var object: _ownThresholds ? abonent
                                                     : (device ? device
                                                               : (abonent ? abonent.getParentDeviceObject() : null))
        readonly property bool editEnabled: !(canUseAbonentOwnVoxThresholds && abonent.useOwnVoxThresholds !== true)
        readonly property bool _editable: editEnabled && !!object && object.valid === true

        Common.GridLabel {
            Layout.preferredWidth: voxGrid.cellWidth
            visible: voxGrid.canUseAbonentOwnVoxThresholds
            text: qsTr("Use channel-wise settings")
        }
        Common.ObjectCheckBox {
            objectName: "ownVoxCheckBox"
            visible: voxGrid.canUseAbonentOwnVoxThresholds
            object: voxGrid.abonent
            propertyName: "useOwnVoxThresholds"
        }
        Common.GridLabel { Layout.preferredWidth: voxGrid.cellWidth; text: qsTr("Activation threshold, dB") }
        Common.ObjectIntTextField {
            objectName: "activationField"
            Layout.fillWidth: true
            Layout.preferredWidth: voxGrid.cellWidth
            object: voxGrid.object
            propertyName: "signalActivationLevel"
            from: -100
            to: 12
            enabled: voxGrid._editable
        }
        Common.GridLabel { Layout.preferredWidth: voxGrid.cellWidth; text: qsTr("Silence threshold, dB") }
        Common.ObjectIntTextField {
            objectName: "deactivationField"
            Layout.fillWidth: true
            Layout.preferredWidth: voxGrid.cellWidth
            object: voxGrid.object
            propertyName: "signalDeactivationLevel"
            from: -100
            to: 12
            enabled: voxGrid._editable
        }
        Common.GridLabel { Layout.preferredWidth: voxGrid.cellWidth; text: qsTr("Silence detection timer, ms") }
        Common.ObjectIntTextField {
            objectName: "deactivationCountField"
            Layout.fillWidth: true
            Layout.preferredWidth: voxGrid.cellWidth
            object: voxGrid.object
            propertyName: "signalDeactivationCount"
            from: 0
            to: 99999
            enabled: voxGrid._editable
        }
    }
}
