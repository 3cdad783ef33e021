import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui

// The work area of administrators and coordinators: the tab row, the full-screen and logout
// buttons and one lazily created screen per tab. Permissions only shape the screen; the server
// decides every request. Screens not built yet are empty pages.
Item {
    id: mainArea
    objectName: "workArea"
    required property bool isCurrent
    readonly property var tabs: [
        { title: qsTr("Connections"), permission: "Connections", setting: "showConnectionsTab" },
        { title: qsTr("Devices"), permission: "Devices", setting: "showDevicesTab" },
        { title: qsTr("Trunks"), permission: "Trunks", setting: "showTrunksTab" },
        { title: qsTr("Automation"), permission: "Automation", setting: "showAutomationTab" },
        { title: qsTr("Logging"), permission: "Logging", setting: "showStatisticsTab" },
        { title: qsTr("Audio processing"), permission: "AudioProcessing", setting: "showAudioProcessingTab" },
        { title: qsTr("Operator"), permission: "Operator", setting: "showOperatorTab" },
        { title: qsTr("Servers"), permission: "Servers", setting: "showServerStateTab" },
        { title: qsTr("Settings"), permission: "Settings", setting: "" }
    ]
    readonly property int settingsIndex: 8
    readonly property var generalSettings: typeof appWindow !== "undefined" && appWindow ? appWindow.generalSettings : null
    readonly property int loggingServices: typeof _statistics_model !== "undefined" && _statistics_model
                                           && _statistics_model.evtLogStatisticsConfig
                                           && _statistics_model.evtLogStatisticsConfig.services
                                           ? _statistics_model.evtLogStatisticsConfig.services.length : 0
    // The screens built so far, by tab index; the others are empty pages.
    readonly property var ownScreens: ({ 0: connections_screen, 1: devices_screen, 2: trunks_screen, 3: automation_screen, 4: logging_screen, 5: audio_processing_screen, 6: operator_screen, 7: servers_screen, 8: settings_screen })
    property alias tabBar: tab_bar
    property alias stack: tab_stack
    property alias automationMessageDialog: automation_message_dialog

    // Asked when the area is made; the tabs follow the permissions the user had then.
    readonly property var permitted: tabs.map(t => _qml_bridge.isCurrentUserPermission(t.permission))

    function tabAvailable(index) {
        const tab = tabs[index]
        if (!tab || !permitted[index])
            return false
        if (tab.setting !== "" && !(generalSettings && generalSettings[tab.setting] === true))
            return false
        return index !== 4 || loggingServices > 0
    }
    function loaderAt(index) { return loaders.itemAt(index) }
    function screenAt(index) {
        const loader = loaderAt(index)
        return loader && loader.item ? loader.item : null
    }
    function selectTab(index) { tab_bar.checkSetCurrentIndex(index) }
    // Switches to the tab, then calls the screen's function when the screen exists.
    function navigate(index, fn, arg) {
        selectTab(index)
        const screen = screenAt(index)
        if (screen && typeof screen[fn] === "function")
            screen[fn](arg)
    }
    function initialIndex() {
        const stored = area_settings.currentIndex
        return stored >= 0 && stored < tabs.length && tabAvailable(stored) ? stored : settingsIndex
    }

    Settings {
        id: area_settings
        category: "MainArea"
        property int currentIndex: 0
    }

    Binding {
        target: typeof appWindow !== "undefined" ? appWindow : null
        property: "inConnectionsArea"
        value: tab_stack.currentItem !== null && tab_stack.currentItem === mainArea.loaderAt(0)
        when: typeof appWindow !== "undefined" && !!appWindow
    }
    Binding {
        target: typeof appWindow !== "undefined" ? appWindow : null
        property: "inOperatorArea"
        value: tab_stack.currentItem !== null && tab_stack.currentItem === mainArea.loaderAt(6)
        when: typeof appWindow !== "undefined" && !!appWindow
    }

    Connections {
        target: typeof appWindow !== "undefined" ? appWindow : null
        ignoreUnknownSignals: true
        function onNavigateToConnectionsAreaRequested(obj) { mainArea.navigate(0, "selectObject", obj) }
        function onIoLayoutRequested(obj) { mainArea.navigate(1, "navigateToIoLayout", obj) }
        function onNavigateToTrunksTabAreaRequested(id) { mainArea.navigate(2, "navigateToIoLayout", id) }
        function onNavigateToDeviceTabAreaRequested(id) { mainArea.navigate(1, "navigateToRequestedTrunk", id) }
        function onOpenConnectionsTab() { mainArea.selectTab(0) }
        function onOpenDevicesTab() { mainArea.selectTab(1) }
        function onOpenTrunkTab() { mainArea.selectTab(2) }
        function onOpenAutomationTab() { mainArea.selectTab(3) }
        function onOpenStatisticsTab() { mainArea.selectTab(4) }
        function onOpenStateTab() { mainArea.selectTab(7) }
        function onOpenSettingsTab() { mainArea.selectTab(8) }
    }
    Connections {
        target: _qml_bridge
        function onShowAutomationMessage(title, message) {
            automation_message_dialog.title = title
            automation_message_dialog.message = message
            automation_message_dialog.open()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        anchors.bottomMargin: 6
        spacing: 0

        RowLayout {
            objectName: "mainAreaHeader"
            Layout.fillWidth: true
            readonly property var operatorScreen: mainArea.screenAt(6)
            visible: !(operatorScreen && operatorScreen.forcedOperatorFullscreen === true)
            LazyTabBar {
                id: tab_bar
                objectName: "mainTabBar"
                Layout.fillWidth: true
                stack: tab_stack
                font.pixelSize: 18
                clip: true
                Repeater {
                    model: mainArea.tabs.length
                    LazyTabButton {
                        required property int index
                        objectName: "tabButton" + index
                        loader: mainArea.loaderAt(index)
                        text: mainArea.tabs[index].title
                        bottomOverlap: 0
                        enableSideMargins: false
                        leftPadding: 12
                        rightPadding: 12
                    }
                }
            }
            FullscreenButton { objectName: "fullscreenButton" }
            LogoutButton { objectName: "mainLogoutButton" }
        }

        // While every server is lost, or the session links are refused, what the tabs show is not
        // current: said above them until the session is back.
        Label {
            objectName: "workAreaState"
            Layout.fillWidth: true
            readonly property bool linksRefused: _qml_bridge.sessionLinksRefused !== undefined
                                                 && _qml_bridge.sessionLinksRefused !== ""
            readonly property bool notCurrent: _qml_bridge.connectionLost === true || linksRefused
            visible: notCurrent
            padding: 6
            text: _qml_bridge.connectionLost === true
                  ? qsTr("Not current: the connection to the servers was lost at %1. Waiting for the servers...")
                    .arg(_qml_bridge.connectionLostTime)
                  : linksRefused
                    ? qsTr("Not current: the session links are refused (%1). See the error list.")
                      .arg(_qml_bridge.sessionLinksRefused)
                    : qsTr("Connected")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            color: Style.redText
            background: Rectangle { color: Style.errorTextBkgColor }
        }

        LazyStack {
            id: tab_stack
            objectName: "mainTabStack"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // The stack starts here, so no tab is current merely by standing first.
            Item { objectName: "emptyTabPlaceholder" }
            Repeater {
                id: loaders
                model: mainArea.tabs.length
                LazyLoader {
                    id: tab_loader
                    required property int index
                    objectName: "tabLoader" + index
                    isAvailable: mainArea.tabAvailable(index)
                    isCurrent: mainArea.isCurrent && tab_stack.currentItem === tab_loader
                    lazyComponent: typeof _main_area_screens !== "undefined" && _main_area_screens
                                   && _main_area_screens[index] ? _main_area_screens[index]
                                   : mainArea.ownScreens[index] || empty_screen
                    onLoaded: if (mainArea.ownScreens[index] && item.isCurrent !== undefined)
                                  item.isCurrent = Qt.binding(() => tab_loader.isCurrent)
                }
            }
        }
    }

    Component {
        id: empty_screen
        Item {}
    }
    Component {
        id: connections_screen
        ConnectionsTabArea { isCurrent: false }
    }
    Component {
        id: automation_screen
        AutomationTabArea {}
    }
    Component {
        id: logging_screen
        StatisticsTabArea {}
    }
    Component {
        id: operator_screen
        OperatorTabArea { isCurrent: false }
    }
    Component {
        id: audio_processing_screen
        AudioProcessingTabArea {}
    }
    Component {
        id: settings_screen
        SettingsTabArea { isCurrent: false }
    }
    Component {
        id: devices_screen
        DevicesTabArea { isCurrent: false }
    }
    Component {
        id: trunks_screen
        TrunksTabArea {}
    }
    Component {
        id: servers_screen
        ServerStateTabArea { isCurrent: false }
    }

    InfoDialog {
        id: automation_message_dialog
        objectName: "automationMessageDialog"
    }

    Component.onCompleted: {
        tab_bar.currentIndex = initialIndex()
        tab_bar.setStackCurrentItem()
    }
    Component.onDestruction: area_settings.currentIndex = tab_bar.currentIndex
}
