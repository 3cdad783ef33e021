import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import "common" as SettingsCommon

// The key sequences of the window's global actions, set by pressing them. A sequence another key
// already has is refused: it shows in red and the other fields stay locked until it is mended.
Item {
    id: shortcutsArea
    objectName: "shortcutSettingsArea"
    readonly property var store: appWindow.shortcutsSettings
    // Every key of the category, the hidden and read-only ones too: a new sequence must differ
    // from all of them.
    readonly property var allKeys: ["openConnectionsTab", "openDevicesTab", "openTrunkTab", "openAutomationTab",
        "openSettingsTab", "openStatisticsTab", "openStateTab", "enableFullscreenMode", "openCloseControlTab",
        "setFocusToFilterTextField", "resetFilters", "openSettingsMenu", "toggleSearchBar",
        "switchingBetweenWorkspaceHalves", "switchingBetweenAbonentsGroupsProperties",
        "switchingBetweenAbonentsGroupsFilters", "followToAssignedAbonent", "collapseExpandAllTableRows",
        "assignAbonetSlotForControl", "collapseExpandAllPropertiesAreas", "expandDevicePropertiesArea",
        "expandLevelsArea", "expandKp4xxSpecificPropertiesArea", "onOffListenToSelectedAbonent",
        "onOffSpeakToSelectedAbonent", "onOffDialogToSelectedAbonent", "onOffTone1OnSelectedAbonent",
        "onOffLoopOnSelectedAbonent", "onOffLoopBackOnSelectedAbonent", "disableAllInstalledTestModes",
        "createGroup", "resetSelection"]
    readonly property var frames: [
        { caption: "", rows: [
            { key: "openConnectionsTab", label: qsTr("Open connections tab"), readOnly: true },
            { key: "openDevicesTab", label: qsTr("Open devices tab"), readOnly: true },
            { key: "openTrunkTab", label: qsTr("Open trunk tab"), readOnly: true },
            { key: "openAutomationTab", label: qsTr("Open automation tab"), readOnly: true },
            { key: "openSettingsTab", label: qsTr("Open settings tab"), readOnly: true },
            { key: "openStatisticsTab", label: qsTr("Open logging tab"), readOnly: true },
            { key: "openStateTab", label: qsTr("Open servers tab"), readOnly: true },
            { key: "enableFullscreenMode", label: qsTr("Fullscreen mode"), readOnly: true },
            { key: "openCloseControlTab", label: qsTr("Open/close control section") },
            { key: "setFocusToFilterTextField", label: qsTr("Set focus to filter text field") },
            { key: "toggleSearchBar", label: qsTr("Show/hide search bar") }] },
        { caption: qsTr("Connections. Grid: abonents, groups"), rows: [
            { key: "switchingBetweenWorkspaceHalves", label: qsTr("Switch between workspace halves") },
            { key: "switchingBetweenAbonentsGroupsProperties", label: qsTr("Switch between abonents, groups, properties") },
            { key: "switchingBetweenAbonentsGroupsFilters", label: qsTr("Switching between abonents, groups, filters") },
            { key: "followToAssignedAbonent", label: qsTr("Follow to assigned abonent") },
            { key: "collapseExpandAllTableRows", label: qsTr("Collapse/expand all table rows") },
            { key: "assignAbonetSlotForControl", label: qsTr("Assign abonent slot for control") }] },
        { caption: qsTr("Connections. Properties"), rows: [
            { key: "collapseExpandAllPropertiesAreas", label: qsTr("Collapse/expand all properties areas") },
            { key: "expandDevicePropertiesArea", label: qsTr("Expand device properties area") },
            { key: "expandLevelsArea", label: qsTr("Expand levels area") },
            { key: "expandKp4xxSpecificPropertiesArea", label: qsTr("Expand %1 specific properties").arg("KP-4XX") }] },
        { caption: qsTr("Connections. Grid abonents"), rows: [
            { key: "onOffListenToSelectedAbonent", label: qsTr("On/Off listen to selected abonent") },
            { key: "onOffSpeakToSelectedAbonent", label: qsTr("On/Off speak to selected abonent") },
            { key: "onOffDialogToSelectedAbonent", label: qsTr("On/Off dialog to selected abonent") },
            { key: "onOffTone1OnSelectedAbonent", label: qsTr("On/Off Tone1 on selected abonent") },
            { key: "onOffLoopOnSelectedAbonent", label: qsTr("On/Off Loop on selected abonent") },
            { key: "onOffLoopBackOnSelectedAbonent", label: qsTr("On/Off loopback on selected abonent") },
            { key: "disableAllInstalledTestModes", label: qsTr("Disable all installed test modes") }] },
        { caption: qsTr("Connections. Grid groups"), rows: [{ key: "createGroup", label: qsTr("Create group") }] },
        { caption: qsTr("Devices"), rows: [{ key: "resetSelection", label: qsTr("Reset selection") }] }
    ]
    // Pending sequences by key, and the keys whose last edit failed the check.
    property var changes: ({})
    property var conflicts: ({})
    property bool enableShortcutFields: true
    property string currentEditableShortcut: ""
    property bool canApplyChanges: false
    property int updateCounter: 0
    property bool modifiedByUser: false
    property alias applyButton: apply_button
    property alias resetButton: reset_button

    // The fields by key, as they are created.
    property var _fields: ({})
    function fieldOf(key) { return _fields[key] || null }
    function storedHas(text) { return allKeys.some(key => store[key] === text) }
    // A press of modifiers alone ends in "..." and is never a usable sequence.
    function conflictFree(pending) {
        for (const key in pending) {
            const text = pending[key]
            if (text.endsWith("...") || storedHas(text))
                return false
            for (const other in pending) {
                if (other !== key && pending[other] === text)
                    return false
            }
        }
        return true
    }
    function checkNewShortcut(key, text) {
        const passed = conflictFree(changes)
        if (passed)
            ++updateCounter
        return passed
    }
    function setConflict(key, on) {
        const next = Object.assign({}, conflicts)
        if (on)
            next[key] = true
        else
            delete next[key]
        conflicts = next
    }
    function edited(key, text) {
        const next = Object.assign({}, changes)
        if (text === store[key]) {
            delete next[key]
            changes = next
            // With the failed press taken back, the remaining changes decide whether the fields unlock.
            setConflict(key, false)
            enableShortcutFields = conflictFree(changes)
            canApplyChanges = enableShortcutFields && Object.keys(changes).length > 0
            return
        }
        currentEditableShortcut = key
        next[key] = text
        changes = next
        const passed = checkNewShortcut(key, text)
        enableShortcutFields = passed
        canApplyChanges = passed
        setConflict(key, !passed)
        if (passed)
            modifiedByUser = updateCounter !== 0 && Object.keys(changes).length > 0
    }
    function clearPending() {
        changes = ({})
        conflicts = ({})
        canApplyChanges = false
        enableShortcutFields = true
        currentEditableShortcut = ""
        modifiedByUser = false
    }
    // Nothing is written while the last check failed: a refused sequence never reaches the store.
    function applyChanges() {
        if (!canApplyChanges)
            return
        for (const key in changes)
            store[key] = changes[key]
        clearPending()
    }
    function resetChanges() {
        for (const frame of frames) {
            for (const row of frame.rows) {
                const field = fieldOf(row.key)
                if (field)
                    field.text = store[row.key]
            }
        }
        clearPending()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 6
        spacing: 4
        RowLayout {
            Layout.leftMargin: Style.settingsLeftMargin
            SettingsCommon.TitleLabel {
                text: qsTr("Shortcuts")
            }
            Button {
                id: apply_button
                objectName: "shortcutsApplyButton"
                text: qsTr("Apply")
                enabled: shortcutsArea.modifiedByUser && shortcutsArea.canApplyChanges
                onClicked: shortcutsArea.applyChanges()
            }
            Button {
                id: reset_button
                objectName: "shortcutsResetButton"
                text: qsTr("Reset")
                enabled: shortcutsArea.modifiedByUser
                onClicked: shortcutsArea.resetChanges()
            }
        }
        ScrollFlickableHorizontal {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: Style.settingsLeftMargin
            Flow {
                id: flow_column
                flow: Flow.TopToBottom
                spacing: Style.settingsLeftMargin / 2
                width: childrenRect.width
                Repeater {
                    model: shortcutsArea.frames
                    SettingsCommon.SettingsBackgroundRectangle {
                        id: shortcut_frame
                        required property var modelData
                        width: 440
                        height: frame_grid.implicitHeight + 12
                        GridLayout {
                            id: frame_grid
                            x: 6
                            y: 6
                            width: shortcut_frame.width - 12
                            columns: 2
                            columnSpacing: 10
                            SettingsLabel {
                                Layout.columnSpan: 2
                                visible: shortcut_frame.modelData.caption !== ""
                                text: shortcut_frame.modelData.caption
                                font.bold: true
                            }
                            Repeater {
                                model: shortcut_frame.modelData.rows
                                SettingsLabel {
                                    required property var modelData
                                    required property int index
                                    Layout.row: index + 1
                                    Layout.column: 0
                                    Layout.preferredWidth: 200
                                    text: modelData.label
                                }
                            }
                            Repeater {
                                model: shortcut_frame.modelData.rows
                                ShortcutTextField {
                                    required property var modelData
                                    required property int index
                                    Layout.row: index + 1
                                    Layout.column: 1
                                    shortcutName: modelData.key
                                    readOnly: modelData.readOnly === true
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // Shows its key's sequence; a key press replaces it with that press instead of typing.
    component ShortcutTextField: TolTextField {
        id: shortcut_field
        required property string shortcutName
        objectName: "shortcut_" + shortcutName
        Layout.preferredWidth: 199
        enabled: readOnly || shortcutsArea.enableShortcutFields || shortcutsArea.currentEditableShortcut === shortcutName
        color: shortcutsArea.conflicts[shortcutName] === true ? Style.redText : Style.palette.text
        Component.onCompleted: {
            text = shortcutsArea.store[shortcutName]
            shortcutsArea._fields[shortcutName] = shortcut_field
        }
        // The window's own shortcuts would take the press first.
        Keys.onShortcutOverride: (event) => { event.accepted = !readOnly }
        Keys.onPressed: (event) => {
            event.accepted = true
            if (readOnly)
                return
            const pressed = _qml_bridge.keyToString(event.key, event.modifiers)
            if (pressed === text)
                return
            text = pressed
            shortcutsArea.edited(shortcutName, pressed)
        }
    }
}
