import QtQuick

// The bridge as the devices tab reads it: role and device-type names (written as "r<role>" and
// "t<type>", unknown names give -1), the permission check, the diagnostic mode and whether the
// session's data is loaded.
QtObject {
    property bool dataLoaded: true
    property bool devicesDiagnosticMode: false
    function roleToStr(role) { return role > 256 ? "r" + role : "" }
    function strToRole(name) {
        const text = String(name)
        return text.startsWith("r") && Number(text.slice(1)) > 256 ? Number(text.slice(1)) : -1
    }
    function deviceTypeToStr(type) { return "t" + type }
    function strToDeviceType(name) {
        const text = String(name)
        return text.startsWith("t") && Number.isInteger(Number(text.slice(1))) ? Number(text.slice(1)) : -1
    }
    function isCurrentUserPermission(permission) { return true }
    function getDefaultTableTextWidths() { return ({}) }
}
