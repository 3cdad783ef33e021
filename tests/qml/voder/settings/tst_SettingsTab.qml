import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The settings frame over the real settings models: the pages offered by role, permission and
// flag, before and after login; the saved page; the rules that settle a page's edits before it is
// left, within the frame and when the top-level tab changes.
TestCase {
    id: testCase
    name: "SettingsTab"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    SettingsWindow { id: appWindow }
    SettingsBridge { id: bridge }
    Component {
        id: frame_component
        SettingsTabArea {
            width: testCase.width
            height: testCase.height
            isCurrent: true
            palette: Style.palette  // as the main window passes it on
        }
    }
    // The main area's way of hosting a tab: a stack that lets the page being left settle first.
    Component {
        id: host_component
        LazyStack {
            id: host
            width: testCase.width
            height: testCase.height
            readonly property alias settingsLoader: settings_loader
            readonly property alias otherTab: other_tab
            LazyLoader {
                id: settings_loader
                isAvailable: true
                isCurrent: host.currentItem === settings_loader
                lazyComponent: Component { SettingsTabArea { isCurrent: settings_loader.isCurrent } }
            }
            Item { id: other_tab }
            Component.onCompleted: setStackItem(settings_loader)
        }
    }

    FakeColumnCatalogue { id: conns_catalogue }
    SettingsDataManager { id: manager }
    function initTestCase() {
        _context.set("_icom_conns_tree_model", conns_catalogue)
        _context.set("_icom_data_manager", manager)
        _context.set("_qml_bridge", bridge)
        _context.set("_server_conn_model", _settings_models.profiles)
    }
    function init() {
        bridge.reset()
        _context.clearSettings()
        const g = appWindow.generalSettings
        g.autoApplyChanges = false
        g.showSettingsServersTab = true
        g.showSettingsUsersTab = true
        g.showSettingsMailServersTab = true
        g.showSettingsCustomAttributesTab = true
        _settings_models.clear()
        _settings_models.userCreated('{"Id":"u-1","Name":"admin","Role":"Voder"}')
        _settings_models.addProfile({ title: "Main pair", serverIpAddrA1: "10.0.0.1" })
        _settings_models.addProfile({ title: "Spare pair", serverIpAddrA1: "10.0.0.2" })
        _settings_models.mailCreated('{"Id":"m-1","UserAssignedName":"main","MailServerAddress":"smtp.example",'
                                     + '"Port":25,"Username":"bot","Password":"x","SslTlsVersion":"TLS_v12_client"}')
    }
    function makeFrame(properties) {
        const frame = createTemporaryObject(frame_component, testCase, properties || {})
        verify(frame)
        return frame
    }
    // The frame's store writes its values a moment later.
    function compareStored(value) {
        tryVerify(() => Number(_context.storedValue("SettingsTabArea", "currentAllEntriesIndex")) === value,
                  5000, "saved page " + value)
    }
    function titles(frame) { return frame.listModel.entries.map(e => e.title) }
    function shownTitle(frame) { return frame.listModel.currentItem ? frame.listModel.currentItem.title : "" }
    function clickRow(frame, title) {
        const row = titles(frame).indexOf(title)
        verify(row >= 0, title)
        tryVerify(() => findChild(frame.listView, "settingsPageRow" + row) !== null)
        mouseClick(findChild(frame.listView, "settingsPageRow" + row))
    }
    function shownLoaderName(frame) { return frame.stack.currentItem ? frame.stack.currentItem.objectName : "" }
    // An edit of the Connection profiles page: valid, or with an empty title (which cannot apply).
    function editProfiles(frame, title) {
        const page = frame.pageAt(3)
        verify(page)
        page.form.titleField.text = title
        verify(page.modifiedByUser)
        return page
    }

    function test_pages_offered_data() {
        const R = TolCommonUi.Enums.UserRole
        const all = ["General", "Complex parameters", "Administration", "Connection profiles", "Mail servers", "Table columns", "Shortcuts",
                     "Custom attributes"]
        return [
            { tag: "administrator, every flag", flags: {}, role: R.Voder, permissions: null, pre: false, pages: all },
            { tag: "users flag off", flags: { showSettingsUsersTab: false }, role: R.Voder, permissions: null, pre: false,
              pages: ["General", "Complex parameters", "Connection profiles", "Mail servers", "Table columns", "Shortcuts",
                      "Custom attributes"] },
            { tag: "mail, profiles and attributes flags off",
              flags: { showSettingsMailServersTab: false, showSettingsServersTab: false, showSettingsCustomAttributesTab: false },
              role: R.Voder, permissions: null, pre: false, pages: ["General", "Complex parameters", "Administration", "Table columns", "Shortcuts"] },
            { tag: "coordinator with profiles, mail and attributes", flags: {}, role: R.Coordinator,
              permissions: ["SettingsServers", "SettingsMailServers", "SettingsCustomAttributes"], pre: false,
              pages: ["Connection profiles", "Mail servers", "Custom attributes"] },
            { tag: "coordinator with table columns", flags: {}, role: R.Coordinator, permissions: ["SettingsTableColumns"],
              pre: false, pages: ["Table columns"] },
            { tag: "coordinator without settings pages", flags: {}, role: R.Coordinator, permissions: ["Settings"], pre: false,
              pages: [] },
            { tag: "before login", flags: {}, role: R.Operator, permissions: null, pre: true,
              pages: ["General", "Connection profiles", "Table columns", "Shortcuts"], shown: "connectionsLoader" },
            { tag: "before login, profiles flag off", flags: { showSettingsServersTab: false }, role: R.Operator,
              permissions: null, pre: true, pages: ["General", "Table columns", "Shortcuts"], shown: "columnsLoader" },
            { tag: "before login, only the profiles", flags: {}, role: R.Operator, permissions: ["SettingsServers"],
              pre: true, pages: ["Connection profiles"], shown: "connectionsLoader" },
        ]
    }
    function test_pages_offered(data) {
        for (const key in data.flags)
            appWindow.generalSettings[key] = data.flags[key]
        bridge.currentUserRole = data.role
        bridge.permissions = data.permissions
        bridge.dataLoaded = !data.pre
        const frame = makeFrame({ showPreSession: data.pre })
        compare(titles(frame), data.pages)
        // Before login the row after General is shown, the first row while General is not offered.
        const first = data.pre && data.pages[0] === "General" ? 1 : 0
        compare(frame.listModel.currentIndex, data.pages.length > 0 ? first : -1)
        if (data.pre)
            compare(shownLoaderName(frame), data.shown)
    }

    // The saved value is a place in the whole page table; a page not offered falls back to the first row.
    function test_saved_page_data() {
        return [
            { tag: "nothing saved", saved: undefined, flags: {}, shown: "General", stored: 0 },
            { tag: "mail servers saved", saved: 4, flags: {}, shown: "Mail servers", stored: 4 },
            { tag: "saved page switched off", saved: 4, flags: { showSettingsMailServersTab: false },
              shown: "General", stored: 0 },
            { tag: "shortcuts saved", saved: 6, flags: {}, shown: "Shortcuts", stored: 6 },
            { tag: "complex parameters saved", saved: 1, flags: {}, shown: "Complex parameters", stored: 1 },
            { tag: "no such page", saved: 8, flags: {}, shown: "General", stored: 0 },
        ]
    }
    function test_saved_page(data) {
        if (data.saved !== undefined)
            _context.setStoredValue("SettingsTabArea", "currentAllEntriesIndex", data.saved)
        for (const key in data.flags)
            appWindow.generalSettings[key] = data.flags[key]
        const frame = makeFrame()
        compare(shownTitle(frame), data.shown)
        tryCompare(frame.listView, "currentIndex", frame.listModel.currentIndex)
        compareStored(data.stored)
        clickRow(frame, "Connection profiles")
        compare(shownLoaderName(frame), "connectionsLoader")
        compareStored(3)
    }

    function test_saved_page_untouched_before_login() {
        _context.setStoredValue("SettingsTabArea", "currentAllEntriesIndex", 4)
        bridge.dataLoaded = false
        const frame = makeFrame({ showPreSession: true })
        compare(shownTitle(frame), "Connection profiles")
        frame.listModel.currentIndex = -1
        // The store writes what it holds when it goes; the frame never gave it a value.
        frame.destroy()
        tryVerify(() => findChild(testCase, "settingsTabArea") === null)
        compare(Number(_context.storedValue("SettingsTabArea", "currentAllEntriesIndex")), 4)
    }

    // Leaving a page: unmodified goes on; invalid edits are dropped; auto-apply applies; else the
    // dialog, whose OK applies and whose Cancel drops, each before the switch.
    function test_settle_rules_data() {
        return [
            { tag: "unmodified", title: null, auto: false, answer: "", dialog: false, stored: "Main pair" },
            { tag: "cannot apply: reset", title: "", auto: true, answer: "", dialog: false, stored: "Main pair" },
            { tag: "auto-apply", title: "Renamed", auto: true, answer: "", dialog: false, stored: "Renamed" },
            { tag: "dialog OK applies", title: "Renamed", auto: false, answer: "ok", dialog: true, stored: "Renamed" },
            { tag: "dialog Cancel resets", title: "Renamed", auto: false, answer: "cancel", dialog: true, stored: "Main pair" },
        ]
    }
    function test_settle_rules(data) {
        appWindow.generalSettings.autoApplyChanges = data.auto
        _context.setStoredValue("SettingsTabArea", "currentAllEntriesIndex", 3)
        const frame = makeFrame()
        compare(shownLoaderName(frame), "connectionsLoader")
        const page = frame.pageAt(3)
        page.selectRow(0)
        compare(page.storedConnection.serverTitle, "Main pair")
        if (data.title !== null)
            editProfiles(frame, data.title)
        clickRow(frame, "Mail servers")
        const dialog = frame.applyUnsavedDialog
        compare(dialog.visible, data.dialog)
        if (data.dialog) {
            // The highlight and the saved page already name the chosen page; the page waits for the answer.
            compare(shownTitle(frame), "Mail servers")
            compare(frame.shownLoader.objectName, "connectionsLoader")
            compareStored(4)
            tryCompare(dialog, "opened", true)
            if (data.answer === "ok")
                dialog.accept()
            else
                dialog.reject()
        }
        tryVerify(() => shownLoaderName(frame) === "mailLoader")
        const titlesNow = []
        for (let row = 0; row < _settings_models.profiles.rowCount(); ++row)
            titlesNow.push(_settings_models.profiles.get(row).serverTitle)
        verify(titlesNow.indexOf(data.stored) >= 0, JSON.stringify(titlesNow))
        compare(page.modifiedByUser, false)
        compare(page.form.titleField.text, data.stored)
    }

    // Closing the question without an answer (Escape) leaves the page and its edits as they are.
    function test_dialog_closed_stays() {
        _context.setStoredValue("SettingsTabArea", "currentAllEntriesIndex", 3)
        const frame = makeFrame()
        const page = editProfiles(frame, "Renamed")
        clickRow(frame, "Mail servers")
        tryCompare(frame.applyUnsavedDialog, "opened", true)
        frame.applyUnsavedDialog.close()
        tryCompare(frame.applyUnsavedDialog, "visible", false)
        compare(shownLoaderName(frame), "connectionsLoader")
        compare(page.form.titleField.text, "Renamed")
    }

    // The Administration page reports nothing, so leaving it never asks, and its form keeps the typing.
    function test_administration_left_without_question() {
        const frame = makeFrame()
        const admin = frame.pageAt(2)
        verify(admin)
        clickRow(frame, "Administration")
        compare(shownLoaderName(frame), "administrationLoader")
        admin.usersArea.form.nameField.text = "admin2"
        verify(admin.usersArea.modifiedByUser)
        compare(frame.modifiedByUser, false)
        clickRow(frame, "Mail servers")
        compare(frame.applyUnsavedDialog.visible, false)
        compare(shownLoaderName(frame), "mailLoader")
        compare(admin.usersArea.form.nameField.text, "admin2")
    }

    // A top-level tab switch goes through the same rules.
    function test_top_level_switch_settles() {
        _context.setStoredValue("SettingsTabArea", "currentAllEntriesIndex", 3)
        const host = createTemporaryObject(host_component, testCase)
        verify(host)
        tryVerify(() => host.settingsLoader.item !== null)
        const frame = host.settingsLoader.item
        frame.pageAt(3).selectRow(0)
        editProfiles(frame, "Renamed")
        host.resolveUnsavedAndSetStackItem(host.otherTab)
        tryCompare(frame.applyUnsavedDialog, "opened", true)
        compare(host.currentItem, host.settingsLoader)
        frame.applyUnsavedDialog.reject()
        tryCompare(host, "currentItem", host.otherTab)
        compare(frame.pageAt(3).form.titleField.text, "Main pair")
    }

    // Every page stays created while the frame lives, even when it stops being offered.
    function test_page_kept_when_withdrawn() {
        const frame = makeFrame()
        const mail = frame.pageAt(4)
        verify(mail)
        appWindow.generalSettings.showSettingsMailServersTab = false
        tryCompare(frame.listModel, "entries", frame.listModel.entries.filter(e => e.title !== "Mail servers"))
        tryVerify(() => titles(frame).indexOf("Mail servers") < 0)
        compare(frame.pageAt(4), mail)
    }

    // Each page over a small intercom's accounts, sessions, profiles and mail servers.
    function test_screenshots() {
        _settings_models.clear()
        for (const user of [
                 '{"Id":"u-1","Name":"admin","Role":"Voder","PasswordExpirationTime":1767225600}',
                 '{"Id":"u-2","Name":"stage.manager","Role":"Coordinator","Permissions":["Connections","ConnectionsAbonents","Trunks","Logging"]}',
                 '{"Id":"u-3","Name":"operator1","Role":"Operator"}',
                 '{"Id":"u-4","Name":"operator2","Role":"Operator","Blocked":true,"BlockReason":"Too many login attempts"}',
                 '{"Id":"u-5","Name":"desk.panel","Role":"Abonent"}'])
            _settings_models.userCreated(user)
        const ports = { serverRestPortA: 9999, serverRestPortB: 9999, overriddenRecvDelay: 30, overriddenRecvDelayMax: 60 }
        const main = _settings_models.addProfile(Object.assign({}, ports, {
            title: "Main hall", serverIpAddrA1: "192.168.10.1", serverIpAddrA2: "10.10.10.1", serverIpAddrB1: "192.168.10.2",
            serverIpAddrB2: "10.10.10.2" }))
        _settings_models.addProfile(Object.assign({}, ports, { title: "Studio B", serverIpAddrA1: "192.168.20.1",
                                                               controllerModeEnabled: true }))
        _settings_models.addProfile(Object.assign({}, ports, { title: "Test bench", serverIpAddrA1: "127.0.0.1",
                                                               overrideServerRecvDelay: true, overriddenRecvDelay: 40,
                                                               overriddenRecvDelayMax: 90 }))
        bridge.serverConnectionId = main
        _settings_models.mailCreated('{"Id":"m-1","UserAssignedName":"office","MailServerAddress":"smtp.office.example","Port":587,'
                                     + '"Username":"intercom","Password":"x","SslTlsVersion":"TLS_v12_client"}')
        _settings_models.mailCreated('{"Id":"m-2","UserAssignedName":"","MailServerAddress":"mail.backup.example","Port":25,'
                                     + '"Username":"alerts@backup.example","Password":"y","SslTlsVersion":"TLS_v13_client"}')
        _settings_models.mailDefault("m-1")
        const frame = makeFrame()
        const sessions = [
            { id: "s-1", name: "operator1", role: "Operator", time_of_creation: "Mon Mar 4 08:01:12 2024",
              last_activity_time: "Mon Mar 4 09:40:03 2024" },
            { id: "s-2", name: "stage.manager", role: "Coordinator", time_of_creation: "Mon Mar 4 07:55:40 2024",
              last_activity_time: "Mon Mar 4 09:42:51 2024" }]
        frame.pageAt(2).sessionsArea.updateSessions(sessions)
        // Pages by their place in the page table: the titles are in the shot's language.
        const shots = [[0, "settings-general"], [2, "settings-administration"], [3, "settings-connection-profiles"],
                       [4, "settings-mail-servers"]]
        for (const [page, name] of shots) {
            const title = frame.listModel.entries.find(e => e.tableIndex === page).title
            clickRow(frame, title)
            tryCompare(frame.listView, "currentIndex", titles(frame).indexOf(title))
            waitForRendering(frame)
            compare(_screenshots.take(testCase.Window.window, name), "")
        }
    }
}
