import QtQuick

// A member of a multiple selection (device, abonent, connection end or connection: `type`) with
// the values the multiple editors show. A write marks it `modified` and is logged; set() changes
// a value as a notification would; the two gain resets of a KP412 are there only with
// `offersGainReset`, as on the real objects.
QtObject {
    id: member
    property var recorder: null
    property string tag: ""
    property int type: 0
    property bool valid: true
    property bool modified: false
    property bool offersGainReset: false
    property var customAttributesModel: null
    property var selfSlot: null

    // Devices.
    property var deviceType
    property var isKp4xx
    property var isKp412Like
    property var alwaysOneAbonent
    property var protocolVersion
    property var enabled
    property var enableDBLoggingGpio
    property var signalActivationLevel
    property var signalDeactivationLevel
    property var signalDeactivationCount
    property var streamingProtocol
    property var useOwnRtpQueueParams
    property var recvDelay
    property var recvDelayMax
    property var rtpAudioDataLength
    property var stretchBufferType
    property var audioCodecType
    property var useScreensaver
    property var screensaverOnTimeS
    property var screensaverText
    property var forcedScreensaver
    property var incomingConnectionIndication
    property var useHeadset
    property var allowSelfWiseMicGain
    property var allowChannelWiseSpeakerGain
    property var allowChannelWiseMicGain
    property var hideMissedCallTime
    property var freeChannelInactivityTimeoutSec
    property var channelMenuInactivityTimeSec
    property var pageSwitchingMode
    property var isolatedPageMode
    property var allowChangeIoDevice
    property var partnerAutoMuteEnabled
    property var partnerAutoMuteLevelDb
    property var streamMode
    property var programModeAmplifier
    // Abonents.
    property var inGain
    property var outGain
    property var muteIn
    property var muteOut
    property var globalAutoMuteEnabled
    property var globalAutoMuteLevelDb
    property var enableLogging
    property var enableEchoCanceller
    property var enableNoiseSuppression
    property var nsLevel
    property var enableGainController
    property var enableTransientSuppression
    property var audioProcessorResetIntervalSeconds
    property var noiseGateEnabled
    property var noiseGateThresholdDb
    property var noiseGateDelayMs
    property var enableDBLogging
    // Connection ends.
    property var connectionState
    property var allowedConnectionStates
    property var operationMode
    property var allowedOperationModes
    property var role
    property var tapMode
    property var voxMode
    property var speakControlMode
    property var stateControlMode
    property var freeChannelSlotType
    property var connectionType
    property var canChangeSpeakControlMode
    property var canChangeStateControlMode
    // Connections.
    property var name
    property var description
    property var blocked
    property var autoMuteEnabled
    property var isIfbDestination
    property var enableMasterRoleMute
    property var masterRoleMuteValueDb
    property var enableReplicationMasterRoleMute
    property var replicationMasterRoleMuteValueDb
    property var enableProgramRoleMute
    property var programRoleMuteValueDb
    property var sourceTransmissionMode
    property var telHybridConferenceMode
    property var telHybridCallAutoHangup
    property var telHybridAirSwitchMode

    readonly property var editable: ["enabled", "enableDBLoggingGpio", "signalActivationLevel", "signalDeactivationLevel",
        "signalDeactivationCount", "streamingProtocol", "useOwnRtpQueueParams", "recvDelay", "recvDelayMax",
        "rtpAudioDataLength", "stretchBufferType", "audioCodecType", "useScreensaver", "screensaverOnTimeS",
        "screensaverText", "forcedScreensaver", "incomingConnectionIndication", "useHeadset", "allowSelfWiseMicGain",
        "allowChannelWiseSpeakerGain", "allowChannelWiseMicGain", "hideMissedCallTime", "freeChannelInactivityTimeoutSec",
        "channelMenuInactivityTimeSec", "pageSwitchingMode", "isolatedPageMode", "allowChangeIoDevice",
        "partnerAutoMuteEnabled", "partnerAutoMuteLevelDb", "streamMode", "programModeAmplifier", "inGain", "outGain",
        "muteIn", "muteOut", "globalAutoMuteEnabled", "globalAutoMuteLevelDb", "enableLogging", "enableEchoCanceller",
        "enableNoiseSuppression", "nsLevel", "enableGainController", "enableTransientSuppression",
        "audioProcessorResetIntervalSeconds", "noiseGateEnabled", "noiseGateThresholdDb", "noiseGateDelayMs",
        "enableDBLogging", "connectionState", "operationMode", "role", "tapMode", "voxMode", "speakControlMode",
        "stateControlMode", "freeChannelSlotType", "name", "description", "blocked", "autoMuteEnabled", "isIfbDestination",
        "enableMasterRoleMute", "masterRoleMuteValueDb", "enableReplicationMasterRoleMute",
        "replicationMasterRoleMuteValueDb", "enableProgramRoleMute", "programRoleMuteValueDb", "sourceTransmissionMode",
        "telHybridConferenceMode", "telHybridCallAutoHangup", "telHybridAirSwitchMode"]

    property bool _quiet: true
    function set(name, value) {
        const quiet = _quiet
        _quiet = true
        member[name] = value
        _quiet = quiet
    }
    function resetChanges() {
        recorder.note(["reset", tag])
        modified = false
    }
    function applyChanges(resetOnFailure) {
        recorder.note(["apply", tag, resetOnFailure])
        modified = false
        return 1
    }
    function getSelfSlotObject() { return selfSlot }
    function resetChannelSpeakerGain() {
        if (offersGainReset)
            recorder.note(["resetSpeakerGain", tag])
    }
    function resetChannelMicGain() {
        if (offersGainReset)
            recorder.note(["resetMicGain", tag])
    }

    Component.onCompleted: {
        for (const name of editable) {
            const property = name
            member[property + "Changed"].connect(() => {
                if (member._quiet)
                    return
                member.recorder.note(["write", member.tag, property, member[property]])
                member.modified = true
            })
        }
        _quiet = false
    }
}
