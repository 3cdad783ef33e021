import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui

// The console's settings: the pages the flags and permissions offer on the left, the current page
// on the right, the last page remembered, and a page's unapplied edits settled before it is left.
FocusScope {
    id: settingsTabArea
    objectName: "settingsTabArea"
    required property bool isCurrent
    property bool showPreSession: false
    readonly property var generalSettings: typeof appWindow !== "undefined" && appWindow ? appWindow.generalSettings : null
    readonly property var shownLoader: settings_stack.currentItem
    readonly property var shownPage: shownLoader && shownLoader.item ? shownLoader.item : null
    readonly property bool modifiedByUser: !!shownPage && shownPage.modifiedByUser === true
    readonly property bool canApplyChanges: !shownPage || shownPage.canApplyChanges === undefined
                                            || shownPage.canApplyChanges === true
    // The pages built so far, in list order. `tableIndex` is the page's place in the whole page
    // table (General 0, Complex parameters 1, Administration 2, Connection profiles 3, Mail servers 4,
    // Table columns 5, Shortcuts 6, Custom attributes 7), which the saved page index names.
    readonly property var allEntries: [
        { title: qsTr("General"), loader: general_loader, preSession: true, tableIndex: 0 },
        { title: qsTr("Complex parameters"), loader: server_config_loader, preSession: false, tableIndex: 1 },
        { title: qsTr("Administration"), loader: administration_loader, preSession: false, tableIndex: 2 },
        { title: qsTr("Connection profiles"), loader: connections_loader, preSession: true, tableIndex: 3 },
        { title: qsTr("Mail servers"), loader: mail_loader, preSession: false, tableIndex: 4 },
        { title: qsTr("Table columns"), loader: columns_loader, preSession: true, tableIndex: 5 },
        { title: qsTr("Shortcuts"), loader: shortcuts_loader, preSession: true, tableIndex: 6 },
        { title: qsTr("Custom attributes"), loader: attributes_loader, preSession: false, tableIndex: 7 }
    ]
    // Before login the second row is shown, the one after General; while General is not listed
    // that is the first row.
    readonly property int preSessionRow: allEntries.some(e => e.tableIndex === 0) ? 1 : 0
    property alias listModel: entries_model
    property alias listView: entries_view
    property alias stack: settings_stack
    property alias applyUnsavedDialog: apply_unsaved_dialog
    property bool _rebuildQueued: false
    // The titles are copied into the list: a language change makes them again.
    onAllEntriesChanged: queueRebuild()

    function flag(name) { return !!generalSettings && generalSettings[name] === true }
    // The page of a place in the page table, once created.
    function pageAt(table_index) {
        const entry = allEntries.find(e => e.tableIndex === table_index)
        return entry && entry.loader.item ? entry.loader.item : null
    }
    function applyChanges() {
        if (shownPage && typeof shownPage.applyChanges === "function")
            shownPage.applyChanges()
    }
    function resetChanges() {
        if (shownPage && typeof shownPage.resetChanges === "function")
            shownPage.resetChanges()
    }
    function resolveUnsavedChangesAndThen(then_cb) {
        if (!modifiedByUser) {
            then_cb()
        } else if (!canApplyChanges) {
            resetChanges()
            then_cb()
        } else if (flag("autoApplyChanges")) {
            applyChanges()
            then_cb()
        } else {
            apply_unsaved_dialog.openAndThen(then_cb)
        }
    }
    function rebuildList() {
        _rebuildQueued = false
        entries_model.entries = []
        let current = entries_model.currentIndex
        const saved = area_settings.currentAllEntriesIndex
        const entries = []
        for (let i = 0; i < allEntries.length; ++i) {
            const entry = allEntries[i]
            if (!entry.loader.isAvailable || (showPreSession && !entry.preSession))
                continue
            entries.push(Object.assign({}, entry))
            if (showPreSession)
                current = preSessionRow
            else if (entry.tableIndex === saved)
                current = entries.length - 1
        }
        if (entries.length > 0 && current === -1)
            current = 0
        entries_model.entries = entries
        entries_model.currentIndex = Math.min(current, entries.length - 1)
    }
    function queueRebuild() {
        if (_rebuildQueued)
            return
        _rebuildQueued = true
        Qt.callLater(rebuildList) // qmllint disable type
    }
    function showEntry(entry) {
        if (!entry)
            return
        if (!showPreSession)
            area_settings.currentAllEntriesIndex = entry.tableIndex
        if (settings_stack.currentItem !== entry.loader)
            settings_stack.resolveUnsavedAndSetStackItem(entry.loader)
    }

    Settings {
        id: area_settings
        category: "SettingsTabArea"
        property int currentAllEntriesIndex: 0
    }
    QtObject {
        id: entries_model
        property var entries: []
        property int currentIndex: -1
        readonly property var currentItem: currentIndex >= 0 && currentIndex < entries.length ? entries[currentIndex] : null
        onCurrentIndexChanged: Qt.callLater(() => { // qmllint disable type
            if (entries_view && entries_view.currentIndex !== entries_model.currentIndex)
                entries_view.currentIndex = entries_model.currentIndex
        })
        onCurrentItemChanged: settingsTabArea.showEntry(currentItem)
    }

    Rectangle {
        anchors.fill: parent
        color: Style.palette.window
    }
    RowLayout {
        anchors.fill: parent
        spacing: 0
        Rectangle {
            Layout.preferredWidth: 180
            Layout.fillHeight: true
            color: Style.palette.base
            border.width: 1
            border.color: Style.palette.mid
            ListView {
                id: entries_view
                objectName: "settingsPageList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: entries_model.entries
                delegate: ItemDelegate {
                    id: entry_row
                    required property int index
                    required property var modelData
                    objectName: "settingsPageRow" + index
                    width: ListView.view.width
                    text: modelData.title
                    highlighted: ListView.isCurrentItem
                    background: Rectangle {
                        color: entry_row.highlighted ? Style.palette.highlight
                                                     : entry_row.index % 2 === 0 ? Style.palette.base : Style.palette.alternateBase
                    }
                    contentItem: Label {
                        text: entry_row.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: entry_row.highlighted ? Style.palette.highlightedText : Style.palette.text
                    }
                    onClicked: if (entries_model.currentIndex !== index) entries_model.currentIndex = index
                }
            }
        }
        LazyStack {
            id: settings_stack
            objectName: "settingsStack"
            Layout.fillWidth: true
            Layout.fillHeight: true
            unsavedChangesResolver: settingsTabArea.resolveUnsavedChangesAndThen
            currentItem: settingsTabArea.showPreSession ? connections_loader : general_loader

            SettingsPageLoader {
                id: general_loader
                objectName: "generalLoader"
                lazyComponent: general_component
                isAvailable: _qml_bridge.isCurrentUserPermission("SettingsGeneral")
            }
            SettingsPageLoader {
                id: server_config_loader
                objectName: "serverConfigLoader"
                lazyComponent: server_config_component
                isAvailable: settingsTabArea.flag("showSettingsServerConfigTab")
                             && _qml_bridge.isCurrentUserPermission("SettingsServerConfig")
            }
            SettingsPageLoader {
                id: administration_loader
                objectName: "administrationLoader"
                lazyComponent: administration_component
                isAvailable: settingsTabArea.flag("showSettingsUsersTab") && _qml_bridge.isCurrentUserPermission("SettingsUsers")
            }
            SettingsPageLoader {
                id: connections_loader
                objectName: "connectionsLoader"
                lazyComponent: connections_component
                isAvailable: settingsTabArea.flag("showSettingsServersTab") && _qml_bridge.isCurrentUserPermission("SettingsServers")
            }
            SettingsPageLoader {
                id: mail_loader
                objectName: "mailLoader"
                lazyComponent: mail_component
                isAvailable: settingsTabArea.flag("showSettingsMailServersTab")
                             && _qml_bridge.isCurrentUserPermission("SettingsMailServers")
            }
            SettingsPageLoader {
                id: columns_loader
                objectName: "columnsLoader"
                lazyComponent: columns_component
                isAvailable: _qml_bridge.isCurrentUserPermission("SettingsTableColumns")
            }
            SettingsPageLoader {
                id: shortcuts_loader
                objectName: "shortcutsLoader"
                lazyComponent: shortcuts_component
                isAvailable: _qml_bridge.isCurrentUserPermission("SettingsShortcuts")
            }
            SettingsPageLoader {
                id: attributes_loader
                objectName: "attributesLoader"
                lazyComponent: attributes_component
                isAvailable: settingsTabArea.flag("showSettingsCustomAttributesTab")
                             && _qml_bridge.isCurrentUserPermission("SettingsCustomAttributes")
            }
        }
    }

    component SettingsPageLoader: LazyLoader {
        id: page_loader
        isCurrent: settingsTabArea.isCurrent && settings_stack.currentItem === page_loader
        onIsAvailableChanged: settingsTabArea.queueRebuild()
    }

    Component {
        id: general_component
        GeneralSettingsArea {}
    }
    Component {
        id: server_config_component
        ServerConfigArea {}
    }
    Component {
        id: administration_component
        AdministrationArea { isCurrent: administration_loader.isCurrent }
    }
    Component {
        id: connections_component
        ServerConnectionsArea {}
    }
    Component {
        id: mail_component
        MailServerArea {}
    }
    Component {
        id: columns_component
        TableColumnsArea {}
    }
    Component {
        id: shortcuts_component
        ShortcutSettingsArea {}
    }
    Component {
        id: attributes_component
        CustomAttributesArea {}
    }

    ApplyUnsavedDialog {
        id: apply_unsaved_dialog
        objectName: "applyUnsavedDialog"
        onAccepted: settingsTabArea.applyChanges()
        onRejected: settingsTabArea.resetChanges()
    }

    Component.onCompleted: rebuildList()
}
