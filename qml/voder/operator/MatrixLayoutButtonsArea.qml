import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQml.Models
import voder.gui
import voder.gui as Common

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
    property var buttonPersistentIndexForProperties: null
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

    function clearSelection() { selectionModel.clear() }
    function reset() {
        clearSelection()
        buttonPersistentIndexForProperties = null
    }
    // The side panel's own unsaved edits; the panel settles them itself.
    function checkUnsavedProperties() {}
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
                    policy: gridView.verticalNeeded ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }
                ScrollBar.horizontal: ScrollBar {
                    id: horizontalBar
                    policy: gridView.horizontalNeeded ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }

                delegate: MatrixGridCell {
                    host: area
                }
            }
        }
    }

    // ---- editing
    Menu {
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
