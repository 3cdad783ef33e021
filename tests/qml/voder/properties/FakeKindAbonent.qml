import QtQuick

// An abonent object of any kind, as the property pages see it (`deviceType` in numbers of
// DeviceType); `parentDevice` is what getParentDeviceObject() answers.
QtObject {
    property string id: "abo-1"
    property bool valid: true
    property int deviceType: 10
    property bool isKp4xx: true
    property bool isKp412Like: true
    property int trunkRole: 2
    property var linkedAbonentId: undefined
    property var parentDevice: null

    property string title: "Channel 1"
    property bool enabled: true
    property int audioIoNum: 3
    property int audioIoMode: 0
    property string comment: ""
    property string matrixGroupId: ""
    property bool showGroup: false
    property bool muteIn: false
    property bool muteOut: false
    property string alias: ""
    property bool showAlias: false
    property bool enableLogging: false
    property bool writeAudioLogsToRootFolder: false
    property int logServiceTapMode: 0
    property var availableLogServiceTapModes: [{ number: 0, string: "Disabled" }, { number: 1, string: "Input" }]
    property bool globalAutoMuteEnabled: false
    property int globalAutoMuteLevelDb: -30
    property bool enableDBLogging: false
    property bool isIfbSource: false
    property bool isIfbDestination: false
    property var customAttributesModel: null
    property bool canManageDynamicConnections: false

    property bool enableEchoCanceller: false
    property bool enableNoiseSuppression: false
    property bool enableNoiseEdit: true
    property int nsLevel: 0
    property bool enableGainController: false
    property bool enableTransientSuppression: false
    property int audioProcessorResetIntervalSeconds: 0
    property bool noiseGateEnabled: false
    // Untyped, as a written text would land in the object as it is.
    property var noiseGateThresholdDb: -50
    property int noiseGateDelayMs: 200

    property bool useOwnVoxThresholds: false
    property int signalActivationLevel: -10
    property int signalDeactivationLevel: -20
    property int signalDeactivationCount: 100

    function getParentDeviceObject() { return parentDevice }
}
