import QtQuick
import QtTest

// The editable objects as the screens bind to them: a device, an abonent and a connection member
// over canned entries. A write shows at once and marks the object modified, writing the stored
// value back or resetting clears it (a line break in a name becomes a space), and the object reads
// invalid once its entry is gone.
TestCase {
    id: testCase
    name: "EditableObjects"

    SignalSpy {
        id: modifiedSpy
        signalName: "modifiedChanged"
    }
    SignalSpy {
        id: validSpy
        signalName: "validChanged"
    }

    function init() {
        _canned_objects.make()
        modifiedSpy.clear()
        validSpy.clear()
    }

    function test_edit_data() {
        return [
            { tag: "device title", object: "device", property: "title", value: "Studio\nA", shown: "Studio A" },
            { tag: "device comment", object: "device", property: "comment", value: "rack 2", shown: "rack 2" },
            { tag: "abonent title", object: "abonent", property: "title", value: "Floor manager", shown: "Floor manager" },
            { tag: "abonent alias", object: "abonent", property: "alias", value: "FM\nB", shown: "FM B" },
            { tag: "member indication", object: "member", property: "missedCallIndicationEnabled", flip: true },
            { tag: "member gain", object: "member", property: "inGain", value: -6.5, shown: -6.5 }
        ]
    }

    function test_edit(data) {
        const target = _canned_objects[data.object]
        verify(target !== null)
        verify(target.valid)
        verify(!target.modified)
        modifiedSpy.target = target
        const stored = target[data.property]
        const value = data.flip ? !stored : data.value
        const shown = data.flip ? !stored : data.shown
        verify(value !== stored)

        target[data.property] = stored
        compare(modifiedSpy.count, 0, "an equal value changes nothing")
        target[data.property] = value
        compare(target[data.property], shown)
        verify(target.modified)
        target[data.property] = stored
        verify(!target.modified, "the stored value again")
        compare(modifiedSpy.count, 2)

        target[data.property] = value
        target.resetChanges()
        compare(target[data.property], stored)
        verify(!target.modified)
    }

    function test_invalid_once_the_entry_is_gone_data() {
        return [{ tag: "device", object: "device" }, { tag: "abonent", object: "abonent" },
                { tag: "member", object: "member" }]
    }

    function test_invalid_once_the_entry_is_gone(data) {
        const target = _canned_objects[data.object]
        validSpy.target = target
        verify(target.valid)
        target.title = "edited"
        _canned_objects.destroyEntries()
        verify(!target.valid)
        verify(!target.modified, "an invalid object holds nothing to save")
        compare(target.id, "")
        compare(target.applyChanges(false), -1)
        tryVerify(() => validSpy.count === 1, 1000, "validChanged follows on the next pass")
    }

    function test_made_only_by_their_entries_data() {
        return [
            { tag: "slot", type: "SlotObject" }, { tag: "node", type: "SlotIoNodeObject" },
            { tag: "row", type: "SlotInConnectionObject" }, { tag: "matrix group", type: "MatrixGroupObject" },
            { tag: "state machine", type: "AutomationStateMachineObject" }
        ]
    }

    // A type QML does not know at all would fail with another message.
    function test_made_only_by_their_entries(data) {
        let message = ""
        try {
            Qt.createQmlObject("import voder.gui; " + data.type + " {}", testCase, "tst_EditableObjects").destroy()
        } catch (e) {
            message = e.qmlErrors.map(error => error.message).join("; ")
        }
        verify(message.indexOf(data.type + " is made by its") >= 0, message)
    }
}
