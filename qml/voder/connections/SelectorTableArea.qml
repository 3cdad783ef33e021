import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.qmlmodels
import voder.gui
import tolvane_common.gui as TolCommonUi

// The selector groups page: a strip of the intercom groups without subtype and, below it, the
// members of the chosen group with their role, mode, gain and noise gate edited in the row. Row
// edits go to the row's model data, which sends each one at once; the row shows the server's
// value when its notification comes back. Drops anywhere on the page join the chosen group.
FocusScope {
    id: selectorArea
    objectName: "selectorTableArea"

    // The half's page type (Selector), as a number: naming the half's enumeration here would make
    // the two files depend on each other.
    readonly property int type: 3
    readonly property alias objectSelectionForProperties: table_area.objectSelection
    readonly property alias objectSelectionForCheckConnect: check_connect_selection
    readonly property alias tableView: table_area
    // The members of the current group and, over them, the table's proxy; registered at run time,
    // so made here.
    readonly property var model: Qt.createQmlObject(
        "import voder.gui; BaseSortFilterProxyModel { sourceBaseItemModel: IcomConnectionAbonentsTableModel { "
        + "sourceIcomConnectionsTreeModel: _icom_conns_tree_model } }", selectorArea, "SelectorTableArea")
    readonly property alias groupStrip: strip
    readonly property alias groupStripBar: strip_bar
    readonly property alias createButton: create_button
    readonly property alias deleteButton: delete_button
    readonly property alias memberMenu: member_menu
    readonly property alias membersMenu: members_menu
    readonly property alias dropArea: drop_area
    readonly property alias tableFrame: table_frame
    readonly property int rowHeight: 36
    readonly property var selectorOperationModes: [TolCommonUi.Enums.IntercomOperationMode.ForcedOff,
        TolCommonUi.Enums.IntercomOperationMode.ForcedListen, TolCommonUi.Enums.IntercomOperationMode.ForcedDialog,
        TolCommonUi.Enums.IntercomOperationMode.ListenDialog, TolCommonUi.Enums.IntercomOperationMode.Vox]
    readonly property var selectorRoles: [TolCommonUi.Enums.IntercomRole.Default, TolCommonUi.Enums.IntercomRole.Master,
        TolCommonUi.Enums.IntercomRole.ReplicationMaster]
    readonly property var currentGroupEntryPtr: {
        const data = strip.currentItem ? strip.currentItem["myData"] : null
        return data ? data.entryPtr : 0
    }
    readonly property var currentConnectionIndex: currentGroupEntryPtr
                                                  ? _icom_conns_tree_model.getPersistentModelIndex(currentGroupEntryPtr)
                                                  : _icom_conns_tree_model.index(-1, -1)
    readonly property var currentGroupObject: currentGroupEntryPtr ? _icom_data_manager.getObject(currentGroupEntryPtr) : null
    readonly property bool validDrag: _validDrag(drop_area.containsDrag, drop_area.dragSource)

    // Every group connection of the intercom commutation without subtype, in the tree's order.
    readonly property var stripModel: {
        const made = Qt.createQmlObject("import voder.gui; IcomConnectionsSortFilterModel { sourceIcomConnectionsTreeModel: _icom_conns_tree_model }",
                                        selectorArea, "SelectorTableArea")
        made.connectionTypeFilter = [TolCommonUi.Enums.IntercomConnectionType.GroupConnection]
        made.subtypeFilter = [TolCommonUi.Enums.IntercomConnectionSubtype.None]
        made.commutationTypeFilter = [TolCommonUi.Enums.IntercomCommutationType.Intercom]
        return made
    }

    signal createGroupRequested(bool is_selector)
    signal deleteGroupRequested(var group_obj)
    signal disconnectRequested()

    function getDefaultColumnsOrder() {
        return [Enums.Role.TreeId, Enums.Role.TreeTitleOrId, Enums.Role.IcomSelfRole, Enums.Role.IcomSelfOperationMode,
                Enums.Role.IcomSelfConnectState, Enums.Role.AbonentInLevel, Enums.Role.AbonentInGain, Enums.Role.NoiseGate,
                Enums.Role.Status]
    }
    function _statusWidth() { return appWindow.getStatusRowWidth(20) + 10 }
    function getDefaultColumnWidths() {
        const widths = table_area.getDefaultTextColumnWidths()
        widths[Enums.Role.IcomSelfOperationMode] = 170
        widths[Enums.Role.IcomSelfRole] = 190  // the Russian "Replication master" whole
        widths[Enums.Role.IcomSelfConnectState] = 170
        widths[Enums.Role.AbonentInLevel] = 220
        widths[Enums.Role.AbonentInGain] = 65
        widths[Enums.Role.NoiseGate] = 100
        widths[Enums.Role.Status] = _statusWidth()
        return widths
    }
    function _draggedOf(source) {
        return source && source.draggedObjects ? Array.from(source.draggedObjects).filter(obj => !!obj) : []
    }
    function _validDrag(contains, source) {
        if (!contains)
            return false
        const dragged = _draggedOf(source)
        if (dragged.length === 0 || !currentGroupEntryPtr)
            return false
        return _icom_data_manager.canConnect(dragged.map(obj => obj.entryPtr), currentGroupEntryPtr) === true
    }
    function dropObjects(source) {
        const dragged = _draggedOf(source)
        if (dragged.length === 0 || !currentGroupEntryPtr)
            return
        const destination = _icom_data_manager.getObject(currentGroupEntryPtr)
        if (destination)
            appWindow.connectObjects(dragged, destination, false, false)
    }
    // A right click on a cell: the aggregate's menu for one of several selected members, the
    // member's own menu otherwise. Neither selection nor current row changes.
    function openContextMenu(area_point, index) {
        const row_index = selectorArea.model.index(index.row, 0)
        const selection = table_area.objectSelection
        const point = mapToItem(member_menu.parent, area_point.x, area_point.y)
        if (table_area.isSelected(row_index) && selection.selectionState === ObjectSelection.State.MultipleIntercomAbonents
                && selection.multiIntercomAbonentObject) {
            members_menu.icomAbonentObject = selection.multiIntercomAbonentObject
            members_menu.popup(point.x, point.y)
            return
        }
        const member = _icom_data_manager.getObject(selectorArea.model.data(row_index, Enums.Role.EntryPtr))
        if (!member || member.type !== Enums.EntryType.IcomAbonent)
            return
        member_menu.icomAbonentObject = member
        member_menu.popup(point.x, point.y)
    }
    function _rowColor(selected, mode) {
        if (selected)
            return Style.palette.highlight
        const M = TolCommonUi.Enums.IntercomOperationMode
        if (mode === M.ForcedListen)
            return Style.highlightBaseGreen
        if (mode === M.ForcedDialog || mode === M.ListenDialog || mode === M.Vox)
            return Style.highlightBaseRed
        return Style.palette.light
    }
    function _operationModeItems(member) {
        if (!member || !member.allowedOperationModes)
            return []
        const modes = Array.from(member.allowedOperationModes).filter(mode => selectorOperationModes.indexOf(mode) >= 0)
        return modes.map(mode => ({ string: TolCommonUi.EnumConvert.translated.intercomOperationModeToStr(mode), number: mode }))
    }
    readonly property var roleItems: Array.from(TolCommonUi.EnumConvert.translated.getAllIntercomRoles())
                                          .filter(item => selectorRoles.indexOf(item.number) >= 0)

    ObjectSelection { id: check_connect_selection }
    onCurrentGroupObjectChanged: check_connect_selection.selectedObjects = [currentGroupObject]
    Component.onCompleted: {
        _showAvailableColumns()
        model.columnsOrder = getDefaultColumnsOrder()
        check_connect_selection.selectedObjects = [currentGroupObject]
        table_area.defaultColumnWidths = {
            [Enums.Role.AbonentInLevel]: 220,
            [Enums.Role.AbonentInGain]: 65,
            [Enums.Role.Status]: _statusWidth()
        }
        table_area.updateColumnWidthsLater()
    }

    Binding {
        target: selectorArea.model.sourceBaseItemModel
        property: "rootIndex"
        value: selectorArea.currentConnectionIndex
    }
    Binding {
        target: selectorArea.model
        property: "allRowsHidden"
        value: !selectorArea.currentConnectionIndex.valid
    }
    // Assigned, not bound: a Binding element's list does not convert to the proxy's role list.
    function _showAvailableColumns() {
        const available = _icom_data_manager.selectorAvailableColumns
        model.columnsFilter = available ? Array.from(available) : []
    }
    Connections {
        target: _icom_data_manager
        ignoreUnknownSignals: true
        function onSelectorAvailableColumnsChanged() { selectorArea._showAvailableColumns() }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.palette.window
    }
    DropArea {
        id: drop_area
        objectName: "selectorDropArea"
        readonly property var dragSource: drag.source
        anchors.fill: parent
        keys: []
        onDropped: drop => selectorArea.dropObjects(drop.source)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            ListView {
                id: strip
                objectName: "groupStrip"
                readonly property bool barAlwaysOn: contentWidth > width - strip_bar.height
                Layout.fillWidth: true
                Layout.preferredHeight: 35
                Layout.alignment: Qt.AlignTop
                orientation: ListView.Horizontal
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: selectorArea.stripModel
                // A strip that fills after being empty makes its first group current, as at the start.
                onCountChanged: if (count > 0 && currentIndex < 0) currentIndex = 0
                bottomMargin: barAlwaysOn ? strip_bar.height : 0
                ScrollBar.horizontal: ScrollBar {
                    id: strip_bar
                    policy: strip.barAlwaysOn ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                delegate: ItemDelegate {
                    id: group_item
                    required property int index
                    required property var model
                    readonly property var myData: model
                    height: 24
                    rightInset: 10
                    text: model.display === undefined || model.display === null ? "" : String(model.display)
                    highlighted: strip.currentIndex === index
                    // In the console's colours, which the style's own follow only in the light theme.
                    background: Rectangle {
                        color: group_item.highlighted ? Style.palette.highlight
                                                      : group_item.hovered || group_item.down ? Style.palette.midlight : "transparent"
                    }
                    contentItem: Label {
                        text: group_item.text
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignVCenter
                        rightPadding: 10
                        color: group_item.highlighted ? Style.palette.highlightedText : Style.palette.text
                    }
                    onClicked: strip.currentIndex = index
                    TapHandler { onTapped: group_item.forceActiveFocus() }
                }
            }
            TolButton {
                id: create_button
                objectName: "createGroupButton"
                Layout.alignment: Qt.AlignTop
                text: qsTr("Create") + "..."
                onClicked: selectorArea.createGroupRequested(true)
            }
            TolButton {
                id: delete_button
                objectName: "deleteGroupButton"
                Layout.alignment: Qt.AlignTop
                text: qsTr("Delete")
                enabled: appWindow.canDeleteGroup(selectorArea.currentGroupObject)
                onClicked: selectorArea.deleteGroupRequested(selectorArea.currentGroupObject)
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Widens outward, so the table stays put while a drag is over the page.
            Rectangle {
                id: table_frame
                objectName: "selectorTableFrame"
                anchors.fill: table_area
                anchors.margins: -border.width
                color: Style.palette.window
                border.color: table_area.tableView.focus && table_area.activeFocus ? Style.palette.highlight : Style.palette.dark
                border.width: selectorArea.validDrag ? 2 : 1
            }
            BaseTableArea {
                id: table_area
                objectName: "selectorTable"
                anchors.fill: parent
                anchors.margins: 2
                focus: true
                model: selectorArea.model
                rowHeight: selectorArea.rowHeight
                tableHeader.resizeDisabledRoles: [Enums.Role.Status, Enums.Role.AbonentInGain, Enums.Role.AbonentInLevel]
                tableHeader.sortDisabledRoles: [Enums.Role.Status, Enums.Role.AbonentInGain, Enums.Role.AbonentInLevel]
                onDelegateRightClicked: (point, index) => selectorArea.openContextMenu(mapToItem(selectorArea, point), index)
                tableView.delegate: DelegateChooser {
                    role: "selectorVisualType"
                    DelegateChoice { roleValue: Enums.SelectorCellKind.Status; delegate: statusCell }
                    DelegateChoice { roleValue: Enums.SelectorCellKind.OperationMode; delegate: modeCell }
                    DelegateChoice { roleValue: Enums.SelectorCellKind.Role; delegate: roleCell }
                    DelegateChoice { roleValue: Enums.SelectorCellKind.ConnectState; delegate: stateCell }
                    DelegateChoice { roleValue: Enums.SelectorCellKind.InLevel; delegate: levelCell }
                    DelegateChoice { roleValue: Enums.SelectorCellKind.InGain; delegate: gainCell }
                    DelegateChoice { roleValue: Enums.SelectorCellKind.NoiseGate; delegate: noiseGateCell }
                    DelegateChoice { delegate: textCell }
                }
            }
        }
    }

    // The linter of Qt 6.4 cannot resolve inline components of another file.
    // qmllint disable
    component RowBackground: Rectangle {
        required property bool selected
        required property var mode
        color: selectorArea._rowColor(selected, mode)
    }
    // A cell with the row's member and its abonent.
    component SelectorCell: BaseTableArea.BaseDelegate {
        id: cell
        required property var model
        readonly property var cellData: model
        readonly property var icomAbonentObject: _icom_data_manager.getObject(model.entryPtr)
        readonly property var abonentObject: _icom_data_manager.getObject(model.abonentEntryPtr)
        tableView: table_area.tableView
        background: RowBackground { selected: cell.isSelected; mode: cell.cellData.icomSelfOperationMode }
    }

    Component {
        id: textCell
        BaseTableArea.TextDelegate {
            id: text_cell
            tableView: table_area.tableView
            background: RowBackground { selected: text_cell.isSelected; mode: text_cell.model.icomSelfOperationMode }
        }
    }
    Component {
        id: modeCell
        SelectorCell {
            id: mode_cell
            contentItem: ObjectComboBox {
                objectName: "modeCombo"
                object: mode_cell.cellData
                propertyName: "icomSelfOperationMode"
                validCheck: false
                model: selectorArea._operationModeItems(mode_cell.icomAbonentObject)
            }
        }
    }
    Component {
        id: roleCell
        SelectorCell {
            id: role_cell
            contentItem: ObjectComboBox {
                objectName: "roleCombo"
                object: role_cell.cellData
                propertyName: "icomSelfRole"
                validCheck: false
                model: selectorArea.roleItems
            }
        }
    }
    Component {
        id: stateCell
        SelectorCell {
            id: state_cell
            contentItem: ReadOnlyTextField {
                objectName: "stateText"
                text: state_cell.cellData.icomSelfConnectState === undefined || state_cell.cellData.icomSelfConnectState === null
                      ? "" : TolCommonUi.EnumConvert.translated.intercomConnectionStateToStr(state_cell.cellData.icomSelfConnectState)
            }
        }
    }
    Component {
        id: levelCell
        SelectorCell {
            id: level_cell
            contentItem: SelectorVolumeLevel {
                objectName: "levelMeter"
                implicitWidth: 200
                inLevel: level_cell.abonentObject && level_cell.abonentObject.valid === true
                         ? Math.round(level_cell.abonentObject.inVu) : -100
                showIndicatorTickmarks: true
                bottomLimit: -60
                topLimit: 12
                isWhite: level_cell.isSelected
            }
        }
    }
    Component {
        id: gainCell
        SelectorCell {
            id: gain_cell
            contentItem: ObjectSpinBox {
                objectName: "gainSpinBox"
                object: gain_cell.cellData
                propertyName: "abonentInGain"
                validCheck: false
                from: -80
                to: 12
                background.implicitWidth: 50
            }
        }
    }
    Component {
        id: noiseGateCell
        SelectorCell {
            id: gate_cell
            contentItem: Row {
                ObjectCheckBox {
                    objectName: "noiseGateCheckBox"
                    object: gate_cell.cellData
                    propertyName: "noiseGateEnabled"
                    validCheck: false
                    padding: 6
                    spacing: 6
                }
                ObjectSpinBox {
                    objectName: "noiseGateSpinBox"
                    object: gate_cell.cellData
                    propertyName: "noiseGateThresholdDb"
                    validCheck: false
                    padding: 6
                    spacing: 6
                    from: -100
                    to: 0
                    background.implicitWidth: 50
                }
            }
        }
    }
    Component {
        id: statusCell
        SelectorCell {
            id: status_cell
            contentItem: StatusRow {
                isWhite: status_cell.isSelected
                row: status_cell.row
                column: status_cell.column
                rowHeight: 20
                rootItem: selectorArea
                workError: status_cell.cellData.workError === true
                workErrorDesc: status_cell.cellData.workErrorDesc ? String(status_cell.cellData.workErrorDesc) : ""
                specificIcon: status_cell.cellData.specificIcon ? status_cell.cellData.specificIcon : 0
                specificIconDectConnectedDeviceId: status_cell.cellData.specificIconDectConnectedDeviceId
                                                   ? String(status_cell.cellData.specificIconDectConnectedDeviceId) : ""
                remoteControlled: status_cell.cellData.deviceKp4xxRemoteControlled === true
                volumeOffState: status_cell.cellData.volumeOffStateIcon ? status_cell.cellData.volumeOffStateIcon : 0
                useHeadset: status_cell.cellData.deviceKp412UseHeadset === true
                inAutomation: status_cell.cellData.icomSelfUsedInAutomation === true
                pflType: status_cell.abonentObject ? status_cell.abonentObject.pflType : 0
                testMode: status_cell.abonentObject ? status_cell.abonentObject.testMode : 0
                controlled: !!status_cell.abonentObject && status_cell.abonentObject.controlled === true
            }
        }
    }


    component SelectorVolumeLevel: Item {
        id: level
        property int inLevel: -100
        property int topLimit: 12
        property int bottomLimit: -60
        property bool showIndicatorTickmarks: false
        property bool showTopScaleTickmarks: false
        property bool showBottomScaleTickmarks: false
        property bool isWhite: false
        Column {
            anchors.fill: parent
            spacing: 0
            TolCommonUi.CommonVolumeControlHorizontal.AudioLevelIndicator {
                objectName: "selectorLevelIndicator"
                width: parent.width
                audioLevel: level.inLevel
                topLimit: level.topLimit
                bottomLimit: level.bottomLimit
                showTickmarks: level.showIndicatorTickmarks
                backgroundVolumeColor: Style.highlightBaseGreen
                backgroundMidVolumeColor: Qt.lighter(Style.lampYellow, 2.0)
                backgroundHighVolumeColor: Style.highlightBaseRed
                volumeColor: Style.lampGreen
                volumeMidColor: Style.lampYellow
                volumeHighColor: Style.lampRed
                borderColor: Style.lampGreen
            }
            TolCommonUi.CommonVolumeControlHorizontal.AudioLevelScale {
                width: parent.width
                topLimit: level.topLimit
                bottomLimit: level.bottomLimit
                showTopTickmarks: level.showTopScaleTickmarks
                showBottomTickmarks: level.showBottomScaleTickmarks
                isWhite: level.isWhite
            }
        }
    }

    // qmllint enable

    // The member's own entries, then its abonent's and "Disconnect" while it has an abonent.
    IntercomAbonentContextMenu {
        id: member_menu
        objectName: "memberMenu"
        parent: selectorArea
        icomAbonentObjectChangeHandler: function() {
            if (!member_menu.initIcomAbonentMenu())
                return
            const abonent = member_menu.icomAbonentObject.getSelfAbonentObject()
            if (!abonent)
                return
            member_menu.appendSeparator()
            member_menu.appendAbonentMenuItems(abonent)
            member_menu.appendSeparator()
            // The entry keeps its member: closing the menu drops the menu's own.
            member_menu.appendItem({ object: member_menu.objectFromComponent(disconnect_item, { member: member_menu.icomAbonentObject }),
                                     isMenu: false })
        }
        Component {
            id: disconnect_item
            ContextMenuItem {
                property var member: null
                objectName: "disconnectItem"
                text: qsTr("Disconnect")
                onTriggered: {
                    if (member && member.getSelfAbonentObject())
                        selectorArea.disconnectRequested()
                }
            }
        }
    }
    IntercomAbonentContextMenu {
        id: members_menu
        objectName: "membersMenu"
        parent: selectorArea
    }
}
