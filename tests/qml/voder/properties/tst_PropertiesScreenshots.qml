import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// Two properties areas over demo-like objects, shot by `make screenshots`: a group with its
// channels and the page of one of its channels with the phone book (properties-connection), then
// the phone book with a highlighted row (properties-sip-numbers), light and dark; in a plain run
// the shots are only drawn.
TestCase {
    id: testCase
    name: "PropertiesScreenshots"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakeDataManager { id: dataManager }
    QtObject {
        id: calls
        function note(entry) { void entry }
    }
    Component { id: listMaker; FakeSipNumbersObject {} }
    Component { id: connectionMaker; FakeIcomConnection { recorder: calls } }
    Component { id: endMaker; FakeIcomAbonent { recorder: calls } }
    Component { id: slotMaker; QtObject { property bool valid: true; property bool isKp412Like: true; property int slotType: 0 } }

    Rectangle {
        anchors.fill: parent
        color: Style.palette.window
        palette: Style.palette
        PropertiesArea { id: left; x: 20; y: 20; width: 500; height: 860 }
        PropertiesArea { id: right; x: 560; y: 20; width: 500; height: 860 }
    }

    function test_screenshots() {
        _context.set("_icom_data_manager", dataManager)
        const connection = createTemporaryObject(connectionMaker, testCase, {
            id: "conn-0007", name: "Studio A talkback", description: "Morning show", telHybrid: true, withSip: true,
            isIfbDestination: true })
        connection.sipNumbersObj = createTemporaryObject(listMaker, testCase, {
            owner: connection, sipValues: [{ value: "+49301234567", defaultNumber: true }, { value: "*21#", defaultNumber: false },
                                           { value: "4410", defaultNumber: false }, { value: "+4940555", defaultNumber: false }] })
        const end = createTemporaryObject(endMaker, testCase, {
            connection: connection, abonentId: "KP412-Studio-A", slotName: "Director", inGain: "3.5", outGain: "-6.0",
            slotObj: createTemporaryObject(slotMaker, testCase),
            rightMenuValues: [{ displayText: "Telephone book", value: 1, checkedAbility: true },
                              { displayText: "On air", value: 2, checkedAbility: false }] })
        connection.ends = [end]
        dataManager.menuDeviceTypes = [end.deviceType]

        left.objectSelection.selectedObjects = [connection]
        right.objectSelection.selectedObjects = [end]
        const group = findChild(left, "connectionWithChannelsPage")
        const channel = findChild(right, "connectionAndChannelPage")
        group.connectionBox.expanded = true
        channel.connectionBox.expanded = false
        channel.sipBox.expanded = true
        channel.channelBox.expanded = true
        end.modified = true
        tryVerify(() => channel.channelBox.y >= channel.sipBox.y + channel.sipBox.height && right.applyButton.enabled
                  && right.scrollView.y >= right.headerRow.height)
        waitForRendering(right)
        compare(_screenshots.take(testCase.Window.window, "properties-connection"), "")

        findChild(channel, "phoneBook").selectedIndex = 1
        channel.channelBox.expanded = false
        tryVerify(() => right.scrollView.contentHeight < 300)
        waitForRendering(right)
        compare(_screenshots.take(testCase.Window.window, "properties-sip-numbers"), "")
    }
}
