import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// The form of one mail server. The stored password is the scrambled form the model keeps: it is
// shown masked and goes back unchanged unless a new one is typed, which the model scrambles.
GridLayout {
    id: mailForm
    objectName: "mailServerForm"
    required property var model
    property var keptMailServer: null
    property string mailSrvId: ""
    property alias mailSrvUserAssignedName: name_field.text
    property alias mailSrvAddress: address_field.text
    readonly property int mailSrvPort: {
        const value = parseInt(port_field.text, 10)
        return isNaN(value) ? 0 : value
    }
    property alias mailSrvLogin: login_field.text
    property alias mailSrvPwd: pwd_field.text
    readonly property string mailSslTlsVersion: tls_box.currentText
    readonly property bool isEmpty: address_field.text === "" && name_field.text === "" && login_field.text === ""
                                    && pwd_field.text === ""
    readonly property bool nameValid: name_field.text === ""
                                      || (!!keptMailServer && name_field.text === keptMailServer.mailSrvUserAssignedName)
                                      || model.findRowByName(name_field.text) === -1
    readonly property bool addressValid: address_field.text !== ""
    readonly property bool portValid: port_field.text !== "" && mailSrvPort <= 65535
    readonly property bool loginValid: login_field.text !== ""
    readonly property bool pwdValid: pwd_field.text !== ""
    readonly property bool inputValid: addressValid && loginValid && nameValid && pwdValid && portValid
    property bool pwdChangeInProgress: false
    readonly property bool hasUnsavedChanges: {
        const kept = keptMailServer
        if (!kept)
            return !isEmpty
        return name_field.text !== kept.mailSrvUserAssignedName || address_field.text !== kept.mailSrvAddress
               || login_field.text !== kept.mailSrvLogin || mailSrvPort !== kept.mailSrvPort
               || tls_box.currentText !== kept.mailSslTlsVersion || pwdChangeInProgress
    }
    property string defaultServerGUID: ""
    readonly property bool hasDefault: defaultServerGUID !== ""
    readonly property var tlsVersions: ["TLS_v12_client", "SSL_v2_client", "SSL_v23_client", "SSL_v3_client",
        "TLS_v1_client", "TLS_v11_client", "TLS_v13_client", "Generic_TLS_client"]
    property alias nameField: name_field
    property alias addressField: address_field
    property alias portField: port_field
    property alias loginField: login_field
    property alias passwordField: pwd_field
    property alias tlsBox: tls_box
    property alias defaultButton: default_button
    property alias testButton: test_button

    function clear() {
        mailSrvId = ""
        name_field.text = ""
        address_field.text = ""
        port_field.text = ""
        login_field.text = ""
        pwd_field.text = ""
        tls_box.currentIndex = 0
        pwdChangeInProgress = false
    }
    function copyFromMailServer(mail_srv) {
        mailSrvId = mail_srv.mailSrvId !== undefined ? mail_srv.mailSrvId : ""
        name_field.text = mail_srv.mailSrvUserAssignedName || ""
        address_field.text = mail_srv.mailSrvAddress || ""
        port_field.text = mail_srv.mailSrvPort !== undefined ? String(mail_srv.mailSrvPort) : ""
        login_field.text = mail_srv.mailSrvLogin || ""
        pwd_field.text = mail_srv.mailSrvPwd || ""
        tls_box.currentIndex = Math.max(0, tlsVersions.indexOf(mail_srv.mailSslTlsVersion))
        pwdChangeInProgress = false
    }
    function reset() {
        if (!keptMailServer)
            clear()
        else
            copyFromMailServer(keptMailServer)
    }
    function setMailServer(mail_srv) {
        keptMailServer = mail_srv
        reset()
    }
    function completeChange() { pwdChangeInProgress = false }
    function getDefaultServerGUID() {
        defaultServerGUID = model.getDefaultMailServerGUID()
        return defaultServerGUID
    }
    function setAsDefaultServer(guid) { model.setDefault(guid) }
    // A server not saved yet has no stored password: whatever the field holds was typed.
    function sendTestMail(srv_id, address, login, port, pwd, ssl_tls) {
        model.sendTestMail(srv_id, address, login, port, pwd, ssl_tls, pwdChangeInProgress || !keptMailServer)
    }

    columns: 2
    rowSpacing: 10
    columnSpacing: 7
    // The page may have filled the form from a server already.
    Component.onCompleted: {
        getDefaultServerGUID()
        if (!keptMailServer)
            clear()
    }
    Connections {
        target: mailForm.model
        function onDefaultChanged(default_guid) { mailForm.defaultServerGUID = default_guid }
    }

    ColumnLayout {
        SettingsLabel { text: qsTr("User assigned name") }
        TolTextField {
            id: name_field
            objectName: "mailNameField"
            Layout.preferredWidth: 199
            selectByMouse: true
            validator: RegularExpressionValidator { regularExpression: /^[а-яА-ЯёЁa-zA-Z0-9\._\-]+$/ }
        }
    }
    Item { implicitWidth: 1 }
    ColumnLayout {
        SettingsLabel { text: qsTr("Domain name or IP address") }
        TolTextField {
            id: address_field
            objectName: "mailAddressField"
            Layout.preferredWidth: 199
            selectByMouse: true
            validator: RegularExpressionValidator {
                regularExpression: /(^([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+)+$)|^([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+)+@(([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+)+)$|(^([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+)+@((^(((25[0-5])|(2[0-4]\d)|(1\d\d)|([1-9]\d)|(\d))(\.((25[0-5])|(2[0-4]\d)|(1\d\d)|([1-9]\d)|(\d))){3}))))$/
            }
        }
    }
    ColumnLayout {
        SettingsLabel { text: qsTr("Port") }
        TolTextField {
            id: port_field
            objectName: "mailPortField"
            Layout.preferredWidth: 100
            selectByMouse: true
            validator: RegularExpressionValidator { regularExpression: /^[0-9]{5}$/ }
        }
    }
    ColumnLayout {
        SettingsLabel { text: qsTr("Login") }
        TolTextField {
            id: login_field
            objectName: "mailLoginField"
            Layout.preferredWidth: 199
            selectByMouse: true
            validator: RegularExpressionValidator {
                regularExpression: /(^([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+)$)|^([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+)@(([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+))$|(^([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+)@((^(((25[0-5])|(2[0-4]\d)|(1\d\d)|([1-9]\d)|(\d))(\.((25[0-5])|(2[0-4]\d)|(1\d\d)|([1-9]\d)|(\d))){3}))))$/
            }
        }
    }
    ColumnLayout {
        SettingsLabel { text: qsTr("Password") }
        TextField {
            id: pwd_field
            objectName: "mailPasswordField"
            Layout.preferredWidth: 199
            echoMode: TextInput.Password
            passwordCharacter: "*"
            passwordMaskDelay: typeof appWindow !== "undefined" && appWindow ? appWindow.passwordMaskDelay : 0
            onActiveFocusChanged: {
                if (activeFocus && !mailForm.pwdChangeInProgress) {
                    text = ""
                    mailForm.pwdChangeInProgress = true
                }
            }
        }
    }
    ColumnLayout {
        SettingsLabel { text: qsTr("Version of SSL/TLS") }
        ComboBox {
            id: tls_box
            objectName: "mailTlsBox"
            Layout.preferredWidth: 199
            model: mailForm.tlsVersions
        }
    }
    Item { implicitWidth: 1 }
    Button {
        id: default_button
        objectName: "mailDefaultButton"
        text: qsTr("Use as default")
        enabled: !mailForm.hasDefault || (mailForm.mailSrvId !== "" && mailForm.mailSrvId !== mailForm.defaultServerGUID)
        onClicked: mailForm.setAsDefaultServer(mailForm.mailSrvId)
    }
    Button {
        id: test_button
        objectName: "mailTestButton"
        text: qsTr("Send test message")
        enabled: mailForm.inputValid
        onClicked: mailForm.sendTestMail(mailForm.mailSrvId, mailForm.mailSrvAddress, mailForm.mailSrvLogin,
                                         mailForm.mailSrvPort, mailForm.mailSrvPwd, mailForm.mailSslTlsVersion)
    }
}
