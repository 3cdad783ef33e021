import QtQuick
import voder.gui

// Confirms disabling one device; closes by itself when someone else disables it meanwhile.
DeviceConfirmationDialog {
    id: disableDialog
    title: qsTr("Disable device")
    message: qsTr("Please confirm disabling device ID: ") + (device ? device.id : "")
    action: function() { disableDialog.device.disableDevice() }
    Connections {
        target: disableDialog.opened && disableDialog.device ? disableDialog.device : null
        ignoreUnknownSignals: true
        function onEnabledOnServerChanged() {
            if (!disableDialog.device.enabledOnServer)
                disableDialog.close()
        }
    }
}
