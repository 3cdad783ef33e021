import QtQuick
import QtQuick.Layouts
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The Opus parameters of a device: editable only under the preset "Custom".
EqualColumnsGrid {
    id: opus
    required property var params
    required property var audioCodecPreset
    readonly property int defaultPresets: 0
    property alias presets: presetsBox.currentIndex
    readonly property bool _editable: enabled && presets === 1

    // Only the user's pick asks for the defaults: following the device's preset never does.
    signal defaultPresetPicked()

    function _followPreset() { presetsBox.currentIndex = presetsBox.indexOfValue(audioCodecPreset) }
    // A combo box shows the object's value from the start, even before its own update runs.
    function _takeFallbacks() {
        if (!params)
            return
        for (const box of [appTypeBox, bandwidthBox, frameSizeBox, complexityBox])
            box.defaultIndex = box.indexOfValue(params[box.propertyName])
    }

    onAudioCodecPresetChanged: _followPreset()
    onParamsChanged: _takeFallbacks()
    Component.onCompleted: { _followPreset(); _takeFallbacks() }

    Common.GridLabel { Layout.preferredWidth: opus.cellWidth; text: qsTr("Presets") }
    Common.TolVoderComboBox {
        id: presetsBox
        objectName: "presetsBox"
        Layout.fillWidth: true
        Layout.preferredWidth: opus.cellWidth
        clip: true
        model: TolCommonUi.Validator.translated.getAllAudioCodecPresets()
        onActivated: (index) => { if (index === opus.defaultPresets) opus.defaultPresetPicked() }
        enabled: opus.enabled
    }
    Common.GridLabel { Layout.preferredWidth: opus.cellWidth; text: qsTr("Application type") }
    Common.ObjectComboBox {
        id: appTypeBox
        objectName: "appTypeBox"
        Layout.fillWidth: true
        Layout.preferredWidth: opus.cellWidth
        object: opus.params
        propertyName: "appType"
        model: TolCommonUi.EnumConvert.translated.getAllOpusAppTypes()
        enabled: _usable && opus._editable
    }
    Common.GridLabel { Layout.preferredWidth: opus.cellWidth; text: qsTr("Bandwidth") }
    Common.ObjectComboBox {
        id: bandwidthBox
        objectName: "bandwidthBox"
        Layout.fillWidth: true
        Layout.preferredWidth: opus.cellWidth
        object: opus.params
        propertyName: "bandwidth"
        model: TolCommonUi.EnumConvert.translated.getAllOpusBandwidths()
        enabled: _usable && opus._editable
    }
    Common.GridLabel { Layout.preferredWidth: opus.cellWidth; text: qsTr("Audio frame length, ms") }
    Common.ObjectComboBox {
        id: frameSizeBox
        objectName: "frameSizeBox"
        Layout.fillWidth: true
        Layout.preferredWidth: opus.cellWidth
        object: opus.params
        propertyName: "frameSize"
        model: TolCommonUi.EnumConvert.translated.getAllOpusFrameSizes()
        enabled: _usable && opus._editable
        // The server's "Default" is no entry of the list: shown by name until a size is picked,
        // the size it reads as included (which the box alone would take for no change).
        readonly property bool showsDefault: _usable && opus.params.frameSizeDefault === true
        displayText: showsDefault ? qsTr("Default") : currentText
        onActivated: (index) => {
            if (enabled && showsDefault)
                opus.params.frameSize = valueAt(index)
        }
    }
    Common.GridLabel { Layout.preferredWidth: opus.cellWidth; text: qsTr("Packets loss (%)") }
    Common.ObjectIntTextField {
        objectName: "packetsLossField"
        Layout.fillWidth: true
        Layout.preferredWidth: opus.cellWidth
        object: opus.params
        propertyName: "packetsLossPercents"
        from: 0
        to: 100
        enabled: _usable && opus._editable
    }
    Common.GridLabel { Layout.preferredWidth: opus.cellWidth; text: qsTr("Complexity") }
    Common.ObjectComboBox {
        id: complexityBox
        objectName: "complexityBox"
        Layout.fillWidth: true
        Layout.preferredWidth: opus.cellWidth
        object: opus.params
        propertyName: "complexity"
        model: TolCommonUi.Validator.getAllComplexities()
        enabled: _usable && opus._editable
    }
    Common.GridLabel { Layout.preferredWidth: opus.cellWidth; text: qsTr("DTX") }
    Common.ObjectCheckBox {
        objectName: "dtxCheckBox"
        object: opus.params
        propertyName: "dtx"
        externalEnabled: opus._editable
    }
    Common.GridLabel { Layout.preferredWidth: opus.cellWidth; text: qsTr("Max encoded buffer length, bytes") }
    Common.ObjectIntTextField {
        objectName: "maxEncodedLengthField"
        Layout.fillWidth: true
        Layout.preferredWidth: opus.cellWidth
        object: opus.params
        propertyName: "maxEncodedLength"
        from: 1472
        enabled: _usable && opus._editable
    }
}
