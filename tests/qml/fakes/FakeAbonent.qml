import QtQuick

// An abonent object as the level controls see it: levels, gains, audio mode, device type and
// `valid`, a record of every gain the control asks to apply (an unchanged gain is recorded too:
// the control must not ask at all), and `gainApplied` as the server's confirmation raises it.
QtObject {
    property bool valid: true
    property real inVu: -100
    property real outVu: -100
    property real inVuStereoSecond: -100
    property real outVuStereoSecond: -100
    property real inGain: 0
    property real outGain: 0
    property int audioIoMode: 0
    property int deviceType: 1
    property var inGainRequests: []
    property var outGainRequests: []

    signal gainApplied()

    function setAndApplyInGain(gain) {
        inGainRequests = inGainRequests.concat([gain])
        return -1
    }
    function setAndApplyOutGain(gain) {
        outGainRequests = outGainRequests.concat([gain])
        return -1
    }
}
