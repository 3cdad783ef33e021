import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import "common" as SettingsCommon

// The mail servers the intercom server sends mail through, the default one marked, and the form
// of the current one. Every change is a request through the model; rows change only with the
// server's notifications.
Item {
    id: mailArea
    objectName: "mailServerArea"
    readonly property alias modifiedByUser: mail_form.hasUnsavedChanges
    readonly property alias canApplyChanges: mail_form.inputValid
    property alias model: mail_list.model
    property int currentRow: -1
    readonly property bool currentMailServerIsNotEmpty: currentRow >= 0 && currentRow < mail_list.count
    // Bumped by every row change, so the model's answer below is asked again.
    property int rowsRevision: 0
    readonly property bool canRemoveCurrentMailServer: rowsRevision, currentMailServerIsNotEmpty
                                                       && _mail_server_model.canBeRemoved(currentRow)
    property string lastCreatedMailServerName: ""
    property string lastError: ""
    property alias form: mail_form
    property alias list: mail_list
    property alias addButton: add_button
    property alias removeButton: remove_button
    property alias applyButton: apply_button
    property alias resetButton: reset_button

    function hostDialog() { return typeof apply_unsaved_dialog !== "undefined" ? apply_unsaved_dialog : null }
    function setCurrentRow(row) {
        currentRow = row
        resetCurrentItem()
    }
    function changeIndex(new_index) {
        if (new_index === currentRow)
            return
        const dialog = hostDialog()
        if (mail_form.hasUnsavedChanges && dialog) {
            if (new_index >= 0) {
                const id = _mail_server_model.get(new_index).mailSrvId
                dialog.openAndThen(() => mailArea.setCurrentRow(_mail_server_model.findRowById(id)))
            } else {
                dialog.openAndThen(null)
            }
            return
        }
        setCurrentRow(new_index)
    }
    function resetCurrentItem() {
        mail_form.setMailServer(currentMailServerIsNotEmpty ? _mail_server_model.get(currentRow) : null)
    }
    function applyChanges() {
        lastError = ""
        const f = mail_form
        if (!currentMailServerIsNotEmpty) {
            lastCreatedMailServerName = f.mailSrvUserAssignedName !== "" ? f.mailSrvUserAssignedName : f.mailSrvAddress
            _mail_server_model.createMailServer("", f.mailSrvUserAssignedName, f.mailSrvAddress, f.mailSrvLogin,
                                                f.mailSrvPort, f.mailSrvPwd, f.mailSslTlsVersion)
            return
        }
        const id = _mail_server_model.get(currentRow).mailSrvId
        const typed = f.pwdChangeInProgress
        if (typed)
            f.completeChange()
        _mail_server_model.changeMailServer(id, f.mailSrvUserAssignedName, f.mailSrvAddress, f.mailSrvLogin,
                                            f.mailSrvPort, f.mailSrvPwd, f.mailSslTlsVersion, typed)
        if (!typed)
            return
        if (lastError !== "") {
            // Not sent (the model said why at once): the typed password stays a typed one.
            f.pwdChangeInProgress = true
        } else if (f.keptMailServer) {
            // The typed password has left; the field goes back to the stored form, so that a later
            // Apply or test message before the server's echo never sends it as if it were scrambled.
            f.mailSrvPwd = f.keptMailServer.mailSrvPwd || ""
        }
    }
    function resetChanges() { mail_form.reset() }
    function deleteCurrentItem() {
        if (currentMailServerIsNotEmpty)
            _mail_server_model.deleteMailServer(_mail_server_model.get(currentRow).mailSrvId)
    }
    // After rows moved in or out, the kept server's row, when it is still listed.
    function followKept() {
        const kept = mail_form.keptMailServer
        const row = kept ? _mail_server_model.findRowById(kept.mailSrvId) : -1
        if (row >= 0) {
            currentRow = row
            return true
        }
        return false
    }

    Connections {
        target: _mail_server_model
        function onRowsInserted(parent, first, last) {
            ++mailArea.rowsRevision
            mailArea.followKept()
            const name = mailArea.lastCreatedMailServerName
            if (name === "")
                return
            const srv = _mail_server_model.get(first)
            if (srv.mailSrvUserAssignedName !== name && srv.mailSrvAddress !== name)
                return
            mailArea.lastCreatedMailServerName = ""
            Qt.callLater(() => mailArea.setCurrentRow(first)) // qmllint disable type
        }
        function onRowsRemoved(parent, first, last) {
            ++mailArea.rowsRevision
            if (!mailArea.followKept())
                mailArea.currentRow = Math.min(mailArea.currentRow, mail_list.count - 1)
            mailArea.resetCurrentItem()
        }
        function onModelReset() {
            ++mailArea.rowsRevision
            mailArea.setCurrentRow(mail_list.count > 0 ? 0 : -1)
        }
        function onLayoutChanged() {
            if (mailArea.currentMailServerIsNotEmpty)
                mailArea.followKept()
        }
        // Only a change of the shown server reloads the form; typing survives other servers' changes.
        function onDataChanged(topLeft, bottomRight, roles) {
            ++mailArea.rowsRevision
            if (mailArea.currentRow >= topLeft.row && mailArea.currentRow <= bottomRight.row)
                mailArea.resetCurrentItem()
        }
        function onErrorOccurred(text) { mailArea.lastError = text }
    }
    Component.onCompleted: setCurrentRow(mail_list.count > 0 ? 0 : -1)

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 6
        spacing: 4
        SettingsCommon.TitleLabel {
            Layout.leftMargin: Style.settingsLeftMargin
            text: qsTr("Mail Servers")
        }
        Label {
            objectName: "mailErrorText"
            Layout.leftMargin: Style.settingsLeftMargin
            visible: mailArea.lastError !== ""
            text: mailArea.lastError
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Style.redText
        }
        ScrollFlickableHorizontal {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Flow {
                flow: Flow.TopToBottom
                spacing: Style.settingsLeftMargin / 2
                leftPadding: Style.settingsLeftMargin
                SettingsCommon.SettingsBackgroundRectangle {
                    width: Style.settingPaneMinimumWidth
                    height: list_column.implicitHeight + 2
                    color: Style.palette.base
                    ColumnLayout {
                        id: list_column
                        anchors.fill: parent
                        anchors.margins: 1
                        ListView {
                            id: mail_list
                            objectName: "mailServersList"
                            Layout.fillWidth: true
                            Layout.preferredHeight: Math.max(170, Math.min(contentHeight, 300))
                            clip: true
                            spacing: -1
                            boundsBehavior: Flickable.StopAtBounds
                            model: _mail_server_model
                            currentIndex: mailArea.currentRow
                            ScrollBar.vertical: ScrollBar {
                                id: mail_bar
                                policy: mail_list.contentHeight > mail_list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                            }
                            delegate: Rectangle {
                                id: mail_row
                                required property int index
                                required property var model
                                readonly property bool isDefault: mail_form.defaultServerGUID !== ""
                                                                  && mail_form.defaultServerGUID === model.mailSrvId
                                width: ListView.view.width - (mail_bar.visible && mail_bar.size < 1 ? mail_bar.width : 0)
                                height: 26
                                border.width: 1
                                border.color: Style.palette.window
                                color: index === mailArea.currentRow ? Style.palette.highlight : Style.palette.base
                                Label {
                                    anchors.fill: parent
                                    leftPadding: 6
                                    verticalAlignment: Text.AlignVCenter
                                    elide: Text.ElideRight
                                    textFormat: Text.PlainText
                                    color: mail_row.index === mailArea.currentRow ? Style.palette.highlightedText
                                                                                  : Style.palette.text
                                    text: (mail_row.model.mailSrvUserAssignedName !== "" ? mail_row.model.mailSrvUserAssignedName
                                                                                        : mail_row.model.mailSrvAddress)
                                          + (mail_row.isDefault ? " *" : "  ")
                                }
                                TapHandler { onTapped: mailArea.changeIndex(mail_row.index) }
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.margins: 4
                            Item { Layout.fillWidth: true }
                            Button {
                                id: add_button
                                objectName: "mailAddButton"
                                text: qsTr("Add")
                                onClicked: mailArea.changeIndex(-1)
                            }
                            Button {
                                id: remove_button
                                objectName: "mailRemoveButton"
                                text: qsTr("Remove")
                                enabled: mailArea.canRemoveCurrentMailServer
                                onClicked: mailArea.deleteCurrentItem()
                            }
                        }
                    }
                }
                SettingsCommon.SettingsBackgroundRectangle {
                    width: Math.max(Style.settingPaneMinimumWidth, form_column.implicitWidth + 20)
                    height: form_column.implicitHeight + 20
                    MouseArea {
                        anchors.fill: parent
                        onPressed: (mouse) => {
                            mail_form.forceActiveFocus()
                            mouse.accepted = false
                        }
                    }
                    ColumnLayout {
                        id: form_column
                        anchors.fill: parent
                        anchors.margins: 10
                        RowLayout {
                            Layout.fillWidth: true
                            SettingsCommon.EditTitleLabel {
                                objectName: "mailFormTitle"
                                Layout.fillWidth: true
                                text: mail_form.keptMailServer ? qsTr("Edit mail server") : qsTr("Add mail server")
                            }
                            Button {
                                id: apply_button
                                objectName: "mailApplyButton"
                                text: qsTr("Apply")
                                enabled: mail_form.hasUnsavedChanges && mail_form.inputValid
                                onClicked: mailArea.applyChanges()
                            }
                            Button {
                                id: reset_button
                                objectName: "mailResetButton"
                                text: qsTr("Reset")
                                enabled: mail_form.hasUnsavedChanges
                                onClicked: mailArea.resetChanges()
                            }
                        }
                        MailServerForm {
                            id: mail_form
                            model: _mail_server_model
                        }
                    }
                }
            }
        }
    }
}
