import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import voder.gui as Common

// The interchannel echo canceller page: the items with Add, Activate/Deactivate and Remove on the
// left, the current item's form with Apply/Create and Reset/Cancel on the right. Every edit goes
// to the model, which sends the whole list; the table changes only when the server's list comes
// back, and the model then names the row to select.
Item {
    id: page
    objectName: "echoCancellerPage"
    property bool inCreateMode: false
    property int lastSelectedRow: -1
    readonly property var model: _interchannel_echo_canceller_config_model
    readonly property bool rowIsCurrent: table.currentTableRow >= 0
    readonly property bool canApply: (form.hasUnsavedChanges || inCreateMode) && form.abonentIdsValid
    readonly property bool canReset: form.hasUnsavedChanges || inCreateMode
    property alias table: table
    property alias form: form
    property alias addButton: add_button
    property alias activateButton: activate_button
    property alias removeButton: remove_button
    property alias applyButton: apply_button
    property alias resetButton: reset_button
    property alias removeDialog: remove_dialog

    function setInCreateMode(on) {
        if (!on) {
            inCreateMode = false
            return
        }
        inCreateMode = true
        lastSelectedRow = table.currentTableRow
        table.selectRow(-1)
    }
    function apply() {
        if (inCreateMode) {
            setInCreateMode(false)
            model.set(-1, form.abonentId, form.abonentIn, form.refAbonentId, form.refAbonentIn, form.echoDelayMs,
                      form.echoCancellerEnabled)
            return
        }
        model.set(table.currentTableRow, form.abonentId, form.abonentIn, form.refAbonentId, form.refAbonentIn,
                  form.echoDelayMs, form.echoCancellerEnabled)
    }
    function resetOrCancel() {
        if (inCreateMode) {
            setInCreateMode(false)
            table.selectRow(lastSelectedRow)
            return
        }
        form.reset()
    }
    function toggleActivation() {
        const item = table.echoCancellerItem
        if (!item)
            return
        model.activateEchoCanceller(table.currentTableRow, !(item.enabled === true))
    }
    // The same item: both abonents and both directions (delay and flag may have changed elsewhere).
    function sameItem(a, b) {
        return !!a && !!b && String(a.abonentId) === String(b.abonentId) && a.abonentIn === b.abonentIn
               && String(a.refAbonentId) === String(b.refAbonentId) && a.refAbonentIn === b.refAbonentIn
    }
    // Where the item named in the dialog sits now: its old row if it is still there, else the
    // first row holding it, else -1 (it went away). A reload may have moved the rows meanwhile.
    function rowOfItem(item, hint) {
        if (!item || !model)
            return -1
        const count = model.rowCount()
        if (hint >= 0 && hint < count && sameItem(model.get(hint), item))
            return hint
        for (let row = 0; row < count; ++row) {
            if (sameItem(model.get(row), item))
                return row
        }
        return -1
    }
    function confirmRemove() {
        const row = rowOfItem(remove_dialog.echoItem, remove_dialog.row)
        if (row >= 0)
            model.remove(row)
    }

    SplitView {
        id: split_view
        anchors.fill: parent
        orientation: Qt.Horizontal

        ColumnLayout {
            SplitView.minimumWidth: 460
            SplitView.preferredWidth: page.width - 300
            spacing: 4
            RowLayout {
                Layout.alignment: Qt.AlignLeft
                Button {
                    id: add_button
                    objectName: "addButton"
                    text: qsTr("Add")
                    enabled: !page.inCreateMode
                    onClicked: page.setInCreateMode(true)
                }
                Button {
                    id: activate_button
                    objectName: "activateButton"
                    text: table.echoCancellerItem && table.echoCancellerItem.enabled === true ? qsTr("Deactivate")
                                                                                              : qsTr("Activate")
                    enabled: page.rowIsCurrent
                    onClicked: page.toggleActivation()
                }
                Button {
                    id: remove_button
                    objectName: "removeButton"
                    text: qsTr("Remove")
                    enabled: page.rowIsCurrent
                    onClicked: {
                        remove_dialog.row = table.currentTableRow
                        remove_dialog.echoItem = table.echoCancellerItem
                        remove_dialog.open()
                    }
                }
            }
            InterchannelEchoCancellerTableView {
                id: table
                Layout.fillWidth: true
                Layout.fillHeight: true
                onCellClicked: page.setInCreateMode(false)
            }
        }

        ColumnLayout {
            SplitView.minimumWidth: 300
            SplitView.preferredWidth: 300
            SplitView.fillWidth: true
            spacing: 4
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Label {
                    Layout.leftMargin: 6
                    Layout.fillWidth: true
                    text: qsTr("Properties")
                    textFormat: Text.PlainText
                }
                Button {
                    id: apply_button
                    objectName: "applyButton"
                    text: page.inCreateMode ? qsTr("Create") : qsTr("Apply")
                    enabled: page.canApply
                    onPressed: page.apply()
                }
                Button {
                    id: reset_button
                    objectName: "resetButton"
                    text: page.inCreateMode ? qsTr("Cancel") : qsTr("Reset")
                    enabled: page.canReset
                    onPressed: page.resetOrCancel()
                }
            }
            Item {
                id: form_container
                objectName: "formContainer"
                Layout.leftMargin: 6
                Layout.fillWidth: true
                Layout.maximumWidth: 400
                Layout.fillHeight: true
                visible: !!form.echoCancellerItem || page.inCreateMode
                Flickable {
                    id: form_flickable
                    anchors.fill: parent
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    flickableDirection: Flickable.VerticalFlick
                    contentHeight: form.contentHeight
                    readonly property bool barAlwaysOn: form.contentHeight > height
                    ScrollBar.vertical: ScrollBar {
                        id: form_bar
                        policy: form_flickable.barAlwaysOn ? ScrollBar.AlwaysOn : form_bar.size < 1 ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
                    }
                    InterchannelEchoCancellerPropertiesArea {
                        id: form
                        width: form_flickable.width - (form_flickable.barAlwaysOn ? form_bar.width : 0)
                        echoCancellerItem: table.echoCancellerItem
                    }
                }
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }

    Common.ConfirmDialog {
        id: remove_dialog
        objectName: "removeDialog"
        property int row: -1
        property var echoItem: null
        anchors.centerIn: parent
        title: qsTr("Remove echo canceller item")
        message: qsTr("Please confirm removing echo canceller item")
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: page.confirmRemove()
        onClosed: echoItem = null
    }
}
