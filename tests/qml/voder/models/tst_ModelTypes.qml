import QtQuick
import QtTest

// The item models as types of "voder.gui": the proxies and tables are declared in QML (empty
// until they get a tree and a root; a table is refused without naming its tree); the two trees and
// the identity proxy's base refuse it with their reason, since only the data manager makes the trees.
TestCase {
    id: testCase
    name: "ModelTypes"

    function make(type, properties) {
        return Qt.createQmlObject("import voder.gui; " + type + " {" + properties + "}", testCase, "tst_ModelTypes")
    }

    // The messages of a refused declaration, "" when it is made.
    function refusal(type, properties) {
        try {
            make(type, properties).destroy()
        } catch (e) {
            return e.qmlErrors.map(error => error.message).join("; ")
        }
        return ""
    }

    function test_declared_in_qml_data() {
        return [
            { tag: "root-index proxy", type: "TolRootIndexProxyModel", tree: "" },
            { tag: "device abonents", type: "DeviceAbonentsTableModel", tree: "sourceDevAboSlotTreeModel" },
            { tag: "connection abonents", type: "IcomConnectionAbonentsTableModel",
              tree: "sourceIcomConnectionsTreeModel" }
        ]
    }

    function test_declared_in_qml(data) {
        if (data.tree !== "") {
            const message = refusal(data.type, "")
            verify(message.indexOf("Required property " + data.tree) >= 0, message)
        }
        const model = make(data.type, data.tree === "" ? "" : data.tree + ": null")
        verify(model !== null)
        compare(model.rowCount(), 0)
        compare(model.columnCount(), 0)
        verify(!model.index(0, 0).valid)
        model.destroy()
    }

    function test_made_only_natively_data() {
        return [
            { tag: "device tree", type: "DevAboSlotTreeModel", reason: "the data manager's device tree" },
            { tag: "connections tree", type: "IcomConnectionsTreeModel",
              reason: "the data manager's connections tree" },
            { tag: "identity proxy", type: "TolBaseIdentityProxyModel", reason: "is a base class" }
        ]
    }

    function test_made_only_natively(data) {
        const message = refusal(data.type, "")
        verify(message.indexOf(data.reason) >= 0, message)
    }
}
