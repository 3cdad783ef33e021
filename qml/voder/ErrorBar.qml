import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The newest entry of the interface's error list with its time, shown as plain text until
// dismissed.
ToolBar {
    id: bar
    objectName: "errorBar"
    visible: message.text.length > 0
    function show(time, text) { message.text = time + ": " + text }
    RowLayout {
        anchors.fill: parent
        Label {
            id: message
            objectName: "errorText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: "firebrick"
        }
        ToolButton {
            text: "\u2715"
            onClicked: message.text = ""
        }
    }
}
