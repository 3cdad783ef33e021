import QtQuick
import QtQuick.Controls

// The logged-in work area; the screens join it with their issues.
Item {
    Label {
        anchors.centerIn: parent
        text: qsTr("Connected")
        textFormat: Text.PlainText
        color: "gray"
    }
}
