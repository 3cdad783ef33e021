import QtQuick
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The audit trail: author, workstation, tagged user and interval filters.
LogQueryPage {
    id: auditPage
    objectName: "auditArea"
    sourceModel: _audit_model
    path: "/audit_logs"
    filterNames: ["AuthorNamePattern", "WorkstationIdPattern", "TaggedUserPattern", "ActionTypesPattern",
        "IntervalStart", "IntervalEnd"]
    loadedCount: _audit_model.loadedCount
    sortModel: makeSortModel("AuditSortModel", "sourceAuditModel", "_audit_model")
    settingsCategory: "Audit"
    defaultColumnRoles: [Enums.AuditModelRole.EventTimestamp, Enums.AuditModelRole.UserName,
        Enums.AuditModelRole.EventDescription, Enums.AuditModelRole.Details]
    nonDisabledColumns: [Enums.AuditModelRole.EventTimestamp]
    columnsWidth: getColumnsWidth()

    function getColumnsWidth() {
        const R = Enums.AuditModelRole
        const widths = {}
        widths[R.EventTimestamp] = 160
        widths[R.UserName] = 150
        widths[R.EventDescription] = 500
        widths[R.Details] = 200
        return widths
    }

    FilterCell {
        label: qsTr("Author name")
        TextFilterPattern {
            objectName: "authorNameFilter"
            filterName: "AuthorNamePattern"
            filters: auditPage.filters
            onNewFilters: list => auditPage.takeFilters(list)
        }
    }
    FilterCell {
        label: qsTr("Workstation ID")
        TextFilterPattern {
            objectName: "workstationIdFilter"
            filterName: "WorkstationIdPattern"
            filters: auditPage.filters
            onNewFilters: list => auditPage.takeFilters(list)
        }
    }
    FilterCell {
        label: qsTr("Tagged user")
        TextFilterPattern {
            objectName: "taggedUserFilter"
            filterName: "TaggedUserPattern"
            filters: auditPage.filters
            onNewFilters: list => auditPage.takeFilters(list)
        }
    }
    FilterCell {
        label: qsTr("Action Types")
        ChoiceFilterBox {
            objectName: "actionTypesFilter"
            Layout.minimumWidth: 50
            Layout.maximumWidth: 250
            maximumPopupWidth: 350
            allItems: TolCommonUi.EnumTranslator.translated.getAllAuditActionsType()
            foundSome: auditPage.loadedCount > 0
            filterName: "ActionTypesPattern"
            filters: auditPage.filters
            onNewFilters: list => auditPage.takeFilters(list)
        }
    }
    FilterCell {
        label: qsTr("Interval Start ")
        DateTimeFilterPattern {
            objectName: "intervalStartFilter"
            filterName: "IntervalStart"
            filters: auditPage.filters
            onNewFilters: list => auditPage.takeFilters(list)
            onDateApplied: auditPage.requestButtons.forceFocusOnRequestBtn()
        }
    }
    FilterCell {
        label: qsTr("Interval End ")
        DateTimeFilterPattern {
            objectName: "intervalEndFilter"
            filterName: "IntervalEnd"
            filters: auditPage.filters
            onNewFilters: list => auditPage.takeFilters(list)
            onDateApplied: auditPage.requestButtons.forceFocusOnRequestBtn()
        }
    }
}
