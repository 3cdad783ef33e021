import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import "common" as SettingsCommon

// The server's accounts and the form of the selected one. Every change is a request through the
// users model; the page learns the outcome from the model's row signals only.
ColumnLayout {
    id: usersArea
    objectName: "usersArea"
    readonly property alias modifiedByUser: user_form.hasUnsavedChanges
    readonly property alias canApplyChanges: user_form.inputValid
    readonly property var model: users_proxy_model
    readonly property int defaultColumnWidth: 100
    property var columnWidths: ({})
    readonly property var defaultWidths: {
        const R = Enums.UsersModelRole
        const widths = {}
        widths[R.UserName] = 130
        widths[R.UserRole] = 100
        widths[R.UserBloked] = 110
        widths[R.UserBlockReason] = 140
        widths[R.UserPasswordExpirationTime] = 220
        return widths
    }
    readonly property var currentIndex: users_table.selectionModel.currentIndex
    readonly property bool hasCurrentRow: currentIndex !== undefined && currentIndex !== null && currentIndex.valid
    readonly property int currentSourceRow: hasCurrentRow ? usersArea.model.mapToSourceDataModel(currentIndex).row : -1
    // Bumped by every row change, so the model's answers below are asked again.
    property int rowsRevision: 0
    readonly property bool canBeRemoved: rowsRevision, hasCurrentRow && _users_model.canBeRemoved(currentSourceRow)
    readonly property string currentUserId: {
        rowsRevision  // a server change of the row
        const value = hasCurrentRow ? usersArea.model.data(currentIndex, Enums.UsersModelRole.Id) : null
        return value === undefined || value === null ? "" : String(value)
    }
    readonly property string currentUserName: {
        rowsRevision  // a server change of the row
        const value = hasCurrentRow ? usersArea.model.data(currentIndex, Enums.UsersModelRole.UserName) : null
        return value === undefined || value === null ? "" : String(value)
    }
    property bool currentUserBloked: false
    property bool currentUserBlokedChange: false
    readonly property bool canRemoveCurrentUser: canBeRemoved && currentUserName !== _qml_bridge.loginUserName
    property string lastCreatedUserName: ""
    property alias form: user_form
    property alias table: users_table
    property alias addButton: add_button
    property alias removeButton: remove_button
    property alias unlockButton: unlock_button
    property alias applyButton: apply_button
    property alias resetButton: reset_button
    property alias deleteDialog: delete_dialog

    onCurrentUserBlokedChangeChanged: {
        if (!currentUserBlokedChange)
            return
        const value = hasCurrentRow ? usersArea.model.data(currentIndex, Enums.UsersModelRole.UserBloked) : null
        currentUserBloked = value === "blocked"
        currentUserBlokedChange = false
    }

    function applyChanges() {
        if (!hasCurrentRow) {
            _users_model.createUser(user_form.usrName, user_form.usrRole, user_form.usrPwd, user_form.usrVisibleTabs)
        } else {
            _users_model.changeUser(currentUserId, user_form.usrName, user_form.usrRole, user_form.usrPwd,
                                    user_form.usrVisibleTabs)
            user_form.keptUser = _users_model.get(currentSourceRow)
        }
        lastCreatedUserName = user_form.usrName
        user_form.pwdChangeInProgress = false
        // Sent once: a later Apply of another field must not send it again.
        user_form.usrPwd = ""
    }
    function resetChanges() { user_form.reset() }
    function resetCurrentItem() {
        if (!hasCurrentRow)
            user_form.setUser(null)
        else
            user_form.setUser(_users_model.get(currentSourceRow))
        currentUserBlokedChange = true
    }
    function deleteCurrentItem() {
        delete_dialog.userId = currentUserId
        delete_dialog.userName = currentUserName
        delete_dialog.open()
    }
    function unlockCurrentItem() { _users_model.unlockUser(currentUserId) }
    function selectRow(row) {
        const index = usersArea.model.index(row, 0)
        if (!index.valid)
            return
        users_table.selectionModel.clear()
        users_table.selectionModel.setCurrentIndex(index, ItemSelectionModel.ClearAndSelect | ItemSelectionModel.Rows)
        currentUserBlokedChange = true
    }
    function selectFirstRow() { selectRow(0) }
    function loadRow(row) {
        selectRow(row)
        resetCurrentItem()
    }
    function keepRow(row) {
        selectRow(row)
        const index = usersArea.model.index(row, 0)
        if (index.valid)
            user_form.keptUser = _users_model.get(usersArea.model.mapToSourceDataModel(index).row)
    }
    function addItem() {
        users_table.selectionModel.setCurrentIndex(usersArea.model.index(-1, -1), ItemSelectionModel.NoUpdate)
        resetCurrentItem()
    }
    function updateColumnWidths() {
        const widths = {}
        for (let column = 0; column < usersArea.model.columnCount(); ++column) {
            const role = usersArea.model.getColumnRole(column)
            if (role === -1)
                continue
            widths[role] = defaultWidths[role] !== undefined ? defaultWidths[role] : defaultColumnWidth
        }
        columnWidths = widths
        users_table.forceLayout()
    }
    function updateColumnWidthsLater() { Qt.callLater(updateColumnWidths) } // qmllint disable type

    spacing: 0

    // qmllint disable
    // The proxy is registered at run time, beyond the linter's sight.
    BaseSortFilterProxyModel {
        id: users_proxy_model
        sourceBaseItemModel: _users_model
        onColumnsInserted: usersArea.updateColumnWidthsLater()
        onColumnsRemoved: usersArea.updateColumnWidthsLater()
    }
    // qmllint enable
    Connections {
        target: _users_model
        function onRowsInserted(parent, first, last) {
            ++usersArea.rowsRevision
            if (usersArea.lastCreatedUserName === "" || _users_model.findRowByName(usersArea.lastCreatedUserName) !== first)
                return
            usersArea.lastCreatedUserName = ""
            Qt.callLater(() => { // qmllint disable type
                const index = usersArea.model.mapFromSourceDataModel(_users_model.index(first, 0))
                if (index.valid)
                    usersArea.keepRow(index.row)
            })
        }
        function onRowsRemoved(parent, first, last) {
            ++usersArea.rowsRevision
            usersArea.resetCurrentItem()
            const count = usersArea.model.count
            const row = first >= count - 1 ? count - 1 : first + 1
            if (row >= 0)
                usersArea.keepRow(row)
        }
        function onLayoutChanged() {
            if (!usersArea.hasCurrentRow || !user_form.keptUser || user_form.keptUser.id === usersArea.currentUserId)
                return
            const source = _users_model.getPersistentModelIndexById(user_form.keptUser.id)
            const index = usersArea.model.mapFromSourceDataModel(_users_model.index(source.row, 0))
            if (index.valid)
                usersArea.selectRow(index.row)
        }
        // A change of the shown account brings the fields it changed into the form; typing in the
        // other fields, and any typing during other accounts' changes, stays.
        function onDataChanged(topLeft, bottomRight, roles) {
            ++usersArea.rowsRevision
            const row = usersArea.currentSourceRow
            if (row >= topLeft.row && row <= bottomRight.row)
                user_form.follow(_users_model.get(row))
            if (usersArea.hasCurrentRow)
                usersArea.currentUserBlokedChange = true
        }
    }

    SettingsCommon.TitleLabel { text: qsTr("Users") }
    SettingsCommon.SettingsBackgroundRectangle {
        Layout.minimumWidth: Style.settingPaneMinimumWidth
        Layout.fillWidth: true
        implicitHeight: table_column.implicitHeight + 2
        color: Style.palette.base
        ColumnLayout {
            id: table_column
            anchors.fill: parent
            anchors.margins: 1
            spacing: 0
            SortTableHorizontalHeaderView {
                id: users_header
                objectName: "usersHeader"
                Layout.fillWidth: true
                syncView: users_table
                clip: true
                textPixelSize: Style.tableTextPixelSize
                columnMinimumWidth: 100
                sortEnable: false
                moveEnable: false
                resizeEnable: false
                onManualColumnWidthsChanged: usersArea.updateColumnWidthsLater()
            }
            TableView {
                id: users_table
                objectName: "usersTable"
                Layout.fillWidth: true
                Layout.preferredHeight: 180
                clip: true
                focus: true
                boundsBehavior: Flickable.StopAtBounds
                model: usersArea.model
                columnWidthProvider: (column) => {
                    const role = usersArea.model.getColumnRole(column)
                    const width = usersArea.columnWidths[role]
                    return width === undefined ? usersArea.defaultColumnWidth : width
                }
                ScrollBar.vertical: ScrollBar {
                    policy: users_table.contentHeight > users_table.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                selectionModel: ItemSelectionModel { model: usersArea.model }
                Keys.onDeletePressed: (event) => {
                    event.accepted = true
                    if (usersArea.canRemoveCurrentUser)
                        usersArea.deleteCurrentItem()
                }
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Insert) {
                        event.accepted = true
                        usersArea.addItem()
                    }
                }
                delegate: Rectangle {
                    id: user_cell
                    required property var display
                    required property int row
                    required property int column
                    readonly property bool isCurrentRow: usersArea.hasCurrentRow && usersArea.currentIndex.row === row
                    readonly property string shown: {
                        const text = display === undefined || display === null ? "" : String(display)
                        if (usersArea.model.getColumnRole(column) === Enums.UsersModelRole.UserPasswordExpirationTime)
                            return TextDates.shown(text, _qml_bridge.locale)
                        const login = _qml_bridge.loginUserName
                        return text !== "" && text === login && usersArea.model.data(usersArea.model.index(row, 0),
                                   Enums.UsersModelRole.UserName) === login ? text + " *" : text
                    }
                    implicitHeight: 30
                    border.width: 1
                    border.color: Style.pageBorderColor
                    color: !isCurrentRow ? Style.palette.light
                                         : user_form.keptUser ? Style.palette.highlight : Style.palette.disabled.highlight
                    Label {
                        anchors.fill: parent
                        leftPadding: 4
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        font.pixelSize: Style.tableTextPixelSize
                        color: user_cell.isCurrentRow && user_form.keptUser ? Style.palette.brightText : Style.palette.text
                        text: user_cell.shown
                    }
                    TapHandler {
                        onTapped: {
                            users_table.forceActiveFocus()
                            if (!user_cell.isCurrentRow)
                                usersArea.loadRow(user_cell.row)
                        }
                    }
                }
                Component.onCompleted: {
                    usersArea.updateColumnWidthsLater()
                    usersArea.loadRow(0)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 4
                Item { Layout.fillWidth: true }
                Button {
                    id: add_button
                    objectName: "usersAddButton"
                    text: qsTr("Add")
                    onClicked: usersArea.addItem()
                }
                Button {
                    id: remove_button
                    objectName: "usersRemoveButton"
                    text: qsTr("Remove")
                    enabled: usersArea.canRemoveCurrentUser
                    onClicked: usersArea.deleteCurrentItem()
                }
                Button {
                    id: unlock_button
                    objectName: "usersUnlockButton"
                    text: qsTr("Unlock")
                    enabled: usersArea.currentUserBloked
                    onClicked: usersArea.unlockCurrentItem()
                }
            }
        }
    }
    Item { implicitHeight: 10 }
    SettingsCommon.SettingsBackgroundRectangle {
        Layout.minimumWidth: Style.settingPaneMinimumWidth
        Layout.fillWidth: true
        implicitHeight: form_column.implicitHeight + 20
        ColumnLayout {
            id: form_column
            anchors.fill: parent
            anchors.margins: 10
            RowLayout {
                Layout.fillWidth: true
                SettingsCommon.EditTitleLabel {
                    objectName: "userFormTitle"
                    Layout.fillWidth: true
                    text: user_form.keptUser ? qsTr("Edit user") : qsTr("Create user")
                }
                Button {
                    id: apply_button
                    objectName: "usersApplyButton"
                    text: qsTr("Apply")
                    enabled: user_form.hasUnsavedChanges && user_form.inputValid
                    onClicked: usersArea.applyChanges()
                }
                Button {
                    id: reset_button
                    objectName: "usersResetButton"
                    text: qsTr("Reset")
                    enabled: user_form.hasUnsavedChanges
                    onClicked: usersArea.resetChanges()
                }
            }
            UserForm {
                id: user_form
                Layout.fillWidth: true
                model: _users_model
            }
        }
    }

    ConfirmDialog {
        id: delete_dialog
        objectName: "deleteUserDialog"
        property string userId: ""
        property string userName: ""
        title: qsTr("Delete user")
        message: qsTr("Please confirm deleting user %1").arg(userName)
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: {
            _users_model.deleteUser(userId)
            usersArea.loadRow(usersArea.model.count - 1)
        }
    }
}
