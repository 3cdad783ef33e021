import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui
import tolvane_common.gui as TolCommonUi

// The system log of both servers: interval filters, pulls of the newest lines on demand and,
// while the page is current and "Auto refresh" is checked, once a minute.
LogQueryPage {
    id: systemPage
    objectName: "systemArea"
    property bool isCurrent: false
    readonly property alias puller: new_rows_puller
    readonly property alias refreshTimer: refresh_timer
    readonly property alias pullButton: pull_button
    readonly property alias pullLockTimer: pull_lock_timer
    readonly property alias autoRefreshBox: auto_refresh
    sourceModel: _system_log_model
    path: "/system_logs"
    filterNames: ["IntervalStart", "IntervalEnd"]
    loadedCount: _system_log_model.loadedCount
    readonly property alias leftPanel: left_panel
    readonly property alias rightPanel: right_panel
    readonly property alias splitView: split_view
    property real leftPanelRatio: 0.5
    property real rightPanelRatio: 0.5

    tablesItems: SplitView {
        id: split_view
        objectName: "systemSplit"
        anchors.fill: parent
        orientation: Qt.Horizontal
        LogsTablePanel {
            id: left_panel
            objectName: "serverAPanel"
            server: TolCommonUi.Enums.ServerRedundancyRole.A
            settingsCategory: "System_Log_Left_Area"
            loadedCount: systemPage.loadedCount
            Layout.rightMargin: 8
            SplitView.preferredWidth: systemPage.leftPanelRatio * split_view.width
            SplitView.minimumWidth: 66
        }
        LogsTablePanel {
            id: right_panel
            objectName: "serverBPanel"
            server: TolCommonUi.Enums.ServerRedundancyRole.B
            settingsCategory: "System_Log_Right_Area"
            loadedCount: systemPage.loadedCount
            Layout.leftMargin: 8
            SplitView.preferredWidth: systemPage.rightPanelRatio * split_view.width
            SplitView.minimumWidth: 66
        }
        onResizingChanged: {
            if (resizing || width <= 0)
                return
            systemPage.leftPanelRatio = left_panel.width / width
            systemPage.rightPanelRatio = right_panel.width / width
        }
    }

    Settings {
        id: system_settings
        category: "System_Log"
        property alias autoRefresh: auto_refresh.checked
        property alias leftPanelRatio: systemPage.leftPanelRatio
        property alias rightPanelRatio: systemPage.rightPanelRatio
    }

    FilterCell {
        label: qsTr("Interval Start ")
        DateTimeFilterPattern {
            objectName: "intervalStartFilter"
            filterName: "IntervalStart"
            filters: systemPage.filters
            onNewFilters: list => systemPage.takeFilters(list)
            onDateApplied: systemPage.requestButtons.forceFocusOnRequestBtn()
        }
    }
    FilterCell {
        label: qsTr("Interval End ")
        DateTimeFilterPattern {
            objectName: "intervalEndFilter"
            filterName: "IntervalEnd"
            filters: systemPage.filters
            onNewFilters: list => systemPage.takeFilters(list)
            onDateApplied: systemPage.requestButtons.forceFocusOnRequestBtn()
        }
    }
    requestRowItems: [
        CheckBox {
            id: auto_refresh
            objectName: "autoRefreshBox"
            text: qsTr("Auto refresh")
            checked: true
        },
        TolButton {
            id: pull_button
            objectName: "pullButton"
            text: qsTr("Pull new logs")
            enabled: systemPage.serviceUrl !== ""
            onClicked: {
                enabled = false
                pull_lock_timer.restart()
                new_rows_puller.sendRequest()
            }
        }
    ]

    NewRowsPuller {
        id: new_rows_puller
        model: _system_log_model
        url: systemPage.queryUrl
        onRequestReceived: {
            pull_lock_timer.stop()
            pull_button.enabled = Qt.binding(() => systemPage.serviceUrl !== "")
        }
    }
    Timer {
        id: pull_lock_timer
        interval: 2000
        onTriggered: pull_button.enabled = Qt.binding(() => systemPage.serviceUrl !== "")
    }
    Timer {
        id: refresh_timer
        objectName: "refreshTimer"
        interval: 60000
        repeat: true
        running: systemPage.isCurrent && auto_refresh.checked && systemPage.serviceUrl !== ""
        onTriggered: new_rows_puller.sendRequest()
    }
}
