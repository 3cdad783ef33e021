import QtQuick
import QtQuick.Controls

// A tab drawn as a bordered tab: the current one stands 2 pixels higher, without a bottom
// border, in the window colour, flowing into the page below its bar.
TabButton {
    id: tab
    background: Rectangle {
        objectName: "tabBorder"
        y: tab.checked ? 0 : 2
        height: (tab.parent ? tab.parent.height : tab.height) - y
        color: tab.palette.mid
        Rectangle {
            objectName: "tabFace"
            anchors.fill: parent
            anchors.leftMargin: 1
            anchors.rightMargin: 1
            anchors.topMargin: 1
            anchors.bottomMargin: tab.checked ? 0 : 1
            color: tab.checked ? tab.palette.window : tab.palette.midlight
        }
    }
}
