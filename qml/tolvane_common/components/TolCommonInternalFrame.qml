import QtQuick
import QtQuick.Controls

// A block inside a group box, divided from its neighbours by hairlines: borderType 0 none, 1 a
// line at the top, 2 lines at the top and the bottom. Its content reaches the box's sides.
Frame {
    id: frame
    property int borderType: 1

    leftPadding: 0
    rightPadding: 0
    topPadding: 8
    bottomPadding: 8
    background: Rectangle {
        color: Qt.rgba(frame.palette.shadow.r, frame.palette.shadow.g, frame.palette.shadow.b, 0.02)
        border.color: "transparent"
        Rectangle {
            objectName: "topLine"
            visible: frame.borderType === 1 || frame.borderType === 2
            x: 1
            width: parent.width - 2
            height: 1
            color: frame.palette.midlight
        }
        Rectangle {
            objectName: "bottomLine"
            visible: frame.borderType === 2
            x: 1
            y: parent.height - 1
            width: parent.width - 2
            height: 1
            color: frame.palette.midlight
        }
    }
}
