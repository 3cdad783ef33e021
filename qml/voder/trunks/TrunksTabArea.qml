import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui

// The trunks: the table on the left, the shown trunk's editor on the right. Edits stay in the
// trunk objects until Apply; the table follows only the server's notifications.
FocusScope {
    id: trunksArea
    objectName: "trunksTabArea"
    property bool isCurrent: false
    // The common proxy over the trunks model, registered at run time, so made here.
    readonly property var model: Qt.createQmlObject(
        "import voder.gui; BaseSortFilterProxyModel { sourceBaseItemModel: _trunks_model }", trunksArea, "TrunksTabArea")
    property alias table: table_area
    property alias editor: properties_area
    property alias deleteDialog: delete_dialog
    property alias unsavedDialog: unsaved_dialog
    property alias contextMenu: context_menu
    property alias addButton: add_button
    property alias removeButton: remove_button
    property alias leftButton: left_button
    property alias rightButton: right_button
    property alias propertyPanel: property_panel
    readonly property var currentTrunkIndex: table_area.tableView.selectionModel.currentIndex
    readonly property var selectedTrunk: table_area.objectSelection.selectedObjects.length === 1
                                         ? table_area.objectSelection.selectedObjects[0] : null
    property var currentTrunk: selectedTrunk
    property bool inTrunkCreationMode: false
    property int lastSelectedRow: -1
    // The blank trunk sent by Create, held until the server reports a new trunk: till then it keeps
    // what was typed, so a create the server refuses loses nothing and the next Add shows it again.
    // The reference also keeps the object alive: one nothing holds is collected and made anew.
    property var _pendingBlank: null
    property string _createdId: ""
    readonly property bool modified: !!currentTrunk && currentTrunk.modified === true
    readonly property bool validCtrl: properties_area.validCtrl

    function selectRow(row) {
        const view = table_area.tableView
        if (row < 0) {
            view.clearSelectionAndSetCurrentSelectedIndex(null)
            return
        }
        view.toggleSelectionAndSetCurrentRow(row)
    }
    function clearSelectionAndSetCurrentSelectedIndex(index) {
        if (index && index.valid)
            table_area.tableView.clearSelectionAndSetCurrentSelectedIndex(index)
    }
    function setInTrunkCreationMode(creating) {
        if (creating) {
            const current = table_area.tableView.selectionModel.currentIndex
            lastSelectedRow = current.valid ? current.row : -1
            table_area.tableView.clearSelectionAndSetCurrentSelectedIndex(null)
            currentTrunk = _trunks_model.getEmptyTrunk()
            inTrunkCreationMode = true
            return
        }
        _pendingBlank = null
        _backToBrowsing(true)
    }
    function _backToBrowsing(discard) {
        const blank = _trunks_model.getEmptyTrunk()
        if (discard && blank)
            blank.resetChanges()
        properties_area.common.idError = ""
        currentTrunk = Qt.binding(() => trunksArea.selectedTrunk)
        inTrunkCreationMode = false
    }
    function applyChanges() {
        if (!currentTrunk || !properties_area.validate())
            return false
        // Success only when the request went out; the trunk stays modified until the server accepts.
        return currentTrunk.applyChanges(false) !== -1
    }
    function resetChanges() {
        if (currentTrunk)
            currentTrunk.resetChanges()
    }
    // Sends the blank trunk as a new one. An identifier that already names a trunk is refused
    // here: sending it would overwrite nothing but still lose what was typed.
    function createTrunk() {
        if (!inTrunkCreationMode || !currentTrunk || !properties_area.validate())
            return false
        const id = String(currentTrunk.dataObj.uniqueId)
        if (id !== "" && _trunks_model.getTrunkObjectPtrById(id) !== 0) {
            properties_area.common.idError = qsTr("A trunk with the ID \"%1\" already exists.").arg(id)
            return false
        }
        _trunks_model.createTrunk(currentTrunk)
        _createdId = id
        _pendingBlank = currentTrunk
        _backToBrowsing(false)
        return true
    }
    function checkSwitchToCreatedIndex() {
        clearSelectionAndSetCurrentSelectedIndex(trunksArea.model.getPersistentModelIndex(_trunks_model.getSwitchToCreatedIdPtr()))
        // The created trunk is there (an empty identifier is the server's to choose): the blank
        // trunk starts from the defaults again, unless a new one is being typed meanwhile.
        if (_pendingBlank !== null && !inTrunkCreationMode
                && (_createdId === "" || _trunks_model.getTrunkObjectPtrById(_createdId) !== 0)) {
            _pendingBlank = null
            const blank = _trunks_model.getEmptyTrunk()
            if (blank)
                blank.resetChanges()
        }
    }
    function navigateToIoLayout(device_id) {
        const text = String(device_id)
        const id = text.endsWith(".X") ? text.slice(0, -2) : text
        clearSelectionAndSetCurrentSelectedIndex(trunksArea.model.getPersistentModelIndex(_trunks_model.getTrunkObjectPtrById(id)))
    }
    function openContextMenu(point, obj) {
        context_menu.object = obj
        context_menu.popup(trunksArea, point.x, point.y)
    }
    function resolveUnsavedChangesAndThen(then_cb) {
        if (!modified) {
            then_cb()
            return
        }
        unsaved_dialog.openAndThen(then_cb)
    }

    onActiveFocusChanged: if (activeFocus) table_area.tableView.forceActiveFocus()
    onIsCurrentChanged: if (isCurrent) table_area.tableView.forceActiveFocus()

    Settings {
        id: trunks_settings
        category: "Trunks"
        property real leftPanelRatio: 0.75
        property real rightPanelRatio: 0.25
        property var manualColumnWidths: ({})
        property var storedColumnsOrder: []
    }

    Connections {
        target: trunksArea.model
        ignoreUnknownSignals: true
        // After the insertion has been handled, so the new row can be selected.
        function onRowsInserted() { Qt.callLater(trunksArea.checkSwitchToCreatedIndex) } // qmllint disable type
    }

    Rectangle {
        anchors.fill: parent
        color: Style.palette.window
    }

    SplitView {
        id: split_view
        objectName: "trunksSplitView"
        anchors.fill: parent
        anchors.margins: 10
        orientation: Qt.Horizontal
        onResizingChanged: {
            if (resizing || width <= 0)
                return
            trunks_settings.leftPanelRatio = table_panel.width / width
            trunks_settings.rightPanelRatio = property_panel.width / width
        }

        ColumnLayout {
            id: table_panel
            SplitView.minimumWidth: 460
            SplitView.preferredWidth: split_view.width * trunks_settings.leftPanelRatio
            SplitView.fillWidth: true
            spacing: 6
            RowLayout {
                TolButton {
                    id: add_button
                    objectName: "addTrunkButton"
                    text: qsTr("Add")
                    enabled: !trunksArea.inTrunkCreationMode
                    onPressed: trunksArea.setInTrunkCreationMode(true)
                }
                TolButton {
                    id: remove_button
                    objectName: "removeTrunkButton"
                    text: qsTr("Remove")
                    enabled: trunksArea.model.count > 0 && !!trunksArea.currentTrunk && !trunksArea.inTrunkCreationMode
                    onPressed: {
                        delete_dialog.trunk = trunksArea.currentTrunk
                        delete_dialog.open()
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: Style.palette.base
                border.width: 1
                border.color: Style.palette.dark
                BaseTableArea {
                    id: table_area
                    objectName: "trunksTable"
                    anchors.fill: parent
                    anchors.margins: 1
                    model: trunksArea.model
                    focus: true
                    defaultColumnWidth: 100
                    objectForHandle: function(handle) { return _trunks_model.getObject(handle) }
                    onDelegateLeftClicked: {
                        if (trunksArea.inTrunkCreationMode)
                            trunksArea.setInTrunkCreationMode(false)
                    }
                    onDelegateRightClicked: (point, index) => {
                        const id = String(trunksArea.model.data(index, Enums.TrunksModelRole.UniqueId))
                        const device = _dev_abo_slot_tree_model.getDevicePersistentModelIndex(id + ".X")
                        if (!device.valid)
                            return
                        const handle = trunksArea.model.data(index, Enums.Role.EntryPtr)
                        trunksArea.openContextMenu(mapToItem(trunksArea, point), _trunks_model.getObject(handle))
                    }
                }
            }
        }

        ColumnLayout {
            id: property_panel
            objectName: "trunkPropertyPanel"
            SplitView.minimumWidth: 380
            SplitView.maximumWidth: 420
            SplitView.preferredWidth: 380
            visible: trunksArea.model.count > 0 || trunksArea.inTrunkCreationMode
            spacing: 6
            Label {
                text: qsTr("Trunk properties")
                textFormat: Text.PlainText
                font.pixelSize: Style.pageTitlePixelSize
                font.bold: true
            }
            RowLayout {
                TolButton {
                    id: left_button
                    objectName: "applyTrunkButton"
                    text: trunksArea.inTrunkCreationMode ? qsTr("Create") : qsTr("Apply")
                    enabled: trunksArea.inTrunkCreationMode
                             ? trunksArea.validCtrl
                             : trunksArea.modified && trunksArea.validCtrl
                    onPressed: trunksArea.inTrunkCreationMode ? trunksArea.createTrunk() : trunksArea.applyChanges()
                }
                TolButton {
                    id: right_button
                    objectName: "resetTrunkButton"
                    text: trunksArea.inTrunkCreationMode ? qsTr("Cancel") : qsTr("Reset")
                    enabled: trunksArea.inTrunkCreationMode || trunksArea.modified
                    onPressed: {
                        if (!trunksArea.inTrunkCreationMode) {
                            trunksArea.resetChanges()
                            return
                        }
                        const row = trunksArea.lastSelectedRow
                        trunksArea.setInTrunkCreationMode(false)
                        trunksArea.selectRow(row)
                    }
                }
            }
            // Both bars, each shown for good while the editor exceeds the area in its direction.
            Flickable {
                id: editor_scroll
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: Math.max(width - vertical_bar.width, properties_area.implicitWidth)
                contentHeight: properties_area.implicitHeight
                ScrollBar.vertical: ScrollBar {
                    id: vertical_bar
                    policy: editor_scroll.contentHeight > editor_scroll.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                ScrollBar.horizontal: ScrollBar {
                    policy: editor_scroll.contentWidth > editor_scroll.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                TrunkPropertiesArea {
                    id: properties_area
                    objectName: "trunkPropertiesArea"
                    width: editor_scroll.contentWidth
                    trunkData: trunksArea.currentTrunk
                    inTrunkCreationMode: trunksArea.inTrunkCreationMode
                }
            }
        }
    }

    TrunkConfirmationDialog {
        id: delete_dialog
        objectName: "trunkDeleteDialog"
        anchors.centerIn: parent
        action: function(id) { _trunks_model.deleteTrunk(id) }
    }

    ApplyUnsavedDialog {
        id: unsaved_dialog
        objectName: "trunkUnsavedDialog"
        anchors.centerIn: parent
        // While creating, OK creates; a refused identifier keeps the tab so the message is seen.
        onAccepted: {
            if (trunksArea.inTrunkCreationMode) {
                if (!trunksArea.createTrunk())
                    unsaved_dialog.thenCb = null
            } else if (!trunksArea.applyChanges()) {
                unsaved_dialog.thenCb = null
            }
        }
        onRejected: trunksArea.resetChanges()
    }

    ThemedMenu {
        id: context_menu
        objectName: "trunkContextMenu"
        property var object: null
        modal: true
        dim: false
        onClosed: object = null
        ContextMenuItem {
            objectName: "goToTrunkDeviceItem"
            text: qsTr("Go to trunk device")
            onTriggered: {
                const obj = context_menu.object
                if (!obj || obj.valid !== true)
                    return
                appWindow.navigateToDeviceTabAreaRequested(String(obj.dataObj.uniqueId) + ".X")
            }
        }
    }

    Component.onCompleted: {
        trunksArea.model.columnsOrder = appWindow.stringListToColumnRolesList(trunks_settings.storedColumnsOrder)
        const widths = trunks_settings.manualColumnWidths
        table_area.tableHeader.manualColumnWidths = widths && typeof widths === "object" ? widths : {}
    }
    Component.onDestruction: {
        trunks_settings.storedColumnsOrder = appWindow.columnRolesListToStringList(trunksArea.model.columnsOrder)
        trunks_settings.manualColumnWidths = table_area.tableHeader.manualColumnWidths
    }
}
