import QtQuick
import QtTest
import voder.gui
import "../../fakes"
import "../properties"

// The diagnostics page of a key panel mid-run, shot by `make screenshots` as
// diagnostics-light.png and diagnostics-dark.png: the speaker check passed, a microphone input
// measuring, the line output failed on its right side, the GPIO check part way.
TestCase {
    id: testCase
    name: "DiagnosticShots"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    FakeAppWindow { id: appWindow }
    // The devices tab's background, which the page is shown on.
    Rectangle {
        anchors.fill: parent
        color: Style.palette.window
    }
    FakeDiagnosticManager { id: manager }
    FakePropertiesContext { id: propertiesContext }
    FakeDiagnosticDevice { id: panel; deviceId: "KP-412-3"; connectionState: 2; diagnosticState: 1 }
    Component {
        id: pageComponent
        DiagnosticTabArea {
            width: testCase.width
            height: testCase.height
        }
    }

    // The application's palette, which the window of the program carries, for the shots.
    Binding {
        target: testCase.Window.window
        property: "palette"
        value: Style.palette
    }

    function initTestCase() {
        _context.set("_device_diagnostic_manager", manager)
        propertiesContext.publish(_context)
    }
    function cleanupTestCase() { _context.set("_device_diagnostic_manager", null) }

    function test_screenshots() {
        const T = DiagnosticEnums.ETestType
        const S = DiagnosticEnums.ETestState
        manager.openedWaveFiles = ["pink_noise.wav", "sweep_20_20k.wav", "voice_ru.wav"]
        manager.testTypes = { "KP-412-3": [T.Kp4xxSpeaker, T.Kp4xxIncludedMicrophone, T.Kp4xxMicrophoneInputXLR,
                                           T.Kp4xxHeadsetHeadphoneOutput, T.Kp4xxLineOutput, T.Kp4xxGpio] }
        manager.savedStates = { 0: S.Passed, 8: S.Error }
        const speaker = manager.getTestObject("KP-412-3", T.Kp4xxSpeaker)
        speaker.state = S.Passed
        speaker.description = "Play each file and listen to the panel's speaker"
        const microphone = manager.getTestObject("KP-412-3", T.Kp4xxIncludedMicrophone)
        microphone.description = "Speak into the panel's microphone and listen on the pre-installed abonent"
        microphone.outAbonentId = "3001"
        const xlr = manager.getTestObject("KP-412-3", T.Kp4xxMicrophoneInputXLR)
        xlr.state = S.InProgress
        xlr.description = "Feed 1 kHz at -12 dBFS into the XLR input"
        xlr.thdn = "0.0123456"
        xlr.thdnPassed = S.Passed
        xlr.dbfs = "-12.345"
        xlr.dbfsPassed = S.InProgress
        const headset = manager.getTestObject("KP-412-3", T.Kp4xxHeadsetHeadphoneOutput)
        headset.description = "Headset headphone output, left and right"
        const line = manager.getTestObject("KP-412-3", T.Kp4xxLineOutput)
        line.state = S.Error
        line.description = "Line output, left and right"
        line.leftAbonentId = "3011"
        line.rightAbonentId = "3012"
        line.thdnLeft = "0.0087"
        line.thdnPassedLeft = S.Passed
        line.dbfsLeft = "-11.9"
        line.dbfsPassedLeft = S.Passed
        line.thdnRight = "2.4301"
        line.thdnPassedRight = S.Error
        line.dbfsRight = "-31.2"
        line.dbfsPassedRight = S.Error
        line.networkErrorRight = true
        const gpio = manager.getTestObject("KP-412-3", T.Kp4xxGpio)
        gpio.state = S.InProgress
        gpio.description = "Outputs wired to inputs"
        gpio.gpioCheck = [{ gpioCheck: S.Passed }, { gpioCheck: S.Passed }, { gpioCheck: S.NotStarted }, { gpioCheck: S.NotStarted }]
        gpio.gpiValue = [{ gpiValue: true }, { gpiValue: false }, { gpiValue: true }, { gpiValue: false }]
        const page = createTemporaryObject(pageComponent, testCase, { device: panel })
        verify(page)
        compare(page.testsArea.rows.count, 6)
        waitForRendering(page)
        compare(_screenshots.take(testCase.Window.window, "diagnostics"), "")
    }
}
