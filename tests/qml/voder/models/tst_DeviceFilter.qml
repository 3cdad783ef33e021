import QtQuick
import QtQuick.Controls
import QtTest
import voder.gui // qmllint disable unused-imports

// The device tree filter under a table with a search field: typing filters the rows, a click on
// a column title sorts by that column's role, the columns follow the order given by role, and an
// export started from QML reports its progress and its outcome.
TestCase {
    id: testCase
    name: "DeviceFilter"
    width: 800
    height: 600
    visible: true
    when: windowShown

    readonly property int titleRole: Enums.Role.TreeTitleOrId
    readonly property var treeModel: _dev_abo_slot_tree_model

    // Made from text: the proxies are registered at run time, which qmllint cannot see.
    property var proxy: Qt.createQmlObject(
        "import voder.gui; DevAboSlotSortFilterModel { sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model }",
        testCase, "tst_DeviceFilter")
    property int sortOrder: Qt.AscendingOrder

    Column {
        anchors.fill: parent

        TextField {
            id: search
            width: 300
            onTextChanged: testCase.proxy.filterText = text
        }
        Row {
            id: header
            Repeater {
                model: testCase.proxy ? testCase.proxy.columnCount() : 0
                delegate: Rectangle {
                    id: headerCell
                    required property int index
                    width: 200
                    height: 24
                    color: "lightgrey"
                    TapHandler {
                        onTapped: {
                            testCase.sortOrder = testCase.sortOrder === Qt.AscendingOrder ? Qt.DescendingOrder
                                                                                         : Qt.AscendingOrder
                            testCase.proxy.setSortParams(testCase.proxy.getColumnRole(headerCell.index),
                                                         testCase.sortOrder)
                        }
                    }
                }
            }
        }
        TableView {
            id: table
            width: 800
            height: 500
            model: testCase.proxy
            delegate: Rectangle {
                implicitWidth: 200
                implicitHeight: 20
            }
        }
    }

    SignalSpy {
        id: progressSpy
        target: testCase.proxy
        signalName: "exportProgress"
    }
    SignalSpy {
        id: finishedSpy
        target: testCase.proxy
        signalName: "exportFinished"
    }

    function titles() {
        const list = []
        for (let row = 0; row < proxy.rowCount(); ++row)
            list.push(String(proxy.data(proxy.index(row, 0))))
        return list
    }

    function test_typing_filters_the_rows() {
        search.text = ""
        const all = proxy.rowCount()
        verify(all >= 2)
        tryCompare(table, "rows", all)
        const first = titles()[0]
        search.forceActiveFocus()
        search.selectAll()
        keyClick(first.charAt(0))
        keyClick(first.charAt(1))
        keyClick(first.charAt(2))
        compare(search.text, first.substring(0, 3))
        verify(proxy.rowCount() >= 1)
        verify(proxy.rowCount() <= all)
        for (const title of titles())
            verify(title.toLowerCase().indexOf(first.substring(0, 3).toLowerCase()) >= 0, title)
        search.text = ""
        tryCompare(table, "rows", all)
    }

    function test_header_click_sorts_and_columns_follow_roles() {
        const cell = header.children[0]
        mouseClick(cell)
        compare(proxy.roleForSortColumn, titleRole)
        const descending = titles()
        mouseClick(cell)
        const ascending = titles()
        compare(ascending.slice().reverse(), descending)

        const roles = [proxy.getColumnRole(0), proxy.getColumnRole(1)]
        proxy.columnsOrder = [roles[1], roles[0]]
        compare(proxy.getColumnRole(0), roles[1])
        compare(proxy.getColumnRole(1), roles[0])
        proxy.columnsOrder = roles
    }

    function test_export_signals_progress_and_outcome() {
        verify(!proxy.exportToCsv(""))
        progressSpy.clear()
        finishedSpy.clear()
        verify(proxy.exportToCsv(_test_dir + "/devices.csv"))
        verify(!proxy.exportToCsv(_test_dir + "/second.csv"), "one export at a time")
        tryCompare(finishedSpy, "count", 1)
        compare(finishedSpy.signalArguments[0][0], true)
        verify(progressSpy.count >= 1)
        const last = progressSpy.signalArguments[progressSpy.count - 1]
        compare(last[0], last[1])
        compare(proxy.exportRunning, false)

        finishedSpy.clear()
        verify(proxy.exportToXlsx("/dev/full", 0))
        tryCompare(finishedSpy, "count", 1)
        compare(finishedSpy.signalArguments[0][0], false)
        verify(String(finishedSpy.signalArguments[0][1]).length > 0)
    }
}
