import QtQuick

// The diagnostic manager as the diagnostics page sees it: the test list of each device id
// (`testTypes`), one test object per test type made on first request, saved verdicts by type,
// the abonents a test measures, the shared configuration and the calls the page makes.
QtObject {
    id: manager
    property bool inDiagnosticMode: true
    property var testTypes: ({})
    property var savedStates: ({})
    property int abonentsAmount: 0
    property var openedWaveFiles: []
    property int checkNetErrorsAmount: 5
    property int parallelQualityMetersAmount: 2
    property int sinusGeneratorFreq: 1000
    property int testRestartAmount: 3
    property var qualityMeterConfig: QtObject {
        property int steps: 4
        property int windowSize: 2048
        property int sampleFreqHz: 48000
        property int windowType: 1
        property bool asyncMode: false
        property bool valid: true
    }
    property var objects: ({})
    property int listRequests: 0
    property int applied: 0
    property int resets: 0
    property var forceStops: []
    property Component objectComponent: Component { FakeTestObject {} }
    signal testStateChanged()

    function getTestTypesForDevice(id) {
        ++listRequests
        return (testTypes[id] || []).map(type => ({ type: type }))
    }
    function getTestObject(id, type) {
        // Kept in place: a row's binding that asks must not be told the store changed.
        if (!objects[type])
            objects[type] = objectComponent.createObject(manager, { testType: type })
        return objects[type]
    }
    function getTestStateForDevice(id, type) { return savedStates[type] !== undefined ? savedStates[type] : 0 }
    function getAbonentsAmountForTest(id, type) { return abonentsAmount }
    function applyTestsConfig() { ++applied }
    function resetTestsConfig() { ++resets }
    function forceStopTestOnAnotherVoder(id) { forceStops = forceStops.concat([id]) }
    function clearObjects() {
        for (const type in objects)
            objects[type].destroy()
        objects = {}
    }
}
