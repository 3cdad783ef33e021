import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import voder.gui as Common

// The dialog that adds one composed entry to a field of a state machine. Each opening takes a
// new editor object from the machine's object and starts with no type chosen.
Common.IconlessDialog {
    id: popup
    objectName: "stateMachineEditPopup"

    required property int stateMachineFieldType
    required property var propertyName
    required property string headerText
    property var stateMachineObject: null
    property var stateMachineEditObject: null
    property var includedDeviceIds: []
    readonly property alias editArea: editArea

    signal addString(string str)

    function initOpen(state_machine_id) {
        if (!stateMachineObject)
            return
        const made = stateMachineObject.createEditObject(stateMachineFieldType, propertyName, includedDeviceIds)
        if (!made)
            return
        stateMachineEditObject = made
        editArea.stateMachineEditObject = made
        open()
    }

    width: 950
    height: 600
    padding: Style.defaultMargin
    palette: Style.palette  // popups do not inherit the window's in 6.4
    header: null
    footer: null
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: editArea.clearAll()

    // The palette reaches the controls through a control of their own: a popup's palette change
    // does not propagate to its content in 6.4, so the dark theme would keep light controls.
    Control {
        anchors.fill: parent
        palette: Style.palette
        ColumnLayout {
            anchors.fill: parent
            spacing: Style.defaultMargin
            Label {
                objectName: "titleLabel"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Style.pageTitlePixelSize
                textFormat: Text.PlainText
                text: qsTr("Add ") + popup.headerText
            }
            StateMachineEditArea {
                id: editArea
                Layout.fillWidth: true
                Layout.fillHeight: true
                stateMachineFieldType: popup.stateMachineFieldType
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Button {
                    objectName: "addButton"
                    text: qsTr("Add")
                    enabled: editArea.canCreateId
                    onClicked: {
                        popup.addString(editArea.getStateMachineId())
                        popup.close()
                    }
                }
                Button {
                    objectName: "cancelButton"
                    text: qsTr("Cancel")
                    onClicked: popup.close()
                }
            }
        }
    }
}
