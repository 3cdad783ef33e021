import QtQuick
import QtTest
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi
import "../menus"

// The layout grid in operator use over the real grid model and data manager fed the demo's lists
// ("Evening show": KP412-01.01 on key 4, KP408-02.01, DECT-09.01, DECT-09.02 in the first row,
// DECT-09.03 below), the server's connection notices played by the test and the REST client
// recording what is sent: the button faces, the group bars, taps, connecting, blocking, removing,
// the operator menu and the side panel.
TestCase {
    id: testCase
    name: "MatrixOperating"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    FakeMenuWindow { id: appWindow }
    Item { id: away; x: 1590; y: 890; width: 5; height: 5 }

    Component {
        id: areaComponent
        MatrixLayoutButtonsArea {
            width: testCase.width
            height: testCase.height
            isCurrent: true
            currentLayoutId: "lay-1"
            abonentTreeModel: _operator.abonentTree
        }
    }

    function init() {
        _operator.loadDemo()
        appWindow.generalSettings.operatorLayoutButtonsUserWidthEnabled = false
        appWindow.generalSettings.operatorLayoutButtonsUserHeightEnabled = false
    }
    function cleanup() {
        mouseMove(away, 1, 1)
        _operator.load()
        _context.setUiLanguage("en_US")
    }

    function makeArea(props) {
        const area = createTemporaryObject(areaComponent, testCase, props || {})
        verify(area)
        tryVerify(() => area.buttonsModel.buttonsCount === 5)
        waitForRendering(area)
        return area
    }
    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }
    function cell(area, row, column) {
        area.gridView.forceLayout()
        const item = area.gridView.itemAtCell(Qt.point(column, row))
        verify(item, "cell " + row + ", " + column)
        return item
    }
    // Taps that never make a double click: alternate points, and the next tap after the interval.
    property int taps: 0
    function tap(area, row, column, button) {
        const c = cell(area, row, column)
        ++taps
        mouseClick(c, c.width * (taps % 2 ? 0.3 : 0.7), c.height * 0.6, button || Qt.LeftButton)
    }
    function click(item) {
        verify(item.enabled, item.objectName + " enabled")
        ++taps
        mouseClick(item, item.width * (taps % 2 ? 0.3 : 0.7), item.height / 2)
    }
    // The selected cells as "row,column".
    function selection(area) {
        return area.selectionModel.selectedIndexes.map(idx => idx.row + "," + idx.column).sort()
    }

    // ---- the server's notices
    function member(abonent, extra) {
        return Object.assign({ AbonentId: abonent, Type: "Abonent", IoMode: "Io", ConnectionState: "Off",
                               Slot: abonent === "KP412-01.01" ? { SlotType: "Slot", Slots: [4] }
                                                               : { SlotType: "Permanent", Slots: [] } }, extra || {})
    }
    function connection(id, group, members, extra) {
        return JSON.stringify(Object.assign({ Id: id, Name: id, CommutationType: "Voder",
                                              ConnectionType: group ? "GroupConnection" : "PartnerConnection",
                                              Abonents: members }, extra || {}))
    }
    function lastCall(prefix) {
        const calls = _operator.calls().filter(call => call.startsWith(prefix))
        return calls.length ? calls[calls.length - 1] : ""
    }

    // ---- faces
    function test_faces_data() {
        const master = { Role: "ReplicationMaster" }
        return [
            { tag: "at rest", play: () => {}, at: [0, 1], tint: "", flashing: false, icon: "" },
            { tag: "device disconnected", play: () => _operator.deviceLinked("KP408-02", false), at: [0, 1],
              tint: "lampRed", opacity: 0.2, flashing: false, icon: "" },
            { tag: "device disconnected and selected", play: () => _operator.deviceLinked("KP408-02", false),
              select: [[0, 1]], at: [0, 1], tint: "highlight", opacity: 0.4, flashing: false, icon: "" },
            { tag: "one selected: steady", select: [[0, 1]], at: [0, 1], tint: "highlight", opacity: 0.4,
              flashing: false, icon: "" },
            { tag: "two selected: flashing", select: [[0, 1], [0, 2]], at: [0, 1], tint: "", flashing: true, icon: "" },
            { tag: "three selected: flashing for a group", select: [[0, 1], [0, 2], [0, 3]], at: [0, 3], tint: "",
              flashing: true, icon: "" },
            { tag: "slot taken by another kind", at: [0, 0], tint: "dark", opacity: 0.4, flashing: false, icon: "",
              play: () => _operator.connectionCreated(connection("ic", false, [member("KP412-01.01"), member("SIP-11.01")],
                                                                 { CommutationType: "Intercom" })) },
            { tag: "dialogue", at: [0, 1], tint: "", flashing: false, icon: "Dialogue",
              play: () => _operator.connectionCreated(connection("c1", false, [member("KP408-02.01"), member("DECT-09.01")])) },
            { tag: "blocked dialogue", at: [0, 2], tint: "", flashing: false, icon: "BlockedDialogue",
              play: () => _operator.connectionCreated(connection("c1", false, [member("KP408-02.01"), member("DECT-09.01")],
                                                                 { Blocked: true })) },
            { tag: "conference", at: [0, 3], tint: "", flashing: false, icon: "Conference",
              play: () => _operator.connectionCreated(connection("c1", true, [member("KP408-02.01"), member("DECT-09.01"),
                                                                               member("DECT-09.02")])) },
            { tag: "master of a conference", at: [0, 2], tint: "", flashing: false, icon: "MasterConference",
              play: () => _operator.connectionCreated(connection("c1", true, [member("KP408-02.01"),
                                                                               member("DECT-09.01", master),
                                                                               member("DECT-09.02")])) },
            { tag: "member of a conference with a master", at: [0, 3], tint: "", flashing: false, icon: "MasterDialogue",
              play: () => _operator.connectionCreated(connection("c1", true, [member("KP408-02.01"),
                                                                               member("DECT-09.01", master),
                                                                               member("DECT-09.02")])) },
            { tag: "blocked master", at: [0, 2], tint: "", flashing: false, icon: "BlockedMasterConference",
              play: () => _operator.connectionCreated(connection("c1", true, [member("KP408-02.01"),
                                                                               member("DECT-09.01", master)],
                                                                 { Blocked: true })) },
            { tag: "blocked member", at: [0, 1], tint: "", flashing: false, icon: "BlockedMasterDialogue",
              play: () => _operator.connectionCreated(connection("c1", true, [member("KP408-02.01"),
                                                                               member("DECT-09.01", master)],
                                                                 { Blocked: true })) },
        ]
    }
    function test_faces(data) {
        if (data.before)
            data.before()
        const area = makeArea()
        if (data.play)
            data.play()
        for (const [row, column] of data.select || [])
            tap(area, row, column)
        const c = cell(area, data.at[0], data.at[1])
        const staticTint = child(c, "staticTint"), flash = child(c, "flashingTint"), icon = child(c, "connectionIcon")
        tryCompare(staticTint, "visible", data.tint !== "")
        if (data.tint !== "") {
            const wanted = data.tint === "lampRed" ? Common.Style.lampRed : Common.Style.palette[data.tint]
            verify(Qt.colorEqual(staticTint.color, wanted), String(staticTint.color))
            fuzzyCompare(staticTint.opacity, data.opacity, 0.001)
        }
        compare(flash.visible, data.flashing)
        const source = String(icon.source)
        compare(source === "" ? "" : source.substring(source.lastIndexOf("/") + 1), data.icon)
        compare(child(c, "searchDim").visible, false)
    }

    // While the selection can be connected the tint pulses: up to 0.4 and back within the second.
    function test_flashingPulses() {
        const area = makeArea()
        tap(area, 0, 1)
        tap(area, 0, 2)
        verify(area.canConnect)
        const flash = child(cell(area, 0, 1), "flashingTint")
        verify(flash.visible)
        tryVerify(() => flash.opacity > 0.3, 2000)
        tryVerify(() => flash.opacity < 0.05, 2000)
        tryVerify(() => flash.opacity > 0.3, 2000)
        tap(area, 0, 2)
        verify(!flash.visible)
        compare(child(cell(area, 0, 1), "staticTint").visible, true)
    }

    // What the theme switch does with no scheme from the platform.
    function setScheme(scheme) {
        TolCommonUi.ColorScheme.setPlatformAnswer(TolCommonUi.ColorScheme.Unknown)
        TolCommonUi.ColorScheme.requested = scheme
        const reported = TolCommonUi.ColorScheme.colorScheme
        Common.Style.colorScheme = reported !== TolCommonUi.ColorScheme.Unknown ? reported : scheme
        TolCommonUi.Style.colorScheme = Common.Style.colorScheme
    }
    function test_darkFace() {
        const area = makeArea()
        const face = child(cell(area, 0, 1), "face")
        verify(String(face.source).endsWith("/operator/FieldButtonRest"), face.source)
        setScheme(TolCommonUi.ColorScheme.Dark)
        verify(String(face.source).endsWith("/operator/FieldButtonRest_dark"), face.source)
        setScheme(TolCommonUi.ColorScheme.Light)
        TolCommonUi.ColorScheme.requested = TolCommonUi.ColorScheme.Unknown
        TolCommonUi.ColorScheme.clearPlatformAnswer()
        const c = cell(area, 0, 1)
        mousePress(c, c.width / 2, c.height / 2)
        verify(String(face.source).endsWith("/operator/FieldButtonPush"), face.source)
        mouseRelease(c, c.width / 2, c.height / 2)
    }

    // ---- group bars over one row: three "Cameras" buttons and a "News desk" one
    function test_groupBars_data() {
        return [
            { tag: "all columns shown", cellWidth: 300, areaWidth: 1600, spans: [3, 2, 1, 1], copies: 2 },
            { tag: "two columns shown", cellWidth: 700, areaWidth: 1000, spans: [2, 2], copies: 3 },
        ]
    }
    function test_groupBars(data) {
        appWindow.generalSettings.operatorLayoutButtonsUserWidth = data.cellWidth
        appWindow.generalSettings.operatorLayoutButtonsUserWidthEnabled = true
        const area = makeArea()
        area.width = data.areaWidth
        _operator.layoutChanged(JSON.stringify({
            Info: { Id: "lay-1", Title: "Evening show" }, BtnFieldColumns: 4, BtnFieldRows: 1,
            Buttons: [{ AbonentId: "DECT-09.01" }, { AbonentId: "DECT-09.02" }, { AbonentId: "DECT-09.03" },
                      { AbonentId: "KP408-02.01" }] }))
        tryVerify(() => area.buttonsModel.buttonsCount === 4)
        waitForRendering(area)
        for (let column = 0; column < data.spans.length; ++column) {
            const c = cell(area, 0, column)
            compare(c.groupSpan, data.spans[column], "column " + column)
            const bar = child(c, "groupBar")
            compare(bar.width, data.cellWidth * c.groupSpan + 2 * (c.groupSpan - 1))
            compare(c.z, 4 - column)
        }
        compare(child(cell(area, 0, 0), "groupBar").copies, data.copies)
        compare(Qt.colorEqual(child(cell(area, 0, 0), "groupBar").color, "#00ff00"), true)
    }

    // Buttons the search does not find, those without an abonent too, are dimmed; a cell past the
    // last button shows no face at all.
    function test_searchDims() {
        const area = makeArea()
        click(child(area, "searchButton"))
        for (const c of "Camera")
            keyClick(c)
        const dimmed = [[0, 0, true], [0, 1, true], [0, 2, false], [0, 3, false], [1, 0, true]]
        for (const [row, column, dim] of dimmed)
            compare(child(cell(area, row, column), "searchDim").visible, dim, row + "," + column)
        compare(child(cell(area, 1, 1), "fieldButton").parent.visible, false)
    }

    // ---- taps
    function test_taps_data() {
        const partner = () => _operator.connectionCreated(connection("c1", false, [member("KP408-02.01"),
                                                                                   member("DECT-09.01")]))
        const other = () => _operator.connectionCreated(connection("ic", false, [member("KP412-01.01"), member("SIP-11.01")],
                                                                   { CommutationType: "Intercom" }))
        return [
            { tag: "one", taps: [[0, 1]], selected: ["0,1"], current: "" },
            { tag: "two then one again", taps: [[0, 1], [0, 2], [0, 1]], selected: ["0,2"], current: "" },
            { tag: "slot taken by another kind", before: other, taps: [[0, 0]], selected: [], current: "" },
            { tag: "an empty cell", taps: [[1, 1]], selected: [], current: "" },
            { tag: "a connection's member selects it all", play: partner, taps: [[0, 2]], selected: ["0,1", "0,2"],
              current: "c1" },
            { tag: "a selected member clears all", play: partner, taps: [[0, 2], [0, 1]], selected: [], current: "" },
            { tag: "a free button drops the current connection", play: partner, taps: [[0, 2], [0, 3]],
              selected: ["0,3"], current: "" },
            { tag: "right tap selects nothing", taps: [[0, 1, Qt.RightButton]], selected: [], current: "" },
        ]
    }
    function test_taps(data) {
        if (data.before)
            data.before()
        const area = makeArea()
        if (data.play)
            data.play()
        for (const [row, column, button] of data.taps) {
            tap(area, row, column, button)
            child(area, "operatorMenu").close()
        }
        compare(selection(area), data.selected)
        compare(area.currentConnectionId, data.current)
    }

    // The same abonent on two buttons is selected once.
    function test_oneAbonentIsSelectedOnce() {
        const area = makeArea()
        _operator.layoutChanged(JSON.stringify({
            Info: { Id: "lay-1", Title: "Evening show" }, BtnFieldColumns: 4, BtnFieldRows: 1,
            Buttons: [{ AbonentId: "DECT-09.01" }, { AbonentId: "DECT-09.01", Slot: { SlotType: "Temporary", Slots: [] } }] }))
        tryVerify(() => area.buttonsModel.buttonsCount === 2)
        tap(area, 0, 0)
        tap(area, 0, 1)
        compare(selection(area), ["0,0"])
    }

    // ---- connecting: the exact creation request, then the server's notice makes it current
    readonly property string key4: '{"AbonentId":"KP412-01.01","IoMode":"Io","Slot":{"SlotType":"Slot","Slots":[4]},"Type":"Abonent"}'
    function free(id, role) {
        return '{"AbonentId":"' + id + '",' + (role ? '"Role":"' + role + '",' : "")
                + '"Slot":{"SlotType":"Permanent","Slots":[]},"Type":"Abonent"}'
    }
    function body(type, members) {
        return 'CreateTolIntercomConnections [{"Abonents":[' + members.join(",") + '],"CommutationType":"Voder",'
                + '"ConnectionType":"' + type + '","CustomAttributeValues":{},"Id":""}]'
    }
    function test_connect_data() {
        return [
            { tag: "two: a dialogue", taps: [[0, 1], [0, 2]], steps: [], canConnect: true,
              sent: body("PartnerConnection", [free("KP408-02.01"), free("DECT-09.01")]) },
            { tag: "three: no dialogue", taps: [[0, 1], [0, 2], [0, 3]], steps: [], canConnect: false, sent: "" },
            { tag: "three, conference", taps: [[0, 1], [0, 2], [0, 3]], steps: ["confButton"], canConnect: true,
              sent: body("GroupConnection", [free("KP408-02.01"), free("DECT-09.01"), free("DECT-09.02")]) },
            { tag: "three, master not chosen", taps: [[0, 1], [0, 2], [0, 3]], steps: ["replButton"], canConnect: false,
              sent: "" },
            { tag: "three, master chosen", taps: [[0, 1], [0, 2], [0, 3]], steps: ["replButton", [0, 2]],
              canConnect: true,
              sent: body("GroupConnection", [free("KP408-02.01"), free("DECT-09.01", "ReplicationMaster"),
                                             free("DECT-09.02")]) },
            { tag: "master moved", taps: [[0, 1], [0, 2], [0, 3]], steps: ["replButton", [0, 2], [0, 3]],
              canConnect: true,
              sent: body("GroupConnection", [free("KP408-02.01"), free("DECT-09.01"),
                                             free("DECT-09.02", "ReplicationMaster")]) },
            { tag: "unselected button is no master", taps: [[0, 1], [0, 2], [0, 3]], steps: ["replButton", [1, 0]],
              canConnect: false, sent: "" },
        ]
    }
    function test_connect(data) {
        const area = makeArea()
        for (const [row, column] of data.taps)
            tap(area, row, column)
        for (const step of data.steps) {
            if (typeof step === "string")
                click(child(area, step))
            else
                tap(area, step[0], step[1])
        }
        const selectedBefore = selection(area)
        compare(area.canConnect, data.canConnect)
        compare(child(area, "connectButton").enabled, data.canConnect)
        if (!data.canConnect)
            return
        // The chosen master shows the master face before the connection exists.
        if (area.groupReplicationMasterButtonPersistentIndex)
            verify(String(child(cell(area, 0, area.groupReplicationMasterButtonPersistentIndex.column), "connectionIcon").source)
                   .endsWith("/MasterConference"))
        click(child(area, "connectButton"))
        compare(lastCall("CreateTolIntercomConnections"), data.sent)
        compare(area.groupCreateMode, MatrixLayoutButtonsArea.None)
        compare(selection(area), selectedBefore)
        compare(area.currentConnectionId, "")
    }

    function test_noticesAfterConnect_data() {
        return [
            { tag: "our connection becomes current", members: ["KP408-02.01", "DECT-09.01"], selected: ["0,1", "0,2"],
              current: "c9" },
            { tag: "another console took two of three", taps: [[0, 3]], members: ["KP408-02.01", "DECT-09.01"],
              selected: ["0,1", "0,2"], current: "c9" },
            { tag: "none of ours: nothing", members: ["DECT-09.03", "SIP-11.01"], selected: ["0,1", "0,2"], current: "" },
        ]
    }
    function test_noticesAfterConnect(data) {
        const area = makeArea()
        tap(area, 0, 1)
        tap(area, 0, 2)
        for (const [row, column] of data.taps || [])
            tap(area, row, column)
        _operator.connectionCreated(connection("c9", data.members.length > 2, data.members.map(id => member(id))))
        compare(selection(area), data.selected)
        compare(area.currentConnectionId, data.current)
        if (data.current !== "") {
            verify(String(child(cell(area, 0, 1), "connectionIcon").source).endsWith("/Dialogue"))
            compare(child(cell(area, 0, 1), "staticTint").visible, true)
            verify(!area.canConnect)
        }
    }

    // Block, the server's confirmation, Disconnect refused while blocked, Unblock, Disconnect; the
    // connection removed keeps its former members selected until the time-out clears them.
    function test_blockUnblockDisconnect() {
        const area = makeArea()
        const members = [member("KP408-02.01"), member("DECT-09.01")]
        _operator.connectionCreated(connection("c1", false, members))
        tap(area, 0, 1)
        compare(area.currentConnectionId, "c1")
        const block = child(area, "blockButton"), disconnect = child(area, "disconnectButton")
        compare(block.text, "Block")
        verify(disconnect.enabled)
        _operator.clear()
        click(block)
        verify(lastCall("ChangeTolIntercomConnections").indexOf('"Blocked":true') > 0, _operator.calls().join("\n"))
        compare(block.text, "Block")
        _operator.connectionChanged(connection("c1", false, members, { Blocked: true }))
        compare(block.text, "Unblock")
        verify(!disconnect.enabled)
        verify(String(child(cell(area, 0, 2), "connectionIcon").source).endsWith("/BlockedDialogue"))
        _operator.clear()
        click(block)
        verify(lastCall("ChangeTolIntercomConnections").indexOf('"Blocked":false') > 0, _operator.calls().join("\n"))
        _operator.connectionChanged(connection("c1", false, members, { Blocked: false }))
        verify(disconnect.enabled)
        _operator.clear()
        click(disconnect)
        compare(lastCall("DeleteTolIntercomConnections"), "DeleteTolIntercomConnections c1")
        compare(area.currentConnectionId, "c1")
        area.selectionTimeout = 50
        _operator.connectionRemoved("c1")
        compare(area.currentConnectionId, "")
        compare(selection(area), ["0,1", "0,2"])
        verify(String(child(cell(area, 0, 1), "connectionIcon").source) === "")
        tryCompare(area, "selectionEmpty", true)
    }

    // The time-out counts from the first selected button: more taps do not extend it.
    function test_selectionTimesOut() {
        const area = makeArea({ selectionTimeout: 200 })
        const timer = child(area, "selectionTimer")
        tap(area, 0, 1)
        verify(timer.running)
        tap(area, 0, 2)
        tap(area, 0, 3)
        verify(timer.running)
        tryCompare(area, "selectionEmpty", true)
        verify(!timer.running)
        // A current connection never times out.
        _operator.connectionCreated(connection("c1", false, [member("KP408-02.01"), member("DECT-09.01")]))
        tap(area, 0, 1)
        verify(!timer.running)
    }

    // ---- the operator menu and the side panel
    function test_operatorMenu_data() {
        return [
            { tag: "console", onlyOperatorMode: false, group: true, properties: true },
            { tag: "operator-only", onlyOperatorMode: true, group: false, properties: false },
        ]
    }
    function test_operatorMenu(data) {
        const area = makeArea({ onlyOperatorMode: data.onlyOperatorMode })
        const menu = child(area, "operatorMenu")
        tap(area, 0, 1, Qt.RightButton)
        tryCompare(menu, "opened", true)
        const titles = []
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            titles.push(item && item.text !== undefined ? item.text : "")
        }
        compare(titles.indexOf("Group") >= 0, data.group, titles.join("|"))
        compare(titles.indexOf("Properties...") >= 0, data.properties, titles.join("|"))
        menu.close()
        tryCompare(menu, "buttonIndex", null)
        // An empty cell opens nothing.
        tap(area, 1, 1, Qt.RightButton)
        compare(menu.opened, false)
    }

    function test_groupChosenFromTheMenu() {
        const area = makeArea()
        const menu = child(area, "operatorMenu")
        tap(area, 0, 1, Qt.RightButton)
        tryCompare(menu, "opened", true)
        let groupMenu = null
        for (let i = 0; i < menu.count; ++i)
            if (menu.menuAt(i) && menu.menuAt(i).title === "Group")
                groupMenu = menu.menuAt(i)
        verify(groupMenu)
        const names = []
        for (let i = 0; i < groupMenu.count; ++i)
            names.push(groupMenu.itemAt(i).text)
        compare(names, ["Cameras", "News desk", "Production"])
        _operator.clear()
        groupMenu.itemAt(0).triggered()
        verify(lastCall("ChangeAbonent").indexOf('"GroupId":"grp-cams"') > 0, _operator.calls().join("\n"))
        menu.close()
    }

    function test_propertiesPanel() {
        const area = makeArea()
        _operator.connectionCreated(connection("c1", false, [member("KP408-02.01"), member("DECT-09.01")]))
        area.showProperties(area.buttonsModel.getPersistentModelIndex(cell(area, 0, 1).model.entryPtr))
        verify(area.propertiesExpanded)
        compare(area.abonentObjectForProperties.id, "KP408-02.01")
        verify(area.icomAbonentObjectForProperties)
        compare(child(cell(area, 0, 1), "nameText").color, Common.Style.redText)
        verify(child(area, "propertiesPanel").visible)
        // The button's abonent with its device on the page of boxes, above the connection's page.
        const page = child(area, "devicePropertiesPage")
        tryVerify(() => page && page.visible)
        compare(page.abonent, area.abonentObjectForProperties)
        compare(page.device.id, "KP408-02")
        // An edit of the shown connection is asked about when another button is shown.
        area.icomAbonentObjectForProperties.getParentConnectionObject().name = "Renamed"
        verify(child(area, "propertiesApply").enabled)
        area.showProperties(area.buttonsModel.getPersistentModelIndex(cell(area, 0, 3).model.entryPtr))
        const dialog = child(area, "propertiesUnsavedDialog")
        tryCompare(dialog, "opened", true)
        compare(area.abonentObjectForProperties.id, "DECT-09.02")
        _operator.clear()
        dialog.accept()
        verify(lastCall("ChangeTolIntercomConnections").indexOf('"Name":"Renamed"') > 0, _operator.calls().join("\n"))
        // A new layout from the server empties the panel.
        area.currentLayoutId = "lay-2"
        compare(area.buttonPersistentIndexForProperties, null)
        compare(area.abonentObjectForProperties, null)
    }

    // The hovered button's description is worded again by a language switch, both ways, and the
    // tool bar follows.
    function test_language_switch_rewords_the_hover_text_data() {
        return [
            { tag: "dialogue", english: " – CONNECTION PARTNER: ", russian: " – ПАРТНЁР СОЕДИНЕНИЯ: ",
              play: () => _operator.connectionCreated(connection("c1", false, [member("KP408-02.01"), member("DECT-09.01")])) },
            { tag: "conference", english: " – CONNECTION GROUP: CONFERENCE: ", russian: " – ГРУППА СОЕДИНЕНИЯ: КОНФЕРЕНЦИЯ: ",
              play: () => _operator.connectionCreated(connection("c1", true, [member("KP408-02.01"), member("DECT-09.01"),
                                                                               member("DECT-09.02")])) }
        ]
    }
    function test_language_switch_rewords_the_hover_text(data) {
        const area = makeArea()
        data.play()
        const c = cell(area, 0, 1)
        mouseMove(c, c.width / 2, c.height / 2)
        tryVerify(() => area.currentHoveredButtonDescription.indexOf(data.english) > 0, 5000, area.currentHoveredButtonDescription)
        for (const [language, words] of [["ru_RU", data.russian], ["en_US", data.english]]) {
            compare(_context.setUiLanguage(language), [])
            verify(area.currentHoveredButtonDescription.indexOf(words) > 0, area.currentHoveredButtonDescription)
            compare(appWindow.toolBarHelpTextOperator, area.currentHoveredButtonDescription)
        }
    }

    function test_hoverTellsTheToolBar() {
        const area = makeArea()
        const c = cell(area, 0, 1)
        mouseMove(c, c.width / 2, c.height / 2)
        tryCompare(area, "currentHoveredButtonIndexNumber", 1)
        verify(area.currentHoveredButtonDescription !== "")
        compare(appWindow.toolBarHelpTextOperator, area.currentHoveredButtonDescription)
        mouseMove(away, 1, 1)
        tryCompare(area, "currentHoveredButtonIndexNumber", -1)
        compare(appWindow.toolBarHelpTextOperator, "")
    }
}
