import QtQuick

// The bridge as the devices tab reads it: role and device-type names (written as "r<role>" and
// "t<type>", unknown names give -1), the permission check, the diagnostic mode and whether the
// session's data is loaded; the request outcomes it announces and the error lines it is given.
QtObject {
    property bool dataLoaded: true
    property var errors: []
    signal requestCompleted(int req_id)
    signal requestFailed(int req_id, string title, string detail)
    function logError(text, type) { errors = errors.concat([String(text)]) }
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
