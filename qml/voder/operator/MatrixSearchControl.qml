import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// The button grid's abonent search: the text over the case and whole-word switches and the number
// of grid cells found. Hidden, it reports no search text, which ends the search.
ColumnLayout {
    id: searchControl
    // The grid whose cells are counted: a table model with the button roles.
    property var gridModel: null
    readonly property string searchText: visible ? searchField.text : ""
    readonly property bool searchContains: !wholeWordButton.checked
    readonly property bool searchIgnoreCase: !caseButton.checked
    // The cells' titles, read again when the grid changes, not on every keystroke.
    property int _gridRevision: 0
    readonly property bool _searching: searchText !== ""
    readonly property var _titles: {
        void _gridRevision
        const out = []
        if (!_searching || !gridModel)
            return out
        const rows = gridModel.rowCount(), columns = gridModel.columnCount()
        for (let row = 0; row < rows; ++row) {
            for (let column = 0; column < columns; ++column) {
                const title = gridModel.data(gridModel.index(row, column), MatrixButtonsTableModel.Role.AbonentTitleOrId)
                if (title)
                    out.push(String(title))
            }
        }
        return out
    }
    // Recounted on every change of the text, the switches or the grid.
    readonly property int foundCount: {
        if (!_searching)
            return 0
        let found = 0
        for (const title of _titles) {
            if (satisfies(title))
                ++found
        }
        return found
    }

    function satisfies(text) {
        return typeof appWindow !== "undefined" && !!appWindow
                && appWindow.textFound(text, searchText, searchContains, searchIgnoreCase)
    }
    function focusText() { searchField.forceActiveFocus() }

    spacing: 2
    Connections {
        target: searchControl.gridModel
        function onModelReset() { ++searchControl._gridRevision }
        function onDataChanged() { ++searchControl._gridRevision }
        function onRowsInserted() { ++searchControl._gridRevision }
        function onRowsRemoved() { ++searchControl._gridRevision }
        function onColumnsInserted() { ++searchControl._gridRevision }
        function onColumnsRemoved() { ++searchControl._gridRevision }
    }
    TolTextField {
        id: searchField
        objectName: "searchField"
        Layout.preferredWidth: 182
        placeholderText: qsTr("Search")
        selectByMouse: true
    }
    RowLayout {
        spacing: 2
        IconButton {
            id: caseButton
            objectName: "caseSensitiveButton"
            checkable: true
            icon.source: Icons.caseSensitive
            toolTipText: qsTr("Case sensitive")
        }
        IconButton {
            id: wholeWordButton
            objectName: "wholeWordButton"
            checkable: true
            icon.source: Icons.wholeWord
            toolTipText: qsTr("Match whole word")
        }
        Label {
            objectName: "foundCounter"
            text: searchControl.searchText === "" ? "" : qsTr("Abonents found: %1").arg(searchControl.foundCount)
        }
    }
}
