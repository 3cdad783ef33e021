import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// Several devices as one for the multiple-device editors, with the RTP queue defaults the current
// server applies to their types and whether their codec and page switching can change.
AggregateObjectBase {
    id: aggregate

    property alias enabledState: enabledStateProperty.userValue
    readonly property alias deviceType: deviceTypeProperty.userValue
    readonly property alias isKp4xx: isKp4xxProperty.userValue
    readonly property alias isKp412Like: isKp412LikeProperty.userValue
    readonly property alias alwaysOneAbonent: alwaysOneAbonentProperty.userValue
    property alias enableDBLoggingGpio: enableDBLoggingGpioProperty.userValue
    property alias signalActivationLevel: signalActivationLevelProperty.userValue
    readonly property alias signalActivationLevelDifferent: signalActivationLevelProperty.differentValues
    property alias signalDeactivationLevel: signalDeactivationLevelProperty.userValue
    readonly property alias signalDeactivationLevelDifferent: signalDeactivationLevelProperty.differentValues
    property alias signalDeactivationCount: signalDeactivationCountProperty.userValue
    readonly property alias signalDeactivationCountDifferent: signalDeactivationCountProperty.differentValues
    property alias streamingProtocol: streamingProtocolProperty.userValue
    property alias useOwnRtpQueueParamsState: useOwnRtpQueueParamsStateProperty.userValue
    property alias recvDelay: recvDelayProperty.userValue
    readonly property alias recvDelayDifferent: recvDelayProperty.differentValues
    property alias recvDelayMax: recvDelayMaxProperty.userValue
    readonly property alias recvDelayMaxDifferent: recvDelayMaxProperty.differentValues
    property alias rtpAudioDataLength: rtpAudioDataLengthProperty.userValue
    readonly property alias rtpAudioDataLengthDifferent: rtpAudioDataLengthProperty.differentValues
    property alias stretchBufferType: stretchBufferTypeProperty.userValue
    readonly property alias protocolVersion: protocolVersionProperty.userValue
    property alias audioCodecType: audioCodecTypeProperty.userValue
    property alias useScreensaverState: useScreensaverStateProperty.userValue
    property alias screensaverOnTimeS: screensaverOnTimeSProperty.userValue
    readonly property alias screensaverOnTimeSDifferent: screensaverOnTimeSProperty.differentValues
    property alias screensaverText: screensaverTextProperty.userValue
    readonly property alias screensaverTextDifferent: screensaverTextProperty.differentValues
    property alias forcedScreensaverState: forcedScreensaverStateProperty.userValue
    property alias incomingConnectionIndication: incomingConnectionIndicationProperty.userValue
    property alias useHeadsetState: useHeadsetStateProperty.userValue
    property alias allowSelfWiseMicGainState: allowSelfWiseMicGainStateProperty.userValue
    property alias allowChannelWiseSpeakerGainState: allowChannelWiseSpeakerGainStateProperty.userValue
    property alias allowChannelWiseMicGainState: allowChannelWiseMicGainStateProperty.userValue
    property alias hideMissedCallTime: hideMissedCallTimeProperty.userValue
    readonly property alias hideMissedCallTimeDifferent: hideMissedCallTimeProperty.differentValues
    property alias freeChannelInactivityTimeoutSec: freeChannelInactivityTimeoutSecProperty.userValue
    readonly property alias freeChannelInactivityTimeoutSecDifferent: freeChannelInactivityTimeoutSecProperty.differentValues
    property alias channelMenuInactivityTimeSec: channelMenuInactivityTimeSecProperty.userValue
    readonly property alias channelMenuInactivityTimeSecDifferent: channelMenuInactivityTimeSecProperty.differentValues
    property alias pageSwitchingMode: pageSwitchingModeProperty.userValue
    property alias isolatedPageMode: isolatedPageModeProperty.userValue
    property alias allowChangeIoDevice: allowChangeIoDeviceProperty.userValue
    property alias partnerAutoMuteEnabled: partnerAutoMuteEnabledProperty.userValue
    property alias partnerAutoMuteLevelDb: partnerAutoMuteLevelDbProperty.userValue
    readonly property alias partnerAutoMuteLevelDbDifferent: partnerAutoMuteLevelDbProperty.differentValues
    property alias streamModeState: streamModeStateProperty.userValue
    property alias programModeAmplifier: programModeAmplifierProperty.userValue
    readonly property alias programModeAmplifierDifferent: programModeAmplifierProperty.differentValues
    readonly property alias customAttributesRepeater: customAttributes

    property var serverRecvDelay: null
    property var serverRecvDelayMax: null
    property var serverStretchBufferType: null
    property bool canChangeAudioCodec: false
    property bool canChangePageSwitchingMode: false

    // Changes with the interface language: the server's texts are read again in the new one.
    readonly property var _serverTexts: _bridge && _bridge.serversState ? _bridge.serversState.translated : null
    on_ServerTextsChanged: updateServerDefaults()

    // Read once per object list (and in a new language): the server's figures are not followed.
    function updateServerDefaults() {
        if (!_live)
            return
        const DeviceType = TolCommonUi.Enums.DeviceType
        const codecTypes = [DeviceType.KP404, DeviceType.Desktop, DeviceType.Ingest, DeviceType.Trunk] // qmllint disable type
        const fixedPageTypes = [DeviceType.KP403BP, DeviceType.KP410] // qmllint disable type
        const types = []
        const codecAnswers = []
        const pageAnswers = []
        // A figure the server does not give is no value.
        const addOnce = (set, value) => {
            if (value !== undefined && value !== null && set.indexOf(value) < 0)
                set.push(value)
        }
        for (const object of _list()) {
            if (!object || object.type !== Enums.EntryType.Device)
                continue
            const type = object.deviceType
            if (type !== null && type !== undefined)
                addOnce(types, type)
            addOnce(codecAnswers, object.protocolVersion >= 2 && codecTypes.indexOf(type) >= 0)
            addOnce(pageAnswers, fixedPageTypes.indexOf(type) < 0)
        }
        const delays = []
        const maxDelays = []
        const buffers = []
        const state = _bridge ? _bridge.serversState : null
        if (state) {
            for (const type of types) {
                const params = state.translated.getRtpQueueParams(_bridge.currentServer, type) || {}
                addOnce(delays, params.recvDelay)
                addOnce(maxDelays, params.recvDelayMax)
                addOnce(buffers, params.stretchBufferType)
            }
        }
        const single = set => set.length === 1 ? set[0] : null
        if (serverRecvDelay !== single(delays))
            serverRecvDelay = single(delays)
        if (serverRecvDelayMax !== single(maxDelays))
            serverRecvDelayMax = single(maxDelays)
        if (serverStretchBufferType !== single(buffers))
            serverStretchBufferType = single(buffers)
        const codec = codecAnswers.length === 1 && codecAnswers[0]
        if (canChangeAudioCodec !== codec)
            canChangeAudioCodec = codec
        const page = pageAnswers.length === 1 && pageAnswers[0]
        if (canChangePageSwitchingMode !== page)
            canChangePageSwitchingMode = page
    }

    onObjectsChanged: updateServerDefaults()

    AggregateCheckStateProperty { id: enabledStateProperty; propertyName: "enabled" }
    AggregateVarProperty { id: deviceTypeProperty; propertyName: "deviceType"; _countsAsEdit: false }
    AggregateVarProperty { id: isKp4xxProperty; propertyName: "isKp4xx"; _countsAsEdit: false }
    AggregateVarProperty { id: isKp412LikeProperty; propertyName: "isKp412Like"; _countsAsEdit: false }
    AggregateVarProperty { id: alwaysOneAbonentProperty; propertyName: "alwaysOneAbonent"; _countsAsEdit: false }
    AggregateCheckStateProperty { id: enableDBLoggingGpioProperty; propertyName: "enableDBLoggingGpio" }
    AggregateStringProperty { id: signalActivationLevelProperty; propertyName: "signalActivationLevel" }
    AggregateStringProperty { id: signalDeactivationLevelProperty; propertyName: "signalDeactivationLevel" }
    AggregateStringProperty { id: signalDeactivationCountProperty; propertyName: "signalDeactivationCount" }
    AggregateVarProperty { id: streamingProtocolProperty; propertyName: "streamingProtocol" }
    AggregateCheckStateProperty { id: useOwnRtpQueueParamsStateProperty; propertyName: "useOwnRtpQueueParams" }
    AggregateStringProperty { id: recvDelayProperty; propertyName: "recvDelay" }
    AggregateStringProperty { id: recvDelayMaxProperty; propertyName: "recvDelayMax" }
    AggregateStringProperty { id: rtpAudioDataLengthProperty; propertyName: "rtpAudioDataLength" }
    AggregateVarProperty { id: stretchBufferTypeProperty; propertyName: "stretchBufferType" }
    AggregateVarProperty { id: protocolVersionProperty; propertyName: "protocolVersion"; _countsAsEdit: false }
    AggregateVarProperty { id: audioCodecTypeProperty; propertyName: "audioCodecType" }
    AggregateCheckStateProperty { id: useScreensaverStateProperty; propertyName: "useScreensaver" }
    AggregateStringProperty { id: screensaverOnTimeSProperty; propertyName: "screensaverOnTimeS" }
    AggregateStringProperty { id: screensaverTextProperty; propertyName: "screensaverText" }
    AggregateCheckStateProperty { id: forcedScreensaverStateProperty; propertyName: "forcedScreensaver" }
    AggregateVarProperty { id: incomingConnectionIndicationProperty; propertyName: "incomingConnectionIndication" }
    AggregateCheckStateProperty { id: useHeadsetStateProperty; propertyName: "useHeadset" }
    AggregateCheckStateProperty { id: allowSelfWiseMicGainStateProperty; propertyName: "allowSelfWiseMicGain" }
    AggregateCheckStateProperty { id: allowChannelWiseSpeakerGainStateProperty; propertyName: "allowChannelWiseSpeakerGain" }
    AggregateCheckStateProperty { id: allowChannelWiseMicGainStateProperty; propertyName: "allowChannelWiseMicGain" }
    AggregateStringProperty { id: hideMissedCallTimeProperty; propertyName: "hideMissedCallTime" }
    AggregateStringProperty { id: freeChannelInactivityTimeoutSecProperty; propertyName: "freeChannelInactivityTimeoutSec" }
    AggregateStringProperty { id: channelMenuInactivityTimeSecProperty; propertyName: "channelMenuInactivityTimeSec" }
    AggregateVarProperty { id: pageSwitchingModeProperty; propertyName: "pageSwitchingMode" }
    AggregateVarProperty { id: isolatedPageModeProperty; propertyName: "isolatedPageMode" }
    AggregateCheckStateProperty { id: allowChangeIoDeviceProperty; propertyName: "allowChangeIoDevice" }
    AggregateCheckStateProperty { id: partnerAutoMuteEnabledProperty; propertyName: "partnerAutoMuteEnabled" }
    AggregateStringProperty { id: partnerAutoMuteLevelDbProperty; propertyName: "partnerAutoMuteLevelDb" }
    AggregateCheckStateProperty { id: streamModeStateProperty; propertyName: "streamMode" }
    AggregateStringProperty { id: programModeAmplifierProperty; propertyName: "programModeAmplifier" }
    AggregateCustomAttributeSet { id: customAttributes; titlesPropertyName: "deviceCustomAttributesTitles" }
}
