import QtQuick
import tolvane_common.gui as TolCommonUi

// A connection end as its context menu reads it; every setter is recorded on the window and
// applied, as the real end applies it at once.
QtObject {
    id: end
    property string tag: "end"
    property var allowedOperationModes: [TolCommonUi.Enums.IntercomOperationMode.ListenTap,
                                         TolCommonUi.Enums.IntercomOperationMode.ListenDialog,
                                         TolCommonUi.Enums.IntercomOperationMode.Vox]
    property var allowedConnectionStates: [TolCommonUi.Enums.IntercomConnectionState.Off,
                                           TolCommonUi.Enums.IntercomConnectionState.Listen]
    property int deviceType: TolCommonUi.Enums.DeviceType.KP404 // qmllint disable type
    property int connectionType: TolCommonUi.Enums.IntercomConnectionType.PartnerConnection
    property int connectionSubtype: TolCommonUi.Enums.IntercomConnectionSubtype.None
    property bool canChangeSpeakControlMode: false
    property int operationMode: TolCommonUi.Enums.IntercomOperationMode.ListenTap
    property int connectionState: TolCommonUi.Enums.IntercomConnectionState.Off
    property int tapMode: TolCommonUi.Enums.IntercomTapMode.TapIn
    property int role: TolCommonUi.Enums.IntercomRole.Default
    property int voxMode: TolCommonUi.Enums.IntercomVoxMode.OffSpeak
    property int speakControlMode: TolCommonUi.Enums.IntercomSpeakControlMode.Auto

    function _set(name, setter, value) {
        appWindow.record(setter, [value])
        end[name] = value
        return 1
    }
    function setApplyOperationMode(value) { return _set("operationMode", "setApplyOperationMode", value) }
    function setApplyConnectionState(value) { return _set("connectionState", "setApplyConnectionState", value) }
    function setApplyTapMode(value) { return _set("tapMode", "setApplyTapMode", value) }
    function setApplyRole(value) { return _set("role", "setApplyRole", value) }
    function setApplyVoxMode(value) { return _set("voxMode", "setApplyVoxMode", value) }
    function setApplySpeakControlMode(value) { return _set("speakControlMode", "setApplySpeakControlMode", value) }
}
