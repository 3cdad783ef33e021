import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// The pop-ups an intercom tree opens from its menus and keys, one of each, reused: the search
// menu that assigns a device or abonent to an empty slot, the one that replaces a referenced
// group's replication master, and the dialog naming a page of a panel's channel slots. Each
// forgets what it worked on when it closes.
Item {
    id: popups
    required property Item tree
    readonly property alias assignMenu: assign_menu
    readonly property alias replaceRmMenu: replace_rm_menu
    readonly property alias pageNameDialog: page_name_dialog

    function _manager() { return typeof _icom_data_manager !== "undefined" && _icom_data_manager ? _icom_data_manager : null }
    function _deviceTree() { return typeof _dev_abo_slot_tree_model !== "undefined" ? _dev_abo_slot_tree_model : null }
    function _valid(idx) { return !!idx && idx.valid === true }
    function _invalidIndex() { return _deviceTree() ? _deviceTree().getPersistentModelIndex(0) : null }
    // The manager resolves entries by handle; an index's internal id is an address, never sent.
    function _handle(idx) { return _valid(idx) && _deviceTree() ? _deviceTree().data(idx, Enums.Role.EntryPtr) || 0 : 0 }

    readonly property string refusedText: qsTr("the connection check refuses this connection")
    function _title(handle) {
        const manager = _manager()
        const object = manager ? manager.getObject(handle) : null
        return object && object.title ? String(object.title) : ""
    }
    function _logError(text) {
        if (typeof _qml_bridge !== "undefined" && _qml_bridge)
            _qml_bridge.logError(text)
    }
    // Why a pick for the key would be refused; "" when it would be taken.
    function assignRefusal(handle, slotHandle) {
        const manager = _manager()
        if (!manager || !handle || !slotHandle || typeof manager.canConnect !== "function")
            return ""
        return manager.canConnect([handle], slotHandle) ? "" : refusedText
    }

    function showAssignMenu(empty_slot_obj, position) {
        const deviceTree = _deviceTree()
        if (!empty_slot_obj || !deviceTree)
            return
        assign_menu.model.sourceModelIdxForCheckCanConnect = deviceTree.getPersistentModelIndex(empty_slot_obj.entryPtr)
        assign_menu.setCoordinates(position.x, position.y)
        assign_menu.open()
    }
    function showReplaceRmMenu(multi_abo_obj, position) {
        if (!multi_abo_obj)
            return
        replace_rm_menu.multiAboObj = multi_abo_obj
        replace_rm_menu.model.excludedAbonentIds = typeof multi_abo_obj.getAbonentIds === "function"
                ? Array.from(multi_abo_obj.getAbonentIds()) : []
        replace_rm_menu.setCoordinates(position.x, position.y)
        replace_rm_menu.open()
    }
    function pageNameChange(slot_object) {
        if (!slot_object)
            return
        page_name_dialog.slotObject = slot_object
        page_name_dialog.open()
    }

    AbonentSearchMenu {
        id: assign_menu
        objectName: "assignMenu"
        sourceModel: popups._deviceTree()
        refusalOf: handle => popups.assignRefusal(handle, popups._handle(assign_menu.model.sourceModelIdxForCheckCanConnect))
        onSourceModelIdxSelected: idx => {
            const picked = popups._handle(idx)
            const slot = popups._handle(assign_menu.model.sourceModelIdxForCheckCanConnect)
            const manager = popups._manager()
            if (manager && picked && slot && !manager.connect([picked], slot))
                popups._logError(qsTr("%1 cannot be assigned to key %2: %3").arg(popups._title(picked))
                                 .arg(popups._title(slot)).arg(popups.assignRefusal(picked, slot) || popups.refusedText))
        }
        onClosed: {
            assign_menu.model.sourceModelIdxForCheckCanConnect = popups._invalidIndex()
            popups.tree.treeView.contextMenuRow = -1
        }
    }
    AbonentSearchMenu {
        id: replace_rm_menu
        objectName: "replaceRmMenu"
        property var multiAboObj: null
        sourceModel: popups._deviceTree()
        onSourceModelIdxSelected: idx => {
            const group = replace_rm_menu.multiAboObj
            const picked = popups._handle(idx)
            const manager = popups._manager()
            if (manager && picked && group && group.valid === true)
                manager.replaceRM(group.entryPtr, picked)
        }
        onClosed: {
            replace_rm_menu.model.excludedAbonentIds = []
            replace_rm_menu.multiAboObj = null
        }
    }

    // Escape closes only while no name is typed.
    ApplyCancelDialog {
        id: page_name_dialog
        objectName: "pageNameDialog"
        property var slotObject: null
        readonly property bool nameValid: name_field.length <= 4
        readonly property bool numberValid: number_field.length >= 1 && number_field.length <= 7
        readonly property alias nameField: name_field
        readonly property alias numberField: number_field

        width: 350
        height: 175
        title: qsTr("Change page name")
        canApply: nameValid && numberValid
        canCloseByEscape: name_field.text === ""
        closePolicy: name_field.text === "" ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose
        onApplyRequested: {
            const slot = slotObject
            const manager = popups._manager()
            if (slot && manager)
                manager.changePageName(slot.deviceId, name_field.text, Number(number_field.text) - 1)
            close()
        }
        onOpened: {
            const slot = slotObject
            name_field.text = slot ? String(slot.getChannelPageName() || "") : ""
            number_field.text = slot ? String(slot.getChannelPageIdx() + 1) : ""
            name_field.forceActiveFocus()
        }
        onClosed: {
            slotObject = null
            name_field.text = ""
            number_field.text = ""
        }

        GridLayout {
            anchors.fill: parent
            columns: 2
            columnSpacing: 8
            rowSpacing: 2
            Keys.onPressed: event => page_name_dialog.onKeyPressed(event)

            Label {
                text: qsTr("Page name")
                textFormat: Text.PlainText
                color: page_name_dialog.nameValid ? Style.palette.text : Style.redText
            }
            TolTextField {
                id: name_field
                objectName: "pageNameField"
                Layout.fillWidth: true
                selectByMouse: true
                validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
                Keys.onPressed: event => page_name_dialog.onKeyPressed(event)
            }
            Label {
                objectName: "pageNameError"
                Layout.columnSpan: 2
                visible: !page_name_dialog.nameValid
                text: qsTr("The name must be no more than 4 characters")
                textFormat: Text.PlainText
                color: Style.redText
            }
            Label {
                text: qsTr("Page number")
                textFormat: Text.PlainText
                color: page_name_dialog.numberValid ? Style.palette.text : Style.redText
            }
            TolTextField {
                id: number_field
                objectName: "pageNumberField"
                Layout.fillWidth: true
                selectByMouse: true
                validator: RegularExpressionValidator { regularExpression: /^[1-9]\d*$/ }
                Keys.onPressed: event => page_name_dialog.onKeyPressed(event)
            }
            Label {
                objectName: "pageNumberError"
                Layout.columnSpan: 2
                visible: !page_name_dialog.numberValid
                text: qsTr("The page number must contain no more than 7 characters")
                textFormat: Text.PlainText
                color: Style.redText
            }
        }
    }
}
