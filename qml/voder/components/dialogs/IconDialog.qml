import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// An icon beside a message; the keys work wherever the focus sits inside it.
DimDialog {
    id: iconDialog
    required property string iconSource
    property string message: ""
    function onKeyPressed(event) {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            iconDialog.accept()
            iconDialog.close()
        } else if (event.key === Qt.Key_Escape) {
            event.accepted = true
            iconDialog.close()
        }
    }
    implicitWidth: 460
    implicitHeight: 160
    header: DialogTitle {
        dialog: iconDialog
        Keys.onPressed: (event) => iconDialog.onKeyPressed(event)
    }
    footer: DialogButtonBox {
        visible: count > 0
        palette: iconDialog.palette  // the dialog's own, which header and footer do not inherit in 6.4
        Keys.onPressed: (event) => iconDialog.onKeyPressed(event)
    }
    contentItem: GridLayout {
        rows: 1
        columnSpacing: 20
        focus: true
        Keys.onPressed: (event) => iconDialog.onKeyPressed(event)
        Item {
            implicitWidth: 20
            Keys.onPressed: (event) => iconDialog.onKeyPressed(event)
        }
        Image {
            source: iconDialog.iconSource
            Keys.onPressed: (event) => iconDialog.onKeyPressed(event)
        }
        TextEdit {
            objectName: "dialogMessage"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: iconDialog.message
            textFormat: TextEdit.PlainText
            readOnly: true
            wrapMode: TextEdit.WordWrap
            horizontalAlignment: TextEdit.AlignLeft
            verticalAlignment: TextEdit.AlignVCenter
            color: Style.palette.windowText
            font.pixelSize: Style.tableTextPixelSize
            Keys.onPressed: (event) => iconDialog.onKeyPressed(event)
        }
    }
    onOpened: forceActiveFocus()
}
