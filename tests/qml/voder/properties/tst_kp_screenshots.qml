import QtQuick
import QtTest
import "../../fakes"

// The property page over a KP412 and over a KP404, shot by `make screenshots` as
// properties-device-kp4xx-<theme>.png and properties-device-kp404-<theme>.png; in a plain run
// the shots are only drawn.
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

    function test_kp404Page() {
        shoot({ id: "kp404-fly-2", deviceType: 1, title: "Fly gallery gateway", alwaysOneAbonent: false,
                connectionState: 2, buildVersion: "4.04.2",
                boardInfo: "Board 1: microphone input, 2 channels\nBoard 2: line output, 4 channels\n"
                           + "Board 3: GPIO, 8 inputs, 8 outputs\nBoard 4: not fitted" },
              { id: "kp404-fly-2.3", title: "Fly rail mic", deviceType: 1, isKp4xx: false, isKp412Like: false,
                audioIoNum: 3, useOwnVoxThresholds: true },
              "properties-device-kp404")
    }
}
