import QtQuick
import voder.gui // qmllint disable unused-imports

// Makes the fake objects, one maker per kind of entry, and keeps one log of what they are asked
// (writes, resets, applies, immediate requests) in order.
QtObject {
    id: factory
    property var log: []

    function note(entry) { log.push(entry) }
    function clearLog() { log = [] }
    // The log entries of one kind ("write", "apply", ...).
    function entries(kind) { return log.filter(entry => entry[0] === kind) }

    readonly property Component _component: Component { FakeIcomObject {} }
    function make(type, props) {
        return _component.createObject(factory, Object.assign({ recorder: factory, type: type }, props || {}))
    }
    function device(props) { return make(Enums.EntryType.Device, Object.assign({ alwaysOneAbonent: false }, props || {})) }
    function abonent(props) { return make(Enums.EntryType.Abonent, props) }
    function slot(props) { return make(Enums.EntryType.Slot, props) }
    function slotIoNode(props) { return make(Enums.EntryType.SlotIoNode, props) }
    function slotInConnection(props) { return make(Enums.EntryType.SlotInConnection, props) }
    function slotSelectorLayout(props) { return make(Enums.EntryType.SlotSelectorLayout, props) }
    function icomAbonent(props) { return make(Enums.EntryType.IcomAbonent, props) }
    function icomConnection(props) { return make(Enums.EntryType.IcomConnection, props) }
}
