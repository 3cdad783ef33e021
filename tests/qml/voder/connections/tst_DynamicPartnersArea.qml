import QtQuick
import QtTest
import voder.gui as Common

// The Free assignment page over the real device-tree proxy of the fixture's devices: the managing
// abonents' list, the partners shown, adding from the other half's selection (button, connect
// request, drop), removing (button, disconnect, menus), and the half that routes the other
// half's connect requests here. Partner objects are the fake manager's, recording each partner
// set they send.
TestCase {
    id: testCase
    name: "DynamicPartnersArea"
    width: 900
    height: 700
    visible: true
    when: windowShown

    ConnectionsAppWindow { id: appWindow }
    FakeTreeDataManager { id: dataManager }
    QtObject {
        id: bridge
        function isCurrentUserPermission(permission) { return true }
    }

    readonly property int titleRole: Common.Enums.Role.TreeTitleOrId // qmllint disable
    readonly property int entryRole: Common.Enums.Role.EntryPtr // qmllint disable
    readonly property int typeRole: Common.Enums.Role.Type // qmllint disable
    readonly property int abonentIdRole: Common.Enums.Role.AbonentId // qmllint disable
    readonly property int abonentType: Common.Enums.EntryType.Abonent // qmllint disable

    Component {
        id: pageComponent
        Common.DynamicPartnersArea {
            width: 880
            height: 600
            withinFocus: true
        }
    }
    Component { id: settingsComponent; FakeSideSettings {} }
    Component {
        id: sideComponent
        Common.ConnectionsSideArea {
            width: 900
            height: 600
            oppositeAreaType: 8
            toolbarMinHeight: 30
            oppositeSelectedObjects: []
        }
    }
    // A drag from another tree: its label carries the dragged objects.
    Component {
        id: dragComponent
        Rectangle {
            property var draggedObjects: []
            width: 10
            height: 10
            Drag.dragType: Drag.Internal
            Drag.source: this
        }
    }

    function initTestCase() {
        _context.set("_icom_data_manager", dataManager)
        _context.set("_qml_bridge", bridge)
        dataManager.fill(_dev_abo_slot_tree_model, entryRole, typeRole, abonentIdRole, _dev_abo_slot_tree_model.index(-1, -1), 0)
    }
    function abonent(id) { return dataManager.getObject(dataManager.getAbonentEntryPtrById(id)) }
    function device(abonentId) {
        for (const handle in dataManager.objects) {
            const object = dataManager.objects[handle]
            if (object.type === 0 && object.childAbonents.indexOf(abonent(abonentId)) >= 0)
                return object
        }
        return null
    }
    function init() {
        for (const handle in dataManager.objects) {
            dataManager.objects[handle].dynamicPartners = []
            dataManager.objects[handle].partnerChanges = []
        }
        abonent("SIP-1.01").dynamicPartners = ["SIP-1.02", "KP404-2.01"]
        dataManager.managingAbonents = [{ title: "Line 1", id: "SIP-1.01" }]
    }
    function makePage(props) {
        const page = createTemporaryObject(pageComponent, testCase, props || {})
        verify(page)
        return page
    }
    function shownAbonentIds(page) {
        const model = page.dynamicPartnersAreaModel
        const ids = []
        for (let row = 0; row < model.rowCount(); ++row) {
            const parent = model.index(row, 0)
            for (let child = 0; child < model.rowCount(parent); ++child)
                ids.push(dataManager.getObject(model.data(model.index(child, 0, parent), entryRole)).abonentId)
        }
        return ids.sort()
    }

    function test_partners_shown_and_removed() {
        const page = makePage()
        const director = abonent("SIP-1.01")
        compare(page.currentAbonent, director)
        compare(shownAbonentIds(page), ["KP404-2.01", "SIP-1.02"])
        compare(page.dynamicPartnersAreaModel.columnsFilter.length, 2)
        // "Remove selected" takes the tree's selection; removing the last partner hides every row.
        page.dynamicPartnersAreaView.objectSelection.selectedObjects = [abonent("KP404-2.01"), director]
        findChild(page, "removeSelectedButton").clicked()
        compare(director.partnerChanges, [["SIP-1.02"]])
        tryCompare(page.dynamicPartnersAreaModel, "count", 1)
        page.dynamicPartnersAreaView.disconnectObjects([abonent("SIP-1.02")])
        compare(director.partnerChanges[1], [])
        tryCompare(page.dynamicPartnersAreaModel, "count", 0)
        verify(page.dynamicPartnersAreaModel.allRowsHidden)
    }

    // The other half's selection: what "Add selected" offers and sends.
    function test_add_from_the_other_half_data() {
        return [
            { tag: "the managing abonent alone", selected: () => [abonent("SIP-1.01")], enabled: false, sent: [] },
            { tag: "a device: its abonents", selected: () => [device("KP404-2.01")], enabled: true,
              sent: [["KP404-2.01", "KP404-2.02", "SIP-1.02"]] },
            { tag: "partners already", selected: () => [abonent("SIP-1.02"), abonent("KP404-2.01")], enabled: true, sent: [] },
            { tag: "the managing abonent's device", selected: () => [device("SIP-1.01")], enabled: true, sent: [] },
            { tag: "objects without abonents", selected: () => [null, appWindow], enabled: false, sent: [] }
        ]
    }
    function test_add_from_the_other_half(data) {
        const page = makePage({ oppositeSelectedObjects: data.selected() })
        const add = findChild(page, "addSelectedButton")
        compare(add.enabled, data.enabled)
        if (add.enabled)
            add.clicked()
        compare(abonent("SIP-1.01").partnerChanges, data.sent)
        // A connect request of the other half does the same.
        const again = abonent("SIP-1.01").partnerChanges.length
        page.oppositeConnectRequestHandler()
        compare(abonent("SIP-1.01").partnerChanges.length, again)
    }

    function test_no_managing_abonent() {
        dataManager.managingAbonents = []
        const page = makePage({ oppositeSelectedObjects: [abonent("KP404-2.02")] })
        compare(page.abonentBox.count, 0)
        compare(page.currentAbonent, null)
        verify(!findChild(page, "addSelectedButton").enabled)
        verify(!findChild(page, "removeSelectedButton").enabled)
        compare(page.dynamicPartnersAreaModel.count, 0)
        page.oppositeConnectRequestHandler()
        // A newly allowed abonent is listed the next time the list opens.
        dataManager.managingAbonents = [{ title: "Line 1", id: "SIP-1.01" }, { title: "Mic 1", id: "KP404-2.01" }]
        page.abonentBox.popup.open()
        tryCompare(page.abonentBox, "count", 2)
        page.abonentBox.popup.close()
        compare(page.currentAbonent, abonent("SIP-1.01"))
        compare(abonent("SIP-1.01").partnerChanges, [])
    }

    function test_drop_data() {
        return [
            { tag: "new abonents", dragged: () => [device("KP404-2.01")], valid: true, sent: [["KP404-2.01", "KP404-2.02", "SIP-1.02"]] },
            { tag: "partners already", dragged: () => [abonent("SIP-1.02")], valid: false, sent: [] },
            { tag: "the managing abonent", dragged: () => [abonent("SIP-1.01")], valid: false, sent: [] }
        ]
    }
    function test_drop(data) {
        const page = makePage()
        const frame = page.dropArea.parent
        const drag = createTemporaryObject(dragComponent, frame, { draggedObjects: data.dragged(), x: 40, y: 40 })
        compare(frame.border.width, 1)
        drag.Drag.active = true
        compare(page.dropArea.validDrag, data.valid)
        compare(frame.border.width, data.valid ? 2 : 1)
        drag.Drag.drop()
        compare(frame.border.width, 1)
        compare(abonent("SIP-1.01").partnerChanges, data.sent)
    }

    // "Remove" in the tree's menus: a device's partners only, an abonent, the default menu's selection.
    function test_remove_from_menus() {
        abonent("SIP-1.01").dynamicPartners = ["KP404-2.01", "DECT-1.01"]
        const page = makePage()
        const tree = page.dynamicPartnersAreaView
        verify(tree.openContextMenu(Qt.point(10, 10), false, device("KP404-2.01"), 0))
        const menu = tree.menus.openedMenu
        let item = null
        for (let i = 0; i < menu.count; ++i) {
            if (menu.itemAt(i).text === "Remove")
                item = menu.itemAt(i)
        }
        verify(item)
        item.triggered()
        menu.close()
        compare(abonent("SIP-1.01").partnerChanges, [["DECT-1.01"]])
        // Only the managing abonent's own row: no "Remove".
        verify(tree.openContextMenu(Qt.point(10, 10), false, abonent("SIP-1.01"), 0))
        const own = tree.menus.openedMenu
        for (let i = 0; i < own.count; ++i)
            verify(own.itemAt(i).text !== "Remove")
        own.close()
    }

    // While the page is current its half hands the other half's connect requests to it.
    function test_half_routes_connect_requests() {
        const settings = createTemporaryObject(settingsComponent, testCase, { showDynamicPartnersTab: true, currentTabIndex: 6 })
        const side = createTemporaryObject(sideComponent, testCase, { settings: settings })
        tryVerify(() => side.dynamicPartnersPage !== null)
        tryCompare(side, "currentAreaType", Common.Enums.ConnectionsAreaType.DynamicPartners) // qmllint disable
        compare(side.objectSelectionForCheckConnect, null)
        verify(side.oppositeConnectRequestHandler)
        side.oppositeSelectedObjects = [abonent("KP404-2.02")]
        side.oppositeConnectRequestHandler()
        compare(abonent("SIP-1.01").partnerChanges, [["KP404-2.01", "KP404-2.02", "SIP-1.02"]])
        side.selectAbonentsTab()
        tryCompare(side, "oppositeConnectRequestHandler", null)
    }
}
