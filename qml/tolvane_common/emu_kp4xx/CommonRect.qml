import QtQuick
import tolvane_common.gui as TolCommonUi

// The framed cell behind each area of a face, with a highlight line along its top edge drawn
// from its own fill.
Rectangle {
    id: frame
    property alias coverHeight: cover.height

    color: TolCommonUi.Style.commonRectColor
    radius: 3
    border.width: 1
    border.color: TolCommonUi.Style.separatorLineColor

    Rectangle {
        id: cover
        objectName: "cover"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: frame.width - 2 * (frame.radius - 1)
        height: 1
        visible: height > 0
        color: Qt.lighter(frame.color, 1.5)
    }
}
