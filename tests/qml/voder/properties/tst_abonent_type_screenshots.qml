import QtQuick
import QtTest
import voder.gui
import "../../fakes"
import "PageSearch.js" as Search

// The property page of an abonent alone, as the connections tab shows it, with its type box
// open: shot by `make screenshots` as properties-sip-<theme>.png, properties-dect-<theme>.png and
// properties-abonent-kp404-<theme>.png; in a plain run the shots are only drawn.
TestCase {
    id: testCase
    name: "AbonentTypeShots"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakePropertiesContext { id: fakeContext }
    Component { id: deviceComponent; FakeKindDevice {} }
    Component { id: abonentComponent; FakeKindAbonent {} }
    Component {
        id: hostComponent
        Rectangle {
            id: host
            required property var abonent
            property alias area: shotArea
            anchors.fill: parent
            color: Style.palette.window
            palette: Style.palette
            DeviceAndAbonentPropertiesArea {
                id: shotArea
                x: Style.defaultMargin
                y: Style.defaultMargin
                width: 640
                abonent: host.abonent
            }
        }
    }

    function initTestCase() { fakeContext.publish(_context) }

    function shoot(abonentValues, deviceValues, name, prepare) {
        if (deviceValues) {
            const objects = {}
            objects[7] = createTemporaryObject(deviceComponent, testCase, deviceValues)
            fakeContext.manager.objects = objects
        }
        const abonent = createTemporaryObject(abonentComponent, testCase,
                                              Object.assign({ isKp4xx: false, isKp412Like: false, parentDeviceEntryPtr: 7 },
                                                            abonentValues))
        if (prepare)
            prepare(abonent)
        const host = createTemporaryObject(hostComponent, testCase, { abonent: abonent })
        verify(host)
        host.area.expandKp4xxSpecificProperties()
        for (const name of ["proxiesBox", "assistantNumbersBox", "dialingBox"]) {
            const box = Search.byName(host.area.specificBox, name)
            if (box)
                box.expanded = true
        }
        waitForRendering(host)
        compare(_screenshots.take(testCase.Window.window, name), "")
        return abonent
    }

    function test_sipPage() {
        shoot({ id: "SIP-1.01", title: "Front desk line", deviceType: 18, transportKey: "t1",
                                userName: "frontdesk", login: "front desk", domain: "pbx.example.org", sipStatus: 3,
                                hasConnections: true },
                              { deviceType: 18, sipTransportInfo: [{ number: "t1", string: "udp 0.0.0.0:5060" }] },
                              "properties-sip", abonent => {
                                  abonent.sipProxiesObj.sipValues = [{ value: "sip:pbx.example.org:5060" },
                                                                     { value: "sip:backup.example.org" }]
                                  abonent.sipNumbersObj.sipValues = [{ value: "+4930123456", defaultNumber: true },
                                                                     { value: "200#", defaultNumber: false }]
                              })
    }

    function test_dectPage() {
        shoot({ id: "DECT-1.04", title: "Handset 4", deviceType: 22, dectUnitId: "IPEI 0077 1234567",
                connectedDeviceId: "KP412-01", connectedDeviceChannelId: "KP412-01.02", dectAbonentType: 1,
                dectUnitType: 1, connectionState: 2, isolatedChannelModeEnabled: true },
              null, "properties-dect")
    }

    function test_lineBoardPage() {
        shoot({ id: "kp404-fly-2.3", title: "Fly rail mic", deviceType: 1, isGatewayDevice: true, boardType: 6,
                gain: 40, gainAdjustingMode: 1, phantomPower: true },
              null, "properties-abonent-kp404")
    }
}
