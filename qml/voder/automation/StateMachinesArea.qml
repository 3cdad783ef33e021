import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui
import voder.gui as Common

// The state machine page: the list with Add, Activate or Deactivate and Remove on the left, the
// shown machine's properties with Apply or Create and Reset or Cancel on the right. The page
// keeps no machine data: creation and removal go through the list model, edits and activation
// through the machine's object, and the table changes only with the server's notifications.
Item {
    id: smArea
    objectName: "stateMachinesArea"
    property var includedDeviceIds: []
    property var currentStateMachineObject: sm_table.currentStateMachine
    readonly property bool currentStateMachineEnabled: !!currentStateMachineObject
                                                       && currentStateMachineObject.activated === true
    readonly property bool modified: !!currentStateMachineObject && currentStateMachineObject.modified === true
    property bool inSMCreationMode: false
    property int lastSelectedRow: -1
    // The properties area's type; the file in this folder unless a test gives another.
    property Component propertiesComponent: null
    readonly property var propertiesArea: properties_loader.item
    readonly property bool propertiesModified: !!propertiesArea && propertiesArea.modified === true
    readonly property string propertiesUserName: {
        const field = propertiesArea ? propertiesArea.userName : undefined
        if (field === undefined || field === null)
            return ""
        return typeof field === "object" ? String(field.text) : String(field)
    }
    property alias table: sm_table
    property alias addButton: add_button
    property alias activateButton: activate_button
    property alias removeButton: remove_button
    property alias applyButton: apply_button
    property alias resetButton: reset_button
    property alias removeDialog: remove_dialog
    property alias unsavedDialog: unsaved_dialog
    property alias propertiesLoader: properties_loader

    function setInSMCreationMode(in_mode) {
        if (in_mode) {
            inSMCreationMode = true
            const current = sm_table.currentStateMachineIndex
            lastSelectedRow = current && current.valid ? current.row : -1
            sm_table.selectRow(-1)
            currentStateMachineObject = _icom_data_manager.getEmptyAutomationStateMachineObject()
            return
        }
        currentStateMachineObject = Qt.binding(() => sm_table.currentStateMachine)
        inSMCreationMode = false
    }
    function createStateMachine() {
        if (!inSMCreationMode)
            return
        _automation_state_machine_model.createStateMachine(currentStateMachineObject)
        setInSMCreationMode(false)
    }
    function applyChanges() {
        if (propertiesArea && typeof propertiesArea.applyChanges === "function")
            propertiesArea.applyChanges()
        else if (currentStateMachineObject)
            currentStateMachineObject.applyChanges(false)
    }
    function resetChanges() {
        if (propertiesArea && typeof propertiesArea.resetChanges === "function")
            propertiesArea.resetChanges()
        else if (currentStateMachineObject)
            currentStateMachineObject.resetChanges()
    }
    function resolveUnsavedChangesAndThen(then_cb) {
        if (!modified) {
            then_cb()
            return
        }
        unsaved_dialog.openAndThen(then_cb)
    }

    onActiveFocusChanged: if (activeFocus) sm_table.forceActiveFocus()

    Settings {
        id: area_settings
        category: "StateMachinesArea"
        property real leftPanelRatio: 0.5
        property real rightPanelRatio: 0.5
    }

    SplitView {
        id: split_view
        objectName: "stateMachinesSplitView"
        anchors.fill: parent
        orientation: Qt.Horizontal
        onResizingChanged: {
            if (resizing || width <= 0)
                return
            area_settings.leftPanelRatio = left_half.width / width
            area_settings.rightPanelRatio = right_half.width / width
        }

        ColumnLayout {
            id: left_half
            objectName: "stateMachinesLeftHalf"
            SplitView.minimumWidth: 460
            SplitView.preferredWidth: split_view.width * area_settings.leftPanelRatio
            SplitView.fillWidth: false
            spacing: 6
            RowLayout {
                Layout.alignment: Qt.AlignLeft
                TolButton {
                    id: add_button
                    objectName: "addStateMachineButton"
                    text: qsTr("Add")
                    enabled: !smArea.inSMCreationMode
                    onClicked: smArea.setInSMCreationMode(true)
                }
                TolButton {
                    id: activate_button
                    objectName: "activateStateMachineButton"
                    text: smArea.currentStateMachineEnabled ? qsTr("Deactivate") : qsTr("Activate")
                    enabled: !!smArea.currentStateMachineObject && !smArea.inSMCreationMode
                    onClicked: {
                        if (smArea.currentStateMachineObject)
                            smArea.currentStateMachineObject.setActivated(!smArea.currentStateMachineEnabled)
                    }
                }
                TolButton {
                    id: remove_button
                    objectName: "removeStateMachineButton"
                    text: qsTr("Remove")
                    enabled: !!smArea.currentStateMachineObject && !smArea.inSMCreationMode
                    onClicked: {
                        if (!smArea.currentStateMachineObject)
                            return
                        remove_dialog.stateMachineId = String(smArea.currentStateMachineObject.id)
                        remove_dialog.open()
                    }
                }
            }
            StateMachinesTableView {
                id: sm_table
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.rightMargin: Style.defaultMargin
                focus: true
                onCellClicked: smArea.setInSMCreationMode(false)
            }
        }

        ColumnLayout {
            id: right_half
            objectName: "stateMachinesRightHalf"
            SplitView.minimumWidth: 500
            SplitView.preferredWidth: split_view.width * area_settings.rightPanelRatio
            SplitView.fillWidth: true
            spacing: 6
            RowLayout {
                Layout.leftMargin: Style.defaultMargin
                Label {
                    text: qsTr("State machine properties")
                    textFormat: Text.PlainText
                    color: Style.palette.windowText
                    font.pixelSize: Style.pageTitlePixelSize
                    Layout.fillWidth: true
                }
                Item { Layout.fillWidth: true }
                TolButton {
                    id: apply_button
                    objectName: "applyStateMachineButton"
                    text: smArea.inSMCreationMode ? qsTr("Create") : qsTr("Apply")
                    enabled: smArea.inSMCreationMode || (smArea.propertiesModified && smArea.propertiesUserName !== "")
                    onClicked: smArea.inSMCreationMode ? smArea.createStateMachine() : smArea.applyChanges()
                }
                TolButton {
                    id: reset_button
                    objectName: "resetStateMachineButton"
                    text: smArea.inSMCreationMode ? qsTr("Cancel") : qsTr("Reset")
                    enabled: smArea.inSMCreationMode || smArea.propertiesModified
                    onClicked: {
                        if (!smArea.inSMCreationMode) {
                            smArea.resetChanges()
                            return
                        }
                        const row = smArea.lastSelectedRow
                        smArea.setInSMCreationMode(false)
                        sm_table.selectRow(row)
                    }
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: Style.defaultMargin
                Layout.rightMargin: -7
                Flickable {
                    id: properties_scroll
                    objectName: "stateMachinePropertiesScroll"
                    anchors.fill: parent
                    clip: true
                    interactive: false
                    boundsBehavior: Flickable.StopAtBounds
                    contentHeight: smArea.propertiesArea && smArea.propertiesArea.contentHeight !== undefined
                                   ? smArea.propertiesArea.contentHeight : 0
                    ScrollBar.vertical: ScrollBar {
                        id: properties_bar
                        policy: properties_scroll.contentHeight > properties_scroll.height ? ScrollBar.AlwaysOn
                                                                                           : ScrollBar.AlwaysOff
                    }
                    // Hands the properties area the shown machine and the devices it may offer.
                    Loader {
                        id: properties_loader
                        objectName: "stateMachinePropertiesLoader"
                        width: properties_scroll.width - properties_bar.width - 2
                        visible: !!smArea.currentStateMachineObject
                        Component.onCompleted: {
                            if (smArea.propertiesComponent)
                                sourceComponent = smArea.propertiesComponent
                            else
                                source = "StateMachinesPropertiesArea.qml"
                        }
                    }
                    Binding {
                        target: properties_loader.item
                        property: "stateMachineObject"
                        value: smArea.currentStateMachineObject
                        when: !!properties_loader.item
                    }
                    Binding {
                        target: properties_loader.item
                        property: "includedDeviceIds"
                        value: smArea.includedDeviceIds
                        when: !!properties_loader.item
                    }
                    Binding {
                        target: properties_loader.item
                        property: "width"
                        value: properties_loader.width
                        when: !!properties_loader.item
                    }
                }
            }
        }
    }

    Common.ConfirmDialog {
        id: remove_dialog
        objectName: "removeStateMachineDialog"
        property string stateMachineId: ""
        anchors.centerIn: parent
        title: qsTr("Remove state machine")
        message: qsTr("Please confirm removing state machine")
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: {
            if (stateMachineId !== "")
                _automation_state_machine_model.removeStateMachine(stateMachineId)
            stateMachineId = ""
        }
    }

    Common.ApplyUnsavedDialog {
        id: unsaved_dialog
        objectName: "stateMachineUnsavedDialog"
        anchors.centerIn: parent
        onAccepted: smArea.applyChanges()
        onRejected: smArea.resetChanges()
    }
}
