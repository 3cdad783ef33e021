import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The property page over a KP412 and over a KP404, shot by `make screenshots` as
// properties-device-kp4xx-<theme>.png and properties-device-kp404-<theme>.png; in a plain run
// the shots are only drawn. properties-device-audio shows the Audio box of a desktop client on
// Opus and of a panel emulator on compressed PCM with its own buffers. properties-kp432 and
// properties-trunk show the page itself with only its type box open: an IFB commutator, and the
// master side of a trunk with its linked abonent.
TestCase {
    id: testCase
    name: "PropertiesShots"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakePropertiesContext { id: fakeContext }
    Component { id: deviceComponent; FakeKindDevice {} }
    Component { id: abonentComponent; FakeKindAbonent {} }
    Component { id: hostComponent; PropertiesShotHost { anchors.fill: parent } }
    Component { id: paramsComponent; FakeCodecParams {} }
    Component {
        id: audioHostComponent
        Rectangle {
            property alias leftPage: leftArea
            property alias rightPage: rightArea
            anchors.fill: parent
            color: Style.palette.window
            palette: Style.palette
            DeviceAndAbonentPropertiesArea { id: leftArea; x: 20; y: 20; width: 560 }
            DeviceAndAbonentPropertiesArea { id: rightArea; x: 620; y: 20; width: 560 }
        }
    }
    Component {
        id: pageHostComponent
        Rectangle {
            property alias page: page
            anchors.fill: parent
            color: Style.palette.window
            palette: Style.palette
            DeviceAndAbonentPropertiesArea { id: page; x: 20; y: 20; width: 640; settingsCategory: "TypeShot" }
        }
    }
    Component {
        id: attributesComponent
        ListModel {
            ListElement { display: "2" }
            ListElement { display: "East wing" }
        }
    }

    function initTestCase() {
        fakeContext.publish(_context)
        fakeContext.manager.deviceCustomAttributesTitles = ["Floor", "Zone"]
    }

    function shoot(deviceValues, abonentValues, area) {
        const model = createTemporaryObject(attributesComponent, testCase)
        const device = createTemporaryObject(deviceComponent, testCase,
                                             Object.assign({ customAttributesModel: model }, deviceValues))
        const abonent = createTemporaryObject(abonentComponent, testCase, abonentValues)
        const host = createTemporaryObject(hostComponent, testCase, { device: device, abonent: abonent })
        verify(host)
        waitForRendering(host)
        compare(_screenshots.take(testCase.Window.window, area), "")
    }

    function test_kp412Page() {
        shoot({ id: "kp412-stage-1", deviceType: 10, title: "Stage manager", comment: "Left wing desk",
                connectionState: 2, micAutoMute: true, buildVersion: "4.12.7", macAddr: "00:1a:2b:3c:4d:5e",
                deviceUptime: "3 d 04:12:55", errorMsg: "Headset not detected" },
              { id: "kp412-stage-1.1", title: "Stage manager", matrixGroupId: "g2", deviceType: 10 },
              "properties-device-kp4xx")
    }

    function test_audioBox() {
        const opus = createTemporaryObject(paramsComponent, testCase, { appType: 2048, bandwidth: 1105, frameSize: 3 })
        const desktop = createTemporaryObject(deviceComponent, testCase, {
            id: "desk-producer", deviceType: 2, title: "Producer desk", protocolVersion: 4, audioCodecType: 27,
            opusAudioCodecParameters: opus, rtpAudioCodecPreset: 1, syncEnabled: true, syncResamplerType: 5,
            alwaysOneAbonent: false })
        const pcm = createTemporaryObject(paramsComponent, testCase, { pcmCodecType: 7, frameLengthMs: 10 })
        const emulator = createTemporaryObject(deviceComponent, testCase, {
            id: "kp412-soft-3", deviceType: 10, title: "Soft panel", protocolVersion: 4, isKp4xxDeviceEmulator: true,
            audioCodecType: 28, compressedPcmParams: pcm, useOwnRtpQueueParams: true, recvDelay: 40, recvDelayMax: 80,
            alwaysOneAbonent: false })
        const host = createTemporaryObject(audioHostComponent, testCase)
        verify(host)
        for (const area of [host.leftPage, host.rightPage]) {
            area.settingsCategory = "AudioShot"
            for (const box of area._boxes)
                box.expanded = box === area.audioBox
        }
        host.leftPage.device = desktop
        host.rightPage.device = emulator
        tryVerify(() => host.leftPage.audioBox.visible && host.rightPage.audioBox.visible)
        for (const area of [host.leftPage, host.rightPage]) {
            const audio = findChild(area, "deviceAudio")
            audio.encodingOpusExpanded = true
            audio.encodingPcmExpanded = true
            audio.synchroExpanded = true
        }
        waitForRendering(host)
        compare(_screenshots.take(testCase.Window.window, "properties-device-audio"), "")
    }

    function test_kp404Page() {
        shoot({ id: "kp404-fly-2", deviceType: 1, title: "Fly gallery gateway", alwaysOneAbonent: false,
                connectionState: 2, buildVersion: "4.04.2",
                boardInfo: "Board 1: microphone input, 2 channels\nBoard 2: line output, 4 channels\n"
                           + "Board 3: GPIO, 8 inputs, 8 outputs\nBoard 4: not fitted" },
              { id: "kp404-fly-2.3", title: "Fly rail mic", deviceType: 1, isKp4xx: false, isKp412Like: false,
                audioIoNum: 3, useOwnVoxThresholds: true },
              "properties-device-kp404")
    }

    // The page's own layout, with only the type box open.
    function shootPage(deviceValues, abonentValues, name) {
        const device = createTemporaryObject(deviceComponent, testCase, deviceValues)
        const abonent = createTemporaryObject(abonentComponent, testCase,
                                              Object.assign({ parentDeviceEntryPtr: 7 }, abonentValues))
        const objects = {}
        objects[7] = device
        fakeContext.manager.objects = objects
        const host = createTemporaryObject(pageHostComponent, testCase)
        verify(host)
        host.page.device = device
        host.page.abonent = abonent
        host.page.expandKp4xxSpecificProperties()
        tryVerify(() => host.page.specificBox.visible && host.page.specificBox.expanded)
        waitForRendering(host)
        compare(_screenshots.take(testCase.Window.window, name), "")
    }

    function test_kp432Page() {
        shootPage({ id: "KP432-05", deviceType: 15, title: "IFB commutator", connectionState: 2,
                    allowChannelWiseSpeakerGain: true },
                  { id: "KP432-05.01", title: "IFB commutator", deviceType: 15 },
                  "properties-kp432")
    }

    function test_trunkPage() {
        shootPage({ id: "TRUNK-12", deviceType: 19, title: "Trunk to OB van", alwaysOneAbonent: false,
                    trunkRole: 0, trunkOperationMode: 1, connectionState: 2 },
                  { id: "TRUNK-12.01", title: "OB van talkback", deviceType: 19, isKp4xx: false,
                    isKp412Like: false, linkedAbonentId: "OBVAN-3.01" },
                  "properties-trunk")
    }
}
