import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// The dialogs behind the devices list's buttons and menus. None keeps the request id: the
// server's notices change the lists, and a refused request reaches the error list elsewhere.
Item {
    id: dialogs
    // The tab whose selection the buttons act on and where a created device is awaited.
    property var hostTab: null
    property alias createDialog: create_dialog
    property alias createForm: create_form
    property alias replaceDialog: replace_dialog
    property alias replaceForm: replace_form
    property alias disableSelectedDialog: disable_selected_dialog
    property alias deviceDisableDialog: device_disable_dialog
    property alias multipleDisableDialog: multiple_disable_dialog
    property alias deleteDeviceDialog: delete_device_dialog
    property alias deleteDevicesDialog: delete_devices_dialog
    property alias flashDialog: flash_dialog

    function openCreate() { create_dialog.open() }
    function openReplace(device) {
        replace_form.deviceObj = device
        replace_dialog.open()
    }
    function _openFor(dialog, device) {
        if (!device)
            return
        dialog.device = device
        dialog.open()
    }
    function openDeviceDisable(device) { _openFor(device_disable_dialog, device) }
    function openDeleteDevice(device) { _openFor(delete_device_dialog, device) }
    function openDeleteDevices(aggregate) { _openFor(delete_devices_dialog, aggregate) }
    function openFlash(device) { _openFor(flash_dialog, device) }
    function openMultipleDisable(devices) {
        multiple_disable_dialog.selectedDevices = Array.from(devices || [])
        multiple_disable_dialog.open()
    }
    function aggregateIds(aggregate) {
        return aggregate ? Array.from(aggregate.objects || []).map(obj => String(obj.deviceId)) : []
    }

    IconlessDialog {
        id: create_dialog
        objectName: "createDeviceDialog"
        width: 300
        height: 185
        // Typed input is not thrown away by a stray Escape or click.
        closePolicy: create_form.modified ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onOpened: create_form.forceIdTextField()
        ColumnLayout {
            anchors.fill: parent
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Create device")
                color: Style.palette.windowText
                textFormat: Text.PlainText
                font.bold: true
            }
            DeviceCreateArea {
                id: create_form
                objectName: "createDeviceForm"
                Layout.fillWidth: true
                Layout.fillHeight: true
                onApplyPressed: {
                    if (dialogs.hostTab)
                        dialogs.hostTab.switchToCreatedId = deviceId
                    const count = canSetChannelsCount() ? Number(abonentsCount) : 0
                    _icom_data_manager.createDevice(deviceId, type, title, Number.isFinite(count) ? count : 0)
                    clear()
                    create_dialog.close()
                }
                onCancelPressed: {
                    clear()
                    create_dialog.close()
                }
            }
        }
    }

    IconlessDialog {
        id: replace_dialog
        objectName: "replaceDeviceDialog"
        width: 300
        height: 165
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        ColumnLayout {
            anchors.fill: parent
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Replace device")
                color: Style.palette.windowText
                textFormat: Text.PlainText
                font.bold: true
            }
            DeviceReplaceArea {
                id: replace_form
                objectName: "replaceDeviceForm"
                Layout.fillWidth: true
                Layout.fillHeight: true
                focus: true
                onReplacePressed: {
                    _icom_data_manager.replaceDevice(replaceeDeviceId, substituteDeviceId)
                    replace_dialog.close()
                }
                onCancelPressed: replace_dialog.close()
            }
        }
    }

    ConfirmDialog {
        id: disable_selected_dialog
        objectName: "confirmDevDisableDialog"
        title: qsTr("Disable devices")
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAboutToShow: message = qsTr("Please confirm disabling device(s) ID: ")
                       + (dialogs.hostTab ? dialogs.hostTab.enabledDevicesIDs() : "")
        onAccepted: if (dialogs.hostTab) dialogs.hostTab.disableDevices()
    }
    ConfirmDeviceDisableDialog {
        id: device_disable_dialog
        objectName: "confirmDeviceDisableDialog"
    }
    ConfirmMultipleDeviceDisableDialog {
        id: multiple_disable_dialog
        objectName: "confirmMultipleDeviceDisableDialog"
    }
    DeviceConfirmationDialog {
        id: delete_device_dialog
        objectName: "deleteDeviceDialog"
        // Kept while closing: the removal is sent from the accepted handler, which runs after.
        property var kept: null
        title: qsTr("Delete device")
        message: qsTr("Please confirm deleting device ID: %1").arg(kept ? kept.deviceId : "")
        onDeviceChanged: if (device) kept = device
        action: function() {
            const id = String(delete_device_dialog.kept.deviceId)
            delete_device_dialog.kept = null
            _icom_data_manager.removeDevices([id])
        }
    }
    DeviceConfirmationDialog {
        id: delete_devices_dialog
        objectName: "deleteDevicesDialog"
        property var kept: null
        title: qsTr("Delete devices")
        message: qsTr("Please confirm deleting device IDs: %1").arg(dialogs.aggregateIds(kept).join(", "))
        onDeviceChanged: if (device) kept = device
        action: function() {
            const ids = dialogs.aggregateIds(delete_devices_dialog.kept)
            delete_devices_dialog.kept = null
            _icom_data_manager.removeDevices(ids)
        }
    }
    DeviceConfirmationDialog {
        id: flash_dialog
        objectName: "flashDeviceDialog"
        property var kept: null
        title: qsTr("Flash device")
        message: qsTr("Please confirm flashing device ID: %1").arg(kept ? kept.deviceId : "")
        onDeviceChanged: if (device) kept = device
        action: function() {
            const id = String(flash_dialog.kept.deviceId)
            flash_dialog.kept = null
            _icom_data_manager.flashKp4xxDevice(id)
        }
    }
}
