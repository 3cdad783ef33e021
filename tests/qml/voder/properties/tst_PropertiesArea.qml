import QtQuick
import QtTest
import voder.gui
import "../../fakes"
import "../aggregate" as Aggregate

// The properties area over the real selection and aggregates: which page each selection gets,
// what Apply and Reset call on it, automatic applying, the window's collapse command and the
// boxes' stored state.
TestCase {
    id: testCase
    name: "PropertiesArea"
    when: windowShown
    width: 600
    height: 800
    visible: true

    FakeAppWindow { id: appWindow }
    FakeDataManager { id: dataManager }
    Aggregate.FakeBridge { id: bridge }
    Aggregate.FakeIcomObjects { id: make }

    Component { id: connectionMaker; FakeIcomConnection { recorder: make } }
    Component { id: endMaker; FakeIcomAbonent { recorder: make } }
    Component { id: areaMaker; PropertiesArea { width: 500; height: 700 } }

    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_icom_data_manager", dataManager)
    }
    function init() {
        make.clearLog()
        bridge.dataLoaded = true
        appWindow.generalSettings.autoApplyChanges = false
        _context.clearSettings()
    }

    function connection(props) { return createTemporaryObject(connectionMaker, testCase, props || {}) }
    // An end linked both ways with its connection.
    function endOf(owner, props) {
        const end = createTemporaryObject(endMaker, testCase, Object.assign({ connection: owner, connectionId: owner.id }, props || {}))
        owner.ends = owner.ends.concat([end])
        return end
    }
    function areaWith(objects) {
        const area = createTemporaryObject(areaMaker, testCase)
        verify(area)
        area.objectSelection.selectedObjects = objects
        return area
    }
    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function test_pageChoice_data() {
        return [
            { tag: "nothing", objects: () => [], page: "empty", shown: "empty" },
            { tag: "a single connection", objects: () => [connection()], page: "connectionWithChannels",
              shown: "connectionWithChannels" },
            { tag: "an invalid connection", objects: () => [connection({ valid: false })], page: "empty", shown: "empty" },
            { tag: "a connection end", objects: () => [endOf(connection())], page: "connectionAndChannel",
              shown: "connectionAndChannel" },
            { tag: "a slot holding an end", objects: () => [make.slot({ selfEnd: endOf(connection()) })],
              page: "connectionAndChannel", shown: "connectionAndChannel" },
            { tag: "a selector slot holding an end", objects: () => [make.slotSelectorLayout({ selfEnd: endOf(connection()) })],
              page: "connectionAndChannel", shown: "connectionAndChannel" },
            { tag: "an empty slot", objects: () => [make.slot()], page: "empty", shown: "empty" },
            { tag: "another kind", objects: () => [make.make(Enums.EntryType.MatrixGroup)], page: "empty", shown: "empty" },
            { tag: "a device", objects: () => [make.device()], page: "deviceAbonent", shown: "deviceAbonent" },
            { tag: "devices", objects: () => [make.device({ deviceId: "d1" }), make.device({ deviceId: "d2" })],
              page: "devices", shown: "devices", header: "Multiple devices' properties" },
            { tag: "one-abonent devices", objects: () => [make.device({ alwaysOneAbonent: true, abonent: make.abonent() }),
                                                          make.device({ alwaysOneAbonent: true, abonent: make.abonent() })],
              page: "oneAbonentDevices", shown: "oneAbonentDevices" },
            { tag: "abonents", objects: () => [make.abonent(), make.abonent()], page: "abonents", shown: "abonents" },
            { tag: "ends of one connection", objects: () => { const c = connection(); return [endOf(c), endOf(c)] },
              page: "channels", shown: "channels", header: "Multiple channels' properties" },
            { tag: "connections", objects: () => [connection({ id: "c1" }), connection({ id: "c2" })], page: "connections",
              shown: "connections" },
            { tag: "a mix", objects: () => [make.device(), connection()], page: "empty", shown: "empty" }
        ]
    }
    function test_pageChoice(data) {
        const area = areaWith(data.objects())
        tryCompare(area, "pageKind", data.page)
        compare(area.currentPage, data.shown)
        compare(child(area, "emptyPage").visible, data.shown === "empty")
        compare(child(area, "propertiesHeader").visible, data.shown !== "empty")
        compare(child(area, "headerLabel").text, data.header || "")
        compare(area.modifiedByUser, false)
        verify(!child(area, "applyButton").enabled && !child(area, "resetButton").enabled)
    }

    // Hidden pages hold nothing; the current one follows the selection.
    function test_onlyTheCurrentPageHoldsObjects() {
        const owner = connection()
        const end = endOf(owner)
        const area = areaWith([owner])
        const withChannels = child(area, "connectionWithChannelsPage")
        const oneChannel = child(area, "connectionAndChannelPage")
        compare(withChannels.icomConnection, owner)
        compare(oneChannel.icomConnection, null)
        compare(oneChannel.icomAbonent, null)
        verify(withChannels.visible && !oneChannel.visible)
        area.objectSelection.selectedObjects = [end]
        compare(withChannels.icomConnection, null)
        compare(withChannels.icomAbonentAggrObject, null)
        compare(oneChannel.icomConnection, owner)
        compare(oneChannel.icomAbonent, end)
    }

    function test_applyAndReset_data() {
        return [
            { tag: "connection end, end edited", select: "end", edit: ["end"], modified: true,
              apply: [["applyConnectionAndAbonents", "connection"]], reset: [["reset", "end"]] },
            { tag: "connection end, both edited", select: "end", edit: ["connection", "end"], modified: true,
              apply: [["applyConnectionAndAbonents", "connection"]], reset: [["reset", "connection"], ["reset", "end"]] },
            { tag: "connection, connection edited", select: "connection", edit: ["connection"], modified: true,
              apply: [["applyConnectionAndAbonents", "connection"]], reset: [["reset", "connection"]] },
            { tag: "connection, only an end edited elsewhere", select: "connection", edit: ["end"], modified: false,
              apply: [["applyConnectionAndAbonents", "connection"]], reset: [["reset", "connection"]] },
            { tag: "another kind of object", select: "other", edit: ["other"], modified: true,
              apply: [["apply", "other", false]], reset: [["reset", "other"]] }
        ]
    }
    function test_applyAndReset(data) {
        const owner = connection()
        const objects = { connection: owner, end: endOf(owner), other: make.make(Enums.EntryType.MatrixGroup, { tag: "other" }) }
        const area = areaWith([objects[data.select]])
        for (const name of data.edit)
            objects[name].modified = true
        compare(area.modifiedByUser, data.modified)
        for (const [step, button] of [["apply", "applyButton"], ["reset", "resetButton"]]) {
            for (const name of data.edit)
                objects[name].modified = true
            make.clearLog()
            // The header takes its room once the layout has run.
            tryVerify(() => !area.headerRow.visible || area.scrollView.y >= area.headerRow.height)
            if (child(area, button).visible && child(area, button).enabled)
                mousePress(child(area, button))
            else
                area[step === "apply" ? "applyChanges" : "resetChanges"]()
            // What the channels' aggregate then does with its members is its own affair.
            compare(make.log.slice(0, data[step].length), data[step], step)
            if (child(area, button).visible)
                mouseRelease(child(area, button))
        }
    }

    function test_invalidatedObjectGivesTheEmptyPage() {
        const owner = connection()
        const area = areaWith([owner])
        owner.modified = true
        verify(area.modifiedByUser)
        owner.valid = false
        compare(area.currentPage, "empty")
        compare(area.modifiedByUser, false)
        make.clearLog()
        area.applyChanges()
        area.resetChanges()
        compare(make.log, [])
    }

    function test_autoApplyRunsOnceOneTurnLater() {
        appWindow.generalSettings.autoApplyChanges = true
        const owner = connection()
        const end = endOf(owner)
        const area = areaWith([end])
        end.modified = true
        owner.modified = true
        compare(make.log, [])
        tryCompare(make.log, "length", 1)
        compare(make.log, [["applyConnectionAndAbonents", "connection"]])
        compare(area.modifiedByUser, false)

        appWindow.generalSettings.autoApplyChanges = false
        end.modified = true
        verify(area.modifiedByUser)
        compare(make.log.length, 1)
    }

    function test_collapseCommandAndStoredBoxes() {
        _context.setStoredValue("Slot_Channel_Properties", "expandedSip", true)
        const owner = connection({ withSip: true })
        const area = areaWith([endOf(owner)])
        const page = child(area, "connectionAndChannelPage")
        compare([page.connectionBox.expanded, page.sipBox.expanded, page.channelBox.expanded], [false, true, false])
        appWindow.collapseExpandAllPropertiesAreas()
        compare([page.connectionBox.expanded, page.sipBox.expanded, page.channelBox.expanded], [true, true, true])
        appWindow.collapseExpandAllPropertiesAreas()
        compare([page.connectionBox.expanded, page.sipBox.expanded, page.channelBox.expanded], [false, false, false])
        tryVerify(() => _context.storedValue("Slot_Channel_Properties", "allExpanded") === false
                  || _context.storedValue("Slot_Channel_Properties", "allExpanded") === "false")
        // A box opened by its title is stored too.
        mouseClick(findChild(page.channelBox, "groupHeader"))
        verify(page.channelBox.expanded)
        tryVerify(() => String(_context.storedValue("Slot_Channel_Properties", "expandedChannel")) === "true")

        // The connection page's command leaves the phone book alone.
        area.objectSelection.selectedObjects = [owner]
        const withChannels = child(area, "connectionWithChannelsPage")
        withChannels.sipBox.expanded = true
        appWindow.collapseExpandAllPropertiesAreas()
        compare([withChannels.connectionBox.expanded, withChannels.sipBox.expanded, withChannels.channelsBox.expanded],
                [true, true, true])
        appWindow.collapseExpandAllPropertiesAreas()
        compare([withChannels.connectionBox.expanded, withChannels.sipBox.expanded, withChannels.channelsBox.expanded],
                [false, true, false])
        tryVerify(() => String(_context.storedValue("Intercom_Connection_And_Multi_Intercom_Abonent_Properties",
                                                    "connectionExpanded")) === "false")
    }

    function test_serviceConnectionIsReadOnlyOnlyOnTheOneChannelPage() {
        const owner = connection({ isServiceConnection: true })
        const end = endOf(owner)
        const area = areaWith([end])
        const page = child(area, "connectionAndChannelPage")
        verify(!child(page, "connectionEditor").enabled)
        verify(!child(page, "channelEditor").enabled)
        verify(page.connectionBox.visible && page.channelBox.visible)
        area.objectSelection.selectedObjects = [owner]
        verify(child(child(area, "connectionWithChannelsPage"), "connectionEditor").enabled)
    }
}
