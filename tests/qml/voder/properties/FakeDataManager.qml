import QtQuick

// What the property pages ask the data manager: the group attribute titles, the identifier
// pattern, the abonents by identifier and which device kinds have a channel menu.
QtObject {
    property var groupCustomAttributesTitles: []
    property var deviceCustomAttributesTitles: []
    property var abonentCustomAttributesTitles: []
    property var abonents: ({})
    property var menuDeviceTypes: []

    function regexIdPattern() { return /^[A-Za-z0-9_]*$/ }
    function getAbonentEntryPtrById(id) { return id in abonents ? id : 0 }
    function getObject(handle) { return abonents[handle] || null }
    function hasDeviceSpecialAbilitiesMenu(deviceType) { return menuDeviceTypes.indexOf(deviceType) >= 0 }
}
