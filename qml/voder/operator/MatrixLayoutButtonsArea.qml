import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQml.Models
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// One operator matrix layout as a grid of keys, for editing the layout (title, grid size, button
// count, every button's abonent) or operating with it. Edits go into the grid model's copy; the
// server's notice of the shown layout, the echo of our own Apply included, brings back the stored one.
Item {
    id: area

    enum GroupCreateMode { None, WithReplicationMaster, WithoutReplicationMaster }
    enum EffectState { WithoutEffect, Static, Flashing }
    enum SearchState { NoSearch, SearchNotFound, SearchFound }

    required property bool isCurrent
    property bool onlyOperatorMode: false
    property bool forcedOperatorFullscreen: false
    readonly property bool layoutsListExpanded: layoutsListButton.checked
    readonly property bool propertiesExpanded: propertiesButton.checked && !isEditingLayout
    property bool editLocked: true
    property string currentLayoutId: ""
    readonly property bool inLayoutCreateMode: currentLayoutId === ""
    readonly property bool canCreateLayout: inLayoutCreateMode && buttonsModel.layoutTitle !== ""
    readonly property bool isEditingLayout: (inLayoutCreateMode || !editLocked) && !onlyOperatorMode
    readonly property int managerMatrixButtonsHeight: Style.managerMatrixButtonsHeight
    property color iconColor: Style.managerMatrixButtonsIconColor
    property int currentHoveredButtonIndexNumber: -1
    property string currentHoveredButtonDescription: ""
    // The hovered button's entry, so that a new language words its description again.
    property var currentHoveredButtonEntryPtr: null
    readonly property var _texts: TolCommonUi.EnumConvert.translated
    on_TextsChanged: {
        if (currentHoveredButtonIndexNumber >= 0 && currentHoveredButtonEntryPtr !== null)
            currentHoveredButtonDescription = buttonsModel.getButtonDescription(currentHoveredButtonEntryPtr)
    }
    property var buttonPersistentIndexForProperties: null
    property var abonentObjectForProperties: null
    property var icomAbonentObjectForProperties: null

    // ---- operator use: the selection lives in the table's selection model
    property string currentConnectionId: ""
    readonly property var currentConnectionObject: currentConnectionId === "" ? null
                                                   : _icom_data_manager.getIcomConnectionObjectById(currentConnectionId)
    // Raised to evaluate the bindings that ask the data manager again: bindings do not see its answers.
    property int connectUpdateCounter: 0
    readonly property bool canConnect: { connectUpdateCounter; return checkConnect(true) }
    property int groupCreateMode: MatrixLayoutButtonsArea.None
    property var groupReplicationMasterButtonPersistentIndex: null
    readonly property bool canBeginCreateGroup: {
        connectUpdateCounter
        return currentConnectionId === "" && _selection.selectedIndexes.length > 2
                && groupCreateMode === MatrixLayoutButtonsArea.None
    }
    readonly property bool selectionEmpty: !selectionModel.hasSelection
    // Read untyped: the tools know no type for the selection's index list.
    readonly property var _selection: selectionModel
    // A selection left alone this long is cleared; tests shorten it.
    property int selectionTimeout: 30000
    // The abonent tree the picker offers; the data manager's own in the program.
    property var abonentTreeModel: _dev_abo_slot_tree_model

    // The grid's model, made here and bound to the shown layout.
    readonly property var buttonsModel: Qt.createQmlObject("import voder.gui; MatrixButtonsTableModel {}", area,
                                                           "MatrixLayoutButtonsArea")
    readonly property alias selectionModel: selectionModel
    readonly property alias gridView: gridView
    readonly property alias searchControl: searchControl
    readonly property alias unsavedDialog: unsavedDialog
    readonly property var _settings: typeof appWindow !== "undefined" && appWindow ? appWindow.generalSettings : null
    readonly property bool _sizeControlsDiffer: widthCheck.checked !== !!(_settings && _settings.operatorLayoutButtonsUserWidthEnabled)
                                                || heightCheck.checked !== !!(_settings && _settings.operatorLayoutButtonsUserHeightEnabled)
                                                || widthField.modified || heightField.modified
    readonly property bool canApply: canCreateLayout || (buttonsModel.modified && !editLocked) || _sizeControlsDiffer
    readonly property bool canReset: inLayoutCreateMode || buttonsModel.modified || _sizeControlsDiffer

    function clearSelection() {
        selectionModel.clear()
        currentConnectionId = ""
        resetGroupCreateMode()
    }
    function resetGroupCreateMode() {
        groupCreateMode = MatrixLayoutButtonsArea.None
        groupReplicationMasterButtonPersistentIndex = null
    }
    function reset() {
        clearSelection()
        buttonPersistentIndexForProperties = null
    }
    function _role(idx, role) { return buttonsModel.data(idx, role) }
    // Whether a kept index (possibly gone) still points at the button with this entry pointer.
    function isButtonAt(index, entry_ptr) {
        return !!index && index.valid && _role(index, MatrixButtonsTableModel.Role.EntryPtr) === entry_ptr
    }
    function clearAndSelectAllButtonsFromConnection(conn_id) {
        clearSelection()
        currentConnectionId = conn_id
        for (let r = 0; r < buttonsModel.rowCount(); ++r) {
            for (let c = 0; c < buttonsModel.columnCount(); ++c) {
                const idx = buttonsModel.index(r, c)
                if (_role(idx, MatrixButtonsTableModel.Role.MatrixConnectionId) === conn_id)
                    selectionModel.select(idx, ItemSelectionModel.Select)
            }
        }
    }
    function _selectedPointers() {
        return _selection.selectedIndexes.map(idx => _role(idx, MatrixButtonsTableModel.Role.EntryPtr))
    }
    function checkConnect(check_only) {
        if (currentConnectionId !== "")
            return false
        const pointers = _selectedPointers()
        const E = TolCommonUi.Enums
        if (pointers.length === 2)
            return _icom_data_manager.checkConnectMatrixButtons(E.IntercomConnectionType.PartnerConnection, // qmllint disable type
                                                                pointers, -1, check_only)
        if (groupCreateMode === MatrixLayoutButtonsArea.None)
            return false
        let master = -1
        if (groupCreateMode === MatrixLayoutButtonsArea.WithReplicationMaster) {
            const chosen = groupReplicationMasterButtonPersistentIndex
            master = !!chosen && chosen.valid ? pointers.indexOf(_role(chosen, MatrixButtonsTableModel.Role.EntryPtr)) : -1
            if (master < 0)
                return false
        }
        return _icom_data_manager.checkConnectMatrixButtons(E.IntercomConnectionType.GroupConnection, // qmllint disable type
                                                            pointers, master, check_only)
    }
    function doConnect() {
        checkConnect(false)
        resetGroupCreateMode()
    }
    function updateTimer() {
        if (selectionEmpty || currentConnectionId !== "")
            selectionTimer.stop()
        else
            selectionTimer.restart()
    }
    // A left tap on a button of the grid.
    function tapButton(row, column) {
        const idx = buttonsModel.index(row, column)
        const R = MatrixButtonsTableModel.Role
        const connectionId = _role(idx, R.MatrixConnectionId) || ""
        if (connectionId === "" && _role(idx, R.ChannelSlotOccupied))
            return
        if ((_role(idx, R.AbonentTitleOrId) || "") === "" || isEditingLayout)
            return
        const selected = selectionModel.isSelected(idx)
        if (groupCreateMode === MatrixLayoutButtonsArea.WithReplicationMaster) {
            if (selected)
                groupReplicationMasterButtonPersistentIndex = buttonsModel.getPersistentModelIndex(_role(idx, R.EntryPtr))
            return
        }
        if (groupCreateMode === MatrixLayoutButtonsArea.WithoutReplicationMaster)
            return
        if (selected) {
            if (connectionId !== "")
                clearSelection()
            else
                selectionModel.select(idx, ItemSelectionModel.Deselect)
            return
        }
        if (connectionId !== "") {
            clearAndSelectAllButtonsFromConnection(connectionId)
            return
        }
        if (currentConnectionId !== "")
            clearSelection()
        const abonentId = _role(idx, R.AbonentId)
        if (_selection.selectedIndexes.some(other => _role(other, R.AbonentId) === abonentId))
            return
        selectionModel.select(idx, ItemSelectionModel.Select)
    }
    // A right tap: the edit menu while editing, else the operator menu of a button with an abonent.
    function openButtonMenu(entry_ptr, has_abonent, x, y) {
        if (isEditingLayout) {
            openEditMenu(buttonsModel.getPersistentModelIndex(entry_ptr), x, y)
        } else if (has_abonent) {
            operatorMenu.buttonIndex = buttonsModel.getPersistentModelIndex(entry_ptr)
            operatorMenu.popup(x, y)
        }
    }
    function toggleBlocked() {
        const connection = currentConnectionObject
        if (connection)
            connection.setApplyBlocked(!connection.blocked)
    }
    function disconnect() {
        if (currentConnectionId !== "" && currentConnectionObject && !currentConnectionObject.blocked)
            _icom_data_manager.removeConnection(currentConnectionId)
    }
    onCurrentConnectionIdChanged: {
        resetGroupCreateMode()
        updateTimer()
    }
    onSelectionEmptyChanged: {
        ++connectUpdateCounter
        updateTimer()
    }
    Timer {
        id: selectionTimer
        objectName: "selectionTimer"
        interval: area.selectionTimeout
        onTriggered: area.clearSelection()
    }
    Connections {
        target: _icom_data_manager
        ignoreUnknownSignals: true
        function onConnectionCreated(id) {
            if (area.currentConnectionId !== "" || area.selectionEmpty)
                return
            const selected = _selection.selectedIndexes
            const inIt = selected.filter(idx => area._role(idx, MatrixButtonsTableModel.Role.MatrixConnectionId) === id)
            if (inIt.length === selected.length)
                area.currentConnectionId = id
            else if (inIt.length > 0)
                area.clearAndSelectAllButtonsFromConnection(id)
            ++area.connectUpdateCounter
        }
        function onConnectionRemoved(id) {
            if (id !== area.currentConnectionId)
                return
            area.currentConnectionId = ""
            ++area.connectUpdateCounter
        }
    }
    // The side panel's unsaved edits of the shown button: its device and abonent, its connection
    // end and that end's connection. The question does not hold up the caller.
    function checkUnsavedProperties() {
        const shown = buttonPersistentIndexForProperties
        if (!shown || !shown.valid || !editLocked)
            return
        const R = MatrixButtonsTableModel.Role
        const abonent = _icom_data_manager.getObject(_role(shown, R.AbonentEntryPtr))
        const device = abonent ? _icom_data_manager.getObject(abonent.parentDeviceEntryPtr) : null
        const end = _icom_data_manager.getObject(_role(shown, R.SelfIcomAbonentEntryPtr))
        const connection = end ? end.getParentConnectionObject() : null
        const edited = [abonent, device, end, connection].filter(object => !!object && object.modified)
        if (edited.length === 0)
            return
        propertiesUnsavedDialog.settle(device, abonent, connection, end)
    }
    function updateAbonentObjectForProperties(abo_e_ptr) {
        abonentObjectForProperties = _icom_data_manager.getObject(abo_e_ptr || 0)
    }
    function updateIcomAbonentObjectForProperties(iabo_e_ptr) {
        icomAbonentObjectForProperties = _icom_data_manager.getObject(iabo_e_ptr || 0)
    }
    function updatePropertiesObjects() {
        const shown = buttonPersistentIndexForProperties
        const valid = !!shown && shown.valid
        updateAbonentObjectForProperties(valid ? _role(shown, MatrixButtonsTableModel.Role.AbonentEntryPtr) : 0)
        updateIcomAbonentObjectForProperties(valid ? _role(shown, MatrixButtonsTableModel.Role.SelfIcomAbonentEntryPtr) : 0)
    }
    onButtonPersistentIndexForPropertiesChanged: updatePropertiesObjects()
    function showProperties(index) {
        checkUnsavedProperties()
        buttonPersistentIndexForProperties = index
        propertiesButton.checked = true
    }
    function resolveUnsavedChangesAndThen(then_cb) {
        checkUnsavedProperties()
        if (!buttonsModel.modified) {
            then_cb()
            return
        }
        _askUnsaved(then_cb)
    }
    // OK applies the edits, Cancel drops them; the follow-up, if any, runs after either.
    function _askUnsaved(then_cb) {
        unsavedDialog.openAndThen(() => {
            if (unsavedDialog.result === Dialog.Accepted)
                buttonsModel.applyChanges()
            else
                buttonsModel.resetChanges()
            if (then_cb)
                then_cb()
        })
    }
    function toggleEditLock() {
        selectionModel.clearSelection()
        editLocked = !editLocked
        if (editLocked && buttonsModel.modified)
            _askUnsaved(null)
    }
    // A sent creation: the editor starts again only when the created layout arrives, so a refused
    // creation keeps what was typed.
    property bool _creationSent: false
    function apply() {
        if (inLayoutCreateMode)
            _creationSent = true
        buttonsModel.applyChanges()
        _storeSizeControls()
    }
    function resetEdits() {
        buttonsModel.resetChanges()
        _resetSizeControls()
    }
    function _storeSizeControls() {
        if (!_settings)
            return
        const storeWidth = widthField.modified, storeHeight = heightField.modified
        _settings.operatorLayoutButtonsUserWidthEnabled = widthCheck.checked
        _settings.operatorLayoutButtonsUserHeightEnabled = heightCheck.checked
        if (storeWidth)
            _settings.operatorLayoutButtonsUserWidth = widthField.integer
        if (storeHeight)
            _settings.operatorLayoutButtonsUserHeight = heightField.integer
        widthField.bindText()
        heightField.bindText()
    }
    function _resetSizeControls() {
        widthCheck.checked = !!(_settings && _settings.operatorLayoutButtonsUserWidthEnabled)
        heightCheck.checked = !!(_settings && _settings.operatorLayoutButtonsUserHeightEnabled)
        widthField.bindText()
        heightField.bindText()
    }
    function openEditMenu(index, x, y) {
        editMenu.buttonIndex = index
        editMenu.popup(x, y)
    }

    onCurrentLayoutIdChanged: {
        _creationSent = false
        reset()
    }
    Component.onCompleted: _resetSizeControls()
    Binding {
        when: typeof appWindow !== "undefined" && !!appWindow
        target: typeof appWindow !== "undefined" ? appWindow : null
        property: "toolBarHelpTextOperator"
        value: area.currentHoveredButtonDescription
        restoreMode: Binding.RestoreBindingOrValue
    }
    Connections {
        target: _icom_data_manager
        ignoreUnknownSignals: true
        function onMatrixLayoutCreated() {
            if (!area._creationSent)
                return
            area._creationSent = false
            if (area.inLayoutCreateMode)
                buttonsModel.resetChanges()
        }
    }
    Connections {
        target: typeof appWindow !== "undefined" ? appWindow : null
        ignoreUnknownSignals: true
        function onResetSelection() { if (area.isCurrent) area.clearSelection() }
    }

    Binding {
        target: area.buttonsModel
        property: "intercomDataManager"
        value: _icom_data_manager
    }
    Binding {
        target: area.buttonsModel
        property: "layoutId"
        value: area.currentLayoutId
    }
    Connections {
        target: area.buttonsModel
        function onModelReset() { area.reset() }
        function onDataChanged(topLeft, bottomRight, roles) {
            if (topLeft.row !== bottomRight.row || topLeft.column !== bottomRight.column)
                console.log("Unsupported dataChanged from MatrixButtonsTableModel: topLeft != bottomRight")
            const R = MatrixButtonsTableModel.Role
            const all = !roles || roles.length === 0
            if ((all || roles.includes(R.MatrixConnectionId)) && area.currentConnectionId !== "") {
                const inCurrent = area._role(topLeft, R.MatrixConnectionId) === area.currentConnectionId
                if (inCurrent)
                    selectionModel.select(topLeft, ItemSelectionModel.Select)
                else if (selectionModel.isSelected(topLeft))
                    selectionModel.select(topLeft, ItemSelectionModel.Deselect)
            }
            const shown = area.buttonPersistentIndexForProperties
            if (area.isButtonAt(shown, area._role(topLeft, R.EntryPtr))) {
                if (all || roles.includes(R.AbonentEntryPtr))
                    area.updateAbonentObjectForProperties(area._role(topLeft, R.AbonentEntryPtr))
                if (all || roles.includes(R.SelfIcomAbonentEntryPtr))
                    area.updateIcomAbonentObjectForProperties(area._role(topLeft, R.SelfIcomAbonentEntryPtr))
            }
        }
    }
    ItemSelectionModel {
        id: selectionModel
        model: area.buttonsModel
    }

    Rectangle {
        anchors.fill: parent
        color: Style.palette.window
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 2

        // ---- the top bar: positioners, which place an item that turns visible at once
        Item {
            id: topBar
            objectName: "topBar"
            Layout.fillWidth: true
            implicitHeight: Math.max(leftRow.height, rightRow.height)

            Row {
                id: leftRow
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                BarButton {
                    id: layoutsListButton
                    objectName: "layoutsListButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !area.onlyOperatorMode
                    checkable: true
                    icon.source: "qrc:/qt/qml/voder/gui/qml/resources/images/outline_view_list_black_36_mdpi.png"
                }
                BarButton {
                    id: editButton
                    objectName: "editButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !area.inLayoutCreateMode && !area.onlyOperatorMode
                    checkable: true
                    checked: !area.editLocked
                    icon.source: "qrc:/qt/qml/voder/gui/qml/resources/images/outline_edit_black_36_mdpi.png"
                    onClicked: {
                        checked = Qt.binding(() => !area.editLocked)
                        area.toggleEditLock()
                    }
                }

                // edit controls
                Column {
                    objectName: "editControls"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: area.isEditingLayout
                    spacing: 2
                    Row {
                        spacing: 2
                        Label { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Title: ") }
                        Common.ObjectTextField {
                            id: titleField
                            objectName: "titleField"
                            width: 300
                            object: area.buttonsModel
                            propertyName: "layoutTitle"
                            validCheck: false
                            enabled: area.isEditingLayout
                        }
                    }
                    Row {
                        spacing: 2
                        Label { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Rows: ") }
                        CountSpinBox { objectName: "rowsSpinBox"; propertyName: "buttonRowCount" }
                        Label { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Columns: ") }
                        CountSpinBox { objectName: "columnsSpinBox"; propertyName: "buttonColumnCount" }
                        Label { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Buttons: ") }
                        CountSpinBox { objectName: "buttonsSpinBox"; propertyName: "buttonsCount"; to: 1000 }
                    }
                }
                Grid {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: area.isEditingLayout
                    columns: 4
                    rowSpacing: 2
                    columnSpacing: 4
                    verticalItemAlignment: Grid.AlignVCenter
                    Label { text: qsTr("Buttons width") }
                    Common.TolVoderCheckBox { id: widthCheck; objectName: "widthCheck" }
                    Label { text: qsTr("px") }
                    SizeField {
                        id: widthField
                        objectName: "widthField"
                        check: widthCheck
                        storedValue: area._settings ? area._settings.operatorLayoutButtonsUserWidth : 80
                        automaticValue: gridView.automaticColumnWidth
                    }
                    Label { text: qsTr("Buttons height") }
                    Common.TolVoderCheckBox { id: heightCheck; objectName: "heightCheck" }
                    Label { text: qsTr("px") }
                    SizeField {
                        id: heightField
                        objectName: "heightField"
                        check: heightCheck
                        storedValue: area._settings ? area._settings.operatorLayoutButtonsUserHeight : 80
                        automaticValue: gridView.automaticRowHeight
                    }
                }
                Common.ManagerMatrixTextButton {
                    objectName: "applyButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: area.isEditingLayout
                    text: qsTr("Apply")
                    height: area.managerMatrixButtonsHeight
                    width: 130
                    enabled: area.canApply
                    onClicked: area.apply()
                }
                Common.ManagerMatrixTextButton {
                    objectName: "resetButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: area.isEditingLayout
                    text: qsTr("Reset")
                    height: area.managerMatrixButtonsHeight
                    width: 130
                    enabled: area.canReset
                    onClicked: area.resetEdits()
                }

                // operator controls
                OperatorButton {
                    objectName: "clearButton"
                    text: qsTr("Clear")
                    blendColor: "#0072DB"
                    minimumWidth: 114
                    maximumWidth: 150
                    enabled: !area.selectionEmpty
                    onClicked: area.clearSelection()
                }
                OperatorButton {
                    objectName: "connectButton"
                    text: qsTr("Connect")
                    blendColor: "#46DB00"
                    minimumWidth: 114
                    maximumWidth: 150
                    enabled: area.canConnect
                    onClicked: area.doConnect()
                }
                OperatorButton {
                    objectName: "replButton"
                    text: qsTr("Repl")
                    blendColor: "#DBAB00"
                    minimumWidth: 74
                    maximumWidth: 100
                    enabled: area.canBeginCreateGroup
                    onClicked: area.groupCreateMode = MatrixLayoutButtonsArea.WithReplicationMaster
                }
                OperatorButton {
                    objectName: "confButton"
                    text: qsTr("Conf")
                    blendColor: "#00A6DB"
                    minimumWidth: 74
                    maximumWidth: 100
                    enabled: area.canBeginCreateGroup
                    onClicked: area.groupCreateMode = MatrixLayoutButtonsArea.WithoutReplicationMaster
                }
                OperatorButton {
                    objectName: "blockButton"
                    text: area.currentConnectionObject && area.currentConnectionObject.blocked ? qsTr("Unblock") : qsTr("Block")
                    blendColor: "#D04B00"
                    minimumWidth: 170
                    maximumWidth: 170
                    enabled: !!area.currentConnectionObject
                    onClicked: area.toggleBlocked()
                }
                OperatorButton {
                    objectName: "disconnectButton"
                    text: qsTr("Disconnect")
                    blendColor: "#DB0000"
                    minimumWidth: 170
                    maximumWidth: 170
                    enabled: area.currentConnectionId !== "" && !!area.currentConnectionObject
                             && !area.currentConnectionObject.blocked
                    onClicked: area.disconnect()
                }
                BarButton {
                    id: searchButton
                    objectName: "searchButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !area.isEditingLayout
                    checkable: true
                    icon.source: "qrc:/qt/qml/voder/gui/qml/resources/images/outline_search_black_36dp.png"
                    onCheckedChanged: if (checked) searchControl.focusText()
                }
                MatrixSearchControl {
                    id: searchControl
                    objectName: "searchControl"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: searchButton.checked && !area.isEditingLayout
                    gridModel: area.buttonsModel
                }
            }

            Row {
                id: rightRow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                BarButton {
                    id: propertiesButton
                    objectName: "propertiesButton"
                    visible: !area.onlyOperatorMode && !area.isEditingLayout
                    checkable: true
                    icon.source: "qrc:/qt/qml/voder/gui/qml/resources/images/outline_more_horiz_black_36_mdpi.png"
                }

                // window controls
                BarButton {
                    readonly property bool fullScreen: typeof appWindow !== "undefined" && !!appWindow
                                                       && appWindow.visibility === Window.FullScreen
                    objectName: "fullscreenButton"
                    visible: area.forcedOperatorFullscreen && !area.onlyOperatorMode
                    icon.source: "qrc:/qt/qml/voder/gui/qml/resources/images/outline_fullscreen_" + (fullScreen ? "exit_" : "")
                                 + "black_36_mdpi.png"
                    toolTipText: fullScreen ? qsTr("Fullscreen exit") : qsTr("Fullscreen")
                    onClicked: appWindow.visibility = fullScreen ? Window.Windowed : Window.FullScreen
                }
                Common.MatrixLogoutButton {
                    objectName: "logoutButton"
                    visible: area.forcedOperatorFullscreen
                }
            }
        }

        // ---- the grid
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 2

            TableView {
                id: gridView
                objectName: "gridView"
                readonly property int spacing: 2
                readonly property real barWidth: verticalBar.width
                readonly property real barHeight: horizontalBar.height
                readonly property int automaticColumnWidth:
                    Math.floor(Math.max((width - barWidth) / Math.max(buttonsModel.buttonColumnCount, 1), 80)) - spacing
                readonly property int automaticRowHeight:
                    Math.floor(Math.max((height - barHeight) / Math.max(buttonsModel.buttonRowCount, 1), 80)) - spacing
                readonly property bool userWidth: !!(area._settings && area._settings.operatorLayoutButtonsUserWidthEnabled)
                readonly property bool userHeight: !!(area._settings && area._settings.operatorLayoutButtonsUserHeightEnabled)
                readonly property int cellWidth: userWidth ? area._settings.operatorLayoutButtonsUserWidth : automaticColumnWidth
                readonly property int cellHeight: userHeight ? area._settings.operatorLayoutButtonsUserHeight : automaticRowHeight
                readonly property bool verticalNeeded: contentHeight > height - verticalBar.width
                readonly property bool horizontalNeeded: contentWidth > width - horizontalBar.height

                Layout.fillWidth: true
                Layout.fillHeight: true
                model: area.buttonsModel
                columnSpacing: spacing
                rowSpacing: spacing
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                interactive: true
                keyNavigationEnabled: false
                pointerNavigationEnabled: false
                selectionModel: selectionModel
                columnWidthProvider: () => cellWidth
                rowHeightProvider: () => cellHeight
                rightMargin: verticalNeeded ? verticalBar.width : 0
                bottomMargin: horizontalNeeded ? horizontalBar.height : 0
                onUserWidthChanged: forceLayout()
                onUserHeightChanged: forceLayout()
                onCellWidthChanged: if (userWidth) forceLayout()
                onCellHeightChanged: if (userHeight) forceLayout()
                ScrollBar.vertical: ScrollBar {
                    id: verticalBar
                    policy: gridView.verticalNeeded ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                ScrollBar.horizontal: ScrollBar {
                    id: horizontalBar
                    policy: gridView.horizontalNeeded ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }

                delegate: MatrixGridCell {
                    host: area
                }
            }
            // Made while shown: its pages are large.
            Loader {
                objectName: "propertiesPanel"
                Layout.fillHeight: true
                Layout.preferredWidth: 420
                visible: area.propertiesExpanded
                active: area.propertiesExpanded
                sourceComponent: PropertiesPanel {}
            }
        }
    }

    // ---- editing
    ThemedMenu {
        id: editMenu
        objectName: "editMenu"
        property var buttonIndex: null
        readonly property bool _valid: !!buttonIndex && buttonIndex.valid
        readonly property string _title: _valid ? (buttonsModel.data(buttonIndex, MatrixButtonsTableModel.Role.AbonentTitleOrId) || "") : ""
        onClosed: buttonIndex = null
        MenuItem {
            objectName: "addButtonItem"
            text: qsTr("Add button")
            enabled: editMenu._valid
            height: editMenu._valid ? implicitHeight : 0
            onTriggered: buttonsModel.insertButtonAfter(editMenu.buttonIndex)
        }
        MenuItem {
            objectName: "removeItem"
            text: qsTr("Remove")
            enabled: editMenu._valid
            height: editMenu._valid ? implicitHeight : 0
            onTriggered: {
                removeDialog.buttonIndex = editMenu.buttonIndex
                removeDialog.open()
            }
        }
        MenuItem {
            objectName: "clearItem"
            text: qsTr("Clear")
            visible: editMenu._valid && editMenu._title !== ""
            height: visible ? implicitHeight : 0
            onTriggered: buttonsModel.assignToButton(editMenu.buttonIndex, 0)
        }
        MenuItem {
            id: assignItem
            objectName: "assignItem"
            text: qsTr("Assign...")
            visible: editMenu._valid && editMenu._title === ""
            height: visible ? implicitHeight : 0
            onTriggered: area._openPicker(editMenu.buttonIndex, assignItem)
        }
    }
    function _openPicker(index, fromItem) {
        picker.buttonIndex = index
        const host = typeof appWindow !== "undefined" && appWindow && appWindow.globalDragParentItem
                   ? appWindow.globalDragParentItem : area
        picker.parent = host
        const point = fromItem.mapToItem(host, 0, 0)
        picker.setCoordinates(point.x, point.y)
        picker.open()
    }
    Common.AbonentSearchMenu {
        id: picker
        objectName: "abonentPicker"
        property var buttonIndex: null
        useSlots: true
        sourceModel: area.abonentTreeModel
        layoutIdForCheckAlreadyAssignedToButton: area.currentLayoutId
        // The entry's checked handle, not the index's internal id: that is the tree's raw pointer,
        // which the grid would take for no entry.
        onSourceModelIdxSelected: (idx) => {
            if (!idx || !idx.valid || !idx.model || !buttonIndex || !buttonIndex.valid)
                return
            const handle = idx.model.data(idx, Enums.Role.EntryPtr)
            if (handle)
                buttonsModel.assignToButton(buttonIndex, handle)
        }
        onClosed: buttonIndex = null
    }
    Common.ConfirmDialog {
        id: removeDialog
        objectName: "removeDialog"
        property var buttonIndex: null
        title: qsTr("Remove button")
        message: qsTr("Please confirm removing the selected button")
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: if (buttonIndex && buttonIndex.valid) buttonsModel.removeButton(buttonIndex)
        onClosed: buttonIndex = null
    }
    Common.ApplyUnsavedDialog {
        id: unsavedDialog
        objectName: "unsavedDialog"
    }

    // ---- operator menu: the shared abonent and connection-end entries of a button
    Common.BaseMenu {
        id: operatorMenu
        objectName: "operatorMenu"
        property var buttonIndex: null
        onButtonIndexChanged: {
            if (!buttonIndex || !buttonIndex.valid)
                return
            const R = MatrixButtonsTableModel.Role
            const abonent = _icom_data_manager.getObject(area._role(buttonIndex, R.AbonentEntryPtr))
            const end = _icom_data_manager.getObject(area._role(buttonIndex, R.SelfIcomAbonentEntryPtr))
            if (abonent) {
                appendAbonentMenuItems(abonent)
                if (!area.onlyOperatorMode)
                    appendItem({ object: groupMenuComponent.createObject(contentItem, { abonent: abonent }), isMenu: true })
            }
            if (abonent && end)
                appendSeparator()
            if (end)
                appendIcomAbonentMenuItems(end)
            if (abonent && !area.onlyOperatorMode) {
                appendSeparator()
                const index = buttonIndex
                appendItem(_item({ label: qsTr("Properties..."), run: () => area.showProperties(index) }))
            }
        }
        onClosed: buttonIndex = null
    }
    Component {
        id: groupMenuComponent
        ThemedMenu {
            id: groupMenu
            property var abonent: null
            title: qsTr("Group")
            Instantiator {
                model: _matrix_group_sort_model
                delegate: MenuItem {
                    id: groupItem
                    required property var model
                    text: model.name ?? ""
                    contentItem: Row {
                        spacing: 6
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14
                            height: 14
                            color: groupItem.model.color ?? "transparent"
                        }
                        Label {
                            text: groupItem.text
                            color: groupItem.highlighted ? Style.palette.light : Style.palette.text
                        }
                    }
                    onTriggered: if (groupMenu.abonent) groupMenu.abonent.setAndApplyMatrixGroupId(model.id)
                }
                onObjectAdded: (index, object) => groupMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => groupMenu.removeItem(object)
            }
        }
    }
    // OK applies the shown button's edits, Cancel drops them; the objects are the ones asked about.
    Common.ApplyUnsavedDialog {
        id: propertiesUnsavedDialog
        objectName: "propertiesUnsavedDialog"
        property var device: null
        property var abonent: null
        property var connection: null
        property var end: null
        function settle(device_obj, abonent_obj, connection_obj, end_obj) {
            device = device_obj
            abonent = abonent_obj
            connection = connection_obj
            end = end_obj
            open()
        }
        onAccepted: {
            if ((device && device.modified) || (abonent && abonent.modified))
                device.applyDeviceAndAbonentsChanges()
            if ((connection && connection.modified) || (end && end.modified))
                connection.applyConnectionAndAbonentsChanges()
        }
        onRejected: {
            for (const object of [device, abonent, connection, end])
                if (object && object.modified)
                    object.resetChanges()
        }
    }

    // A text key of the operator part, tinted, between its smallest and largest width.
    component OperatorButton: Common.ManagerMatrixTextButton {
        property int minimumWidth: 114
        property int maximumWidth: 150
        anchors.verticalCenter: parent.verticalCenter
        visible: !area.isEditingLayout
        height: area.managerMatrixButtonsHeight
        width: Math.min(Math.max(implicitWidth, minimumWidth), maximumWidth)
    }
    // The shown button's device and abonent, and its connection end with that end's connection.
    component PropertiesPanel: ColumnLayout {
        id: panel
        readonly property var abonent: area.abonentObjectForProperties
        readonly property var device: abonent ? abonent.getParentDeviceObject() : null
        readonly property var end: area.icomAbonentObjectForProperties
        readonly property var connection: end ? end.getParentConnectionObject() : null
        readonly property bool deviceModified: (!!abonent && abonent.modified) || (!!device && device.modified)
        readonly property bool connectionModified: (!!end && end.modified) || (!!connection && connection.modified)
        readonly property bool modified: deviceModified || connectionModified
        function apply() {
            if (deviceModified && device)
                device.applyDeviceAndAbonentsChanges()
            if (connectionModified && connection)
                connection.applyConnectionAndAbonentsChanges()
        }
        function resetChanges() {
            for (const object of [device, abonent, connection, end])
                if (object && object.modified)
                    object.resetChanges()
        }
        spacing: 2
        RowLayout {
            Layout.fillWidth: true
            Button {
                objectName: "propertiesApply"
                Layout.fillWidth: true
                text: qsTr("Apply")
                enabled: panel.modified
                onPressed: panel.apply()
            }
            Button {
                objectName: "propertiesReset"
                Layout.fillWidth: true
                text: qsTr("Reset")
                enabled: panel.modified
                onPressed: panel.resetChanges()
            }
        }
        Common.ScrollFlickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: panelColumn.implicitHeight
            Column {
                id: panelColumn
                width: parent.width
                Common.DeviceAndAbonentPropertiesArea {
                    objectName: "devicePropertiesPage"
                    width: parent.width
                    visible: !!panel.abonent
                    device: panel.device
                    abonent: panel.abonent
                    settingsCategory: "MatrixLayoutButtonsArea.DeviceAndAbonent"
                }
                Common.IntercomConnectionAndAbonentPropertiesArea {
                    width: parent.width
                    visible: !!panel.end || !!panel.connection
                    icomAbonent: panel.end
                    icomConnection: panel.connection
                }
            }
        }
    }

    // A square key of the bar with a 36-pixel icon in the bar's tint.
    component BarButton: Common.ManagerMatrixButton {
        id: barButton
        property string toolTipText: ""
        width: area.managerMatrixButtonsHeight
        height: area.managerMatrixButtonsHeight
        display: AbstractButton.IconOnly
        icon.width: 36
        icon.height: 36
        icon.color: area.iconColor
        Common.PlainToolTip {
            visible: barButton.hovered && text !== ""
            text: barButton.toolTipText
        }
    }
    component CountSpinBox: Common.ObjectSpinBox {
        object: area.buttonsModel
        validCheck: false
        from: 1
        width: Math.max(implicitWidth, 50)
        enabled: area.isEditingLayout
    }
    // A user size: the stored value while its check box is checked, else the grid's automatic size.
    component SizeField: Common.IntTextField {
        required property CheckBox check
        required property int storedValue
        required property int automaticValue
        readonly property bool modified: check.checked && integer !== storedValue
        function bindText() { text = Qt.binding(() => check.checked ? String(storedValue) : String(automaticValue)) }
        from: 76
        to: 1000
        implicitWidth: 40
        enabled: check.checked
    }
}
