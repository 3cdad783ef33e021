import QtQuick
import QtTest
import voder.gui
import "../../fakes"
import "PageSearch.js" as Search

// The single device page over the real objects of a panel and its abonent (the small device set's
// data manager with its recording REST client): what the page's fields write leaves as one device
// change carrying the abonent and only the fields typed (the panel's settings as their one
// record), a limited field clamped first; a page
// merely shown, or applied untouched, sends nothing; Reset leaves nothing to send.
TestCase {
    id: testCase
    name: "DevicePageRequests"
    width: 1200
    height: 900
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakePropertiesContext { id: fakeContext }
    Component {
        id: pageComponent
        DeviceAndAbonentPropertiesArea { width: 640; settingsCategory: "DevicePageRequests" }
    }

    // Held here: the objects belong to the engine and live while something refers to them.
    property var panel: null
    property var panelAbonent: null
    property var saved: ({})

    function initTestCase() {
        fakeContext.publish(_context)
        saved = { _icom_data_manager: _icom_data_manager }
        _context.set("_icom_data_manager", _devices.manager)
    }
    function cleanupTestCase() { _context.set("_icom_data_manager", saved._icom_data_manager) }
    function init() {
        _context.clearSettings()
        _devices.load()
        appWindow.generalSettings.autoApplyChanges = false
        panel = _devices.manager.getObject(_devices.manager.getDeviceEntryPtrById("KP408-7"))
        panelAbonent = _devices.manager.getObject(_devices.manager.getAbonentEntryPtrById("KP408-7.01"))
        verify(panel && panelAbonent)
    }
    function cleanup() {
        panel = null
        panelAbonent = null
    }

    function makePage() {
        const page = createTemporaryObject(pageComponent, testCase, { device: panel, abonent: panelAbonent })
        verify(page)
        for (const box of page._boxes)
            box.expanded = true
        waitForRendering(page)
        return page
    }
    function field(page, box, name) {
        const found = Search.byName(page[box], name)
        verify(found, name)
        verify(found.visible && found.enabled, name)
        return found
    }
    function typeInto(item, text) {
        item.forceActiveFocus()
        item.selectAll()
        keySequence("Backspace")
        for (const c of text)
            keyClick(c)
        keyClick(Qt.Key_Tab)
    }

    function test_anUntouchedPageSendsNothing() {
        const page = makePage()
        compare(page.modifiedByUser, false)
        page.applyChanges()
        wait(0)
        compare(_devices.sent(), [])
    }

    function test_typedFieldsLeaveAsOneDeviceChange() {
        const page = makePage()
        typeInto(field(page, "deviceBox", "titleField"), "Stage left")
        typeInto(field(page, "specificBox", "menuTimeField"), "5000")
        typeInto(field(page, "abonentBox", "commentField"), "spare desk")
        compare(field(page, "specificBox", "menuTimeField").text, "2999")
        compare(panel.channelMenuInactivityTimeSec, 2999)
        verify(page.modifiedByUser)
        compare(_devices.sent(), [])

        page.applyChanges()
        const sent = _devices.sent()
        compare(sent.length, 1)
        compare(sent[0].split(" ")[0], "ChangeDevice")
        const change = JSON.parse(sent[0].slice("ChangeDevice ".length))
        compare(change.Id, "KP408-7")
        compare(change.Title, "Stage left")
        compare(change.Abonents.length, 1)
        compare(change.Abonents[0].Id, "KP408-7.01")
        compare(change.Abonents[0].Comment, "spare desk")
        // Nothing else rides along: the keys that carry a value are the ids and what was typed.
        const carried = (object) => Object.keys(object).filter(key => {
            const value = object[key]
            return !(Array.isArray(value) && value.length === 0)
                && !(typeof value === "object" && value !== null && !Array.isArray(value) && Object.keys(value).length === 0)
        }).sort()
        compare(carried(change.Abonents[0]), ["Comment", "DeviceId", "Id"])
        // The panel's own settings travel as their record, whole, with the clamped time in it.
        compare(carried(change), ["Abonents", "Id", "Kp408Specific", "Title"], JSON.stringify(change))
        compare(change.Kp408Specific.ChannelMenuInactivityTimeMs, 2999000)
    }

    function test_resetLeavesNothingToSend() {
        const page = makePage()
        typeInto(field(page, "deviceBox", "titleField"), "Stage left")
        typeInto(field(page, "abonentBox", "commentField"), "spare desk")
        verify(page.modifiedByUser)
        page.resetChanges()
        compare(page.modifiedByUser, false)
        compare(field(page, "deviceBox", "titleField").text, panel.title)
        verify(panel.title !== "Stage left")
        page.applyChanges()
        compare(_devices.sent(), [])
    }
}
