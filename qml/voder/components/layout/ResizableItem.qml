import QtQuick
import QtQuick.Shapes

// A box the user resizes with the grip in its bottom-right corner; no upper limit.
Item {
    id: resizable
    property bool xResize: true
    property bool yResize: true
    property int minimumHeight: 20
    property int minimumWidth: 20
    property string triangleColor: "lightgray"

    implicitWidth: width
    implicitHeight: height
    Item {
        id: grip
        objectName: "resizeGrip"
        z: 10
        width: 14
        height: 14
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        Shape {
            anchors.fill: parent
            ShapePath {
                strokeWidth: 1
                strokeColor: resizable.triangleColor
                fillColor: resizable.triangleColor
                startX: grip.width
                startY: 0
                PathLine { x: grip.width; y: grip.height }
                PathLine { x: 0; y: grip.height }
                PathLine { x: grip.width; y: 0 }
            }
        }
        MouseArea {
            anchors.fill: parent
            hoverEnabled: false
            onMouseXChanged: if (pressed && resizable.xResize) resizable.width = Math.max(resizable.minimumWidth, resizable.width + mouseX - 7)
            onMouseYChanged: if (pressed && resizable.yResize) resizable.height = Math.max(resizable.minimumHeight, resizable.height + mouseY - 7)
        }
    }
}
