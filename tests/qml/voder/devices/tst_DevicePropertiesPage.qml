import QtQuick
import QtTest
import voder.gui
import "../../fakes"
import "../properties"

// The devices tab's properties page over fake devices and a fake tab: the page each selection
// gets, what Apply and Reset call there, the titles reset offered only beside the abonents
// table, automatic apply, and the selection taken over only through the tab's question.
TestCase {
    id: testCase
    name: "DevicePropertiesPage"
    width: 1400
    height: 900
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakePropertiesContext { id: context }
    Component { id: deviceComponent; FakeKindDevice {} }
    Component { id: abonentComponent; FakeKindAbonent {} }
    Component {
        id: pageComponent
        DevicePropertiesPage {
            width: 1300
            height: 800
            hostTab: host
        }
    }
    // The tab as the page meets it: its list's selection and its question, answered by the test.
    QtObject {
        id: host
        property var oppositeSelectedObjects: []
        property var pending: null
        property int asked: 0
        function resolveUnsavedChangesAndThen(then_cb) {
            ++asked
            pending = then_cb
        }
        function answer() {
            const then_cb = pending
            pending = null
            then_cb()
        }
    }

    readonly property var type: ({ KP404: 1, KP412: 10, Pandor: 24 })

    function initTestCase() {
        context.publish(_context)
        _context.set("_dev_abo_slot_tree_model", _devices.tree)
    }
    function init() {
        _context.clearSettings()
        appWindow.generalSettings.autoApplyChanges = false
        host.oppositeSelectedObjects = []
        host.pending = null
        host.asked = 0
    }

    function device(values) { return createTemporaryObject(deviceComponent, testCase, values || {}) }
    function page() {
        const made = createTemporaryObject(pageComponent, testCase)
        verify(made)
        return made
    }
    function show(made, objects) {
        host.oppositeSelectedObjects = objects
        if (host.pending)
            host.answer()
        tryVerify(() => made.propsObjectSelection.selectedObjects === objects
                  || made.propsObjectSelection.selectedObjects.length === objects.length)
    }

    function test_pageBySelection_data() {
        return [
            { tag: "nothing", devices: [], page: "empty" },
            { tag: "one-abonent device", devices: [{ deviceType: type.KP412 }], page: "single" },
            { tag: "service device", devices: [{ deviceType: type.Pandor, alwaysOneAbonent: false, isServiceDevice: true }],
              page: "single" },
            { tag: "device with abonents", devices: [{ deviceType: type.KP404, alwaysOneAbonent: false }],
              page: "multiAbonents" },
            { tag: "invalid device", devices: [{ valid: false }], page: "empty" },
            { tag: "several devices", devices: [{ id: "d1" }, { id: "d2" }], page: "multiDevice" }
        ]
    }
    function test_pageBySelection(data) {
        const made = page()
        show(made, data.devices.map(values => device(values)))
        const index = { empty: made.emptyIndex, single: made.singleIndex, multiDevice: made.multiDeviceIndex,
                        multiAbonents: made.multiAbonentsIndex }[data.page]
        tryCompare(made, "currentItem", index)
        compare(made.stack.currentIndex, index)
        compare(made.resetTitlesButton.visible, data.page === "multiAbonents")
        // Only the current page holds its objects.
        compare(!!made.singlePage.contentItem.children[0].device, data.page === "single")
        compare(!!made.multiAbonentsPage.device, data.page === "multiAbonents")
        compare(made.modifiedByUser, false)
        verify(!made.applyButton.enabled && !made.resetButton.enabled)
    }

    function test_applyAndReset_data() {
        return [
            { tag: "one-abonent device", values: { deviceType: type.KP412 }, edit: "modified",
              calls: ["applyDeviceAndAbonentsChanges", "resetChanges"] },
            { tag: "device with abonents, abonent edited", values: { deviceType: type.KP404, alwaysOneAbonent: false },
              edit: "abonentsModified", calls: ["applyDeviceAndAbonentsChanges", "resetDeviceAndAbonentsChanges"] }
        ]
    }
    function test_applyAndReset(data) {
        const made = page()
        const shown = device(data.values)
        show(made, [shown])
        tryVerify(() => made.currentItem !== made.emptyIndex)
        shown[data.edit] = true
        verify(made.modifiedByUser && made.applyButton.enabled && made.resetButton.enabled)
        mouseClick(made.applyButton)
        mouseClick(made.resetButton)
        compare(shown.calls, data.calls)
    }

    // The titles reset asks first; OK sends it for the device shown.
    function test_resetAllTitles() {
        const made = page()
        const shown = device({ id: "KP404-9", deviceType: type.KP404, alwaysOneAbonent: false })
        show(made, [shown])
        tryCompare(made.resetTitlesButton, "visible", true)
        mouseClick(made.resetTitlesButton)
        tryCompare(made.resetTitlesDialog, "opened", true)
        compare(made.resetTitlesDialog.message, "Please confirm resetting all device ID KP404-9 abonents' titles to default")
        compare(shown.calls, [])
        made.resetTitlesDialog.accept()
        compare(shown.calls, ["resetAllAbonentsTitles"])
    }

    // With automatic apply an edit applies once, on the next turn, only while the tab is current.
    function test_autoApply_data() {
        return [
            { tag: "current", current: true, calls: ["applyDeviceAndAbonentsChanges"] },
            { tag: "not current", current: false, calls: [] }
        ]
    }
    function test_autoApply(data) {
        appWindow.generalSettings.autoApplyChanges = true
        const made = page()
        made.isCurrent = data.current
        const shown = device({ deviceType: type.KP412 })
        show(made, [shown])
        tryCompare(made, "currentItem", made.singleIndex)
        shown.modified = true
        let turned = false
        Qt.callLater(() => { turned = true })
        tryVerify(() => turned)
        compare(shown.calls, data.calls)
    }

    // The list's new selection waits for the tab's question; an unanswered question (Escape)
    // leaves the page on what it showed.
    function test_selectionWaitsForTheQuestion() {
        const made = page()
        const first = device({ id: "first" })
        const second = device({ id: "second" })
        show(made, [first])
        compare(made.propsObjectSelection.device, first)
        host.oppositeSelectedObjects = [second]
        compare(host.asked, 2)
        compare(made.propsObjectSelection.device, first)
        // Never answered: the page stays.
        host.pending = null
        host.oppositeSelectedObjects = [first, second]
        host.oppositeSelectedObjects = [second]
        compare(made.propsObjectSelection.device, first)
        host.answer()
        tryCompare(made.propsObjectSelection, "device", second)
    }
}
