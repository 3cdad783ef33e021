import QtQuick
import QtQuick.Controls

// The logged-in work area; the screens join it with their issues. While every server is lost
// what it shows stays, marked as not current, until the session is back; while the session links
// are refused it says so.
Item {
    Label {
        objectName: "workAreaState"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 40)
        readonly property bool linksRefused: _qml_bridge.sessionLinksRefused !== ""
        text: _qml_bridge.connectionLost
              ? qsTr("Not current: the connection to the servers was lost at %1. Waiting for the servers...")
                .arg(_qml_bridge.connectionLostTime)
              : linksRefused
                ? qsTr("Not current: the session links are refused (%1). See the error list.")
                  .arg(_qml_bridge.sessionLinksRefused)
                : qsTr("Connected")
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        color: _qml_bridge.connectionLost || linksRefused ? "firebrick" : "gray"
    }
}
