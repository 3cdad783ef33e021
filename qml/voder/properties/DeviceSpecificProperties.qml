import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The settings that exist only for the device's type: one page per type, all made once and
// rebound on a new selection. A page's device property is null unless the device is of its
// kind, so the editors of the other pages stay unbound and write nothing.
Item {
    id: specificRoot
    required property var device
    required property var abonent
    readonly property bool empty: stack.currentIndex === 0
    property bool hasBottomFramePadding: false

    readonly property bool _usable: !!device && device.valid === true
    readonly property int _type: _usable ? device.deviceType : TolCommonUi.Enums.DeviceType.None // qmllint disable type
    readonly property int _deviceTypeOrNone: !!device ? device.deviceType : TolCommonUi.Enums.DeviceType.None // qmllint disable type

    function _isType(type) { return !!device && device.deviceType === type }
    function _pageIndex() {
        if (!_usable)
            return 0
        const T = TolCommonUi.Enums.DeviceType
        switch (_type) {
        case T.KP401: return 2 // qmllint disable type
        case T.KP402: case T.KP403BP: case T.KP408: case T.KP410: case T.KP412: case T.KP416: // qmllint disable type
        case T.KP416S: case T.KP420: case T.KP424: case T.KP440: case T.KP440T: return 3 // qmllint disable type
        case T.KP432: return 4 // qmllint disable type
        case T.KP404: return 5 // qmllint disable type
        case T.Trunk: return 6 // qmllint disable type
        case T.KP407: return 7 // qmllint disable type
        case T.Desktop: return 8 // qmllint disable type
        case T.KP403: case T.KP405: return 1 // qmllint disable type
        default: return 0
        }
    }
    // The device's screensaver settings where its object has them (key panels and the KP404).
    function _screensaverOf(object) {
        return !!object && typeof object.getScreensaverObject === "function" ? object.getScreensaverObject() : null
    }

    readonly property Item _page: stack.children[stack.currentIndex] || null
    implicitWidth: empty || !_page ? 0 : _page.implicitWidth
    // The implicit height too, so that a group box around the block follows its page.
    implicitHeight: height
    height: empty || !_page ? 0 : _page.height

    StackLayout {
        id: stack
        objectName: "specificStack"
        width: specificRoot.width
        currentIndex: specificRoot._pageIndex()

        Item { id: specific_empty; objectName: "emptyPage"; Layout.fillHeight: false }
        Kp4xxProps {
            objectName: "kp4xxPage"
            Layout.fillHeight: false
            kp4xxDevice: specificRoot._usable && specificRoot.device.isKp4xx === true ? specificRoot.device : null
        }
        Kp401Props {
            objectName: "kp401Page"
            Layout.fillHeight: false
            kp401Device: specificRoot._isType(TolCommonUi.Enums.DeviceType.KP401) ? specificRoot.device : null // qmllint disable type
        }
        Kp412Props {
            objectName: "kp412Page"
            Layout.fillHeight: false
            kp412Device: !!specificRoot.device && specificRoot.device.isKp412Like === true ? specificRoot.device : null
            abonent: specificRoot.abonent
        }
        Kp432Props {
            objectName: "kp432Page"
            Layout.fillHeight: false
            kp432Device: specificRoot._isType(TolCommonUi.Enums.DeviceType.KP432) ? specificRoot.device : null // qmllint disable type
            abonent: specificRoot.abonent
        }
        Item {
            id: kp404Wrapper
            Layout.fillHeight: false
            implicitHeight: kp404Page.implicitHeight
            Kp404Props {
                id: kp404Page
                objectName: "kp404Page"
                x: Style.defaultMargin
                width: kp404Wrapper.width - 2 * Style.defaultMargin
                kp404Device: specificRoot._isType(TolCommonUi.Enums.DeviceType.KP404) ? specificRoot.device : null // qmllint disable type
            }
        }
        Item {
            id: trunkWrapper
            Layout.fillHeight: false
            implicitHeight: trunkPage.implicitHeight
            TrunkProps {
                id: trunkPage
                objectName: "trunkPage"
                x: Style.defaultMargin
                width: trunkWrapper.width - 2 * Style.defaultMargin
                trunkDevice: specificRoot._isType(TolCommonUi.Enums.DeviceType.Trunk) ? specificRoot.device : null // qmllint disable type
            }
        }
        Item {
            id: kp407Wrapper
            Layout.fillHeight: false
            implicitHeight: kp407Page.implicitHeight
            Kp407Props {
                id: kp407Page
                objectName: "kp407Page"
                x: Style.defaultMargin
                width: kp407Wrapper.width - 2 * Style.defaultMargin
                kp407Device: specificRoot._isType(TolCommonUi.Enums.DeviceType.KP407) ? specificRoot.device : null // qmllint disable type
            }
        }
        Item {
            id: desktopWrapper
            Layout.fillHeight: false
            implicitHeight: desktopPage.implicitHeight
            DesktopProps {
                id: desktopPage
                objectName: "desktopPage"
                x: Style.defaultMargin
                width: desktopWrapper.width - 2 * Style.defaultMargin
                desktopDevice: specificRoot._isType(TolCommonUi.Enums.DeviceType.Desktop) ? specificRoot.device : null // qmllint disable type
            }
        }
    }

    component ScreensaverProps: EqualColumnsGrid {
        id: screensaverGrid
        property var screensaverCfg: null
        required property int deviceType
        readonly property bool _on: !!screensaverCfg && screensaverCfg.useScreensaver === true

        Common.GridLabel { Layout.preferredWidth: screensaverGrid.cellWidth; text: qsTr("Screensaver") }
        Common.ObjectCheckBox {
            objectName: "screensaverCheckBox"
            object: screensaverGrid.screensaverCfg
            propertyName: "useScreensaver"
            validCheck: false
            enabled: true
        }
        Common.GridLabel { Layout.preferredWidth: screensaverGrid.cellWidth; text: qsTr("Screensaver activation time, s") }
        Common.ObjectIntTextField {
            objectName: "screensaverTimeField"
            Layout.fillWidth: true
            Layout.preferredWidth: screensaverGrid.cellWidth
            object: screensaverGrid.screensaverCfg
            propertyName: "screensaverOnTimeS"
            validCheck: false
            from: 1
            to: 999999
            enabled: screensaverGrid._on
        }
        Common.GridLabel { Layout.preferredWidth: screensaverGrid.cellWidth; text: qsTr("Screensaver text") }
        Common.ObjectTextField {
            objectName: "screensaverTextField"
            Layout.fillWidth: true
            Layout.preferredWidth: screensaverGrid.cellWidth
            object: screensaverGrid.screensaverCfg
            propertyName: "screensaverText"
            validCheck: false
            enabled: screensaverGrid._on
        }
        Common.GridLabel {
            Layout.preferredWidth: screensaverGrid.cellWidth
            visible: screensaverGrid.deviceType !== TolCommonUi.Enums.DeviceType.KP404 // qmllint disable type
            text: qsTr("Forced screensaver")
        }
        Common.ObjectCheckBox {
            objectName: "forcedScreensaverCheckBox"
            visible: screensaverGrid.deviceType !== TolCommonUi.Enums.DeviceType.KP404 // qmllint disable type
            object: screensaverGrid.screensaverCfg
            propertyName: "forcedScreensaver"
            validCheck: false
            enabled: screensaverGrid._on
        }
    }

    // The settings all key panels share.
    component Kp4xxProps: ColumnLayout {
        id: kp4xxProps
        property var kp4xxDevice: null
        property bool isKp402: false
        property bool isKp432: false

        spacing: Style.defaultLayoutSpacing

        TolCommonUi.TolCommonInternalFrame {
            id: screensaverFrame
            objectName: "screensaverFrame"
            Layout.fillWidth: true
            Layout.bottomMargin: -Style.defaultLayoutSpacing
            borderType: 1
            visible: !kp4xxProps.isKp402
            ScreensaverProps {
                x: Style.defaultMargin
                width: screensaverFrame.availableWidth - 2 * Style.defaultMargin
                screensaverCfg: specificRoot._screensaverOf(kp4xxProps.kp4xxDevice)
                deviceType: kp4xxProps.kp4xxDevice ? kp4xxProps.kp4xxDevice.deviceType : TolCommonUi.Enums.DeviceType.None // qmllint disable type
            }
        }
        TolCommonUi.TolCommonInternalFrame {
            id: delaysFrame
            objectName: "delaysFrame"
            Layout.fillWidth: true
            borderType: 2
            visible: !kp4xxProps.isKp402
            EqualColumnsGrid {
                id: delaysGrid
                x: Style.defaultMargin
                width: delaysFrame.availableWidth - 2 * Style.defaultMargin
                Common.GridLabel { Layout.preferredWidth: delaysGrid.cellWidth; text: qsTr("VOX indication delay, s") }
                Common.ObjectIntTextField {
                    objectName: "voxDelayField"
                    Layout.fillWidth: true
                    Layout.preferredWidth: delaysGrid.cellWidth
                    object: kp4xxProps.kp4xxDevice
                    propertyName: "voxIndicationDelayS"
                    from: 1
                    to: 999999
                }
                Common.GridLabel { Layout.preferredWidth: delaysGrid.cellWidth; text: qsTr("Dialog indication delay, s") }
                Common.ObjectIntTextField {
                    objectName: "dialogDelayField"
                    Layout.fillWidth: true
                    Layout.preferredWidth: delaysGrid.cellWidth
                    object: kp4xxProps.kp4xxDevice
                    propertyName: "dialogIndicationDelayS"
                    from: 0
                    to: 999999
                }
                Common.GridLabel {
                    Layout.preferredWidth: delaysGrid.cellWidth
                    visible: !kp4xxProps.isKp432
                    text: qsTr("Automatic microphone mute ")
                }
                Common.ObjectCheckBox {
                    objectName: "micAutoMuteCheckBox"
                    visible: !kp4xxProps.isKp432
                    object: kp4xxProps.kp4xxDevice
                    propertyName: "micAutoMute"
                }
                Common.GridLabel {
                    Layout.preferredWidth: delaysGrid.cellWidth
                    visible: !kp4xxProps.isKp432
                    text: qsTr("Microphone mute timeout, min")
                }
                Common.ObjectIntTextField {
                    objectName: "micMuteTimeField"
                    Layout.fillWidth: true
                    Layout.preferredWidth: delaysGrid.cellWidth
                    visible: !kp4xxProps.isKp432
                    object: kp4xxProps.kp4xxDevice
                    propertyName: "micAutoMuteOnTimeMin"
                    from: 1
                    to: 9999
                    enabled: !!kp4xxProps.kp4xxDevice && kp4xxProps.kp4xxDevice.micAutoMute === true
                }
                Common.GridLabel { Layout.preferredWidth: delaysGrid.cellWidth; text: qsTr("Missed call indication") }
                Common.ObjectComboBox {
                    objectName: "missedCallBox"
                    Layout.fillWidth: true
                    Layout.preferredWidth: delaysGrid.cellWidth
                    Layout.alignment: Qt.AlignVCenter
                    object: kp4xxProps.kp4xxDevice
                    propertyName: "incomingConnectionIndication"
                    model: TolCommonUi.EnumConvert.translated.getAllIncomingConnectionIndication()
                }
            }
        }
        // Placed by hand, not by the column: a grid the column sized while its box was folded kept
        // the cell widths it had then.
        Item {
            id: pttWrapper
            Layout.fillWidth: true
            implicitHeight: pttGrid.implicitHeight
            visible: !kp4xxProps.isKp432
            EqualColumnsGrid {
                id: pttGrid
                x: Style.defaultMargin
                width: pttWrapper.width - 2 * Style.defaultMargin
                Common.GridLabel { Layout.preferredWidth: pttGrid.cellWidth; text: qsTr("PTT mode activation time, ms") }
                Common.ObjectIntTextField {
                    objectName: "pttTimeField"
                    Layout.fillWidth: true
                    Layout.preferredWidth: pttGrid.cellWidth
                    object: kp4xxProps.kp4xxDevice
                    propertyName: "timeToSwitchToHoldModeMs"
                    from: 100
                    to: 2000
                }
            }
        }
    }

    component Kp401Props: ColumnLayout {
        id: kp401Props
        property var kp401Device: null

        Kp4xxProps {
            Layout.fillWidth: true
            kp4xxDevice: kp401Props.kp401Device
        }
        EqualColumnsGrid {
            id: kp401Grid
            Layout.fillWidth: true
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin
            Common.GridLabel { Layout.preferredWidth: kp401Grid.cellWidth; text: qsTr("Program mode") }
            Common.ObjectCheckBox { objectName: "programModeCheckBox"; object: kp401Props.kp401Device; propertyName: "streamMode" }
            Common.GridLabel { Layout.preferredWidth: kp401Grid.cellWidth; text: qsTr("Program mode amplifier, dB") }
            Common.ObjectIntTextField {
                objectName: "programAmplifierField"
                Layout.fillWidth: true
                Layout.preferredWidth: kp401Grid.cellWidth
                object: kp401Props.kp401Device
                propertyName: "programModeAmplifier"
                from: -100
                to: 12
            }
        }
    }

    component BoardInfoGrid: EqualColumnsGrid {
        id: boardGrid
        property var boardDevice: null
        Common.GridLabel { Layout.preferredWidth: boardGrid.cellWidth; text: qsTr("Board info") }
        Common.ObjectTextArea {
            objectName: "boardInfoArea"
            Layout.fillWidth: true
            Layout.preferredWidth: boardGrid.cellWidth
            Layout.preferredHeight: 134
            object: boardGrid.boardDevice
            propertyName: "boardInfo"
            readOnly: true
        }
    }

    component Kp404Props: ColumnLayout {
        id: kp404Props
        property var kp404Device: null

        spacing: Style.defaultLayoutSpacing

        ScreensaverProps {
            Layout.fillWidth: true
            screensaverCfg: specificRoot._screensaverOf(kp404Props.kp404Device)
            deviceType: kp404Props.kp404Device ? kp404Props.kp404Device.deviceType : TolCommonUi.Enums.DeviceType.None // qmllint disable type
        }
        BoardInfoGrid {
            Layout.fillWidth: true
            boardDevice: kp404Props.kp404Device
        }
    }

    component Kp407Props: BoardInfoGrid {
        property var kp407Device: null
        boardDevice: kp407Device
    }

    component TrunkProps: EqualColumnsGrid {
        id: trunkGrid
        property var trunkDevice: null
        Common.GridLabel { Layout.preferredWidth: trunkGrid.cellWidth; text: qsTr("Trunk Role") }
        Common.GridLabel {
            objectName: "trunkRoleLabel"
            Layout.preferredWidth: trunkGrid.cellWidth
            text: trunkGrid.trunkDevice ? TolCommonUi.EnumConvert.translated.trunkRoleToStr(trunkGrid.trunkDevice.trunkRole) : ""
        }
        Common.GridLabel { Layout.preferredWidth: trunkGrid.cellWidth; text: qsTr("Trunk Operation Mode") }
        Common.GridLabel {
            objectName: "trunkModeLabel"
            Layout.preferredWidth: trunkGrid.cellWidth
            text: trunkGrid.trunkDevice ? TolCommonUi.EnumConvert.translated.trunkOperationModeToStr(trunkGrid.trunkDevice.trunkOperationMode) : ""
        }
    }

    // A check box and, in the same cell, a button that resets at once on the server. The button
    // is off for an object without the reset, rather than offer a click that does nothing. In a
    // cell too narrow for both the button goes below the box, and the row grows with it.
    component CheckAndReset: Flow {
        id: checkAndReset
        property var object: null
        required property string propertyName
        required property string resetMethod
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        spacing: Style.defaultLayoutSpacing
        Common.ObjectCheckBox {
            objectName: checkAndReset.propertyName + "CheckBox"
            height: resetButton.height
            object: checkAndReset.object
            propertyName: checkAndReset.propertyName
        }
        Common.TolButton {
            id: resetButton
            objectName: checkAndReset.propertyName + "Reset"
            text: qsTr("Reset")
            enabled: !!checkAndReset.object && typeof checkAndReset.object[checkAndReset.resetMethod] === "function"
            onClicked: checkAndReset.object[checkAndReset.resetMethod]()
        }
    }

    component DesktopProps: EqualColumnsGrid {
        id: desktopGrid
        property var desktopDevice: null
        Common.GridLabel { Layout.preferredWidth: desktopGrid.cellWidth; text: qsTr("Channel speaker gain control") }
        CheckAndReset {
            Layout.preferredWidth: desktopGrid.cellWidth
            object: desktopGrid.desktopDevice
            propertyName: "allowChannelWiseSpeakerGain"
            resetMethod: "resetChannelSpeakerGain"
        }
        Common.GridLabel { Layout.preferredWidth: desktopGrid.cellWidth; text: qsTr("Channel microphone gain control") }
        CheckAndReset {
            Layout.preferredWidth: desktopGrid.cellWidth
            object: desktopGrid.desktopDevice
            propertyName: "allowChannelWiseMicGain"
            resetMethod: "resetChannelMicGain"
        }
        Common.GridLabel { Layout.preferredWidth: desktopGrid.cellWidth; text: qsTr("Allow to off partner") }
        Common.ObjectCheckBox {
            objectName: "allowOffPartnerCheckBox"
            Layout.alignment: Qt.AlignVCenter
            object: desktopGrid.desktopDevice
            propertyName: "allowOffPartner"
        }
        Common.GridLabel { Layout.preferredWidth: desktopGrid.cellWidth; text: qsTr("Free channel inactivity time, s") }
        Common.ObjectIntTextField {
            objectName: "freeChannelTimeField"
            Layout.fillWidth: true
            Layout.preferredWidth: desktopGrid.cellWidth
            Layout.alignment: Qt.AlignVCenter
            object: desktopGrid.desktopDevice
            propertyName: "freeChannelInactivityTimeoutSec"
            from: 0
            to: 999999
        }
    }
    // A gain range: the lower handle stays at or below 0 dB, the upper at or above.
    component GainRangeRow: RowLayout {
        id: rangeRow
        property var object: null
        required property string lowerName
        required property string upperName
        required property int minimum
        required property int maximum
        Label {
            objectName: "lowerValue"
            Layout.minimumWidth: 20
            textFormat: Text.PlainText
            text: String(Math.trunc(rangeSlider.first.value))
        }
        Common.ObjectRangeSlider {
            id: rangeSlider
            objectName: "rangeSlider"
            Layout.fillWidth: true
            object: rangeRow.object
            firstPropertyName: rangeRow.lowerName
            secondPropertyName: rangeRow.upperName
            from: rangeRow.minimum
            to: rangeRow.maximum
            enabled: !!rangeRow.object && rangeRow.object.valid === true
        }
        Label {
            objectName: "upperValue"
            Layout.minimumWidth: 20
            textFormat: Text.PlainText
            text: String(Math.trunc(rangeSlider.second.value))
        }
    }

    // A current gain, only shown, and the button that sets it to 0 dB and applies at once.
    component CurrentGainRow: RowLayout {
        id: gainRow
        property var object: null
        required property string propertyName
        signal resetClicked()
        Common.IntTextField {
            objectName: gainRow.propertyName + "Field"
            Layout.fillWidth: true
            enabled: false
            // The object holds real numbers; the field shows whole dB.
            text: !!gainRow.object && gainRow.object[gainRow.propertyName] !== undefined
                  ? String(Math.round(Number(gainRow.object[gainRow.propertyName]))) : ""
        }
        Common.TolButton {
            objectName: gainRow.propertyName + "Reset"
            text: qsTr("Reset")
            onClicked: gainRow.resetClicked()
        }
    }

    // The KP412-like key panels (and, with most rows hidden, the KP432).
    component Kp412Props: ColumnLayout {
        id: kp412Props
        property var kp412Device: null
        property var abonent: null
        readonly property int _type: kp412Device ? kp412Device.deviceType : TolCommonUi.Enums.DeviceType.None // qmllint disable type
        readonly property bool visiblePageSwitchingMode: [TolCommonUi.Enums.DeviceType.KP402, TolCommonUi.Enums.DeviceType.KP403BP, // qmllint disable type
                                                          TolCommonUi.Enums.DeviceType.KP410].indexOf(_type) < 0 // qmllint disable type
        readonly property bool isKp402: _type === TolCommonUi.Enums.DeviceType.KP402 // qmllint disable type
        property bool isKp432: false
        readonly property bool isUseHeadset: !!kp412Device && kp412Device.useHeadset === true
        readonly property bool _full: !isKp432 && !isKp402

        Kp4xxProps {
            Layout.fillWidth: true
            kp4xxDevice: kp412Props.kp412Device
            isKp402: kp412Props.isKp402
            isKp432: kp412Props.isKp432
        }

        EqualColumnsGrid {
            id: generalGrid
            objectName: "generalGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin

            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: !kp412Props.isKp402
                text: qsTr("General microphone gain control")
            }
            Common.ObjectCheckBox {
                objectName: "selfMicGainCheckBox"
                Layout.alignment: Qt.AlignVCenter
                visible: !kp412Props.isKp402
                object: kp412Props.kp412Device
                propertyName: "allowSelfWiseMicGain"
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: kp412Props._full
                text: qsTr("Channel speaker gain control")
            }
            CheckAndReset {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: kp412Props._full
                object: kp412Props.kp412Device
                propertyName: "allowChannelWiseSpeakerGain"
                resetMethod: "resetChannelSpeakerGain"
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: kp412Props._full
                text: qsTr("Channel microphone gain control")
            }
            CheckAndReset {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: kp412Props._full
                object: kp412Props.kp412Device
                propertyName: "allowChannelWiseMicGain"
                resetMethod: "resetChannelMicGain"
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: !kp412Props.isKp432
                text: qsTr("Use headset")
            }
            Common.ObjectCheckBox {
                objectName: "useHeadsetCheckBox"
                Layout.alignment: Qt.AlignVCenter
                visible: !kp412Props.isKp432
                object: kp412Props.kp412Device
                propertyName: "useHeadset"
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: !kp412Props.isKp432
                text: qsTr("Allow headset switch")
            }
            Common.ObjectCheckBox {
                objectName: "headsetSwitchCheckBox"
                Layout.alignment: Qt.AlignVCenter
                visible: !kp412Props.isKp432
                object: kp412Props.kp412Device
                propertyName: "allowChangeIoDevice"
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: !kp412Props.isKp432
                text: qsTr("Headset switch time, ms")
            }
            Common.ObjectIntTextField {
                objectName: "headsetSwitchTimeField"
                Layout.fillWidth: true
                Layout.preferredWidth: generalGrid.cellWidth
                visible: !kp412Props.isKp432
                object: kp412Props.kp412Device
                propertyName: "audioDeviceSwitchTimeMs"
                from: 1
                to: 2999
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: !kp412Props.isKp432
                text: qsTr("Missed call indication time, s")
            }
            Common.ObjectIntTextField {
                objectName: "missedCallTimeField"
                Layout.fillWidth: true
                Layout.preferredWidth: generalGrid.cellWidth
                visible: !kp412Props.isKp432
                object: kp412Props.kp412Device
                propertyName: "hideMissedCallTime"
                from: 1
                to: 9999
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: kp412Props._full
                text: qsTr("Free channel inactivity time, s")
            }
            Common.ObjectIntTextField {
                objectName: "freeChannelTimeField"
                Layout.fillWidth: true
                Layout.preferredWidth: generalGrid.cellWidth
                visible: kp412Props._full
                object: kp412Props.kp412Device
                propertyName: "freeChannelInactivityTimeoutSec"
                from: 0
                to: 999999
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: kp412Props._full
                text: qsTr("Menu display time, s")
            }
            Common.ObjectIntTextField {
                objectName: "menuTimeField"
                Layout.fillWidth: true
                Layout.preferredWidth: generalGrid.cellWidth
                visible: kp412Props._full
                object: kp412Props.kp412Device
                propertyName: "channelMenuInactivityTimeSec"
                from: 1
                to: 2999
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: kp412Props.visiblePageSwitchingMode
                text: qsTr("Page mode")
            }
            Common.ObjectComboBox {
                objectName: "pageModeBox"
                Layout.fillWidth: true
                Layout.preferredWidth: generalGrid.cellWidth
                visible: kp412Props.visiblePageSwitchingMode
                object: kp412Props.kp412Device
                propertyName: "pageSwitchingMode"
                model: TolCommonUi.EnumConvert.translated.getAllPageSwitchingModes()
            }
            Common.GridLabel { Layout.preferredWidth: generalGrid.cellWidth; text: qsTr("Isolated page mode") }
            Common.ObjectComboBox {
                objectName: "isolatedPageModeBox"
                Layout.fillWidth: true
                Layout.preferredWidth: generalGrid.cellWidth
                object: kp412Props.kp412Device
                propertyName: "isolatedPageMode"
                model: TolCommonUi.EnumConvert.translated.getAllIsolatedPageModes()
            }
            Common.GridLabel { Layout.preferredWidth: generalGrid.cellWidth; text: qsTr("Isolated channel mode") }
            Common.ObjectCheckBox {
                objectName: "isolatedChannelCheckBox"
                Layout.alignment: Qt.AlignVCenter
                object: kp412Props.kp412Device
                propertyName: "isolatedChannelModeEnabled"
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: !kp412Props.isKp432
                text: qsTr("Muting on the device")
            }
            MutingRow {
                objectName: "deviceMutingRow"
                Layout.preferredWidth: generalGrid.cellWidth
                visible: !kp412Props.isKp432
                object: kp412Props.abonent
                enabledName: "globalAutoMuteEnabled"
                levelName: "globalAutoMuteLevelDb"
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: !kp412Props.isKp432
                text: qsTr("Muting in the channel")
            }
            MutingRow {
                objectName: "channelMutingRow"
                Layout.preferredWidth: generalGrid.cellWidth
                visible: !kp412Props.isKp432
                object: kp412Props.kp412Device
                enabledName: "partnerAutoMuteEnabled"
                levelName: "partnerAutoMuteLevelDb"
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: kp412Props._full
                text: qsTr("Allow to off partner")
            }
            Common.ObjectCheckBox {
                objectName: "allowingOffPartnerCheckBox"
                Layout.alignment: Qt.AlignVCenter
                visible: kp412Props._full
                object: kp412Props.kp412Device
                propertyName: "allowingOffPartner"
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: kp412Props._full
                text: qsTr("Allow to clean free channel")
            }
            Common.ObjectCheckBox {
                objectName: "allowFreeChannelCleanCheckBox"
                Layout.alignment: Qt.AlignVCenter
                visible: kp412Props._full
                object: kp412Props.kp412Device
                propertyName: "allowFreeChannelClean"
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: kp412Props._full
                text: qsTr("Allow to reassign connections")
            }
            Common.ObjectCheckBox {
                objectName: "allowToReassignSlotsCheckBox"
                Layout.alignment: Qt.AlignVCenter
                visible: kp412Props._full
                object: kp412Props.kp412Device
                propertyName: "allowToReassignSlots"
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: kp412Props._full
                text: qsTr("Allow to mute microphone")
            }
            Common.ObjectCheckBox {
                objectName: "allowToMuteMicrophoneCheckBox"
                Layout.alignment: Qt.AlignVCenter
                visible: kp412Props._full
                object: kp412Props.kp412Device
                propertyName: "allowToMuteMicrophone"
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: kp412Props._full
                text: qsTr("Allow to mute speaker")
            }
            Common.ObjectCheckBox {
                objectName: "allowToMuteSpeakerCheckBox"
                Layout.alignment: Qt.AlignVCenter
                visible: kp412Props._full
                object: kp412Props.kp412Device
                propertyName: "allowToMuteSpeaker"
            }
            Common.GridLabel {
                Layout.preferredWidth: generalGrid.cellWidth
                visible: !kp412Props.isKp432
                text: qsTr("Log volume/sensitivity changes")
            }
            Common.ObjectCheckBox {
                objectName: "gainLoggingCheckBox"
                Layout.alignment: Qt.AlignVCenter
                visible: !kp412Props.isKp432
                object: kp412Props.kp412Device
                propertyName: "loggingMicSpeakerAdjustment"
            }
        }

        TolCommonUi.TolCommonInternalFrame {
            id: currentGainsFrame
            objectName: "currentGainsFrame"
            Layout.fillWidth: true
            Layout.bottomMargin: -Style.defaultLayoutSpacing
            borderType: 1
            visible: !kp412Props.isKp432
            EqualColumnsGrid {
                id: gainsGrid
                x: Style.defaultMargin
                width: currentGainsFrame.availableWidth - 2 * Style.defaultMargin
                Common.GridLabel {
                    Layout.preferredWidth: gainsGrid.cellWidth
                    visible: kp412Props.isUseHeadset
                    text: qsTr("Headset speaker volume, dB")
                }
                CurrentGainRow {
                    Layout.preferredWidth: gainsGrid.cellWidth
                    visible: kp412Props.isUseHeadset
                    object: kp412Props.kp412Device
                    propertyName: "headsetSpeakerGain"
                    onResetClicked: kp412Props.resetGain("resetToDefHeadsetSpeakerGain")
                }
                Common.GridLabel {
                    Layout.preferredWidth: gainsGrid.cellWidth
                    visible: kp412Props.isUseHeadset
                    text: qsTr("Headset microphone sensitivity, dB")
                }
                CurrentGainRow {
                    Layout.preferredWidth: gainsGrid.cellWidth
                    visible: kp412Props.isUseHeadset
                    object: kp412Props.kp412Device
                    propertyName: "headsetMicGain"
                    onResetClicked: kp412Props.resetGain("resetToDefHeadsetMicGain")
                }
                Common.GridLabel {
                    Layout.preferredWidth: gainsGrid.cellWidth
                    visible: !kp412Props.isUseHeadset
                    text: qsTr("Device speaker volume, dB")
                }
                CurrentGainRow {
                    Layout.preferredWidth: gainsGrid.cellWidth
                    visible: !kp412Props.isUseHeadset
                    object: kp412Props.kp412Device
                    propertyName: "deviceSpeakerGain"
                    onResetClicked: kp412Props.resetGain("resetToDefDeviceSpeakerGain")
                }
                Common.GridLabel {
                    Layout.preferredWidth: gainsGrid.cellWidth
                    visible: !kp412Props.isUseHeadset
                    text: qsTr("Device microphone sensitivity, dB")
                }
                CurrentGainRow {
                    Layout.preferredWidth: gainsGrid.cellWidth
                    visible: !kp412Props.isUseHeadset
                    object: kp412Props.kp412Device
                    propertyName: "deviceMicGain"
                    onResetClicked: kp412Props.resetGain("resetToDefDeviceMicGain")
                }
            }
        }

        TolCommonUi.TolCommonInternalFrame {
            id: gainRangesFrame
            objectName: "gainRangesFrame"
            Layout.fillWidth: true
            Layout.bottomMargin: -Style.defaultLayoutSpacing - 2
            borderType: 1
            visible: !kp412Props.isKp432
            EqualColumnsGrid {
                id: rangesGrid
                x: Style.defaultMargin
                width: gainRangesFrame.availableWidth - 2 * Style.defaultMargin
                Label {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: qsTr("Microphone and speaker gain ranges, db")
                }
                Common.GridLabel { Layout.preferredWidth: rangesGrid.cellWidth; visible: kp412Props._full; text: qsTr("Device microphone") }
                GainRangeRow {
                    objectName: "deviceMicRange"
                    Layout.preferredWidth: rangesGrid.cellWidth
                    visible: kp412Props._full
                    object: kp412Props.kp412Device
                    lowerName: "lowerBoundDeviceMicrophoneGainDb"
                    upperName: "upperBoundDeviceMicrophoneGainDb"
                    minimum: appWindow.inGainDbMinDef
                    maximum: appWindow.inGainDbMaxDef
                }
                Common.GridLabel { Layout.preferredWidth: rangesGrid.cellWidth; visible: kp412Props._full; text: qsTr("Headset microphone") }
                GainRangeRow {
                    objectName: "headsetMicRange"
                    Layout.preferredWidth: rangesGrid.cellWidth
                    visible: kp412Props._full
                    object: kp412Props.kp412Device
                    lowerName: "lowerBoundHeadsetMicrophoneGainDb"
                    upperName: "upperBoundHeadsetMicrophoneGainDb"
                    minimum: appWindow.inGainDbMinDef
                    maximum: appWindow.inGainDbMaxDef
                }
                Common.GridLabel { Layout.preferredWidth: rangesGrid.cellWidth; visible: kp412Props._full; text: qsTr("Channel microphone") }
                GainRangeRow {
                    objectName: "channelMicRange"
                    Layout.preferredWidth: rangesGrid.cellWidth
                    visible: kp412Props._full
                    object: kp412Props.kp412Device
                    lowerName: "lowerBoundChannelMicrophoneGainDb"
                    upperName: "upperBoundChannelMicrophoneGainDb"
                    minimum: appWindow.inGainDbMinDef
                    maximum: appWindow.inGainDbMaxDef
                }
                Common.GridLabel { Layout.preferredWidth: rangesGrid.cellWidth; visible: !kp412Props.isKp432; text: qsTr("Device speaker") }
                GainRangeRow {
                    objectName: "deviceSpeakerRange"
                    Layout.preferredWidth: rangesGrid.cellWidth
                    visible: !kp412Props.isKp432
                    object: kp412Props.kp412Device
                    lowerName: "lowerBoundDeviceSpeakerGainDb"
                    upperName: "upperBoundDeviceSpeakerGainDb"
                    minimum: appWindow.outGainDbMinDef
                    maximum: appWindow.outGainDbMaxDef
                }
                Common.GridLabel { Layout.preferredWidth: rangesGrid.cellWidth; visible: !kp412Props.isKp432; text: qsTr("Headset speaker") }
                GainRangeRow {
                    objectName: "headsetSpeakerRange"
                    Layout.preferredWidth: rangesGrid.cellWidth
                    visible: !kp412Props.isKp432
                    object: kp412Props.kp412Device
                    lowerName: "lowerBoundHeadsetSpeakerGainDb"
                    upperName: "upperBoundHeadsetSpeakerGainDb"
                    minimum: appWindow.outGainDbMinDef
                    maximum: appWindow.outGainDbMaxDef
                }
                Common.GridLabel { Layout.preferredWidth: rangesGrid.cellWidth; visible: kp412Props._full; text: qsTr("Channel speaker") }
                GainRangeRow {
                    objectName: "channelSpeakerRange"
                    Layout.preferredWidth: rangesGrid.cellWidth
                    visible: kp412Props._full
                    object: kp412Props.kp412Device
                    lowerName: "lowerBoundChannelSpeakerGainDb"
                    upperName: "upperBoundChannelSpeakerGainDb"
                    minimum: appWindow.outGainDbMinDef
                    maximum: appWindow.outGainDbMaxDef
                }
            }
        }

        TolCommonUi.TolCommonInternalFrame {
            id: deviceMenuFrame
            objectName: "deviceMenuFrame"
            Layout.fillWidth: true
            Layout.bottomMargin: -Style.defaultLayoutSpacing - 2
            borderType: 1
            visible: kp412Props._full
            EqualColumnsGrid {
                id: menuGrid
                x: Style.defaultMargin
                width: deviceMenuFrame.availableWidth - 2 * Style.defaultMargin
                Label {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: qsTr("Device menu")
                }
                Common.GridLabel { Layout.preferredWidth: menuGrid.cellWidth; text: qsTr("Reset settings") }
                Common.ObjectCheckBox {
                    objectName: "resetSettingsMenuItemCheckBox"
                    Layout.alignment: Qt.AlignVCenter
                    object: kp412Props.kp412Device
                    propertyName: "resetSettingsMenuItem"
                }
                Common.GridLabel { Layout.preferredWidth: menuGrid.cellWidth; text: qsTr("Reset states") }
                Common.ObjectCheckBox {
                    objectName: "allowResetStatesCheckBox"
                    Layout.alignment: Qt.AlignVCenter
                    object: kp412Props.kp412Device
                    propertyName: "allowResetStates"
                }
                Common.GridLabel { Layout.preferredWidth: menuGrid.cellWidth; text: qsTr("Reset transmission") }
                Common.ObjectCheckBox {
                    objectName: "allowTransmissionResetCheckBox"
                    Layout.alignment: Qt.AlignVCenter
                    object: kp412Props.kp412Device
                    propertyName: "allowTransmissionReset"
                }
                Common.GridLabel { Layout.preferredWidth: menuGrid.cellWidth; text: qsTr("Reset administrator") }
                Common.ObjectCheckBox {
                    objectName: "resetAdministratorMenuItemCheckBox"
                    Layout.alignment: Qt.AlignVCenter
                    object: kp412Props.kp412Device
                    propertyName: "resetAdministratorMenuItem"
                }
                Common.GridLabel { Layout.preferredWidth: menuGrid.cellWidth; text: qsTr("System") }
                Common.ObjectCheckBox {
                    objectName: "systemMenuItemCheckBox"
                    Layout.alignment: Qt.AlignVCenter
                    object: kp412Props.kp412Device
                    propertyName: "systemMenuItem"
                }
                Common.GridLabel {
                    objectName: "connectionsLabel"
                    Layout.preferredWidth: menuGrid.cellWidth
                    // Kept in the grid while hidden, so the check box stays in its column.
                    opacity: !!kp412Props.abonent && kp412Props.abonent.isKp412Like === true ? 1 : 0
                    text: qsTr("Connections")
                }
                Common.ObjectCheckBox {
                    objectName: "manageConnectionsCheckBox"
                    Layout.alignment: Qt.AlignVCenter
                    object: kp412Props.abonent
                    propertyName: "canManageDynamicConnections"
                }
            }
        }

        // A gain reset sets the gain to 0 dB and sends the device's pending edits with it; only
        // a valid object does so.
        function resetGain(operation) {
            if (kp412Device && kp412Device.valid === true)
                kp412Device[operation]()
        }
    }

    component Kp432Props: ColumnLayout {
        id: kp432Props
        property var kp432Device: null
        property var abonent: null

        Kp412Props {
            Layout.fillWidth: true
            kp412Device: kp432Props.kp432Device
            abonent: kp432Props.abonent
            isKp432: true
        }
        TolCommonUi.TolCommonInternalFrame {
            id: matrixFrame
            objectName: "matrixFrame"
            Layout.fillWidth: true
            Layout.bottomMargin: -Style.defaultLayoutSpacing
            borderType: 1
            EqualColumnsGrid {
                id: matrixGrid
                x: Style.defaultMargin
                width: matrixFrame.availableWidth - 2 * Style.defaultMargin
                Common.GridLabel { Layout.preferredWidth: matrixGrid.cellWidth; text: qsTr("Matrix ID") }
                Common.ReadOnlyTextField {
                    wrapMode: TextInput.NoWrap
                    objectName: "matrixIdField"
                    Layout.fillWidth: true
                    Layout.preferredWidth: matrixGrid.cellWidth
                    text: kp432Props.kp432Device && kp432Props.kp432Device.matrixId !== undefined
                          ? String(kp432Props.kp432Device.matrixId) : ""
                }
                Common.GridLabel { Layout.preferredWidth: matrixGrid.cellWidth; text: qsTr("Allow tap") }
                Common.ObjectCheckBox {
                    id: allowTapCheck
                    objectName: "allowTapCheckBox"
                    object: kp432Props.kp432Device
                    propertyName: "allowTap"
                }
                Common.GridLabel { Layout.preferredWidth: matrixGrid.cellWidth; text: qsTr("Tap control mode") }
                Common.ObjectComboBox {
                    objectName: "tapModeBox"
                    Layout.fillWidth: true
                    Layout.preferredWidth: matrixGrid.cellWidth
                    Layout.alignment: Qt.AlignVCenter
                    object: kp432Props.kp432Device
                    propertyName: "tapControlMode"
                    model: TolCommonUi.EnumConvert.translated.getAllCommutatorTapControlModes()
                    enabled: !!kp432Props.kp432Device && kp432Props.kp432Device.valid === true && allowTapCheck.checked
                }
            }
        }
    }
}
