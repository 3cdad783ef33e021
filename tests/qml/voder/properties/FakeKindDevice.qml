import QtQuick
import voder.gui // qmllint disable unused-imports
import tolvane_common.gui as TolCommonUi

// A device object of any kind, as the property pages see it: the kind flags follow
// `deviceType` (numbers of DeviceType), the screensaver settings exist for key panels and the
// KP404, and `calls` records the operations that reach the server at once and the page's
// applies and resets.
QtObject {
    id: fake
    property int type: Enums.EntryType.Device
    property string id: "dev-1"
    property var entryPtr: 0
    property bool valid: true
    property bool modified: false
    property bool abonentsModified: false
    property bool canAddRemove: false
    property int deviceType: 10
    readonly property var _kp4xxTypes: [3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17]
    readonly property var _kp412Types: [4, 6, 8, 9, 10, 11, 12, 13, 14, 16, 17]
    readonly property bool isKp4xx: _kp4xxTypes.indexOf(deviceType) >= 0
    readonly property bool isKp412Like: _kp412Types.indexOf(deviceType) >= 0
    property bool alwaysOneAbonent: true
    property bool isServiceDevice: false
    property var calls: []

    // common
    property string title: "Panel"
    property string comment: ""
    property bool enabled: true
    property int connectionState: 0
    property string errorMsg: ""
    property bool enableDBLoggingGpio: false
    property int trunkRole: 2
    property var sipTransportInfo: []
    property int trunkOperationMode: 0
    property string ipAddr: "10.0.0.5"
    property string ipAddr2: ""
    property int serverRtpPort: 5004
    property string macAddr: ""
    property string macAddr2: ""
    property string buildVersion: "1.2"
    property string buildDate: ""
    property string hardwareFirmware: ""
    property string frontPanelFirmware: ""
    property string kp4xxBoardRevision: "rev C"
    property string deviceConnectionTime: ""
    property string deviceDisconnectTime: ""
    property string deviceUptime: ""
    property var customAttributesModel: null
    property int signalActivationLevel: -30
    property int signalDeactivationLevel: -40
    property int signalDeactivationCount: 500

    // key panels
    property int voxIndicationDelayS: 2
    property int dialogIndicationDelayS: 3
    property bool micAutoMute: false
    property int micAutoMuteOnTimeMin: 10
    property int timeToSwitchToHoldModeMs: 500
    property int incomingConnectionIndication: 0
    property bool streamMode: false
    property real programModeAmplifier: 0
    property bool allowSelfWiseMicGain: false
    property bool allowChannelWiseSpeakerGain: false
    property bool allowChannelWiseMicGain: false
    property bool useHeadset: false
    property bool allowChangeIoDevice: true
    property int audioDeviceSwitchTimeMs: 100
    property int hideMissedCallTime: 30
    property int freeChannelInactivityTimeoutSec: 60
    property int channelMenuInactivityTimeSec: 3
    property int pageSwitchingMode: 0
    property int isolatedPageMode: 0
    property bool isolatedChannelModeEnabled: false
    property bool partnerAutoMuteEnabled: false
    property int partnerAutoMuteLevelDb: -20
    property bool allowingOffPartner: false
    property bool allowFreeChannelClean: true
    property bool allowToReassignSlots: false
    property bool allowToMuteMicrophone: false
    property bool allowToMuteSpeaker: false
    property bool loggingMicSpeakerAdjustment: false
    property real headsetSpeakerGain: -3.4
    property real headsetMicGain: 2
    property real deviceSpeakerGain: -6.6
    property real deviceMicGain: 1
    property int lowerBoundDeviceMicrophoneGainDb: -12
    property int upperBoundDeviceMicrophoneGainDb: 12
    property int lowerBoundHeadsetMicrophoneGainDb: -12
    property int upperBoundHeadsetMicrophoneGainDb: 12
    property int lowerBoundChannelMicrophoneGainDb: -12
    property int upperBoundChannelMicrophoneGainDb: 12
    property int lowerBoundDeviceSpeakerGainDb: -40
    property int upperBoundDeviceSpeakerGainDb: 12
    property int lowerBoundHeadsetSpeakerGainDb: -40
    property int upperBoundHeadsetSpeakerGainDb: 12
    property int lowerBoundChannelSpeakerGainDb: -40
    property int upperBoundChannelSpeakerGainDb: 12
    property bool resetSettingsMenuItem: true
    property bool allowResetStates: false
    property bool allowTransmissionReset: false
    property bool resetAdministratorMenuItem: true
    property bool systemMenuItem: true
    property string matrixId: "M-7"
    property bool allowTap: false
    property int tapControlMode: 0
    property bool allowOffPartner: false
    property string boardInfo: "Board 1: microphone\nBoard 2: line"

    // audio
    property int audioCodecType: 3
    property int streamingProtocol: 0
    property int protocolVersion: 2
    property bool isGatewayDevice: false
    property bool isKp4xxDeviceEmulator: false
    property bool useOwnRtpQueueParams: false
    property int recvDelay: 60
    property int recvDelayMax: 120
    property int defRecvDelay: 60
    property int defRecvDelayMax: 120
    property int rtpQueueLengthMax: 200
    property int rtpAudioDataLength: 10
    property int rtpAudioDataLengthMin: 2
    property int rtpAudioDataLengthMax: 20
    property int rtpAudioCodecPreset: 0
    property var opusAudioCodecParameters: null
    property var compressedPcmParams: null
    property bool rtpSynchronizationApplicable: false
    property bool syncEnabled: false
    property bool syncPtpEnabled: false
    property int syncResamplerType: -1
    property int rtpSyncProtocolVersion: 1
    // The codec parameters the device type gives; `generate...` stores them as the device's own.
    property var defaultParams: ({})

    property QtObject screensaver: QtObject {
        property bool useScreensaver: false
        property int screensaverOnTimeS: 60
        property string screensaverText: "Idle"
        property bool forcedScreensaver: false
    }

    function isRtpSynchronizationApplicable() { return rtpSynchronizationApplicable }
    function checkDefaultAudioCodecParameters(codec) {
        const params = codec === 27 ? opusAudioCodecParameters : codec === 28 ? compressedPcmParams : null
        return !!params && params === defaultParams[codec]
    }
    function generateDefaultAudioCodecParameters(codec) {
        _record("generateDefaultAudioCodecParameters " + codec)
        if (codec === 27)
            opusAudioCodecParameters = defaultParams[codec] || null
        else if (codec === 28)
            compressedPcmParams = defaultParams[codec] || null
        rtpAudioCodecPreset = 0
    }
    function canAddRemoveAbonents() { return canAddRemove }
    function applyDeviceAndAbonentsChanges() { _record("applyDeviceAndAbonentsChanges"); return 1 }
    function resetChanges() { modified = false; _record("resetChanges") }
    function resetDeviceAndAbonentsChanges() { modified = false; abonentsModified = false; _record("resetDeviceAndAbonentsChanges") }
    function resetAllAbonentsTitles() { _record("resetAllAbonentsTitles"); return 1 }
    function getScreensaverObject() { return isKp4xx || deviceType === TolCommonUi.Enums.DeviceType.KP404 ? screensaver : null } // qmllint disable
    function _record(name) { calls = calls.concat([name]) }
    function resetChannelSpeakerGain() { _record("resetChannelSpeakerGain") }
    function resetChannelMicGain() { _record("resetChannelMicGain") }
    // A gain reset sets the gain to 0 dB and sends every pending edit with it.
    function resetToDefHeadsetSpeakerGain() { headsetSpeakerGain = 0; _record("resetToDefHeadsetSpeakerGain") }
    function resetToDefHeadsetMicGain() { headsetMicGain = 0; _record("resetToDefHeadsetMicGain") }
    function resetToDefDeviceSpeakerGain() { deviceSpeakerGain = 0; _record("resetToDefDeviceSpeakerGain") }
    function resetToDefDeviceMicGain() { deviceMicGain = 0; _record("resetToDefDeviceMicGain") }
}
