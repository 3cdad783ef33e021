import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// Profile, login and password; "Log in" is enabled once the current server is Active.
Item {
    id: form
    property int pendingLogin: -1
    readonly property bool serverReady: _qml_bridge.currentServerState === TolCommonUi.Enums.ServerRedundancyState.Active
    property bool capsLockEnabled: false
    property string keyboardLanguage: ""

    function checkCapsLock() { capsLockEnabled = _qml_bridge.checkCapsLock() }
    function checkKeyboardLanguage() { keyboardLanguage = _qml_bridge.getCurrentKeyboardLanguage() }
    // Several releases in one turn refresh once.
    function keyReleased() {
        Qt.callLater(checkCapsLock)
        Qt.callLater(checkKeyboardLanguage)
    }
    Component.onCompleted: {
        checkCapsLock()
        checkKeyboardLanguage()
    }
    Keys.onReleased: form.keyReleased()

    function showError(text) { errorText.text = text }
    function requestFailed(requestId, title, detail) {
        if (requestId !== pendingLogin)
            return
        pendingLogin = -1
        showError(detail.length > 0 ? title + ": " + detail : title)
    }
    function submit() {
        if (!loginButton.enabled)
            return
        errorText.text = ""
        pendingLogin = _qml_bridge.logIn(loginField.text, passwordField.text)
        passwordField.text = ""
    }

    Connections {
        target: _qml_bridge
        function onLoginUserNameChanged() { form.pendingLogin = -1 }
        function onServerConnectionIdChanged(id) {
            loginField.text = _qml_bridge.getLoginByServerConnectionId(id)
            profileBox.currentIndex = _server_conn_model.rowOf(id)
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 360)
        spacing: 10

        Label {
            text: qsTr("Log in")
            font.pixelSize: 18
            textFormat: Text.PlainText
        }
        Label { text: qsTr("Server connection"); textFormat: Text.PlainText }
        ComboBox {
            id: profileBox
            objectName: "profileBox"
            Layout.fillWidth: true
            model: _server_conn_model
            textRole: "title"
            currentIndex: _server_conn_model.rowOf(_qml_bridge.serverConnectionId)
            onActivated: (index) => { _qml_bridge.serverConnectionId = _server_conn_model.idAt(index) }
        }
        Label { text: qsTr("Login"); textFormat: Text.PlainText }
        TextField {
            id: loginField
            objectName: "loginField"
            Layout.fillWidth: true
            text: _qml_bridge.getLoginByServerConnectionId(_qml_bridge.serverConnectionId)
            selectByMouse: true
            Keys.onReturnPressed: form.submit()
            Keys.onEnterPressed: form.submit()
            Keys.onReleased: form.keyReleased()
        }
        Label {
            objectName: "capsLockHint"
            visible: form.capsLockEnabled
            text: qsTr("CapsLock is ON")
            textFormat: Text.PlainText
            color: "firebrick"
        }
        Label { text: qsTr("Password"); textFormat: Text.PlainText }
        RowLayout {
            Layout.fillWidth: true
            TextField {
                id: passwordField
                objectName: "passwordField"
                Layout.fillWidth: true
                echoMode: TextInput.Password
                focus: true
                Keys.onReturnPressed: form.submit()
                Keys.onEnterPressed: form.submit()
                Keys.onReleased: form.keyReleased()
            }
            Rectangle {
                objectName: "keyboardLanguage"
                implicitWidth: passwordField.implicitHeight
                implicitHeight: passwordField.implicitHeight
                color: "transparent"
                border.width: 1
                border.color: passwordField.palette.dark
                Label {
                    anchors.centerIn: parent
                    text: form.keyboardLanguage
                    textFormat: Text.PlainText
                }
            }
        }
        Button {
            id: loginButton
            objectName: "loginButton"
            Layout.fillWidth: true
            text: qsTr("Log in")
            enabled: form.serverReady && loginField.text.length > 0 && form.pendingLogin < 0
            onClicked: form.submit()
        }
        Label {
            objectName: "serverNotReady"
            visible: !form.serverReady
            text: qsTr("Waiting for an active server...")
            textFormat: Text.PlainText
            color: "gray"
        }
        Label {
            id: errorText
            objectName: "loginError"
            Layout.fillWidth: true
            visible: text.length > 0
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: "firebrick"
        }
    }
}
