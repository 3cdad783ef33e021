import QtQuick

// The data manager as the settings pages see it: the column sets the
// page writes (each write recorded), the attribute definitions a test publishes, and the
// attribute requests and title refreshes the pages asked for, in order, as [name, argument].
QtObject {
    property var abonentsAvailableColumns: []
    property var devicesAvailableColumns: []
    property var selectorAvailableColumns: []
    property var selectorDevicesAvailableColumns: []
    property var customAttributesList: []
    property var calls: []

    function record(name, argument) { calls = calls.concat([[name, argument]]) }
    function createCustomAttribute(definition) { record("createCustomAttribute", definition); return 1 }
    function changeCustomAttribute(definition) { record("changeCustomAttribute", definition); return 2 }
    function removeCustomAttribute(id) { record("removeCustomAttribute", id); return 3 }
    function updateAbonentsTitleFormatting() { record("updateAbonentsTitleFormatting", null) }
    onAbonentsAvailableColumnsChanged: record("abonentsAvailableColumns", abonentsAvailableColumns)
    onDevicesAvailableColumnsChanged: record("devicesAvailableColumns", devicesAvailableColumns)
    onSelectorAvailableColumnsChanged: record("selectorAvailableColumns", selectorAvailableColumns)
}
