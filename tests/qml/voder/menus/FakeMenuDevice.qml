import QtQuick
import tolvane_common.gui as TolCommonUi

// A device object as its context menu reads it; its own actions are recorded on the window.
QtObject {
    property string tag: "device"
    property string deviceId: "7"
    property string id: deviceId
    property bool valid: true
    property bool isServiceDevice: false
    property bool anyAbonentControlled: false
    property bool isKp4xxManaged: false
    property bool kp4xxRemoteControlled: false
    property bool isKp4xxWithScreen: false
    property bool audioIoLayout: false
    property int pflTypeAboAggregated: TolCommonUi.Enums.PflType.Off
    property int testModeAboAggregated: TolCommonUi.Enums.ETestMode.Off

    function canManageAudioIoLayout() { return audioIoLayout }
    function offAllAbonentsTestModes() { appWindow.record("offAllAbonentsTestModes", [this]) }
}
