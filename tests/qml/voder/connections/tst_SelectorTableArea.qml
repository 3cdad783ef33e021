import QtQuick
import QtTest
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The selector groups page over the real data manager and connections tree of the fixture's
// devices, with a recording REST client: the strip's groups, the members of the chosen one, row
// colours, the editors' items and exactly what each edit sends, drags and drops, the row menus,
// the fixed columns, and the page inside a half of the connections tab.
TestCase {
    id: testCase
    name: "SelectorTableArea"
    width: 1300
    height: 600
    visible: true
    when: windowShown

    ConnectionsAppWindow { id: appWindow }
    QtObject {
        id: bridge
        function isCurrentUserPermission(permission) { return true }
        function logError(text) {}
    }

    readonly property var manager: _operator.manager
    readonly property var modes: TolCommonUi.Enums.IntercomOperationMode
    readonly property int entryRole: Common.Enums.Role.EntryPtr // qmllint disable
    readonly property var roles: Common.Enums.Role // qmllint disable

    // Two intercom groups without subtype; a voder group, a multi-abonent group and an intercom
    // partner connection the strip leaves out.
    function member(id, role, mode) {
        return { AbonentId: id, Type: "Abonent", IoMode: "Io", ConnectionState: "Listen", Role: role, OperationMode: mode,
                 Slot: { SlotType: "Temporary", Slots: [] } }
    }
    function connection(id, name, type, commutation, subtype, members) {
        return { Id: id, Name: name, ConnectionType: type, CommutationType: commutation, SubtypeData: { Type: subtype },
                 CustomAttributeValues: {}, Abonents: members }
    }
    readonly property var groups: [
        connection("voder-1", "Voder group", "GroupConnection", "Voder", "None", [member("KP408-7.01", "Default", "ForcedListen")]),
        connection("sel-1", "Stage", "GroupConnection", "Intercom", "None", [
            member("KP408-7.01", "Default", "ForcedListen"),
            member("KP408-7.02", "Master", "Vox"),
            member("KP404-2.02", "ReplicationMaster", "ListenDialog"),
            member("KP416S-1.01", "Default", "ForcedDialog"),
            member("KP401-1.01", "Default", "ForcedOff"),
            member("DECT-1.01", "Default", "OffListenDialog")]),
        connection("multi-1", "Multi", "GroupConnection", "Intercom", "Multiabonent", [member("SIP-1.02", "Default", "ForcedOff")]),
        connection("partner-1", "Pair", "PartnerConnection", "Intercom", "None", [member("SIP-1.01", "", ""), member("KP404-2.01", "", "")]),
        connection("sel-2", "Hall", "GroupConnection", "Intercom", "None", [member("VIRT-1.01", "Default", "ForcedOff")])
    ]
    readonly property var gains: ({ "KP408-7.01": -3.5, "KP408-7.02": 15 })

    Component {
        id: areaComponent
        Common.SelectorTableArea { width: 1280; height: 500 }
    }
    Component {
        id: dragComponent
        Item {
            property var draggedObjects: []
            width: 10
            height: 10
            Drag.active: false
            Drag.source: this
            Drag.hotSpot.x: 5
            Drag.hotSpot.y: 5
        }
    }
    Component { id: settingsComponent; FakeSideSettings {} }
    Component {
        id: sideComponent
        Common.ConnectionsSideArea {
            width: 1280
            height: 560
            oppositeAreaType: 8
            toolbarMinHeight: 30
            oppositeSelectedObjects: []
        }
    }
    SignalSpy { id: createSpy; signalName: "createGroupRequested" }
    SignalSpy { id: deleteSpy; signalName: "deleteGroupRequested" }
    SignalSpy { id: disconnectSpy; signalName: "disconnectRequested" }

    function initTestCase() {
        _context.set("_icom_data_manager", manager)
        _context.set("_icom_conns_tree_model", _operator.connectionsTree)
        _context.set("_qml_bridge", bridge)
        manager.selectorAvailableColumns = [roles.TreeTitleOrId, roles.IcomSelfRole, roles.IcomSelfOperationMode,
                                            roles.IcomSelfConnectState, roles.Status, roles.AbonentInLevel,
                                            roles.AbonentInGain, roles.NoiseGate]
    }
    function init() {
        _operator.loadConnectionsWithGains(JSON.stringify(groups), gains)
        appWindow.connectCalls = []
        appWindow.deletedGroups = []
        appWindow.disconnectCalls = []
    }
    function cleanupTestCase() { _operator.load() }

    readonly property var titles: ({ "KP408-7.01": "Director", "KP408-7.02": "Camera 1", "KP404-2.02": "Line in",
                                     "KP416S-1.01": "Operator", "KP401-1.01": "Program out", "DECT-1.01": "Handset 1" })
    // The page with "Stage" (the second group by title) chosen.
    function makeArea() {
        const area = createTemporaryObject(areaComponent, testCase)
        verify(area)
        tryCompare(area.groupStrip, "count", 2)
        area.groupStrip.currentIndex = 1
        tryVerify(() => area.model.rowCount() === 6)
        // The first row is selected once the rows are in.
        tryVerify(() => area.objectSelectionForProperties.selectedObjects.length === 1)
        for (const spy of [createSpy, deleteSpy, disconnectSpy]) {
            spy.target = area
            spy.clear()
        }
        return area
    }
    function rowTitles(area) {
        const model = area.model
        const titles = []
        for (let row = 0; row < model.rowCount(); ++row)
            titles.push(String(model.data(model.index(row, columnOf(area, roles.TreeTitleOrId)))))
        return titles
    }
    function columnOf(area, role) {
        for (let column = 0; column < area.model.columnCount(); ++column) {
            if (area.model.getColumnRole(column) === role)
                return column
        }
        return -1
    }
    function cell(area, row, role) {
        const view = area.tableView.tableView
        const column = columnOf(area, role)
        TolCommonUi.TableViews.positionAtCell(view, column, row, TableView.Contain)
        return view.itemAtCell(Qt.point(column, row))
    }
    function editorIn(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = editorIn(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    function rowOf(area, abonentId) {
        return rowTitles(area).indexOf(titles[abonentId])
    }
    // As the user picks an item: it becomes current, then the combo box reports it.
    function choose(combo, text) {
        const index = combo.find(text)
        verify(index >= 0, text)
        combo.currentIndex = index
        combo.activated(index)
    }
    function comboTexts(combo) {
        const texts = []
        for (let i = 0; i < combo.count; ++i)
            texts.push(combo.textAt(i))
        return texts
    }

    function test_strip_lists_intercom_groups_and_the_table_their_members() {
        const area = createTemporaryObject(areaComponent, testCase)
        const strip = area.groupStrip
        tryCompare(strip, "count", 2)
        strip.forceLayout()
        // In the model's order (by title); the first becomes current.
        compare([strip.itemAtIndex(0).text, strip.itemAtIndex(1).text], ["Hall", "Stage"])
        compare(strip.currentIndex, 0)
        tryCompare(area.model, "count", 1)
        compare(rowTitles(area), ["Alias of director"])
        compare(area.currentGroupObject, manager.getIcomConnectionObjectById("sel-2"))
        compare(Array.from(area.objectSelectionForCheckConnect.selectedObjects), [area.currentGroupObject])

        // Another group replaces the rows and the connect end.
        mouseClick(strip.itemAtIndex(1))
        compare(strip.currentIndex, 1)
        tryCompare(area.model, "count", 6)
        compare(rowTitles(area).sort(), Object.values(titles).sort())
        verify(area.currentConnectionIndex.valid)
        const stage = manager.getIcomConnectionObjectById("sel-1")
        compare(area.currentGroupObject, stage)
        compare(Array.from(area.objectSelectionForCheckConnect.selectedObjects), [stage])
        verify(area.deleteButton.enabled)
        deleteSpy.target = area
        deleteSpy.clear()
        mouseClick(area.deleteButton)
        compare(deleteSpy.count, 1)
        compare(deleteSpy.signalArguments[0][0], stage)
        createSpy.target = area
        mouseClick(area.createButton)
        compare(createSpy.count, 1)
        compare(createSpy.signalArguments[0][0], true)
    }

    function test_no_group_leaves_everything_empty() {
        _operator.loadConnectionsWithGains(JSON.stringify([groups[0], groups[2], groups[3]]), gains)
        const area = createTemporaryObject(areaComponent, testCase)
        verify(area)
        compare(area.groupStrip.count, 0)
        verify(!area.currentConnectionIndex.valid)
        compare(area.model.rowCount(), 0)
        verify(!area.deleteButton.enabled)
        compare(Array.from(area.objectSelectionForCheckConnect.selectedObjects), [null])
        const dragged = manager.getObject(manager.getAbonentEntryPtrById("SIP-1.01"))
        area.dropObjects({ draggedObjects: [dragged] })
        compare(appWindow.connectCalls, [])
        // The group's arrival fills the strip and makes it current.
        _operator.loadConnectionsWithGains(JSON.stringify(groups), gains)
        tryCompare(area.groupStrip, "count", 2)
        tryVerify(() => area.model.rowCount() === 1)
        verify(area.deleteButton.enabled)
    }

    function test_row_background_by_mode_data() {
        return [
            { tag: "forced listen is green", id: "KP408-7.01", colour: "highlightBaseGreen" },
            { tag: "vox is red", id: "KP408-7.02", colour: "highlightBaseRed" },
            { tag: "listen dialog is red", id: "KP404-2.02", colour: "highlightBaseRed" },
            { tag: "forced dialog is red", id: "KP416S-1.01", colour: "highlightBaseRed" },
            { tag: "off is light", id: "KP401-1.01", colour: "light" },
            { tag: "another mode is light", id: "DECT-1.01", colour: "light" },
        ]
    }
    function test_row_background_by_mode(data) {
        const area = makeArea()
        const row = rowOf(area, data.id)
        verify(row >= 0)
        const view = area.tableView.tableView
        view.clearSelectionAndSetCurrentSelectedRow(row === 0 ? 1 : 0)
        const expected = data.colour === "light" ? Common.Style.palette.light : Common.Style[data.colour]
        for (const role of [roles.TreeTitleOrId, roles.IcomSelfRole, roles.AbonentInGain]) {
            const item = cell(area, row, role)
            verify(item, "cell of role " + role)
            tryCompare(item.background, "color", expected)
        }
        view.clearSelectionAndSetCurrentSelectedRow(row)
        tryCompare(cell(area, row, roles.IcomSelfOperationMode).background, "color", Common.Style.palette.highlight)
    }

    function test_combo_items_and_shown_values() {
        const area = makeArea()
        const row = rowOf(area, "KP408-7.02")
        const mode = editorIn(cell(area, row, roles.IcomSelfOperationMode), "modeCombo")
        compare(comboTexts(mode), ["Dialog", "Dialog (F)", "Listen (F)", "VOX", "Off"])
        compare(mode.currentText, "VOX")
        const role = editorIn(cell(area, row, roles.IcomSelfRole), "roleCombo")
        compare(comboTexts(role), ["Participant", "Master", "Replication Master"])
        compare(role.currentText, "Master")
        compare(editorIn(cell(area, row, roles.IcomSelfConnectState), "stateText").text, "Listen")
        // A mode outside the selector's shows no item.
        compare(editorIn(cell(area, rowOf(area, "DECT-1.01"), roles.IcomSelfOperationMode), "modeCombo").currentIndex, -1)
        // Gains: the whole part, within the box's range; nothing written for showing them.
        compare(editorIn(cell(area, rowOf(area, "KP408-7.01"), roles.AbonentInGain), "gainSpinBox").value, -3)
        compare(editorIn(cell(area, row, roles.AbonentInGain), "gainSpinBox").value, 12)
        const gate = cell(area, row, roles.NoiseGate)
        verify(editorIn(gate, "noiseGateCheckBox").checked)
        compare(editorIn(gate, "noiseGateSpinBox").value, -50)
        compare(_operator.calls(), [])
    }

    // Each edit as the user makes it: what goes out, and nothing when the value stays.
    function test_edits_send_at_once_data() {
        return [
            { tag: "same role", id: "KP408-7.02", role: "IcomSelfRole", editor: "roleCombo", choose: "Master", sent: null },
            { tag: "other role", id: "KP408-7.02", role: "IcomSelfRole", editor: "roleCombo", choose: "Participant",
              sent: ["ChangeTolIntercomConnections", "\"Role\":\"Default\""] },
            { tag: "same mode", id: "KP408-7.02", role: "IcomSelfOperationMode", editor: "modeCombo", choose: "VOX", sent: null },
            { tag: "other mode", id: "KP408-7.02", role: "IcomSelfOperationMode", editor: "modeCombo", choose: "Off",
              sent: ["ChangeTolIntercomConnections", "\"OperationMode\":\"ForcedOff\""] },
            { tag: "gain stepped up", id: "KP408-7.01", role: "AbonentInGain", editor: "gainSpinBox", step: 1,
              sent: ["ChangeAbonent", "\"InGain\":-2"] },
            { tag: "gain above the range stepped down", id: "KP408-7.02", role: "AbonentInGain", editor: "gainSpinBox", step: -1,
              sent: ["ChangeAbonent", "\"InGain\":11"] },
            { tag: "noise gate off", id: "KP408-7.02", role: "NoiseGate", editor: "noiseGateCheckBox", toggle: true,
              sent: ["ChangeAbonent", "\"Enabled\":false"] },
            { tag: "noise gate threshold", id: "KP408-7.02", role: "NoiseGate", editor: "noiseGateSpinBox", step: 1,
              sent: ["ChangeAbonent", "\"ThresholdDb\":-49"] },
        ]
    }
    function test_edits_send_at_once(data) {
        const area = makeArea()
        const editor = editorIn(cell(area, rowOf(area, data.id), roles[data.role]), data.editor)
        verify(editor)
        if (data.choose !== undefined) {
            choose(editor, data.choose)
        } else if (data.step !== undefined) {
            editor.forceActiveFocus()
            keyClick(data.step > 0 ? Qt.Key_Up : Qt.Key_Down)
        } else {
            mouseClick(editor)
        }
        const calls = _operator.calls()
        if (!data.sent) {
            compare(calls, [])
            return
        }
        compare(calls.length, 1, calls.join("\n"))
        verify(calls[0].startsWith(data.sent[0]), calls[0])
        verify(calls[0].indexOf(data.sent[1]) >= 0, calls[0])
    }

    function test_the_row_follows_the_server() {
        const area = makeArea()
        const row = rowOf(area, "KP408-7.02")
        const role = editorIn(cell(area, row, roles.IcomSelfRole), "roleCombo")
        choose(role, "Participant")
        compare(_operator.calls().length, 1)
        // Refused: the row keeps its value, the editor the user's choice.
        _operator.failLastRequest()
        compare(area.model.data(area.model.index(row, 0), roles.IcomSelfRole), TolCommonUi.Enums.IntercomRole.Master)
        compare(role.currentText, "Participant")
        // The server's notice of the change brings the value into the row.
        const changed = JSON.parse(JSON.stringify(groups[1]))
        changed.Abonents[1].Role = "ReplicationMaster"
        changed.Abonents[1].OperationMode = "ForcedListen"
        area.tableView.tableView.clearSelectionAndSetCurrentSelectedIndex(null)
        _operator.connectionChanged(JSON.stringify(changed))
        tryCompare(role, "currentText", "Replication Master")
        tryCompare(cell(area, row, roles.TreeTitleOrId).background, "color", Common.Style.highlightBaseGreen)
    }

    function test_drag_over_the_page_and_drop() {
        const area = makeArea()
        const drag = createTemporaryObject(dragComponent, testCase)
        const outsider = manager.getObject(manager.getAbonentEntryPtrById("SIP-1.01"))
        const stage = manager.getIcomConnectionObjectById("sel-1")
        const insider = manager.getObject(manager.getAbonentEntryPtrById("KP408-7.01"))
        verify(manager.canConnect([outsider.entryPtr], stage.entryPtr))
        verify(!manager.canConnect([insider.entryPtr], stage.entryPtr))
        // Hovering with what the group cannot take keeps the thin frame.
        drag.draggedObjects = [insider]
        drag.x = area.groupStrip.x + 20
        drag.y = area.groupStrip.y + 10
        drag.Drag.active = true
        tryVerify(() => area.dropArea.containsDrag)
        compare(area.tableFrame.border.width, 1)
        drag.Drag.cancel()
        drag.Drag.active = false
        for (const step of [{ dragged: [], width: 1 }, { dragged: [outsider], width: 2 }]) {
            drag.draggedObjects = step.dragged
            drag.x = area.groupStrip.x + 20
            drag.y = area.groupStrip.y + 10
            drag.Drag.active = true
            tryCompare(area.tableFrame.border, "width", step.width)
            // The table stays where it is while the frame widens.
            compare(area.tableView.x, 2)
            drag.Drag.drop()
            drag.Drag.active = false
            tryCompare(area.tableFrame.border, "width", 1)
        }
        // Only the drop with objects connects them, to the current group.
        compare(appWindow.connectCalls.length, 1)
        compare(appWindow.connectCalls[0].sources, [outsider])
        compare(appWindow.connectCalls[0].destination, stage)
        compare(appWindow.connectCalls[0].rearrange, false)
        compare(appWindow.connectCalls[0].copy, false)
    }

    function test_row_menus_data() {
        return [
            { tag: "unselected member", selected: [0], click: 2, menu: "memberMenu", disconnect: true },
            { tag: "the only selected member", selected: [2], click: 2, menu: "memberMenu", disconnect: true },
            { tag: "one of several selected", selected: [1, 2], click: 2, menu: "membersMenu", disconnect: false },
        ]
    }
    function test_row_menus(data) {
        // Members that differ give their menus no value to check, and no warning.
        failOnWarning(/Unable to assign/)
        const area = makeArea()
        const view = area.tableView.tableView
        view.clearSelectionAndSetCurrentSelectedRow(data.selected[0])
        for (const row of data.selected.slice(1))
            view.toggleSelectionAndSetCurrentRow(row)
        const expected = data.selected.map(row => manager.getObject(area.model.data(area.model.index(row, 0), entryRole)))
        tryVerify(() => JSON.stringify(area.objectSelectionForProperties.selectedObjects.map(o => o.abonentId))
                        === JSON.stringify(expected.map(o => o.abonentId)))
        const target = cell(area, data.click, roles.TreeTitleOrId)
        mouseClick(target, 5, 5, Qt.RightButton)
        const menu = data.menu === "memberMenu" ? area.memberMenu : area.membersMenu
        const other = menu === area.memberMenu ? area.membersMenu : area.memberMenu
        tryCompare(menu, "opened", true)
        verify(!other.opened)
        // Neither selection nor current row moved.
        compare(Array.from(area.objectSelectionForProperties.selectedObjects), expected)
        const member = manager.getObject(area.model.data(area.model.index(data.click, 0), entryRole))
        if (data.menu === "memberMenu")
            compare(menu.icomAbonentObject, member)
        const item = editorIn(menu.contentItem, "disconnectItem")
        compare(!!item, data.disconnect)
        if (item) {
            item.triggered()
            compare(disconnectSpy.count, 1)
        }
        menu.close()
        tryCompare(menu, "opened", false)
    }

    function test_member_without_abonent_gets_intercom_entries_only() {
        const area = makeArea()
        const member = manager.getObject(area.model.data(area.model.index(0, 0), entryRole))
        const stub = { type: member.type, valid: true, allowedOperationModes: [], allowedConnectionStates: [], tapMode: 0, role: 0,
                       connectionType: member.connectionType, connectionSubtype: member.connectionSubtype,
                       getSelfAbonentObject: () => null }
        area.memberMenu.icomAbonentObject = stub
        verify(area.memberMenu.count > 0)
        verify(!editorIn(area.memberMenu.contentItem, "disconnectItem"))
        area.memberMenu.icomAbonentObject = null
    }

    function test_default_columns() {
        const area = makeArea()
        // The columns the user chose for selector tables, and they follow his choice.
        const shown = () => { const roles = []
                              for (let column = 0; column < area.model.columnCount(); ++column)
                                  roles.push(area.model.getColumnRole(column))
                              return roles.sort((a, b) => a - b) }
        const chosen = Array.from(manager.selectorAvailableColumns).sort((a, b) => a - b)
        compare(shown(), chosen)
        manager.selectorAvailableColumns = [roles.TreeTitleOrId, roles.TreeId]
        tryVerify(() => JSON.stringify(shown()) === JSON.stringify([roles.TreeTitleOrId, roles.TreeId].sort((a, b) => a - b)))
        manager.selectorAvailableColumns = chosen
        tryVerify(() => JSON.stringify(shown()) === JSON.stringify(chosen))
        compare(Array.from(area.getDefaultColumnsOrder()), [roles.TreeId, roles.TreeTitleOrId, roles.IcomSelfRole,
                roles.IcomSelfOperationMode, roles.IcomSelfConnectState, roles.AbonentInLevel, roles.AbonentInGain,
                roles.NoiseGate, roles.Status])
        const widths = area.getDefaultColumnWidths()
        const expected = [[roles.IcomSelfOperationMode, 170], [roles.IcomSelfRole, 190], [roles.IcomSelfConnectState, 170],
                          [roles.AbonentInLevel, 220], [roles.AbonentInGain, 65], [roles.NoiseGate, 100], [roles.Status, 210]]
        for (const [role, width] of expected)
            compare(widths[role], width, "role " + role)
        const header = area.tableView.tableHeader
        for (const role of [roles.Status, roles.AbonentInGain, roles.AbonentInLevel]) {
            verify(header.resizeDisabledRoles.indexOf(role) >= 0)
            verify(header.sortDisabledRoles.indexOf(role) >= 0)
        }
        // Without widths set by hand the fixed columns keep theirs.
        tryVerify(() => area.tableView.columnWidths[roles.Status] === 210)
        compare(area.tableView.columnWidths[roles.AbonentInGain], 65)
        compare(area.tableView.columnWidths[roles.AbonentInLevel], 220)
    }

    function test_page_in_a_half_data() {
        return [
            { tag: "nothing stored", order: [], widths: {} },
            { tag: "stored order and widths", order: [String(roles.Status), String(roles.TreeTitleOrId)],
              widths: { [roles.TreeTitleOrId]: 333 } },
        ]
    }
    function test_page_in_a_half(data) {
        const settings = createTemporaryObject(settingsComponent, testCase, {
            showAbonentsTab: false, showPropertiesTab: false, showSelectorTab: true, currentTabIndex: 3,
            storedSelectorColumnsOrder: data.order, storedSelectorManualColumnWidths: data.widths })
        const side = createTemporaryObject(sideComponent, testCase, { settings: settings })
        verify(side)
        tryCompare(side, "currentAreaType", 3)
        const page = side.currentPage
        tryVerify(() => page.groupStrip.count === 2)
        tryVerify(() => side.objectSelection === page.objectSelectionForProperties)
        compare(side.objectSelectionForCheckConnect, page.objectSelectionForCheckConnect)
        const order = data.order.length > 0 ? data.order.map(Number) : Array.from(page.getDefaultColumnsOrder())
        compare(Array.from(page.model.columnsOrder).slice(0, order.length), order)
        const widths = page.tableView.tableHeader.manualColumnWidths
        if (data.order.length > 0)
            compare(widths, data.widths)
        else
            compare(widths[roles.Status], 210)
        // The page's requests reach the half and the window.
        page.deleteGroupRequested(page.currentGroupObject)
        compare(appWindow.deletedGroups, [[page.currentGroupObject]])
        createSpy.target = side
        createSpy.clear()
        page.createGroupRequested(true)
        compare(createSpy.count, 1)
        compare(createSpy.signalArguments[0][0], true)
        tryVerify(() => page.objectSelectionForProperties.selectedObjects.length === 1)
        tryVerify(() => side.objectSelection.selectedObjects.length === 1)
        disconnectSpy.target = side
        disconnectSpy.clear()
        page.disconnectRequested()
        compare(disconnectSpy.count, 1)
        compare(Array.from(disconnectSpy.signalArguments[0][0]), Array.from(page.objectSelectionForProperties.selectedObjects))
        compare(disconnectSpy.signalArguments[0][0].length, 1)
        // What the half leaves behind reads back.
        page.tableView.tableHeader.manualColumnWidths = { [roles.TreeTitleOrId]: 250 }
        side.destroy()
        tryVerify(() => settings.storedSelectorManualColumnWidths[roles.TreeTitleOrId] === 250)
        verify(settings.storedSelectorColumnsOrder.length > 0)
    }

    function test_screenshots() {
        const area = makeArea()
        // As a half shows it: the table's default widths in place of widths set by hand.
        area.tableView.tableHeader.manualColumnWidths = area.getDefaultColumnWidths()
        area.tableView.tableView.clearSelectionAndSetCurrentSelectedRow(4)
        area.tableView.tableView.forceActiveFocus()
        // The strip's bar, shown while the strip was laid out, fades once its groups fit.
        tryCompare(area.groupStripBar.contentItem, "opacity", 0)
        waitForRendering(area)
        compare(_screenshots.take(testCase.Window.window, "connections-selector"), "")
    }
}
