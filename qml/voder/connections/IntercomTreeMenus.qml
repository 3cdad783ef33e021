import QtQuick
import QtQuick.Controls
import voder.gui
import tolvane_common.gui as TolCommonUi

// The context menus of an intercom tree, one instance each, filled while they open and emptied
// when they close. Which one opens follows the tree's selection state for a selected row and the
// row's own kind otherwise, so a right click on an unselected row never touches the selection.
Item {
    id: menus
    // The IntercomTreeView these menus belong to.
    required property var tree
    readonly property alias deviceMenu: device_context_menu
    readonly property alias abonentMenu: abo_context_menu
    readonly property alias defaultMenu: default_context_menu
    readonly property alias memberMenu: icom_abo_context_menu
    readonly property alias membersMenu: multi_icom_abo_context_menu
    readonly property alias groupMenu: group_context_menu
    readonly property alias groupsMenu: multi_groups_context_menu
    readonly property alias devicesAbonentsMenu: multi_dev_abo_context_menu
    readonly property alias emptySlotMenu: empty_slot_menu
    readonly property alias selectorLayoutMenu: selector_layout_context_menu
    // The menu that opened last, until it closes.
    property var openedMenu: null

    // A menu is about to open, filled: a page may add its own entries.
    signal menuPrepared(var menu)

    // The half's area types the menus look at.
    readonly property int _abonentsArea: 0
    readonly property int _propertiesArea: 7

    function _is(obj, type) { return !!obj && obj.type === type }
    function _call(obj, name) { return obj && typeof obj[name] === "function" ? obj[name]() : null }
    function _entry(menu, label, run) { return menu._item({ label: label, run: run }) }
    function _isChannelSlot(slot) { return _is(slot, Enums.EntryType.Slot) && slot.slotType === Enums.SlotType.Channel } // qmllint disable type
    function _isFreeKp412Slot(slot) {
        return _is(slot, Enums.EntryType.Slot) && slot.slotType === Enums.SlotType.Free && slot.isKp412Like === true // qmllint disable type
    }
    function _titleOf(member) {
        const title = _call(member, "getTitle")
        return title ? String(title) : String(member.abonentId)
    }

    function showProperties(obj) {
        if (obj)
            tree.clearSelectionAndSetCurrentSelectedObject(obj)
        tree.propertiesRequested()
    }
    function _popup(menu, root_pos) {
        menuPrepared(menu)
        menu.popup(root_pos.x, root_pos.y)
        openedMenu = menu
        return true
    }
    function closedMenu(menu) {
        tree.onContextMenuClosed()
        if (openedMenu === menu)
            openedMenu = null
    }
    function _configure(menu, obj, can_connect) {
        menu.canConnect = can_connect
        menu.canConnectWithIcomAboName = tree.canCreateIcomConnectionWithAboName
        menu.object = obj
    }

    function openContextMenu(root_pos, is_selection, single_object, row) {
        const canConnect = is_selection && tree.canCreateIcomConnectionWithSelected
        let opened = false
        if (is_selection) {
            const selection = tree.objectSelection
            switch (selection.selectionState) {
            case ObjectSelection.State.SingleObject:
                opened = openSingleObjectMenu(root_pos, selection.singleObject, canConnect, true)
                break
            case ObjectSelection.State.MultipleDevices:
            case ObjectSelection.State.MultipleAbonents:
                opened = _popup(multi_dev_abo_context_menu, root_pos)
                break
            case ObjectSelection.State.MultipleSlots:
            case ObjectSelection.State.MultipleIntercomAbonents:
                multi_icom_abo_context_menu.icomAbonentObject = selection.multiIntercomAbonentObject
                opened = _popup(multi_icom_abo_context_menu, root_pos)
                break
            case ObjectSelection.State.MultipleGroups:
                opened = _popup(multi_groups_context_menu, root_pos)
                break
            default:
                break
            }
        } else {
            opened = openSingleObjectMenu(root_pos, single_object, canConnect, false)
        }
        if (opened)
            tree.treeView.contextMenuRow = row
        return opened
    }

    function openSingleObjectMenu(root_pos, obj, can_connect, is_selection) {
        if (!obj)
            return false
        switch (obj.type) {
        case Enums.EntryType.Slot:
        case Enums.EntryType.SlotIoNode: {
            const member = _call(obj, "getSelfIcomAbonentObject")
            if (member) {
                const slot = obj.type === Enums.EntryType.Slot ? obj : _call(obj, "getParentSlotObject")
                return openMemberMenu(root_pos, slot, member, _call(obj, "checkGetSlotInConnectionObject"))
            }
            return openEmptySlotMenu(root_pos, obj, can_connect)
        }
        case Enums.EntryType.SlotInConnection:
            return openMemberMenu(root_pos, _call(obj, "getParentSlotObject"), _call(obj, "getSelfIcomAbonentObject"), obj)
        case Enums.EntryType.IcomAbonent:
            return openMemberMenu(root_pos, obj, obj, null)
        case Enums.EntryType.Abonent:
            _configure(abo_context_menu, obj, can_connect)
            return _popup(abo_context_menu, root_pos)
        case Enums.EntryType.Device:
            if (obj.alwaysOneAbonent === true) {
                _configure(abo_context_menu, obj, can_connect)
                return _popup(abo_context_menu, root_pos)
            }
            _configure(device_context_menu, obj, can_connect)
            return _popup(device_context_menu, root_pos)
        case Enums.EntryType.IcomConnection:
            _configure(group_context_menu, obj, can_connect)
            return _popup(group_context_menu, root_pos)
        default:
            default_context_menu.isSelection = is_selection
            _configure(default_context_menu, obj, can_connect)
            return _popup(default_context_menu, root_pos)
        }
    }

    function openMemberMenu(root_pos, slot, member, slot_in_connection) {
        if (!member || (slot && slot.isServiceConnection === true))
            return false
        const menu = icom_abo_context_menu
        menu.slotObject = slot
        menu.propertiesObject = slot
        menu.slotInConnectionObject = slot_in_connection
        menu.icomAbonentObject = member
        return _popup(menu, root_pos)
    }

    function openEmptySlotMenu(root_pos, obj, can_connect) {
        if (_is(obj, Enums.EntryType.Slot) && _call(obj, "isSelectorLayout") === true) {
            if (_call(obj, "isSelectorLayoutAssigned") !== true)
                return false
            selector_layout_context_menu.slotObject = obj
            return _popup(selector_layout_context_menu, root_pos)
        }
        _configure(empty_slot_menu, obj, can_connect)
        if (_isChannelSlot(obj)) {
            empty_slot_menu.appendItem(divideUniteEntry(empty_slot_menu, obj))
            if (obj.canSetPageNames === true)
                empty_slot_menu.appendItem(pageNamesEntry(empty_slot_menu, obj))
        }
        return _popup(empty_slot_menu, root_pos)
    }

    function divideUniteEntry(menu, slot) {
        return _entry(menu, slot.collapsed === true ? qsTr("Divide") : qsTr("Unite"), () => { slot.collapsed = !slot.collapsed })
    }
    function pageNamesEntry(menu, slot) {
        return _entry(menu, qsTr("Page names"), () => tree.openPageNamesDialog(slot))
    }
    function freeSlotTypeMenu(menu, current, apply) {
        return menu._submenu(freeSlotTypeComponent, { currentValue: current === undefined || current === null ? -1 : current,
                                                      apply: apply })
    }

    // The member entries and what this tree adds to them, in the order the menu shows them.
    function buildMemberMenu(menu) {
        const member = menu.icomAbonentObject
        if (!member)
            return
        const slot = menu.slotObject
        menu.objectToDisconnect = menu.slotInConnectionObject ? menu.slotInConnectionObject : member
        menu.appendIcomAbonentMenuItems(member)
        let separated = false
        if (_isChannelSlot(slot) && _call(slot, "getSlotsCount") === 1) {
            menu.appendSeparator()
            menu.appendItem(_entry(menu, qsTr("Remove slot assignment"), () => slot.removeSlotAssignment()))
            separated = true
        } else if (_isFreeKp412Slot(slot)) {
            menu.appendSeparator()
            menu.appendItem(freeSlotTypeMenu(menu, member.freeChannelSlotType, value => member.setApplyFreeChannelSlotType(value)))
        }
        if (_isChannelSlot(slot)) {
            if (!separated)
                menu.appendSeparator()
            menu.appendItem(divideUniteEntry(menu, slot))
        }
        menu.appendSeparator()
        const shown = menu.propertiesObject
        menu.appendItem(_entry(menu, qsTr("Properties..."), () => showProperties(shown)))
        if (tree.currentAreaType === _abonentsArea && _isChannelSlot(slot) && slot.canSetPageNames === true)
            menu.appendItem(pageNamesEntry(menu, slot))
        const target = menu.objectToDisconnect
        if (target && typeof appWindow !== "undefined" && appWindow.canDisconnectObject(target))
            menu.appendItem(_entry(menu, qsTr("Disconnect"), () => tree.disconnectObjects([target])))
        const partner = _call(member, "getPartnerIcomAbonentObject")
        if (partner) {
            const title = _titleOf(partner)
            menu.appendSeparator()
            menu.appendItem(menu._submenu(partnerMenuComponent, { title: title, partner: partner }))
            menu.appendItem(_entry(menu, qsTr("Follow") + " " + title, () => tree.followIcomAbonent(partner)))
        }
    }
    function buildMembersMenu(menu) {
        const aggregate = menu.icomAbonentObject
        if (!aggregate)
            return
        menu.appendIcomAbonentMenuItems(aggregate)
        const slots = Array.from(aggregate.objects || []).map(member => _call(member, "getSelfSlotObject"))
                                                          .filter(slot => !!slot && slot.valid === true)
        if (slots.length > 0 && slots.every(slot => _isFreeKp412Slot(slot))) {
            menu.appendSeparator()
            menu.appendItem(freeSlotTypeMenu(menu, aggregate.freeChannelSlotType, value => aggregate.setApplyFreeChannelSlotType(value)))
        }
        menu.appendSeparator()
        menu.appendItem(_entry(menu, qsTr("Properties..."), () => tree.propertiesRequested()))
    }

    component CanConnectItemMenu: BaseMenu {
        id: canConnectMenu
        onCreateIcomConnection: menus.tree.createIcomConnection()
        onClosed: menus.closedMenu(canConnectMenu)
    }
    component ObjectMenu: CanConnectItemMenu {
        id: objectMenu
        property var object: null
        function appendPropertiesItem(add_setarator = true) {
            if (menus.tree.oppositeAreaType === menus._propertiesArea)
                return
            if (add_setarator)
                appendSeparator()
            const shown = object
            appendItem(menus._entry(objectMenu, qsTr("Open properties"), () => menus.showProperties(shown)))
        }
        onClosed: object = null
    }
    component MemberMenu: IntercomAbonentContextMenu {
        id: memberMenu
        modal: true
        Overlay.modal: Item {}
        onCreateIcomConnection: menus.tree.createIcomConnection()
        onClosed: menus.closedMenu(memberMenu)
    }

    ObjectMenu {
        id: default_context_menu
        objectName: "defaultMenu"
        property bool isSelection: false
        onClosed: isSelection = false
    }
    ObjectMenu {
        id: device_context_menu
        objectName: "deviceMenu"
        readonly property var deviceObject: menus._is(object, Enums.EntryType.Device) ? object
                                          : menus._is(object, Enums.EntryType.Abonent) ? menus._call(object, "getParentDeviceObject") : null
        onDeviceObjectChanged: {
            if (!deviceObject)
                return
            appendDeviceMenuItems(deviceObject)
            appendPropertiesItem()
        }
    }
    ObjectMenu {
        id: abo_context_menu
        objectName: "abonentMenu"
        readonly property var abonentObject: menus._is(object, Enums.EntryType.Abonent) ? object
                                           : menus._is(object, Enums.EntryType.Device) && object.alwaysOneAbonent === true
                                             ? menus._call(object, "getAbonentObject") : null
        onAbonentObjectChanged: {
            if (!abonentObject)
                return
            appendAbonentMenuItems(abonentObject)
            appendPropertiesItem()
        }
    }
    ThemedMenu {
        id: multi_dev_abo_context_menu
        objectName: "devicesAbonentsMenu"
        delegate: ContextMenuItem {}
        onClosed: menus.closedMenu(multi_dev_abo_context_menu)
        ContextMenuItem {
            text: qsTr("Properties...")
            onTriggered: menus.tree.propertiesRequested()
        }
    }
    CanConnectItemMenu {
        id: empty_slot_menu
        objectName: "emptySlotMenu"
        property var object: null
        onClosed: object = null
        ContextMenuItem {
            id: assignItem
            objectName: "assignItem"
            text: qsTr("Assign...")
            onTriggered: menus.tree.openAssignPopup(empty_slot_menu.object, assignItem)
        }
    }
    MemberMenu {
        id: icom_abo_context_menu
        objectName: "memberMenu"
        property var slotObject: null
        property var propertiesObject: null
        property var slotInConnectionObject: null
        property var objectToDisconnect: null
        icomAbonentObjectChangeHandler: function() { menus.buildMemberMenu(icom_abo_context_menu) }
        onClosed: {
            propertiesObject = null
            slotObject = null
            slotInConnectionObject = null
            objectToDisconnect = null
        }
    }
    MemberMenu {
        id: multi_icom_abo_context_menu
        objectName: "membersMenu"
        icomAbonentObjectChangeHandler: function() { menus.buildMembersMenu(multi_icom_abo_context_menu) }
    }
    ObjectMenu {
        id: group_context_menu
        objectName: "groupMenu"
        onObjectChanged: {
            const group = object
            if (!group)
                return
            if (group.valid === true && group.connectionType === TolCommonUi.Enums.IntercomConnectionType.GroupConnection // qmllint disable type
                    && group.subtype === TolCommonUi.Enums.IntercomConnectionSubtype.MultiabonentReferenced) { // qmllint disable type
                appendSeparator()
                const entry = menus._entry(group_context_menu, qsTr("Replace RM"), () => menus.tree.openReplaceRmPopup(group, entry.object))
                appendItem(entry)
            }
            appendPropertiesItem(false)
        }
        ContextMenuItem {
            objectName: "deleteGroupItem"
            text: qsTr("Delete")
            onTriggered: appWindow.deleteGroupsWithConfirm([group_context_menu.object])
        }
    }
    ThemedMenu {
        id: multi_groups_context_menu
        objectName: "groupsMenu"
        delegate: ContextMenuItem {}
        onClosed: menus.closedMenu(multi_groups_context_menu)
        ContextMenuItem {
            text: qsTr("Delete")
            onTriggered: appWindow.deleteGroupsWithConfirm(menus.tree.objectSelection.selectedObjects)
        }
    }
    ThemedMenu {
        id: selector_layout_context_menu
        objectName: "selectorLayoutMenu"
        property var slotObject: null
        delegate: ContextMenuItem {}
        onClosed: {
            slotObject = null
            menus.closedMenu(selector_layout_context_menu)
        }
        ContextMenuItem {
            text: qsTr("Delete")
            onTriggered: menus.tree.disconnectObjects([selector_layout_context_menu.slotObject])
        }
    }

    Component {
        id: freeSlotTypeComponent
        ListRadioMenu {
            property var apply: null
            title: qsTr("Free channel slot type")
            items: TolCommonUi.EnumConvert.translated.getAllFreeChannelSlotTypes()
            onItemTriggered: value => {
                if (value !== currentValue && apply)
                    apply(value)
            }
        }
    }
    Component {
        id: partnerMenuComponent
        IntercomAbonentContextMenu {
            id: partnerMenu
            property var partner: null
            onAboutToShow: icomAbonentObject = partner
        }
    }
}
