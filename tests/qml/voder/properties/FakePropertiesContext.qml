import QtQuick

// What the property components read beside their objects: the data manager's custom attribute
// titles, the bridge's automatic gain control switch and the sorted matrix groups.
QtObject {
    property QtObject manager: QtObject {
        property var deviceCustomAttributesTitles: []
        property var abonentCustomAttributesTitles: []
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
        bridge.disableAutoGainControl = false
    }
}
