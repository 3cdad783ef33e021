import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// The calendar in a plain popup: every opening starts at today; "Apply" hands back the picked day
// at midnight, "Cancel" nothing.
Popup {
    id: pickerPopup
    property bool useUserDate: false
    property date userDate: new Date()
    signal applied(string date)

    onAboutToShow: picker.pickedDate = new Date()

    ColumnLayout {
        DateTimePicker {
            id: picker
            objectName: "picker"
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Button {
                objectName: "applyButton"
                text: qsTr("Apply")
                onClicked: {
                    pickerPopup.applied(picker.pickedDateStr)
                    pickerPopup.close()
                }
            }
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: pickerPopup.close()
            }
        }
    }
}
