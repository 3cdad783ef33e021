import QtQuick
import voder.gui // qmllint disable unused-imports

// Makes the members of a selection and keeps one log of what they are asked, in order.
QtObject {
    id: factory
    property var log: []

    function note(entry) { log.push(entry) }
    function clearLog() { log = [] }
    function entries(kind) { return log.filter(entry => entry[0] === kind) }
    // The properties written, per member tag.
    function writes() { return entries("write").map(entry => [entry[1], entry[2], entry[3]]) }

    readonly property Component _component: Component { FakeMember {} }
    function make(type, tag, props) {
        return _component.createObject(factory, Object.assign({ recorder: factory, type: type, tag: tag }, props || {}))
    }
    function devices(list) { return list.map((props, i) => make(Enums.EntryType.Device, "d" + i, props)) }
    function abonents(list) { return list.map((props, i) => make(Enums.EntryType.Abonent, "a" + i, props)) }
    function channels(list) { return list.map((props, i) => make(Enums.EntryType.IcomAbonent, "e" + i, props)) }
    function connections(list) { return list.map((props, i) => make(Enums.EntryType.IcomConnection, "c" + i, props)) }
}
