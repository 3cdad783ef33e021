import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The key-panel section of several devices: the KP401, the KP412-like or the key-panel page, by
// the first test that every selected panel passes (a common value is null where they differ).
Item {
    id: specific
    required property var aggrObject
    readonly property bool _valid: !!aggrObject && aggrObject.valid
    readonly property int page: {
        if (!_valid)
            return MultiDeviceSpecificProperties.Page.Empty
        if (aggrObject.deviceType === TolCommonUi.Enums.DeviceType.KP401)
            return MultiDeviceSpecificProperties.Page.Kp401
        if (aggrObject.isKp412Like === true)
            return MultiDeviceSpecificProperties.Page.Kp412
        if (aggrObject.isKp4xx === true)
            return MultiDeviceSpecificProperties.Page.Kp4xx
        return MultiDeviceSpecificProperties.Page.Empty
    }
    readonly property bool empty: page === MultiDeviceSpecificProperties.Page.Empty
    readonly property string title: {
        const quarvel = TolCommonUi.Helper.isQuarvel()
        switch (page) {
        case MultiDeviceSpecificProperties.Page.Kp401:
            return TolCommonUi.EnumConvert.translated.deviceTypeToStr(TolCommonUi.Enums.DeviceType.KP401)
        case MultiDeviceSpecificProperties.Page.Kp412:
            return qsTr("%1-like").arg(quarvel ? "RM-412" : "KP-412")
        case MultiDeviceSpecificProperties.Page.Kp4xx:
            return qsTr("%1-like").arg(quarvel ? "RM-4XX" : "KP-4XX")
        }
        return ""
    }

    enum Page { Empty, Kp4xx, Kp401, Kp412 }

    implicitWidth: empty ? 0 : loader.implicitWidth
    implicitHeight: empty ? 0 : loader.implicitHeight
    width: empty ? 0 : implicitWidth
    height: empty ? 0 : implicitHeight

    Loader {
        id: loader
        width: specific.width
        sourceComponent: [null, kp4xxPage, kp401Page, kp412Page][specific.page]
    }

    Component { id: kp4xxPage; Kp4xxProps { aggrObject: specific.aggrObject } }
    Component {
        id: kp401Page
        ColumnLayout {
            objectName: "kp401Page"
            spacing: 0
            Kp4xxProps { Layout.fillWidth: true; aggrObject: specific.aggrObject }
            PropertyGrid {
                Layout.fillWidth: true
                Layout.margins: Style.defaultMargin
                PropertyLabel { text: qsTr("Program mode:") }
                MultiCheckBox { objectName: "streamModeState"; object: specific.aggrObject; propertyName: "streamModeState" }
                PropertyLabel { text: qsTr("Program mode amplifier (dB):") }
                MultiTextField {
                    objectName: "programModeAmplifier"
                    object: specific.aggrObject
                    propertyName: "programModeAmplifier"
                    different: specific._valid && specific.aggrObject.programModeAmplifierDifferent
                }
            }
        }
    }
    Component { id: kp412Page; Kp412Props { aggrObject: specific.aggrObject } }

    component Kp4xxProps: TolCommonUi.TolCommonInternalFrame {
        id: kp4xx
        required property var aggrObject
        // On for every panel, or differing between them.
        readonly property bool screensaverEditable: !!aggrObject && Number(aggrObject.useScreensaverState) !== Qt.Unchecked

        objectName: "kp4xxPage"
        borderType: 2
        PropertyGrid {
            x: Style.defaultMargin
            width: parent.width - 2 * Style.defaultMargin
            PropertyLabel { text: qsTr("Use screensaver:") }
            MultiCheckBox { objectName: "useScreensaverState"; object: kp4xx.aggrObject; propertyName: "useScreensaverState" }
            PropertyLabel { text: qsTr("Screensaver on time (s):") }
            MultiIntTextField {
                objectName: "screensaverOnTimeS"
                object: kp4xx.aggrObject
                propertyName: "screensaverOnTimeS"
                from: 1
                to: 999999
                different: !!kp4xx.aggrObject && kp4xx.aggrObject.screensaverOnTimeSDifferent
                enabled: _usable && kp4xx.screensaverEditable
            }
            PropertyLabel { text: qsTr("Screensaver text:") }
            MultiTextField {
                objectName: "screensaverText"
                object: kp4xx.aggrObject
                propertyName: "screensaverText"
                different: !!kp4xx.aggrObject && kp4xx.aggrObject.screensaverTextDifferent
                enabled: _usable && kp4xx.screensaverEditable
            }
            PropertyLabel { text: qsTr("Forced screensaver:") }
            MultiCheckBox {
                objectName: "forcedScreensaverState"
                object: kp4xx.aggrObject
                propertyName: "forcedScreensaverState"
                enabled: _usable && kp4xx.screensaverEditable
            }
            PropertyLabel { text: qsTr("Missed call indication") }
            MultiComboBox {
                objectName: "incomingConnectionIndication"
                object: kp4xx.aggrObject
                propertyName: "incomingConnectionIndication"
                model: TolCommonUi.EnumConvert.translated.getAllIncomingConnectionIndication()
            }
        }
    }

    component Kp412Props: ColumnLayout {
        id: kp412
        required property var aggrObject
        readonly property bool isKp432: !!aggrObject && aggrObject.deviceType === TolCommonUi.Enums.DeviceType.KP432
        readonly property real rowHeight: speakerResetButton.implicitHeight

        // Only the panels that offer the reset are asked; it acts on the server at once.
        function resetOnEach(method) {
            if (!aggrObject || !aggrObject.objects)
                return
            for (const object of Array.from(aggrObject.objects))
                if (object && typeof object[method] === "function")
                    object[method]()
        }

        objectName: "kp412Page"
        spacing: 0
        Kp4xxProps { Layout.fillWidth: true; aggrObject: kp412.aggrObject }
        PropertyGrid {
            Layout.fillWidth: true
            Layout.margins: Style.defaultMargin
            PropertyLabel { text: qsTr("Allow self mic gain:") }
            MultiCheckBox {
                objectName: "allowSelfWiseMicGainState"
                Layout.preferredHeight: kp412.rowHeight
                object: kp412.aggrObject
                propertyName: "allowSelfWiseMicGainState"
            }
            PropertyLabel { text: qsTr("Allow channel-wise speaker gain:"); visible: !kp412.isKp432 }
            RowLayout {
                visible: !kp412.isKp432
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 12
                MultiCheckBox {
                    Layout.fillWidth: false
                    Layout.preferredWidth: -1
                    objectName: "allowChannelWiseSpeakerGainState"
                    object: kp412.aggrObject
                    propertyName: "allowChannelWiseSpeakerGainState"
                }
                Button {
                    id: speakerResetButton
                    objectName: "resetSpeakerGainButton"
                    text: qsTr("Reset")
                    enabled: !!kp412.aggrObject && kp412.aggrObject.valid
                    onClicked: kp412.resetOnEach("resetChannelSpeakerGain")
                }
            }
            PropertyLabel { text: qsTr("Allow channel-wise mic gain:"); visible: !kp412.isKp432 }
            RowLayout {
                visible: !kp412.isKp432
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 12
                MultiCheckBox {
                    Layout.fillWidth: false
                    Layout.preferredWidth: -1
                    objectName: "allowChannelWiseMicGainState"
                    object: kp412.aggrObject
                    propertyName: "allowChannelWiseMicGainState"
                }
                Button {
                    objectName: "resetMicGainButton"
                    text: qsTr("Reset")
                    enabled: !!kp412.aggrObject && kp412.aggrObject.valid
                    onClicked: kp412.resetOnEach("resetChannelMicGain")
                }
            }
            PropertyLabel { text: qsTr("Use headset:"); visible: !kp412.isKp432 }
            MultiCheckBox {
                objectName: "useHeadsetState"
                visible: !kp412.isKp432
                Layout.preferredHeight: kp412.rowHeight
                object: kp412.aggrObject
                propertyName: "useHeadsetState"
            }
            PropertyLabel { text: qsTr("Allow headset switch:"); visible: !kp412.isKp432 }
            MultiCheckBox {
                objectName: "allowChangeIoDevice"
                visible: !kp412.isKp432
                Layout.preferredHeight: kp412.rowHeight
                object: kp412.aggrObject
                propertyName: "allowChangeIoDevice"
            }
            PropertyLabel { text: qsTr("Hide missed call time (s):"); visible: !kp412.isKp432 }
            MultiTextField {
                objectName: "hideMissedCallTime"
                visible: !kp412.isKp432
                Layout.preferredHeight: kp412.rowHeight
                object: kp412.aggrObject
                propertyName: "hideMissedCallTime"
                different: !!kp412.aggrObject && kp412.aggrObject.hideMissedCallTimeDifferent
            }
            PropertyLabel { text: qsTr("Free channel inactivity time, s"); visible: !kp412.isKp432 }
            MultiIntTextField {
                objectName: "freeChannelInactivityTimeoutSec"
                visible: !kp412.isKp432
                Layout.preferredHeight: kp412.rowHeight
                object: kp412.aggrObject
                propertyName: "freeChannelInactivityTimeoutSec"
                from: 0
                to: 999999
                different: !!kp412.aggrObject && kp412.aggrObject.freeChannelInactivityTimeoutSecDifferent
            }
            PropertyLabel { text: qsTr("Menu display time, s"); visible: !kp412.isKp432 }
            MultiIntTextField {
                objectName: "channelMenuInactivityTimeSec"
                visible: !kp412.isKp432
                Layout.preferredHeight: kp412.rowHeight
                object: kp412.aggrObject
                propertyName: "channelMenuInactivityTimeSec"
                from: 0
                to: 2999
                different: !!kp412.aggrObject && kp412.aggrObject.channelMenuInactivityTimeSecDifferent
            }
            PropertyLabel {
                text: qsTr("Page switching mode:")
                visible: !!kp412.aggrObject && kp412.aggrObject.canChangePageSwitchingMode === true
            }
            MultiComboBox {
                objectName: "pageSwitchingMode"
                visible: !!kp412.aggrObject && kp412.aggrObject.canChangePageSwitchingMode === true
                Layout.preferredHeight: kp412.rowHeight
                object: kp412.aggrObject
                propertyName: "pageSwitchingMode"
                model: TolCommonUi.EnumConvert.translated.getAllPageSwitchingModes()
            }
            PropertyLabel { text: qsTr("Isolated page mode:") }
            MultiComboBox {
                objectName: "isolatedPageMode"
                Layout.preferredHeight: kp412.rowHeight
                object: kp412.aggrObject
                propertyName: "isolatedPageMode"
                model: TolCommonUi.EnumConvert.translated.getAllIsolatedPageModes()
            }
            PropertyLabel { text: qsTr("Partner auto mute"); visible: !kp412.isKp432 }
            MultiCheckBox {
                objectName: "partnerAutoMuteEnabled"
                visible: !kp412.isKp432
                Layout.preferredHeight: kp412.rowHeight
                object: kp412.aggrObject
                propertyName: "partnerAutoMuteEnabled"
            }
            PropertyLabel { text: qsTr("Partner auto mute level, dB"); visible: !kp412.isKp432 }
            MultiIntTextField {
                objectName: "partnerAutoMuteLevelDb"
                visible: !kp412.isKp432
                Layout.preferredHeight: kp412.rowHeight
                object: kp412.aggrObject
                propertyName: "partnerAutoMuteLevelDb"
                from: -100
                to: 0
                different: !!kp412.aggrObject && kp412.aggrObject.partnerAutoMuteLevelDbDifferent
            }
        }
    }
}
