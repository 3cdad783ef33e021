import QtQuick
import QtQuick.Layouts
import voder.gui

// A search button that shows or hides its search controls; checking it puts the focus into
// the search text, hiding empties the text.
RowLayout {
    id: searchRow
    property alias showSearchField: searchButton.checked
    property bool alwaysExpanded: false
    readonly property string searchText: controls.searchText
    readonly property bool searchContains: controls.searchContains
    readonly property bool searchIgnoreCase: controls.searchIgnoreCase

    function satisfies(text) { return controls.satisfies(text) }

    IconButton {
        id: searchButton
        objectName: "searchButton"
        visible: !searchRow.alwaysExpanded
        checkable: true
        icon.source: Icons.search
        toolTipText: qsTr("Search")
        onCheckedChanged: if (checked) controls.focusText()
    }
    SearchControls {
        id: controls
        objectName: "searchControls"
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        visible: searchButton.checked || searchRow.alwaysExpanded
    }
}
