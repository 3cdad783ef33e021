import QtQuick

// A test object of every kind at once: the members the rows read, and the operations they call
// recorded in `calls` ("start", "stop", "state 4", "play a.wav").
QtObject {
    property int testType: 23
    property int state: 0
    property string description: ""
    property var calls: []
    signal fileCleared()

    property string outAbonentId: ""
    property real thdNPercentTolerance: 0.5
    property real truePeakLowerTolerance: -20
    property real truePeakUpperTolerance: -6
    property real sinGendBFS: -12
    property string thdn: ""
    property string dbfs: ""
    property int thdnPassed: 0
    property int dbfsPassed: 0
    property bool networkError: false
    property string leftAbonentId: ""
    property string rightAbonentId: ""
    property string thdnLeft: ""
    property string thdnRight: ""
    property string dbfsLeft: ""
    property string dbfsRight: ""
    property int thdnPassedLeft: 0
    property int thdnPassedRight: 0
    property int dbfsPassedLeft: 0
    property int dbfsPassedRight: 0
    property bool networkErrorLeft: false
    property bool networkErrorRight: false
    property var abonentsCheck: []
    property bool useStubs: false
    property bool visibleStubsRelaySwitch: false
    property var gpioCheck: []
    property var gpiValue: []
    property int refSinGenFreq: 1000
    property int sinGenFreqLow: 100
    property int sinGenFreqHigh: 10000
    property real freqLowerTolerance: -3
    property real freqUpperTolerance: 3
    property var abonentsCheck1: []
    property var abonentsCheck2: []
    property var abonentsCheck3: []

    function record(call) { calls = calls.concat([call]) }
    function setTestState(value) { record("state " + value) }
    function startTest() { record("start") }
    function stopTest() { record("stop") }
    function playFile(name) { record("play " + name) }
}
