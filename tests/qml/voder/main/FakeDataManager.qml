import QtQuick

// The data manager as the window's dialogs and preferences see it: the four column sets, no
// custom attribute definitions, the answers a test gives (trunk abonents, selector layout slots, the link check) and every call
// the window made, in order, as [name, arguments...].
QtObject {
    property var abonentsAvailableColumns: []
    property var devicesAvailableColumns: []
    property var selectorAvailableColumns: []
    property var selectorDevicesAvailableColumns: []
    property var customAttributesList: []
    property bool enabledTestTones: false
    property var pflParams: null
    // Entry pointers the answers depend on.
    property var trunkEntries: []
    property var selectorLayoutEntries: []
    property bool linkAllowed: true
    // entryPtr -> abonent object, for getAbonentObjectFromEntryPtr.
    property var abonentObjects: ({})
    property var calls: []
    signal testModesReseted()

    function record(name, args) {
        const entry = Array.from(args)
        entry.unshift(name)
        calls = calls.concat([entry])
    }
    function callsOf(name) { return calls.filter(c => c[0] === name).map(c => c.slice(1)) }
    function clear() {
        calls = []
        trunkEntries = []
        selectorLayoutEntries = []
        linkAllowed = true
        abonentObjects = ({})
    }
    function checkConnect(sources, destination, rearrange, check_only, copy_slot) { record("checkConnect", arguments) }
    function connectOrRearrange(sources, destination) { record("connectOrRearrange", arguments) }
    function removeAbonentsFromConnections(entries) { record("removeAbonentsFromConnections", arguments) }
    function removeGroupConnections(entries) { record("removeGroupConnections", arguments) }
    function deleteSelectorLayouts(entries) { record("deleteSelectorLayouts", arguments) }
    function manageSelectorLayout(source, destination) { record("manageSelectorLayout", arguments) }
    function isMasterProxyTrunkAbonent(entry) { return trunkEntries.indexOf(entry) >= 0 }
    function isSelectorLayoutSlot(entry) { return selectorLayoutEntries.indexOf(entry) >= 0 }
    function getAbonentObjectFromEntryPtr(entry) { return abonentObjects[entry] !== undefined ? abonentObjects[entry] : null }
    function checkLinkTrunkAbonent(trunk, other, check_only) {
        record("checkLinkTrunkAbonent", arguments)
        return linkAllowed
    }
    function resetAbonentTestModes() { record("resetAbonentTestModes", arguments) }
    function clearAllData() { record("clearAllData", arguments) }
    function toggleAndApplySpeak(id) {}
}
