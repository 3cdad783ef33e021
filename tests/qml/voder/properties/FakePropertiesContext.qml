import QtQuick

// What the property components read beside their objects: the data manager's custom attribute
// titles, the bridge's automatic gain control switch and the sorted matrix groups.
QtObject {
    // The manager also answers device objects by entry handle (`objects`) and records the SIP
    // test calls in `calls`.
    property QtObject manager: QtObject {
        property var deviceCustomAttributesTitles: []
        property var abonentCustomAttributesTitles: []
        property var objects: ({})
        property var calls: []
        function getObject(handle) { return objects[handle] || null }
        function regexIdPattern() { return /^[A-Za-z0-9_]+$/ }
        function requestMakeSipCall(abonentId, number) { calls = calls.concat([["call", abonentId, number]]) }
        function requestSipAbonentHangup(abonentId) { calls = calls.concat([["hangUp", abonentId]]) }
    }
    property QtObject bridge: QtObject {
        property bool disableAutoGainControl: false
    }
    // Roles "id" and "name", as the sorted groups model gives them ("id" cannot be a ListElement role).
    property ListModel groups: ListModel {
        Component.onCompleted: {
            append({ id: "g1", name: "Studio" })
            append({ id: "g2", name: "Stage" })
        }
    }

    function publish(context) {
        context.set("_icom_data_manager", manager)
        context.set("_qml_bridge", bridge)
        context.set("_matrix_group_sort_model", groups)
    }
    function reset() {
        manager.deviceCustomAttributesTitles = []
        manager.abonentCustomAttributesTitles = []
        manager.objects = {}
        manager.calls = []
        bridge.disableAutoGainControl = false
    }
}
