import QtQuick
import QtTest
import voder.gui
import "../../fakes"

// The page of a device with several abonents: the buttons each device kind gets and what they
// send for the abonents picked, the jump to a created abonent's row (over the real tree of the
// small device set), edits of several abonents written at once, Apply and Reset of the device
// with its abonents, and the unsaved-edits question.
TestCase {
    id: testCase
    name: "DeviceWithAbonents"
    width: 1200
    height: 800
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakePropertiesContext { id: context }
    Component { id: deviceComponent; FakeKindDevice { alwaysOneAbonent: false } }
    Component { id: abonentComponent; FakeKindAbonent {} }
    Component { id: areaComponent; DeviceAndMultipleAbonentsArea { width: 1100; height: 700 } }

    // The data manager's calls the page makes, and the real manager's look-ups by id.
    QtObject {
        id: manager
        property var deviceCustomAttributesTitles: []
        property var abonentCustomAttributesTitles: []
        property var calls: []
        function removeAbonent(deviceId, id) { calls = calls.concat([["removeAbonent", deviceId, id]]); return 1 }
        function createAbonent(deviceId, id, title, dectType) {
            calls = calls.concat([["createAbonent", deviceId, id, title, dectType]])
            return 1
        }
        function getAbonentEntryPtrById(id) { return _devices.manager.getAbonentEntryPtrById(id) }
        function getObject(handle) { return _devices.manager.getObject(handle) }
    }

    readonly property var type: ({ KP404: 1, KP412: 10, Virtual: 21, DECT: 22 })

    function initTestCase() {
        context.publish(_context)
        _context.set("_icom_data_manager", manager)
        _context.set("_dev_abo_slot_tree_model", _devices.tree)
    }
    function init() {
        _context.clearSettings()
        _devices.load()
        manager.calls = []
        appWindow.generalSettings.autoApplyChanges = false
    }

    function device(values) { return createTemporaryObject(deviceComponent, testCase, values || {}) }
    function abonent(values) { return createTemporaryObject(abonentComponent, testCase, values || {}) }
    function area(device) {
        const made = createTemporaryObject(areaComponent, testCase, { device: device })
        verify(made)
        return made
    }
    function realDevice(id) {
        const made = _devices.manager.getObject(_devices.manager.getDeviceEntryPtrById(id))
        verify(made, id)
        return made
    }

    function test_buttonsByDevice_data() {
        return [
            { tag: "no device", device: null, add: false, enable: false, remove: false },
            { tag: "virtual", device: { deviceType: type.Virtual, canAddRemove: true }, add: true, enable: false, remove: true },
            { tag: "DECT", device: { deviceType: type.DECT, canAddRemove: true }, add: true, enable: true, remove: true },
            { tag: "panel", device: { deviceType: type.KP404 }, add: false, enable: true, remove: false },
            { tag: "invalid panel", device: { deviceType: type.KP404, valid: false }, add: false, enable: false, remove: false }
        ]
    }
    function test_buttonsByDevice(data) {
        const page = area(data.device ? device(data.device) : null)
        compare(page.addButton.visible, data.add)
        compare(page.enableButton.visible, data.enable)
        compare(page.removeButton.visible, data.remove)
        // Nothing picked: nothing to enable or remove.
        verify(!page.enableButton.enabled && !page.removeButton.enabled)
        compare(page.abonents, [])
    }

    // Three abonents picked, in the states of the case; a press sends only what the label says.
    function test_pickedAbonents_data() {
        return [
            { tag: "one disabled", abonents: [{}, { enabledOnServer: false }, {}], button: "enableButton",
              label: "Enable", calls: [[], ["enableAbonent"], []] },
            { tag: "all enabled", abonents: [{}, {}, {}], button: "enableButton", label: "Disable",
              calls: [["disableAbonent"], ["disableAbonent"], ["disableAbonent"]] },
            { tag: "one registered unit", abonents: [{ id: "u1", connectedDeviceChannelId: "ch-2" }, { id: "u2" }, { id: "u3" }],
              button: "removeButton", label: "Unregister", removed: ["u1"] },
            { tag: "removable and not", abonents: [{ id: "a1" }, { id: "a2", removable: false }, { id: "a3" }],
              button: "removeButton", label: "Remove", removed: ["a1", "a3"] },
            { tag: "none removable", abonents: [{ id: "a1", removable: false }, { id: "a2", removable: false }],
              button: "removeButton", label: "Remove", disabled: true, removed: [] }
        ]
    }
    function test_pickedAbonents(data) {
        const owner = device({ id: "D", deviceType: type.DECT, canAddRemove: true })
        const page = area(owner)
        const picked = data.abonents.map(values => abonent(values))
        page.tableSelection.selectedObjects = picked
        compare(page.abonents.length, picked.length)
        const button = page[data.button]
        compare(button.text, data.label)
        compare(button.enabled, !data.disabled)
        if (button.enabled)
            mouseClick(button)
        if (data.calls)
            compare(picked.map(one => one.calls), data.calls)
        if (data.removed)
            compare(manager.calls, data.removed.map(id => ["removeAbonent", "D", id]))
    }

    // Edits made for several abonents go into their objects at once; Apply and Reset are the
    // device's, carrying its abonents.
    function test_severalAbonentsAndTheDevicesApply() {
        const owner = device()
        const page = area(owner)
        page.tableSelection.selectedObjects = [abonent(), abonent()]
        verify(page.tableSelection.multiAbonentObject)
        compare(page.tableSelection.multiAbonentObject.applyUserValueImmediately, true)
        compare(page.rightStack.currentIndex, 2)
        page.tableSelection.selectedObjects = [abonent()]
        compare(page.rightStack.currentIndex, 1)
        compare(page.abonentPage.abonent, page.tableSelection.abonent)
        compare(page.abonentPage.device, null)
        compare(page.modifiedByUser, false)
        owner.abonentsModified = true
        compare(page.modifiedByUser, true)
        page.applyChanges()
        page.resetChanges()
        compare(owner.calls, ["applyDeviceAndAbonentsChanges", "resetDeviceAndAbonentsChanges"])
        compare(page.modifiedByUser, false)
    }

    // A created abonent is named "<device>.<id>" and its row is picked once it is there; a pick
    // of the user's first cancels the jump.
    function test_createdAbonentIsPicked() {
        const page = area(realDevice("KP404-2"))
        tryVerify(() => page.abonentsTable.tableView.rows === 2)
        // The table picks its first row once it is filled.
        tryVerify(() => page.tableSelection.abonent && page.tableSelection.abonent.id === "KP404-2.01")
        page.createAbonent("02", "Second", 1)
        compare(manager.calls, [["createAbonent", "KP404-2", "02", "Second", 1]])
        compare(page.switchToCreatedAbonentId, "KP404-2.02")
        page.checkIndex()
        tryVerify(() => page.tableSelection.abonent && page.tableSelection.abonent.id === "KP404-2.02")
        compare(page.switchToCreatedAbonentId, null)
        // Not there yet: the jump waits, and the user's own pick cancels it.
        page.createAbonent("09", "", 0)
        page.checkIndex()
        compare(page.switchToCreatedAbonentId, "KP404-2.09")
        page.abonentsTable.tableView.clearSelectionAndSetCurrentSelectedRow(0)
        tryCompare(page, "switchToCreatedAbonentId", null)
        // Without a typed id the server names it after the device.
        page.createAbonent("", "Untitled", 0)
        compare(page.switchToCreatedAbonentId, "KP404-2")
    }

    function test_noDeviceShowsNoRows() {
        const page = area(null)
        compare(page.abonentsModel.allRowsHidden, true)
        compare(page.abonentsTable.tableView.rows, 0)
    }

    // The question comes only for a virtual abonent whose mapping was edited; other abonent edits
    // wait for the device's Apply and the continuation runs at once.
    function test_resolver_data() {
        return [
            { tag: "nothing edited", modified: false, forced: true, auto: false, ran: true, dialog: false, calls: [] },
            { tag: "abonent edited", modified: true, forced: false, auto: false, ran: true, dialog: false, calls: [] },
            { tag: "mapping edited", modified: true, forced: true, auto: false, ran: false, dialog: true, calls: [] },
            { tag: "mapping edited, auto apply", modified: true, forced: true, auto: true, ran: true, dialog: false,
              calls: ["applyChanges"] }
        ]
    }
    function test_resolver(data) {
        const owner = device({ abonentsModified: data.modified })
        const page = area(owner)
        const picked = abonent({ forcedDialog: data.forced, modified: data.modified })
        page.tableSelection.selectedObjects = [picked]
        page.unsavedDialog.close()
        appWindow.generalSettings.autoApplyChanges = data.auto
        let ran = false
        page.resolveUnsavedChangesAndThen(() => { ran = true })
        compare(ran, data.ran)
        compare(page.unsavedDialog.visible || page.unsavedDialog.opened, data.dialog)
        compare(picked.calls, data.calls)
        if (!data.dialog)
            return
        // Cancel drops the mapping edit, then the continuation runs.
        page.unsavedDialog.reject()
        compare(ran, true)
        compare(picked.calls, ["resetChanges"])
    }
}

