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

    // Read once per object list: the server's figures are not followed.
    function updateServerDefaults() {
        if (!_live)
            return
        const DeviceType = TolCommonUi.Enums.DeviceType
        const codecTypes = [DeviceType.KP404, DeviceType.Desktop, DeviceType.Ingest, DeviceType.Trunk]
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
            addOnce(pageAnswers, type !== DeviceType.KP403BP && type !== DeviceType.KP410)
        }
        const delays = []
        const maxDelays = []
        const buffers = []
        const state = _bridge ? _bridge.serversState : null
        if (state) {
            for (const type of types) {
                const params = state.getRtpQueueParams(_bridge.currentServer, type) || {}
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

    AggregateObjectBase.CheckStateProperty { id: enabledStateProperty; propertyName: "enabled" }
    AggregateObjectBase.VarProperty { id: deviceTypeProperty; propertyName: "deviceType"; _countsAsEdit: false }
    AggregateObjectBase.VarProperty { id: isKp4xxProperty; propertyName: "isKp4xx"; _countsAsEdit: false }
    AggregateObjectBase.VarProperty { id: isKp412LikeProperty; propertyName: "isKp412Like"; _countsAsEdit: false }
    AggregateObjectBase.VarProperty { id: alwaysOneAbonentProperty; propertyName: "alwaysOneAbonent"; _countsAsEdit: false }
    AggregateObjectBase.CheckStateProperty { id: enableDBLoggingGpioProperty; propertyName: "enableDBLoggingGpio" }
    AggregateObjectBase.StringProperty { id: signalActivationLevelProperty; propertyName: "signalActivationLevel" }
    AggregateObjectBase.StringProperty { id: signalDeactivationLevelProperty; propertyName: "signalDeactivationLevel" }
    AggregateObjectBase.StringProperty { id: signalDeactivationCountProperty; propertyName: "signalDeactivationCount" }
    AggregateObjectBase.VarProperty { id: streamingProtocolProperty; propertyName: "streamingProtocol" }
    AggregateObjectBase.CheckStateProperty { id: useOwnRtpQueueParamsStateProperty; propertyName: "useOwnRtpQueueParams" }
    AggregateObjectBase.StringProperty { id: recvDelayProperty; propertyName: "recvDelay" }
    AggregateObjectBase.StringProperty { id: recvDelayMaxProperty; propertyName: "recvDelayMax" }
    AggregateObjectBase.StringProperty { id: rtpAudioDataLengthProperty; propertyName: "rtpAudioDataLength" }
    AggregateObjectBase.VarProperty { id: stretchBufferTypeProperty; propertyName: "stretchBufferType" }
    AggregateObjectBase.VarProperty { id: protocolVersionProperty; propertyName: "protocolVersion"; _countsAsEdit: false }
    AggregateObjectBase.VarProperty { id: audioCodecTypeProperty; propertyName: "audioCodecType" }
    AggregateObjectBase.CheckStateProperty { id: useScreensaverStateProperty; propertyName: "useScreensaver" }
    AggregateObjectBase.StringProperty { id: screensaverOnTimeSProperty; propertyName: "screensaverOnTimeS" }
    AggregateObjectBase.StringProperty { id: screensaverTextProperty; propertyName: "screensaverText" }
    AggregateObjectBase.CheckStateProperty { id: forcedScreensaverStateProperty; propertyName: "forcedScreensaver" }
    AggregateObjectBase.VarProperty { id: incomingConnectionIndicationProperty; propertyName: "incomingConnectionIndication" }
    AggregateObjectBase.CheckStateProperty { id: useHeadsetStateProperty; propertyName: "useHeadset" }
    AggregateObjectBase.CheckStateProperty { id: allowSelfWiseMicGainStateProperty; propertyName: "allowSelfWiseMicGain" }
    AggregateObjectBase.CheckStateProperty { id: allowChannelWiseSpeakerGainStateProperty; propertyName: "allowChannelWiseSpeakerGain" }
    AggregateObjectBase.CheckStateProperty { id: allowChannelWiseMicGainStateProperty; propertyName: "allowChannelWiseMicGain" }
    AggregateObjectBase.StringProperty { id: hideMissedCallTimeProperty; propertyName: "hideMissedCallTime" }
    AggregateObjectBase.StringProperty { id: freeChannelInactivityTimeoutSecProperty; propertyName: "freeChannelInactivityTimeoutSec" }
    AggregateObjectBase.StringProperty { id: channelMenuInactivityTimeSecProperty; propertyName: "channelMenuInactivityTimeSec" }
    AggregateObjectBase.VarProperty { id: pageSwitchingModeProperty; propertyName: "pageSwitchingMode" }
    AggregateObjectBase.VarProperty { id: isolatedPageModeProperty; propertyName: "isolatedPageMode" }
    AggregateObjectBase.CheckStateProperty { id: allowChangeIoDeviceProperty; propertyName: "allowChangeIoDevice" }
    AggregateObjectBase.CheckStateProperty { id: partnerAutoMuteEnabledProperty; propertyName: "partnerAutoMuteEnabled" }
    AggregateObjectBase.StringProperty { id: partnerAutoMuteLevelDbProperty; propertyName: "partnerAutoMuteLevelDb" }
    AggregateObjectBase.CheckStateProperty { id: streamModeStateProperty; propertyName: "streamMode" }
    AggregateObjectBase.StringProperty { id: programModeAmplifierProperty; propertyName: "programModeAmplifier" }
    AggregateObjectBase.CustomAttributeSet { id: customAttributes; titlesPropertyName: "deviceCustomAttributesTitles" }
}
