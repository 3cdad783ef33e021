import QtQuick
import QtQuick.Controls
import voder.gui

// The connection statistics: eight filters, the table and the totals.
LogQueryPage {
    id: statisticsPage
    objectName: "statisticsArea"
    sourceModel: _statistics_model
    path: "/statistics"
    filterNames: ["ConnectionTitlePattern", "AbonentTitlePattern", "DeviceIdPattern", "UserCreatedPattern",
        "UserDeletedPattern", "CommutationType", "StatisticsIntervalStart", "StatisticsIntervalEnd"]
    loadedCount: _statistics_model.totalConnections
    sortModel: makeSortModel("StatisticsSortModel", "sourceStatisticsModel", "_statistics_model")
    settingsCategory: "Statistics"
    defaultColumnRoles: {
        const R = Enums.StatisticsModelRole
        return [R.Abonents, R.CommutationType, R.ReplicationMasters, R.CreationTimestamp, R.CreationAuthor,
                R.DeletionTimestamp, R.DeletionAuthor, R.ExistenceTimeS, R.IntervalExistenceTimeS, R.ActiveTimeS,
                R.IsBlocked]
    }
    nonDisabledColumns: [Enums.StatisticsModelRole.Abonents, Enums.StatisticsModelRole.CreationTimestamp]
    columnsWidth: getColumnsWidth()

    function getColumnsWidth() {
        const R = Enums.StatisticsModelRole
        const widths = {}
        widths[R.Abonents] = 100
        widths[R.CommutationType] = 200
        widths[R.ReplicationMasters] = 200
        widths[R.CreationTimestamp] = 100
        widths[R.CreationAuthor] = 200
        widths[R.DeletionTimestamp] = 120
        widths[R.DeletionAuthor] = 100
        widths[R.ExistenceTimeS] = 100
        widths[R.IntervalExistenceTimeS] = 100
        widths[R.ActiveTimeS] = 220
        widths[R.IsBlocked] = 100
        return widths
    }

    FilterCell {
        label: qsTr("Commutation Type")
        CommutationTypeFilter {
            objectName: "commutationTypeFilter"
            filters: statisticsPage.filters
            onNewFilters: list => statisticsPage.takeFilters(list)
        }
    }
    FilterCell {
        label: qsTr("Connection Title")
        TextFilterPattern {
            objectName: "connectionTitleFilter"
            filterName: "ConnectionTitlePattern"
            filters: statisticsPage.filters
            onNewFilters: list => statisticsPage.takeFilters(list)
        }
    }
    FilterCell {
        label: qsTr("Abonent Title")
        ComboFilterPattern {
            objectName: "abonentTitleFilter"
            filterName: "AbonentTitlePattern"
            editable: true
            sourceFilters: statisticsPage.filters
            model: _statistics_model.abonentsTitles
            onNewFilters: list => statisticsPage.takeFilters(list)
        }
    }
    FilterCell {
        label: qsTr("DeviceId")
        TextFilterPattern {
            objectName: "deviceIdFilter"
            filterName: "DeviceIdPattern"
            filters: statisticsPage.filters
            onNewFilters: list => statisticsPage.takeFilters(list)
        }
    }
    FilterCell {
        label: qsTr("User Created")
        ComboFilterPattern {
            id: user_created
            objectName: "userCreatedFilter"
            filterName: "UserCreatedPattern"
            sourceFilters: statisticsPage.filters
            model: _statistics_model.creationUsers
            onNewFilters: list => statisticsPage.takeFilters(list)
        }
    }
    FilterCell {
        label: qsTr("User Deleted")
        ComboFilterPattern {
            id: user_deleted
            objectName: "userDeletedFilter"
            filterName: "UserDeletedPattern"
            sourceFilters: statisticsPage.filters
            model: _statistics_model.deletionUsers
            onNewFilters: list => statisticsPage.takeFilters(list)
        }
    }
    FilterCell {
        label: qsTr("Interval Start ")
        DateTimeFilterPattern {
            objectName: "intervalStartFilter"
            filterName: "StatisticsIntervalStart"
            filters: statisticsPage.filters
            onNewFilters: list => statisticsPage.takeFilters(list)
            onDateApplied: statisticsPage.requestButtons.forceFocusOnRequestBtn()
        }
    }
    FilterCell {
        label: qsTr("Interval End ")
        DateTimeFilterPattern {
            objectName: "intervalEndFilter"
            filterName: "StatisticsIntervalEnd"
            filters: statisticsPage.filters
            onNewFilters: list => statisticsPage.takeFilters(list)
            onDateApplied: statisticsPage.requestButtons.forceFocusOnRequestBtn()
        }
    }

    // Every answer renews the user lists; a user chosen before is no longer sent. A language switch
    // renews their texts only, and the choices stay.
    Connections {
        target: _statistics_model
        function onJsonDataLoaded(result) {
            if (result < 0)
                return
            user_created.backToAll()
            user_deleted.backToAll()
        }
    }

    footerItems: [
        Label { text: qsTr("Total connections created: ") + _statistics_model.totalConnectionsCreated },
        Label { text: qsTr("Total connections deleted: ") + _statistics_model.totalConnectionsDeleted },
        Label { text: qsTr("Total active time: ") + _statistics_model.totalActiveTime }
    ]
}
