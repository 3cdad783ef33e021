import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Qt.labs.settings
import voder.gui

// The console's main window: the login form until the session's data is loaded, then the work
// area. Server strings are always shown as plain text.
ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 1024
    height: 700
    minimumWidth: 640
    minimumHeight: 480
    visible: true
    title: _qml_bridge.loggedIn ? qsTr("Tolvane Administrator") + " - " + _qml_bridge.loginUserName
                                : qsTr("Tolvane Administrator")

    Settings {
        category: "MainWindow"
        property alias x: window.x
        property alias y: window.y
        property alias width: window.width
        property alias height: window.height
    }

    header: ServerLabels {
        id: serverLabels
    }

    // A failed initial load returns to the form, which says why; a new login clears it.
    property bool loadFailed: false

    StackLayout {
        anchors.fill: parent
        currentIndex: _qml_bridge.dataLoaded ? 2 : (_qml_bridge.loggedIn && !window.loadFailed ? 1 : 0)

        LoginForm {
            id: loginForm
            objectName: "loginForm"
        }

        Item {
            id: loadingPage
            objectName: "loadingPage"
            Column {
                anchors.centerIn: parent
                spacing: 12
                // Animated only while seen: a hidden animation would still render frames.
                BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: loadingPage.visible }
                Label { text: qsTr("Loading data..."); textFormat: Text.PlainText }
                Button {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Log out")
                    onClicked: _qml_bridge.logOut()
                }
            }
        }

        WorkArea {
            objectName: "workArea"
        }
    }

    footer: ErrorBar {
        id: errorBar
    }

    Connections {
        target: _qml_bridge
        function onNewErrorAdded(time, text, type) { errorBar.show(time, text) }
        function onLoadingInitialDataFailed(text) {
            window.loadFailed = true
            loginForm.showError(text)
        }
        function onLoginUserNameChanged() { window.loadFailed = false }
        function onRequestFailed(requestId, title, detail) { loginForm.requestFailed(requestId, title, detail) }
        function onSessionWasKickedOut() { loginForm.showError(qsTr("The session was ended by the server")) }
    }
}
