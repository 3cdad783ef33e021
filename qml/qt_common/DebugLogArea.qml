// The console's own debug log, live: the records page (filter, copy, clear) and the settings
// page (level and stream switches for the next start), all through one viewer object.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQml.Models

Item {
    id: root

    required property var debugLogger
    property bool closeButtonVisible: true
    property bool isMobileOs: Qt.platform.os === "ios" || Qt.platform.os === "android"

    // Asked of the host when its popup cannot be reached by name.
    signal closeRequested

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    // Icon-only toolbar button: as narrow as its icon, tinted with the text colour.
    component IconButton: ToolButton {
        id: iconButton
        property string iconName
        display: AbstractButton.IconOnly
        icon.source: "resources/" + iconName
        icon.width: 24
        icon.height: 24
        icon.color: root.palette.windowText
        opacity: enabled ? 1 : 0.35
        background: Rectangle {
            implicitWidth: 0
            radius: 3
            color: iconButton.down || iconButton.checked ? root.palette.mid : (iconButton.hovered ? root.palette.midlight : "transparent")
        }
    }

    component IconTab: TabButton {
        property string iconName
        width: implicitWidth
        display: AbstractButton.IconOnly
        icon.source: "resources/" + iconName
        icon.width: 24
        icon.height: 24
        icon.color: root.palette.windowText
    }

    ColumnLayout {
        id: layout
        anchors.fill: parent
        spacing: 4

        RowLayout {
            id: toolbar
            Layout.fillWidth: true
            spacing: 2

            TabBar {
                id: tabs
                objectName: "debugLogTabs"
                Layout.fillWidth: true
                IconTab {
                    objectName: "recordsTab"
                    iconName: "outline_description_black_24.png"
                }
                IconTab {
                    objectName: "settingsTab"
                    iconName: "outline_settings_black_24.png"
                }
            }
            IconButton {
                id: searchToggle
                objectName: "searchToggle"
                iconName: "outline_search_black_24.png"
                checkable: true
                enabled: filterField.text.length === 0
                visible: tabs.currentIndex === 0
            }
            IconButton {
                id: copyButton
                objectName: "copyButton"
                iconName: "outline_content_copy_black_24.png"
                visible: tabs.currentIndex === 0
                onClicked: copyMenu.open()
                Menu {
                    id: copyMenu
                    objectName: "copyMenu"
                    y: copyButton.height
                    MenuItem {
                        objectName: "copyAllItem"
                        text: qsTr("Copy all")
                        onTriggered: root.debugLogger.copyDebugAllLogRecordsToClipboard()
                    }
                    MenuItem {
                        objectName: "copyVisibleItem"
                        text: qsTr("Copy visible")
                        onTriggered: recordsList.copyVisible()
                    }
                }
            }
            IconButton {
                objectName: "clearButton"
                iconName: "outline_delete_sweep_black_24.png"
                visible: tabs.currentIndex === 0
                onClicked: root.debugLogger.clearDebugLogRecords()
            }
            IconButton {
                objectName: "applyButton"
                iconName: "outline_done_black_24.png"
                visible: tabs.currentIndex === 1
                enabled: log_settings_model.modified
                onClicked: log_settings_model.apply()
            }
            IconButton {
                objectName: "resetButton"
                iconName: "outline_undo_black_24.png"
                visible: tabs.currentIndex === 1
                enabled: log_settings_model.modified
                onClicked: log_settings_model.reset()
            }
            IconButton {
                objectName: "closeButton"
                iconName: "outline_close_black_24.png"
                Layout.alignment: Qt.AlignRight
                visible: root.closeButtonVisible
                onPressed: {
                    if (typeof logs_popup !== "undefined")
                        logs_popup.close()
                    root.closeRequested()
                }
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex

            ColumnLayout {
                spacing: 4

                TextField {
                    id: filterField
                    objectName: "filterField"
                    Layout.fillWidth: true
                    visible: searchToggle.checked || text.length > 0
                    color: root.palette.windowText
                    text: root.debugLogger.debugLogFilterString
                    onTextChanged: root.debugLogger.debugLogFilterString = text
                }

                ListView {
                    id: recordsList
                    objectName: "recordsList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    model: root.debugLogger.debugLogFilterModel
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    rightMargin: recordsScroll.width + 3
                    ScrollBar.vertical: ScrollBar {
                        id: recordsScroll
                        policy: recordsList.contentHeight > recordsList.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    }

                    property bool autoScrollToEnd: true
                    // The row at the bottom edge, as the view moves.
                    property int bottomIndex: indexAt(width / 2, contentY + height)

                    onBottomIndexChanged: autoScrollToEnd = bottomIndex < 0 || bottomIndex === count - 1
                    onCountChanged: {
                        if (autoScrollToEnd)
                            followEnd.restart()
                    }
                    // Once the events being processed are done: the new rows are laid out by then.
                    Timer {
                        id: followEnd
                        interval: 0
                        onTriggered: recordsList.positionViewAtEnd()
                    }

                    function copyVisible() {
                        const from = indexAt(1, contentY)
                        if (from < 0)
                            return
                        const to = indexAt(1, contentY + height)
                        if (to < 0)
                            return
                        root.debugLogger.copyDebugLogRecordsToClipboard(from, to)
                    }

                    delegate: ItemDelegate {
                        id: recordRow
                        required property int index
                        required property var model
                        width: recordsList.width - recordsList.leftMargin - recordsList.rightMargin
                        padding: 2
                        // Sized from the wrapped text alone, so that long records push the next row down.
                        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
                        highlighted: root.isMobileOs && ListView.isCurrentItem
                        onClicked: recordsList.currentIndex = recordsList.currentIndex === index ? -1 : index
                        contentItem: TextEdit {
                            width: recordRow.availableWidth
                            readOnly: true
                            // The line end is the record's, not a line of the view.
                            text: String(recordRow.model.display).replace(/\r?\n$/, "")
                            color: root.palette.windowText
                            selectionColor: root.palette.highlight
                            selectedTextColor: root.palette.highlightedText
                            wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                            enabled: !root.isMobileOs || recordRow.highlighted
                            selectByMouse: enabled
                            textFormat: TextEdit.PlainText
                        }
                    }
                }
            }

            ColumnLayout {
                spacing: 4

                Label {
                    Layout.fillWidth: true
                    text: qsTr("Settings will be applied on next application startup")
                    color: "red"
                    wrapMode: Text.WordWrap
                }

                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        text: qsTr("Level")
                    }
                    ComboBox {
                        id: levelCombo
                        objectName: "levelCombo"
                        property bool completed: false
                        textRole: "text"
                        valueRole: "value"
                        model: [
                            { value: 0, text: "ErrorsOnly" },
                            { value: 1, text: "ObjsThreads" },
                            { value: 2, text: "ConnStatus" },
                            { value: 3, text: "Statistics" },
                            { value: 4, text: "ProcDetails" },
                            { value: 5, text: "Everything" }
                        ]
                        Component.onCompleted: {
                            currentIndex = indexOfValue(root.debugLogger.getDebugLogLevel())
                            completed = true
                        }
                        onCurrentValueChanged: {
                            if (completed && currentValue !== undefined && currentValue !== root.debugLogger.getDebugLogLevel())
                                root.debugLogger.setDebugLogLevel(currentValue)
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    IconButton {
                        id: addButton
                        objectName: "addButton"
                        iconName: "outline_add_black_24.png"
                        onClicked: {
                            const listed = []
                            for (let i = 0; i < log_settings_model.count - 1; ++i) {
                                const id = log_settings_model.get(i).id
                                if (id !== "")
                                    listed.push(id)
                            }
                            addMenu.ids = root.debugLogger.getAllDebugLogStreamIds().filter(id => listed.indexOf(id) < 0)
                            if (addMenu.ids.length > 0)
                                addMenu.open()
                        }
                        Menu {
                            id: addMenu
                            objectName: "addMenu"
                            property var ids: []
                            y: addButton.height
                            Instantiator {
                                model: addMenu.ids
                                delegate: MenuItem {
                                    required property string modelData
                                    text: modelData
                                    onTriggered: log_settings_model.addStream(modelData)
                                }
                                onObjectAdded: (index, object) => addMenu.insertItem(index, object)
                                onObjectRemoved: (index, object) => addMenu.removeItem(object)
                            }
                        }
                    }
                }

                ListView {
                    id: settingsList
                    objectName: "settingsList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    model: log_settings_model
                    reuseItems: true
                    spacing: 3
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    rightMargin: settingsScroll.width + 3
                    ScrollBar.vertical: ScrollBar {
                        id: settingsScroll
                        policy: settingsList.contentHeight > settingsList.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    }

                    delegate: RowLayout {
                        id: entryRow
                        required property int index
                        required property var model
                        width: settingsList.width - settingsList.leftMargin - settingsList.rightMargin

                        TextField {
                            objectName: "entryId"
                            Layout.fillWidth: true
                            text: entryRow.model.id ?? ""
                            onEditingFinished: log_settings_model.editId(entryRow.index, text)
                        }
                        CheckBox {
                            objectName: "entryEnabled"
                            checked: entryRow.model.enabled ?? false
                            onToggled: log_settings_model.switchStream(entryRow.index, checked)
                        }
                        IconButton {
                            objectName: "entryDelete"
                            iconName: "outline_delete_black_24.png"
                            enabled: entryRow.index < log_settings_model.count - 1
                            background.implicitWidth: 40
                            onClicked: log_settings_model.removeEntry(entryRow.index)
                        }
                    }
                }
            }
        }
    }

    // The stream switches being edited; the last entry is always the empty one, where a new id
    // is typed.
    ListModel {
        id: log_settings_model
        objectName: "logSettingsModel"

        property var savedLogStates: []
        property bool modified: false

        function reset() {
            savedLogStates = root.debugLogger.getDebugLogStates()
            clear()
            for (const state of savedLogStates)
                append({ id: state.id, enabled: state.enabled })
            appendEmpty()
            modified = false
        }
        function apply() {
            const states = []
            for (let i = 0; i < count - 1; ++i) {
                const entry = get(i)
                if (entry.id !== "")
                    states.push({ id: entry.id, enabled: entry.enabled })
            }
            root.debugLogger.setDebugLogStates(states)
            reset()
        }
        function appendEmpty() {
            if (count > 0 && get(count - 1).id === "")
                return
            append({ id: "", enabled: false })
        }
        function getModified() {
            if (count - 1 !== savedLogStates.length)
                return true
            for (let i = 0; i < count - 1; ++i) {
                const entry = get(i)
                if (entry.id !== savedLogStates[i].id || entry.enabled !== savedLogStates[i].enabled)
                    return true
            }
            return false
        }
        function updateModified() {
            modified = getModified()
        }
        function editId(index, text) {
            const entry = get(index)
            if (text === entry.id)
                return
            set(index, { id: text, enabled: entry.enabled })
            if (text !== "")
                appendEmpty()
            updateModified()
        }
        function switchStream(index, enabled) {
            const entry = get(index)
            if (enabled === entry.enabled)
                return
            set(index, { id: entry.id, enabled: enabled })
            updateModified()
        }
        function removeEntry(index) {
            remove(index)
            updateModified()
        }
        function addStream(id) {
            if (count === 0)
                appendEmpty()
            insert(count - 1, { id: id, enabled: true })
            updateModified()
        }

        Component.onCompleted: reset()
    }
}
