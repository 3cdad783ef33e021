import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// The Free assignment page of a connections half: the free-assignment partners of one managing
// abonent, picked in the combo box. Partners come from the other half's selection (the button, a
// connect request of the other half, a drop on the tree) and go by the button, the tree's
// disconnect or its menus' "Remove". Every change goes to the server at once; an unchanged set
// sends nothing.
ColumnLayout {
    id: page
    property bool withinFocus: false
    // The half's area type DynamicPartners.
    readonly property int type: 6
    readonly property real toolbarImplicitHeight: toolRow.implicitHeight
    property real toolbarMinHeight: 30
    property int oppositeAreaType: 8
    property var oppositeSelectedObjects: []
    property alias dynamicPartnersAreaView: tree
    // The proxy is registered at run time, beyond the linter's sight, so it is made here.
    readonly property var dynamicPartnersAreaModel: Qt.createQmlObject(
        "import voder.gui; DevAboSlotSortFilterModel { sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model;"
        + " excludeDevicesWithoutAbonents: true; showSlots: false }", page, "DynamicPartnersArea")
    readonly property var currentAbonent: {
        const manager = _manager()
        const id = abonentBox.currentValue
        if (!manager || id === undefined || id === null || id === "")
            return null
        return manager.getObject(manager.getAbonentEntryPtrById(String(id))) || null
    }
    readonly property var currentPartnerIds: _partnersOf(currentAbonent)
    readonly property var oppositeAbonents: getAbonentsExcludeCurrent(oppositeSelectedObjects, _currentId())
    readonly property var oppositeAbonentIds: oppositeAbonents.map(abonent => abonent.abonentId)
    readonly property var selectedDynamicPartnerAbonents: getAbonentsExcludeCurrent(tree.objectSelection.selectedObjects, _currentId())
    readonly property alias abonentBox: abonentBox
    readonly property alias dropArea: dropArea

    signal propertiesRequested()

    function _manager() { return typeof _icom_data_manager !== "undefined" && _icom_data_manager ? _icom_data_manager : null }
    function _currentId() { return currentAbonent ? String(currentAbonent.abonentId) : "" }
    // The partner set as a sorted list of ids.
    function _partnersOf(abonent) {
        if (!abonent || !abonent.dynamicPartners)
            return []
        return Array.from(abonent.dynamicPartners).map(id => String(id)).sort()
    }
    function refreshAbonentList() {
        const manager = _manager()
        const list = manager && typeof manager.getAbonentsThatCanManageDynamicConnections === "function"
                ? Array.from(manager.getAbonentsThatCanManageDynamicConnections()) : []
        const kept = abonentBox.currentValue
        abonentBox.model = list
        const index = list.findIndex(item => item.id === kept)
        abonentBox.currentIndex = index >= 0 ? index : (list.length > 0 ? 0 : -1)
    }
    // The abonents of the objects, each once, without the one of that id.
    function getAbonentsExcludeCurrent(objects, id) {
        const out = []
        const seen = {}
        for (const obj of Array.from(objects || [])) {
            if (!obj || typeof obj.getAbonentObjects !== "function")
                continue
            for (const abonent of Array.from(obj.getAbonentObjects() || [])) {
                if (!abonent)
                    continue
                const abonentId = String(abonent.abonentId)
                if (abonentId === id || seen[abonentId])
                    continue
                seen[abonentId] = true
                out.push(abonent)
            }
        }
        return out
    }
    function _idsOf(objects) { return getAbonentsExcludeCurrent(objects, _currentId()).map(abonent => String(abonent.abonentId)) }
    function removePartnersOf(objects) {
        const ids = _idsOf(objects)
        if (currentAbonent && ids.length > 0)
            currentAbonent.removeDynamicPartners(ids)
    }
    function oppositeConnectRequestHandler() {
        if (currentAbonent && oppositeAbonentIds.length > 0)
            currentAbonent.addDynamicPartners(oppositeAbonentIds)
    }
    // The abonents a drag would add: not the managing one, not partners yet.
    function newPartnerIds(objects) {
        const partners = currentPartnerIds
        return _idsOf(objects).filter(id => partners.indexOf(id) < 0)
    }
    // "Remove" for the objects of a menu, when they have abonents besides the current one.
    function appendRemoveMenuItem(menu, objects) {
        if (!menu || _idsOf(objects).length === 0)
            return
        const list = Array.from(objects)
        menu.appendItem(menu._item({ label: qsTr("Remove"), run: () => page.removePartnersOf(list) }))
    }

    spacing: 0
    Component.onCompleted: {
        refreshAbonentList()
        dynamicPartnersAreaModel.columnsOrder = [Enums.Role.TreeTitleOrId, Enums.Role.TreeType]
        dynamicPartnersAreaModel.columnsFilter = [Enums.Role.TreeTitleOrId, Enums.Role.TreeType]
    }

    Binding {
        target: page.dynamicPartnersAreaModel
        property: "includedAbonentIds"
        value: page.currentPartnerIds
    }
    Binding {
        target: page.dynamicPartnersAreaModel
        property: "allRowsHidden"
        value: page.currentPartnerIds.length === 0
    }

    RowLayout {
        id: toolRow
        objectName: "dynamicPartnersToolRow"
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        Layout.minimumHeight: page.toolbarMinHeight
        spacing: 5
        clip: true

        ComboBox {
            id: abonentBox
            objectName: "managingAbonentBox"
            Layout.preferredWidth: 200
            textRole: "title"
            valueRole: "id"
            model: []
            // The list may have changed since it was fetched.
            popup.onAboutToShow: page.refreshAbonentList()
        }
        Button {
            objectName: "addSelectedButton"
            text: qsTr("Add selected")
            enabled: !!page.currentAbonent && page.oppositeAbonents.length > 0
            onClicked: page.oppositeConnectRequestHandler()
        }
        Button {
            objectName: "removeSelectedButton"
            text: qsTr("Remove selected")
            enabled: !!page.currentAbonent
            onClicked: {
                const ids = page.selectedDynamicPartnerAbonents.map(abonent => String(abonent.abonentId))
                if (page.currentAbonent && ids.length > 0)
                    page.currentAbonent.removeDynamicPartners(ids)
            }
        }
        Item { Layout.fillWidth: true }
    }

    Rectangle {
        id: frame
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: Style.palette.base
        border.width: dropArea.validDrag ? 2 : 1
        border.color: tree.treeView.activeFocus && page.withinFocus ? Style.palette.highlight : Style.palette.mid

        IntercomTreeView {
            id: tree
            objectName: "dynamicPartnersTree"
            anchors.fill: parent
            anchors.margins: 1
            focus: true
            model: page.dynamicPartnersAreaModel
            globalDragParent: appWindow.globalDragParentItem
            globalDraggedObjects: []
            dragEnabled: false
            withinFocus: page.withinFocus
            canCreateIcomConnectionWithSelected: false
            currentAreaType: page.type
            oppositeAreaType: page.oppositeAreaType
            onPropertiesRequested: page.propertiesRequested()
            onDisconnectObjects: objects => page.removePartnersOf(objects)
        }
        DropArea {
            id: dropArea
            objectName: "partnersDropArea"
            property bool validDrag: false
            function dragged(drag) { return drag && drag.source && drag.source.draggedObjects ? drag.source.draggedObjects : [] }
            anchors.fill: parent
            onEntered: drag => { validDrag = !!page.currentAbonent && page.newPartnerIds(dragged(drag)).length > 0 }
            onExited: validDrag = false
            onDropped: drop => {
                const ids = validDrag && page.currentAbonent ? page.newPartnerIds(dragged(drop)) : []
                validDrag = false
                if (ids.length > 0)
                    page.currentAbonent.addDynamicPartners(ids)
            }
        }
    }

    // Each tree menu gets its "Remove" as it is prepared: the device's or the abonent's, and the
    // default menu's for the whole selection when opened on a selected row.
    Connections {
        target: tree.menus
        ignoreUnknownSignals: true
        function onMenuPrepared(menu) {
            if (menu === tree.deviceMenu)
                page.appendRemoveMenuItem(menu, menu.deviceObject ? [menu.deviceObject] : [])
            else if (menu === tree.abonentMenu)
                page.appendRemoveMenuItem(menu, menu.abonentObject ? [menu.abonentObject] : [])
            else if (menu === tree.defaultMenu && menu.isSelection === true)
                page.appendRemoveMenuItem(menu, tree.objectSelection.selectedObjects)
        }
    }
}
