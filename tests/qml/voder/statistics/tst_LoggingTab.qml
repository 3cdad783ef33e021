import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The logging tab over the real log tables and the simulated event-log service: the headers each
// page's filters send, every failure kind, cancel, export, the system log's pulls and which tabs
// a role sees.
TestCase {
    id: testCase
    name: "LoggingTab"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    FakeAppWindow { id: appWindow }
    QtObject {
        id: bridge
        property int currentUserRole: TolCommonUi.Enums.UserRole.Voder
        property var permissions: null
        property var errors: []
        function isCurrentUserPermission(name) { return permissions === null || permissions.indexOf(name) >= 0 }
        function logError(text) { errors = errors.concat([text]) }
    }
    QtObject {
        id: manager
        function getObject(handle) { return null }
    }
    Component {
        id: area_component
        StatisticsTabArea {
            width: testCase.width
            height: testCase.height
            isCurrent: true
        }
    }
    SignalSpy { id: completed_spy; signalName: "completed" }
    SignalSpy { id: export_spy; signalName: "exportFinished" }
    SignalSpy { id: pull_spy; signalName: "requestReceived" }
    SignalSpy { id: reported_spy; target: _log_service; signalName: "reported" }

    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_icom_data_manager", manager)
    }
    function init() {
        bridge.permissions = null
        bridge.currentUserRole = TolCommonUi.Enums.UserRole.Voder
        bridge.errors = []
        _log_service.clear()
        completed_spy.clear()
        reported_spy.clear()
    }
    function cleanup() { _context.setUiLanguage("en_US") }
    function makeArea() {
        const area = createTemporaryObject(area_component, testCase)
        verify(area)
        return area
    }
    function find(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }
    function openPage(area, index) {
        area.tabBar.checkSetCurrentIndex(index)
        tryVerify(() => area.pageAt(index) !== null)
        // The filter area places its last cell once the page is made: clicks wait for that.
        const flow = findChild(area.pageAt(index), "filterArea")
        if (flow)
            tryVerify(() => !isPolishScheduled(flow))
        return area.pageAt(index)
    }
    // Sends the page's query and waits for its completion.
    function request(page) {
        completed_spy.target = page.requestButtons.xhrLogs
        completed_spy.clear()
        mouseClick(page.requestButtons.requestButton)
        completed_spy.wait(30000)
    }

    function test_service_chooser() {
        const area = makeArea()
        compare(area.url_combobox.count, 1)
        compare(area.url_combobox.currentText, _log_service.url)
        compare(area.serviceUrl, _log_service.url)
        const page = openPage(area, 0)
        compare(page.queryUrl, _log_service.url + "/statistics")
        // A configured address ending in "/" gives a double slash before the path.
        page.serviceUrl = _log_service.url + "/"
        compare(page.queryUrl, _log_service.url + "//statistics")
    }

    function test_filters_data() {
        const local = new Date(2024, 2, 5, 10, 0, 0)
        const utc = local.toISOString().replace("T", " ").replace("Z", "")
        return [
            { tag: "statistics, nothing touched", page: 0, path: "/statistics", set: [], headers: {} },
            { tag: "statistics, text", page: 0, path: "/statistics",
              set: [["connectionTitleFilter", "text", "Con"]], headers: { ConnectionTitlePattern: "Con" } },
            { tag: "statistics, text typed and emptied", page: 0, path: "/statistics",
              set: [["deviceIdFilter", "text", "d1"], ["deviceIdFilter", "text", ""]], headers: {} },
            { tag: "statistics, all together", page: 0, path: "/statistics",
              set: [["connectionTitleFilter", "text", "C"], ["deviceIdFilter", "text", "d"],
                    ["intervalStartFilter", "text", "2024-03-05 10:00:00"],
                    ["intervalEndFilter", "text", "2024-02-30 10:00:00"]],
              headers: { ConnectionTitlePattern: "C", DeviceIdPattern: "d", StatisticsIntervalStart: utc } },
            // CTest runs this folder with TZ=XYZ-3: 10:00 local is 07:00 in UTC.
            { tag: "statistics, local time sent in UTC", page: 0, path: "/statistics", tz: -180,
              set: [["intervalStartFilter", "text", "2024-03-05 10:00:00"], ["intervalEndFilter", "text", "2024-03-06 01:30:00"]],
              headers: { StatisticsIntervalStart: "2024-03-05 07:00:00.000", StatisticsIntervalEnd: "2024-03-05 22:30:00.000" } },
            { tag: "statistics, UTF-8", page: 0, path: "/statistics",
              set: [["connectionTitleFilter", "text", "Zürich"]], headers: { ConnectionTitlePattern: "Zürich" } },
            { tag: "actions, ids and dates", page: 1, path: "/logs",
              set: [["connectionIdFilter", "text", "c1"], ["intervalEndFilter", "text", "2024-03-05 10:00:00"]],
              headers: { ConnectionIdPattern: "c1", IntervalEnd: utc } },
            { tag: "actions, internal events", page: 1, path: "/logs",
              set: [["internalEventsFilter", "click"]], headers: { DoRequestInternalEvents: "true" } },
            { tag: "audit, author and workstation", page: 2, path: "/audit_logs",
              set: [["authorNameFilter", "text", "root"], ["workstationIdFilter", "text", "w1"]],
              headers: { AuthorNamePattern: "root", WorkstationIdPattern: "w1" } },
            { tag: "system, interval", page: 3, path: "/system_logs",
              set: [["intervalStartFilter", "text", "2024-03-05 10:00:00"]], headers: { IntervalStart: utc } },
            { tag: "statistics, commutation type", page: 0, path: "/statistics",
              set: [["commutationTypeFilter", "currentIndex", 1]], headers: { CommutationType: "Intercom" } },
            { tag: "statistics, commutation type back on All", page: 0, path: "/statistics",
              set: [["commutationTypeFilter", "currentIndex", 0], ["commutationTypeFilter", "currentIndex", 1],
                    ["commutationTypeFilter", "currentIndex", 2]], headers: {} },
            { tag: "statistics, cleared", page: 0, path: "/statistics",
              set: [["commutationTypeFilter", "currentIndex", 0], ["connectionTitleFilter", "text", "C"],
                    ["intervalEndFilter", "text", "2024-03-05 10:00:00"], ["clearFilterButton", "click"]],
              headers: {} },
            { tag: "actions, one slot type", page: 1, path: "/logs",
              set: [["slotTypesFilter", "selectedValues", [1]]],
              headers: { SlotPattern: '[{"FreeChannelSlotType":"Temporary"}]' } },
            { tag: "actions, slot types in list order", page: 1, path: "/logs",
              set: [["slotTypesFilter", "selectedValues", [1, 0]]],
              headers: { SlotPattern: '[{"FreeChannelSlotType":"Permanent"},{"FreeChannelSlotType":"Temporary"}]' } },
            { tag: "actions, slot types emptied", page: 1, path: "/logs",
              set: [["slotTypesFilter", "selectedValues", [1]], ["slotTypesFilter", "selectedValues", []]],
              headers: {} },
            { tag: "actions, variable types in the order chosen", page: 1, path: "/logs",
              set: [["variableTypesFilter", "selectedValues", ["GPI", "DeviceEnabled"]]],
              headers: { VariableTypes: '["GPI","DeviceEnabled"]' } },
            { tag: "actions, variable types emptied", page: 1, path: "/logs",
              set: [["variableTypesFilter", "selectedValues", ["GPI"]], ["variableTypesFilter", "selectedValues", []]],
              headers: {} },
            { tag: "actions, all together", page: 1, path: "/logs",
              set: [["slotTypesFilter", "selectedValues", [0]], ["variableTypesFilter", "selectedValues", ["GPO"]],
                    ["internalEventsFilter", "click"], ["deviceIdFilter", "text", "d"]],
              headers: { SlotPattern: '[{"FreeChannelSlotType":"Permanent"}]', VariableTypes: '["GPO"]',
                         DoRequestInternalEvents: "true", DeviceIdPattern: "d" } },
            { tag: "actions, cleared", page: 1, path: "/logs",
              set: [["slotTypesFilter", "selectedValues", [0]], ["variableTypesFilter", "selectedValues", ["GPO"]],
                    ["internalEventsFilter", "click"], ["connectionIdFilter", "text", "c"],
                    ["clearFilterButton", "click"]], headers: {} },
            { tag: "actions, chosen slots after the slot types", page: 1, path: "/logs",
              set: [["slotTypesFilter", "selectedValues", [1]],
                    ["slotsFilter", "selectedSlotsFilter", [{ name: "KP-401 1:4", role: "0:0:3", device: "KP401", page: 0, button: 3 },
                                                            { name: "KP-403 2:1", role: "2:1:0", device: "KP403", page: 1, button: 0 }]]],
              headers: { SlotPattern: '[{"FreeChannelSlotType":"Temporary"},{"Button":{"DeviceType":"KP401","Page":0,"ButtonNumber":3}},'
                                      + '{"Button":{"DeviceType":"KP403","Page":1,"ButtonNumber":0}}]' } },
            { tag: "actions, chosen slots cleared", page: 1, path: "/logs",
              set: [["slotsFilter", "selectedSlotsFilter", [{ name: "KP-401 1:4", role: "0:0:3", device: "KP401", page: 0, button: 3 }]],
                    ["slotsFilter", "text", "KP-401 1:4"], ["clearFilterButton", "click"]], headers: {} },
            { tag: "audit, action types in the order chosen", page: 2, path: "/audit_logs",
              set: [["actionTypesFilter", "selectedValues", ["user_creation", "login"]]],
              headers: { ActionTypesPattern: '["user_creation","login"]' } },
            { tag: "audit, cleared", page: 2, path: "/audit_logs",
              set: [["actionTypesFilter", "selectedValues", ["login"]], ["taggedUserFilter", "text", "u"],
                    ["intervalStartFilter", "text", "2024-03-05 10:00:00"], ["clearFilterButton", "click"]],
              headers: {} },
            { tag: "system, cleared", page: 3, path: "/system_logs",
              set: [["intervalStartFilter", "text", "2024-03-05 10:00:00"], ["clearFilterButton", "click"]],
              headers: {} },
        ]
    }
    function test_filters(data) {
        if (data.tz !== undefined)
            compare(new Date(2024, 2, 5, 10, 0, 0).getTimezoneOffset(), data.tz, "the time zone CTest sets (TZ=XYZ-3)")
        const area = makeArea()
        const page = openPage(area, data.page)
        for (const step of data.set) {
            const control = find(page, step[0])
            if (step[1] === "click")
                mouseClick(control)
            else
                control[step[1]] = step[2]
        }
        request(page)
        compare(completed_spy.signalArguments[0][0], 200)
        compare(_log_service.lastHeaders(data.path), data.headers)
        compare(bridge.errors, [])
        verify(page.resultMsg.startsWith("Last loaded on "), page.resultMsg)
        // The rows reach the table through the page's own sort model (the system page's two
        // panels have theirs: test_system_log_panels).
        if (data.page !== 3) {
            verify(page.sortModel !== null)
            verify(page.sortModel.rowCount() > 0)
            compare(page.sortModel.rowCount(), page.sourceModel.rowCount())
        }
    }

    // Each table keeps its column choice in its own category; the first start writes the defaults.
    function test_column_settings_data() {
        return [
            { tag: "statistics", page: 0, category: "Statistics", defaults: [267, 258, 259, 260, 261, 262, 263, 264, 265, 266, 268],
              hide: 258, kept: 267 },
            { tag: "actions", page: 1, category: "Logs", defaults: [257, 258, 259, 260, 261, 262, 263, 264], hide: 263, kept: 257 },
            { tag: "audit", page: 2, category: "Audit", defaults: [257, 258, 259, 260], hide: 260, kept: 257 },
            { tag: "system, server A", page: 3, panel: "leftPanel", category: "System_Log_Left_Area", defaults: [257, 260],
              hide: 260, kept: 257 },
            { tag: "system, server B", page: 3, panel: "rightPanel", category: "System_Log_Right_Area", defaults: [257, 260],
              hide: 260, kept: 257 },
        ]
    }
    function test_column_settings(data) {
        _context.clearSettings()
        const owner = area => { const page = openPage(area, data.page); return data.panel ? page[data.panel] : page }
        const area = makeArea()
        const first = owner(area)
        verify(first.columns)
        tryVerify(() => String(_context.storedValue(data.category, "initialized")) === "true")
        compare(Array.from(first.sortModel.columnsFilter).map(Number).sort(), data.defaults.slice().sort())
        compare(JSON.parse(_context.storedValue(data.category, "storedColumnsOrder")), data.defaults)
        // "Hide column" is offered for a column that may go, and not for the one that stays.
        first.columns.openMenu(first.table, 10, 10, data.kept)
        compare(first.columns.menu.count, 1)
        first.columns.menu.close()
        first.columns.hideColumn(data.hide)
        verify(Array.from(first.sortModel.columnsFilter).indexOf(data.hide) < 0)
        first.table.tableHeader.setColumnWidth(0, 222)
        area.destroy()
        tryVerify(() => String(_context.storedValue(data.category, "manualColumnWidths")).indexOf("222") >= 0)
        const again = owner(makeArea())
        verify(Array.from(again.sortModel.columnsFilter).indexOf(data.hide) < 0)
        compare(again.table.headerManualColumnWidths[again.sortModel.getColumnRole(0)], 222)
    }

    function test_combo_filter() {
        const area = makeArea()
        const page = openPage(area, 0)
        request(page)  // fills the title and user lists
        const combo = find(page, "userCreatedFilter")
        verify(combo.count > 1)
        combo.currentIndex = 1
        combo.activated(1)
        compare(page.filters, [{ key: "UserCreatedPattern", value: combo.textAt(1) }])
        combo.currentIndex = 0
        combo.activated(0)
        compare(page.filters, [])
        // A new answer renews the user list and puts the box back on "All".
        combo.currentIndex = 1
        combo.activated(1)
        request(page)
        compare(combo.currentIndex, 0)
        compare(page.filters, [])
    }

    // A language switch renews the texts of the filter lists and the last answer's line: "All" and
    // "Last loaded on" come in the new language both ways, and a chosen user stays chosen and sent.
    function test_language_switch() {
        const area = makeArea()
        const page = openPage(area, 0)
        request(page)
        verify(page.resultMsg.startsWith("Last loaded on "), page.resultMsg)
        const loadedAt = page.resultMsg.substring("Last loaded on ".length)
        const users = find(page, "userCreatedFilter")
        const titles = find(page, "abonentTitleFilter")
        users.currentIndex = 1
        users.activated(1)
        const chosen = [{ key: "UserCreatedPattern", value: users.textAt(1) }]
        compare(page.filters, chosen)
        compare(_context.setUiLanguage("ru_RU"), [])
        compare(titles.textAt(0), "Все")
        compare(users.textAt(0), "Все")
        compare(users.currentIndex, 1)
        compare(page.filters, chosen)
        compare(page.resultMsg, "Последняя загрузка " + loadedAt)
        _context.setUiLanguage("en_US")
        compare(page.resultMsg, "Last loaded on " + loadedAt)
        compare(titles.textAt(0), "All")
        compare(titles.editText, "All")
        compare(users.currentIndex, 1)
        compare(page.filters, chosen)
    }

    // An editable title box sends typed text once Enter confirms it, and nothing back on "All".
    function test_typed_titles_data() {
        return [
            { tag: "statistics, abonent title", page: 0, path: "/statistics", box: "abonentTitleFilter",
              typed: "Floor", key: "AbonentTitlePattern" },
            { tag: "actions, abonent title", page: 1, path: "/logs", box: "abonentTitleFilter", typed: "cam",
              key: "AbonentTitlePattern" },
            { tag: "actions, connection title", page: 1, path: "/logs", box: "connectionTitleFilter", typed: "crew",
              key: "ConnectionTitlePattern" },
            { tag: "statistics, typed then All", page: 0, path: "/statistics", box: "abonentTitleFilter",
              typed: "Floor", key: "AbonentTitlePattern", thenAll: true },
        ]
    }
    function test_typed_titles(data) {
        const area = makeArea()
        const page = openPage(area, data.page)
        request(page)  // fills the title lists
        const box = find(page, data.box)
        verify(box.editable)
        compare(box.currentIndex, 0)
        box.editText = ""
        box.contentItem.forceActiveFocus()
        for (const letter of data.typed)
            keyClick(letter)
        keyClick(Qt.Key_Return)
        const entry = {}
        entry[data.key] = data.typed
        compare(page.filters, [{ key: data.key, value: data.typed }])
        if (data.thenAll) {
            box.currentIndex = 0
            box.activated(0)
            compare(page.filters, [])
        }
        request(page)
        compare(_log_service.lastHeaders(data.path), data.thenAll ? {} : entry)
    }

    // The multiple-choice boxes read "All" or the chosen texts, and their controls reset on clearing.
    function test_choice_boxes() {
        const area = makeArea()
        const page = openPage(area, 2)
        const box = find(page, "actionTypesFilter")
        compare(box.displayText, "All")
        box.selectedValues = ["user_creation", "login"]
        compare(box.displayText, "User creation; Login")
        box.popup.list.changeAllSelection(true)
        const keys = Array.from(TolCommonUi.EnumTranslator.getAllAuditActionsType(), item => item.role)
        compare(keys.length, 10)
        compare(page.filters, [{ key: "ActionTypesPattern", value: JSON.stringify(keys) }])
        box.popup.list.changeAllSelection(false)
        compare(page.filters, [])
        const statistics = openPage(area, 0)
        const commutation = find(statistics, "commutationTypeFilter")
        compare(commutation.currentText, "All")
        commutation.currentIndex = 1
        mouseClick(find(statistics, "clearFilterButton"))
        compare(commutation.currentIndex, 2)
        compare(statistics.filters, [])
        const actions = openPage(area, 1)
        const slots = find(actions, "slotTypesFilter")
        slots.selectedValues = [1, 0]
        compare(slots.displayText, "Temporary; Permanent")
        mouseClick(find(actions, "clearFilterButton"))
        compare(slots.displayText, "All")
        verify(!find(actions, "internalEventsFilter").checked)
    }

    function test_control_characters_are_not_sent() {
        const area = makeArea()
        const page = openPage(area, 2)
        const field = find(page, "authorNameFilter")
        field.text = "a\nb"
        mouseClick(page.requestButtons.requestButton)
        compare(_log_service.count("/audit_logs"), 0)
        compare(bridge.errors.length, 1)
        verify(bridge.errors[0].indexOf("AuthorNamePattern") >= 0, bridge.errors[0])
        compare(field.text, "a\nb")
        verify(page.resultMsg.startsWith("Last loaded failed on "))
    }

    // Each failure: one error entry (its start, then what it must end with), the failed status
    // text and the rows of the last good answer.
    function test_failures_data() {
        return [
            { tag: "refused", kind: "refused", error: "Error: connect ECONNREFUSED: ", end: "/logs" },
            { tag: "status 500", kind: "status", status: 500, body: "broken",
              error: "Last operation to db server ", end: "/logs failed: broken" },
            { tag: "unreadable 200", kind: "raw", status: 200, body: "<html>", error: "The answer of ",
              end: "could not be read as a log list; the rows were kept" },
            { tag: "oversized", kind: "oversized", limit: 100, error: "The answer of ",
              end: "is larger than 100 bytes and was refused" },
            { tag: "time-out", kind: "silence", timeoutMs: 300, error: "Error: connect ECONNREFUSED: ", end: "/logs" },
            { tag: "trickle past the time-out", kind: "trickle", body: '{"Logs":[]}', chunks: 4, intervalMs: 400,
              timeoutMs: 300, error: "Error: connect ECONNREFUSED: ", end: "/logs" },
        ]
    }
    function test_failures(data) {
        const area = makeArea()
        const page = openPage(area, 1)
        request(page)
        const rows = _logs_model.loadedCount
        verify(rows > 0)
        bridge.errors = []
        const query = page.requestButtons.xhrLogs
        if (data.timeoutMs)
            query.timeoutMs = data.timeoutMs
        if (data.kind === "refused")
            page.serviceUrl = _log_service.refusedUrl()
        else if (data.kind === "oversized")
            verify(_log_service.limitAnswers(query, data.limit))
        else
            _log_service.script(data.kind, "/logs", data.status || 200, data.body || "", data.chunks || 1,
                                data.intervalMs || 0)
        request(page)
        compare(completed_spy.signalArguments[0][0], data.kind === "status" ? 500 : data.kind === "raw" ? 200 : 0)
        compare(bridge.errors.length, 1)
        verify(bridge.errors[0].startsWith(data.error + page.queryUrl), bridge.errors[0])
        verify(bridge.errors[0].endsWith(data.end), bridge.errors[0])
        verify(page.resultMsg.startsWith("Last loaded failed on "), page.resultMsg)
        compare(_logs_model.loadedCount, rows)
    }

    function test_escape_cancels() {
        const area = makeArea()
        const page = openPage(area, 0)
        request(page)
        const rows = _statistics_model.rowCount()
        verify(rows > 0)
        _log_service.script("silence", "/statistics")
        completed_spy.target = page.requestButtons.xhrLogs
        completed_spy.clear()
        mouseClick(page.requestButtons.requestButton)
        tryCompare(page, "resultMsg", "Press Escape to cancel the operation")
        keyClick(Qt.Key_Escape)
        compare(completed_spy.count, 1)
        compare(completed_spy.signalArguments[0][0], 0)
        compare(bridge.errors, [])
        verify(page.resultMsg.startsWith("Last loaded failed on "))
        verify(!page.requestButtons.xhrLogs.running)
        compare(_statistics_model.rowCount(), rows)
    }

    function test_export() {
        const area = makeArea()
        const page = openPage(area, 2)
        _audit_model.setJsonData("{\"Logs\":[]}")
        verify(!page.requestButtons.exportButton.enabled)
        request(page)
        verify(page.requestButtons.exportButton.enabled)
        export_spy.target = _audit_model
        export_spy.clear()
        page.requestButtons.xlsxDialog.selectedFile = "file://" + _test_dir + "/audit.xlsx"
        page.requestButtons.xlsxDialog.accepted()
        export_spy.wait(30000)
        compare(export_spy.signalArguments[0][0], 0)
        verify(_context.readText(_test_dir + "/audit.xlsx").startsWith("PK"))  // a workbook is a zip
        compare(reported_spy.count, 0)
        // A folder that does not exist: one entry, the model's, and the rows stay.
        const rows = _audit_model.rowCount()
        export_spy.clear()
        page.requestButtons.xlsxDialog.selectedFile = "file://" + _test_dir + "/no such folder/audit.xlsx"
        page.requestButtons.xlsxDialog.accepted()
        export_spy.wait(30000)
        verify(export_spy.signalArguments[0][0] !== 0)
        compare(reported_spy.count, 1)
        compare(bridge.errors, [])
        compare(_audit_model.rowCount(), rows)
        verify(page.requestButtons.exportButton.enabled)
    }

    function test_system_log_pulls() {
        const area = makeArea()
        const page = openPage(area, 3)
        tryCompare(page, "isCurrent", true)
        verify(page.refreshTimer.running)
        page.autoRefreshBox.checked = false
        verify(!page.refreshTimer.running)
        page.autoRefreshBox.checked = true
        openPage(area, 0)
        verify(!page.refreshTimer.running)
        openPage(area, 3)
        verify(page.refreshTimer.running)
        // A driven tick pulls with only "IntervalStart".
        const pulls = _log_service.count("/system_logs")
        pull_spy.target = page.puller
        pull_spy.clear()
        page.refreshTimer.triggered()
        pull_spy.wait(30000)
        compare(_log_service.count("/system_logs"), pulls + 1)
        compare(Object.keys(_log_service.lastHeaders("/system_logs")), ["IntervalStart"])
        // The pull button stays locked until its pull is answered, or the lock timer ends.
        _log_service.script("silence", "/system_logs")
        mouseClick(page.pullButton)
        verify(!page.pullButton.enabled)
        verify(page.pullLockTimer.running)
        page.pullLockTimer.triggered()
        verify(page.pullButton.enabled)
        _log_service.script("", "")
        mouseClick(page.pullButton)
        verify(!page.pullButton.enabled)
        tryCompare(page.pullButton, "enabled", true)
        verify(!page.pullLockTimer.running)
    }

    // The service list emptied while the tab is open: nothing can be asked, and the page says why.
    function test_without_a_service() {
        const area = makeArea()
        const page = openPage(area, 3)
        tryCompare(page, "isCurrent", true)
        request(page)
        verify(page.requestButtons.exportButton.enabled)
        const asked = _log_service.count("/system_logs")
        page.serviceUrl = ""
        verify(!page.requestButtons.requestButton.enabled)
        verify(!page.requestButtons.exportButton.enabled)
        verify(!page.pullButton.enabled)
        verify(!page.refreshTimer.running)
        verify(find(page, "noServiceLabel").visible)
        page.requestButtons.sendRequest()
        compare(_log_service.count("/system_logs"), asked)
    }

    function test_auto_refresh_is_stored() {
        _context.setStoredValue("System_Log", "autoRefresh", false)
        const area = makeArea()
        const page = openPage(area, 3)
        verify(!page.autoRefreshBox.checked)
        page.autoRefreshBox.checked = true
        area.destroy()
        tryVerify(() => String(_context.storedValue("System_Log", "autoRefresh")) === "true")
    }

    // Each server panel shows its own server's rows, narrowed by its own text and level filters.
    function test_system_log_panels() {
        const area = makeArea()
        const page = openPage(area, 3)
        request(page)
        const left = page.leftPanel
        const right = page.rightPanel
        compare(find(left, "serverTitle").text, "Server A")
        compare(find(right, "serverTitle").text, "Server B")
        // The fixture: server A "start" (level 0), "plain" (no level), "three" (level 3);
        // server B "=1+1" (level 2), "five" (level 5).
        compare([left.sortModel.count, right.sortModel.count], [3, 2])
        left.levelCombo.currentIndex = 2
        compare(left.sortModel.count, 3)  // the level box is off
        left.levelBox.checked = true
        compare(left.sortModel.count, 2)
        left.showNoLevelBox.checked = false
        compare(left.sortModel.count, 1)
        left.levelBox.checked = false
        compare(left.sortModel.count, 2)
        left.filterField.text = "three"
        compare(left.sortModel.count, 2)  // the filter box is off
        left.filterBox.checked = true
        compare(left.sortModel.count, 1)
        left.filterField.text = "five"
        compare(left.sortModel.count, 0)  // a server B line
        compare(right.sortModel.count, 2)
        compare(right.sortModel.logLevelFilter, TolCommonUi.Enums.DbgLevel.Everything)
        compare(right.levelCombo.currentIndex, 5)
    }

    Component { id: panel_component; LogsTablePanel { server: 0; height: 300 } }
    function test_panel_controls_by_width_data() {
        return [
            { tag: "200", width: 200, shown: [false, false, false] },
            { tag: "201", width: 201, shown: [true, false, false] },
            { tag: "680", width: 680, shown: [true, true, false] },
            { tag: "681", width: 681, shown: [true, true, true] },
        ]
    }
    function test_panel_controls_by_width(data) {
        const panel = createTemporaryObject(panel_component, testCase, { width: data.width })
        verify(panel)
        compare([panel.filterField.visible, find(panel, "searchRow").visible, panel.levelCombo.visible], data.shown)
    }

    function test_split_is_stored() {
        const area = makeArea()
        const page = openPage(area, 3)
        page.leftPanelRatio = 0.3
        page.rightPanelRatio = 0.7
        area.destroy()
        tryVerify(() => Number(_context.storedValue("System_Log", "leftPanelRatio")) === 0.3)
        compare(Number(_context.storedValue("System_Log", "rightPanelRatio")), 0.7)
        const again = openPage(makeArea(), 3)
        compare(again.leftPanelRatio, 0.3)
    }

    // Each page over the service's demo answers, light and dark.
    function test_screenshots() {
        _context.clearSettings()  // the shots show the first start, not columns another case hid
        const area = makeArea()
        const names = ["logging-statistics", "logging-actions", "logging-audit", "logging-system"]
        for (let i = 0; i < names.length; ++i) {
            const page = openPage(area, i)
            request(page)
            compare(_screenshots.take(testCase.Window.window, names[i]), "")
        }
    }

    function test_tabs_by_role_data() {
        const R = TolCommonUi.Enums.UserRole
        return [
            { tag: "administrator", role: R.Voder, permissions: null, tabs: [true, true, true, true] },
            { tag: "coordinator with both", role: R.Coordinator,
              permissions: ["LoggingStatistics", "LoggingActions"], tabs: [true, true, false, false] },
            { tag: "coordinator with actions only", role: R.Coordinator, permissions: ["LoggingActions"],
              tabs: [false, true, false, false] },
        ]
    }
    function test_tabs_by_role(data) {
        bridge.currentUserRole = data.role
        bridge.permissions = data.permissions
        const area = makeArea()
        const shown = []
        for (let i = 0; i < 4; ++i)
            shown.push(find(area, "loggingTab" + i).visible)
        compare(shown, data.tabs)
        if (!data.tabs[0])
            compare(area.pageAt(0), null)
    }
}
