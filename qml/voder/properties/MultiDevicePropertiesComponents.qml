import QtQuick
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The general sections of the multiple-device editor.
QtObject {
    component MultiCommonProperties: ColumnLayout {
        id: common
        required property var aggrObject
        readonly property var titles: typeof _icom_data_manager !== "undefined" && _icom_data_manager
                                      && _icom_data_manager.deviceCustomAttributesTitles
                                      ? _icom_data_manager.deviceCustomAttributesTitles : []
        readonly property bool hasBottomFramePadding: attributesBox.visible

        spacing: 8

        PropertyGrid {
            Layout.fillWidth: true
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin
            PropertyLabel { text: qsTr("Enabled:") }
            MultiCheckBox { objectName: "enabledState"; object: common.aggrObject; propertyName: "enabledState" }
            PropertyLabel { text: qsTr("Log GPIO changes") }
            MultiCheckBox { objectName: "enableDBLoggingGpio"; object: common.aggrObject; propertyName: "enableDBLoggingGpio" }
        }
        VoderGroupBox {
            id: attributesBox
            objectName: "customAttributesBox"
            Layout.fillWidth: true
            visible: common.titles.length > 0
            title: qsTr("Custom attributes")
            borderType: 2
            MultiCustomAttributesProperties {
                x: Style.defaultMargin
                width: parent.width - 2 * Style.defaultMargin
                attributesTitles: common.titles
                aggregateRepeater: common.aggrObject ? common.aggrObject.customAttributesRepeater : null
            }
        }
    }

    component MultiVoxProperties: PropertyGrid {
        id: vox
        required property var aggrObject

        PropertyLabel { text: qsTr("Signal activation level (dB):") }
        MultiTextField {
            objectName: "signalActivationLevel"
            object: vox.aggrObject
            propertyName: "signalActivationLevel"
            different: !!vox.aggrObject && vox.aggrObject.signalActivationLevelDifferent
        }
        PropertyLabel { text: qsTr("Signal deactivation level (dB):") }
        MultiTextField {
            objectName: "signalDeactivationLevel"
            object: vox.aggrObject
            propertyName: "signalDeactivationLevel"
            different: !!vox.aggrObject && vox.aggrObject.signalDeactivationLevelDifferent
        }
        PropertyLabel { text: qsTr("Signal deactivation count (ms):") }
        MultiTextField {
            objectName: "signalDeactivationCount"
            object: vox.aggrObject
            propertyName: "signalDeactivationCount"
            different: !!vox.aggrObject && vox.aggrObject.signalDeactivationCountDifferent
        }
    }

    component MultiAudioProperties: PropertyGrid {
        id: audio
        required property var aggrObject
        readonly property bool _valid: !!aggrObject && aggrObject.valid
        readonly property int ownParams: _valid ? Number(aggrObject.useOwnRtpQueueParamsState) : Qt.PartiallyChecked
        readonly property string differentText: qsTr("<different values...>")

        // A server suggestion is null where the selected types are given different ones.
        function suggestion(value) {
            return value === null || value === undefined ? differentText : String(value)
        }

        PropertyLabel { text: qsTr("Rtp packet size (ms):") }
        MultiTextField {
            objectName: "rtpAudioDataLength"
            object: audio.aggrObject
            propertyName: "rtpAudioDataLength"
            different: audio._valid && audio.aggrObject.rtpAudioDataLengthDifferent
        }
        PropertyLabel { text: qsTr("Use own rtp queue params:") }
        MultiCheckBox { objectName: "useOwnRtpQueueParamsState"; object: audio.aggrObject; propertyName: "useOwnRtpQueueParamsState" }
        PropertyLabel { text: qsTr("Recv delay (ms):"); visible: audio.ownParams === Qt.Checked }
        MultiTextField {
            objectName: "recvDelay"
            visible: audio.ownParams === Qt.Checked
            object: audio.aggrObject
            propertyName: "recvDelay"
            different: audio._valid && audio.aggrObject.recvDelayDifferent
        }
        PropertyLabel { text: qsTr("Recv delay max (ms):"); visible: audio.ownParams === Qt.Checked }
        MultiTextField {
            objectName: "recvDelayMax"
            visible: audio.ownParams === Qt.Checked
            object: audio.aggrObject
            propertyName: "recvDelayMax"
            different: audio._valid && audio.aggrObject.recvDelayMaxDifferent
        }
        PropertyLabel { text: qsTr("Server suggested recv delay (ms):"); visible: audio.ownParams === Qt.Unchecked }
        ReadOnlyTextField {
            objectName: "serverRecvDelay"
            visible: audio.ownParams === Qt.Unchecked
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: audio._valid ? audio.suggestion(audio.aggrObject.serverRecvDelay) : ""
        }
        PropertyLabel { text: qsTr("Server suggested recv delay max (ms):"); visible: audio.ownParams === Qt.Unchecked }
        ReadOnlyTextField {
            objectName: "serverRecvDelayMax"
            visible: audio.ownParams === Qt.Unchecked
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: audio._valid ? audio.suggestion(audio.aggrObject.serverRecvDelayMax) : ""
        }
        PropertyLabel { text: qsTr("Software resampler:") }
        MultiComboBox {
            objectName: "stretchBufferType"
            object: audio.aggrObject
            propertyName: "stretchBufferType"
            model: TolCommonUi.EnumConvert.translated.getAllStretchBufferTypes()
        }
        PropertyLabel {
            visible: audio._valid && audio.aggrObject.stretchBufferType === TolCommonUi.Enums.StretchBufferType.Default
            text: qsTr("Server suggested software resampler: ")
        }
        ReadOnlyTextField {
            objectName: "serverStretchBufferType"
            visible: audio._valid && audio.aggrObject.stretchBufferType === TolCommonUi.Enums.StretchBufferType.Default
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: audio._valid ? audio.suggestion(audio.aggrObject.serverStretchBufferType) : ""
        }
        PropertyLabel { text: qsTr("Streaming protocol:") }
        MultiComboBox {
            objectName: "streamingProtocol"
            object: audio.aggrObject
            propertyName: "streamingProtocol"
            model: TolCommonUi.EnumConvert.translated.getAllStreamingProtocols()
        }
        PropertyLabel { text: qsTr("Protocol version:") }
        ReadOnlyTextField {
            objectName: "protocolVersion"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: {
                if (!audio.aggrObject)
                    return ""
                const version = audio.aggrObject.protocolVersion
                return version === null || version === undefined ? audio.differentText
                                                                 : TolCommonUi.EnumConvert.translated.protocolVersionToStr(version)
            }
        }
        PropertyLabel { text: qsTr("Encoding:") }
        MultiComboBox {
            objectName: "audioCodecType"
            object: audio.aggrObject
            propertyName: "audioCodecType"
            model: TolCommonUi.EnumConvert.translated.getAllEncodings()
            enabled: _usable && audio.aggrObject.canChangeAudioCodec === true
        }
    }
}
