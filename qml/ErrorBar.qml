import QtQuick
import QtQuick.Controls

// The newest entry of the interface's error list with its time, shown as plain text until
// dismissed.
ToolBar {
    id: bar
    objectName: "errorBar"
    visible: message.text.length > 0
    function show(time, text) { message.text = time + ": " + text }
    Label {
        id: message
        objectName: "errorText"
        anchors.left: parent.left
        anchors.right: close.left
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: "firebrick"
    }
    ToolButton {
        id: close
        anchors.right: parent.right
        text: "\u2715"
        onClicked: message.text = ""
    }
}
