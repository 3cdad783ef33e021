import QtQuick
import QtQuick.Controls
import voder.gui

// Return or Enter accepts, Escape closes without an answer: the key handler of the dialogs.
// It serves the header and footer; the user's content handles its own keys.
DimDialog {
    id: iconless
    function onKeyPressed(event) {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            iconless.accept()
            iconless.close()
        } else if (event.key === Qt.Key_Escape) {
            event.accepted = true
            iconless.close()
        }
    }
    implicitWidth: 460
    implicitHeight: 160
    header: DialogTitle {
        dialog: iconless
        Keys.onPressed: (event) => iconless.onKeyPressed(event)
    }
    footer: DialogButtonBox {
        visible: count > 0
        palette: iconless.palette  // the dialog's own, which header and footer do not inherit in 6.4
        Keys.onPressed: (event) => iconless.onKeyPressed(event)
    }
    onOpened: forceActiveFocus()
}
