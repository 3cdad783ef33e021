import QtQuick
import QtQuick.Layouts
import voder.gui

// Case and whole-word switches and the search text; satisfies(text) asks the main window's
// textFound with them. Hidden, it reports no search text.
RowLayout {
    id: searchControls
    readonly property string searchText: visible ? searchField.text : ""
    readonly property bool searchContains: !wholeWordButton.checked
    readonly property bool searchIgnoreCase: !caseButton.checked

    function focusText() { searchField.forceActiveFocus() }
    function satisfies(text) {
        return typeof appWindow !== "undefined" && !!appWindow
                && appWindow.textFound(text, searchText, searchContains, searchIgnoreCase)
    }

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
    TolTextField {
        id: searchField
        objectName: "searchField"
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        Layout.alignment: Qt.AlignLeft
        placeholderText: qsTr("Search")
        selectByMouse: true
        background.implicitWidth: 175
    }
}
