import QtQuick
import QtQuick.Controls
import Qt.labs.settings
import voder.gui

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
    sortModel: makeSortModel("SystemLogSortModel", "sourceSystemLogModel", _system_log_model)

    Settings {
        id: system_settings
        category: "System_Log"
        property alias autoRefresh: auto_refresh.checked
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
    FilterCell {
        label: " "
        CheckBox {
            id: auto_refresh
            objectName: "autoRefreshBox"
            text: qsTr("Auto refresh")
            checked: true
        }
    }
    FilterCell {
        label: " "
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
    }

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
