import QtQuick
import QtTest
import voder.gui

// The compact layout over the fixture's device tree and fake objects: the drawer's pages, the
// stored page and selection, the device, abonent and layout pages with their Apply and Reset,
// and the direct logout.
TestCase {
    id: testCase
    name: "CompactMainArea"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    FakeCompactManager { id: manager }
    QtObject {
        id: bridge
        property int logOuts: 0
        function logOut() { ++logOuts }
    }
    QtObject {
        id: appWindow
        property int logOuts: 0
        function logOut() { ++logOuts }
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
    Component { id: editorComponent; FakeEditorArea {} }
    Component {
        id: areaComponent
        CompactMainArea {
            width: testCase.width
            height: testCase.height
            devicePropertiesArea: editorComponent
            abonentPropertiesArea: editorComponent
            audioLayoutArea: editorComponent
            generalSettingsArea: emptyComponent
            operatorArea: emptyComponent
        }
    }
    Component { id: emptyComponent; Item {} }
    // The console's own screens on the device, abonent and layout pages.
    Component {
        id: realScreensComponent
        CompactMainArea {
            width: testCase.width
            height: testCase.height
            generalSettingsArea: emptyComponent
            operatorArea: emptyComponent
        }
    }

    readonly property var titles: ["Device", "Abonent", "Settings", "Tabs test", "I/O layout", "Operator",
                                   "Custom attributes"]

    function initTestCase() {
        _context.set("_icom_data_manager", manager)
        _context.set("_qml_bridge", bridge)
    }
    function init() {
        _context.clearSettings()
        manager.objects = {}
        manager.calls = []
        manager.singleAbonentDevices = []
        bridge.logOuts = 0
    }
    function makeArea() {
        const area = createTemporaryObject(areaComponent, testCase)
        verify(area)
        return area
    }
    function page(area) { return area.pageLoader.item }
    function choosePage(area, index) {
        mouseClick(findChild(area, "drawerButton"))
        tryCompare(area.drawer, "position", 1)
        const list = findChild(area.drawer.contentItem, "pageList")
        tryVerify(() => list.itemAtIndex(index) !== null)
        mouseClick(list.itemAtIndex(index))
        tryCompare(area.drawer, "visible", false)
        compare(area.pages.currentIndex, index)
    }
    function select(combo, text) {
        const index = combo.find(text)
        verify(index >= 0, text + " not offered in " + JSON.stringify(comboTexts(combo)))
        combo.currentIndex = index
    }
    function comboTexts(combo) {
        const texts = []
        for (let i = 0; i < combo.count; ++i)
            texts.push(combo.textAt(i))
        return texts
    }
    function storedIndex() { return Number(_context.storedValue("CompactMainArea", "currentIndex")) }

    function test_start_page_data() {
        return [
            { tag: "first start", stored: undefined, index: 0 },
            { tag: "stored layout page", stored: 4, index: 4 },
            { tag: "stored custom attributes", stored: 6, index: 6 }
        ]
    }
    function test_start_page(data) {
        if (data.stored !== undefined)
            _context.setStoredValue("CompactMainArea", "currentIndex", data.stored)
        const area = makeArea()
        compare(area.pages.entries.map(entry => entry.title), titles)
        compare(area.pages.currentIndex, data.index)
        compare(area.titleLabel.text, titles[data.index])
        verify(page(area))
    }

    // Each drawer choice shows that page alone; the previous page is gone.
    function test_drawer_pages() {
        const area = makeArea()
        const objectNames = ["devicePage", "abonentPage", "", "tabsTestPage", "layoutPage", "", ""]
        for (const index of [3, 1, 4, 0, 6, 2, 5]) {
            choosePage(area, index)
            compare(area.titleLabel.text, titles[index])
            tryVerify(() => page(area) !== null)
            if (objectNames[index] !== "")
                compare(page(area).objectName, objectNames[index])
            for (const name of objectNames)
                if (name !== "" && name !== objectNames[index])
                    tryVerify(() => findChild(area, name) === null, 5000, name + " is gone")
        }
        // The page shown is stored when the area goes.
        area.destroy()
        tryVerify(() => storedIndex() === 5)
    }

    function test_device_page_apply_and_reset() {
        const area = makeArea()
        const devicePage = page(area)
        select(devicePage.deviceCombo, "SIP-1")
        const device = manager.objects[String(devicePage.deviceCombo.currentValue)]
        verify(device)
        compare(devicePage.area.device, device)
        compare(devicePage.area.abonent, null)
        const apply = findChild(devicePage, "applyButton")
        const reset = findChild(devicePage, "resetButton")
        verify(!apply.enabled && !reset.enabled)
        device.modified = true
        verify(apply.enabled && reset.enabled)
        mouseClick(apply)
        mouseClick(reset)
        const handle = String(device.entryPtr)
        compare(manager.calls, ["applyDeviceAndAbonentsChanges " + handle, "resetChanges " + handle])
        device.modified = false
        verify(!apply.enabled)
    }

    // A device with one abonent hands it over too; each modified object is reset, the other not.
    function test_device_page_with_its_single_abonent() {
        const area = makeArea()
        const devicePage = page(area)
        const combo = devicePage.deviceCombo
        const handle = String(combo.valueAt(combo.find("DECT-1")))
        manager.singleAbonentDevices = [handle]
        select(combo, "DECT-1")
        const device = manager.objects[handle]
        const abonent = device.getAbonentObject()
        compare(devicePage.area.abonent, abonent)
        abonent.modified = true
        const reset = findChild(devicePage, "resetButton")
        verify(reset.enabled)
        mouseClick(reset)
        compare(manager.calls, ["resetChanges " + handle + "/abonent"])
    }

    // The device chosen on one page is where the next one starts; the abonent page lists its
    // abonents, and a refused apply keeps the edits.
    function test_abonent_page_follows_the_device_page() {
        const area = makeArea()
        select(page(area).deviceCombo, "KP404-2")
        choosePage(area, 1)
        const abonentPage = page(area)
        compare(abonentPage.deviceCombo.currentText, "KP404-2")
        tryCompare(abonentPage.abonentCombo, "count", 2)
        compare(comboTexts(abonentPage.abonentCombo).sort(), ["KP404-2.01", "KP404-2.02"])
        select(abonentPage.abonentCombo, "KP404-2.02")
        const abonent = manager.objects[String(abonentPage.abonentCombo.currentValue)]
        compare(abonentPage.area.abonent, abonent)
        const apply = findChild(abonentPage, "applyButton")
        verify(!apply.enabled)
        abonent.modified = true
        mouseClick(apply)
        mouseClick(findChild(abonentPage, "resetButton"))
        const handle = String(abonent.entryPtr)
        compare(manager.calls, ["applyChanges " + handle + " false", "resetChanges " + handle])
        // Another device lists its own abonents.
        select(abonentPage.deviceCombo, "SIP-1")
        tryCompare(abonentPage.abonentCombo, "count", 2)
        compare(comboTexts(abonentPage.abonentCombo).sort(), ["SIP-1.01", "SIP-1.02"])
        // Both choices are stored when the page goes, and come back with it.
        select(abonentPage.abonentCombo, "SIP-1.02")
        choosePage(area, 3)
        choosePage(area, 1)
        compare(page(area).deviceCombo.currentText, "SIP-1")
        tryCompare(page(area).abonentCombo, "currentText", "SIP-1.02")
    }

    // A device gone from the tree, or one no longer valid, offers no abonents.
    function test_abonent_page_without_a_valid_device() {
        _context.setStoredValue("CompactMainArea", "currentIndex", 1)
        _context.setStoredValue("CompactMainArea", "currentDeviceId", "KP404-2")
        const area = makeArea()
        const abonentPage = page(area)
        tryCompare(abonentPage.abonentCombo, "count", 2)
        abonentPage.device.valid = false
        tryCompare(abonentPage.abonentCombo, "count", 0)
        compare(abonentPage.abonent, null)
        verify(!findChild(abonentPage, "applyButton").enabled)
    }

    function test_stored_id_that_no_entry_shows() {
        _context.setStoredValue("CompactMainArea", "currentIndex", 1)
        _context.setStoredValue("CompactMainArea", "currentDeviceId", "GONE-1")
        _context.setStoredValue("CompactMainArea", "currentAbonentId", "GONE-1.01")
        const area = makeArea()
        const abonentPage = page(area)
        compare(abonentPage.deviceCombo.currentIndex, -1)
        compare(abonentPage.device, null)
        compare(abonentPage.abonent, null)
        compare(abonentPage.area.abonent, null)
        verify(!findChild(abonentPage, "applyButton").enabled && !findChild(abonentPage, "resetButton").enabled)
        // An empty choice leaves the stored ids as they were.
        choosePage(area, 3)
        compare(_context.storedValue("CompactMainArea", "currentDeviceId"), "GONE-1")
        compare(_context.storedValue("CompactMainArea", "currentAbonentId"), "GONE-1.01")
    }

    function test_layout_page() {
        _context.setStoredValue("CompactMainArea", "currentIndex", 4)
        const area = makeArea()
        const layoutPage = page(area)
        compare(comboTexts(layoutPage.deviceCombo), ["KP404-2"])
        select(layoutPage.deviceCombo, "KP404-2")
        const device = layoutPage.device
        verify(device)
        const layout = layoutPage.area
        compare(layout.device, device)
        layout.applyPressed()
        compare(layout.applies, 1)
        // The connections' change reloads the layout only while it holds no edits.
        device.connectionsChanged()
        compare(layout.resets, 1)
        layout.modified = true
        device.connectionsChanged()
        compare(layout.resets, 1)
    }

    // Without stand-ins the pages host the property editors and the layout screen, each given
    // the page's objects, and a change of the device's connections reloads the real layout.
    function test_pages_host_the_console_screens() {
        const area = createTemporaryObject(realScreensComponent, testCase)
        verify(area)
        // Handed over but not valid: the editors show their empty state, not the fakes' gaps.
        const combo = page(area).deviceCombo
        const device = manager.getObject(combo.valueAt(combo.find("SIP-1")))
        device.valid = false
        select(combo, "SIP-1")
        compare(page(area).device, device)
        compare(page(area).area.settingsCategory, "DevicePropertiesArea")
        compare(page(area).area.device, device)
        compare(page(area).area.abonent, null)

        choosePage(area, 1)
        const abonentPage = page(area)
        abonentPage.device.valid = true
        tryCompare(abonentPage.abonentCombo, "count", 2)
        const abonentCombo = abonentPage.abonentCombo
        manager.getObject(abonentCombo.valueAt(abonentCombo.find("SIP-1.02"))).valid = false
        select(abonentCombo, "SIP-1.02")
        compare(abonentPage.area.settingsCategory, "AbonentPropertiesArea")
        compare(abonentPage.area.abonent, abonentPage.abonent)
        compare(abonentPage.area.device, null)

        choosePage(area, 4)
        const layoutPage = page(area)
        select(layoutPage.deviceCombo, "KP404-2")
        const layout = layoutPage.area
        verify(layout.plugGrid, "the layout screen")
        compare(layout.device, layoutPage.device)
        compare(layout.ioLayoutModel.rowCount, 0)
        layoutPage.device.audioIoLayout = [{ ioNum: 1, ioMode: 1, id: "KP404-2.01", title: "", hasConnections: false }]
        layoutPage.device.connectionsChanged()
        compare(layout.ioLayoutModel.rowCount, 1)
    }

    function test_logout_goes_straight_to_the_bridge() {
        const area = makeArea()
        mouseClick(findChild(area, "logoutButton"))
        compare(bridge.logOuts, 1)
        compare(appWindow.logOuts, 0)
    }

    // The test page of the kit's bars, frames and boxes; light and dark.
    function test_screenshots() {
        _context.setStoredValue("CompactMainArea", "currentIndex", 3)
        const area = makeArea()
        tryVerify(() => findChild(area, "tabsTestPage") !== null)
        waitForRendering(area)
        compare(_screenshots.take(testCase.Window.window, "compact-area"), "")
    }
}
