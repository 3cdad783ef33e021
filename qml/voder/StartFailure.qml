import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Shown instead of the main window when the console cannot start: why, as plain text the
// administrator can select and copy, and a button that ends the program.
ApplicationWindow {
    id: window
    objectName: "startFailureWindow"
    required property string reason
    width: 560
    height: 240
    minimumWidth: 400
    minimumHeight: 180
    visible: true
    title: qsTr("Tolvane Administrator")

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Label {
            text: qsTr("The console cannot start.")
            font.bold: true
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            TextArea {
                objectName: "startFailureReason"
                text: window.reason
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item {
                Layout.fillWidth: true
            }
            Button {
                text: qsTr("Close")
                onClicked: Qt.quit()
            }
        }
    }
}
