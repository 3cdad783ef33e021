import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// The create-device, replace-device and create-abonent forms over the real data manager on a
// small device set (`_devices`): what the fields let through, taken and unusable ids, the
// channel counts by type, the keys, and the substitutes offered.
TestCase {
    id: testCase
    name: "CreationForms"
    when: windowShown
    visible: true
    width: 400
    height: 300

    FakeAppWindow { id: appWindow }
    Component {
        id: create_component
        DeviceCreateArea { width: 300; height: 150 }
    }
    Component {
        id: replace_component
        DeviceReplaceArea { width: 300; height: 130 }
    }
    Component {
        id: abonent_component
        AbonentCreateArea { width: 300; height: 150 }
    }
    Component {
        id: spy_component
        SignalSpy {}
    }
    // qmllint disable
    DevAboSlotSortFilterModel {
        id: lookup
        sourceDevAboSlotTreeModel: _devices.tree
    }
    // qmllint enable
    property var saved: ({})

    function initTestCase() {
        saved = { _icom_data_manager: _icom_data_manager, _dev_abo_slot_tree_model: _dev_abo_slot_tree_model }
        _context.set("_icom_data_manager", _devices.manager)
        _context.set("_dev_abo_slot_tree_model", _devices.tree)
    }
    function cleanupTestCase() {
        for (const name in saved)
            _context.set(name, saved[name])
    }
    function init() { _devices.load() }

    function deviceObject(id) {
        const index = lookup.getDevicePersistentModelIndex(id) // qmllint disable type
        verify(index.valid, id)
        return _devices.manager.getObject(lookup.data(index, Enums.Role.EntryPtr)) // qmllint disable type
    }
    function spy(target, signalName) {
        return createTemporaryObject(spy_component, testCase, { target: target, signalName: signalName })
    }
    function typeInto(field, text) {
        field.forceActiveFocus()
        for (const ch of text)
            keyClick(ch)
    }
    function chooseType(form, type) {
        form.typeBox.currentIndex = form.typeBox.indexOfValue(type)
        compare(form.type, type)
    }

    // Characters outside the patterns never reach the fields.
    function test_fields_refuse_characters_data() {
        return [
            { tag: "id: blank and ';' dropped", field: "idField", typed: "a b;c", shown: "abc" },
            { tag: "id: the pattern's signs kept", field: "idField", typed: "K_1-#.x", shown: "K_1-#.x" },
            { tag: "id: other signs dropped", field: "idField", typed: "a/b?c%d", shown: "abcd" },
            { tag: "title: only ';' dropped", field: "titleField", typed: "a b;c/", shown: "a bc/" }
        ]
    }
    function test_fields_refuse_characters(data) {
        for (const comp of [create_component, abonent_component]) {
            const form = createTemporaryObject(comp, testCase)
            typeInto(form[data.field], data.typed)
            compare(form[data.field].text, data.shown)
        }
    }

    // A taken or unusable id disables Apply, and Enter then sends nothing.
    function test_device_id_checks_data() {
        return [
            { tag: "new id", id: "NEW#1", valid: true, error: false },
            { tag: "an existing device's id", id: "KP404-2", valid: false, error: false },
            { tag: "an abonent's id is no device's", id: "KP404-2.01", valid: true, error: false },
            { tag: "one dot", id: ".", valid: false, error: true },
            { tag: "two dots", id: "..", valid: false, error: true },
            { tag: "three dots address fine", id: "...", valid: true, error: false }
        ]
    }
    function test_device_id_checks(data) {
        const form = createTemporaryObject(create_component, testCase)
        const applied = spy(form, "applyPressed")
        typeInto(form.idField, data.id)
        compare(form.idField.valid, data.valid)
        compare(form.applyButton.enabled, data.valid)
        compare(Qt.colorEqual(form.idField.color, Style.redText), !data.valid)
        compare(findChild(form, "createIdError").visible, data.error)
        keyClick(Qt.Key_Return)
        compare(applied.count, data.valid ? 1 : 0)
        mouseClick(form.applyButton)
        compare(applied.count, data.valid ? 2 : 0)
    }

    function test_abonent_id_checks_data() {
        return [
            { tag: "new id", id: "KP404-2.09", valid: true },
            { tag: "an existing abonent's id", id: "KP404-2.01", valid: false },
            { tag: "two dots", id: "..", valid: false }
        ]
    }
    function test_abonent_id_checks(data) {
        const form = createTemporaryObject(abonent_component, testCase, { device: deviceObject("KP404-2") })
        typeInto(form.idField, data.id)
        compare(form.idField.valid, data.valid)
        compare(form.applyButton.enabled, data.valid)
        const taken = data.id === "KP404-2.01"
        verify(Qt.colorEqual(form.idField.color, taken ? Style.palette.mid : Style.palette.shadow))
        // No key handling of its own: Enter leaves the choice to the host.
        const applied = spy(form, "applyPressed")
        keyClick(Qt.Key_Return)
        compare(applied.count, 0)
    }

    // The count box by type; a type with counts makes the form hold input at once.
    function test_counts_by_type_data() {
        // qmllint disable type
        const T = TolCommonUi.Enums.DeviceType
        const wide = ["1", "2", "4", "6", "8", "16", "17", "24", "32"]
        return [
            { tag: "KP404", type: T.KP404, counts: [] },
            { tag: "Desktop", type: T.Desktop, counts: ["1", "2"] },
            { tag: "SipProxy", type: T.SipProxy, counts: ["16"] },
            { tag: "Ingest", type: T.Ingest, counts: wide },
            { tag: "Virtual", type: T.Virtual, counts: wide },
            { tag: "DECT", type: T.DECT, counts: [] }
        ]
        // qmllint enable type
    }
    function test_counts_by_type(data) {
        const form = createTemporaryObject(create_component, testCase)
        compare(form.type, TolCommonUi.Enums.DeviceType.KP404) // qmllint disable type
        chooseType(form, data.type)
        compare(form.countBox.visible, data.counts.length > 0)
        compare(Array.from(form.countBox.model), data.counts)
        compare(form.abonentsCount, data.counts.length > 0 ? data.counts[0] : "")
        compare(form.modified, data.counts.length > 0)
        verify(!form.applyButton.enabled)
    }

    function test_types_offered_and_clear() {
        // qmllint disable type
        const T = TolCommonUi.Enums.DeviceType
        const form = createTemporaryObject(create_component, testCase)
        const offered = Array.from(form.typeBox.model).map(item => item.number)
        verify(offered.indexOf(T.Trunk) < 0)
        verify(offered.indexOf(T.None) < 0)
        verify(offered.indexOf(T.Pandor) >= 0)
        // qmllint enable type
        chooseType(form, T.Virtual)
        form.countBox.currentIndex = 3
        typeInto(form.idField, "V-2")
        typeInto(form.titleField, "Two")
        compare(form.abonentsCount, "6")
        form.clear()
        compare(form.type, T.KP404)
        compare(form.deviceId, "")
        compare(form.title, "")
        verify(!form.modified)
    }

    function test_substitutes_are_other_devices_of_the_type() {
        _devices.create("KP408-9", "Nine")
        const form = createTemporaryObject(replace_component, testCase, { deviceObj: deviceObject("KP408-7") })
        const replaced = spy(form, "replacePressed")
        compare(form.replaceeDeviceId, "KP408-7")
        tryCompare(form, "substituteDeviceId", "KP408-9")
        compare(form.substituteBox.count, 1)
        compare(form.substituteBox.currentText, "Nine")
        compare(findChild(form, "replaceTypeLabel").text, "KP-408")
        verify(form.replaceButton.enabled)
        mouseClick(form.replaceButton)
        compare(replaced.count, 1)
        // Another device: its own type, itself left out.
        form.deviceObj = deviceObject("KP408-9")
        tryCompare(form, "substituteDeviceId", "KP408-7")
        compare(form.substituteBox.count, 1)
        form.deviceObj = deviceObject("KP404-2")
        tryCompare(form.substituteBox, "count", 0)
        compare(form.substituteDeviceId, "")
        // No substitute: neither the button nor Enter sends an empty id.
        verify(!form.replaceButton.enabled)
        mouseClick(form.replaceButton)
        form.forceActiveFocus()
        keyClick(Qt.Key_Enter)
        compare(replaced.count, 1)
        form.deviceObj = deviceObject("KP408-7")
        tryCompare(form.replaceButton, "enabled", true)
        form.forceActiveFocus()
        keyClick(Qt.Key_Enter)
        compare(replaced.count, 2)
    }

    function test_dect_block_only_for_a_dect_device_data() {
        return [
            { tag: "DECT", id: "DECT-1", block: true },
            { tag: "KP404", id: "KP404-2", block: false },
            { tag: "no device", id: "", block: false }
        ]
    }
    function test_dect_block_only_for_a_dect_device(data) {
        const form = createTemporaryObject(abonent_component, testCase,
                                           { device: data.id === "" ? null : deviceObject(data.id) })
        compare(form.dectLoader.active, data.block)
        compare(form.dect_ctrl_type, 0)
        if (!data.block)
            return
        const box = findChild(form.dectLoader.item, "dectCtrlTypeBox")
        compare(Array.from(box.model).map(item => item.string), ["KP406", "KP406M", "KP406M2"])
        box.currentIndex = 2
        box.activated(2)
        compare(form.dect_ctrl_type, 2)
        typeInto(form.idField, "DECT-1.05")
        form.clear()
        compare(form.abonentId, "")
        compare(form.dect_ctrl_type, 2)
    }
}
