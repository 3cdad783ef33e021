import QtQuick
import QtQuick.Controls
import voder.gui

// Confirms an action on one device: OK runs `action` only while the device is still there;
// the dialog closes by itself when the device goes (nulled or turned invalid).
ConfirmDialog {
    id: deviceDialog
    property var device: null
    required property var action

    standardButtons: Dialog.Ok | Dialog.Cancel
    onDeviceChanged: if (opened && !device) close()
    onClosed: device = null
    Connections {
        target: deviceDialog.opened && deviceDialog.device ? deviceDialog.device : null
        ignoreUnknownSignals: true
        function onValidChanged() {
            if (!deviceDialog.device.valid)
                deviceDialog.close()
        }
    }
    Connections {
        target: deviceDialog
        function onAccepted() {
            if (deviceDialog.device && deviceDialog.device.valid)
                deviceDialog.action()
        }
    }
}
