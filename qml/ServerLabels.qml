import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// The two servers of the pair with their redundancy states; the current one is bold.
ToolBar {
    function stateText(state) {
        switch (state) {
        case TolCommonUi.Enums.ServerRedundancyState.Active: return qsTr("Active")
        case TolCommonUi.Enums.ServerRedundancyState.Standby: return qsTr("Standby")
        default: return qsTr("Inactive")
        }
    }
    function stateColor(state) {
        return state === TolCommonUi.Enums.ServerRedundancyState.Active ? "green" : (state === TolCommonUi.Enums.ServerRedundancyState.Standby ? "darkorange" : "gray")
    }
    RowLayout {
        anchors.fill: parent
        spacing: 16
        Label {
            objectName: "serverLabelA"
            text: qsTr("Server A: ") + stateText(_qml_bridge.serverStateA)
            textFormat: Text.PlainText
            color: stateColor(_qml_bridge.serverStateA)
            font.bold: _qml_bridge.currentServer === TolCommonUi.Enums.ServerRedundancyRole.A
        }
        Label {
            objectName: "serverLabelB"
            text: qsTr("Server B: ") + stateText(_qml_bridge.serverStateB)
            textFormat: Text.PlainText
            color: stateColor(_qml_bridge.serverStateB)
            font.bold: _qml_bridge.currentServer === TolCommonUi.Enums.ServerRedundancyRole.B
        }
        Item { Layout.fillWidth: true }
        Label {
            visible: _qml_bridge.loggedIn
            text: _qml_bridge.loginUserName
            textFormat: Text.PlainText
        }
        ToolButton {
            objectName: "logoutButton"
            visible: _qml_bridge.loggedIn
            text: qsTr("Log out")
            onClicked: _qml_bridge.logOut()
        }
    }
}
