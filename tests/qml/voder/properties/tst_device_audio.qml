import QtQuick
import QtTest
import voder.gui
import "../../fakes"
import "PageSearch.js" as Search

// The audio box of a device page over fake devices: what may be edited by type, trunk role and
// panel class, the codec switch with its parameter pages, the receive buffers' limits and the
// synchronization box.
TestCase {
    id: testCase
    name: "DeviceAudio"
    width: 700
    height: 1000
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakePropertiesContext { id: context }
    Component { id: deviceComponent; FakeKindDevice {} }
    Component { id: paramsComponent; FakeCodecParams {} }
    Component {
        id: audioComponent
        DevicePropertiesComponents.Audio { width: 600 } // qmllint disable
    }

    readonly property var type: ({ KP404: 1, Desktop: 2, KP412: 10, SipProxy: 18, Trunk: 19, Pandor: 24 })
    readonly property var codec: ({ PCM16: 3, OPUS: 27, CompressedPCM: 28 })

    function initTestCase() { context.publish(_context) }
    function init() { _context.clearSettings() }

    function device(values) { return createTemporaryObject(deviceComponent, testCase, values || {}) }
    function params(values) { return createTemporaryObject(paramsComponent, testCase, values || {}) }
    function audio(dev) {
        const made = createTemporaryObject(audioComponent, testCase, { device: dev })
        verify(made)
        return made
    }
    function field(item, name) {
        const found = Search.byName(item, name)
        verify(found, name)
        return found
    }
    function values(box) {
        const list = []
        for (let i = 0; i < box.count; ++i)
            list.push(box.valueAt(i))
        return list
    }
    function finishEditing(editor, text) {
        editor.text = text
        editor.editingFinished()
    }
    function pick(box, value) {
        const index = box.indexOfValue(value)
        verify(index >= 0, "entry " + value)
        box.currentIndex = index
        box.activated(index)
    }

    function test_editableByTypeAndRole_data() {
        const opus = codec.OPUS
        return [
            { tag: "trunk partner", values: { deviceType: type.Trunk, trunkRole: 1, audioCodecType: opus, protocolVersion: 4 },
              encoding: false, protocol: false, opusPage: false },
            { tag: "trunk master", values: { deviceType: type.Trunk, trunkRole: 0, audioCodecType: opus, protocolVersion: 4 },
              encoding: true, protocol: true, opusPage: true },
            { tag: "hardware panel", values: { deviceType: type.KP412 }, protocol: false },
            { tag: "panel emulator", values: { deviceType: type.KP412, isKp4xxDeviceEmulator: true }, protocol: true },
            { tag: "gateway", values: { deviceType: type.SipProxy, isGatewayDevice: true }, protocol: true, protocols: [0] },
            { tag: "desktop", values: { deviceType: type.Desktop }, protocol: true, protocols: [0, 1] }
        ]
    }
    function test_editableByTypeAndRole(data) {
        const values0 = Object.assign({ opusAudioCodecParameters: params() }, data.values)
        const page = audio(device(values0))
        const encoding = field(page, "encodingBox")
        if (data.encoding !== undefined)
            compare(encoding.enabled, data.encoding)
        compare(field(page, "streamingProtocolBox").enabled, data.protocol)
        if (data.protocols)
            compare(values(field(page, "streamingProtocolBox")), data.protocols)
        if (data.opusPage !== undefined) {
            const opus = field(page, "opusPage")
            compare(field(opus, "presetsBox").enabled, data.opusPage)
            field(opus, "presetsBox").currentIndex = 1
            compare(field(opus, "bandwidthBox").enabled, data.opusPage)
        }
        // Showing a page never regenerates parameters: only the user's pick of "Default" does.
        compare(page.device.calls, [])
    }

    // The codecs offered follow type, protocol version and panel class.
    function test_codecList_data() {
        return [
            { tag: "hardware panel", values: { deviceType: type.KP412, protocolVersion: 4 }, codecs: [3] },
            { tag: "panel emulator", values: { deviceType: type.KP412, protocolVersion: 4, isKp4xxDeviceEmulator: true },
              codecs: [3, 7, 11, 15, 27, 28] },
            { tag: "SIP proxy", values: { deviceType: type.SipProxy, protocolVersion: 4 }, codecs: [3, 27] },
            { tag: "old desktop", values: { deviceType: type.Desktop, protocolVersion: 2 }, codecs: [3, 7, 11, 15] }
        ]
    }
    function test_codecList(data) {
        compare(values(field(audio(device(data.values)), "encodingBox")), data.codecs)
    }

    // A compressed codec starts from the type's defaults and shows its own page instead of the
    // frame length; back on PCM the page goes and the row comes back.
    function test_codecSwitch() {
        const defaults = params({ bandwidth: 1105 })
        const dev = device({ deviceType: type.Desktop, protocolVersion: 4, rtpAudioCodecPreset: 1 })
        dev.defaultParams = { [codec.OPUS]: defaults }
        const page = audio(dev)
        const encoding = field(page, "encodingBox")
        verify(encoding.enabled)
        verify(encoding.indexOfValue(codec.OPUS) >= 0, "Opus offered")
        verify(field(page, "frameLengthField").visible)
        compare(field(page, "opusBox").visible, false)

        pick(encoding, codec.OPUS)
        compare(dev.audioCodecType, codec.OPUS)
        compare(dev.calls, ["generateDefaultAudioCodecParameters " + codec.OPUS])
        compare(field(page, "frameLengthField").visible, false)
        const opusBox = field(page, "opusBox")
        verify(opusBox.visible)
        const opus = field(opusBox, "opusPage")
        compare(opus.params, defaults)
        compare(opus.presets, opus.defaultPresets)
        compare(field(opus, "bandwidthBox").currentValue, 1105)
        compare(field(opus, "bandwidthBox").enabled, false)

        // The same codec again with its defaults in place generates nothing.
        pick(encoding, codec.OPUS)
        compare(dev.calls.length, 1)

        pick(encoding, codec.PCM16)
        compare(opusBox.visible, false)
        verify(field(page, "frameLengthField").visible)
    }

    // Ticking brings the stored buffers into their limits; the typed average moves the maximum's.
    function test_bufferLimits_data() {
        return [
            { tag: "SIP proxy", values: { deviceType: type.SipProxy, rtpAudioDataLength: 20, rtpQueueLengthMax: 9999,
                                          recvDelay: 70, recvDelayMax: 150 },
              averageFrom: 60, averageTo: 9959, typed: "100", maximumFrom: 200, average: 100, maximum: 200 },
            { tag: "SIP proxy without server defaults",
              values: { deviceType: type.SipProxy, rtpAudioDataLength: 20, rtpQueueLengthMax: 9999, defRecvDelay: 0,
                        defRecvDelayMax: 0, recvDelay: 70, recvDelayMax: 100 },
              averageFrom: 60, averageTo: 9959, typed: "50", maximumFrom: 120, average: 60, maximum: 140 },
            { tag: "panel", values: { deviceType: type.KP412, rtpAudioDataLength: 20, recvDelay: 50, recvDelayMax: 70 },
              storedMaximum: 60, averageFrom: 41, averageTo: 160, typed: "30", maximumFrom: 70, average: 41, maximum: 81 },
            { tag: "panel above the queue", values: { deviceType: type.KP412, rtpAudioDataLength: 20, recvDelay: 190, recvDelayMax: 300 },
              averageFrom: 41, averageTo: 160, typed: "170", maximumFrom: 210, average: 160, maximum: 200 }
        ]
    }
    function test_bufferLimits(data) {
        const dev = device(data.values)
        const page = audio(dev)
        const custom = field(page, "customBufferCheckBox")
        // Shown alone, nothing is written.
        compare([dev.recvDelay, dev.recvDelayMax], [data.values.recvDelay, data.values.recvDelayMax])
        mouseClick(custom)
        compare(dev.useOwnRtpQueueParams, true)
        const average = field(page, "averageBufferField")
        const maximum = field(page, "maximumBufferField")
        verify(average.visible)
        compare([average.from, average.to], [data.averageFrom, data.averageTo])
        verify(dev.recvDelay >= data.averageFrom && dev.recvDelay <= data.averageTo)
        verify(dev.recvDelayMax >= dev.recvDelay + 2 * dev.rtpAudioDataLength)
        if (data.storedMaximum)
            dev.recvDelayMax = data.storedMaximum
        average.text = data.typed
        average.textEdited()
        compare(maximum.from, data.maximumFrom)
        average.editingFinished()
        compare(dev.recvDelay, data.average)
        compare(dev.recvDelayMax, data.maximum)
        compare(maximum.text, String(data.maximum))
    }

    // A frame length change brings the average into its new limits, and the maximum after it.
    function test_frameLengthMovesBuffers() {
        const dev = device({ deviceType: type.KP412, useOwnRtpQueueParams: true, rtpAudioDataLength: 10,
                             recvDelay: 30, recvDelayMax: 60 })
        const page = audio(dev)
        finishEditing(field(page, "frameLengthField"), "20")
        compare(dev.rtpAudioDataLength, 20)
        compare([dev.recvDelay, dev.recvDelayMax], [41, 81])
    }

    function test_serverDefaultsWhileUnticked() {
        const dev = device({ deviceType: type.KP412, defRecvDelay: 80, defRecvDelayMax: 160, recvDelay: 50 })
        const page = audio(dev)
        const average = field(page, "averageBufferDefault")
        const maximum = field(page, "maximumBufferDefault")
        verify(average.visible && maximum.visible)
        compare([average.text, maximum.text], ["80", "160"])
        compare([average.enabled, maximum.enabled], [false, false])
        compare(field(page, "averageBufferField").visible, false)
        // Unticking keeps what is stored.
        dev.useOwnRtpQueueParams = true
        verify(field(page, "averageBufferField").visible)
        mouseClick(field(page, "customBufferCheckBox"))
        compare(dev.useOwnRtpQueueParams, false)
        verify(average.visible)
        compare(dev.recvDelay, 50)
    }

    function test_frameLengthRange_data() {
        return [
            { tag: "fixed", values: { rtpAudioDataLengthMin: 1, rtpAudioDataLengthMax: 1, rtpAudioDataLength: 1 }, enabled: false },
            { tag: "range", values: { rtpAudioDataLengthMin: 2, rtpAudioDataLengthMax: 20 }, enabled: true },
            { tag: "invalid device", values: { valid: false }, enabled: false }
        ]
    }
    function test_frameLengthRange(data) {
        const page = audio(device(data.values))
        compare(field(page, "frameLengthField").enabled, data.enabled)
        if (data.values.valid === false)
            compare([page.rtpQueueLengthMax, field(page, "encodingBox").enabled], [200, false])
    }

    function test_synchronizationShown_data() {
        return [
            { tag: "panel", values: { deviceType: type.KP412 }, shown: true },
            { tag: "SIP proxy", values: { deviceType: type.SipProxy }, shown: false },
            { tag: "service device", values: { deviceType: 5, isServiceDevice: true }, shown: false },
            { tag: "media service without audio both ways", values: { deviceType: type.Pandor, isServiceDevice: true },
              shown: false },
            { tag: "media service with audio both ways",
              values: { deviceType: type.Pandor, isServiceDevice: true, rtpSynchronizationApplicable: true }, shown: true },
            { tag: "panel emulator as service", values: { deviceType: type.KP412, isServiceDevice: true,
                                                          isKp4xxDeviceEmulator: true }, shown: true }
        ]
    }
    function test_synchronizationShown(data) {
        const page = audio(device(data.values))
        compare(field(page, "synchronizationBox").visible, data.shown)
        compare(page.hasBottomFramePadding, data.shown)
    }

    // The compressed-PCM page: editors locked under "Default", values clamped when editing ends,
    // "Default" regenerating only parameters that differ from the defaults.
    function test_compressedPcmPage() {
        const own = params({ maxEncodedLength: 1000, pcmCodecType: 7 })
        const defaults = params()
        const dev = device({ audioCodecType: codec.CompressedPCM, compressedPcmParams: own, rtpAudioCodecPreset: 1 })
        dev.defaultParams = { [codec.CompressedPCM]: defaults }
        const page = audio(dev)
        verify(field(page, "pcmBox").visible)
        compare(field(page, "frameLengthField").visible, false)
        const pcm = field(page, "pcmPage")
        compare(pcm.presets, 1)
        compare(field(pcm, "pcmCodecTypeBox").currentValue, 7)
        const length = field(pcm, "maxEncodedLengthField")
        verify(length.enabled)
        compare(length.text, "1000")
        length.editingFinished()
        compare(own.maxEncodedLength, 1472)
        finishEditing(field(pcm, "frameLengthField"), "40")
        compare(own.frameLengthMs, 20)

        const presets = field(pcm, "presetsBox")
        pick(presets, 0)
        compare(dev.calls, ["generateDefaultAudioCodecParameters " + codec.CompressedPCM])
        compare(pcm.params, defaults)
        compare(length.enabled, false)
        // Already the defaults: "Default" again changes nothing.
        presets.currentIndex = 1
        pick(presets, 0)
        compare(dev.calls.length, 1)
    }

    // The Opus page's own switch locks every editor, the presets box included.
    function test_opusPageSwitch_data() {
        return [
            { tag: "custom and editable", preset: 1, enabled: true, editors: true },
            { tag: "default preset", preset: 0, enabled: true, editors: false },
            { tag: "switched off", preset: 1, enabled: false, editors: false }
        ]
    }
    function test_opusPageSwitch(data) {
        const page = createTemporaryObject(opusComponent, testCase,
                                           { params: params({ frameSize: 5 }), audioCodecPreset: data.preset,
                                             enabled: data.enabled })
        verify(page)
        compare(page.presets, data.preset)
        compare(field(page, "presetsBox").enabled, data.enabled)
        for (const name of ["appTypeBox", "bandwidthBox", "frameSizeBox", "packetsLossField", "complexityBox",
                            "dtxCheckBox", "maxEncodedLengthField"])
            compare(field(page, name).enabled, data.editors, name)
        compare(field(page, "frameSizeBox").currentValue, 5)
    }
    // The server's "Default" frame size (the demo's gateway, over the real parameter object) shows
    // as "Default", not as the size it reads as; a size picked over it, that one included, is shown
    // and edits the device, until a reset brings "Default" back.
    function test_opusDefaultFrameSize() {
        _operator.loadDemo()
        try {
            const manager = _operator.manager
            const dev = manager.getObject(manager.getDeviceEntryPtrById("KP404-08"))
            const opus = dev.opusAudioCodecParameters
            verify(opus && opus.frameSizeDefault, "the demo's gateway keeps the server's frame size")
            const page = createTemporaryObject(opusComponent, testCase, { params: opus, audioCodecPreset: 1 })
            const box = field(page, "frameSizeBox")
            compare(box.displayText, "Default")
            for (const size of [{ value: 0, text: "2.5" }, { value: 3, text: "20" }]) {
                pick(box, size.value)
                compare(opus.frameSizeDefault, false, size.text)
                compare(opus.frameSize, size.value)
                compare(box.displayText, size.text)
                verify(dev.modified, size.text)
                opus.resetFrameSize()
                compare(box.displayText, "Default")
            }
        } finally {
            _operator.load()
        }
    }
    Component { id: opusComponent; OpusAudioCodecProperties { width: 500 } }
}
