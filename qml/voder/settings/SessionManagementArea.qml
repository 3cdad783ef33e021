import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.qmlmodels
import voder.gui
import tolvane_common.gui as TolCommonUi
import "common" as SettingsCommon

// The sessions open on the server other than this console's own: polled every second while the
// page is on screen, rebuilt only when the list really changed so the selection and scroll
// position survive, and the selected session ended on request. The server decides the removal.
ColumnLayout {
    id: sessionsArea
    objectName: "sessionManagementArea"
    required property bool isCurrent
    property bool hasSelect: false
    property bool canRemoveCurrentUser: false
    property string savedSesId: ""
    readonly property var columnKeys: ["id", "name", "role", "time_of_creation", "last_activity_time"]
    readonly property var columnTitles: [qsTr("Id"), qsTr("Name"), qsTr("Role"), qsTr("Time of creation"),
        qsTr("Last activity time")]
    readonly property var columnWidths: [0, 100, 100, 199, 199]
    property alias table: sessions_table
    property alias tableModel: table_model
    property alias removeButton: remove_button
    property alias removeDialog: remove_session_dialog
    property alias pollTimer: get_server_state_timer

    function reqSessionsInfo() { _qml_bridge.requestSessionsInfo() }
    // The bridge hands the role as its wire name and the times in Qt's English text date; both are
    // shown in the interface language, so a switch renames them without a new list.
    function shownText(column, value) {
        if (value === undefined || value === null)
            return ""
        const text = String(value)
        const key = columnKeys[column]
        if (key === "role")
            return roleText(text)
        if (key === "time_of_creation" || key === "last_activity_time")
            return TextDates.shown(text, _qml_bridge.locale)
        return text
    }
    function roleText(wireName) {
        const R = TolCommonUi.Enums.UserRole
        const roles = { Abonent: R.Abonent, Operator: R.Operator, Coordinator: R.Coordinator, Voder: R.Voder }
        return roles[wireName] === undefined ? wireName : TolCommonUi.EnumConvert.translated.userRoleToStr(roles[wireName])
    }
    // The session of the row selected now: a rebuild since the last update may have moved rows.
    function selectedSessionId() {
        const row = sessions_table.currentRow
        if (!hasSelect || row < 0 || row >= table_model.rowCount)
            return ""
        const id = table_model.getRow(row).id
        return id ? String(id) : ""
    }
    function reqDeleteSession() {
        canRemoveCurrentUser = false
        const id = selectedSessionId()
        if (id !== "")
            _qml_bridge.requestDeleteSession(id)
        remove_session_dialog.close()
    }
    function removeSessionDialog() { remove_session_dialog.open() }
    function listChanged(sessions_items) {
        if (sessions_items.length !== table_model.rowCount)
            return true
        const rows = {}
        for (let i = 0; i < table_model.rowCount; ++i) {
            const row = table_model.getRow(i)
            rows[row.id] = row
        }
        return sessions_items.some(s => {
            const row = rows[s.id]
            return !row || row.name !== s.name || row.role !== s.role || row.time_of_creation !== s.time_of_creation
                   || row.last_activity_time !== s.last_activity_time
        })
    }
    function updateSessions(sessions_items) {
        if (hasSelect && sessions_table.currentRow >= 0 && table_model.rowCount > 0) {
            const id = table_model.getRow(sessions_table.currentRow).id
            savedSesId = id ? String(id) : ""
        }
        if (!listChanged(sessions_items))
            return
        table_model.clear()
        sessions_table.selectionModel.clear()
        let selectRow = -1
        for (let i = 0; i < sessions_items.length; ++i) {
            const s = sessions_items[i]
            table_model.appendRow({ id: String(s.id), name: String(s.name), role: String(s.role),
                                    time_of_creation: String(s.time_of_creation),
                                    last_activity_time: String(s.last_activity_time) })
            if (hasSelect && String(s.id) === savedSesId)
                selectRow = i
        }
        if (selectRow >= 0) {
            const index = table_model.index(selectRow, 1)
            sessions_table.selectionModel.setCurrentIndex(index, ItemSelectionModel.ClearAndSelect | ItemSelectionModel.Rows)
        }
    }

    spacing: 0
    onIsCurrentChanged: isCurrent ? get_server_state_timer.start() : get_server_state_timer.stop()
    Component.onCompleted: if (isCurrent) get_server_state_timer.start()

    Timer {
        id: get_server_state_timer
        interval: 1000
        repeat: true
        triggeredOnStart: true
        onTriggered: sessionsArea.reqSessionsInfo()
    }
    Connections {
        target: _qml_bridge
        ignoreUnknownSignals: true
        function onSessionsInfoChanged(sessions) { sessionsArea.updateSessions(sessions) }
    }

    SettingsCommon.TitleLabel { text: qsTr("Sessions management") }
    SettingsCommon.SettingsBackgroundRectangle {
        Layout.minimumWidth: Style.settingPaneMinimumWidth
        Layout.preferredWidth: 600
        implicitHeight: pane_column.implicitHeight + 2
        color: Style.palette.base
        ColumnLayout {
            id: pane_column
            anchors.fill: parent
            anchors.margins: 1
            spacing: 0
            Row {
                objectName: "sessionsHeader"
                Layout.fillWidth: true
                clip: true
                Repeater {
                    model: sessionsArea.columnTitles.length
                    HeaderDelegate {
                        required property int index
                        width: sessionsArea.columnWidths[index]
                        visible: width > 0
                        text: sessionsArea.columnTitles[index]
                        textPixelSize: Style.tableTextPixelSize
                    }
                }
            }
            TableView {
                id: sessions_table
                objectName: "sessionsTable"
                Layout.fillWidth: true
                Layout.preferredHeight: 180
                clip: true
                focus: true
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: true
                pointerNavigationEnabled: true
                selectionBehavior: TableView.SelectRows
                columnWidthProvider: (column) => sessionsArea.columnWidths[column]
                ScrollBar.vertical: ScrollBar {
                    policy: sessions_table.contentHeight > sessions_table.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                selectionModel: ItemSelectionModel {
                    model: table_model
                    onCurrentChanged: {
                        sessionsArea.hasSelect = true
                        sessionsArea.canRemoveCurrentUser = true
                    }
                }
                model: TableModel {
                    id: table_model
                    TableModelColumn { display: "id" }
                    TableModelColumn { display: "name" }
                    TableModelColumn { display: "role" }
                    TableModelColumn { display: "time_of_creation" }
                    TableModelColumn { display: "last_activity_time" }
                }
                delegate: Rectangle {
                    id: cell
                    required property var display
                    required property int row
                    required property int column
                    readonly property bool isCurrentRow: sessions_table.currentRow === row
                    implicitHeight: 30
                    border.width: 0.5
                    border.color: Style.pageBorderColor
                    color: isCurrentRow ? Style.palette.highlight : Style.palette.light
                    Label {
                        objectName: "sessionCellText"
                        anchors.fill: parent
                        leftPadding: 4
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        font.pixelSize: Style.tableTextPixelSize
                        color: cell.isCurrentRow ? Style.palette.base : Style.palette.shadow
                        text: sessionsArea.shownText(cell.column, cell.display)
                    }
                    TapHandler {
                        onTapped: sessions_table.selectionModel.setCurrentIndex(table_model.index(cell.row, 1),
                                                                                 ItemSelectionModel.ClearAndSelect
                                                                                 | ItemSelectionModel.Rows)
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 4
                Item { Layout.fillWidth: true }
                Button {
                    id: remove_button
                    objectName: "sessionsRemoveButton"
                    text: qsTr("Remove")
                    enabled: sessionsArea.canRemoveCurrentUser
                    onClicked: sessionsArea.removeSessionDialog()
                }
            }
        }
    }
    Item { Layout.fillHeight: true }

    ConfirmDialog {
        id: remove_session_dialog
        objectName: "removeSessionDialog"
        width: 300
        height: 125
        message: qsTr("Remove session?")
        standardButtons: Dialog.Ok | Dialog.Cancel
        onOpened: {
            const cancel = standardButton(Dialog.Cancel)
            if (cancel)
                cancel.forceActiveFocus()
        }
        onAccepted: Qt.callLater(sessionsArea.reqDeleteSession) // qmllint disable type
    }
}
