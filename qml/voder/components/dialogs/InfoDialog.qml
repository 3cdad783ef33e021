import QtQuick
import QtQuick.Controls
import voder.gui

// Information with an OK button.
IconDialog {
    iconSource: "qrc:/qt/qml/voder/gui/qml/resources/images/dialogs/Info.png"
    title: qsTr("Information")
    standardButtons: Dialog.Ok
}
