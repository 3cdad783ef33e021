import QtQuick
import QtQuick.Controls
import voder.gui

// Confirms disabling several devices; OK disables each in list order (a device object that
// is no longer valid sends nothing).
ConfirmDialog {
    id: multipleDialog
    property var selectedDevices: []

    title: qsTr("Disable devices")
    standardButtons: Dialog.Ok | Dialog.Cancel
    message: selectedDevices.length === 0 ? ""
                                          : qsTr("Please confirm disabling device IDs: %1").arg(
                                                selectedDevices.map(device => device.id).join(", "))
    onClosed: selectedDevices = []
    Connections {
        target: multipleDialog
        function onAccepted() {
            for (let i = 0; i < multipleDialog.selectedDevices.length; ++i)
                multipleDialog.selectedDevices[i].disableDevice()
        }
    }
}
