import QtQuick
import voder.gui

// An IconDialog with the question icon; its user gives title, message and buttons.
IconDialog {
    iconSource: "qrc:/qt/qml/voder/gui/qml/resources/images/dialogs/Question.png"
}
