import QtQuick
import QtTest
import voder.gui as Common

// The search menu over the fixture's device tree: row texts, the filter field's colours and
// alternatives, which abonents the sub-menu lists, slot mode, placement near the edges, and
// picking by keyboard alone or by mouse.
TestCase {
    id: testCase
    name: "AbonentSearchMenu"
    width: 800
    height: 600
    visible: true
    when: windowShown

    readonly property var treeModel: _dev_abo_slot_tree_model
    readonly property int idRole: Common.Enums.Role.Id // qmllint disable

    Component { id: menuComponent; Common.AbonentSearchMenu { sourceModel: testCase.treeModel } }
    SignalSpy { id: spy; signalName: "sourceModelIdxSelected" }

    function openMenu(props) {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1) // hovering a row would make it current
        const menu = createTemporaryObject(menuComponent, testCase, props || {})
        spy.clear()
        spy.target = menu
        menu.open()
        tryVerify(() => menu.opened)
        tryVerify(() => menu.filterField.activeFocus)
        return menu
    }

    function rowTexts(list) {
        const texts = []
        for (let i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain)
            list.forceLayout()
            texts.push(findChild(list.itemAtIndex(i), "rowText").text)
        }
        return texts
    }

    function deviceRow(menu, text) {
        const texts = rowTexts(menu.deviceList)
        const row = texts.indexOf(text)
        verify(row >= 0, text + " in " + texts)
        return row
    }

    function reported(column) {
        const idx = spy.signalArguments[spy.count - 1][0]
        verify(idx.valid)
        return treeModel.data(treeModel.index(idx.row, column || 0, idx.parent), idRole)
    }

    function test_row_text_data() {
        return [
            { tag: "title and id", title: "Panel", id: "KP-1", text: "Panel (KP-1)" },
            { tag: "title equals id", title: "KP-1", id: "KP-1", text: "KP-1" },
            { tag: "no title", title: "", id: "KP-1", text: "KP-1" },
            { tag: "missing values", title: undefined, id: undefined, text: "" }
        ]
    }

    function test_row_text(data) {
        const menu = createTemporaryObject(menuComponent, testCase)
        compare(menu.rowText(data.title, data.id), data.text)
    }

    function test_device_rows_and_filter_colours() {
        const menu = openMenu()
        const all = rowTexts(menu.deviceList)
        // Excluded kinds and devices without abonents are never listed; a one-abonent device
        // shows its abonent.
        compare(all.length, 8)
        verify(all.indexOf("Director (KP408-7.01)") >= 0)
        verify(all.indexOf("Interface rack 2 (KP404-2)") >= 0)
        verify(all.every(text => text.indexOf("Commutator") < 0 && text.indexOf("Recorder") < 0))
        const background = findChild(menu.filterField, "filterBackground")
        compare(background.color, Common.Style.palette.base)
        menu.filterField.text = "nothing like this"
        compare(menu.deviceList.count, 0)
        compare(background.color, Common.Style.filterNotFoundColor)
        menu.filterField.text = "mic;pbx"
        compare(rowTexts(menu.deviceList).sort(), ["Interface rack 2 (KP404-2)", "PBX gateway (SIP-1)"])
        compare(background.color, Common.Style.filterFoundColor)
        menu.filterField.text = ""
        compare(menu.deviceList.count, 8)
        compare(background.color, Common.Style.palette.base)
    }

    function test_sub_menu_lists_matching_abonents_data() {
        return [
            { tag: "one abonent matches", text: "mic", abonents: ["Mic 1 (KP404-2.01)"] },
            { tag: "the device matches", text: "rack", abonents: ["Mic 1 (KP404-2.01)", "Line in (KP404-2.02)"] }
        ]
    }

    function test_sub_menu_lists_matching_abonents(data) {
        const menu = openMenu()
        menu.filterField.text = data.text
        menu.deviceList.currentIndex = deviceRow(menu, "Interface rack 2 (KP404-2)")
        tryVerify(() => menu.subMenu.opened)
        verify(!menu.subMenu.slots)
        compare(menu.subMenu.width, menu.popupWidth + 2)
        compare(rowTexts(findChild(menu.subMenu.contentItem, "subMenuList")), data.abonents)
    }

    function test_one_abonent_device_and_slot_mode_data() {
        return [
            { tag: "abonents", useSlots: false, mark: false },
            { tag: "slots", useSlots: true, mark: true }
        ]
    }

    function test_one_abonent_device_and_slot_mode(data) {
        const menu = openMenu({ useSlots: data.useSlots })
        const row = deviceRow(menu, "Director (KP408-7.01)")
        compare(findChild(menu.deviceList.itemAtIndex(row), "subMenuMark").visible, data.mark)
        menu.deviceList.currentIndex = row
        if (!data.useSlots) {
            verify(!menu.subMenu.opened)
            verify(menu.parentDeviceIndex === null)
            return
        }
        tryVerify(() => menu.subMenu.opened)
        verify(menu.subMenu.slots)
        compare(menu.subMenu.contentWidth, menu.popupSlotsWidth)
        verify(menu.subMenu.abosCount > 0)
        // A device of several abonents always has a sub-menu.
        compare(findChild(menu.deviceList.itemAtIndex(deviceRow(menu, "PBX gateway (SIP-1)")), "subMenuMark").visible, true)
    }

    function test_keyboard_alone() {
        const menu = openMenu()
        // Return with no current row picks nothing and closes nothing.
        keyClick(Qt.Key_Return)
        compare(spy.count, 0)
        verify(menu.opened)
        keyClick("r"); keyClick("a"); keyClick("c"); keyClick("k")
        compare(menu.filterField.text, "rack")
        keyClick(Qt.Key_Down)
        compare(menu.deviceList.currentIndex, 0)
        tryVerify(() => menu.subMenu.opened)
        // Left inside the text moves the cursor; at its end Right enters the sub-menu.
        keyClick(Qt.Key_Left)
        compare(menu.filterField.cursorPosition, 3)
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_Right)
        compare(menu.activeMenu, Common.AbonentSearchMenu.AboMenu)
        const abonents = findChild(menu.subMenu.contentItem, "subMenuList")
        compare(abonents.currentIndex, 0)
        keyClick(Qt.Key_Down)
        compare(abonents.currentIndex, 1)
        keyClick(Qt.Key_Down) // no row below: stays
        compare(abonents.currentIndex, 1)
        keyClick(Qt.Key_Return)
        compare(spy.count, 1)
        compare(reported(), "KP404-2.02")
        tryVerify(() => !menu.visible && !menu.subMenu.visible)
        compare(menu.activeMenu, Common.AbonentSearchMenu.DevMenu)
        // Reopened: the text stays, no row is current, Escape closes both.
        menu.open()
        tryVerify(() => menu.opened)
        compare(menu.filterField.text, "rack")
        compare(menu.deviceList.currentIndex, -1)
        keyClick(Qt.Key_Down)
        tryVerify(() => menu.subMenu.opened)
        keyClick(Qt.Key_Home)
        keyClick(Qt.Key_Right) // not at the end: the cursor moves
        compare(menu.activeMenu, Common.AbonentSearchMenu.DevMenu)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu.visible && !menu.subMenu.visible)
        compare(spy.count, 1)
    }

    function test_mouse_picks() {
        const menu = openMenu()
        menu.filterField.text = "pbx"
        menu.deviceList.forceLayout()
        mouseMove(menu.deviceList.itemAtIndex(0), 20, 5)
        tryVerify(() => menu.subMenu.opened)
        compare(menu.deviceList.currentIndex, 0)
        // A click on a device of several abonents reports the device itself.
        mouseClick(menu.deviceList.itemAtIndex(0), 20, 5)
        compare(spy.count, 1)
        compare(reported(), "SIP-1")
        tryVerify(() => !menu.visible)
        menu.open()
        tryVerify(() => menu.opened)
        menu.deviceList.forceLayout()
        mouseMove(menu.deviceList.itemAtIndex(0), 20, 5)
        tryVerify(() => menu.subMenu.opened)
        const abonents = findChild(menu.subMenu.contentItem, "subMenuList")
        abonents.forceLayout()
        mouseMove(abonents.itemAtIndex(1), 20, 5)
        compare(menu.activeMenu, Common.AbonentSearchMenu.AboMenu)
        mouseClick(abonents.itemAtIndex(1), 20, 5)
        compare(reported(), "SIP-1.01")
        tryVerify(() => !menu.visible && !menu.subMenu.visible)
    }

    function test_placement_near_edges() {
        const menu = createTemporaryObject(menuComponent, testCase)
        const expected = 9 * menu.rowHeight // eight devices and the filter row
        menu.open()
        tryVerify(() => menu.opened)
        menu.setCoordinates(testCase.width - 250, testCase.height - 50)
        compare(menu.x, testCase.width - 250)
        compare(menu.y, testCase.height - expected)
        menu.setCoordinates(10, 20)
        compare(menu.y, 20)
        // Near the right edge the sub-menu stands on the left; near the bottom it is cut short.
        menu.setCoordinates(testCase.width - 250, testCase.height - expected)
        menu.filterField.text = "rack"
        menu.deviceList.currentIndex = 0
        tryVerify(() => menu.subMenu.opened)
        compare(menu.subMenu.x, -menu.popupWidth - 2)
        menu.close()
        tryVerify(() => !menu.visible)
        menu.y = testCase.height - 30
        menu.open()
        tryVerify(() => menu.opened)
        menu.deviceList.currentIndex = 0
        tryVerify(() => menu.subMenu.opened)
        compare(menu.subMenu.height, testCase.height - (menu.y + menu.subMenu.y))
        verify(menu.subMenu.height < 2 * menu.rowHeight)
    }

    function test_without_source_lists_nothing() {
        const menu = openMenu({ sourceModel: null })
        compare(menu.deviceList.count, 0)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        compare(spy.count, 0)
        verify(menu.parentDeviceIndex === null)
    }
}
