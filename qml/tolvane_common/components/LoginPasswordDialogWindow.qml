import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import tolvane_common.gui

// The modal dialog that asks for a new password (or a login and a password). It checks the
// entries, hands them to its owner by signals and stays open until the owner closes it or shows
// the server's error. Passwords are never logged, stored or shown in a tooltip, cannot be copied
// out of their masked fields, and are emptied on every close; the error text is shown as plain text.
Item {
    id: window
    property color popupBackgroundColor: Style.pageBackgroundColor
    property color popupBorderColor: Style.pageBorderColor
    property color textColor: Style.palette.text
    property color commonButtonColor: Style.palette.button
    property color commonButtonBorderColor: Style.palette.mid
    property color labelColor: Style.palette.windowText
    property bool passwordPolicyShowLastLiteral: false
    property bool passwordPolicyHideLiterals: false
    property int passwordMaskDelay: 250

    signal sendNewPasswordToServer(string login, string new_pass, string old_pass)
    signal sendLoginAndPassToServer(string login, string password)
    signal userCloseDialog()

    function changePassword(usr_login, title) {
        pasword_change_dialog.clearEntries()
        pasword_change_dialog.needAuthorization = false
        pasword_change_dialog.userlogin = usr_login
        pasword_change_dialog.dialogLabel = title
        pasword_change_dialog.open()
    }
    function needUserAuthorization(usr_login, title) {
        if (!passwordPolicyHideLiterals)
            login_field.text = usr_login
        pasword_change_dialog.dialogLabel = title
        pasword_change_dialog.needAuthorization = true
        pasword_change_dialog.open()
    }
    function showError(error_msg) { pasword_change_dialog.exceptionDetail = error_msg }
    function closeDialog() {
        pasword_change_dialog.clearEntries()
        pasword_change_dialog.close()
    }

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    component PasswordFieldBackground: Rectangle {
        required property Item field
        implicitWidth: 150
        implicitHeight: 30
        radius: 2
        color: window.commonButtonColor
        border.color: window.commonButtonBorderColor
        opacity: field.enabled ? 1.0 : 0.3
    }

    component EntryField: TextField {
        id: entry
        readonly property bool is_not_empty: text.length > 0
        Layout.fillWidth: true
        font.pixelSize: 12
        selectByMouse: true
        color: window.textColor
        background: PasswordFieldBackground { field: entry }
    }

    // Masked (or, with literal hiding, echoing nothing); the masked echo modes refuse copy and
    // cut, and the input method is told not to learn what is typed.
    component PasswordField: EntryField {
        echoMode: window.passwordPolicyHideLiterals ? TextInput.NoEcho : TextInput.Password
        passwordCharacter: pasword_change_dialog.passwordCharacter
        passwordMaskDelay: window.passwordPolicyShowLastLiteral ? window.passwordMaskDelay : 0
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
    }

    component DialogButton: Button {
        id: dialogButton
        contentItem: Text {
            text: dialogButton.text
            color: window.textColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.Fit
            opacity: dialogButton.enabled ? 1.0 : 0.3
        }
        background: Rectangle {
            implicitWidth: 100
            implicitHeight: 30
            radius: 2
            color: window.commonButtonColor
            border.color: window.commonButtonBorderColor
            opacity: dialogButton.enabled ? 1.0 : 0.3
        }
    }

    Dialog {
        id: pasword_change_dialog
        objectName: "paswordChangeDialog"
        property bool needAuthorization: false
        property string userlogin: ""
        property string passwordCharacter: "*"
        property string exceptionDetail: ""
        property string dialogLabel: ""
        readonly property bool inputValid: old_pass_field.is_not_empty && new_pass_field.is_not_empty
                                           && confirm_pass_field.is_not_empty
        readonly property bool authorizInputValid: login_field.is_not_empty && old_pass_field.is_not_empty
        readonly property bool applyEnabled: needAuthorization ? authorizInputValid : inputValid
        readonly property bool _holdsText: login_field.is_not_empty || old_pass_field.is_not_empty
                                           || new_pass_field.is_not_empty

        function clearEntries() {
            login_field.clear()
            old_pass_field.clear()
            new_pass_field.clear()
            confirm_pass_field.clear()
            exceptionDetail = ""
        }
        function apply() {
            if (!applyEnabled)
                return
            if (old_pass_field.text === new_pass_field.text) {
                exceptionDetail = qsTr("The new password is the same as the old one!")
                return
            }
            if (new_pass_field.text !== confirm_pass_field.text) {
                exceptionDetail = qsTr("Passwords do not match!")
                return
            }
            if (needAuthorization)
                window.sendLoginAndPassToServer(login_field.text, old_pass_field.text)
            else
                window.sendNewPasswordToServer(userlogin, new_pass_field.text, old_pass_field.text)
        }

        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        dim: true
        focus: true
        width: needAuthorization ? 260 : 360
        height: (needAuthorization ? 200 : 220) + (window.passwordPolicyHideLiterals ? 20 : 0)
        closePolicy: _holdsText ? Popup.CloseOnEscape : Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle {
            color: window.popupBackgroundColor
            border.width: 1
            border.color: window.popupBorderColor
            radius: 2
        }
        onOpened: (needAuthorization ? login_field : old_pass_field).forceActiveFocus()
        onClosed: {
            window.userCloseDialog()
            clearEntries()
        }

        Item {
            anchors.fill: parent
            Keys.onReturnPressed: pasword_change_dialog.apply()
            Keys.onEnterPressed: pasword_change_dialog.apply()

            ColumnLayout {
                anchors.fill: parent
                spacing: 6

                Text {
                    objectName: "literalHidingNotice"
                    visible: window.passwordPolicyHideLiterals
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Literal hiding mode is enabled!")
                    color: window.textColor
                    font.pixelSize: Style.pageLabelPixelSize
                }
                GridLayout {
                    columns: 2
                    Layout.fillWidth: true
                    columnSpacing: 8
                    rowSpacing: 4

                    Text {
                        visible: pasword_change_dialog.needAuthorization
                        text: qsTr("Login")
                        color: window.textColor
                        font.pixelSize: Style.pageLabelPixelSize
                    }
                    EntryField {
                        id: login_field
                        objectName: "loginField"
                        visible: pasword_change_dialog.needAuthorization
                        color: window.labelColor
                    }
                    Text {
                        text: pasword_change_dialog.needAuthorization ? qsTr("Password") : qsTr("Old password")
                        color: window.textColor
                        font.pixelSize: Style.pageLabelPixelSize
                    }
                    PasswordField {
                        id: old_pass_field
                        objectName: "oldPassField"
                    }
                    Text {
                        visible: !pasword_change_dialog.needAuthorization
                        text: qsTr("New password")
                        color: window.textColor
                        font.pixelSize: Style.pageLabelPixelSize
                    }
                    PasswordField {
                        id: new_pass_field
                        objectName: "newPassField"
                        visible: !pasword_change_dialog.needAuthorization
                    }
                    Text {
                        visible: !pasword_change_dialog.needAuthorization
                        text: qsTr("Confirm new password")
                        color: window.textColor
                        font.pixelSize: Style.pageLabelPixelSize
                    }
                    PasswordField {
                        id: confirm_pass_field
                        objectName: "confirmPassField"
                        visible: !pasword_change_dialog.needAuthorization
                    }
                }
                Text {
                    id: errorLine
                    objectName: "errorLine"
                    Layout.fillWidth: true
                    text: pasword_change_dialog.exceptionDetail
                    textFormat: Text.PlainText
                    color: "red"
                    font.pixelSize: 12
                    wrapMode: Text.WordWrap
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    clip: true
                    MouseArea {
                        id: errorHover
                        anchors.fill: parent
                        hoverEnabled: true
                        acceptedButtons: Qt.NoButton
                    }
                    ToolTip {
                        id: errorToolTip
                        objectName: "errorToolTip"
                        visible: errorHover.containsMouse && pasword_change_dialog.exceptionDetail !== ""
                        text: pasword_change_dialog.exceptionDetail
                        contentItem: Text {
                            text: errorToolTip.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: errorToolTip.palette.toolTipText
                        }
                    }
                }
                Item { Layout.fillHeight: true }
                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    spacing: 8
                    DialogButton {
                        objectName: "applyButton"
                        text: qsTr("Apply")
                        enabled: pasword_change_dialog.applyEnabled
                        onClicked: pasword_change_dialog.apply()
                    }
                    DialogButton {
                        objectName: "cancelButton"
                        text: qsTr("Cancel")
                        onClicked: pasword_change_dialog.close()
                    }
                }
            }
        }
    }
}
