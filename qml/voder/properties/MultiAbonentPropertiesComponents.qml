import QtQuick
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The sections of the multiple-abonent editor.
QtObject {
    component MultiCommonProperties: ColumnLayout {
        id: common
        required property var aggrObject
        readonly property bool _valid: !!aggrObject && aggrObject.valid
        readonly property var titles: typeof _icom_data_manager !== "undefined" && _icom_data_manager
                                      && _icom_data_manager.abonentCustomAttributesTitles
                                      ? _icom_data_manager.abonentCustomAttributesTitles : []
        readonly property bool hasBottomFramePadding: attributesBox.visible

        spacing: 8

        PropertyGrid {
            Layout.fillWidth: true
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin

            PropertyLabel { text: qsTr("In Gain:") }
            MultiDoubleTextField {
                objectName: "inGain"
                object: common.aggrObject
                propertyName: "inGain"
                from: -100
                to: 12
                decimals: 1
                different: common._valid && common.aggrObject.inGainDifferent
            }
            PropertyLabel { text: qsTr("Out Gain:") }
            MultiDoubleTextField {
                objectName: "outGain"
                object: common.aggrObject
                propertyName: "outGain"
                from: -100
                to: 12
                decimals: 1
                different: common._valid && common.aggrObject.outGainDifferent
            }
            PropertyLabel { text: qsTr("Enabled:") }
            MultiCheckBox { objectName: "enabledState"; object: common.aggrObject; propertyName: "enabledState" }
            PropertyLabel { text: qsTr("Mute In:") }
            MultiCheckBox { objectName: "muteInState"; object: common.aggrObject; propertyName: "muteInState" }
            PropertyLabel { text: qsTr("Mute Out:") }
            MultiCheckBox { objectName: "muteOutState"; object: common.aggrObject; propertyName: "muteOutState" }
            PropertyLabel { text: qsTr("Enable logging:") }
            MultiCheckBox { objectName: "enableLoggingState"; object: common.aggrObject; propertyName: "enableLoggingState" }
            PropertyLabel { text: qsTr("Auto mute") }
            MultiCheckBox { objectName: "autoMute"; object: common.aggrObject; propertyName: "globalAutoMuteEnabledState" }
            PropertyLabel { text: qsTr("Auto mute level, dB") }
            MultiIntTextField {
                objectName: "autoMuteLevel"
                object: common.aggrObject
                propertyName: "globalAutoMuteLevelDb"
                from: -100
                to: 0
                // No placeholder here, but an untouched differing level still stays empty.
                different: common._valid && common.aggrObject.globalAutoMuteLevelDbDifferent
                placeholderText: ""
            }
            PropertyLabel { text: qsTr("Auto mute:") }
            MultiCheckBox { objectName: "autoMuteSecond"; object: common.aggrObject; propertyName: "globalAutoMuteEnabledState" }
            PropertyLabel { text: qsTr("Auto Mute Value:") }
            MultiTextField {
                objectName: "autoMuteValue"
                object: common.aggrObject
                propertyName: "globalAutoMuteLevelDb"
                different: common._valid && common.aggrObject.globalAutoMuteLevelDbDifferent
            }
            PropertyLabel { text: qsTr("Enable logging of events in the database:") }
            MultiCheckBox { objectName: "enableDBLogging"; object: common.aggrObject; propertyName: "enableDBLogging" }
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

    component MultiSoundProcessingProperties: ColumnLayout {
        id: sound
        required property var aggrObject
        readonly property bool _valid: !!aggrObject && aggrObject.valid

        spacing: 5

        PropertyGrid {
            Layout.fillWidth: true
            PropertyLabel { text: qsTr("Enable echo canceller:") }
            MultiCheckBox { objectName: "enableEchoCancellerState"; object: sound.aggrObject; propertyName: "enableEchoCancellerState" }
            PropertyLabel { text: qsTr("Enable noise suppression:") }
            MultiCheckBox { objectName: "enableNoiseSuppressionState"; object: sound.aggrObject; propertyName: "enableNoiseSuppressionState" }
            PropertyLabel { text: qsTr("Noise reduction level:") }
            MultiComboBox {
                objectName: "nsLevel"
                object: sound.aggrObject
                propertyName: "nsLevel"
                model: TolCommonUi.EnumConvert.translated.getAllNoiseReductionLevel()
            }
            PropertyLabel { text: qsTr("Enable gain controller:") }
            MultiCheckBox { objectName: "enableGainControllerState"; object: sound.aggrObject; propertyName: "enableGainControllerState" }
            PropertyLabel { text: qsTr("Enable transient suppression:") }
            MultiCheckBox {
                objectName: "enableTransientSuppressionState"
                object: sound.aggrObject
                propertyName: "enableTransientSuppressionState"
            }
            PropertyLabel { text: qsTr("Processor reboot interval (0 - disabled), s") }
            MultiIntTextField {
                objectName: "audioProcessorResetIntervalSeconds"
                object: sound.aggrObject
                propertyName: "audioProcessorResetIntervalSeconds"
                from: 0
                to: 99999999
                different: sound._valid && sound.aggrObject.audioProcessorResetIntervalSecondsDifferent
            }
            PropertyLabel { text: qsTr("Noise gate:") }
            MultiCheckBox { objectName: "noiseGateEnabled"; object: sound.aggrObject; propertyName: "noiseGateEnabled" }
        }
        // Only while every abonent has the gate on.
        TolCommonUi.TolCommonInternalFrame {
            objectName: "noiseGateFrame"
            Layout.fillWidth: true
            visible: sound._valid && Number(sound.aggrObject.noiseGateEnabled) === Qt.Checked
            borderType: 0
            topPadding: 0
            bottomPadding: 0
            PropertyGrid {
                width: parent.width
                PropertyLabel { text: qsTr("Threshold, dB") }
                MultiTextField {
                    objectName: "noiseGateThresholdDb"
                    object: sound.aggrObject
                    propertyName: "noiseGateThresholdDb"
                    different: sound._valid && sound.aggrObject.noiseGateThresholdDbDifferent
                }
                PropertyLabel { text: qsTr("Delay, ms") }
                MultiTextField {
                    objectName: "noiseGateDelayMs"
                    object: sound.aggrObject
                    propertyName: "noiseGateDelayMs"
                    different: sound._valid && sound.aggrObject.noiseGateDelayMsDifferent
                }
            }
        }
    }
}
