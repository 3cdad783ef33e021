import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// A device with several abonents: its page, its abonents' table and the page of the abonents
// picked there. Every edit stays in the objects until the owner applies the device, which sends
// the device and its edited abonents in one request.
Item {
    id: area
    objectName: "deviceAndMultipleAbonentsArea"
    property var device: null
    readonly property bool _deviceValid: !!device && device.valid === true
    readonly property bool modifiedByUser: !!device && (device.modified === true || device.abonentsModified === true)
    readonly property var parentSourceDeviceIndex: _deviceValid && typeof _dev_abo_slot_tree_model !== "undefined"
                                                   && !!_dev_abo_slot_tree_model
                                                   ? _dev_abo_slot_tree_model.getPersistentModelIndex(device.entryPtr)
                                                   : _invalidIndex()
    readonly property ObjectSelection tableSelection: abonents_table.objectSelection
    readonly property var abonents: tableSelection.abonent ? [tableSelection.abonent]
                                                           : tableSelection.multiAbonentObject
                                                             ? Array.from(tableSelection.selectedObjects) : []
    property var switchToCreatedAbonentId: null
    readonly property var defaultAbonentsColumnRoles: [Enums.Role.AbonentId, Enums.Role.AbonentTitle, Enums.Role.Enabled]

    readonly property alias devicePage: device_page
    readonly property alias abonentPage: abonent_page
    readonly property alias multiAbonentPage: multi_abonent_page
    readonly property alias abonentsTable: abonents_table
    readonly property alias abonentsModel: abonents_model
    readonly property alias addButton: add_button
    readonly property alias enableButton: enable_button
    readonly property alias removeButton: remove_button
    readonly property alias createDialog: create_dialog
    readonly property alias unsavedDialog: unsaved_dialog
    readonly property alias rightStack: right_stack
    readonly property alias panelSettings: panel_settings

    readonly property var _window: typeof appWindow === "undefined" ? null : appWindow
    readonly property bool _autoApply: !!_window && !!_window.generalSettings && _window.generalSettings.autoApplyChanges === true
    readonly property bool _canAddRemove: !!device && typeof device.canAddRemoveAbonents === "function"
                                          && device.canAddRemoveAbonents() === true
    readonly property bool _enableMode: abonents.some(abonent => !abonent || abonent.enabledOnServer !== true)
    readonly property var _removable: abonents.filter(abonent => !!abonent && typeof abonent.canBeRemoved === "function"
                                                                 && abonent.canBeRemoved() === true)
    readonly property bool _unregisterMode: abonents.some(abonent => _registered(abonent))

    implicitWidth: 800

    function _invalidIndex() {
        return typeof _dev_abo_slot_tree_model !== "undefined" && !!_dev_abo_slot_tree_model
                ? _dev_abo_slot_tree_model.index(-1, -1) : null
    }
    function _registered(abonent) {
        return !!abonent && typeof abonent.connectedDeviceChannelId === "string" && abonent.connectedDeviceChannelId !== ""
    }

    function applyChanges() {
        if (device)
            device.applyDeviceAndAbonentsChanges()
    }
    function resetChanges() {
        if (device)
            device.resetDeviceAndAbonentsChanges()
    }

    // Abonent edits wait for the device's combined Apply, which the owner's own question settles;
    // only a virtual abonent whose mapping was edited must be settled before it is left.
    property var _forcedAbonent: null
    function resolveUnsavedChangesAndThen(then_cb) {
        const single = tableSelection.abonent
        const abonentsModified = !!device && device.abonentsModified === true
        if (!abonentsModified || !single || typeof single.forcedUnsavedChangesDialog !== "function"
                || single.forcedUnsavedChangesDialog() !== true) {
            then_cb()
            return
        }
        if (_autoApply) {
            single.applyChanges(false)
            then_cb()
            return
        }
        _forcedAbonent = single
        unsaved_dialog.openAndThen(then_cb)
    }

    function toggleEnabled() {
        const enable = _enableMode
        for (const abonent of abonents) {
            if (enable && abonent.enabledOnServer !== true)
                abonent.enableAbonent()
            else if (!enable)
                abonent.disableAbonent()
        }
    }
    function removeSelected() {
        if (!device)
            return
        const unregister = _unregisterMode
        const deviceId = device.id
        for (const abonent of _removable)
            if (!unregister || _registered(abonent))
                _icom_data_manager.removeAbonent(deviceId, abonent.id)
    }
    // What the creation form's Apply asks: the server names the new abonent "<device>.<id>".
    function createAbonent(abonentId, title, dectCtrlType) {
        if (!device)
            return
        const id = String(abonentId || "")
        switchToCreatedAbonentId = id !== "" ? device.id + "." + id : device.id
        _icom_data_manager.createAbonent(device.id, id, String(title || ""), dectCtrlType)
    }

    // Source first, then the root: setting the source clears the root.
    function _showDevice() {
        const index = parentSourceDeviceIndex
        device_abonents.sourceDevAboSlotTreeModel = index && index.valid ? _dev_abo_slot_tree_model : null
        if (index)
            device_abonents.rootIndex = index
    }
    onParentSourceDeviceIndexChanged: _showDevice()
    Component.onCompleted: _showDevice()

    function checkIndex() {
        if (switchToCreatedAbonentId === null)
            return
        const entry = _icom_data_manager.getAbonentEntryPtrById(String(switchToCreatedAbonentId))
        if (!entry)
            return
        // Looked up by the rows' entries: the sort model's own look-up finds no row in a table
        // over one device's abonents.
        for (let row = 0; row < abonents_model.rowCount(); ++row) {
            const index = abonents_model.index(row, 0)
            if (abonents_model.data(index, Enums.Role.EntryPtr) !== entry)
                continue
            abonents_table.tableView.clearSelectionAndSetCurrentSelectedIndex(index)
            switchToCreatedAbonentId = null
            return
        }
    }
    function checkIndexLater() { Qt.callLater(area.checkIndex) } // qmllint disable type

    Connections {
        target: area.tableSelection
        function onSelectedObjectsChanged() {
            area.switchToCreatedAbonentId = null
            area.resolveUnsavedChangesAndThen(() => {})
        }
        function onMultiAbonentObjectChanged() {
            if (area.tableSelection.multiAbonentObject)
                area.tableSelection.multiAbonentObject.applyUserValueImmediately = true
        }
    }
    // The models are registered at run time, which the linter does not see.
    // qmllint disable
    Connections {
        target: abonents_model
        function onRowsInserted() { area.checkIndexLater() }
        function onRowsRemoved() { area.checkIndexLater() }
        function onRowsMoved() { area.checkIndexLater() }
        function onLayoutChanged() { area.checkIndexLater() }
        function onModelReset() { area.checkIndexLater() }
    }
    // qmllint enable
    Connections {
        target: area._window
        ignoreUnknownSignals: true
        function onCollapseExpandAllPropertiesAreas() { device_page.collapseExpandAll() }
        function onExpandDevicePropertiesArea() { device_page.expandDeviceProperties() }
        function onExpandLevelsArea() { device_page.expandLevels() }
        function onExpandKp4xxSpecificPropertiesArea() { device_page.expandKp4xxSpecificProperties() }
    }

    Settings {
        id: panel_settings
        category: "DeviceAndMultipleAbonentsArea"
        property real leftPanelRatio: 1 / 3
        property real middlePanelRatio: 1 / 3
        property real rightPanelRatio: 1 / 3
    }

    SplitView {
        id: split_view
        objectName: "abonentsSplitView"
        anchors.fill: parent
        orientation: Qt.Horizontal
        onResizingChanged: {
            if (resizing || width <= 0)
                return
            panel_settings.leftPanelRatio = left_panel.width / width
            panel_settings.middlePanelRatio = middle_panel.width / width
            panel_settings.rightPanelRatio = right_panel.width / width
        }

        Common.ScrollFlickable {
            id: left_panel
            objectName: "deviceScroll"
            SplitView.minimumWidth: 170
            SplitView.maximumWidth: 500
            SplitView.preferredWidth: split_view.width * panel_settings.leftPanelRatio
            DevicePropertiesArea {
                id: device_page
                objectName: "devicePage"
                settingsCategory: "DeviceAndMultipleAbonentsArea.Device"
                ownAutoApply: false
                device: area.device
            }
        }

        ColumnLayout {
            id: middle_panel
            objectName: "abonentsPanel"
            SplitView.minimumWidth: 110
            SplitView.fillWidth: true
            SplitView.preferredWidth: split_view.width * panel_settings.middlePanelRatio
            clip: true
            spacing: Style.defaultMargin

            Label {
                Layout.leftMargin: Style.defaultMargin
                text: qsTr("Abonents")
                textFormat: Text.PlainText
            }
            RowLayout {
                Layout.leftMargin: Style.defaultMargin
                Layout.rightMargin: Style.defaultMargin
                TolButton {
                    id: add_button
                    objectName: "addAbonentButton"
                    visible: area._canAddRemove
                    text: qsTr("Add")
                    onPressed: create_dialog.open()
                }
                TolButton {
                    id: enable_button
                    objectName: "enableAbonentButton"
                    visible: area._deviceValid && area.device.deviceType !== TolCommonUi.Enums.DeviceType.Virtual // qmllint disable type
                    enabled: area.abonents.length > 0
                    text: area._enableMode ? qsTr("Enable") : qsTr("Disable")
                    onPressed: area.toggleEnabled()
                }
                TolButton {
                    id: remove_button
                    objectName: "removeAbonentButton"
                    visible: area._canAddRemove
                    enabled: area._removable.length > 0
                    text: area._unregisterMode ? qsTr("Unregister") : qsTr("Remove")
                    onPressed: area.removeSelected()
                }
                Item { Layout.fillWidth: true }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: Style.defaultMargin
                Layout.rightMargin: Style.defaultMargin
                color: Style.palette.base
                border.width: 1
                border.color: abonents_table.activeFocus ? Style.palette.highlight : Style.palette.dark

                // qmllint disable
                BaseTableArea {
                    id: abonents_table
                    objectName: "abonentsTable"
                    anchors.fill: parent
                    anchors.margins: 1
                    model: AbonentsSortFilterModel {
                        id: abonents_model
                        excludeDectRouterAbonents: true
                        columnsFilter: area.defaultAbonentsColumnRoles
                        allRowsHidden: !area.parentSourceDeviceIndex || !area.parentSourceDeviceIndex.valid
                        sourceBaseItemModel: DeviceAbonentsTableModel {
                            id: device_abonents
                            sourceDevAboSlotTreeModel: null
                        }
                        Component.onCompleted: columnsOrder = area.defaultAbonentsColumnRoles
                    }
                    Component.onCompleted: Qt.callLater(() => { defaultColumnWidths = getDefaultTextColumnWidths() })
                    tableView.delegate: BaseTableArea.TextDelegate {
                        id: text_cell
                        tableView: abonents_table.tableView
                        readonly property bool dimmed: model.deviceEnabled === false
                                                       || model.deviceConnectionState !== TolCommonUi.Enums.DeviceConnectionState.Connected
                                                       || model.abonentEnabled === false || model.abonentAvailable === false
                        textItem.color: isSelected ? Style.palette.highlightedText
                                                   : dimmed ? Style.palette.dark : Style.palette.text
                    }
                }
                // qmllint enable
            }
        }

        Common.ScrollFlickable {
            id: right_panel
            objectName: "abonentScroll"
            SplitView.minimumWidth: 170
            SplitView.maximumWidth: 500
            SplitView.preferredWidth: split_view.width * panel_settings.rightPanelRatio
            visible: right_stack.currentIndex !== 0
            StackLayout {
                id: right_stack
                objectName: "abonentStack"
                height: implicitHeight
                currentIndex: area.tableSelection.abonent ? 1 : area.tableSelection.multiAbonentObject ? 2 : 0
                implicitHeight: children[currentIndex] ? children[currentIndex].implicitHeight : 0
                Item { objectName: "emptyAbonentPage" }
                AbonentPropertiesArea {
                    id: abonent_page
                    objectName: "abonentPage"
                    settingsCategory: "DeviceAndMultipleAbonentsArea.Abonent"
                    device: null
                    abonent: area.tableSelection.abonent
                }
                MultiAbonentPropertiesArea {
                    id: multi_abonent_page
                    objectName: "multiAbonentPage"
                    aggrObject: area.tableSelection.multiAbonentObject
                }
            }
        }
    }

    // The form's members come with its own file, which the linter cannot see through the loader.
    // qmllint disable
    Common.IconlessDialog {
        id: create_dialog
        objectName: "createAbonentDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: 250
        height: 150
        readonly property bool formModified: create_loader.item ? create_loader.item.modified === true : false
        closePolicy: formModified ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
        function onKeyPressed(event) {
            if (event.key === Qt.Key_Escape && !formModified) {
                event.accepted = true
                close()
            }
        }
        ColumnLayout {
            anchors.fill: parent
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Create abonent")
                textFormat: Text.PlainText
            }
            // The form comes with the creation forms; without it the dialog only offers its title.
            Loader {
                id: create_loader
                objectName: "createAbonentForm"
                Layout.fillWidth: true
                Layout.fillHeight: true
                active: create_dialog.visible
                source: Qt.resolvedUrl("AbonentCreateArea.qml")
                onLoaded: item.device = Qt.binding(() => area.device)
                Connections {
                    target: create_loader.item
                    ignoreUnknownSignals: true
                    function onApplyPressed() {
                        const form = create_loader.item
                        area.createAbonent(form.abonentId, form.title, form.dect_ctrl_type)
                        form.clear()
                        create_dialog.close()
                    }
                    function onCancelPressed() {
                        create_loader.item.clear()
                        create_dialog.close()
                    }
                }
            }
        }
    }

    // qmllint enable

    ApplyUnsavedDialog {
        id: unsaved_dialog
        objectName: "abonentUnsavedDialog"
        anchors.centerIn: parent
        onAccepted: {
            if (area._forcedAbonent)
                area._forcedAbonent.applyChanges(false)
            area._forcedAbonent = null
        }
        onRejected: {
            if (area._forcedAbonent)
                area._forcedAbonent.resetChanges()
            area._forcedAbonent = null
        }
    }
}
