import QtQuick
import voder.gui

// The audit trail: author, workstation, tagged user and interval filters.
LogQueryPage {
    id: auditPage
    objectName: "auditArea"
    sourceModel: _audit_model
    path: "/audit_logs"
    filterNames: ["AuthorNamePattern", "WorkstationIdPattern", "TaggedUserPattern", "ActionTypesPattern",
        "IntervalStart", "IntervalEnd"]
    loadedCount: _audit_model.loadedCount
    sortModel: makeSortModel("AuditSortModel", "sourceAuditModel", _audit_model)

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
        label: qsTr("Workstation Id")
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
