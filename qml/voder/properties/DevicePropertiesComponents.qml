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
                text: commonProps._hasDevice ? TolCommonUi.EnumConvert.translated.deviceTypeToStr(commonProps.device.deviceType) : ""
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
                      ? TolCommonUi.EnumConvert.translated.deviceConnectionStateToStr(commonProps.device.connectionState) : ""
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

    // How the device's audio travels over RTP: codec, protocol, receive buffers, frame length,
    // the compressed codecs' parameters and the clock synchronization.
    component Audio: ColumnLayout {
        id: audio
        required property var device
        property alias synchroExpanded: syncBox.expanded
        property alias encodingOpusExpanded: opusBox.expanded
        property alias encodingPcmExpanded: pcmBox.expanded
        readonly property bool _hasDevice: !!device
        readonly property bool _valid: _hasDevice && device.valid === true
        readonly property int rtpQueueLengthMax: _valid ? Number(device.rtpQueueLengthMax) : 200
        readonly property int _codec: _valid ? Number(device.audioCodecType) : TolCommonUi.Enums.AudioCodecType.Undefined // qmllint disable type
        readonly property bool _opus: _codec === TolCommonUi.Enums.AudioCodecType.OPUS // qmllint disable type
        readonly property bool _compressedPcm: _codec === TolCommonUi.Enums.AudioCodecType.CompressedPCM // qmllint disable type
        readonly property bool _sipProxy: _valid && device.deviceType === TolCommonUi.Enums.DeviceType.SipProxy // qmllint disable type
        readonly property bool rtpAudioEditable: !_hasDevice || device.deviceType !== TolCommonUi.Enums.DeviceType.Trunk // qmllint disable type
                                                 || device.trunkRole === TolCommonUi.Enums.TrunkRole.Master // qmllint disable type
        readonly property bool streamingProtocolEditable: !(_hasDevice && device.isKp4xx === true && device.isKp4xxDeviceEmulator !== true)
        readonly property bool synchronizationShown: _hasDevice
            && ((device.deviceType !== TolCommonUi.Enums.DeviceType.SipProxy && device.isServiceDevice !== true) // qmllint disable type
                || (device.deviceType === TolCommonUi.Enums.DeviceType.Pandor // qmllint disable type
                    && typeof device.isRtpSynchronizationApplicable === "function" && device.isRtpSynchronizationApplicable() === true)
                || device.isKp4xxDeviceEmulator === true)
        readonly property int _deviceClass: _hasDevice && device.isKp4xxDeviceEmulator === true
                                            ? TolCommonUi.Enums.Kp4xxDeviceClass.Emulator // qmllint disable type
                                            : TolCommonUi.Enums.Kp4xxDeviceClass.Hardware // qmllint disable type
        readonly property int frameLength: _valid ? Number(device.rtpAudioDataLength) : 1
        readonly property int typedAverage: averageField.integer
        readonly property bool _customBuffers: _valid && device.useOwnRtpQueueParams === true
        readonly property bool hasBottomFramePadding: _opus || _compressedPcm || synchronizationShown

        function _serverDefault(name, fallback) {
            const value = _valid ? device[name] : undefined
            return value === undefined || value === null || Number(value) === 0 ? fallback : Number(value)
        }
        function averageFrom() { return Math.max(2 * frameLength + 1, _sipProxy ? _serverDefault("defRecvDelay", 60) : 0) }
        function averageTo() { return rtpQueueLengthMax - 2 * frameLength }
        function maximumFrom(average) {
            return Math.max(_sipProxy ? _serverDefault("defRecvDelayMax", 120) : 0, _sipProxy ? 2 * average : 0,
                            average + 2 * frameLength)
        }
        function maximumTo() { return rtpQueueLengthMax }
        function _shown(name) {
            const value = _valid ? device[name] : undefined
            return value === undefined || value === null ? "" : String(value)
        }

        // An empty text becomes the lower limit, one out of range its nearest limit; the object
        // takes the result (its setters act only while its own buffers are used).
        function _recalculate(field, from, to) {
            if (!_customBuffers)
                return
            let value = parseInt(field.text, 10)
            if (isNaN(value))
                value = from
            else if (value > to)
                value = to
            else if (value < from)
                value = from
            if (field.text !== String(value))
                field.text = String(value)
            if (Number(device[field.propertyName]) !== value)
                device[field.propertyName] = value
        }
        function recalculateAverage() {
            _recalculate(averageField, averageFrom(), averageTo())
            recalculateMaximum()
        }
        // The typed text, not `integer`: a handler of the text's change may run before that binding.
        function recalculateMaximum() {
            const average = parseInt(averageField.text, 10)
            _recalculate(maximumField, maximumFrom(isNaN(average) ? 0 : average), maximumTo())
        }

        // A compressed codec starts from the device type's defaults unless it has them already.
        function _startFromDefaults(codec) {
            if (!_valid || Number(device.audioCodecType) !== codec)
                return
            if (codec !== TolCommonUi.Enums.AudioCodecType.OPUS && codec !== TolCommonUi.Enums.AudioCodecType.CompressedPCM) // qmllint disable type
                return
            if (!device.checkDefaultAudioCodecParameters(codec))
                device.generateDefaultAudioCodecParameters(codec)
        }

        spacing: Style.defaultMargin

        EqualColumnsGrid {
            id: audioGrid
            Layout.fillWidth: true
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin

            Common.GridLabel { Layout.preferredWidth: audioGrid.cellWidth; text: qsTr("Encoding") }
            Common.ObjectComboBox {
                id: codecBox
                objectName: "encodingBox"
                Layout.fillWidth: true
                Layout.preferredWidth: audioGrid.cellWidth
                object: audio.device
                propertyName: "audioCodecType"
                model: audio._valid ? TolCommonUi.Validator.translated.getAvailableRtpCodecs(audio.device.deviceType,
                                                                                  audio.device.protocolVersion,
                                                                                  audio._deviceClass) : []
                enabled: _usable && audio.rtpAudioEditable
                         && TolCommonUi.Validator.isRtpCodecEnabled(audio.device.deviceType, audio.device.protocolVersion,
                                                                     audio._deviceClass)
                onActivated: (index) => {
                    const value = valueAt(index)
                    if (value === undefined || !enabled)
                        return
                    if (audio.device.audioCodecType !== value)
                        audio.device.audioCodecType = value
                    audio._startFromDefaults(value)
                }
            }
            Common.GridLabel { Layout.preferredWidth: audioGrid.cellWidth; text: qsTr("Streaming protocol") }
            Common.ObjectComboBox {
                objectName: "streamingProtocolBox"
                Layout.fillWidth: true
                Layout.preferredWidth: audioGrid.cellWidth
                object: audio.device
                propertyName: "streamingProtocol"
                model: audio._valid && audio.device.isGatewayDevice === true
                       ? TolCommonUi.EnumConvert.translated.getStreamingProtocolsExcept([TolCommonUi.Enums.StreamingProtocol.RtpOverTcp]) // qmllint disable type
                       : TolCommonUi.EnumConvert.translated.getAllStreamingProtocols()
                enabled: _usable && audio.streamingProtocolEditable && audio.rtpAudioEditable
            }
            Common.GridLabel { Layout.preferredWidth: audioGrid.cellWidth; text: qsTr("Custom buffer") }
            Common.ObjectCheckBox {
                objectName: "customBufferCheckBox"
                object: audio.device
                propertyName: "useOwnRtpQueueParams"
                // Only the user's own changes recalculate: showing a device must not edit it.
                onToggled: {
                    setCheckedToObject()
                    if (checked)
                        audio.recalculateAverage()
                }
            }
            Common.GridLabel { Layout.preferredWidth: audioGrid.cellWidth; text: qsTr("Average buffer, ms") }
            Item {
                Layout.fillWidth: true
                Layout.preferredWidth: audioGrid.cellWidth
                implicitHeight: audio._customBuffers ? averageField.implicitHeight : averageDefault.implicitHeight
                Common.ObjectIntTextField {
                    id: averageField
                    objectName: "averageBufferField"
                    width: parent.width
                    visible: audio._customBuffers
                    object: audio.device
                    propertyName: "recvDelay"
                    from: audio.averageFrom()
                    to: audio.averageTo()
                    onTextEdited: audio.recalculateMaximum()
                    onEditingFinished: {
                        recalculateText()
                        audio.recalculateMaximum()
                    }
                }
                Common.ReadOnlyTextField {
                    id: averageDefault
                    objectName: "averageBufferDefault"
                    wrapMode: TextInput.NoWrap
                    width: parent.width
                    visible: !audio._customBuffers
                    enabled: false
                    text: audio._shown("defRecvDelay")
                }
            }
            Common.GridLabel { Layout.preferredWidth: audioGrid.cellWidth; text: qsTr("Maximum buffer, ms") }
            Item {
                Layout.fillWidth: true
                Layout.preferredWidth: audioGrid.cellWidth
                implicitHeight: audio._customBuffers ? maximumField.implicitHeight : maximumDefault.implicitHeight
                Common.ObjectIntTextField {
                    id: maximumField
                    objectName: "maximumBufferField"
                    width: parent.width
                    visible: audio._customBuffers
                    object: audio.device
                    propertyName: "recvDelayMax"
                    from: audio.maximumFrom(audio.typedAverage)
                    to: audio.maximumTo()
                }
                Common.ReadOnlyTextField {
                    id: maximumDefault
                    objectName: "maximumBufferDefault"
                    wrapMode: TextInput.NoWrap
                    width: parent.width
                    visible: !audio._customBuffers
                    enabled: false
                    text: audio._shown("defRecvDelayMax")
                }
            }
            Common.GridLabel {
                Layout.preferredWidth: audioGrid.cellWidth
                visible: !audio._opus && !audio._compressedPcm
                text: qsTr("Audio frame length, ms")
            }
            Common.ObjectIntTextField {
                objectName: "frameLengthField"
                Layout.fillWidth: true
                Layout.preferredWidth: audioGrid.cellWidth
                visible: !audio._opus && !audio._compressedPcm
                object: audio.device
                propertyName: "rtpAudioDataLength"
                from: audio._valid ? Number(audio.device.rtpAudioDataLengthMin) : 1
                to: audio._valid ? Number(audio.device.rtpAudioDataLengthMax) : 1
                enabled: _usable && from !== to
                onEditingFinished: {
                    recalculateText()
                    audio.recalculateAverage()
                }
            }
        }

        Common.VoderGroupBox {
            id: opusBox
            objectName: "opusBox"
            Layout.fillWidth: true
            Layout.bottomMargin: audio.synchronizationShown ? -audio.spacing : 0
            borderType: 2
            visible: audio._opus
            title: qsTr("Additional Parameters")
            OpusAudioCodecProperties {
                objectName: "opusPage"
                x: Style.defaultMargin
                width: opusBox.availableWidth - 2 * Style.defaultMargin
                params: audio._opus ? audio.device.opusAudioCodecParameters : null
                audioCodecPreset: audio._valid ? audio.device.rtpAudioCodecPreset : 0
                enabled: audio.rtpAudioEditable
                onDefaultPresetPicked: audio._startFromDefaults(TolCommonUi.Enums.AudioCodecType.OPUS) // qmllint disable type
            }
        }
        Common.VoderGroupBox {
            id: pcmBox
            objectName: "pcmBox"
            Layout.fillWidth: true
            Layout.bottomMargin: audio.synchronizationShown ? -audio.spacing : 0
            borderType: 2
            visible: audio._compressedPcm
            title: qsTr("Additional Parameters")
            CompressedPcmAudioCodecProperties {
                objectName: "pcmPage"
                x: Style.defaultMargin
                width: pcmBox.availableWidth - 2 * Style.defaultMargin
                params: audio._compressedPcm ? audio.device.compressedPcmParams : null
                audioCodecPreset: audio._valid ? audio.device.rtpAudioCodecPreset : 0
                onDefaultPresetPicked: audio._startFromDefaults(TolCommonUi.Enums.AudioCodecType.CompressedPCM) // qmllint disable type
            }
        }
        Common.VoderGroupBox {
            id: syncBox
            objectName: "synchronizationBox"
            Layout.fillWidth: true
            borderType: 2
            visible: audio.synchronizationShown
            title: qsTr("Synchronization")
            SynchronizationProperties {
                x: Style.defaultMargin
                width: syncBox.availableWidth - 2 * Style.defaultMargin
                device: audio.device
            }
        }
    }
}
