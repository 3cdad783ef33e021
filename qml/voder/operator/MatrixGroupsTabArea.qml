import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import voder.gui
import voder.gui as Common

// The groups page of the operator tab: the matrix groups sorted by name, and the name and colour
// of the selected one with Apply and Reset. The panel moves to another group only after the edits
// of the one shown were applied or dropped; created, changed and deleted groups show when the
// server's notice has reached the data manager.
FocusScope {
    id: page
    objectName: "matrixGroupsTabArea"

    readonly property int currentGroupIndex: groups_list.currentIndex
    property string currentGroupId: ""
    property int lastGroupIndex: -1
    property bool inGroupCreationMode: false
    readonly property var currentGroupObject: inGroupCreationMode ? _newGroupObject : _groupObject(currentGroupId)
    readonly property bool modified: !!currentGroupObject && currentGroupObject.valid === true
                                     && currentGroupObject.modified === true
    readonly property bool _objectUsable: !!currentGroupObject && currentGroupObject.valid === true
    property alias groupsList: groups_list
    property alias nameField: name_field
    property alias colorDialog: color_dialog
    property alias deleteDialog: delete_dialog
    property alias unsavedDialog: unsaved_dialog

    // The group still to be made; a new one each time creation begins.
    property var _newGroupObject: null
    // Counts the list's changes, so that the look-up by id follows a group that comes or goes.
    property int _revision: 0

    function _groupObject(id) {
        void _revision
        if (id === "")
            return null
        const object = _icom_data_manager.getObject(_matrix_group_model.getEntryPtrById(id))
        return object && object.type === Enums.EntryType.MatrixGroup ? object : null
    }
    function resolveUnsavedChangesAndThen(then_cb) {
        if (!modified) {
            then_cb()
            return
        }
        const object = currentGroupObject
        unsaved_dialog.openAndThen(() => {
            if (unsaved_dialog.result === Dialog.Accepted)
                object.applyChanges(true)
            else
                object.resetChanges()
            then_cb()
        })
    }
    function setInGroupCreationMode(in_mode) {
        if (in_mode) {
            _newGroupObject = _icom_data_manager.getEmptyMatrixGroupObject()
            inGroupCreationMode = true
            lastGroupIndex = groups_list.currentIndex
            groups_list.currentIndex = -1
        } else {
            inGroupCreationMode = false
            _newGroupObject = null
        }
    }
    function createGroup() {
        if (!inGroupCreationMode)
            return
        _matrix_group_model.createMatrixGroup(currentGroupObject)
        setInGroupCreationMode(false)
    }
    function cancelCreation() {
        const back = lastGroupIndex
        setInGroupCreationMode(false)
        groups_list.currentIndex = back
    }
    function checkSwitchToCreatedIndex() {
        const index = _matrix_group_sort_model.getSwitchToCreatedPersistentModelIndex()
        if (index.valid)
            groups_list.currentIndex = index.row
    }
    function selectRow(row) {
        setInGroupCreationMode(false)
        groups_list.currentIndex = row
    }
    function askDelete() {
        if (!_objectUsable)
            return
        delete_dialog.groupId = currentGroupObject.id
        delete_dialog.groupName = currentGroupObject.name
        delete_dialog.open()
    }
    // "#" and six lower-case hexadecimal digits.
    function colorText(c) {
        return "#" + [c.r, c.g, c.b].map(v => Math.round(v * 255).toString(16).padStart(2, "0")).join("")
    }
    function takeChosenColor() {
        if (!_objectUsable)
            return
        const text = colorText(color_dialog.selectedColor)
        if (text !== currentGroupObject.color)
            currentGroupObject.color = text
    }
    // The selection protocol: the panel follows the list once the shown group's edits are settled.
    function _followList() {
        resolveUnsavedChangesAndThen(() => {
            const item = groups_list.currentItem
            page.currentGroupId = item ? item.groupId : ""
        })
    }

    property bool _switchQueued: false
    function _switchToCreated() {
        _switchQueued = false
        checkSwitchToCreatedIndex()
    }
    Connections {
        target: _matrix_group_sort_model
        function onRowsInserted() {
            ++page._revision
            if (page._switchQueued)
                return
            page._switchQueued = true
            Qt.callLater(page._switchToCreated) // qmllint disable type
        }
        function onRowsRemoved() { ++page._revision }
        function onModelReset() { ++page._revision }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.palette.window
    }
    RowLayout {
        anchors.fill: parent
        spacing: 6

        ColumnLayout {
            objectName: "groupsListColumn"
            Layout.maximumWidth: 400
            Layout.fillHeight: true
            RowLayout {
                Button {
                    objectName: "createGroupButton"
                    text: qsTr("Create")
                    enabled: !page.inGroupCreationMode
                    onClicked: page.setInGroupCreationMode(true)
                }
                Button {
                    objectName: "deleteGroupButton"
                    text: qsTr("Delete")
                    enabled: page.currentGroupIndex > -1
                    onClicked: page.askDelete()
                }
            }
            ListView {
                id: groups_list
                objectName: "groupsList"
                Layout.preferredWidth: 400
                Layout.fillHeight: true
                clip: true
                model: _matrix_group_sort_model
                highlightMoveDuration: 0
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    id: group_row
                    required property int index
                    required property var model
                    readonly property string groupId: model.id
                    objectName: "groupRow" + index
                    width: ListView.view.width
                    highlighted: ListView.isCurrentItem
                    background: Rectangle { color: group_row.highlighted ? Style.palette.highlight : Style.palette.base }
                    contentItem: Row {
                        spacing: 6
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16
                            height: 16
                            color: group_row.model.color
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: group_row.model.name
                            textFormat: Text.PlainText
                            color: group_row.highlighted ? Style.palette.light : Style.palette.text
                        }
                    }
                    onClicked: page.selectRow(index)
                }
                onCurrentItemChanged: page._followList()
            }
        }

        ColumnLayout {
            objectName: "groupProperties"
            Layout.minimumWidth: 250
            Layout.fillHeight: true
            Layout.margins: 6
            RowLayout {
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Properties")
                    color: Style.palette.windowText
                }
                Button {
                    objectName: "applyGroupButton"
                    text: page.inGroupCreationMode ? qsTr("Create") : qsTr("Apply")
                    enabled: (page.inGroupCreationMode || page.modified) && name_field.text !== ""
                    onClicked: {
                        if (page.inGroupCreationMode)
                            page.createGroup()
                        else
                            page.currentGroupObject.applyChanges(true)
                    }
                }
                Button {
                    objectName: "resetGroupButton"
                    text: page.inGroupCreationMode ? qsTr("Cancel") : qsTr("Reset")
                    enabled: page.inGroupCreationMode || page.modified
                    onClicked: {
                        if (page.inGroupCreationMode)
                            page.cancelCreation()
                        else
                            page.currentGroupObject.resetChanges()
                    }
                }
            }
            GridLayout {
                columns: 2
                Label { text: qsTr("Name"); color: Style.palette.windowText }
                Common.ObjectTextField {
                    id: name_field
                    objectName: "groupNameField"
                    Layout.fillWidth: true
                    object: page.currentGroupObject
                    propertyName: "name"
                }
                Label { text: qsTr("Color"); color: Style.palette.windowText }
                Row {
                    spacing: 6
                    Rectangle {
                        id: color_square
                        objectName: "groupColorSquare"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        color: page.currentGroupObject && page.currentGroupObject.color !== ""
                               ? page.currentGroupObject.color : Style.palette.base
                    }
                    Button {
                        objectName: "editColorButton"
                        text: qsTr("Edit")
                        onClicked: {
                            color_dialog.selectedColor = color_square.color
                            color_dialog.open()
                        }
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
        Item { Layout.fillWidth: true }
    }

    ColorDialog {
        id: color_dialog
        objectName: "groupColorDialog"
        onAccepted: page.takeChosenColor()
    }
    Common.ConfirmDialog {
        id: delete_dialog
        objectName: "deleteGroupDialog"
        property string groupId: ""
        property string groupName: ""
        title: qsTr("Delete group")
        message: qsTr("Please confirm deleting group %1").arg(groupName)
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: _matrix_group_model.deleteMatrixGroup(groupId)
        onClosed: {
            groupId = ""
            groupName = ""
        }
    }
    Common.ApplyUnsavedDialog {
        id: unsaved_dialog
        objectName: "groupUnsavedDialog"
    }
}
