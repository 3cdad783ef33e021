import QtQuick
import QtTest
import voder.gui as Common

// A half of the connections tab and the tab over the fixture's device tree: tabs by setting and
// permission, the stored table settings read and written back, the properties page showing the
// other half's selection after its edits are settled, the sources and destination of Connect,
// and leaving the tab with unsaved edits.
TestCase {
    id: testCase
    name: "ConnectionsSideArea"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    ConnectionsAppWindow { id: appWindow }
    FakeTreeDataManager { id: dataManager }
    QtObject {
        id: bridge
        property var denied: []
        property var errors: []
        function isCurrentUserPermission(permission) { return denied.indexOf(permission) < 0 }
        function logError(text) { errors = errors.concat([text]) }
    }

    readonly property int titleRole: Common.Enums.Role.TreeTitleOrId // qmllint disable
    readonly property int deviceTitleRole: Common.Enums.Role.DeviceTitle // qmllint disable
    readonly property int entryRole: Common.Enums.Role.EntryPtr // qmllint disable
    readonly property int typeRole: Common.Enums.Role.Type // qmllint disable
    readonly property int abonentIdRole: Common.Enums.Role.AbonentId // qmllint disable
    readonly property int abonentType: Common.Enums.EntryType.Abonent // qmllint disable
    readonly property int slotType: Common.Enums.EntryType.Slot // qmllint disable

    Component { id: settingsComponent; FakeSideSettings {} }
    Component {
        id: sideComponent
        Common.ConnectionsSideArea {
            width: 600
            height: 600
            oppositeAreaType: 8
            toolbarMinHeight: 30
            oppositeSelectedObjects: []
            propertiesAreaSource: Qt.resolvedUrl("FakePropertiesArea.qml")
        }
    }
    Component {
        id: tabComponent
        Common.ConnectionsTabArea { width: 1200; height: 650; isCurrent: true }
    }
    Component { id: objectComponent; FakeMenuObject {} }
    Component { id: selectionComponent; QtObject { property var selectedObjects: [] } }

    function initTestCase() {
        _context.set("_icom_data_manager", dataManager)
        _context.set("_qml_bridge", bridge)
        dataManager.fill(_dev_abo_slot_tree_model, entryRole, typeRole, abonentIdRole, _dev_abo_slot_tree_model.index(-1, -1), 0)
    }
    function init() {
        bridge.denied = []
        bridge.errors = []
        appWindow.generalSettings.autoApplyChanges = false
    }

    function makeSide(settingsProps) {
        const settings = createTemporaryObject(settingsComponent, testCase, settingsProps || {})
        const side = createTemporaryObject(sideComponent, testCase, { settings: settings })
        verify(side)
        return side
    }
    function visibleTabs(side) {
        const shown = []
        for (let i = 0; i < side.tabBar.count; ++i) {
            if (side.tabBar.itemAt(i).visible)
                shown.push(side.tabBar.itemAt(i).text)
        }
        return shown
    }

    function test_tabs_by_setting_and_permission_data() {
        return [
            { tag: "defaults", denied: [], settings: {}, tabs: ["Abonents", "Groups", "Properties"], area: 0 },
            { tag: "no abonents permission", denied: ["ConnectionsAbonents"], settings: {}, tabs: ["Groups", "Properties"], area: 1 },
            { tag: "abonents hidden", denied: [], settings: { showAbonentsTab: false }, tabs: ["Groups", "Properties"], area: 1 },
            { tag: "no groups permission", denied: ["ConnectionsGroups"], settings: { currentTabIndex: 1 }, tabs: ["Abonents", "Properties"],
              area: 0 },
            { tag: "group and selector pages shown", denied: [], settings: { showAutogroupsTab: true, showSelectorDevicesTab: true, currentTabIndex: 4 },
              tabs: ["Abonents", "Groups", "Autogroups", "Selector devices", "Properties"], area: 4 },
            { tag: "selector devices not permitted", denied: ["ConnectionsSelectorDevices"],
              settings: { showSelectorDevicesTab: true, currentTabIndex: 4 }, tabs: ["Abonents", "Groups", "Properties"], area: 0 },
            { tag: "properties stored current", denied: [], settings: { currentTabIndex: 7 }, tabs: ["Abonents", "Groups", "Properties"], area: 7 },
            { tag: "stored index of no tab", denied: [], settings: { currentTabIndex: 5 }, tabs: ["Abonents", "Groups", "Properties"], area: 0 },
            { tag: "nothing available", denied: ["ConnectionsAbonents", "ConnectionsGroups", "ConnectionsProperties"], settings: {}, tabs: [],
              area: 8 },
        ]
    }
    function test_tabs_by_setting_and_permission(data) {
        bridge.denied = data.denied
        const side = makeSide(data.settings)
        tryCompare(side, "currentAreaType", data.area)
        compare(visibleTabs(side), data.tabs)
        compare(side.abonentsTabSelected, data.area === 0)
        if (data.area === 0)
            tryVerify(() => side.objectSelection === side.abonentsView.objectSelection)
        else if (data.area !== 7 && data.area !== 8)
            tryVerify(() => !!side.currentTable() && side.objectSelection === side.currentTable().objectSelection)
        else
            tryCompare(side, "objectSelection", null)
        // A tab that goes away leaves the half on the first one still there.
        if (data.area === 7 && data.tabs.indexOf("Abonents") >= 0) {
            side.settings.showPropertiesTab = false
            tryCompare(side, "currentAreaType", 0)
        }
    }

    function test_table_settings_round_trip_data() {
        return [
            { tag: "unknown names dropped, title added", stored: [String(deviceTitleRole), "NoSuchRole"], shown: [titleRole, deviceTitleRole] },
            { tag: "nothing stored gives the defaults", stored: [], shown: null },
            { tag: "only unknown names give the defaults", stored: ["NoSuchRole"], shown: null },
        ]
    }
    function test_table_settings_round_trip(data) {
        const side = makeSide({ storedAbonentsColumnRoles: data.stored, abonentsFilter: "KP4", channelSlotsFilter: 2,
                                expandedAllAbonents: true })
        tryVerify(() => side.abonentsModel !== null)
        const model = side.abonentsModel
        const expected = data.shown ? data.shown : Array.from(side._defaultAbonentsColumns)
        compare(Array.from(model.columnsFilter), expected.sort((a, b) => a - b))
        compare(model.filterText, "KP4")
        compare(model.channelSlotsFilter, 2)
        verify(side.abonentsPage.expandedAll)
        // What the half leaves behind is what it shows.
        side.abonentsPage.filterText = "DECT"
        side.abonentsPage.collapseExpandAll()
        const settings = side.settings
        settings.currentTabIndex = -3
        side.destroy()
        tryVerify(() => settings.currentTabIndex !== -3)
        compare(settings.currentTabIndex, 0)
        compare(settings.abonentsFilter, "DECT")
        compare(settings.expandedAllAbonents, false)
        compare(Array.from(settings.storedAbonentsColumnRoles), expected.map(role => String(role)))
    }

    function test_first_start_writes_the_defaults() {
        const side = makeSide({ initialized: false })
        compare(side.settings.resets, 1)
        verify(side.settings.initialized)
    }

    function test_properties_page_shows_the_other_selection_data() {
        return [
            { tag: "no edits", modified: false, autoApply: false, answer: "", applied: 0, reset: 0 },
            { tag: "edits applied by the setting", modified: true, autoApply: true, answer: "", applied: 1, reset: 0 },
            { tag: "edits, Ok applies", modified: true, autoApply: false, answer: "accept", applied: 1, reset: 0 },
            { tag: "edits, Cancel drops", modified: true, autoApply: false, answer: "reject", applied: 0, reset: 1 },
        ]
    }
    function test_properties_page_shows_the_other_selection(data) {
        appWindow.generalSettings.autoApplyChanges = data.autoApply
        const side = makeSide()
        tryVerify(() => side.propertiesPage !== null)
        const page = side.propertiesPage
        page.modifiedByUser = data.modified
        verify(side.hasUnsavedChanges === data.modified)
        const objects = [createTemporaryObject(objectComponent, testCase)]
        side.oppositeSelectedObjects = objects
        if (data.answer !== "") {
            tryVerify(() => side.unsavedDialog.opened)
            compare(page.objectSelection.selectedObjects, [])
            if (data.answer === "accept")
                side.unsavedDialog.accept()
            else
                side.unsavedDialog.reject()
        }
        tryCompare(page.objectSelection, "selectedObjects", objects)
        compare(page.applied, data.applied)
        compare(page.reset, data.reset)
    }

    // Connect's sources and destination over fake selections of each half.
    function test_sources_and_destination_data() {
        return [
            { tag: "one left, three right", left: ["a"], right: ["b", "c", "d"], sources: ["b", "c", "d"], destination: "a" },
            { tag: "three left, one right", left: ["b", "c", "d"], right: ["a"], sources: ["b", "c", "d"], destination: "a" },
            { tag: "neither single", left: ["a", "b"], right: ["c", "d"], sources: null },
            { tag: "one side empty", left: ["a"], right: [], sources: null },
            { tag: "multiabonent and two", left: ["M"], right: ["b", "c"], sources: null },
            { tag: "multiabonent left, abonent right", left: ["M"], right: ["b"], sources: ["M"], destination: "b" },
            { tag: "abonent left, multiabonent right", left: ["a"], right: ["M"], sources: ["M"], destination: "a" },
            { tag: "two multiabonents", left: ["M"], right: ["N"], sources: null },
            { tag: "two abonents", left: ["a"], right: ["b"], sources: ["b"], destination: "a" },
            { tag: "left slot in a connection", left: ["s"], right: ["t"], sources: ["s"], destination: "t" },
            { tag: "right slot in a connection", left: ["t"], right: ["s"], sources: ["s"], destination: "t" },
            { tag: "an object without entry", left: ["a"], right: ["z"], sources: null },
        ]
    }
    function test_sources_and_destination(data) {
        const tab = createTemporaryObject(tabComponent, testCase)
        verify(tab)
        const member = createTemporaryObject(objectComponent, testCase)
        const objects = {}
        const make = (name, props) => {
            const obj = createTemporaryObject(objectComponent, testCase, props)
            obj.title = name
            objects[name] = obj
        }
        make("a", { type: abonentType })
        make("b", { type: abonentType })
        make("c", { type: abonentType })
        make("d", { type: abonentType })
        make("M", { type: 7 })
        make("N", { type: 7 })
        make("s", { type: slotType, selfMember: member })
        make("t", { type: slotType })
        make("z", { type: abonentType })
        for (const name in objects)
            objects[name].entryPtr = name === "z" ? 0 : name.charCodeAt(0)
        objects["M"].multiAbo = true
        objects["N"].multiAbo = true
        const left = createTemporaryObject(selectionComponent, testCase, { selectedObjects: data.left.map(name => objects[name]) })
        const right = createTemporaryObject(selectionComponent, testCase, { selectedObjects: data.right.map(name => objects[name]) })
        const resolved = tab.resolveSourcesAndDestinationFromSelections(left, right)
        if (data.sources === null) {
            compare(resolved, null)
            return
        }
        compare(resolved.sources.map(obj => obj.title), data.sources)
        compare(resolved.destination.title, data.destination)
    }

    // Each half holding edits asks in turn, the left one first; Escape stops leaving the tab.
    function test_leaving_with_unsaved_edits_data() {
        return [
            { tag: "none", left: false, right: false, answers: [], applied: [0, 0], resets: [0, 0], called: 1 },
            { tag: "left only, cancel", left: true, right: false, answers: [[0, "cancel"]], applied: [0, 0], resets: [1, 0], called: 1 },
            { tag: "right only, ok", left: false, right: true, answers: [[1, "ok"]], applied: [0, 1], resets: [0, 0], called: 1 },
            { tag: "both, ok then cancel", left: true, right: true, answers: [[0, "ok"], [1, "cancel"]], applied: [1, 0], resets: [0, 1], called: 1 },
            { tag: "both, cancel then ok", left: true, right: true, answers: [[0, "cancel"], [1, "ok"]], applied: [0, 1], resets: [1, 0], called: 1 },
            { tag: "both, escape on the left", left: true, right: true, answers: [[0, "escape"]], applied: [0, 0], resets: [0, 0], called: 0 },
            { tag: "both, escape on the right", left: true, right: true, answers: [[0, "ok"], [1, "escape"]], applied: [1, 0], resets: [0, 0], called: 0 },
        ]
    }
    function test_leaving_with_unsaved_edits(data) {
        const tab = createTemporaryObject(tabComponent, testCase)
        const halves = [tab.leftArea, tab.rightArea]
        for (const half of halves) {
            half.propertiesAreaSource = Qt.resolvedUrl("FakePropertiesArea.qml")
            tryVerify(() => half.propertiesPage !== null)
        }
        halves[0].propertiesPage.modifiedByUser = data.left
        halves[1].propertiesPage.modifiedByUser = data.right
        let called = 0
        tab.resolveUnsavedChangesAndThen(() => ++called)
        for (const [side, answer] of data.answers) {
            const dialog = halves[side].unsavedDialog
            tryVerify(() => dialog.opened)
            verify(!halves[1 - side].unsavedDialog.visible)
            compare(called, 0)
            if (answer === "ok")
                dialog.accept()
            else if (answer === "cancel")
                dialog.reject()
            else
                dialog.close()
            tryVerify(() => !dialog.visible)
        }
        compare(called, data.called)
        compare(halves.map(half => half.propertiesPage.applied), data.applied)
        compare(halves.map(half => half.propertiesPage.reset), data.resets)
        compare(bridge.errors, [])
        // An abandoned leave is not run by a later one.
        if (data.called === 0) {
            for (const half of halves)
                half.propertiesPage.modifiedByUser = false
            tab.resolveUnsavedChangesAndThen(() => {})
            compare(called, 0)
        }
    }

    // The tab over the fixture's devices, the left tree expanded with a selection, light and dark.
    function test_screenshots() {
        // The fixture's tree offers the title and device columns.
        for (const settings of [appWindow.connectionsLeftAreaSettings, appWindow.connectionsRightAreaSettings]) {
            settings.storedAbonentsColumnRoles = [String(titleRole), String(deviceTitleRole)]
            settings.storedAbonentsManualColumnWidths = { [titleRole]: 320, [deviceTitleRole]: 160 }
        }
        appWindow.connectionsLeftAreaSettings.expandedAllAbonents = true
        const tab = createTemporaryObject(tabComponent, testCase, { width: testCase.width, height: testCase.height })
        tryVerify(() => !!tab.leftArea.abonentsView && tab.leftArea.abonentsView.treeView.rows > 10)
        tryVerify(() => !!tab.rightArea.abonentsView && tab.rightArea.abonentsView.treeView.rows > 0)
        const tree = tab.leftArea.abonentsView
        tree.treeView.forceActiveFocus()
        tree.selectRows(1, 2)
        tree.publishSelection()
        waitForRendering(tab)
        compare(_screenshots.take(testCase.Window.window, "connections-tab"), "")
        appWindow.connectionsLeftAreaSettings.expandedAllAbonents = false
        for (const settings of [appWindow.connectionsLeftAreaSettings, appWindow.connectionsRightAreaSettings]) {
            settings.storedAbonentsColumnRoles = []
            settings.storedAbonentsManualColumnWidths = {}
        }
    }
}
