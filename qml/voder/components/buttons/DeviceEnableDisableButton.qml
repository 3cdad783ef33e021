import QtQuick
import QtQuick.Controls
import voder.gui

// "Disable" or "Enable" for a device; acts on the press: enabling at once, disabling after
// the confirmation. The text follows the server's state.
Button {
    id: enableButton
    required property var device
    text: device && device.enabledOnServer ? qsTr("Disable") : qsTr("Enable")
    onPressed: {
        if (!device || !device.valid)
            return
        if (device.enabledOnServer) {
            confirmDisable.device = device
            confirmDisable.open()
        } else {
            device.enableDevice()
        }
    }
    ConfirmDeviceDisableDialog {
        id: confirmDisable
        objectName: "confirmDisable"
    }
}
