import QtQuick
import QtQuick.Controls.Basic as Basic

// A tab that shows whether its tab row holds the focus: the selected tab opens into the frame
// below it with a band on top, in the highlight colour while its bar is highlighted.
Basic.TabButton {
    id: tab
    // The bar is the kit's tab row, whose `highlighted` the Basic bar type does not declare.
    readonly property var bar: Basic.TabBar.tabBar
    property bool highlighted: bar ? bar.highlighted === true : false
    property bool enableSideMargins: true
    property int bottomOverlap: 1

    contentItem: Text {
        text: tab.text
        font: tab.font
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: tab.checked && tab.highlighted ? tab.palette.highlight : tab.palette.windowText
    }
    background: Rectangle {
        implicitHeight: 30
        color: tab.palette.window
        Rectangle {
            objectName: "selectedFace"
            visible: tab.checked
            y: 0
            width: parent.width
            height: parent.height + tab.bottomOverlap
            color: tab.highlighted ? tab.palette.highlight : tab.palette.dark
            Rectangle {
                x: tab.enableSideMargins ? 1 : 0
                y: 3
                width: parent.width - 2 * x
                height: parent.height - y
                color: tab.palette.window
            }
        }
    }
}
