import QtQuick
import voder.gui

// The actions log: abonent, device, connection and interval filters and internal events.
LogQueryPage {
    id: actionsPage
    objectName: "actionsArea"
    sourceModel: _logs_model
    path: "/logs"
    filterNames: ["AbonentTitlePattern", "DeviceIdPattern", "ConnectionIdPattern", "ConnectionTitlePattern",
        "SlotPattern", "VariableTypes", "IntervalStart", "IntervalEnd", "DoRequestInternalEvents"]
    loadedCount: _logs_model.loadedCount
    sortModel: makeSortModel("LogsSortModel", "sourceLogsModel", _logs_model)

    FilterCell {
        label: qsTr("Abonent Title")
        ComboFilterPattern {
            objectName: "abonentTitleFilter"
            filterName: "AbonentTitlePattern"
            editable: true
            sourceFilters: actionsPage.filters
            model: _logs_model.abonentsTitles
            onNewFilters: list => actionsPage.takeFilters(list)
        }
    }
    FilterCell {
        label: qsTr("Device Id")
        TextFilterPattern {
            objectName: "deviceIdFilter"
            filterName: "DeviceIdPattern"
            filters: actionsPage.filters
            onNewFilters: list => actionsPage.takeFilters(list)
        }
    }
    FilterCell {
        label: qsTr("Connection Id")
        TextFilterPattern {
            objectName: "connectionIdFilter"
            filterName: "ConnectionIdPattern"
            filters: actionsPage.filters
            onNewFilters: list => actionsPage.takeFilters(list)
        }
    }
    FilterCell {
        label: qsTr("Connection Title")
        ComboFilterPattern {
            objectName: "connectionTitleFilter"
            filterName: "ConnectionTitlePattern"
            editable: true
            sourceFilters: actionsPage.filters
            model: _logs_model.connectionsTitles
            onNewFilters: list => actionsPage.takeFilters(list)
        }
    }
    FilterCell {
        label: qsTr("Interval Start ")
        DateTimeFilterPattern {
            objectName: "intervalStartFilter"
            filterName: "IntervalStart"
            filters: actionsPage.filters
            onNewFilters: list => actionsPage.takeFilters(list)
            onDateApplied: actionsPage.requestButtons.forceFocusOnRequestBtn()
        }
    }
    FilterCell {
        label: qsTr("Interval End ")
        DateTimeFilterPattern {
            objectName: "intervalEndFilter"
            filterName: "IntervalEnd"
            filters: actionsPage.filters
            onNewFilters: list => actionsPage.takeFilters(list)
            onDateApplied: actionsPage.requestButtons.forceFocusOnRequestBtn()
        }
    }
    FilterCell {
        label: " "
        CheckFilterPattern {
            objectName: "internalEventsFilter"
            text: qsTr("Internal events")
            filterName: "DoRequestInternalEvents"
            filters: actionsPage.filters
            onNewFilters: list => actionsPage.takeFilters(list)
        }
    }
}
