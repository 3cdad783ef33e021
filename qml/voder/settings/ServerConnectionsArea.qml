import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import "common" as SettingsCommon
import tolvane_common.gui as TolCommonUi

// The stored connection profiles and the form of one. The current profile cannot be removed
// during a session, and a controller-mode profile is shown only to an administrator logged in
// with it; these rules only shape the screen.
Item {
    id: connArea
    objectName: "serverConnectionsArea"
    readonly property bool modifiedByUser: conn_form.hasUnsavedChanges
    readonly property bool canApplyChanges: conn_form.canApplyChanges
    property int currentRow: -1
    readonly property var storedConnection: conn_form.storedConnection
    readonly property bool hideCurrentConnectionProperties: !!storedConnection && storedConnection.controllerModeEnabled === true
                                                            && (!_qml_bridge.dataLoaded
                                                                || storedConnection.id !== _qml_bridge.serverConnectionId
                                                                || _qml_bridge.currentUserRole !== TolCommonUi.Enums.UserRole.Voder)
    readonly property bool canChangeCurrentConnection: currentRow >= 0
                                                       && (!_qml_bridge.dataLoaded
                                                           || !storedConnection
                                                           || storedConnection.id !== _qml_bridge.serverConnectionId)
    property alias form: conn_form
    property alias list: conn_list
    property alias addButton: add_button
    property alias removeButton: remove_button
    property alias copyButton: copy_button
    property alias applyButton: apply_button
    property alias resetButton: reset_button
    property alias protectionText: protection_text
    property alias formTitle: form_title

    function hostDialog() { return typeof apply_unsaved_dialog !== "undefined" ? apply_unsaved_dialog : null }
    function selectRow(row) {
        currentRow = row
        resetCurrentItem()
    }
    function changeIndex(row) {
        if (row === currentRow)
            return
        const dialog = hostDialog()
        if (conn_form.hasUnsavedChanges && dialog) {
            if (row >= 0) {
                const id = _server_conn_model.get(row).id
                dialog.openAndThen(() => connArea.selectRow(_server_conn_model.findRowById(id)))
            } else {
                dialog.openAndThen(null)
            }
            return
        }
        selectRow(row)
    }
    function resetCurrentItem() {
        if (currentRow < 0)
            conn_form.clear()
        else
            conn_form.setConnection(_server_conn_model.get(currentRow))
    }
    function applyChanges() {
        if (!conn_form.ipAddressesValidate())
            return
        if (!conn_form.storedConnection) {
            const id = _server_conn_model.append(conn_form.connectionEdit)
            conn_form.clear()
            selectRow(_server_conn_model.findRowById(id))
        } else {
            _server_conn_model.set(currentRow, conn_form.connectionEdit)
            // A re-sort has moved the row when the title changed; the stored id finds it.
            const row = _server_conn_model.findRowById(conn_form.storedConnection.id)
            currentRow = row
            conn_form.storedConnection = _server_conn_model.get(row)
        }
    }
    function resetChanges() { conn_form.reset() }
    function removeCurrent() {
        const row = currentRow
        _server_conn_model.remove(row)
        const count = _server_conn_model.rowCount()
        selectRow(Math.min(row, count - 1))
    }
    function copyCurrent() {
        const source = conn_form.storedConnection
        currentRow = -1
        conn_form.clear()
        conn_form.copyFromConnection(source)
    }

    Connections {
        target: _server_conn_model
        function onLayoutChanged() {
            const stored = conn_form.storedConnection
            if (connArea.currentRow < 0 || !stored)
                return
            if (_server_conn_model.get(connArea.currentRow).id !== stored.id)
                connArea.currentRow = _server_conn_model.findRowById(stored.id)
        }
    }
    Component.onCompleted: selectRow(_server_conn_model.findRowById(_qml_bridge.serverConnectionId))

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 6
        spacing: 4
        SettingsCommon.TitleLabel {
            Layout.leftMargin: Style.settingsLeftMargin
            text: qsTr("Connection profiles")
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
                            id: conn_list
                            objectName: "connectionsList"
                            Layout.fillWidth: true
                            Layout.preferredHeight: Math.max(170, Math.min(contentHeight, 300))
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            model: _server_conn_model
                            currentIndex: connArea.currentRow
                            ScrollBar.vertical: ScrollBar {
                                policy: conn_list.contentHeight > conn_list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                            }
                            delegate: Rectangle {
                                id: conn_row
                                required property int index
                                required property var model
                                width: ListView.view.width
                                height: 26
                                color: index === connArea.currentRow ? Style.palette.highlight : Style.palette.base
                                Label {
                                    anchors.fill: parent
                                    leftPadding: 6
                                    verticalAlignment: Text.AlignVCenter
                                    elide: Text.ElideRight
                                    textFormat: Text.PlainText
                                    color: conn_row.index === connArea.currentRow ? Style.palette.highlightedText
                                                                                  : Style.palette.text
                                    text: conn_row.model.serverTitle + (conn_row.model.id === _qml_bridge.serverConnectionId ? " *" : "")
                                }
                                TapHandler { onTapped: connArea.changeIndex(conn_row.index) }
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.margins: 4
                            Item { Layout.fillWidth: true }
                            Button {
                                id: add_button
                                objectName: "connAddButton"
                                text: qsTr("Add")
                                enabled: !!conn_form.storedConnection
                                onClicked: connArea.changeIndex(-1)
                            }
                            Button {
                                id: remove_button
                                objectName: "connRemoveButton"
                                text: qsTr("Remove")
                                enabled: connArea.canChangeCurrentConnection
                                onClicked: connArea.removeCurrent()
                            }
                            Button {
                                id: copy_button
                                objectName: "connCopyButton"
                                text: qsTr("Copy")
                                enabled: !!conn_form.storedConnection && !conn_form.hasUnsavedChanges
                                         && !connArea.hideCurrentConnectionProperties
                                onClicked: connArea.copyCurrent()
                            }
                        }
                    }
                }
                Label {
                    id: protection_text
                    objectName: "connProtectionText"
                    visible: connArea.hideCurrentConnectionProperties
                    width: Style.settingPaneMinimumWidth
                    wrapMode: Text.WordWrap
                    text: qsTr("This connection can only be changed by an authorized administrator")
                }
                SettingsCommon.SettingsBackgroundRectangle {
                    visible: !connArea.hideCurrentConnectionProperties
                    width: Math.max(Style.settingPaneMinimumWidth, form_column.implicitWidth + 20)
                    height: form_column.implicitHeight + 20
                    ColumnLayout {
                        id: form_column
                        anchors.fill: parent
                        anchors.margins: 10
                        RowLayout {
                            Layout.fillWidth: true
                            SettingsCommon.EditTitleLabel {
                                id: form_title
                                objectName: "connFormTitle"
                                Layout.fillWidth: true
                                text: conn_form.storedConnection ? qsTr("Edit connection") : qsTr("Create connection")
                            }
                            Button {
                                id: apply_button
                                objectName: "connApplyButton"
                                text: qsTr("Apply")
                                enabled: conn_form.hasUnsavedChanges
                                onClicked: connArea.applyChanges()
                            }
                            Button {
                                id: reset_button
                                objectName: "connResetButton"
                                text: qsTr("Reset")
                                enabled: conn_form.hasUnsavedChanges
                                onClicked: connArea.resetChanges()
                            }
                        }
                        ServerConnectionForm { id: conn_form }
                    }
                }
            }
        }
    }
}
