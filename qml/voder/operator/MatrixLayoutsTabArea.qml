import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import voder.gui
import voder.gui as Common

// The layouts page of the operator tab: the list of matrix layouts, with creation, deletion and
// this console's default layout, beside the grid of the current layout. Every move of the list
// lets the grid settle its unsaved edits first; the server's notices change the list itself.
FocusScope {
    id: page
    objectName: "matrixLayoutsTabArea"

    required property bool isCurrent
    property bool onlyOperatorMode: false
    property bool forcedOperatorFullscreen: false
    readonly property string currentLayoutId: _rowValue(layouts_list.currentIndex, "id")
    readonly property string currentLayoutTitle: _rowValue(layouts_list.currentIndex, "name")
    readonly property string defaultLayoutId: page_settings.defaultLayoutId
    readonly property bool listShown: buttons_area.layoutsListExpanded && !onlyOperatorMode
    property alias layoutsList: layouts_list
    property alias buttonsArea: buttons_area
    property alias deleteDialog: delete_dialog

    // Counts the list's changes, so that the values read from its rows follow them.
    property int _revision: 0
    // The stored default waits for the layouts when there were none at first.
    property bool _defaultPending: true

    function _rowValue(row, role) {
        void _revision
        if (row < 0 || row >= layouts_list.count)
            return ""
        const value = _matrix_layouts_model.get(row)[role]
        return value === undefined || value === null ? "" : String(value)
    }
    function resolveUnsavedChangesAndThen(then_cb) { buttons_area.resolveUnsavedChangesAndThen(then_cb) }
    function changeIndex(new_index) {
        if (new_index === layouts_list.currentIndex)
            return
        buttons_area.resolveUnsavedChangesAndThen(() => { layouts_list.currentIndex = new_index })
    }
    function toggleDefault() {
        page_settings.defaultLayoutId = currentLayoutId === page_settings.defaultLayoutId ? "" : currentLayoutId
    }
    function askDelete() {
        delete_dialog.layoutId = currentLayoutId
        delete_dialog.layoutTitle = currentLayoutTitle
        delete_dialog.open()
    }
    function _applyStoredDefault() {
        if (!_defaultPending || _matrix_layouts_model.rowCount() === 0)
            return
        _defaultPending = false
        const row = page_settings.defaultLayoutId === "" ? -1 : _matrix_layouts_model.findRowById(page_settings.defaultLayoutId)
        if (row > 0)
            layouts_list.currentIndex = row
        else if (layouts_list.currentIndex < 0)
            // A hidden list (operator-only mode) makes no row current by itself.
            layouts_list.currentIndex = 0
    }

    Settings {
        id: page_settings
        category: "MatrixLayoutTabArea"
        property string defaultLayoutId: ""
    }
    Connections {
        target: _matrix_layouts_model
        function onDataChanged() { ++page._revision }
        // After the list has taken the rows and made its own row current.
        function onRowsInserted() {
            ++page._revision
            Qt.callLater(page._applyStoredDefault) // qmllint disable type
        }
        function onRowsRemoved() { ++page._revision }
        function onModelReset() {
            ++page._revision
            Qt.callLater(page._applyStoredDefault) // qmllint disable type
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 2

        ColumnLayout {
            objectName: "layoutsListColumn"
            // Wide enough for the buttons, whose Russian texts are longer.
            Layout.preferredWidth: Math.max(278, layout_buttons.implicitWidth)
            Layout.fillWidth: false
            Layout.fillHeight: true
            visible: page.listShown

            RowLayout {
                id: layout_buttons
                Layout.fillWidth: true
                Button {
                    objectName: "createLayoutButton"
                    text: qsTr("Create")
                    enabled: page.currentLayoutId !== ""
                    onClicked: page.changeIndex(-1)
                }
                Button {
                    objectName: "deleteLayoutButton"
                    text: qsTr("Delete")
                    enabled: page.currentLayoutId !== ""
                    onClicked: page.askDelete()
                }
                Button {
                    objectName: "defaultLayoutButton"
                    visible: page.currentLayoutId !== ""
                    text: page.currentLayoutId === page.defaultLayoutId ? qsTr("Unset default") : qsTr("Set default")
                    onClicked: page.toggleDefault()
                }
            }
            ListView {
                id: layouts_list
                objectName: "layoutsList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: _matrix_layouts_model
                highlightMoveDuration: 0
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    id: layout_row
                    required property int index
                    required property var model
                    objectName: "layoutRow" + index
                    width: ListView.view.width
                    highlighted: ListView.isCurrentItem
                    background: Rectangle { color: layout_row.highlighted ? Style.palette.highlight : Style.palette.base }
                    text: model.name + (model.id === page.defaultLayoutId ? " *" : "")
                    contentItem: Label {
                        text: layout_row.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: layout_row.highlighted ? Style.palette.highlightedText : Style.palette.text
                    }
                    onClicked: page.changeIndex(index)
                }
                // Whatever moved the row, the grid settles its edits once more.
                onCurrentIndexChanged: buttons_area.resolveUnsavedChangesAndThen(() => {})
                Component.onCompleted: page._applyStoredDefault()
            }
        }

        MatrixLayoutButtonsArea {
            id: buttons_area
            objectName: "matrixLayoutButtonsArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
            currentLayoutId: page.currentLayoutId
            isCurrent: page.isCurrent
            onlyOperatorMode: page.onlyOperatorMode
            forcedOperatorFullscreen: page.forcedOperatorFullscreen
        }
    }

    Common.ConfirmDialog {
        id: delete_dialog
        objectName: "deleteLayoutDialog"
        property string layoutId: ""
        property string layoutTitle: ""
        title: qsTr("Delete layout")
        message: qsTr("Please confirm deleting layout %1").arg(layoutTitle)
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: _icom_data_manager.removeMatrixLayout(layoutId)
        onClosed: {
            layoutId = ""
            layoutTitle = ""
        }
    }
}
