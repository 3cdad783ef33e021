import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi

// The synchronization settings of one device: what may be edited by kind and trunk role, the
// resampler list and the CPU usage hint, and the legacy protocol note.
TestCase {
    id: testCase
    name: "Synchronization"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component { id: deviceComponent; FakeSyncDevice {} }
    Component { id: settingsComponent; SynchronizationProperties { width: 400 } }

    readonly property var types: TolCommonUi.Enums.DeviceType
    readonly property var resamplers: TolCommonUi.Enums.AudioResamplerType

    function settingsFor(props) {
        const device = props === null ? null : createTemporaryObject(deviceComponent, testCase, props)
        const settings = createTemporaryObject(settingsComponent, testCase, { device: device })
        verify(settings)
        return settings
    }
    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }
    function values(combo) {
        const list = []
        for (let i = 0; i < combo.count; ++i)
            list.push(combo.valueAt(i))
        return list
    }

    function test_enabling_data() {
        return [
            { tag: "key panel", device: { deviceType: 10, isKp4xx: true }, enabled: false, ptp: false, resampler: false },
            { tag: "key panel emulator", device: { deviceType: 10, isKp4xx: true, isKp4xxDeviceEmulator: true },
              enabled: true, ptp: true, resampler: true },
            { tag: "partner trunk", device: { deviceType: 19, trunkRole: 1 }, enabled: false, ptp: false, resampler: false },
            { tag: "master trunk", device: { deviceType: 19, trunkRole: 0 }, enabled: true, ptp: true, resampler: true },
            { tag: "partner role on a non-trunk", device: { deviceType: 1, trunkRole: 1 }, enabled: true, ptp: true, resampler: true },
            { tag: "SIP proxy", device: { deviceType: 18 }, enabled: true, ptp: false, resampler: true },
            { tag: "desktop", device: { deviceType: 2 }, enabled: true, ptp: false, resampler: true },
            { tag: "synchronization off", device: { syncEnabled: false }, enabled: true, ptp: false, resampler: false },
            { tag: "invalid device", device: { valid: false }, enabled: false, ptp: false, resampler: false },
            { tag: "no device", device: null, enabled: false, ptp: false, resampler: false },
        ]
    }
    function test_enabling(data) {
        const settings = settingsFor(data.device)
        compare(child(settings, "syncEnabled").enabled, data.enabled)
        compare(child(settings, "syncPtpEnabled").enabled, data.ptp)
        compare(child(settings, "syncResamplerType").enabled, data.resampler)
    }

    function test_resamplers_data() {
        const r = TolCommonUi.Enums.AudioResamplerType
        return [
            { tag: "gateway", device: { isGatewayDevice: true, syncResamplerType: r.Bez3 },
              list: [r.Lin, r.Bez2, r.Bez3, r.Bez6], shown: r.Bez3, cpu: "Low" },
            { tag: "gateway holding Soxr", device: { isGatewayDevice: true, syncResamplerType: r.Soxr },
              list: [r.Lin, r.Bez2, r.Bez3, r.Bez6], shown: r.Bez6, cpu: "Low" },
            { tag: "other device", device: { syncResamplerType: r.Soxr },
              list: [r.Lin, r.Bez2, r.Bez3, r.Chb44, r.Bez3f, r.Bez6, r.Lg6, r.Soxr], shown: r.Soxr, cpu: "Very high" },
            { tag: "holding ByPass", device: { syncResamplerType: r.ByPass }, shown: r.Bez6, cpu: "Low" },
            { tag: "off", device: { syncEnabled: false, syncResamplerType: r.Soxr }, list: [r.ByPass], shown: r.ByPass, cpu: "None" },
        ]
    }
    function test_resamplers(data) {
        const settings = settingsFor(data.device)
        const combo = child(settings, "syncResamplerType")
        if (data.list)
            compare(values(combo), data.list)
        compare(combo.currentValue, data.shown)
        compare(child(settings, "cpuUsage").text, data.cpu)
        // Showing a stand-in is no edit.
        compare(settings.device.writes, [])
    }

    function test_choosing_data() {
        const r = TolCommonUi.Enums.AudioResamplerType
        return [
            { tag: "Soxr", choice: r.Soxr, cpu: "Very high" },
            { tag: "Bez3f", choice: r.Bez3f, cpu: "High" },
            { tag: "Bez6", choice: r.Bez6, cpu: "Low", writes: [] },
        ]
    }
    function test_choosing(data) {
        const settings = settingsFor({ syncResamplerType: resamplers.Bez6 })
        const combo = child(settings, "syncResamplerType")
        combo.activated(combo.indexOfValue(data.choice))
        compare(combo.currentValue, data.choice)
        compare(child(settings, "cpuUsage").text, data.cpu)
        compare(settings.device.writes, data.writes || [["syncResamplerType", data.choice]])
    }

    // Off in the device: one "ByPass" entry and no CPU use; on again: the list and the device's
    // resampler.
    function test_switchingOffAndOn() {
        const settings = settingsFor({ syncResamplerType: resamplers.Soxr })
        const combo = child(settings, "syncResamplerType")
        settings.device.syncEnabled = false
        compare(combo.count, 1)
        compare(combo.currentText, "ByPass")
        compare(child(settings, "cpuUsage").text, "None")
        verify(!child(settings, "syncPtpEnabled").enabled)
        settings.device.syncEnabled = true
        compare(combo.count, 8)
        compare(combo.currentValue, resamplers.Soxr)
        compare(child(settings, "cpuUsage").text, "Very high")
    }

    function test_legacyProtocol_data() {
        return [
            { tag: "version 0", version: 0, shown: true },
            { tag: "version 1", version: 1, shown: false },
        ]
    }
    function test_legacyProtocol(data) {
        const settings = settingsFor({ rtpSyncProtocolVersion: data.version })
        compare(child(settings, "legacySync").visible, data.shown)
        compare(child(settings, "legacySync").text, "Legacy device type")
    }

    // However narrow the box, the labels keep half the width: the check boxes ask for none.
    function test_labelColumnKeepsItsHalf_data() {
        return [{ tag: "device page's box", width: 280 }, { tag: "wide", width: 500 }]
    }
    function test_labelColumnKeepsItsHalf(data) {
        const settings = settingsFor({ deviceType: 2 })
        settings.width = data.width
        const half = (data.width - settings.columnSpacing) / 2
        for (const name of ["syncEnabled", "syncPtpEnabled", "syncResamplerType", "cpuUsage"])
            tryVerify(() => Math.abs(child(settings, name).x - half - settings.columnSpacing) < 1, 5000, name)
        verify(child(settings, "syncEnabled").width < half)
    }
}
