import QtQuick
import voder.gui

// The actions page's "Slots" field: a click opens the slot popup; what the popup applies is the
// chosen slots and the field's text. Typed text would never be sent, so the field is read-only.
TolTextField {
    id: slotField
    property var slotsPerPage: []
    property var selectedSlotsFilter: []
    readonly property alias popup: slot_popup

    signal leftMouseClicked()

    function clear() {
        text = ""
        slot_popup.clear()
    }
    function resetFilter() {
        clear()
        selectedSlotsFilter = []
    }

    placeholderText: qsTr("page:button, page:button")
    readOnly: true

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onClicked: {
            slotField.leftMouseClicked()
            const at = slotField.mapToItem(slot_popup.parent, 0, slotField.height)
            slot_popup.x = at.x
            slot_popup.y = at.y
            slot_popup.open()
        }
    }
    SlotFilterPopup {
        id: slot_popup
        objectName: "slotPopup"
        slotsPerPage: slotField.slotsPerPage
        onApplied: (filter, view) => {
            slotField.selectedSlotsFilter = filter
            slotField.text = view
        }
    }
}
