import QtQuick
import QtTest
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The Abonents page over the real device-tree proxy of the fixture's devices (eight devices
// with abonents besides a KP432 and two without abonents, all connected): the type and state
// filters with their colours and stored choice, clearing, the shown columns with the chooser,
// the column menu by where it opens, the data manager's column signals and the focus moves.
TestCase {
    id: testCase
    name: "AbonentsArea"
    width: 900
    height: 700
    visible: true
    when: windowShown

    ConnectionsAppWindow { id: appWindow }
    FakeTreeDataManager { id: dataManager }

    readonly property int titleRole: Common.Enums.Role.TreeTitleOrId // qmllint disable
    readonly property int deviceTitleRole: Common.Enums.Role.DeviceTitle // qmllint disable
    readonly property int statusRole: Common.Enums.Role.Status // qmllint disable
    readonly property int typeRole: Common.Enums.Role.Type // qmllint disable
    readonly property int entryRole: Common.Enums.Role.EntryPtr // qmllint disable
    readonly property int abonentIdRole: Common.Enums.Role.AbonentId // qmllint disable
    readonly property int kp408: TolCommonUi.Enums.DeviceType.KP408 // qmllint disable
    readonly property int desktop: TolCommonUi.Enums.DeviceType.Desktop // qmllint disable
    readonly property int kp432: TolCommonUi.Enums.DeviceType.KP432 // qmllint disable
    readonly property int disconnected: TolCommonUi.Enums.DeviceConnectionState.Disconnected // qmllint disable
    readonly property int connected: TolCommonUi.Enums.DeviceConnectionState.Connected // qmllint disable

    // The bridge's fixed names of device types, both ways.
    QtObject {
        id: bridge
        function deviceTypeToStr(type) { return TolCommonUi.EnumConvert.deviceTypeToStr(type) }
        function strToDeviceType(name) {
            for (let type = 0; type < 40; ++type) {
                if (TolCommonUi.EnumConvert.deviceTypeToStr(type) === name)
                    return type
            }
            return -1
        }
    }
    Component {
        id: settingsComponent
        QtObject {
            property var typeFilterSelectedValues: []
            property string stateFilterSelectedValues: ""
        }
    }
    Component {
        id: pageComponent
        Common.AbonentsArea {
            width: 880
            height: 600
            withinFocus: true
        }
    }

    function initTestCase() {
        _context.set("_icom_data_manager", dataManager)
        _context.set("_qml_bridge", bridge)
        dataManager.fill(_dev_abo_slot_tree_model, entryRole, typeRole, abonentIdRole, _dev_abo_slot_tree_model.index(-1, -1), 0)
    }
    function init() {
        dataManager.abonentsAvailableColumns = [titleRole, deviceTitleRole, statusRole]
    }

    function makePage(settings) {
        const page = createTemporaryObject(pageComponent, testCase, { settings: settings === undefined ? null : settings })
        verify(page)
        page.abonentsAreaModel.columnsFilter = [titleRole, deviceTitleRole]
        tryVerify(() => page.abonentsAreaView.treeView.rows > 0)
        return page
    }
    function sorted(list) { return Array.from(list).sort((a, b) => a - b) }
    // The titles of the top rows.
    function shownTitles(page) {
        const model = page.abonentsAreaModel
        const types = []
        for (let row = 0; row < model.rowCount(); ++row)
            types.push(dataManager.getObject(model.data(model.index(row, 0), entryRole)).title)
        return types
    }
    function lastRowIsCurrent(page) {
        const tree = page.abonentsAreaView
        return tree.currentRow() === tree.treeView.rows - 1 && tree.treeView.rows > 0
    }

    function test_type_and_state_filters_data() {
        return [
            { tag: "no restriction", types: [], states: [], rows: 8, typeState: "", stateState: "", last: false },
            { tag: "one type with rows", types: [kp408], states: [], rows: 1, typeState: "found", stateState: "", last: true },
            { tag: "one type without rows", types: [desktop], states: [], rows: 0, typeState: "notFound", stateState: "", last: false },
            { tag: "connected only", types: [], states: [connected], rows: 8, typeState: "", stateState: "found", last: false },
            { tag: "disconnected only", types: [], states: [disconnected], rows: 0, typeState: "", stateState: "notFound", last: false },
        ]
    }
    function test_type_and_state_filters(data) {
        const page = makePage()
        const model = page.abonentsAreaModel
        compare(model.rowCount(), 8)
        // None and KP432 are never offered nor shown; devices without abonents are left out.
        verify(page.typeFilter.allItems.every(item => item.number !== kp432 && item.number !== 0))
        verify(shownTitles(page).every(title => title.indexOf("KP432") < 0 && title.indexOf("DESK") < 0))
        compare(sorted(page.stateFilter.allItems.map(item => item.number)), sorted([disconnected, connected]))
        page.abonentsAreaView.selectFirstRow()
        if (data.types.length > 0)
            page.typeFilter.selectedValues = data.types
        if (data.states.length > 0)
            page.stateFilter.selectedValues = data.states
        tryCompare(model, "count", data.rows)
        compare(page.typeFilter.state, data.typeState)
        compare(page.stateFilter.state, data.stateState)
        if (data.last)
            tryVerify(() => lastRowIsCurrent(page))
        else if (data.rows > 0)
            compare(page.abonentsAreaView.currentRow(), 0)
        // Clearing lets every type and state through again and selects the last row.
        page.filterText = "KP4"
        page.clearFilter()
        compare(page.filterText, "")
        tryCompare(model, "count", 8)
        compare(page.typeFilter.checkState, Qt.Checked)
        compare(page.stateFilter.checkState, Qt.Checked)
        tryVerify(() => lastRowIsCurrent(page))
    }

    function test_filter_field_colour() {
        const page = makePage()
        const field = findChild(page, "filterField")
        compare(field.background.color, Common.Style.palette.base)
        page.filterText = dataManager.getObject(page.abonentsAreaModel.data(page.abonentsAreaModel.index(0, 0), entryRole)).title
        tryCompare(page.abonentsAreaModel, "count", 1)
        compare(field.background.color, Common.Style.filterFoundColor)
        page.filterText = "zzqqxx"
        tryCompare(page.abonentsAreaModel, "count", 0)
        compare(field.background.color, Common.Style.filterNotFoundColor)
    }

    function test_stored_filters_data() {
        return [
            { tag: "nothing stored", types: [], states: "", rows: 8, typePartial: false, statePartial: false },
            { tag: "connected stored", types: [], states: "[2]", rows: 8, typePartial: false, statePartial: true },
            { tag: "disconnected stored", types: [], states: "[1]", rows: 0, typePartial: false, statePartial: true },
            { tag: "one type stored", types: [kp408], states: "", rows: 1, typePartial: true, statePartial: false },
            { tag: "unknown names and bad text", types: ["NoSuchType"], states: "[2", rows: 8, typePartial: false, statePartial: false },
            { tag: "a state that is not offered", types: [], states: "[0]", rows: 8, typePartial: false, statePartial: false },
        ]
    }
    function test_stored_filters(data) {
        const settings = createTemporaryObject(settingsComponent, testCase, {
            typeFilterSelectedValues: data.types.map(type => typeof type === "number" ? bridge.deviceTypeToStr(type) : type),
            stateFilterSelectedValues: data.states
        })
        const page = createTemporaryObject(pageComponent, testCase, { settings: settings })
        tryCompare(page.abonentsAreaModel, "count", data.rows)
        compare(page.typeFilter.checkState === Qt.PartiallyChecked, data.typePartial)
        compare(page.stateFilter.checkState === Qt.PartiallyChecked, data.statePartial)
        // What the page leaves behind reads back to the same filters.
        const types = Array.from(page.abonentsAreaModel.includedDeviceTypes)
        const states = Array.from(page.abonentsAreaModel.includedDeviceConnectionStates)
        settings.stateFilterSelectedValues = "not yet"
        page.destroy()
        tryVerify(() => settings.stateFilterSelectedValues !== "not yet")
        compare(JSON.parse(settings.stateFilterSelectedValues), states)
        compare(Array.from(settings.typeFilterSelectedValues).map(name => bridge.strToDeviceType(name)), types)
    }

    function test_columns_follow_chooser_and_data_manager() {
        const page = makePage()
        const model = page.abonentsAreaModel
        const chooser = page.columnsChooser
        // Only the columns the general settings offer are listed.
        compare(chooser.allItems.map(column => column.role), [titleRole, deviceTitleRole])
        compare(sorted(chooser.selectedValues), sorted([deviceTitleRole, titleRole]))
        chooser.selectedValues = [titleRole]
        compare(Array.from(model.columnsFilter), [titleRole])
        model.columnsFilter = [titleRole, deviceTitleRole]
        compare(sorted(chooser.selectedValues), sorted([deviceTitleRole, titleRole]))
        // An abonent in a test mode brings the Status column back, once.
        dataManager.showStatusColumn()
        dataManager.showStatusColumn()
        compare(Array.from(model.columnsFilter), sorted([titleRole, deviceTitleRole, statusRole]))
        // A column the settings no longer offer leaves at once.
        dataManager.abonentsAvailableColumns = [titleRole, statusRole]
        compare(Array.from(model.columnsFilter), sorted([titleRole, statusRole]))
        compare(chooser.allItems.map(column => column.role), [titleRole])
    }

    function test_columns_menu_by_opener_data() {
        return [
            { tag: "settings button", role: undefined, hide: false, submenus: true },
            { tag: "header, device column", role: "device", hide: true, submenus: false },
            { tag: "header, title column", role: "title", hide: false, submenus: false },
        ]
    }
    function test_columns_menu_by_opener(data) {
        const page = makePage()
        const menu = page.columnsMenu
        const role = data.role === "device" ? deviceTitleRole : data.role === "title" ? titleRole : undefined
        if (role === undefined) {
            mouseClick(findChild(page, "settingsButton"))
        } else {
            let column = -1
            for (let i = 0; i < page.abonentsAreaView.treeView.columns; ++i) {
                if (page.abonentsAreaModel.getColumnRole(i) === role)
                    column = i
            }
            verify(column >= 0)
            page.abonentsAreaView.headerRightClicked(Qt.point(30, 10), column)
        }
        tryVerify(() => menu.opened)
        compare(menu.hideColumnMenuItem.visible, data.hide)
        compare(menu.channels_menu !== null, data.submenus)
        compare(menu.exportXlsxMenu !== null, data.submenus)
        if (data.hide) {
            menu.hideColumnMenuItem.triggered()
            compare(Array.from(page.abonentsAreaModel.columnsFilter), [titleRole])
        }
        if (data.submenus) {
            compare(menu.channelSlotsFilter, page.abonentsAreaModel.channelSlotsFilter)
            menu.channels_menu.itemTriggered(2)
            compare(page.abonentsAreaModel.channelSlotsFilter, 2)
        }
        menu.close()
        tryVerify(() => !menu.visible)
        // The title column is never hidden, whatever asks.
        page.hideColumn(titleRole)
        verify(Array.from(page.abonentsAreaModel.columnsFilter).indexOf(titleRole) >= 0)
    }

    function test_expand_collapse_and_focus() {
        const page = makePage()
        const tree = page.abonentsAreaView
        const rows = tree.treeView.rows
        page.collapseExpandAll()
        verify(page.expandedAll)
        tryVerify(() => tree.treeView.rows > rows)
        compare(findChild(page, "expandButton").toolTipText, "Collapse rows")
        mouseClick(findChild(page, "expandButton"))
        verify(!page.expandedAll)
        tryCompare(tree.treeView, "rows", rows)

        const field = findChild(page, "filterField")
        // The window's shortcuts act only on the page within focus.
        page.withinFocus = false
        tree.treeView.forceActiveFocus()
        appWindow.setFocusToFilterTextField()
        verify(!field.activeFocus)
        page.withinFocus = true
        appWindow.setFocusToFilterTextField()
        verify(field.activeFocus)
        keyClick(Qt.Key_Return)
        verify(tree.treeView.activeFocus)
        appWindow.switchingBetweenAbonentsGroupsFilters()
        verify(field.activeFocus)
        appWindow.switchingBetweenAbonentsGroupsFilters()
        verify(tree.treeView.activeFocus)
        // Hiding the search row gives the focus back to the tree.
        page.openHideSearchRow()
        verify(page.searchRow.showSearchField)
        page.openHideSearchRow()
        verify(tree.treeView.activeFocus)
    }
}
