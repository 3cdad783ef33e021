import QtQuick
import QtQuick.Controls
import voder.gui

// The connection lamp with the state in words beside it.
ObjectConnectionIndicator {
    id: labelledIndicator
    Label {
        objectName: "connectionText"
        textFormat: Text.PlainText
        text: labelledIndicator._connected ? qsTr("Connected")
                                           : (labelledIndicator._disconnected ? qsTr("Not connected") : qsTr("Not configured"))
    }
}
