import QtQuick
import QtQuick.Controls
import voder.gui

// The check list in a popup, for combo boxes and column pickers: at most 250 pixels high,
// scrolling vertically only.
Popup {
    id: popup
    required property var allItems
    property alias selectedValues: selectList.selectedValues
    property alias alwaysSelectedValues: selectList.alwaysSelectedValues
    property alias textRole: selectList.textRole
    property alias valueRole: selectList.valueRole
    readonly property alias checkState: selectList.checkState
    property alias maximunWidth: selectList.maximumWidth
    readonly property alias list: selectList

    function resetAll() { selectList.changeAllSelection(true) }

    parent: Overlay.overlay
    palette: Style.palette
    padding: 1
    dim: true
    focus: true
    contentWidth: scroll.implicitWidth
    contentHeight: scroll.implicitHeight

    ScrollView {
        id: scroll
        anchors.fill: parent
        implicitWidth: selectList.implicitWidth
        implicitHeight: Math.min(selectList.implicitHeight, 250)
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        ItemSelectListView {
            id: selectList
            allItems: popup.allItems
        }
    }
}
