import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui
import tolvane_common.gui as TolCommonUi

// The connections tab: two halves side by side under the tool bar. It joins what is selected in
// one half with what is selected in the other (Connect), moves a selection to its connection
// partner (Jump, Follow, Auto Follow) and lets each half's properties page show the other half's
// selection, and owns the dialog that creates a group. The server decides every request; the
// checks here only enable the buttons.
Item {
    id: tabArea
    required property bool isCurrent
    property bool canCreateIcomConnection: false
    readonly property bool withCtrlModifier: left_area.withCtrlModifier || right_area.withCtrlModifier
    property bool autoFollowEnabled: false
    property var lastFocusedArea: left_area
    readonly property var focusedObjectSelection: lastFocusedArea ? lastFocusedArea.objectSelection : null
    readonly property var focusedObject: focusedObjectSelection ? focusedObjectSelection.singleObject : null
    readonly property bool focusedObjectHasPartner: hasPartner(focusedObject)
    readonly property alias leftArea: left_area
    readonly property alias rightArea: right_area
    readonly property alias toolBar: tool_bar
    readonly property alias createGroupDialog: create_group_dialog

    function _manager() { return typeof _icom_data_manager !== "undefined" && _icom_data_manager ? _icom_data_manager : null }
    function _isSlotKind(obj) {
        return !!obj && (obj.type === Enums.EntryType.Slot || obj.type === Enums.EntryType.SlotIoNode
                         || obj.type === Enums.EntryType.SlotInConnection)
    }
    function _call(obj, name) { return obj && typeof obj[name] === "function" ? obj[name]() : null }
    function _isMultiAbo(obj) { return typeof appWindow !== "undefined" && appWindow.isMultiAbo(obj) === true }
    function _selected(selection) { return selection && selection.selectedObjects ? Array.from(selection.selectedObjects) : [] }

    function hasPartner(obj) {
        if (!obj || obj.valid !== true)
            return false
        if (_isSlotKind(obj))
            return !!_call(obj, "getSelfIcomAbonentObject")
        return obj.type === Enums.EntryType.IcomAbonent
    }

    function openContextMenu(menu, point) {
        menu.x = point.x
        menu.y = point.y
        menu.open()
    }

    // Sources and destination of Connect from the two halves' selections; null for nothing.
    function resolveSourcesAndDestinationFromSelections(left_selection, right_selection) {
        if (!left_selection || !right_selection)
            return null
        const left = _selected(left_selection)
        const right = _selected(right_selection)
        const leftSingle = left.length === 1
        if (!leftSingle && right.length !== 1)
            return null
        const single = leftSingle ? left[0] : right[0]
        const others = leftSingle ? right : left
        if (others.length === 0 || others.some(obj => !obj || !obj.entryPtr))
            return null
        if (!single || !single.entryPtr)
            return null
        const singleMulti = _isMultiAbo(single)
        if (others.length > 1)
            return singleMulti ? null : { sources: others, destination: single }
        const other = others[0]
        const otherMulti = _isMultiAbo(other)
        if (singleMulti && otherMulti)
            return null
        if (singleMulti !== otherMulti)
            return singleMulti ? { sources: [single], destination: other } : { sources: [other], destination: single }
        if (_call(single, "getSelfIcomAbonentObject"))
            return { sources: [single], destination: other }
        return { sources: [other], destination: single }
    }
    function resolveSourcesAndDestination() {
        return resolveSourcesAndDestinationFromSelections(left_area.objectSelectionForCheckConnect,
                                                          right_area.objectSelectionForCheckConnect)
    }
    // The name the trees show in their "Connect with" entry, from the other half's selection.
    function connectNameOf(selection) {
        const objects = _selected(selection)
        if (objects.length > 1)
            return qsTranslate("Connect with ...", "abonents")
        if (selection && selection.abonent)
            return String(selection.abonent.getTitleOrId())
        const slot = selection ? selection.slot : null
        if (slot) {
            const manager = _manager()
            const abonent = manager ? manager.getObject(slot.parentAbonentEntryPtr) : null
            return abonent ? String(abonent.getTitleOrId()) : ""
        }
        return ""
    }
    function canConnectSelections() {
        const resolved = resolveSourcesAndDestination()
        const manager = _manager()
        let result = false
        if (resolved && resolved.sources.length > 0 && manager && typeof manager.checkConnect === "function")
            result = manager.checkConnect(resolved.sources.map(obj => obj.entryPtr), resolved.destination.entryPtr,
                                          withCtrlModifier, true, withCtrlModifier) === true
        left_area.canCreateIcomConnectionWithAboName = result ? connectNameOf(right_area.objectSelectionForCheckConnect) : ""
        right_area.canCreateIcomConnectionWithAboName = result ? connectNameOf(left_area.objectSelectionForCheckConnect) : ""
        return result
    }
    // After the event: a selection's derived objects follow its list only once it has been handled.
    function updateCanConnect() { Qt.callLater(tabArea.updateCanConnectNow) } // qmllint disable type
    function updateCanConnectNow() { canCreateIcomConnection = canConnectSelections() }
    function connectSelections() {
        if (!canCreateIcomConnection)
            return
        const resolved = resolveSourcesAndDestination()
        if (!resolved)
            return
        appWindow.connectObjects(resolved.sources, resolved.destination, withCtrlModifier, withCtrlModifier)
    }

    // Follow and Jump.
    function followInView(source, target, switch_tabs = true) {
        if (!source)
            return
        if (_isSlotKind(source)) {
            const member = _call(source, "getSelfIcomAbonentObject")
            if (!member)
                return
            if (member.connectionType === TolCommonUi.Enums.IntercomConnectionType.GroupConnection) { // qmllint disable type
                selectObjectInView(member, target, switch_tabs)
                return
            }
            const partner = _call(source, "getSomePartnerSlotInConnectionObject")
            if (partner)
                selectObjectInView(partner, target, switch_tabs)
        } else if (source.type === Enums.EntryType.IcomAbonent) {
            const slot = _call(source, "getSelfSlotObject")
            if (slot)
                selectObjectInView(slot, target, switch_tabs)
        }
    }
    function selectObjectInView(source, target, switch_tabs = true) {
        if (!source || !target)
            return
        const Type = TolCommonUi.Enums.IntercomConnectionType // qmllint disable type
        let tab = Enums.ConnectionsAreaType.Abonents
        if (source.type === Enums.EntryType.IcomConnection) {
            if (source.connectionType !== Type.GroupConnection)
                return
            tab = Enums.ConnectionsAreaType.Groups
        } else if (source.type === Enums.EntryType.IcomAbonent) {
            tab = source.connectionSubtype === TolCommonUi.Enums.IntercomConnectionSubtype.MultiabonentReferenced // qmllint disable type
                  ? Enums.ConnectionsAreaType.Autogroups
                  : source.connectionType === Type.GroupConnection ? Enums.ConnectionsAreaType.Groups
                                                                   : Enums.ConnectionsAreaType.Abonents
        }
        const page = _followPages(target)[tab]
        // A page the half does not offer (setting or permission) has no tree: nothing happens.
        if (!page.view || !page.model)
            return
        const index = page.model.getPersistentModelIndex(source.entryPtr)
        if (!page.model.checkIndexReachable(index))
            page.clearFilter()
        const single = page.view.objectSelection.singleObject
        if (single !== source)
            page.view.clearSelectionAndSetCurrentSelectedObject(source)
        if (switch_tabs)
            page.select()
        page.view.positionAtSelectedObject()
    }
    // The tree pages a followed object can land on, by area type.
    function _followPages(target) {
        return {
            [Enums.ConnectionsAreaType.Abonents]: {
                view: target.abonentsView, model: target.abonentsModel,
                clearFilter: target.clearAbonentsFilter, select: target.selectAbonentsTab
            },
            [Enums.ConnectionsAreaType.Groups]: {
                view: target.groupsView, model: target.groupsModel,
                clearFilter: target.clearGroupsFilter, select: target.selectGroupsTab
            },
            [Enums.ConnectionsAreaType.Autogroups]: {
                view: target.autogroupsView, model: target.autogroupsModel,
                clearFilter: target.clearAutogroupsFilter, select: target.selectAutogroupsTab
            }
        }
    }
    function openCreateGroupDialog(is_selector) {
        create_group_dialog.selectorMode = is_selector === true
        create_group_dialog.open()
    }
    function selectObject(obj) { selectObjectInView(obj, lastFocusedArea, true) }
    function otherArea(area) { return area === left_area ? right_area : left_area }

    // Leaving the tab: each half settles its own edits, the left one first, so that edits held in
    // both halves are asked about in turn rather than dropped. Escape in either question stops.
    function resolveUnsavedChangesAndThen(callback) {
        left_area.resolveUnsavedChangesAndThen(() => right_area.resolveUnsavedChangesAndThen(callback))
    }

    onWithCtrlModifierChanged: updateCanConnect()
    onActiveFocusChanged: if (activeFocus && lastFocusedArea) lastFocusedArea.forceActiveFocus()

    Settings {
        id: tab_settings
        category: "Connections"
        property alias leftAreaRatio: left_area.ratio
        property alias rightAreaRatio: right_area.ratio
    }

    Connections {
        target: typeof appWindow !== "undefined" ? appWindow : null
        ignoreUnknownSignals: true
        enabled: tabArea.isCurrent
        function onSwitchingBetweenWorkspaceHalves() { tabArea.otherArea(tabArea.lastFocusedArea).forceActiveFocus() }
        function onSwitchingBetweenAbonentsGroupsProperties() {
            tabArea.lastFocusedArea.selectNextTab()
            tabArea.lastFocusedArea.forceFocusOnCurrentTable()
        }
        function onToggleSearchBar() { tabArea.lastFocusedArea.toggleSearchBar() }
    }
    // Auto Follow: a new single object in either half is followed in the other one.
    Connections {
        target: left_area.objectSelection
        ignoreUnknownSignals: true
        function onSingleObjectChanged() {
            if (tabArea.autoFollowEnabled && left_area.objectSelection.singleObject)
                tabArea.followInView(left_area.objectSelection.singleObject, right_area, false)
        }
    }
    Connections {
        target: right_area.objectSelection
        ignoreUnknownSignals: true
        function onSingleObjectChanged() {
            if (tabArea.autoFollowEnabled && right_area.objectSelection.singleObject)
                tabArea.followInView(right_area.objectSelection.singleObject, left_area, false)
        }
    }

    component SideStackArea: ConnectionsSideArea {
        id: half
        required property var oppositeArea
        property real ratio: 0.5
        isCurrent: tabArea.isCurrent
        withinFocus: tabArea.isCurrent && tabArea.lastFocusedArea === half
        canCreateIcomConnection: tabArea.canCreateIcomConnection
        oppositeSelectedObjects: oppositeArea && oppositeArea.objectSelection ? oppositeArea.objectSelection.selectedObjects : []
        oppositeAreaType: oppositeArea ? oppositeArea.currentAreaType : Enums.ConnectionsAreaType.Empty
        toolbarMinHeight: Math.max(left_area.maxToolbarImplicitHeight, right_area.maxToolbarImplicitHeight)
        propertiesAreaSource: Qt.resolvedUrl("../properties/PropertiesArea.qml")
        SplitView.preferredWidth: split.width * ratio
        onActiveFocusChanged: if (activeFocus) tabArea.lastFocusedArea = half
        onPropertiesRequested: oppositeArea.selectPropertiesTab()
        onCreateGroupRequested: is_selector => tabArea.openCreateGroupDialog(is_selector)
        onDisconnectRequested: objects => appWindow.disconnectObjects(objects)
        onFollowRequested: obj => tabArea.followInView(obj, tabArea.otherArea(tabArea.lastFocusedArea))
        onConnectRequested: {
            if (oppositeArea.oppositeConnectRequestHandler)
                oppositeArea.oppositeConnectRequestHandler()
            else
                tabArea.connectSelections()
        }
        onObjectSelectionChanged: tabArea.updateCanConnect()
        onCurrentAreaTypeChanged: tabArea.updateCanConnect()
        onObjectSelectionForCheckConnectChanged: tabArea.updateCanConnect()
        Connections {
            target: half.objectSelection
            ignoreUnknownSignals: true
            function onSelectedObjectsChanged() { tabArea.updateCanConnect() }
            function onConnectionsChanged() { tabArea.updateCanConnect() }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 4

        RowLayout {
            id: tool_bar
            objectName: "connectionsToolBar"
            visible: typeof appWindow === "undefined" || !appWindow.generalSettings
                     || appWindow.generalSettings.showConnectionsToolbar !== false
            spacing: 2
            ToolBarButton {
                objectName: "connectButton"
                icon.source: Icons.connConnect
                toolTipText: qsTr("Connect")
                enabled: tabArea.canCreateIcomConnection
                onClicked: tabArea.connectSelections()
            }
            ToolBarButton {
                objectName: "disconnectButton"
                icon.source: Icons.connDisconnect
                toolTipText: qsTr("Disconnect")
                enabled: !!tabArea.focusedObjectSelection && tabArea.focusedObjectSelection.canDisconnect === true
                onClicked: appWindow.disconnectObjects(tabArea._selected(tabArea.focusedObjectSelection))
            }
            ToolBarButton {
                objectName: "jumpButton"
                icon.source: Icons.connJump
                toolTipText: qsTr("Jump")
                enabled: tabArea.focusedObjectHasPartner
                onClicked: tabArea.followInView(tabArea.focusedObject, tabArea.lastFocusedArea)
            }
            ToolBarButton {
                objectName: "followButton"
                icon.source: Icons.connFollow
                toolTipText: qsTr("Follow")
                enabled: tabArea.focusedObjectHasPartner
                onClicked: tabArea.followInView(tabArea.focusedObject, tabArea.otherArea(tabArea.lastFocusedArea))
            }
            ToolBarButton {
                objectName: "autoFollowButton"
                icon.source: Icons.connAutoFollow
                toolTipText: qsTr("Auto Follow")
                checkable: true
                checked: tabArea.autoFollowEnabled
                onToggled: tabArea.autoFollowEnabled = checked
            }
            Item { Layout.fillWidth: true }
        }

        SplitView {
            id: split
            objectName: "connectionsSplit"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: Qt.Horizontal
            onResizingChanged: {
                if (resizing || width <= 0)
                    return
                left_area.ratio = left_area.width / width
                right_area.ratio = right_area.width / width
            }

            SideStackArea {
                id: left_area
                objectName: "leftArea"
                ratio: 2 / 3
                focus: true
                oppositeArea: right_area
                rightMargin: 10
                settings: typeof appWindow !== "undefined" && appWindow ? appWindow.connectionsLeftAreaSettings : null
            }
            SideStackArea {
                id: right_area
                objectName: "rightArea"
                ratio: 1 / 3
                oppositeArea: left_area
                leftMargin: 10
                settings: typeof appWindow !== "undefined" && appWindow ? appWindow.connectionsRightAreaSettings : null
            }
        }
    }

    // A selector group is a plain group: selector mode has no multiabonent choice. The new group
    // reaches the trees through the server's notice, so nothing is added here.
    ApplyCancelDialog {
        id: create_group_dialog
        objectName: "createGroupDialog"
        property bool selectorMode: false
        readonly property alias nameField: name_field
        readonly property alias multiabonentBox: multiabonent_box

        function nameValid(name) {
            const manager = tabArea._manager()
            return name !== "" && !!manager && manager.groupNameTaken(name) !== true
        }

        width: 350
        height: 175
        closePolicy: Popup.CloseOnEscape
        canApply: nameValid(name_field.text)
        buttonsAlignment: Qt.AlignRight
        onApplyRequested: {
            const name = name_field.text
            // Asked again: a group of that name may have come in since the last keystroke.
            if (!nameValid(name))
                return
            tabArea._manager().createGroup(name, !selectorMode && multiabonent_box.checked, [])
            close()
        }
        onOpened: name_field.forceActiveFocus()
        // The check box keeps its state for the next time.
        onClosed: name_field.text = ""

        ColumnLayout {
            anchors.fill: parent
            spacing: 6
            Keys.onPressed: event => create_group_dialog.onKeyPressed(event)

            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Create")
                color: Style.palette.windowText
                textFormat: Text.PlainText
                font.bold: true
            }
            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 8
                rowSpacing: 4

                Label {
                    text: qsTr("Name")
                    color: Style.palette.windowText
                    textFormat: Text.PlainText
                }
                TolTextField {
                    id: name_field
                    objectName: "groupNameField"
                    Layout.fillWidth: true
                    selectByMouse: true
                    validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
                    Keys.onPressed: event => create_group_dialog.onKeyPressed(event)
                }
                Label {
                    visible: !create_group_dialog.selectorMode
                    text: qsTr("Multiabonent")
                    color: Style.palette.windowText
                    textFormat: Text.PlainText
                }
                TolVoderCheckBox {
                    id: multiabonent_box
                    objectName: "multiabonentBox"
                    visible: !create_group_dialog.selectorMode
                }
            }
            Item { Layout.fillHeight: true }
        }
    }
}
