import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The face base: the readiness record of its canvases, the one start of monitoring, and the
// reset by its own device's start of management.
TestCase {
    id: testCase
    name: "BaseArea"

    Component { id: bridgeComponent; FakePanelBridge {} }
    Component { id: deviceComponent; FakeDevice { deviceId: "kp-7" } }
    Component {
        id: areaComponent
        TolCommonUi.BaseArea {}
    }

    function makeArea(screens, bridge) {
        const device = createTemporaryObject(deviceComponent, testCase)
        return createTemporaryObject(areaComponent, testCase,
                                     { deviceObj: device, bridgeObj: bridge, screenCount: screens })
    }

    function test_readiness_data() {
        return [
            { tag: "one screen, first true starts", screens: 1, reports: [[0, true]], starts: 1 },
            { tag: "one screen, false first", screens: 1, reports: [[0, false], [0, true]], starts: 1 },
            { tag: "reports after the start change nothing", screens: 1,
              reports: [[0, true], [0, false], [0, true]], starts: 1 },
            { tag: "a false report takes its screen out", screens: 2,
              reports: [[0, true], [0, false], [1, true]], starts: 0 },
            { tag: "and a later true puts it back", screens: 2,
              reports: [[0, true], [0, false], [1, true], [0, true]], starts: 1 },
            { tag: "ids outside the screens are ignored", screens: 2,
              reports: [[-1, true], [2, true], [0, true]], starts: 0 },
            { tag: "only exact true counts", screens: 1, reports: [[0, 1]], starts: 0 },
        ]
    }
    function test_readiness(data) {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const area = makeArea(data.screens, bridge)
        for (const report of data.reports)
            area.setCanvasAvailable(report[0], report[1])
        compare(bridge.startCalls, data.starts)
        compare(area.managed, data.starts === 1)
        if (data.starts === 1)
            compare(bridge.startedIds, ["kp-7"])
    }

    function test_managementStart_data() {
        return [
            { tag: "own device, true", id: "kp-7", enabled: true, resets: true },
            { tag: "own device, false", id: "kp-7", enabled: false, resets: true },
            { tag: "empty id", id: "", enabled: true, resets: false },
            { tag: "another device", id: "kp-8", enabled: true, resets: false },
        ]
    }
    // Canvases that stay ready never report again: the new start must not wait for them.
    function test_managementStart(data) {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const area = makeArea(2, bridge)
        area.setCanvasAvailable(0, true)
        area.setCanvasAvailable(1, true)
        compare(bridge.startCalls, 1)
        bridge.managementEnabled(data.id, data.enabled)
        compare(bridge.startCalls, data.resets ? 2 : 1)
        verify(area.managed)
    }

    function test_managementStartWaitsForCanvasesNotReady() {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const area = makeArea(2, bridge)
        area.setCanvasAvailable(0, true)
        area.setCanvasAvailable(1, true)
        area.setCanvasAvailable(1, false)  // while managed: recorded for the next start only
        bridge.managementEnabled("kp-7", true)
        verify(!area.managed)
        compare(bridge.startCalls, 1)
        area.setCanvasAvailable(1, true)
        compare(bridge.startCalls, 2)
    }

    function test_resetEmptiesTheRecord() {
        const bridge = createTemporaryObject(bridgeComponent, testCase)
        const area = makeArea(1, bridge)
        area.setCanvasAvailable(0, true)
        area.reset()
        verify(!area.managed)
        compare(area.availableScreens.length, 0)
        area.setCanvasAvailable(0, true)
        compare(bridge.startCalls, 2)
    }

    function test_withoutBridgeTheFaceStillBecomesManaged() {
        const area = makeArea(1, null)
        area.setCanvasAvailable(0, true)
        verify(area.managed)
    }

    function test_implicitWidth() {
        const area = makeArea(14, null)
        compare(area.implicitWidth, 1680)
        area.screenPanelWidth = 260
        area.screenCount = 5
        compare(area.implicitWidth, 650)
    }
}
