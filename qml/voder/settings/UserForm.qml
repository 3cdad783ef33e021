import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The form of one account: name, password (entered only on request for a stored account, as
// typed, never shown in clear), role and a coordinator's visible tabs. Kept is the account shown;
// null while a new one is entered.
ColumnLayout {
    id: userForm
    objectName: "userForm"
    required property var model
    property var keptUser: null
    property alias usrName: name_field.text
    property alias usrPwd: pwd_field.text
    readonly property int usrRole: role_box.currentValue === undefined ? 0 : role_box.currentValue
    property var usrVisibleTabs: null
    readonly property bool usrVisibleTabsVisible: !!usrVisibleTabs && Object.keys(usrVisibleTabs).length > 0
    readonly property bool isEmpty: name_field.text === ""
    property bool pwdChangeInProgress: false
    readonly property bool nameValid: name_field.text !== ""
                                      && ((!!keptUser && name_field.text === keptUser.usrName)
                                          || model.findRowByName(name_field.text) === -1)
    readonly property bool pwdValid: pwd_field.text !== ""
    readonly property bool inputValid: nameValid && (!pwdChangeInProgress || pwdValid)
    property bool unsavedVisibleTabs: false
    readonly property bool hasUnsavedChanges: !keptUser ? !isEmpty
                                              : name_field.text !== keptUser.usrName
                                                || role_box.currentIndex !== roleIndexOf(keptUser.usrRole)
                                                || pwdChangeInProgress || unsavedVisibleTabs
    readonly property string password_character: "*"
    readonly property var roles: TolCommonUi.EnumConvert.translated.getAllUserRoles()
    readonly property var tabTable: [
        [
            { title: qsTr("Connections"), key: "Connections", level: 0 },
            { title: qsTr("Abonents"), key: "ConnectionsAbonents", level: 1 },
            { title: qsTr("Groups"), key: "ConnectionsGroups", level: 1 },
            { title: qsTr("Autogroups"), key: "ConnectionsAutoGroups", level: 1 },
            { title: qsTr("Selector groups"), key: "ConnectionsSelector", level: 1 },
            { title: qsTr("Selector devices"), key: "ConnectionsSelectorDevices", level: 1 },
            { title: qsTr("Free assignment"), key: "ConnectionsFreeAssigment", level: 1 },
            { title: qsTr("Properties"), key: "ConnectionsProperties", level: 1 },
            { title: qsTr("Devices"), key: "Devices", level: 0 },
            { title: qsTr("Properties"), key: "DevicesProperties", level: 1 },
            { title: qsTr("I/O Layout"), key: "DevicesIoLayout", level: 1 },
            { title: qsTr("Trunks"), key: "Trunks", level: 0 },
            { title: qsTr("Automation"), key: "Automation", level: 0 },
            { title: qsTr("GPIO"), key: "AutomationGpio", level: 1 },
            { title: qsTr("State machines"), key: "AutomationStateMachines", level: 1 },
            { title: qsTr("Logging"), key: "Logging", level: 0 },
            { title: qsTr("Statistics"), key: "LoggingStatistics", level: 1 },
            { title: qsTr("Actions"), key: "LoggingActions", level: 1 },
            { title: qsTr("Audit"), key: "LoggingAudit", level: 1 }
        ], [
            { title: qsTr("Audio processing"), key: "AudioProcessing", level: 0 },
            { title: qsTr("Operator"), key: "Operator", level: 0 },
            { title: qsTr("Layouts"), key: "OperatorLayouts", level: 1 },
            { title: qsTr("Groups"), key: "OperatorGroups", level: 1 },
            { title: qsTr("Servers"), key: "Servers", level: 0 },
            { title: qsTr("Servers state"), key: "SettingsServersState", level: 1 },
            { title: qsTr("Servers statistics"), key: "SettingsServersStatistics", level: 1 },
            { title: qsTr("Settings"), key: "Settings", level: 0 },
            { title: qsTr("General"), key: "SettingsGeneral", level: 1 },
            { title: qsTr("Administration"), key: "SettingsUsers", level: 1 },
            { title: qsTr("Complex parameters"), key: "SettingsServerConfig", level: 1 },
            { title: qsTr("Connection profiles"), key: "SettingsServers", level: 1 },
            { title: qsTr("Mail servers"), key: "SettingsMailServers", level: 1 },
            { title: qsTr("Table columns"), key: "SettingsTableColumns", level: 1 },
            { title: qsTr("Shortcuts"), key: "SettingsShortcuts", level: 1 },
            { title: qsTr("Custom attributes"), key: "SettingsCustomAttributes", level: 1 }
        ]
    ]
    property alias nameField: name_field
    property alias passwordField: pwd_field
    property alias changePasswordButton: change_pwd_button
    property alias roleBox: role_box
    property alias nameLabel: name_label
    property alias passwordLabel: pwd_label

    function roleIndexOf(text) {
        for (let i = 0; i < roles.length; ++i)
            if (roles[i].string === text)
                return i
        return -1
    }
    function copyTabs(tabs) { return tabs ? Object.assign({}, tabs) : null }
    function tabsFor(index) { return copyTabs(model.getAllUserVisibleTabs(index)) }
    // A parent's box: the nearest level-0 row above the key in its column.
    function parentChecked(column, row) {
        for (let i = row; i >= 0; --i)
            if (tabTable[column][i].level === 0)
                return !!usrVisibleTabs && usrVisibleTabs[tabTable[column][i].key] === true
        return true
    }
    function toggleTab(key, state) {
        if (!usrVisibleTabs || usrVisibleTabs[key] === state)
            return
        const edited = copyTabs(usrVisibleTabs)
        edited[key] = state
        usrVisibleTabs = edited
        if (keptUser && keptUser.usrVisibleTabs) {
            const kept = keptUser.usrVisibleTabs
            unsavedVisibleTabs = Object.keys(kept).some(k => kept[k] !== edited[k])
        }
    }
    function clear() {
        name_field.text = ""
        pwd_field.text = ""
        role_box.currentIndex = 0
        pwdChangeInProgress = false
        usrVisibleTabs = null
        usrVisibleTabs = tabsFor(0)
        unsavedVisibleTabs = false
    }
    function copyFromUser(usr) {
        if (!usr)
            return
        if (usr.usrName !== undefined)
            name_field.text = usr.usrName
        pwd_field.text = ""
        role_box.currentIndex = Math.max(0, roleIndexOf(usr.usrRole))
        pwdChangeInProgress = false
        usrVisibleTabs = copyTabs(usr.usrVisibleTabs)
        unsavedVisibleTabs = false
    }
    function reset() {
        if (!keptUser) {
            clear()
            pwdChangeInProgress = true
        } else {
            copyFromUser(keptUser)
        }
    }
    function setUser(usr) {
        keptUser = usr
        reset()
    }
    // The server changed the kept account: each field the change altered takes the server's
    // value, every other field keeps what was typed, so another field's unsaved edit survives.
    function follow(usr) {
        const old = keptUser
        if (!old || !usr) {
            setUser(usr)
            return
        }
        keptUser = usr
        if (usr.usrName !== old.usrName)
            name_field.text = usr.usrName
        if (usr.usrRole !== old.usrRole) {
            role_box.currentIndex = Math.max(0, roleIndexOf(usr.usrRole))
            usrVisibleTabs = copyTabs(usr.usrVisibleTabs)
        } else if (usrVisibleTabs) {
            const before = old.usrVisibleTabs || {}
            const after = usr.usrVisibleTabs || {}
            const shown = copyTabs(usrVisibleTabs)
            for (const key of new Set(Object.keys(before).concat(Object.keys(after))))
                if (before[key] !== after[key])
                    shown[key] = after[key]
            usrVisibleTabs = shown
        }
        const kept = usr.usrVisibleTabs
        unsavedVisibleTabs = !!kept && !!usrVisibleTabs && Object.keys(kept).some(k => kept[k] !== usrVisibleTabs[k])
    }

    spacing: 10
    GridLayout {
        Layout.fillWidth: true
        columns: 2
        rowSpacing: 10
        columnSpacing: 4
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            SettingsLabel {
                id: name_label
                objectName: "userNameLabel"
                text: qsTr("Name")
                state: userForm.nameValid ? "" : "invalid"
            }
            TolTextField {
                id: name_field
                objectName: "userNameField"
                Layout.fillWidth: true
                selectByMouse: true
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            SettingsLabel {
                id: pwd_label
                objectName: "userPasswordLabel"
                text: qsTr("Password")
                state: userForm.pwdChangeInProgress && !userForm.pwdValid ? "invalid" : ""
            }
            TextField {
                id: pwd_field
                objectName: "userPasswordField"
                Layout.fillWidth: true
                visible: userForm.pwdChangeInProgress
                echoMode: appWindow.passwordPolicyHideLiterals ? TextInput.NoEcho : TextInput.Password
                passwordCharacter: userForm.password_character
                passwordMaskDelay: appWindow.passwordPolicyShowLastLiteral ? appWindow.passwordMaskDelay : 0
            }
            Button {
                id: change_pwd_button
                objectName: "userChangePasswordButton"
                visible: !userForm.pwdChangeInProgress
                text: qsTr("Change...")
                onClicked: {
                    pwd_field.text = ""
                    userForm.pwdChangeInProgress = true
                    pwd_field.forceActiveFocus()
                }
            }
            Label {
                objectName: "literalHidingLabel"
                visible: userForm.pwdChangeInProgress && appWindow.passwordPolicyHideLiterals
                text: qsTr("Literal hiding mode is enabled!")
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            Label { text: qsTr("Role") }
            TolVoderComboBox {
                id: role_box
                objectName: "userRoleBox"
                Layout.fillWidth: true
                model: userForm.roles
                onCurrentIndexChanged: userForm.usrVisibleTabs = userForm.tabsFor(currentIndex)
            }
        }
    }
    ColumnLayout {
        objectName: "visibleTabsSection"
        visible: userForm.usrVisibleTabsVisible
        Layout.fillWidth: true
        Label {
            text: qsTr("Visible tabs")
            font.pixelSize: Style.pageTitlePixelSize
            color: Style.palette.windowText
        }
        RowLayout {
            Layout.fillWidth: true
            Repeater {
                model: 2
                ColumnLayout {
                    id: tab_column
                    required property int index
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    spacing: 3
                    Repeater {
                        model: userForm.tabTable[tab_column.index]
                        TabInfoRow {
                            required property var modelData
                            required property int index
                            title: modelData.title
                            key: modelData.key
                            level: modelData.level
                            tabs: userForm.usrVisibleTabs
                            parentChecked: userForm.parentChecked(tab_column.index, index)
                            onToggled: (key, state) => userForm.toggleTab(key, state)
                        }
                    }
                }
            }
        }
    }
}
