import QtQuick

// An abonent object as the level controls see it: levels, gains, audio mode, device type and
// `valid`, a record of every gain the control asks to apply (an unchanged gain is recorded too:
// the control must not ask at all), and `gainApplied` as the server's confirmation raises it.
// Its test mode and PFL type as the test sets them (the flags read from the mode as the console's
// object reads them), the KP404 board and a record of the test modes asked for.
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
    property string abonentId: ""
    property string title: ""
    property string deviceTitle: ""
    property int boardType: 0
    property int pflType: 0
    property int testMode: 0
    // Off 0, Tone 1, Loop 2, LoopAndTone 3, LoopBack 4, Tone2 5, LoopAndTone2 6, ToneServer 7,
    // Tone2Server 8, ToneAll 9, Tone2All 10.
    readonly property bool hasTone: _in([1, 3, 9])
    readonly property bool hasTone2: _in([5, 6, 10])
    readonly property bool hasToneServer: _in([7, 9])
    readonly property bool hasTone2Server: _in([8, 10])
    readonly property bool hasLoop: _in([2, 3, 6])
    readonly property bool hasLoopBack: testMode === 4
    property var testModeRequests: []
    function _in(list) { return list.indexOf(testMode) >= 0 }
    property var inGainRequests: []
    property var outGainRequests: []

    signal gainApplied()

    function setAndResolveTestMode(mode) {
        testModeRequests = testModeRequests.concat([mode])
        return -1
    }
    function setAndApplyInGain(gain) {
        inGainRequests = inGainRequests.concat([gain])
        return -1
    }
    function setAndApplyOutGain(gain) {
        outGainRequests = outGainRequests.concat([gain])
        return -1
    }
}
