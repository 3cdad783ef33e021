import QtQuick
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The RTP clock synchronization of one device. A trunk's partner side and a hardware key panel
// follow their peer and cannot be edited here.
PropertyGrid {
    id: sync
    required property var device
    readonly property bool enabledForKp4xxEmulator: !device || device.isKp4xx !== true || device.isKp4xxDeviceEmulator === true
    readonly property bool _valid: !!device && device.valid === true
    readonly property bool _syncOn: _valid && device.syncEnabled === true
    readonly property bool _editable: enabledForKp4xxEmulator && getTrunkRole() !== TolCommonUi.Enums.TrunkRole.Partner
    readonly property var _entries: {
        const types = TolCommonUi.Enums.AudioResamplerType
        if (!_syncOn)
            return [{ number: types.ByPass, string: "ByPass" }]
        if (device.isGatewayDevice === true)
            return TolCommonUi.EnumConvert.translated.getAudioResamplerTypesExcept([types.ByPass, types.Chb44, types.Bez3f, types.Lg6, types.Soxr])
        return TolCommonUi.EnumConvert.translated.getAudioResamplerTypesExcept([types.ByPass])
    }
    property string cpuUsageText: cpuUsage(_valid ? device.syncResamplerType : undefined, _syncOn)

    function getTrunkRole() {
        return !!device && device.deviceType === TolCommonUi.Enums.DeviceType.Trunk ? device.trunkRole
                                                                                   : TolCommonUi.Enums.TrunkRole.Unknown
    }
    function cpuUsage(type, enabled) {
        if (type === undefined || type === null || !enabled)
            return qsTr("None")
        if (type === TolCommonUi.Enums.AudioResamplerType.Soxr)
            return qsTr("Very high")
        if (type === TolCommonUi.Enums.AudioResamplerType.Bez3f)
            return qsTr("High")
        return qsTr("Low")
    }
    // Shows the device's resampler, or Bez6 where the list lacks it: only shown, never written.
    function selectShown() {
        if (!_syncOn) {
            resampler.currentIndex = 0
            cpuUsageText = cpuUsage(undefined, false)
            return
        }
        let index = resampler.indexOfValue(device.syncResamplerType)
        if (index < 0)
            index = resampler.indexOfValue(TolCommonUi.Enums.AudioResamplerType.Bez6)
        resampler.currentIndex = index
        cpuUsageText = cpuUsage(index < 0 ? undefined : resampler.valueAt(index), true)
    }

    Connections {
        target: sync.device
        ignoreUnknownSignals: true
        function onSyncResamplerTypeChanged() { sync.cpuUsageText = sync.cpuUsage(sync.device.syncResamplerType, sync._syncOn) }
        function onSyncEnabledChanged() { sync.cpuUsageText = sync.cpuUsage(sync.device.syncResamplerType, sync._syncOn) }
    }

    // Asks the grid for no width, so that the label column keeps its half.
    component GridCheckBox: ObjectCheckBox {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.maximumWidth: implicitWidth
        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
    }

    PropertyLabel { text: qsTr("Enabled") }
    GridCheckBox {
        objectName: "syncEnabled"
        object: sync.device
        propertyName: "syncEnabled"
        externalEnabled: sync._editable
    }
    PropertyLabel { text: qsTr("PTP") }
    GridCheckBox {
        objectName: "syncPtpEnabled"
        object: sync.device
        propertyName: "syncPtpEnabled"
        externalEnabled: sync._syncOn && sync._editable && sync.device.deviceType !== TolCommonUi.Enums.DeviceType.SipProxy
                         && sync.device.deviceType !== TolCommonUi.Enums.DeviceType.Desktop
    }
    PropertyLabel { text: qsTr("Audio Resampler Mode") }
    TolVoderComboBox {
        id: resampler
        objectName: "syncResamplerType"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        enabled: sync._syncOn && sync._editable
        model: sync._entries
        popup.modal: true
        onModelChanged: sync.selectShown()
        onActivated: (index) => {
            const value = valueAt(index)
            if (sync._syncOn && value !== undefined && sync.device.syncResamplerType !== value)
                sync.device.syncResamplerType = value
            sync.selectShown()
        }
        Component.onCompleted: sync.selectShown()
    }
    PropertyLabel { text: qsTr("CPU usage") }
    GridLabel {
        objectName: "cpuUsage"
        Layout.preferredWidth: 1
        text: sync.cpuUsageText
    }
    PropertyLabel { text: qsTr("Rtp synchronization version"); visible: sync._valid && sync.device.rtpSyncProtocolVersion === 0 }
    GridLabel {
        objectName: "legacySync"
        Layout.preferredWidth: 1
        visible: sync._valid && sync.device.rtpSyncProtocolVersion === 0
        text: qsTr("Legacy device type")
    }
}
