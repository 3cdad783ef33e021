import QtQuick
import QtQuick.Controls
import QtTest
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The managed-panel area and its windows over the real panel model, its proxies and the demo's
// device tree, with the stored list in memory: each model's item and size, the header bar, the
// speak and listen keys, taps and the panel menu, the slot menus and drops through the face's
// signals, adding by call and by drop (duplicates refused), removing, detaching into a window and
// giving back, windows destroyed on close, and the list gone at logout and back at the next login.
TestCase {
    id: testCase
    name: "RemoteKp4xxArea"
    width: 1000
    height: 760
    visible: true
    when: windowShown

    ControlAppWindow {
        id: appWindow
        property var kp4xx_windows: []
        property var dropped: []
        property var disconnected: []
        function onDropped(sources, destination, with_ctrl) { dropped = dropped.concat([[Array.from(sources), destination, with_ctrl]]) }
        function disconnectObjects(objects) { disconnected = disconnected.concat([Array.from(objects)]) }
    }
    QtObject {
        id: bridge
        property bool dataLoaded: true
        property int currentUserRole: 3
        property int startCalls: 0
        signal screenRegionUpdated(string device_id, int screen_id, int x, int y, int w, int h, var data)
        signal screenCleared(string device_id, int screen_id)
        signal managementEnabled(string device_id, bool enabled)
        function startMonitorDevice(dev_id) { return ++startCalls }
        function stopMonitorDevice(dev_id) { return 0 }
    }

    // A face as the view sees one: the base with its three action signals, any size.
    Component {
        id: testFace
        TolCommonUi.BaseArea {
            objectName: "testFace"
            implicitWidth: 500
            screenCount: 0
        }
    }
    readonly property var faces: ({ "Kp440Area": testFace, "Kp412Area": testFace, "Kp432Area": testFace,
                                    "Kp424Area": testFace })

    Component {
        id: areaComponent
        Common.RemoteKp4xxArea { anchors.fill: parent; faceComponents: testCase.faces }
    }

    Component {
        id: realFacesAreaComponent
        Common.RemoteKp4xxArea { anchors.fill: parent }
    }

    // A drag from a tree, dropped on release where the pointer is; unseen, over the area's corner.
    Item {
        id: treeRow
        x: 985
        y: 10
        z: 1
        width: 10
        height: 20
        property var draggedObjects: []
        MouseArea {
            id: treeMouse
            anchors.fill: parent
            drag.target: treeLabel
            drag.threshold: 0
            onReleased: {
                treeLabel.Drag.drop()
                treeLabel.x = 0
                treeLabel.y = 0
            }
        }
        Item {
            id: treeLabel
            width: 1
            height: 1
            readonly property alias draggedObjects: treeRow.draggedObjects
            Drag.active: treeMouse.drag.active
            Drag.dragType: Drag.Internal
            Drag.source: treeLabel
        }
    }

    property var area: null
    property var watched: null
    property var fixtureTree: null

    function initTestCase() {
        fixtureTree = _dev_abo_slot_tree_model
        _operator.loadDemo()
        _context.set("_dev_abo_slot_tree_model", _operator.abonentTree)
        _context.set("_qml_bridge", bridge)
    }
    function init() {
        _operator.clear()
        bridge.dataLoaded = true
        _remote_kp4xx_model.deleteAllPanels(true)
        appWindow.dropped = []
        appWindow.disconnected = []
        appWindow.navigatedTo = []
        area = createTemporaryObject(areaComponent, testCase)
        verify(area)
    }
    function cleanup() {
        for (const w of area.windows.slice())
            w.close()
        area.panelMenu.close()
        area.alreadyAssignedDialog.close()
        area.panelView.slotMenu.close()
        area.panelView.emptySlotMenu.close()
    }
    function cleanupTestCase() {
        _remote_kp4xx_model.deleteAllPanels(true)
        _operator.load()
        _context.set("_dev_abo_slot_tree_model", fixtureTree)
    }

    function device(id) { return _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id)) }
    function abonent(id) { return _icom_data_manager.getObject(_icom_data_manager.getAbonentEntryPtrById(id)) }
    function add(ids) {
        for (const id of ids)
            area.assignObject(device(id))
    }
    function items(view) {
        const out = []
        for (let i = 0; i < view.count; ++i) {
            view.positionViewAtIndex(i, ListView.Contain)
            const item = view.itemAtIndex(i)
            if (item && item.shown)
                out.push(item.deviceId)
        }
        return out
    }
    function item(view, id) {
        const row = view.rowOf(id)
        verify(row >= 0, id)
        view.positionViewAtIndex(row, ListView.Contain)
        return view.itemAtIndex(row)
    }
    function menuTexts(menu) {
        const out = []
        for (let i = 0; i < menu.count; ++i)
            out.push(menu.itemAt(i) instanceof MenuSeparator ? "-" : menu.itemAt(i).text)
        return out
    }
    function trigger(menu, name) {
        const entry = findChild(menu.contentItem, name)
        verify(entry, name)
        entry.triggered()
    }

    // ---- the view

    function test_itemPerModel_data() {
        return [
            { tag: "KP440", id: "KP440-07", height: 349, width: 1320, face: true },
            { tag: "KP412", id: "KP412-01", height: 209, width: 1408, face: true },
            { tag: "KP432", id: "KP432-05", height: 349, width: 1320, face: true },
            { tag: "KP401 without its face yet", id: "KP401-06", height: 209, width: 632, face: false },
            { tag: "KP408 without its face yet", id: "KP408-02", height: 364, width: 540, face: false },
            { tag: "KP404 without its face yet", id: "KP404-08", height: 409, width: 1600, face: false },
            { tag: "KP403BP without its face yet", id: "KP403BP-17", height: 209, width: 908, face: false },
        ]
    }
    function test_itemPerModel(data) {
        add([data.id])
        const panel = item(area.panelView, data.id)
        verify(panel.shown)
        compare(panel.height, data.height)
        compare(panel.flickable.contentWidth, data.width)
        compare(!!findChild(panel, "testFace"), data.face)
        const placeholder = findChild(panel, "facePlaceholder")
        compare(!!placeholder, !data.face)
        if (placeholder)
            verify(placeholder.children[0].text.indexOf(panel.deviceType) >= 0)
        // Built, the item takes the management flag; the face starts the monitoring.
        verify(_remote_kp4xx_model.getManaged(data.id))
        compare(_operator.storedPanels(), [data.id])
    }

    function test_rowsWithoutAFaceShowNothingAndTheNextIsShown_data() {
        return [
            { tag: "selector KP416S", id: "KP416S-04" },
            { tag: "SIP gateway", id: "SIP-11" },
            { tag: "DECT", id: "DECT-09" },
        ]
    }
    function test_rowsWithoutAFaceShowNothingAndTheNextIsShown(data) {
        add([data.id, "KP440-07"])
        compare(_operator.storedPanels(), [data.id, "KP440-07"])
        compare(area.panelView.count, 2)
        compare(items(area.panelView), ["KP440-07"])
    }

    // The view's own table: each multi-screen model gets its face, which starts monitoring, and
    // a right click on a key of the face opens the view's slot menu.
    function test_multiScreenFacesInTheView_data() {
        return [
            { tag: "KP408", id: "KP408-02", screens: 5 },
            { tag: "KP412", id: "KP412-01", screens: 7 },
            { tag: "KP432", id: "KP432-05", screens: 10 },
            { tag: "KP440", id: "KP440-07", screens: 10 },
        ]
    }
    function test_multiScreenFacesInTheView(data) {
        const own = createTemporaryObject(realFacesAreaComponent, testCase)
        const started = bridge.startCalls
        own.assignObject(device(data.id))
        const panel = item(own.panelView, data.id)
        verify(panel.face)
        compare(findChild(panel, "facePlaceholder"), null)
        compare(panel.face.screenCount, data.screens)
        compare(panel.face.deviceId, data.id)
        tryCompare(bridge, "startCalls", started + 1, 5000)
        if (data.id !== "KP440-07")
            return
        const key = findChild(findChild(findChild(panel.face, "screen0"), "canvas"), "slot1")
        own.panelView.positionViewAtIndex(own.panelView.rowOf(data.id), ListView.Beginning)
        mouseClick(key, key.width / 2, key.height / 2, Qt.RightButton)
        tryCompare(own.panelView.emptySlotMenu, "opened", true)
        own.panelView.emptySlotMenu.close()
    }

    function test_headerBar() {
        add(["KP440-07"])
        const panel = item(area.panelView, "KP440-07")
        const title = findChild(panel, "panelTitle")
        compare(title.text, "KP-440 MCR operator")
        verify(title.visible)
        for (const name of ["lampA1", "lampA2", "lampB1", "lampB2"])
            verify(findChild(panel, name), name)
        const abo = abonent("KP440-07.01")
        compare(findChild(panel, "inGainBar").audioLevel, Math.round(abo.inGain))
        compare(findChild(panel, "outGainBar").audioLevel, Math.round(abo.outGain))
        compare(panel.abonentId, "KP440-07.01")
        compare(panel.headerBar.height, 30)
        verify(panel.headerBar.width >= panel.width)
    }

    function test_speakAndListenKeysAsk_data() {
        return [
            { tag: "speak", button: "speakButton", body: "ServerSpeak" },
            { tag: "listen", button: "listenButton", body: "ServerListen" },
        ]
    }
    function test_speakAndListenKeysAsk(data) {
        add(["KP440-07"])
        const panel = item(area.panelView, "KP440-07")
        _operator.clear()
        const button = findChild(panel, data.button)
        verify(!button.lit)
        mousePress(button)
        const calls = _operator.calls()
        compare(calls.length, 1, JSON.stringify(calls))
        verify(calls[0].indexOf("KP440-07.01") >= 0 && calls[0].indexOf(data.body) >= 0, calls[0])
        mouseRelease(button)
        compare(_operator.calls().length, 1, "the press asks, the release does not")
    }

    function test_tapsAndThePanelMenuRequest() {
        add(["KP412-01", "KP440-07"])
        const view = area.panelView
        const spy = createTemporaryObject(spyComponent, testCase, { target: view, signalName: "openSingleContextMenu" })
        const panel = item(view, "KP440-07")
        mouseClick(panel.headerBar, 50, 15, Qt.LeftButton)
        compare(view.currentIndex, view.rowOf("KP440-07"))
        compare(findChild(panel, "panelFrame").border.width, 2)
        mouseClick(panel.headerBar, 50, 15, Qt.RightButton)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][1], "KP440-07")
        const props = spy.signalArguments[0][2][0]
        compare([props.x, props.y, props.width, props.title, props.type], [100, 100, 1340, "MCR operator", "KP-440"])
        compare(props.height, panel.flickable.height + 20)
        // The panel menu of the area, with the window description kept.
        tryCompare(area.panelMenu, "opened", true)
        compare(menuTexts(area.panelMenu), ["Remove", "Go to device", "Open on remote window"])
        area.panelMenu.close()
        // A key worked on the face: the next right tap only clears the flag.
        findChild(panel, "testFace").screenJoystickAction("KP440-07", 0, 1, 0, 1)
        mouseClick(panel.headerBar, 50, 15, Qt.RightButton)
        compare(spy.count, 1)
        mouseClick(panel.headerBar, 50, 15, Qt.RightButton)
        compare(spy.count, 2)
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function test_deleteKeyRemovesTheFocusedPanel() {
        add(["KP412-01", "KP440-07"])
        const panel = item(area.panelView, "KP412-01")
        panel.forceActiveFocus()
        keyClick(Qt.Key_Delete)
        compare(_operator.storedPanels(), ["KP440-07"])
        compare(items(area.panelView), ["KP440-07"])
    }

    function test_verticalBarAndFrames_data() {
        return [
            { tag: "few panels", ids: ["KP412-01"], bar: false },
            { tag: "more than fit", ids: ["KP440-07", "KP432-05", "KP412-01"], bar: true },
        ]
    }
    function test_verticalBarAndFrames(data) {
        add(data.ids)
        const view = area.panelView
        compare(view.verticalBarNeeded, data.bar)
        const bar = findChild(view, "panelsVerticalBar")
        compare(bar.policy, data.bar ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff)
        const panel = item(view, data.ids[0])
        compare(panel.width, view.width - (data.bar ? 2 + bar.width : 2))
    }

    function test_widePanelScrollsSideways() {
        area.width = 800
        add(["KP440-07"])
        const panel = item(area.panelView, "KP440-07")
        verify(panel.flickable.contentWidth > panel.flickable.width)
        compare(panel.flickable.ScrollBar.horizontal.policy, ScrollBar.AlwaysOn)
    }

    // ---- key slots through the face's signals

    function slotOf(device_id, channel) { return device(device_id).getAbonentObject().getChannelSlot(channel) }
    function rightClickKey(device_id, screen, channel) {
        const panel = item(area.panelView, device_id)
        const face = findChild(panel, "testFace")
        const global = face.mapToGlobal(10, 10)
        face.contextMenuAction(device_id, screen, channel, global)
        return panel
    }

    function test_emptyKeyMenuAssigns() {
        add(["KP440-07"])
        const slot = slotOf("KP440-07", 1)
        verify(slot && !slot.getSelfIcomAbonentObject())
        const panel = rightClickKey("KP440-07", 0, 1)
        verify(panel.panelMenuCalled, "a right click on a key is the face's")
        const menu = area.panelView.emptySlotMenu
        tryCompare(menu, "opened", true)
        compare(menuTexts(menu), ["Assign..."])
        trigger(menu, "assignItem")
        menu.close()
        const search = area.panelView.assignMenu
        tryCompare(search, "opened", true)
        verify(search.targetIdx.valid)
        compare(search.model.sourceModelIdxForCheckCanConnect, search.targetIdx)
        search.close()
        tryCompare(search, "opened", false)
        verify(!search.model.sourceModelIdxForCheckCanConnect.valid)
    }

    function test_occupiedKeyMenu_data() {
        return [
            { tag: "a channel key", channel: true,
              texts: ["Remove slot assignment", "Disconnect", "-", "Rename channel..."] },
        ]
    }
    function test_occupiedKeyMenu(data) {
        add(["KP440-07"])
        const slot = slotOf("KP440-07", 1)
        const menu = area.panelView.slotMenu
        menu.openFor(Qt.point(10, 10), slot, null)
        tryCompare(menu, "opened", true)
        compare(menuTexts(menu), data.texts)
        trigger(menu, "disconnectItem")
        compare(appWindow.disconnected.length, 1)
        compare(appWindow.disconnected[0][0].entryPtr, slot.entryPtr)
        menu.close()
        tryCompare(menu, "opened", false)
        compare(menu.slotObj, null)
    }

    function test_freeChannelKeysOfTheControlScreenHaveNoMenu() {
        add(["KP440-07"])
        const type = device("KP440-07").deviceType
        const control = TolCommonUi.Validator.getControlScreenIndexByType(type)
        const service = TolCommonUi.Validator.getServiceChannelSlot(type, control)
        for (const ch of [service, service + 1]) {
            rightClickKey("KP440-07", control, ch)
            verify(!area.panelView.slotMenu.opened && !area.panelView.emptySlotMenu.opened, "key " + ch)
        }
    }

    function test_dropsOnAKey_data() {
        return [
            { tag: "an abonent on a KP440 key", on: "KP440-07", what: "abonent", ctrl: false, handed: true },
            { tag: "with Ctrl held", on: "KP440-07", what: "abonent", ctrl: true, handed: true },
            { tag: "anything on a KP432", on: "KP432-05", what: "abonent", ctrl: false, handed: false },
            { tag: "a KP432 entry on a KP440", on: "KP440-07", what: "kp432", ctrl: false, handed: false },
            { tag: "nothing", on: "KP440-07", what: "none", ctrl: false, handed: false },
        ]
    }
    function test_dropsOnAKey(data) {
        add([data.on])
        const view = area.panelView
        const dropped = data.what === "abonent" ? [abonent("SIP-11.01")]
                      : data.what === "kp432" ? [abonent("KP432-05.01")] : []
        view.withCtrlModifier = data.ctrl
        view.onDropObjects(data.on, 0, 1, dropped)
        compare(appWindow.dropped.length, data.handed ? 1 : 0)
        if (data.handed) {
            compare(appWindow.dropped[0][0][0].abonentId, "SIP-11.01")
            const target = appWindow.dropped[0][1]
            const slot = slotOf(data.on, 1)
            compare(target.entryPtr, slot ? slot.entryPtr : abonent(data.on + ".01").entryPtr)
            compare(appWindow.dropped[0][2], data.ctrl)
        }
    }

    function test_ctrlHeldIsNoted() {
        add(["KP440-07"])
        area.panelView.forceActiveFocus()
        keyPress(Qt.Key_A, Qt.ControlModifier)
        verify(area.panelView.withCtrlModifier)
        keyRelease(Qt.Key_A, Qt.NoModifier)
        verify(!area.panelView.withCtrlModifier)
    }

    // The tree as the rename dialog reads and writes a channel's name.
    QtObject {
        id: nameTree
        property string name: "Old name"
        property var writes: []
        function getPersistentModelIndex(ptr) { return { valid: true, ptr: ptr } }
        function data(idx, role) { return name }
        function setData(idx, value, role) { writes = writes.concat([[value, role]]); return true }
    }
    function test_renameWritesOnlyAChangedName() {
        add(["KP440-07"])
        const slot = slotOf("KP440-07", 1)
        const dialog = area.panelView.renameDialog
        dialog.tree = nameTree
        nameTree.writes = []
        dialog.openFor(slot)
        tryCompare(dialog, "opened", true)
        compare(dialog.nameField.text, "Old name")
        verify(dialog.nameField.activeFocus)
        dialog.accept()
        tryCompare(dialog, "opened", false)
        compare(nameTree.writes, [], "the same name writes nothing")
        dialog.openFor(slot)
        tryCompare(dialog, "opened", true)
        dialog.nameField.selectAll()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Semicolon)
        keyClick(Qt.Key_B)
        compare(dialog.nameField.text, "ab", "no ';' can be typed")
        compare(nameTree.writes, [], "nothing before the dialog is accepted")
        // The area follows the case, which the shots size to the window: not drawn in a corner of it.
        testCase.width = 1280
        testCase.height = 720
        compare([area.width, area.height], [1280, 720])
        testCase.width = 1000
        testCase.height = 760
        compare(_screenshots.take(testCase.Window.window, "rename-channel"), "")
        keyClick(Qt.Key_Return)
        tryCompare(dialog, "opened", false)
        compare(nameTree.writes, [["ab", Common.Enums.Role.SlotName]])
    }

    // ---- the area: adding, removing, windows

    function test_addingAndTheDuplicateWarning() {
        add(["KP412-01", "KP440-07"])
        compare(_operator.storedPanels(), ["KP412-01", "KP440-07"])
        area.assignObject(device("KP440-07"))
        const dialog = area.alreadyAssignedDialog
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "Already assigned")
        compare(dialog.message, "Device Master control room is already assigned to control 2")
        compare(findChild(dialog.footer, "closeButton").text, "Close")
        compare(_operator.storedPanels(), ["KP412-01", "KP440-07"])
        compare(area.panelView.currentIndex, area.panelView.rowOf("KP440-07"))
        findChild(dialog.footer, "closeButton").clicked()
        tryCompare(dialog, "opened", false)
        compare(dialog.message, "")
    }

    function test_dropOnTheArea_data() {
        return [
            { tag: "a key panel", objects: () => [device("KP440-07")], stored: ["KP440-07"] },
            { tag: "a device without a face", objects: () => [device("SIP-11")], stored: ["SIP-11"] },
            { tag: "two devices", objects: () => [device("KP440-07"), device("KP412-01")], stored: [] },
            { tag: "an abonent", objects: () => [abonent("KP440-07.01")], stored: [] },
            { tag: "null", objects: () => [null], stored: [] },
        ]
    }
    function test_dropOnTheArea(data) {
        treeRow.draggedObjects = data.objects()
        mouseDrag(treeMouse, 5, 5, -400, 300)
        treeRow.draggedObjects = []
        compare(_operator.storedPanels(), data.stored)
        verify(!area.alreadyAssignedDialog.opened)
    }

    function test_removeAndPosition() {
        add(["KP412-01", "KP440-07", "KP432-05"])
        area.positionAtDeviceId("KP432-05")
        compare(area.panelView.currentIndex, area.panelView.rowOf("KP432-05"))
        verify(item(area.panelView, "KP432-05").activeFocus)
        area.removeWithCheck(device("KP440-07"))
        compare(_operator.storedPanels(), ["KP412-01", "KP432-05"])
        compare(items(area.panelView), ["KP412-01", "KP432-05"])
        area.panelMenu.deviceId = "KP412-01"
        area.panelMenu.deviceObj = device("KP412-01")
        trigger(area.panelMenu, "removeItem")
        compare(_operator.storedPanels(), ["KP432-05"])
        area.clear(device("KP432-05"))
        compare(items(area.panelView), [])
        compare(_operator.storedPanels(), ["KP432-05"], "clear leaves the list")
    }

    function detach(id) {
        const panel = item(area.panelView, id)
        const props = [{ x: 100, y: 100, width: panel.flickable.contentWidth + 20, height: panel.flickable.height + 20,
                         title: panel.abonentTitle, type: panel.deviceType }]
        const w = area.openOnDettachedWindow(id, props)
        verify(w)
        return w
    }

    function test_detachAndGiveBack_data() {
        return [
            { tag: "closed by its title bar", how: "close" },
            { tag: "Open on manage tab", how: "menu" },
        ]
    }
    function test_detachAndGiveBack(data) {
        add(["KP412-01", "KP440-07"])
        const w = detach("KP440-07")
        compare([w.x, w.y, w.width, w.title], [100, 100, 1340, "MCR operator KP-440"])
        compare(w.flags, Qt.Window | Qt.WindowCloseButtonHint | Qt.WindowMinimizeButtonHint | Qt.WindowTitleHint)
        compare(appWindow.kp4xx_windows, [w])
        compare(items(area.panelView), ["KP412-01"])
        tryCompare(w.panelView, "count", 1)
        const inWindow = item(w.panelView, "KP440-07")
        verify(!findChild(inWindow, "panelTitle").visible, "no name in a window")
        w.panelView.currentIndex = 0
        compare(findChild(inWindow, "panelFrame").border.width, 1, "no highlight in a window")
        // Moved, the panel's monitoring was stopped so that the face in the window starts it again.
        verify(_remote_kp4xx_model.getManaged("KP440-07"))
        watched = w
        if (data.how === "close") {
            w.close()
        } else {
            w.panelMenu.deviceId = "KP440-07"
            w.panelMenu.deviceObj = device("KP440-07")
            compare(menuTexts(w.panelMenu), ["Remove", "Go to device", "Open on manage tab"])
            trigger(w.panelMenu, "openOnManageTabItem")
        }
        tryVerify(() => appWindow.kp4xx_windows.length === 0, 5000)
        compare(area.windows.length, 0)
        tryVerify(() => !testCase.watched, 5000, "the closed window is destroyed")
        compare(items(area.panelView), ["KP412-01", "KP440-07"])
        compare(_operator.storedPanels(), ["KP412-01", "KP440-07"])
    }

    function test_windowClosesWhenItsPanelLeaves_data() {
        return [
            { tag: "Remove in the window", how: "menu", stored: ["KP412-01"] },
            { tag: "removed in the area", how: "area", stored: ["KP412-01"] },
            { tag: "the area goes", how: "unload", stored: ["KP412-01", "KP440-07"] },
            { tag: "the session's data go", how: "logout", stored: ["KP412-01", "KP440-07"] },
        ]
    }
    function test_windowClosesWhenItsPanelLeaves(data) {
        add(["KP412-01", "KP440-07"])
        const w = detach("KP440-07")
        watched = w
        if (data.how === "menu") {
            w.panelMenu.deviceId = "KP440-07"
            w.panelMenu.deviceObj = device("KP440-07")
            trigger(w.panelMenu, "removeItem")
        } else if (data.how === "area") {
            area.removeWithCheck(device("KP440-07"))
        } else if (data.how === "unload") {
            area.destroy()
        } else {
            bridge.dataLoaded = false
            bridge.dataLoadedChanged()
        }
        tryVerify(() => appWindow.kp4xx_windows.length === 0, 5000)
        compare(_operator.storedPanels(), data.stored)
        if (data.how === "menu" || data.how === "area")
            compare(items(area.panelView), ["KP412-01"], "the removed panel does not come back")
        if (data.how === "unload")
            area = createTemporaryObject(areaComponent, testCase)
        tryVerify(() => !testCase.watched, 5000, "the closed window is destroyed")
    }

    function test_logoutAndTheNextLogin() {
        add(["KP412-01", "KP440-07"])
        detach("KP440-07")
        bridge.dataLoaded = false
        bridge.dataLoadedChanged()
        compare(_remote_kp4xx_model.rowCount(), 0)
        compare(items(area.panelView), [])
        tryVerify(() => appWindow.kp4xx_windows.length === 0, 5000)
        compare(_operator.storedPanels(), ["KP412-01", "KP440-07"], "the stored list stays")
        bridge.dataLoaded = true
        _operator.readPanels()
        compare(items(area.panelView), ["KP412-01", "KP440-07"], "every panel back, all in the area")
        compare(appWindow.kp4xx_windows.length, 0)
    }

    function test_goToDevice() {
        add(["KP440-07"])
        area.panelMenu.deviceId = "KP440-07"
        area.panelMenu.deviceObj = device("KP440-07")
        trigger(area.panelMenu, "goToDeviceItem")
        compare(appWindow.navigatedTo.length, 1)
        compare(appWindow.navigatedTo[0].id, "KP440-07")
    }

    Component {
        id: fullAreaComponent
        Common.RemoteKp4xxArea { anchors.fill: parent }
    }
    // The console's own faces over the demo.
    function test_screenshots() {
        // At the shot's size from the start: a bar that the width makes needless would still be fading.
        const shown = testCase.Window.window
        const size = [shown.width, shown.height]
        shown.width = 1600
        shown.height = 900
        const full = createTemporaryObject(fullAreaComponent, shown.contentItem)
        for (const id of ["KP412-01", "KP440-07", "KP401-06", "KP408-02"])
            full.assignObject(device(id))
        tryVerify(() => items(full.panelView).length === 4)
        full.panelView.positionViewAtBeginning()
        full.panelView.currentIndex = full.panelView.rowOf("KP440-07")
        compare(_screenshots.take(testCase.Window.window, "panels-area"), "")
        const panel = item(full.panelView, "KP412-01")
        const w = full.openOnDettachedWindow("KP412-01", [{ x: 100, y: 100, width: panel.flickable.contentWidth + 20,
                                                            height: panel.flickable.height + 20,
                                                            title: panel.abonentTitle, type: panel.deviceType }])
        tryVerify(() => items(w.panelView).length === 1)
        compare(_screenshots.take(w, "panel-window"), "")
        w.close()
        shown.width = size[0]
        shown.height = size[1]
    }
}
