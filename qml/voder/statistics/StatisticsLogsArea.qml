import QtQuick
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The actions log: abonent, device, connection and interval filters and internal events.
LogQueryPage {
    id: actionsPage
    objectName: "actionsArea"
    sourceModel: _logs_model
    path: "/logs"
    filterNames: ["AbonentTitlePattern", "DeviceIdPattern", "ConnectionIdPattern", "ConnectionTitlePattern",
        "SlotPattern", "VariableTypes", "IntervalStart", "IntervalEnd", "DoRequestInternalEvents"]
    loadedCount: _logs_model.loadedCount
    sortModel: makeSortModel("LogsSortModel", "sourceLogsModel", "_logs_model")
    Component.onCompleted: requestButtons.updateFilterPatternCallback = updateSlotFilterPattern
    settingsCategory: "Logs"
    defaultColumnRoles: {
        const R = Enums.LogsModelRole
        return [R.EventTimestamp, R.EventAbonent, R.ConnectionInfo, R.ConnectButton, R.VariableType,
                R.VariableValue, R.EventAuthor, R.PartnerName]
    }
    nonDisabledColumns: [Enums.LogsModelRole.EventTimestamp]
    columnsWidth: getColumnsWidth()

    function getColumnsWidth() {
        const R = Enums.LogsModelRole
        const widths = {}
        widths[R.EventTimestamp] = 160
        widths[R.EventAbonent] = 150
        widths[R.ConnectionInfo] = 220
        widths[R.ConnectButton] = 200
        widths[R.VariableType] = 200
        widths[R.VariableValue] = 300
        widths[R.EventAuthor] = 110
        widths[R.PartnerName] = 150
        return widths
    }

    // The chosen slot types in list order, then the chosen slots in the popup's order, as one
    // JSON list under "SlotPattern".
    function updateSlotFilterPattern() {
        const list = filters.filter(entry => entry.key !== "SlotPattern")
        const pattern = []
        const chosen = slot_types.selectedValues || []
        for (const type of slot_types.allItems || []) {
            if (chosen.indexOf(type.number) >= 0)
                pattern.push({ FreeChannelSlotType: type.role })
        }
        for (const slot of slots_field.selectedSlotsFilter || [])
            pattern.push({ Button: { DeviceType: slot.device, Page: slot.page, ButtonNumber: slot.button } })
        if (pattern.length > 0)
            list.push({ key: "SlotPattern", value: JSON.stringify(pattern) })
        filters = list
    }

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
        label: qsTr("Slot types")
        ChoiceFilterBox {
            id: slot_types
            objectName: "slotTypesFilter"
            valueRole: "number"
            allItems: TolCommonUi.EnumTranslator.translated.getFreeChannelSlotTypesExcept([TolCommonUi.Enums.EFreeChannelSlotType.Invisible])
            foundSome: true
            onSelectedValuesChanged: if (selectedValues && selectedValues.length > 0) actionsPage.updateSlotFilterPattern()
        }
    }
    FilterCell {
        label: qsTr("Slots")
        SlotFilterTextField {
            id: slots_field
            objectName: "slotsFilter"
            slotsPerPage: _logs_model.slotsPerPage
            onSelectedSlotsFilterChanged: actionsPage.updateSlotFilterPattern()
        }
    }
    FilterCell {
        label: qsTr("Variable Types")
        ChoiceFilterBox {
            objectName: "variableTypesFilter"
            Layout.fillWidth: true
            maximumPopupWidth: 350
            allItems: TolCommonUi.EnumTranslator.translated.getAllCombinedVariableType()
            foundSome: actionsPage.loadedCount > 0
            filterName: "VariableTypes"
            filters: actionsPage.filters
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
            text: qsTr("Fetch internal event")
            spacing: 1
            leftPadding: 1
            filterName: "DoRequestInternalEvents"
            filters: actionsPage.filters
            onNewFilters: list => actionsPage.takeFilters(list)
        }
    }
}
