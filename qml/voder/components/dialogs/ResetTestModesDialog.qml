import QtQuick
import QtQuick.Controls
import voder.gui

// Asks whether to reset the abonents' test modes: Yes accepts, No rejects.
ConfirmDialog {
    message: qsTr("There are abonents for which test modes are enabled. Reset these modes?")
    standardButtons: Dialog.Yes | Dialog.No
}
