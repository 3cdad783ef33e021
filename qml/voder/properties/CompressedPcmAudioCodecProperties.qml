import QtQuick
import QtQuick.Layouts
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The compressed-PCM parameters of a device: editable only under the preset "Custom".
EqualColumnsGrid {
    id: pcm
    required property var params
    required property var audioCodecPreset
    readonly property int defaultPresets: 0
    property int presets: presetsBox.currentIndex
    readonly property bool changeEnabled: presets === 1

    // Only the user's pick asks for the defaults: following the device's preset never does.
    signal defaultPresetPicked()

    function _followPreset() { presetsBox.currentIndex = presetsBox.indexOfValue(audioCodecPreset) }
    // The combo box shows the object's value from the start, even before its own update runs.
    function _takeFallbacks() {
        if (params)
            codecBox.defaultIndex = codecBox.indexOfValue(params.pcmCodecType)
    }

    onAudioCodecPresetChanged: _followPreset()
    onParamsChanged: _takeFallbacks()
    Component.onCompleted: { _followPreset(); _takeFallbacks() }

    Common.GridLabel { Layout.preferredWidth: pcm.cellWidth; text: qsTr("Presets") }
    Common.TolVoderComboBox {
        id: presetsBox
        objectName: "presetsBox"
        Layout.fillWidth: true
        Layout.preferredWidth: pcm.cellWidth
        clip: true
        model: TolCommonUi.Validator.translated.getAllAudioCodecPresets()
        onActivated: (index) => { if (index === pcm.defaultPresets) pcm.defaultPresetPicked() }
    }
    Common.GridLabel { Layout.preferredWidth: pcm.cellWidth; text: qsTr("PCM Codec Type") }
    Common.ObjectComboBox {
        id: codecBox
        objectName: "pcmCodecTypeBox"
        Layout.fillWidth: true
        Layout.preferredWidth: pcm.cellWidth
        object: pcm.params
        propertyName: "pcmCodecType"
        model: TolCommonUi.EnumConvert.translated.getEncodingsExcept([TolCommonUi.Enums.AudioCodecType.Undefined, // qmllint disable type
                                                           TolCommonUi.Enums.AudioCodecType.OPUS, // qmllint disable type
                                                           TolCommonUi.Enums.AudioCodecType.CompressedPCM]) // qmllint disable type
        enabled: _usable && pcm.changeEnabled
    }
    Common.GridLabel { Layout.preferredWidth: pcm.cellWidth; text: qsTr("Noise gate threshold, db") }
    Common.ObjectDoubleTextField {
        objectName: "thresholdField"
        Layout.fillWidth: true
        Layout.preferredWidth: pcm.cellWidth
        object: pcm.params
        propertyName: "thresholdDb"
        from: -60
        enabled: valueEnabled && pcm.changeEnabled
    }
    Common.GridLabel { Layout.preferredWidth: pcm.cellWidth; text: qsTr("Noise gate delay, ms") }
    Common.ObjectDoubleTextField {
        objectName: "delayField"
        Layout.fillWidth: true
        Layout.preferredWidth: pcm.cellWidth
        object: pcm.params
        propertyName: "delayMs"
        from: 2000
        enabled: valueEnabled && pcm.changeEnabled
    }
    Common.GridLabel { Layout.preferredWidth: pcm.cellWidth; text: qsTr("Audio frame length, ms") }
    Common.ObjectIntTextField {
        objectName: "frameLengthField"
        Layout.fillWidth: true
        Layout.preferredWidth: pcm.cellWidth
        object: pcm.params
        propertyName: "frameLengthMs"
        from: 1
        to: 20
        enabled: _usable && pcm.changeEnabled
    }
    Common.GridLabel { Layout.preferredWidth: pcm.cellWidth; text: qsTr("Max encoded buffer length, bytes") }
    Common.ObjectIntTextField {
        objectName: "maxEncodedLengthField"
        Layout.fillWidth: true
        Layout.preferredWidth: pcm.cellWidth
        object: pcm.params
        propertyName: "maxEncodedLength"
        from: 1472
        enabled: _usable && pcm.changeEnabled
    }
}
