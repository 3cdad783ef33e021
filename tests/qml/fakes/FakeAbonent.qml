import QtQuick
import tolvane_common.gui as TolCommonUi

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
    readonly property bool hasTone: _in([TolCommonUi.Enums.ETestMode.Tone, TolCommonUi.Enums.ETestMode.LoopAndTone,
                                         TolCommonUi.Enums.ETestMode.ToneAll])
    readonly property bool hasTone2: _in([TolCommonUi.Enums.ETestMode.Tone2, TolCommonUi.Enums.ETestMode.LoopAndTone2,
                                          TolCommonUi.Enums.ETestMode.Tone2All])
    readonly property bool hasToneServer: _in([TolCommonUi.Enums.ETestMode.ToneServer, TolCommonUi.Enums.ETestMode.ToneAll])
    readonly property bool hasTone2Server: _in([TolCommonUi.Enums.ETestMode.Tone2Server,
                                                TolCommonUi.Enums.ETestMode.Tone2All])
    readonly property bool hasLoop: _in([TolCommonUi.Enums.ETestMode.Loop, TolCommonUi.Enums.ETestMode.LoopAndTone,
                                         TolCommonUi.Enums.ETestMode.LoopAndTone2])
    readonly property bool hasLoopBack: testMode === TolCommonUi.Enums.ETestMode.LoopBack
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
