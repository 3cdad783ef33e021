import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi

// The intercom objects' context menu over fake devices, abonents and connection ends: the entries
// per kind and state, the values they read and follow, the call each entry makes, and the
// connection end's menu that builds itself and empties on closing.
TestCase {
    id: testCase
    name: "AbonentContextMenu"
    when: windowShown
    visible: true
    width: 800
    height: 600

    FakeMenuWindow { id: appWindow }
    FakeMenuManager { id: manager }
    QtObject {
        id: bridge
        property int currentUserRole: TolCommonUi.Enums.UserRole.Voder
    }
    Rectangle {
        anchors.fill: parent
        color: Style.palette.window
    }
    Binding {
        target: testCase.Window.window
        property: "palette"
        value: Style.palette
    }

    Component { id: menuComponent; BaseMenu {} }
    Component { id: endMenuComponent; IntercomAbonentContextMenu {} }
    Component { id: deviceComponent; FakeMenuDevice {} }
    Component { id: abonentComponent; FakeMenuAbonent {} }
    Component { id: endComponent; FakeConnectionEnd {} }
    Component { id: extraComponent; ContextMenuItem { text: "Properties" } }
    SignalSpy { id: connectSpy; signalName: "createIcomConnection" }

    readonly property var enums: TolCommonUi.Enums

    function initTestCase() {
        _context.set("_icom_data_manager", manager)
        _context.set("_qml_bridge", bridge)
    }
    function init() {
        const E = TolCommonUi.Enums
        appWindow.calls = []
        manager.pflParams.abonentId = ""
        manager.pflParams.pflType = E.PflType.Off
        bridge.currentUserRole = E.UserRole.Voder
    }
    function cleanup() { _context.setUiLanguage("en_US") }

    function makeMenu(props) { return createTemporaryObject(menuComponent, testCase, props || {}) }
    function makeDevice(props) { return createTemporaryObject(deviceComponent, testCase, props || {}) }
    function makeAbonent(props, deviceProps) {
        const values = Object.assign({ parentDevice: makeDevice(deviceProps) }, props || {})
        return createTemporaryObject(abonentComponent, testCase, values)
    }
    function isSeparator(obj) { return obj.text === undefined }
    function textOf(obj) { return obj.label !== undefined ? obj.label : obj.text }
    // The entries as the user reads them: submenus by title, separators as "-".
    function entryTexts(menu) {
        return menu.menuItems.map(record => record.isMenu ? record.object.title
                                                          : isSeparator(record.object) ? "-" : textOf(record.object))
    }
    function entry(menu, text) {
        for (const record of menu.menuItems) {
            const shown = record.isMenu ? record.object.title : isSeparator(record.object) ? "-" : textOf(record.object)
            if (shown === text || (record.isMenu && shown.startsWith(text)))
                return record.object
        }
        fail("no entry \"" + text + "\" in " + JSON.stringify(entryTexts(menu)))
    }
    function itemsOf(submenu) {
        const items = []
        for (let i = 0; i < submenu.count; ++i)
            items.push(submenu.itemAt(i))
        return items
    }
    function submenuRow(submenu, value) {
        const row = itemsOf(submenu).find(item => item && item.value === value)
        verify(row, "no row for " + value)
        return row
    }

    // ---- connection ends

    function test_end_submenus_data() {
        const E = TolCommonUi.Enums
        return [
            { tag: "partner end", props: {}, titles: ["Mode", "State", "Tap"] },
            { tag: "SIP proxy end", props: { deviceType: E.DeviceType.SipProxy }, titles: ["Mode", "Tap"] }, // qmllint disable type
            { tag: "no allowed modes or states", props: { allowedOperationModes: [], allowedConnectionStates: [] },
              titles: ["Tap"] },
            { tag: "group end", props: { connectionType: E.IntercomConnectionType.GroupConnection },
              titles: ["Mode", "State", "Tap", "Role"] },
            { tag: "multiabonent end", props: { connectionType: E.IntercomConnectionType.GroupConnection,
                                                connectionSubtype: E.IntercomConnectionSubtype.Multiabonent },
              titles: ["Mode", "State", "Tap"] },
            { tag: "referenced multiabonent end",
              props: { connectionType: E.IntercomConnectionType.GroupConnection,
                       connectionSubtype: E.IntercomConnectionSubtype.MultiabonentReferenced },
              titles: ["Mode", "State", "Tap"] },
            { tag: "Vox end with speak mode", props: { operationMode: E.IntercomOperationMode.Vox,
                                                       canChangeSpeakControlMode: true },
              titles: ["Mode", "State", "Tap", "VOX", "Speak mode"] }
        ]
    }
    function test_end_submenus(data) {
        const menu = makeMenu()
        menu.appendIcomAbonentMenuItems(createTemporaryObject(endComponent, testCase, data.props))
        compare(entryTexts(menu), data.titles)
        verify(menu.menuItems.every(record => record.isMenu))
        compare(menu.count, data.titles.length)
        compare(menu.createIcomAbonentMenuItems(null), [])
    }

    // The submenus of an open menu are renamed by a language switch, both ways.
    function test_language_switch_renames_the_submenus_data() {
        const E = TolCommonUi.Enums
        return [
            { tag: "partner end", props: {}, english: ["Mode", "State", "Tap"], russian: ["Режим", "Состояние", "Подслушка"] },
            { tag: "group end", props: { connectionType: E.IntercomConnectionType.GroupConnection },
              english: ["Mode", "State", "Tap", "Role"], russian: ["Режим", "Состояние", "Подслушка", "Роль"] },
            { tag: "Vox end with speak mode", props: { operationMode: E.IntercomOperationMode.Vox,
                                                       canChangeSpeakControlMode: true },
              english: ["Mode", "State", "Tap", "VOX", "Speak mode"],
              russian: ["Режим", "Состояние", "Подслушка", "VOX", "Режим речи"] }
        ]
    }
    function test_language_switch_renames_the_submenus(data) {
        const menu = makeMenu()
        menu.appendIcomAbonentMenuItems(createTemporaryObject(endComponent, testCase, data.props))
        for (const [language, titles] of [["ru_RU", data.russian], ["en_US", data.english]]) {
            compare(_context.setUiLanguage(language), [])
            compare(entryTexts(menu), titles, language)
        }
    }

    // Each submenu checks the end's value, follows it, and only a different choice calls its setter.
    function test_end_values_data() {
        const E = TolCommonUi.Enums
        return [
            { tag: "Mode", name: "operationMode", setter: "setApplyOperationMode",
              other: E.IntercomOperationMode.ListenDialog, later: E.IntercomOperationMode.Vox },
            { tag: "State", name: "connectionState", setter: "setApplyConnectionState",
              other: E.IntercomConnectionState.Listen, later: E.IntercomConnectionState.Listen },
            { tag: "Tap", name: "tapMode", setter: "setApplyTapMode", other: E.IntercomTapMode.TapOut,
              later: E.IntercomTapMode.TapDevice },
            { tag: "Role", name: "role", setter: "setApplyRole", other: E.IntercomRole.Master,
              later: E.IntercomRole.Program },
            { tag: "VOX", name: "voxMode", setter: "setApplyVoxMode", other: E.IntercomVoxMode.TapDialog,
              later: E.IntercomVoxMode.ListenSpeak },
            { tag: "Speak mode", name: "speakControlMode", setter: "setApplySpeakControlMode",
              other: E.IntercomSpeakControlMode.Hold, later: E.IntercomSpeakControlMode.Click }
        ]
    }
    function test_end_values(data) {
        const E = TolCommonUi.Enums
        const end = createTemporaryObject(endComponent, testCase, {
            connectionType: E.IntercomConnectionType.GroupConnection, canChangeSpeakControlMode: true,
            operationMode: E.IntercomOperationMode.Vox, role: E.IntercomRole.InGroupSource,
            voxMode: E.IntercomVoxMode.OffDialog, tapMode: E.IntercomTapMode.TapAbonent })
        const menu = makeMenu()
        menu.appendIcomAbonentMenuItems(end)
        const submenu = entry(menu, data.tag)
        const start = end[data.name]
        compare(submenu.currentValue, start)
        verify(submenuRow(submenu, start).contentItem.children[1].checked)
        // The current value chosen again sends nothing.
        submenuRow(submenu, start).triggered()
        compare(appWindow.calls, [])
        submenuRow(submenu, data.other).triggered()
        compare(appWindow.calls, [data.setter + " " + data.other])
        compare(submenu.currentValue, data.other)
        // A change from elsewhere moves the check.
        end[data.name] = data.later
        compare(submenu.currentValue, data.later)
        verify(submenuRow(submenu, data.later).contentItem.children[1].checked)
    }

    function test_mode_submenu_groups_its_modes() {
        const E = TolCommonUi.Enums
        const end = createTemporaryObject(endComponent, testCase, {
            allowedOperationModes: [E.IntercomOperationMode.ListenTap, E.IntercomOperationMode.Vox,
                                    E.IntercomOperationMode.ForcedOff] })
        const menu = makeMenu()
        menu.appendIcomAbonentMenuItems(end)
        const rows = itemsOf(entry(menu, "Mode"))
        compare(rows.map(row => row.value === undefined ? "-" : row.value),
                [E.IntercomOperationMode.ListenTap, "-", E.IntercomOperationMode.Vox, "-", E.IntercomOperationMode.ForcedOff])
    }

    // ---- devices and abonents: the entries per kind and state

    function test_device_entries_data() {
        const E = TolCommonUi.Enums
        return [
            { tag: "plain device", props: {}, texts: ["Control on"] },
            { tag: "controlled key panel with screen, managed, with a layout and a PFL",
              props: { anyAbonentControlled: true, isKp4xxManaged: true, kp4xxRemoteControlled: true,
                       isKp4xxWithScreen: true, audioIoLayout: true, pflTypeAboAggregated: E.PflType.Listen },
              texts: ["Control off", "Disable manage panel", "Enable identification", "I/O Layout...", "-",
                      "Off test modes"] },
            { tag: "unmanaged key panel in a test mode",
              props: { isKp4xxManaged: true, testModeAboAggregated: E.ETestMode.Loop },
              texts: ["Control on", "Enable manage panel", "-", "Off test modes"] },
            { tag: "service device in a test mode",
              props: { isServiceDevice: true, testModeAboAggregated: E.ETestMode.Tone, audioIoLayout: true },
              texts: ["I/O Layout..."] }
        ]
    }
    function test_device_entries(data) {
        const menu = makeMenu()
        menu.appendDeviceMenuItems(makeDevice(data.props))
        compare(entryTexts(menu), data.texts)
        compare(menu.createDeviceMenuItems(null), [])
    }

    function test_abonent_entries_data() {
        const E = TolCommonUi.Enums
        const common = ["-", "Eavesdropping (off)", "Test mode (off)"]
        return [
            { tag: "plain abonent", texts: ["Control on", ...common] },
            { tag: "connect with a name, trunk linked, controlled",
              menu: { canConnect: true, canConnectWithIcomAboName: "Studio" },
              props: { trunkLinkedAbonentId: "9.1", controlled: true },
              texts: ["Connect with Studio", "Unlink trunk abonent", "-", "Control off", "Select in the control cell", ...common] },
            { tag: "connect without a name", menu: { canConnect: true },
              texts: ["Connect", "-", "Control on", ...common] },
            { tag: "managed key panel with screen", device: { isKp4xxManaged: true, isKp4xxWithScreen: true },
              texts: ["Control on", "Enable manage panel", "Enable identification", ...common] },
            { tag: "operator: no trunk or panel entries", operator: true,
              props: { trunkLinkedAbonentId: "9.1" }, device: { isKp4xxManaged: true, isKp4xxWithScreen: true },
              texts: ["Control on", "Enable identification", ...common] },
            { tag: "in a test mode", props: { testMode: E.ETestMode.LoopAndTone },
              texts: ["Control on", "-", "Eavesdropping (off)", "Test mode (tone#1; loop)", "Off test modes"] },
            { tag: "listened to by the console", pfl: E.PflType.Dialog,
              texts: ["Control on", "-", "Eavesdropping (dialog)", "Test mode (off)", "Off test modes"] },
            { tag: "the console listens elsewhere", pfl: E.PflType.Listen, pflElsewhere: true,
              texts: ["Control on", ...common] }
        ]
    }
    function test_abonent_entries(data) {
        const E = TolCommonUi.Enums
        if (data.operator)
            bridge.currentUserRole = E.UserRole.Operator
        if (data.pfl !== undefined)
            manager.setPflType(data.pflElsewhere ? "3.2" : "7.1", data.pfl)
        const menu = makeMenu(data.menu)
        menu.appendAbonentMenuItems(makeAbonent(data.props, data.device))
        compare(entryTexts(menu), data.texts)
    }

    function test_no_entries_without_object_or_parent_device() {
        const menu = makeMenu({ canConnect: true })
        compare(menu.createAbonentMenuItems(null), [])
        compare(menu.createAbonentMenuItems(createTemporaryObject(abonentComponent, testCase)), [])
        menu.appendAbonentMenuItems(null)
        compare(menu.count, 0)
    }

    // ---- what each entry calls

    function test_entry_calls_data() {
        const E = TolCommonUi.Enums
        const off = E.PflType.Off
        return [
            { tag: "device: control on", device: {}, entry: "Control on", calls: ["assignToControl device"] },
            { tag: "device: control off", device: { anyAbonentControlled: true }, entry: "Control off",
              calls: ["removeFromControl device"] },
            { tag: "device: enable panel management", device: { isKp4xxManaged: true }, entry: "Enable manage panel",
              calls: ["assignOnRemotePanel device"] },
            { tag: "device: disable panel management", device: { isKp4xxManaged: true, kp4xxRemoteControlled: true },
              entry: "Disable manage panel", calls: ["assignOffRemotePanel device"] },
            { tag: "device: identification", device: { isKp4xxWithScreen: true }, entry: "Enable identification",
              calls: ["panelIdentification 7"] },
            { tag: "device: layout", device: { audioIoLayout: true }, entry: "I/O Layout...",
              calls: ["ioLayoutRequested device"] },
            { tag: "device: test modes off", device: { testModeAboAggregated: E.ETestMode.Tone },
              entry: "Off test modes", calls: ["offAllAbonentsTestModes device"] },
            { tag: "device: test modes and PFL off", device: { pflTypeAboAggregated: E.PflType.Speak },
              entry: "Off test modes", calls: ["offAllAbonentsTestModes device", "setPflType '' " + off] },
            { tag: "abonent: connect", menu: { canConnect: true }, entry: "Connect", calls: [], connects: true },
            { tag: "abonent: unlink trunk", abonent: { trunkLinkedAbonentId: "9.1" }, entry: "Unlink trunk abonent",
              calls: ["unlinkTrunk abonent"] },
            { tag: "abonent: control on", abonent: {}, entry: "Control on", calls: ["assignToControl abonent"] },
            { tag: "abonent: control off", abonent: { controlled: true }, entry: "Control off",
              calls: ["removeFromControl abonent"] },
            { tag: "abonent: control cell", abonent: { controlled: true }, entry: "Select in the control cell",
              calls: ["navigateToAbonentControlCell 7.1"] },
            { tag: "abonent: panel management of its device", abonent: {}, parent: { isKp4xxManaged: true },
              entry: "Enable manage panel", calls: ["assignOnRemotePanel device"] },
            { tag: "abonent: identification", abonent: { deviceId: "8" }, parent: { isKp4xxWithScreen: true },
              entry: "Enable identification", calls: ["panelIdentification 8"] },
            { tag: "abonent: test mode off", abonent: { testMode: E.ETestMode.Loop }, entry: "Off test modes",
              calls: ["setAndResolveTestMode abonent " + E.ETestMode.Off] },
            { tag: "abonent: test mode and PFL off", abonent: {}, pfl: E.PflType.Listen, entry: "Off test modes",
              calls: ["setAndResolveTestMode abonent " + E.ETestMode.Off, "setPflType '' " + off] },
            { tag: "abonent: listen", abonent: {}, entry: "Eavesdropping", sub: "Listen",
              calls: ["setPflType '7.1' " + E.PflType.Listen] },
            { tag: "abonent: speak instead of listen", abonent: {}, pfl: E.PflType.Listen, entry: "Eavesdropping",
              sub: "Speak", calls: ["setPflType '7.1' " + E.PflType.Speak] },
            { tag: "abonent: listen off", abonent: {}, pfl: E.PflType.Listen, entry: "Eavesdropping",
              sub: "Off Listen", calls: ["setPflType '' " + off] },
            { tag: "abonent: tone 2", abonent: {}, entry: "Test mode", sub: "Tone#2",
              calls: ["setAndResolveTestMode abonent " + E.ETestMode.Tone2] },
            { tag: "abonent: loop back", abonent: {}, entry: "Test mode", sub: "Loop back",
              calls: ["setAndResolveTestMode abonent " + E.ETestMode.LoopBack] }
        ]
    }
    function test_entry_calls(data) {
        if (data.pfl !== undefined)
            manager.setPflType("7.1", data.pfl)
        const menu = makeMenu(data.menu)
        connectSpy.target = menu
        connectSpy.clear()
        if (data.device)
            menu.appendDeviceMenuItems(makeDevice(data.device))
        else
            menu.appendAbonentMenuItems(makeAbonent(data.abonent, data.parent))
        appWindow.calls = []
        let item = entry(menu, data.entry)
        if (data.sub)
            item = itemsOf(item).find(sub => textOf(sub) === data.sub)
        verify(item && item.enabled)
        item.triggered()
        compare(appWindow.calls, data.calls)
        compare(connectSpy.count, data.connects ? 1 : 0)
    }

    // ---- the submenus' texts and states

    function test_eavesdropping_follows_the_console() {
        const E = TolCommonUi.Enums
        const menu = makeMenu()
        menu.appendAbonentMenuItems(makeAbonent())
        const pfl = entry(menu, "Eavesdropping")
        const texts = () => itemsOf(pfl).map(item => textOf(item))
        compare(texts(), ["Listen", "Dialog", "Speak"])
        const rows = [
            ["7.1", E.PflType.Listen, "Eavesdropping (listen)", ["Off Listen", "Dialog", "Speak"]],
            ["7.1", E.PflType.Speak, "Eavesdropping (speak)", ["Listen", "Dialog", "Off Speak"]],
            ["3.2", E.PflType.Dialog, "Eavesdropping (off)", ["Listen", "Dialog", "Speak"]],
            // The server's and mixed types are no entry of this menu: the title reads off.
            ["7.1", E.PflType.ServerListen, "Eavesdropping (off)", ["Listen", "Dialog", "Speak"]],
            ["7.1", E.PflType.MixDialog, "Eavesdropping (off)", ["Listen", "Dialog", "Speak"]],
            ["", E.PflType.Off, "Eavesdropping (off)", ["Listen", "Dialog", "Speak"]]
        ]
        for (const [id, type, title, entries] of rows) {
            manager.pflParams.abonentId = id
            manager.pflParams.pflType = type
            compare(pfl.title, title, title + " for " + type)
            compare(texts(), entries)
        }
    }

    function test_off_entry_follows_the_abonent() {
        const E = TolCommonUi.Enums
        const abonent = makeAbonent({ testMode: E.ETestMode.Tone })
        const menu = makeMenu()
        menu.appendAbonentMenuItems(abonent)
        const off = entry(menu, "Off test modes")
        verify(off.enabled)
        abonent.testMode = E.ETestMode.Off
        verify(!off.enabled)
        manager.pflParams.abonentId = "7.1"
        manager.pflParams.pflType = E.PflType.Listen
        verify(off.enabled)

        const device = makeDevice({ testModeAboAggregated: E.ETestMode.Loop })
        const deviceMenu = makeMenu()
        deviceMenu.appendDeviceMenuItems(device)
        const deviceOff = entry(deviceMenu, "Off test modes")
        device.testModeAboAggregated = E.ETestMode.Off
        verify(!deviceOff.enabled)
        device.pflTypeAboAggregated = E.PflType.Dialog
        verify(deviceOff.enabled)
    }

    function test_test_mode_submenu_data() {
        const M = TolCommonUi.Enums.ETestMode
        const B = TolCommonUi.Enums.Kp404BoardType
        // Each entry as text, enabled, checked.
        return [
            { tag: "off", mode: M.Off, title: "Test mode (off)",
              entries: [["Tone#1", true, false], ["Tone#2", true, false], ["Loop", true, false], ["Loop back", true, false]] },
            { tag: "loop and tone", mode: M.LoopAndTone, title: "Test mode (tone#1; loop)",
              entries: [["Tone#1", true, true], ["Tone#2", false, false], ["Loop", true, true], ["Loop back", false, false]] },
            { tag: "loop and tone 2", mode: M.LoopAndTone2, title: "Test mode (tone#2; loop)",
              entries: [["Tone#1", false, false], ["Tone#2", true, true], ["Loop", true, true], ["Loop back", false, false]] },
            { tag: "loop back", mode: M.LoopBack, title: "Test mode (loop back)",
              entries: [["Tone#1", false, false], ["Tone#2", false, false], ["Loop", false, false], ["Loop back", true, true]] },
            { tag: "DECT board of a KP404", mode: M.Tone, board: B.DECT, title: "Test mode (tone#1)",
              entries: [["Tone#1", true, true], ["Tone#2", false, false]] },
            { tag: "DECT board elsewhere", mode: M.Off, board: B.DECT, type: TolCommonUi.Enums.DeviceType.KP402, // qmllint disable type
              title: "Test mode (off)",
              entries: [["Tone#1", true, false], ["Tone#2", true, false], ["Loop", true, false], ["Loop back", true, false]] }
        ]
    }
    function test_test_mode_submenu(data) {
        const props = { testMode: data.mode }
        if (data.board !== undefined)
            props.boardType = data.board
        if (data.type !== undefined)
            props.deviceType = data.type
        const abonent = makeAbonent(props)
        const menu = makeMenu()
        menu.appendAbonentMenuItems(abonent)
        const sub = entry(menu, "Test mode")
        compare(sub.title, data.title)
        compare(itemsOf(sub).map(item => [item.text, item.enabled, item.checked]), data.entries)
        // The title follows the abonent; the entries keep the state they were built with.
        abonent.testMode = TolCommonUi.Enums.ETestMode.LoopBack
        compare(sub.title, "Test mode (loop back)")
    }

    // ---- the menu's life: appended entries go on closing

    function test_entries_go_when_the_menu_closes() {
        const menu = makeMenu({ canConnect: true, canConnectWithIcomAboName: "Rock & Roll" })
        const abonent = makeAbonent()
        menu.appendAbonentMenuItems(abonent)
        menu.appendDeviceMenuItems(abonent.parentDevice)
        menu.appendSeparator()
        menu.appendItem({ object: menu.objectFromComponent(extraComponent), isMenu: false })
        // An "&" of a name is shown as written, not taken as a mnemonic.
        const connect = entry(menu, "Connect with Rock & Roll")
        compare(connect.contentItem.text, "Connect with Rock & Roll")
        compare(connect.contentItem.textFormat, Text.PlainText)
        menu.popup(10, 10)
        tryCompare(menu, "opened", true)
        verify(menu.count > 8)
        menu.close()
        tryCompare(menu, "visible", false)
        tryCompare(menu, "count", 0)
        compare(menu.menuItems, [])
    }

    Component {
        id: customEndMenuComponent
        IntercomAbonentContextMenu {
            id: custom
            property int ownCloses: 0
            icomAbonentObjectChangeHandler: function() {
                if (custom.initIcomAbonentMenu()) {
                    custom.appendSeparator()
                    custom.appendItem({ object: custom.objectFromComponent(extraComponent), isMenu: false })
                }
            }
            onClosed: ++ownCloses
        }
    }

    function test_connection_end_menu_builds_itself_and_forgets_on_closing() {
        const end = createTemporaryObject(endComponent, testCase)
        const menu = createTemporaryObject(endMenuComponent, testCase)
        compare(menu.initIcomAbonentMenu(), false)
        compare(menu.count, 0)
        menu.icomAbonentObject = end
        compare(entryTexts(menu), ["Mode", "State", "Tap"])
        menu.popup(10, 10)
        tryCompare(menu, "opened", true)
        menu.close()
        tryCompare(menu, "icomAbonentObject", null)
        compare(menu.count, 0)
        // Set again, it builds afresh.
        menu.icomAbonentObject = end
        compare(entryTexts(menu), ["Mode", "State", "Tap"])

        const custom = createTemporaryObject(customEndMenuComponent, testCase)
        custom.icomAbonentObject = end
        compare(entryTexts(custom), ["Mode", "State", "Tap", "-", "Properties"])
        custom.popup(10, 10)
        tryCompare(custom, "opened", true)
        custom.close()
        // The instance's own closed handler runs besides the menu's.
        tryCompare(custom, "ownCloses", 1)
        tryCompare(custom, "icomAbonentObject", null)
        compare(custom.count, 0)
    }

    // An abonent's menu with a caller's properties entry, its test mode submenu open.
    function test_screenshots() {
        const E = TolCommonUi.Enums
        manager.pflParams.abonentId = "7.1"
        manager.pflParams.pflType = E.PflType.Listen
        const menu = makeMenu({ canConnect: true, canConnectWithIcomAboName: "Studio A" })
        const abonent = makeAbonent({ controlled: true, testMode: E.ETestMode.LoopAndTone, trunkLinkedAbonentId: "9.1" },
                                    { isKp4xxManaged: true, isKp4xxWithScreen: true })
        menu.appendAbonentMenuItems(abonent)
        menu.appendSeparator()
        menu.appendItem({ object: menu.objectFromComponent(extraComponent), isMenu: false })
        menu.popup(40, 40)
        tryCompare(menu, "opened", true)
        const sub = entry(menu, "Test mode")
        sub.open()
        tryCompare(sub, "opened", true)
        compare(_screenshots.take(testCase.Window.window, "abonent-context-menu"), "")
        menu.close()
        tryCompare(menu, "count", 0)
    }
}
