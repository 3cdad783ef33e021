import QtQuick
import voder.gui

// An IconDialog with the warning icon; its user gives title, message and buttons.
IconDialog {
    iconSource: "qrc:/qt/qml/voder/gui/qml/resources/images/dialogs/Warning.png"
}
