import QtQuick
import QtTest

// What the logging screens bind of the log tables: role names in delegates, the Enums values,
// the tables' properties and the proxies QML declares over them.
TestCase {
    id: testCase
    name: "LogModels"

    Repeater {
        id: auditRows
        model: _audit_model
        delegate: Item {
            required property string eventTimestamp
            required property string userName
            required property string eventDescription
            required property string details
            required property int visualType
        }
    }

    Repeater {
        id: systemRows
        model: _system_log_model
        delegate: Item {
            required property string message
            required property string levelDisplay
            required property int level
            required property string threadId
        }
    }

    // A property the linter cannot see on the declared type (delegates, objects made from text).
    function prop(object, name) {
        return object[name]
    }

    // An Enums value, read where the module is imported (the types are registered at run time).
    function enumValue(path) {
        const holder = Qt.createQmlObject("import QtQml; import voder.gui; QtObject { property int v: " + path + " }",
                                          testCase, "tst_LogModels")
        const value = prop(holder, "v")
        holder.destroy()
        return value
    }

    function make(type, properties) {
        return Qt.createQmlObject("import voder.gui; " + type + " {" + properties + "}", testCase, "tst_LogModels")
    }

    function test_enums() {
        compare(enumValue("Enums.AuditModelRole.Details"), 260)
        compare(enumValue("Enums.LogsModelRole.ConnectButton"), 260)
        compare(enumValue("Enums.LogsModelRole.EventId"), 266)
        compare(enumValue("Enums.StatisticsModelRole.Abonents"), 267)
        compare(enumValue("Enums.SystemLogModelRole.VisualType"), 263)
        compare(enumValue("Enums.StatisticsVisualType.Array"), 1)
    }

    function test_role_names_in_delegates() {
        compare(auditRows.count, 1)
        compare(prop(auditRows.itemAt(0), "userName"), "root")
        compare(prop(auditRows.itemAt(0), "details"), "ok")
        compare(prop(auditRows.itemAt(0), "eventDescription"), "Signed in from the device: w")
        compare(prop(auditRows.itemAt(0), "visualType"), 0)
        compare(systemRows.count, 3)
        compare(prop(systemRows.itemAt(2), "level"), -1)
        compare(prop(systemRows.itemAt(2), "levelDisplay"), "No level")
    }

    function test_table_properties() {
        compare(_audit_model.loadedCount, 1)
        compare(_audit_model.defaultRowHeight, 23)
        compare(_audit_model.allColumns.length, 4)
        compare(_audit_model.allColumns[2].name, "Description")
        compare(_audit_model.allColumns[2].role, enumValue("Enums.AuditModelRole.EventDescription"))
        compare(_logs_model.slotsPerPage.length, 13)
        compare(_logs_model.abonentsTitles[1].string, "A")
        compare(_logs_model.evtLogStatisticsConfig.services.length, 0)
        compare(_statistics_model.totalConnections, 1)
        compare(_statistics_model.totalActiveTime, "01:02:05")
        compare(_statistics_model.defaultRowHeight, 24)
        compare(_system_log_model.loadedCount, 3)
    }

    function test_proxies() {
        const audit = make("AuditSortModel", "sourceAuditModel: _audit_model")
        compare(audit.count, 1)
        compare(audit.sortDisabledRoles, [enumValue("Enums.AuditModelRole.Details")])
        verify(audit.getRecord(0).indexOf("root") >= 0)
        audit.destroy()
        const system = make("SystemLogSortModel", "sourceSystemLogModel: _system_log_model")
        compare(system.count, 2)
        system.serverRoleFilter = 1
        compare(system.count, 1)
        system.serverRoleFilter = 0
        system.showNoLevelFilter = false
        compare(system.count, 1)
        system.destroy()
    }
}
