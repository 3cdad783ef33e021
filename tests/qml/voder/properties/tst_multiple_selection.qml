import QtQuick
import QtTest
import voder.gui
import "../../fakes"
import "../aggregate"

// The editors over what the real selection object hands them: a selection of several entries
// of one kind gives the aggregate, the editor shows what differs, and a typed value reaches every
// selected object once applied.
TestCase {
    id: testCase
    name: "MultipleSelection"
    width: 800
    height: 900
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    FakeIcomObjects { id: make }
    FakeBridge { id: bridge }
    FakeDataManager { id: dataManager }
    Item { id: elsewhere; focus: true; width: 10; height: 10 }

    Component { id: selectionComponent; ObjectSelection {} }
    Component { id: devicesEditor; MultiDevicePropertiesArea { width: 480 } }
    Component { id: abonentsEditor; MultiAbonentPropertiesArea { width: 480 } }
    Component { id: channelsEditor; MultiIntercomAbonentPropertiesArea { width: 480 } }
    Component { id: connectionsEditor; MultiIntercomConnectionPropertiesArea { width: 480 } }

    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_icom_data_manager", dataManager)
    }
    function init() {
        _context.clearSettings()
        make.clearLog()
    }

    function test_selection_data() {
        return [
            { tag: "devices", aggregate: "multiDeviceObject", editor: devicesEditor, control: "enabledState",
              entries: () => [make.device({ tag: "a", enabled: true }), make.device({ tag: "b", enabled: false })],
              shown: control => control.checkState === Qt.PartiallyChecked,
              edit: control => { mouseClick(control) },
              writes: [["write", "b", "enabled", true]] },
            { tag: "abonents", aggregate: "multiAbonentObject", editor: abonentsEditor, control: "inGain",
              entries: () => [make.abonent({ tag: "a", inGain: 1 }), make.abonent({ tag: "b", inGain: 2 })],
              shown: control => control.text === "" && control.placeholderText === "<different values...>",
              edit: control => { control.forceActiveFocus(); keyClick(Qt.Key_Minus); keyClick(Qt.Key_4); keyClick(Qt.Key_Return) },
              writes: [["write", "a", "inGain", "-4.0"], ["write", "b", "inGain", "-4.0"]] },
            { tag: "ends of one connection", aggregate: "multiIntercomAbonentObject", editor: channelsEditor, control: "operationMode",
              entries: () => [make.icomAbonent({ tag: "a", connectionId: "g1", operationMode: 4, allowedOperationModes: [4, 9] }),
                              make.icomAbonent({ tag: "b", connectionId: "g1", operationMode: 9, allowedOperationModes: [4, 9] })],
              shown: control => control.count === 2 && control.currentIndex === -1,
              edit: control => { control.activated(control.indexOfValue(9)) },
              writes: [["write", "a", "operationMode", 9]] },
            { tag: "groups", aggregate: "multiIntercomConnectionObject", editor: connectionsEditor, control: "name",
              entries: () => [make.icomConnection({ tag: "a", name: "North" }), make.icomConnection({ tag: "b", name: "South" })],
              shown: control => control.text === "",
              edit: control => { control.forceActiveFocus(); keyClick("X"); keyClick(Qt.Key_Return) },
              writes: [["write", "a", "name", "X"], ["write", "b", "name", "X"]] },
        ]
    }
    function test_selection(data) {
        const selection = createTemporaryObject(selectionComponent, testCase)
        selection.selectedObjects = data.entries()
        tryVerify(() => !!selection[data.aggregate])
        const aggregate = selection[data.aggregate]
        tryVerify(() => aggregate._editables[0]._watched.length > 0)
        const editor = createTemporaryObject(data.editor, testCase, { aggrObject: aggregate })
        if (typeof editor.collapseExpandAll === "function")
            editor.collapseExpandAll()
        waitForRendering(editor)
        const control = findChild(editor, data.control)
        verify(control)
        // Differing values: a partial check, no entry or an empty field, and nothing modified.
        tryVerify(() => data.shown(control))
        verify(!editor.modified)
        data.edit(control)
        elsewhere.forceActiveFocus()
        verify(editor.modified)
        editor.applyChanges()
        compare(make.entries("write"), data.writes)
        compare(make.entries("apply").map(entry => entry[1]), data.writes.map(write => write[1]))
    }
}
