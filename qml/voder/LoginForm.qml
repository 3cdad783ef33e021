import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// Profile, login and password. A log-in is possible while the current server is Active and no
// other is under way; its outcome arrives through the bridge's signals. The password is cleared
// after each attempt and never kept.
FocusScope {
    id: form
    objectName: "loginForm"
    required property var stackView
    property alias login: login_input.text
    property alias password: password_input.text
    readonly property int fontPointSize: 18
    readonly property int rowSpacing: 10
    readonly property int additionTextItemWidth: 10
    property bool loadingInProgress: false
    property int pendingLogin: -1
    readonly property bool canLogin: _qml_bridge.currentServerState === TolCommonUi.Enums.ServerRedundancyState.Active
                                     && !loadingInProgress
    property bool capsLockEnabled: _qml_bridge.checkCapsLock()
    property string keyboardLanguage: _qml_bridge.getCurrentKeyboardLanguage()
    readonly property bool hideLiterals: typeof appWindow !== "undefined" && !!appWindow && appWindow.passwordPolicyHideLiterals === true
    readonly property bool showLastLiteral: typeof appWindow !== "undefined" && !!appWindow && appWindow.passwordPolicyShowLastLiteral === true
    readonly property string hidingText: qsTr("Literal hiding mode is enabled")
    property alias kickedOutDialog: session_kicked_out_dialog

    implicitWidth: form_column.implicitWidth
    implicitHeight: form_column.implicitHeight

    function logIn() {
        if (!canLogin)
            return
        if (typeof appWindow !== "undefined" && appWindow)
            appWindow.connTitle = _qml_bridge.buildRelease + " " + conn_box.displayText
        pendingLogin = _qml_bridge.logIn(login_input.text, password_input.text)
        password_input.text = ""
        loadingInProgress = true
    }
    function resetProgress() {
        auth_error_label.text = " "
        loadingInProgress = false
        pendingLogin = -1
    }
    function checkCapsLock() { capsLockEnabled = _qml_bridge.checkCapsLock() }
    function checkKeyboardLanguage() { keyboardLanguage = _qml_bridge.getCurrentKeyboardLanguage() }
    // Several releases in one turn refresh once. (qmllint 6.4 takes callLater for a property.)
    function keyReleased() {
        Qt.callLater(checkCapsLock) // qmllint disable type
        Qt.callLater(checkKeyboardLanguage) // qmllint disable type
    }
    function showKickedOut() {
        session_kicked_out_dialog.message = qsTr("The session was kicked out by administrator")
                + Qt.locale("en_US").toString(new Date(), " dd.MM.yyyy hh:mm")
        session_kicked_out_dialog.open()
    }
    function profileActivated(index) {
        const id = _server_conn_model.idAt(index)
        _qml_bridge.serverConnectionId = id
        conn_box.currentIndex = _server_conn_model.rowOf(_qml_bridge.serverConnectionId)
        const stored = _qml_bridge.getLoginByServerConnectionId(id)
        if (stored !== "")
            login_input.text = stored
        password_input.text = ""
    }
    function checkIndex() {
        if (conn_box.currentIndex === -1)
            return
        const row = _server_conn_model.rowOf(_qml_bridge.serverConnectionId)
        if (row !== conn_box.currentIndex)
            conn_box.currentIndex = row
    }
    function onHideLiteralsChanged() {
        if (!hideLiterals)
            return
        auth_error_label.text = hidingText
        password_input.text = ""
    }

    Keys.onReturnPressed: (event) => { form.logIn(); event.accepted = true }
    Keys.onEnterPressed: (event) => { form.logIn(); event.accepted = true }
    Keys.onReleased: form.keyReleased()
    onHideLiteralsChanged: form.onHideLiteralsChanged()

    Connections {
        target: _qml_bridge
        function onCurrentServerStateChanged() { form.resetProgress() }
        function onLoadingInitialDataFailed(text) {
            auth_error_label.text = text
            form.loadingInProgress = false
            form.pendingLogin = -1
        }
        function onDataLoadedChanged() {
            form.loadingInProgress = false
            form.pendingLogin = -1
            password_input.text = ""
            auth_error_label.text = form.hideLiterals ? form.hidingText : " "
        }
        function onSessionWasKickedOut() { form.showKickedOut() }
        function onChangePassRequestCompleted() {
            auth_error_label.text = qsTr("Please enter a new password")
            password_input.text = ""
        }
        // A login request that failed without data (no answer, a cut answer) ends here.
        function onRequestFailed(requestId, title, detail) {
            if (requestId !== form.pendingLogin || requestId < 0)
                return
            form.pendingLogin = -1
            form.loadingInProgress = false
            auth_error_label.text = detail.length > 0 ? title + ": " + detail : title
        }
    }
    Connections {
        target: _server_conn_model
        function onLayoutChanged() { form.checkIndex() }
        function onRowsInserted() { form.checkIndex() }
        function onRowsMoved() { form.checkIndex() }
        function onRowsRemoved() {
            form.checkIndex()
            if (_server_conn_model.rowCount() === 0) {
                login_input.text = ""
                password_input.text = ""
            }
        }
    }

    TextMetrics {
        id: largest_label
        font.pointSize: form.fontPointSize
        text: password_label.text
    }
    TextMetrics {
        id: largest_input
        font.pointSize: form.fontPointSize
        font.italic: true
        text: "The largest credential ever"
    }

    Component {
        id: text_cursor
        TextCursor {}
    }

    component MyLabel: Text {
        Layout.preferredWidth: largest_label.tightBoundingRect.width + form.additionTextItemWidth
        font.pointSize: form.fontPointSize
        color: Style.palette.windowText
        textFormat: Text.PlainText
    }
    component FocusFrame: Rectangle {
        required property Item target
        anchors.fill: parent
        color: "transparent"
        border.width: target.activeFocus ? 2 : 1
        border.color: target.activeFocus ? Style.palette.shadow : Style.palette.dark
    }
    component MyInput: TextField {
        id: my_input
        Layout.minimumWidth: largest_input.tightBoundingRect.width
        Layout.maximumWidth: largest_input.tightBoundingRect.width
        font.pointSize: form.fontPointSize
        font.italic: true
        color: Style.palette.text
        padding: 5
        clip: true
        activeFocusOnTab: true
        selectByMouse: true
        cursorDelegate: text_cursor
        background: Rectangle {
            color: Style.palette.base
            FocusFrame { target: my_input }
        }
        Keys.onReleased: form.keyReleased()
        ContextMenuMouseArea {}
    }

    ColumnLayout {
        id: form_column
        anchors.centerIn: parent
        spacing: form.rowSpacing

        GridLayout {
            Layout.alignment: Qt.AlignHCenter
            columns: 2
            rowSpacing: form.rowSpacing

            MyLabel { text: qsTr("Server") }
            RowLayout {
                Layout.fillWidth: true
                ComboBox {
                    id: conn_box
                    objectName: "profileBox"
                    Layout.fillWidth: true
                    Layout.preferredHeight: login_input.implicitHeight
                    model: _server_conn_model
                    textRole: "serverTitle"
                    font.pointSize: form.fontPointSize
                    font.italic: true
                    padding: 5
                    clip: true
                    activeFocusOnTab: true
                    KeyNavigation.down: login_input
                    Component.onCompleted: currentIndex = _server_conn_model.rowOf(_qml_bridge.serverConnectionId)
                    onActivated: (index) => form.profileActivated(index)
                    FocusFrame { target: conn_box }
                }
                FitContentButton {
                    objectName: "preSessionButton"
                    Layout.fillHeight: true
                    text: "..."
                    font.pointSize: form.fontPointSize
                    onPressed: form.stackView.push(pre_session_page)
                }
            }

            MyLabel { text: qsTr("Login", "Username") }
            MyInput {
                id: login_input
                objectName: "loginField"
                text: _qml_bridge.getLoginByServerConnectionId(_qml_bridge.serverConnectionId)
                KeyNavigation.up: conn_box
                KeyNavigation.down: password_input
            }

            Item { visible: form.capsLockEnabled; implicitWidth: 1; implicitHeight: 1 }
            Label {
                objectName: "capsLockHint"
                Layout.fillWidth: true
                visible: form.capsLockEnabled
                text: qsTr("CapsLock is ON")
                textFormat: Text.PlainText
                color: Style.redText
            }

            MyLabel { id: password_label; text: qsTr("Password") }
            RowLayout {
                id: password_row
                MyInput {
                    id: password_input
                    objectName: "passwordField"
                    Layout.minimumWidth: largest_input.tightBoundingRect.width - keyboard_language_rec.width - password_row.spacing
                    Layout.maximumWidth: Layout.minimumWidth
                    font.italic: false
                    echoMode: form.hideLiterals ? TextInput.NoEcho : TextInput.Password
                    passwordMaskDelay: form.showLastLiteral && typeof appWindow !== "undefined" && appWindow
                                       ? appWindow.passwordMaskDelay : 0
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText
                    KeyNavigation.up: login_input
                    KeyNavigation.down: login_button
                }
                Rectangle {
                    id: keyboard_language_rec
                    objectName: "keyboardLanguage"
                    implicitWidth: 42
                    implicitHeight: 42
                    color: "transparent"
                    border.width: 1
                    border.color: Style.palette.dark
                    Text {
                        anchors.centerIn: parent
                        text: form.keyboardLanguage
                        font.pointSize: form.fontPointSize
                        color: Style.palette.windowText
                        textFormat: Text.PlainText
                    }
                }
            }

            Button {
                id: login_button
                objectName: "loginButton"
                Layout.columnSpan: 2
                Layout.fillWidth: true
                text: qsTr("Login", "Authorize")
                font.pointSize: form.fontPointSize
                padding: 5
                activeFocusOnTab: true
                enabled: form.canLogin
                KeyNavigation.up: password_input
                onClicked: form.logIn()
            }
        }

        Label {
            id: auth_error_label
            objectName: "loginError"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: largest_input.tightBoundingRect.width * 1.6
            text: " "
            font.pointSize: form.fontPointSize
            color: Style.palette.windowText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        // Animated only while seen: a hidden animation would still render frames.
        BusyIndicator {
            objectName: "loadingPage"
            Layout.alignment: Qt.AlignHCenter
            visible: form.loadingInProgress
            running: visible
        }
        Label {
            objectName: "serverNotReady"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: largest_input.tightBoundingRect.width * 1.6
            visible: _qml_bridge.currentServerState !== TolCommonUi.Enums.ServerRedundancyState.Active
            text: _qml_bridge.serversUnreachable
                  ? qsTr("The servers cannot be reached: the error list below says why.")
                  : qsTr("Waiting for an active server...")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            color: _qml_bridge.serversUnreachable ? Style.redText : Style.palette.placeholderText
        }
    }

    Component.onCompleted: {
        if (login_input.text !== "")
            password_input.forceActiveFocus()
        else
            login_input.forceActiveFocus()
    }

    WarningDialog {
        id: session_kicked_out_dialog
        objectName: "sessionKickedOutDialog"
        title: qsTr("Session disconnected")
        standardButtons: Dialog.Ok
    }

    // Before a session exists: the local settings pages, and the Back button beside them. Popping
    // the view drops any unapplied edits.
    Component {
        id: pre_session_page
        Item {
            objectName: "preSessionPage"
            SettingsTabArea {
                objectName: "preSessionSettings"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.right: back_column.left
                anchors.margins: 5
                isCurrent: true
                showPreSession: true
            }
            ColumnLayout {
                id: back_column
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.margins: 5
                IconButton {
                    objectName: "preSessionBack"
                    icon.source: Icons.backIcon
                    icon.width: 24
                    icon.height: 24
                    toolTipText: qsTr("Back")
                    onPressed: form.stackView.pop()
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
