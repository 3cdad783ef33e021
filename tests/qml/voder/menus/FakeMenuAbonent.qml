import QtQuick
import tolvane_common.gui as TolCommonUi

// An abonent object as its context menu reads it, with its parent device; test-mode requests are
// recorded on the window.
QtObject {
    property string tag: "abonent"
    property string abonentId: "7.1"
    property string deviceId: "7"
    property bool valid: true
    property bool controlled: false
    property int testMode: TolCommonUi.Enums.ETestMode.Off
    property int deviceType: TolCommonUi.Enums.DeviceType.KP404 // qmllint disable type
    property int boardType: TolCommonUi.Enums.Kp404BoardType.Analog
    property string trunkLinkedAbonentId: ""
    property QtObject parentDevice: null

    function getParentDeviceObject() { return parentDevice }
    function getTrunkLinkedAbonentId() { return trunkLinkedAbonentId }
    function setAndResolveTestMode(mode) {
        appWindow.record("setAndResolveTestMode", [this, mode])
        return 1
    }
}
