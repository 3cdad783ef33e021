import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The window over a fake bridge: the work area by role, the unload, the shared helpers, the
// geometry fitted to the desktop and the theme switch.
TestCase {
    id: testCase
    name: "MainWindow"
    when: windowShown

    FakeQmlBridge { id: bridge }
    FakeServerConnections { id: profiles }
    QtObject {
        id: manager
        property int clearCalls: 0
        property var pflParams: null
        property bool enabledTestTones: false
        property int resetCalls: 0
        signal testModesReseted()
        function resetAbonentTestModes() { ++resetCalls }
        function clearAllData() { ++clearCalls }
        function toggleAndApplySpeak(id) {}
        function getObject(handle) { return null }
    }
    Component { id: main_component; Main {} }
    Component {
        id: fake_object
        QtObject {
            property bool valid: true
            property int type: -1
            property int subtype: 0
            property int connectionType: 0
            property int connectionSubtype: 0
            property var self: null
            property bool disconnectable: false
            function getSelfIcomAbonentObject() { return self }
            function canBeDisconnected() { return disconnectable }
        }
    }

    FakeColumnCatalogue { id: conns_catalogue }
    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_server_conn_model", profiles)
        _context.set("_icom_data_manager", manager)
        _context.set("_icom_conns_tree_model", conns_catalogue)
    }
    function init() {
        bridge.dataLoaded = false
        bridge.currentUserRole = TolCommonUi.Enums.UserRole.Voder
        bridge.controllerModeEnabled = false
        manager.clearCalls = 0
        manager.enabledTestTones = false
        manager.resetCalls = 0
        bridge.logOutCalls = 0
    }
    function makeWindow() {
        const w = createTemporaryObject(main_component, testCase)
        verify(w)
        return w
    }
    function currentArea(w) { return w.mainStack.currentItem }

    function test_role_after_data_loaded_data() {
        return [
            { tag: "administrator", role: TolCommonUi.Enums.UserRole.Voder, controller: false, area: "workArea" },
            { tag: "coordinator", role: TolCommonUi.Enums.UserRole.Coordinator, controller: false, area: "workArea" },
            { tag: "operator", role: TolCommonUi.Enums.UserRole.Operator, controller: false, area: "operatorArea" },
            { tag: "operator in controller mode", role: TolCommonUi.Enums.UserRole.Operator, controller: true, area: "controllerModeStrip" },
            { tag: "abonent", role: TolCommonUi.Enums.UserRole.Abonent, controller: false, area: "" },
        ]
    }
    function test_role_after_data_loaded(data) {
        const w = makeWindow()
        bridge.currentUserRole = data.role
        bridge.controllerModeEnabled = data.controller
        bridge.dataLoaded = true
        compare(w.dataLoaded, true)
        tryCompare(w.mainStack, "busy", false)
        compare(w.mainStack.depth, data.area === "" ? 1 : 2)
        if (data.area !== "")
            compare(currentArea(w).objectName, data.area)
        compare(w.controllerMode, data.controller)
        if (data.controller)
            compare(w.controlMode, Main.ControlMode.Extended)
        compare(w.visibility === Window.FullScreen, data.role === TolCommonUi.Enums.UserRole.Operator)

        // A second report while working pushes nothing.
        bridge.dataLoadedChanged()
        compare(w.mainStack.depth, data.area === "" ? 1 : 2)

        bridge.dataLoaded = false
        tryCompare(w.mainStack, "busy", false)
        compare(w.mainStack.depth, 1)
        compare(manager.clearCalls, 1)
        compare(w.dataLoaded, false)
        compare(w.controllerMode, false)
        compare(w.inOperatorArea, false)
        verify(w.visibility !== Window.FullScreen)
        // The control mode chosen for the controller mode stays after logout.
        if (data.controller)
            compare(w.controlMode, Main.ControlMode.Extended)
    }

    // The compact layout takes the work area's place only in a debug build with the preference on.
    function test_compact_area_data() {
        const R = TolCommonUi.Enums.UserRole
        return [
            { tag: "debug, compact", debug: true, compact: true, role: R.Voder, area: "compactArea" },
            { tag: "debug, compact, operator", debug: true, compact: true, role: R.Operator, area: "compactArea" },
            { tag: "debug only", debug: true, compact: false, role: R.Voder, area: "workArea" },
            { tag: "compact only", debug: false, compact: true, role: R.Voder, area: "workArea" }
        ]
    }
    function test_compact_area(data) {
        _context.set("_debug", data.debug)
        const w = makeWindow()
        w.generalSettings.compactMode = data.compact
        bridge.currentUserRole = data.role
        bridge.dataLoaded = true
        tryCompare(w.mainStack, "busy", false)
        compare(currentArea(w).objectName, data.area)
        // The settings and operator pages are the console's own screens.
        if (data.area === "compactArea") {
            const compact = currentArea(w)
            for (const page of [{ index: 2, name: "generalSettingsArea" }, { index: 5, name: "operatorTabArea" }]) {
                compact.pages.currentIndex = page.index
                tryVerify(() => compact.pageLoader.item !== null)
                verify(findChild(compact.pageLoader.item, page.name) !== null
                       || compact.pageLoader.item.objectName === page.name, page.name)
            }
            compact.pages.currentIndex = 0
        }
        bridge.dataLoaded = false
        tryCompare(w.mainStack, "busy", false)
        compare(w.mainStack.depth, 1)
        w.generalSettings.compactMode = false
        _context.set("_debug", false)
    }

    function test_unload_while_logged_out_keeps_the_form_and_the_error_page() {
        const w = makeWindow()
        w.bottomStack.currentIndex = 1
        bridge.dataLoadedChanged()  // unloaded while never loaded
        compare(w.mainStack.depth, 1)
        compare(manager.clearCalls, 0)
        compare(w.bottomStack.currentIndex, 1)
        w.bottomStack.currentIndex = 3
        bridge.dataLoadedChanged()
        compare(w.bottomStack.currentIndex, 0)
    }

    function test_test_mode_predicates_data() {
        const M = TolCommonUi.Enums.ETestMode
        // Per mode: tone1 available/enabled, tone2 available/enabled, loop, loop-back.
        return [
            { tag: "Off", mode: M.Off, want: [true, false, true, false, true, false, true, false] },
            { tag: "Tone", mode: M.Tone, want: [true, true, false, false, true, false, false, false] },
            { tag: "Loop", mode: M.Loop, want: [true, false, true, false, true, true, false, false] },
            { tag: "LoopAndTone", mode: M.LoopAndTone, want: [true, true, false, false, true, true, false, false] },
            { tag: "LoopBack", mode: M.LoopBack, want: [false, false, false, false, false, false, true, true] },
            { tag: "Tone2", mode: M.Tone2, want: [false, false, true, true, true, false, false, false] },
            { tag: "LoopAndTone2", mode: M.LoopAndTone2, want: [false, false, true, true, true, true, false, false] },
            { tag: "ToneServer", mode: M.ToneServer, want: [true, false, true, false, true, false, true, false] },
        ]
    }
    function test_test_mode_predicates(data) {
        const w = makeWindow()
        const got = [w.tone1Available(data.mode), w.tone1Enabled(data.mode), w.tone2Available(data.mode),
                     w.tone2Enabled(data.mode), w.loopAvailable(data.mode), w.loopEnabled(data.mode),
                     w.loopBackAvailable(data.mode), w.loopBackEnabled(data.mode)]
        compare(got, data.want)
    }

    function test_text_found_data() {
        return [
            { tag: "empty search", cell: "Abc", find: "", contains: true, ignore: true, want: false },
            { tag: "equal", cell: "Abc", find: "Abc", contains: false, ignore: false, want: true },
            { tag: "case differs", cell: "Abc", find: "abc", contains: false, ignore: false, want: false },
            { tag: "case ignored", cell: "Abc", find: "aBC", contains: false, ignore: true, want: true },
            { tag: "case ignored, contains", cell: "Abc", find: "ABC", contains: true, ignore: true, want: true },
            { tag: "part without contains", cell: "Abcd", find: "bc", contains: false, ignore: false, want: false },
            { tag: "part with contains", cell: "Abcd", find: "bc", contains: true, ignore: false, want: true },
        ]
    }
    function test_text_found(data) {
        const w = makeWindow()
        compare(w.textFound(data.cell, data.find, data.contains, data.ignore), data.want)
    }

    function test_object_predicates() {
        const w = makeWindow()
        const S = TolCommonUi.Enums.IntercomConnectionSubtype
        const group = createTemporaryObject(fake_object, testCase, { type: Enums.EntryType.IcomConnection,
                                                connectionType: TolCommonUi.Enums.IntercomConnectionType.GroupConnection,
                                                subtype: S.Multiabonent })
        const member = createTemporaryObject(fake_object, testCase, { type: Enums.EntryType.IcomAbonent,
                                                 connectionSubtype: S.Multiabonent, disconnectable: true })
        const slot = createTemporaryObject(fake_object, testCase, { type: Enums.EntryType.Slot, self: member })
        const bareSlot = createTemporaryObject(fake_object, testCase, { type: Enums.EntryType.Slot })
        const device = createTemporaryObject(fake_object, testCase, { type: Enums.EntryType.Device })

        compare(w.getSelfIcomAbonentObject(null), false)
        compare(w.isMultiAboMember(null), false)
        compare(w.canDisconnectObject(null), false)
        compare(w.getSelfIcomAbonentObject(member), member)
        compare(w.getSelfIcomAbonentObject(slot), member)
        compare(w.getSelfIcomAbonentObject(bareSlot), null)
        compare(w.getSelfIcomAbonentObject(device), null)
        verify(w.isMultiAboMember(slot))
        verify(w.canDisconnectObject(slot))
        verify(!w.canDisconnectObject(bareSlot))
        verify(w.isMultiAbo(group))
        verify(w.canDeleteGroup(group))
        group.valid = false
        verify(!w.canDeleteGroup(group))
        verify(w.isMultiAbo(group))  // validity not asked
        compare(w.getSelfIcomAbonentObject(group), false)
        verify(w.isMultiAboOrRefSubtype(S.MultiabonentReferenced))
        verify(!w.isMultiAboOrRefSubtype(S.Selector))
        verify(w.isActiveOrStandby(TolCommonUi.Enums.ServerRedundancyState.Standby))
        verify(!w.isActiveOrStandby(TolCommonUi.Enums.ServerRedundancyState.Inactive))
        compare(w.getStatusRowWidth(16), 160)
    }

    function test_geometry_fitted_to_the_desktop_data() {
        const desktop = { availableWidth: 1920, availableHeight: 1040, virtualX: 0, virtualY: 0, width: 1920, height: 1080 }
        return [
            { tag: "inside", desktop: desktop, g: { x: 100, y: 50, width: 800, height: 600 }, want: { x: 100, y: 50, width: 800, height: 600 } },
            { tag: "right of the desktop", desktop: desktop, g: { x: 2500, y: 50, width: 800, height: 600 }, want: { x: 560, y: 50, width: 800, height: 600 } },
            { tag: "below the desktop", desktop: desktop, g: { x: 10, y: 1500, width: 800, height: 600 }, want: { x: 10, y: 240, width: 800, height: 600 } },
            { tag: "too large", desktop: desktop, g: { x: 10, y: 10, width: 2500, height: 1400 }, want: { x: 10, y: 10, width: 1920, height: 1040 } },
        ]
    }
    function test_geometry_fitted_to_the_desktop(data) {
        const w = makeWindow()
        compare(w.fitToDesktop(data.g, data.desktop), data.want)
    }

    function test_split_ratio_at_the_ends_is_replaced() {
        const w = makeWindow()
        compare(w.fixedRatio(0), 2 / 3)
        compare(w.fixedRatio(1), 2 / 3)
        compare(w.fixedRatio(0.5), 0.5)
    }

    function test_theme_switch() {
        const w = makeWindow()
        w.setTheme(TolCommonUi.ColorScheme.Dark)
        compare(w.generalSettings.currentTheme, TolCommonUi.ColorScheme.Dark)
        verify(!Style.light)
        verify(!TolCommonUi.Style.light)
        compare(w.palette.window, Style.darkPalette.window)
        w.setTheme(TolCommonUi.ColorScheme.Light)
        verify(Style.light)
        compare(w.palette.window, Style.lightPalette.window)
        w.setTheme(TolCommonUi.ColorScheme.Unknown)
        compare(w.generalSettings.currentTheme, TolCommonUi.ColorScheme.Unknown)
    }

    function test_control_modes_to_and_from_text_data() {
        return [
            { tag: "Default", mode: Main.ControlMode.Default, text: "Default" },
            { tag: "Extended", mode: Main.ControlMode.Extended, text: "Extended" },
            { tag: "Simplified", mode: Main.ControlMode.Simplified, text: "Simplified" },
        ]
    }
    function test_control_modes_to_and_from_text(data) {
        const w = makeWindow()
        compare(w.controlModeToStr(data.mode), data.text)
        compare(w.controlModeFromStr(data.text), data.mode)
        compare(w.controlModeFromStr(""), Main.ControlMode.Default)
        compare(w.controlModeFromStr("bogus"), Main.ControlMode.Default)
        w.controlMode = data.mode
        compare(w.controlHeightPropertyName, "control" + data.text + "ModeCellHeight")
        compare(w.getAllControlModes().map(m => m.number), [0, 1, 2])
    }

    function test_bottom_split_modes() {
        const w = makeWindow()
        compare(w.bottomStackMode, Main.BottomStackMode.Resizable)
        verify(!w.bottomStack.visible)  // the empty page hides the bottom area
        w.bottomStack.currentIndex = 1
        verify(w.bottomStack.visible)
        w.inOperatorArea = true
        bridge.currentUserRole = TolCommonUi.Enums.UserRole.Operator
        compare(w.bottomStackMode, Main.BottomStackMode.FixedControlOneRow)
        compare(w.bottomStack.currentIndex, 2)  // a fixed mode shows the control page
        w.controllerMode = true
        compare(w.bottomStackMode, Main.BottomStackMode.FixedControlFillHeight)
        // The shortcut closes the control page in any mode; the area keeps its place.
        w.openCloseControlTab()
        compare(w.bottomStack.currentIndex, 0)
        verify(w.bottomStack.visible)
        w.openCloseControlTab()
        compare(w.bottomStack.currentIndex, 2)
        w.controllerMode = false
        w.inOperatorArea = false
        compare(w.bottomStackMode, Main.BottomStackMode.Resizable)
    }

    function test_logout_with_test_modes_data() {
        return [
            { tag: "none on", on: false, answer: "", confirmed: false, resets: 0 },
            { tag: "yes, reset confirmed", on: true, answer: "yes", confirmed: true, resets: 1 },
            { tag: "yes, no confirmation in time", on: true, answer: "yes", confirmed: false, resets: 1 },
            { tag: "no", on: true, answer: "no", confirmed: false, resets: 0 },
        ]
    }
    function test_logout_with_test_modes(data) {
        const w = makeWindow()
        w.testModesResetTimeout = data.confirmed ? 60000 : 20  // a confirmed reset must not need the timer
        manager.enabledTestTones = data.on
        w.logOut()
        if (data.on) {
            compare(bridge.logOutCalls, 0)  // asked first
            const asked = findDialog(w, "resetTestModesOnLogoutDialog")
            tryCompare(asked, "opened", true)
            if (data.answer === "yes") {
                asked.accept()
                compare(bridge.logOutCalls, 0)  // waits for the reset
                if (data.confirmed)
                    manager.testModesReseted()
            } else {
                asked.reject()
            }
        }
        tryCompare(bridge, "logOutCalls", 1)
        compare(manager.resetCalls, data.resets)
    }

    function test_close_with_test_modes_data() {
        return [
            { tag: "yes waits for the reset", answer: "yes" },
            { tag: "no ends at once", answer: "no" },
        ]
    }
    function test_close_with_test_modes(data) {
        const w = makeWindow()
        w.testModesResetTimeout = 60000  // only the confirmation ends the wait here
        manager.enabledTestTones = true
        w.close()
        verify(w.visible)  // refused until answered
        const asked = findDialog(w, "resetTestModesOnCloseDialog")
        tryCompare(asked, "opened", true)
        if (data.answer === "yes") {
            asked.accept()
            compare(manager.resetCalls, 1)
            verify(w.visible)
            manager.testModesReseted()
        } else {
            asked.reject()
            compare(manager.resetCalls, 0)
        }
        tryCompare(w, "visible", false)
        // A further close request is not asked again.
        w.show()
        w.close()
        verify(!w.visible)
        verify(!asked.opened)
    }
    function findDialog(w, name) {
        const found = findChild(w, name)
        verify(found, name)
        return found
    }

    function test_server_warnings_queue_behind_each_other() {
        const w = makeWindow()
        bridge.currentServer = 0
        bridge.dataLoaded = true
        tryCompare(w.mainStack, "busy", false)
        const unavailable = findDialog(w, "serverUnavailableDialog")
        const changed = findDialog(w, "currentServerChangedDialog")
        bridge.currentServer = 1  // unplanned
        tryCompare(changed, "opened", true)
        compare(changed.message, "Unplanned transition A-B!")
        bridge.serverWentIntoInactiveState(0)
        verify(!unavailable.visible)  // queued behind the open one
        compare(_screenshots.take(w, "main-server-warning"), "")
        changed.close()
        tryCompare(unavailable, "opened", true)
        compare(unavailable.message, "Server A is unavailable!")
        verify(!changed.visible)
        unavailable.close()
        tryCompare(unavailable, "visible", false)
        bridge.dataLoaded = false
        bridge.currentServer = 0
    }

    function test_planned_switch_is_not_warned() {
        const w = makeWindow()
        bridge.currentServer = 0
        bridge.dataLoaded = true
        tryCompare(w.mainStack, "busy", false)
        const changed = findDialog(w, "currentServerChangedDialog")
        w.startWaitCurrentServerChanged()
        bridge.currentServer = 1  // planned: consumes the mark
        verify(!changed.visible)
        bridge.currentServer = 0  // a second change is warned of
        tryCompare(changed, "opened", true)
        compare(changed.message, "Unplanned transition B-A!")
        changed.close()
        tryCompare(changed, "visible", false)
        bridge.dataLoaded = false
    }

    function test_password_expiry_and_change() {
        const w = makeWindow()
        bridge.passwordPolicyConfig = ({ HideLiterals: true })
        const holder = findChild(w, "passwordChangeWindow")
        const dialog = findChild(holder, "paswordChangeDialog")
        bridge.passwordExpired("admin")
        tryCompare(dialog, "opened", true)
        compare(dialog.userlogin, "admin")
        compare(dialog.dialogLabel, "Your password is expired! Please enter a new password!")
        verify(holder.passwordPolicyHideLiterals)
        holder.sendNewPasswordToServer("admin", "new", "old")
        compare(bridge.passwordChanges, [["admin", "new", "old"]])
        bridge.changePassExceptReturned("Password too short", "Error")
        compare(dialog.exceptionDetail, "Password too short")
        verify(dialog.opened)  // a refusal leaves the dialog open
        bridge.changePassExceptReturned("", "No answer from the server")
        compare(dialog.exceptionDetail, "No answer from the server")
        bridge.changePassRequestCompleted()
        tryCompare(dialog, "visible", false)
        bridge.passwordPolicyConfig = ({})
        bridge.passwordChanges = []
    }
}
