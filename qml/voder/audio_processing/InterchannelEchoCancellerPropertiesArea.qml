import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import voder.gui as Common

// The form of one echo-canceller item: the useful-signal abonent and its direction, the
// reference abonent and its direction, the delay and the enabled flag. A double click on an id
// field picks the abonent from the device tree. The form starts from a copy of the item; every
// new copy drops what was typed.
Item {
    id: form
    objectName: "echoCancellerForm"
    property var echoCancellerItem: null
    readonly property int contentHeight: implicitHeight
    readonly property alias abonentId: abonent_id_field.text
    readonly property alias abonentIn: abonent_in_button.checked
    readonly property alias refAbonentId: ref_abonent_id_field.text
    readonly property alias refAbonentIn: ref_abonent_in_button.checked
    readonly property int echoDelayMs: delay_field.integer
    readonly property alias echoCancellerEnabled: enabled_box.checked
    readonly property bool abonentIdsValid: abonentId !== "" && refAbonentId !== ""
    readonly property bool hasUnsavedChanges: !!echoCancellerItem
                                              && (abonentId !== String(echoCancellerItem.abonentId)
                                                  || abonentIn !== (echoCancellerItem.abonentIn === true)
                                                  || refAbonentId !== String(echoCancellerItem.refAbonentId)
                                                  || refAbonentIn !== (echoCancellerItem.refAbonentIn === true)
                                                  || echoDelayMs !== Number(echoCancellerItem.echoDelayMs)
                                                  || echoCancellerEnabled !== (echoCancellerItem.enabled === true))
    property alias abonentIdField: abonent_id_field
    property alias refAbonentIdField: ref_abonent_id_field
    property alias abonentOutButton: abonent_out_button
    property alias refAbonentOutButton: ref_abonent_out_button
    property alias delayField: delay_field
    property alias enabledBox: enabled_box
    property alias chooser: chooser

    implicitHeight: grid.implicitHeight

    function clear() {
        abonent_id_field.text = ""
        ref_abonent_id_field.text = ""
        abonent_in_button.checked = true
        ref_abonent_in_button.checked = true
        delay_field.text = ""
        enabled_box.checked = false
    }
    function copyFromEchoCancellerItem(item) {
        if (!item)
            return
        abonent_id_field.text = String(item.abonentId)
        ref_abonent_id_field.text = String(item.refAbonentId)
        delay_field.text = String(item.echoDelayMs)
        if (item.abonentIn === true)
            abonent_in_button.checked = true
        else
            abonent_out_button.checked = true
        if (item.refAbonentIn === true)
            ref_abonent_in_button.checked = true
        else
            ref_abonent_out_button.checked = true
        enabled_box.checked = item.enabled === true
    }
    function reset() {
        if (echoCancellerItem)
            copyFromEchoCancellerItem(echoCancellerItem)
        else
            clear()
    }
    // The abonent id of a chosen tree row: an abonent's own, a device's only abonent's (empty for
    // several). The entry is read through the tree's checked handle.
    function abonentIdOfIndex(idx) {
        if (!idx || idx.valid !== true || !idx.model)
            return null
        const handle = idx.model.data(idx, Enums.Role.EntryPtr)
        const object = handle ? _icom_data_manager.getObject(handle) : null
        if (!object || (object.type !== Enums.EntryType.Abonent && object.type !== Enums.EntryType.Device))
            return null
        return object.abonentId === undefined || object.abonentId === null ? "" : String(object.abonentId)
    }

    function openChooser(field) {
        const other = field.anotherAbonentIdField.text
        chooser.model.excludedAbonentIds = other !== "" ? [other] : []
        chooser.targetField = field
        const at = field.mapToItem(form, 0, 0)
        chooser.setCoordinates(at.x, at.y)
        chooser.open()
    }

    onEchoCancellerItemChanged: reset()

    component AbonentIdField: Common.TolTextField {
        id: id_field
        required property Common.TolTextField anotherAbonentIdField
        Layout.fillWidth: true
        Layout.preferredWidth: grid.cellWidth
        selectByMouse: true
        // A press places the cursor and a drag selects, as in any field; a double click opens
        // the chooser for this field.
        MouseArea {
            property int _anchor: 0
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            cursorShape: Qt.IBeamCursor
            onPressed: mouse => {
                id_field.forceActiveFocus()
                _anchor = id_field.positionAt(mouse.x, mouse.y)
                id_field.cursorPosition = _anchor
            }
            onPositionChanged: mouse => {
                if (pressed)
                    id_field.select(_anchor, id_field.positionAt(mouse.x, mouse.y))
            }
            onDoubleClicked: form.openChooser(id_field)
        }
    }

    GridLayout {
        id: grid
        anchors.left: parent.left
        anchors.right: parent.right
        columns: 2
        // Equal preferred widths share the free width equally (no uniform cells in Qt 6.4).
        readonly property real cellWidth: Math.max(0, (width - columnSpacing) / 2)
        Common.GridLabel {
            Layout.columnSpan: 2
            text: qsTr("Useful sig. Abonent")
        }
        Common.GridLabel { text: qsTr("Abonent ID"); Layout.preferredWidth: grid.cellWidth }
        AbonentIdField {
            id: abonent_id_field
            objectName: "abonentIdField"
            anotherAbonentIdField: ref_abonent_id_field
        }
        Common.GridLabel { text: qsTr("In/Out"); Layout.preferredWidth: grid.cellWidth }
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: grid.cellWidth
            ButtonGroup { id: abonent_direction }
            RadioButton {
                id: abonent_in_button
                objectName: "abonentInButton"
                text: qsTr("In")
                checked: true
                ButtonGroup.group: abonent_direction
            }
            RadioButton {
                id: abonent_out_button
                objectName: "abonentOutButton"
                text: qsTr("Out")
                ButtonGroup.group: abonent_direction
            }
        }
        Common.GridLabel {
            Layout.columnSpan: 2
            text: qsTr("Reference sig. Abonent")
        }
        Common.GridLabel { text: qsTr("Ref abonent ID"); Layout.preferredWidth: grid.cellWidth }
        AbonentIdField {
            id: ref_abonent_id_field
            objectName: "refAbonentIdField"
            anotherAbonentIdField: abonent_id_field
        }
        Common.GridLabel { text: qsTr("In/Out"); Layout.preferredWidth: grid.cellWidth }
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: grid.cellWidth
            ButtonGroup { id: ref_abonent_direction }
            RadioButton {
                id: ref_abonent_in_button
                objectName: "refAbonentInButton"
                text: qsTr("In")
                checked: true
                ButtonGroup.group: ref_abonent_direction
            }
            RadioButton {
                id: ref_abonent_out_button
                objectName: "refAbonentOutButton"
                text: qsTr("Out")
                ButtonGroup.group: ref_abonent_direction
            }
        }
        Common.GridLabel { text: qsTr("Delay, ms"); Layout.preferredWidth: grid.cellWidth }
        Common.PortTextField {
            id: delay_field
            objectName: "delayField"
            color: Style.palette.text
            Layout.fillWidth: true
            Layout.preferredWidth: grid.cellWidth
        }
        Common.GridLabel { text: qsTr("Enabled"); Layout.preferredWidth: grid.cellWidth }
        CheckBox {
            id: enabled_box
            objectName: "enabledBox"
            Layout.fillWidth: true
            Layout.preferredWidth: grid.cellWidth
        }
    }

    Common.AbonentSearchMenu {
        id: chooser
        objectName: "abonentChooser"
        property Common.TolTextField targetField: null
        sourceModel: _dev_abo_slot_tree_model
        onSourceModelIdxSelected: idx => {
            if (!targetField)
                return
            const id = form.abonentIdOfIndex(idx)
            if (id !== null)
                targetField.text = id
        }
        onClosed: {
            model.excludedAbonentIds = []
            targetField = null
        }
    }
}
