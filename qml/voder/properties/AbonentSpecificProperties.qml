import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The settings that exist only for the abonent's kind: one page per device type, all made once
// and rebound on a new selection. A page's abonent is null unless the abonent is of its kind,
// so the editors of the other pages stay unbound and write nothing.
Item {
    id: specificRoot
    required property var abonent
    readonly property bool empty: stack.currentIndex === 0
    // The SIP page ends in a frame with its own padding.
    readonly property bool hasBottomFramePadding: stack.currentIndex === 1

    readonly property bool _usable: !!abonent && abonent.valid === true
    readonly property var _manager: typeof _icom_data_manager === "undefined" ? null : _icom_data_manager

    function _isType(type) { return !!abonent && abonent.deviceType === type }
    function _pageIndex() {
        if (!_usable)
            return 0
        const T = TolCommonUi.Enums.DeviceType
        switch (abonent.deviceType) {
        case T.SipProxy: return 1 // qmllint disable type
        case T.DECT: return 2 // qmllint disable type
        case T.KP404: case T.KP407: return 3 // qmllint disable type
        case T.Trunk: return 4 // qmllint disable type
        case T.Virtual: return 5 // qmllint disable type
        default: return 0
        }
    }
    // The abonent's device object, as the data manager keeps it for the entry.
    function _deviceOf(object) {
        if (!object || !_manager || typeof _manager.getObject !== "function")
            return null
        return _manager.getObject(object.parentDeviceEntryPtr)
    }

    // Each page is an item around its layout: a layout placed straight in the stack kept the cell
    // widths it had while its box was folded.
    readonly property Item _page: stack.children[stack.currentIndex] || null
    implicitWidth: empty || !_page ? 0 : _page.implicitWidth
    implicitHeight: height
    height: empty || !_page ? 0 : _page.height

    StackLayout {
        id: stack
        objectName: "abonentSpecificStack"
        width: specificRoot.width
        currentIndex: specificRoot._pageIndex()

        Item { id: specific_empty; objectName: "emptyPage"; Layout.fillHeight: false }
        SipProxyProps {
            objectName: "sipPage"
            Layout.fillHeight: false
            sipAbonent: specificRoot._isType(TolCommonUi.Enums.DeviceType.SipProxy) ? specificRoot.abonent : null // qmllint disable type
            sipDevice: specificRoot._deviceOf(sipAbonent)
        }
        DectProps {
            objectName: "dectPage"
            Layout.fillHeight: false
            dectAbonent: specificRoot._isType(TolCommonUi.Enums.DeviceType.DECT) ? specificRoot.abonent : null // qmllint disable type
        }
        Kp404Props {
            objectName: "lineBoardPage"
            Layout.fillHeight: false
            readonly property bool _lineType: specificRoot._isType(TolCommonUi.Enums.DeviceType.KP404) // qmllint disable type
                                              || specificRoot._isType(TolCommonUi.Enums.DeviceType.KP407) // qmllint disable type
            gatewayAbonent: _lineType && specificRoot.abonent.isGatewayDevice === true ? specificRoot.abonent : null
        }
        TrunkProps {
            objectName: "trunkPage"
            Layout.fillHeight: false
            trunkAbonent: specificRoot._isType(TolCommonUi.Enums.DeviceType.Trunk) ? specificRoot.abonent : null // qmllint disable type
            trunkDevice: specificRoot._deviceOf(trunkAbonent)
        }
        VirtualDevProps {
            objectName: "virtualPage"
            Layout.fillHeight: false
            virtualAbonent: specificRoot._isType(TolCommonUi.Enums.DeviceType.Virtual) ? specificRoot.abonent : null // qmllint disable type
        }
    }

    // A page's grid, inset by the page margins on both sides.
    component PageGrid: EqualColumnsGrid {
        x: Style.defaultMargin
        width: parent.width - 2 * Style.defaultMargin
    }

    // A read-only text of a grid row.
    component ValueLabel: Common.GridLabel {
        objectName: "value"
    }

    // A text field with the object's check run on every change of its text (after the text is
    // written, so that a rejection leaves the object unmodified) and its message in red below.
    component CheckedField: ColumnLayout {
        id: checked
        property var object: null
        required property string propertyName
        required property string checkName
        property alias placeholderText: checkedField.placeholderText
        property alias field: checkedField
        property string errorText: ""
        // The object words its message in the language of the check: checked again in a new one.
        readonly property var _texts: TolCommonUi.EnumConvert.translated
        on_TextsChanged: _check(false)

        function _check(write) {
            if (!object || checkedField.text === "" || typeof object[checkName] !== "function") {
                errorText = ""
                return
            }
            if (write)
                checkedField.applyChanges()
            errorText = object[checkName](checkedField.text)
        }

        spacing: 2
        Common.ObjectTextField {
            id: checkedField
            objectName: checked.propertyName + "Field"
            Layout.fillWidth: true
            object: checked.object
            propertyName: checked.propertyName
            errorState: checked.errorText !== ""
            onTextChanged: checked._check(autoApplyChanges)
            // With auto apply the text is written only now: checked again after it.
            onEditingFinished: if (!autoApplyChanges) checked._check(true)
        }
        Label {
            objectName: checked.propertyName + "Error"
            Layout.fillWidth: true
            visible: text !== ""
            text: checked.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Style.redText
        }
    }

    component SipGroupBox: Common.VoderGroupBox {
        Layout.fillWidth: true
        borderType: 2
    }

    component SipProxyProps: Item {
        id: sipProps
        property var sipAbonent: null
        property var sipDevice: null
        readonly property bool _sipSet: !!sipAbonent
        readonly property int _status: _sipSet ? sipAbonent.sipStatus : TolCommonUi.Enums.SipStatus.None // qmllint disable type
        readonly property bool _abonentUsable: _sipSet && sipAbonent.valid === true
        property bool _dialing: false
        readonly property alias dialingBox: dialingBox

        // Asked when the page is bound: the connections are not watched.
        function _checkConnections() {
            _dialing = !!sipAbonent && typeof sipAbonent.hasAnyConnections === "function" && sipAbonent.hasAnyConnections()
        }
        function call() {
            if (_abonentUsable && specificRoot._manager)
                specificRoot._manager.requestMakeSipCall(sipAbonent.id, numberField.text)
        }
        function hangUp() {
            if (_abonentUsable && specificRoot._manager)
                specificRoot._manager.requestSipAbonentHangup(sipAbonent.id)
        }
        onSipAbonentChanged: _checkConnections()
        Component.onCompleted: _checkConnections()

        implicitHeight: sipPropsColumn.implicitHeight

        ColumnLayout {
            id: sipPropsColumn
            width: parent.width
            spacing: 0
            EqualColumnsGrid {
                id: sipGrid
                Layout.fillWidth: true
                Layout.leftMargin: Style.defaultMargin
                Layout.rightMargin: Style.defaultMargin
                Layout.bottomMargin: Style.defaultMargin
                Common.GridLabel { Layout.preferredWidth: sipGrid.cellWidth; text: qsTr("SIP Transport ID") }
                Common.ObjectComboBox {
                    objectName: "transportBox"
                    Layout.fillWidth: true
                    Layout.preferredWidth: sipGrid.cellWidth
                    object: sipProps.sipAbonent
                    propertyName: "transportKey"
                    model: !!sipProps.sipDevice && sipProps.sipDevice.sipTransportInfo ? sipProps.sipDevice.sipTransportInfo : []
                    displayText: currentIndex < 0 ? qsTr("Required field") : currentText
                    toolTipEnabled: true
                }
                Common.GridLabel { Layout.preferredWidth: sipGrid.cellWidth; text: qsTr("User name") }
                CheckedField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: sipGrid.cellWidth
                    object: sipProps.sipAbonent
                    propertyName: "userName"
                    checkName: "validateUsername"
                    placeholderText: qsTr("Required field")
                }
                Common.GridLabel { Layout.preferredWidth: sipGrid.cellWidth; text: qsTr("Login") }
                CheckedField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: sipGrid.cellWidth
                    object: sipProps.sipAbonent
                    propertyName: "login"
                    checkName: "validateLogin"
                }
                Common.GridLabel { Layout.preferredWidth: sipGrid.cellWidth; text: qsTr("Password") }
                // Masked: the typed secret is neither shown nor copied out (a masked field copies nothing).
                Common.ObjectTextField {
                    objectName: "passwordField"
                    Layout.fillWidth: true
                    Layout.preferredWidth: sipGrid.cellWidth
                    object: sipProps.sipAbonent
                    propertyName: "password"
                    echoMode: TextInput.Password
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText
                    wrapMode: TextInput.NoWrap
                }
                Common.GridLabel { Layout.preferredWidth: sipGrid.cellWidth; text: qsTr("Domain") }
                CheckedField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: sipGrid.cellWidth
                    object: sipProps.sipAbonent
                    propertyName: "domain"
                    checkName: "validateDomain"
                    placeholderText: qsTr("Required field")
                }
                Common.GridLabel { Layout.preferredWidth: sipGrid.cellWidth; text: qsTr("Status") }
                ValueLabel {
                    objectName: "sipStatusLabel"
                    Layout.preferredWidth: sipGrid.cellWidth
                    text: sipProps._sipSet ? TolCommonUi.EnumConvert.translated.sipStatusToStr(sipProps.sipAbonent.sipStatus) : ""
                }
                Common.GridLabel { Layout.preferredWidth: sipGrid.cellWidth; text: qsTr("Call action on busy") }
                Common.ObjectComboBox {
                    objectName: "callActionBox"
                    Layout.fillWidth: true
                    Layout.preferredWidth: sipGrid.cellWidth
                    object: sipProps.sipAbonent
                    propertyName: "callActionOnBusy"
                    model: TolCommonUi.EnumConvert.translated.getAllSipSecondLineActions()
                }
            }
            SipGroupBox {
                id: proxiesBox
                objectName: "proxiesBox"
                title: qsTr("Proxies list")
                SipNumbersArea {
                    objectName: "proxiesList"
                    x: Style.defaultMargin
                    width: proxiesBox.availableWidth - 2 * Style.defaultMargin
                    itemTitle: qsTr("Proxy address")
                    sipObject: sipProps._sipSet ? sipProps.sipAbonent.sipProxiesObj : null
                }
            }
            SipGroupBox {
                id: numbersBox
                objectName: "assistantNumbersBox"
                title: qsTr("Assistants numbers")
                SipNumbersArea {
                    objectName: "assistantNumbersList"
                    x: Style.defaultMargin
                    width: numbersBox.availableWidth - 2 * Style.defaultMargin
                    itemTitle: qsTr("Number")
                    textValidator: RegularExpressionValidator { regularExpression: /^[0-9*#+]+$/ }
                    sipObject: sipProps._sipSet ? sipProps.sipAbonent.sipNumbersObj : null
                }
            }
            SipGroupBox {
                id: idsBox
                objectName: "assistantIdsBox"
                title: qsTr("Assistants abonent IDs")
                SipNumbersArea {
                    objectName: "assistantIdsList"
                    x: Style.defaultMargin
                    width: idsBox.availableWidth - 2 * Style.defaultMargin
                    itemTitle: qsTr("ID")
                    textValidator: RegularExpressionValidator {
                        regularExpression: !!specificRoot._manager && typeof specificRoot._manager.regexIdPattern === "function"
                                           ? specificRoot._manager.regexIdPattern() : /.*/
                    }
                    sipObject: sipProps._sipSet ? sipProps.sipAbonent.assistAbonentIdsObj : null
                }
            }
            SipGroupBox {
                id: dialingBox
                objectName: "dialingBox"
                visible: sipProps._sipSet && sipProps._dialing
                title: qsTr("Dialing a phone number")
                ColumnLayout {
                    x: Style.defaultMargin
                    width: dialingBox.availableWidth - 2 * Style.defaultMargin
                    RowLayout {
                        Layout.fillWidth: true
                        Common.GridLabel { Layout.fillWidth: false; text: qsTr("Phone number") }
                        Common.TolTextField {
                            id: numberField
                            objectName: "phoneNumberField"
                            Layout.fillWidth: true
                            selectByMouse: true
                            validator: RegularExpressionValidator { regularExpression: /^[0-9*#+]+$/ }
                        }
                    }
                    RowLayout {
                        Layout.alignment: Qt.AlignRight
                        Common.TolButton {
                            objectName: "callButton"
                            text: qsTr("Call")
                            enabled: sipProps._sipSet && (sipProps._status === TolCommonUi.Enums.SipStatus.Online // qmllint disable type
                                                          || sipProps._status === TolCommonUi.Enums.SipStatus.Connecting) // qmllint disable type
                            onClicked: sipProps.call()
                        }
                        Common.TolButton {
                            objectName: "hangUpButton"
                            text: qsTr("Hang up")
                            enabled: sipProps._sipSet && sipProps._status === TolCommonUi.Enums.SipStatus.Conversation // qmllint disable type
                            onClicked: sipProps.hangUp()
                        }
                    }
                }
            }
        }
    }

    component DectProps: Item {
        id: dectProps
        property var dectAbonent: null
        readonly property bool _set: !!dectAbonent

        implicitHeight: dectGrid.implicitHeight

        PageGrid {
            id: dectGrid
            Common.GridLabel { Layout.preferredWidth: dectGrid.cellWidth; text: qsTr("Dect unit ID") }
            ValueLabel {
                objectName: "dectUnitIdLabel"
                Layout.preferredWidth: dectGrid.cellWidth
                text: dectProps._set ? dectProps.dectAbonent.dectUnitId : ""
            }
            Common.GridLabel { Layout.preferredWidth: dectGrid.cellWidth; text: qsTr("Connected device ID") }
            ValueLabel {
                objectName: "connectedDeviceIdLabel"
                Layout.preferredWidth: dectGrid.cellWidth
                text: dectProps._set ? dectProps.dectAbonent.connectedDeviceId : ""
            }
            Common.GridLabel { Layout.preferredWidth: dectGrid.cellWidth; text: qsTr("Connected device channel ID") }
            ValueLabel {
                objectName: "connectedChannelIdLabel"
                Layout.preferredWidth: dectGrid.cellWidth
                text: dectProps._set ? dectProps.dectAbonent.connectedDeviceChannelId : ""
            }
            Common.GridLabel { Layout.preferredWidth: dectGrid.cellWidth; text: qsTr("Abonent type") }
            ValueLabel {
                objectName: "dectAbonentTypeLabel"
                Layout.preferredWidth: dectGrid.cellWidth
                text: dectProps._set ? TolCommonUi.EnumConvert.translated.dectAbonentTypeToStr(dectProps.dectAbonent.dectAbonentType) : ""
            }
            Common.GridLabel { Layout.preferredWidth: dectGrid.cellWidth; text: qsTr("Dect unit type") }
            ValueLabel {
                objectName: "dectUnitTypeLabel"
                Layout.preferredWidth: dectGrid.cellWidth
                text: dectProps._set ? TolCommonUi.EnumConvert.translated.dectCtrlTypeToStr(dectProps.dectAbonent.dectUnitType) : ""
            }
            Common.GridLabel { Layout.preferredWidth: dectGrid.cellWidth; text: qsTr("Connection state") }
            ValueLabel {
                objectName: "dectConnectionLabel"
                Layout.preferredWidth: dectGrid.cellWidth
                text: dectProps._set ? TolCommonUi.EnumConvert.translated.deviceConnectionStateToStr(dectProps.dectAbonent.connectionState) : ""
            }
            Common.GridLabel {
                Layout.preferredWidth: dectGrid.cellWidth
                Layout.alignment: Qt.AlignVCenter
                text: qsTr("Isolated channel mode")
            }
            Common.ObjectCheckBox {
                objectName: "isolatedChannelCheckBox"
                Layout.alignment: Qt.AlignVCenter
                object: dectProps.dectAbonent
                propertyName: "isolatedChannelModeEnabled"
            }
        }
    }

    component Kp404Props: Item {
        id: lineProps
        property var gatewayAbonent: null
        readonly property var micAbonent: !!gatewayAbonent && gatewayAbonent.boardType === TolCommonUi.Enums.Kp404BoardType.MIC // qmllint disable type
                                          ? gatewayAbonent : null
        readonly property bool _mic: !!micAbonent

        implicitHeight: lineGrid.implicitHeight

        PageGrid {
            id: lineGrid
            Common.GridLabel { Layout.preferredWidth: lineGrid.cellWidth; text: qsTr("Board type") }
            ValueLabel {
                objectName: "boardTypeLabel"
                Layout.preferredWidth: lineGrid.cellWidth
                text: !!lineProps.gatewayAbonent ? TolCommonUi.EnumConvert.translated.kp404BoardTypeToStr(lineProps.gatewayAbonent.boardType) : ""
            }
            Common.GridLabel { Layout.preferredWidth: lineGrid.cellWidth; visible: lineProps._mic; text: qsTr("Gain dB") }
            ObjectSliderControl {
                objectName: "gainSlider"
                Layout.preferredWidth: lineGrid.cellWidth
                visible: lineProps._mic
                enabled: lineProps._mic && lineProps.micAbonent.valid === true
                object: lineProps.micAbonent
                propertyName: "gain"
                from: 12
                to: 68
                extension: ".6"
                substituteValueFrom: 12
                substituteValueTo: 5
            }
            Common.GridLabel { Layout.preferredWidth: lineGrid.cellWidth; visible: lineProps._mic; text: qsTr("Gain adjusting mode") }
            Common.ObjectComboBox {
                objectName: "gainModeBox"
                Layout.fillWidth: true
                Layout.preferredWidth: lineGrid.cellWidth
                visible: lineProps._mic
                object: lineProps.micAbonent
                propertyName: "gainAdjustingMode"
                model: TolCommonUi.EnumConvert.translated.getAllKp404MicBoardGainAdjustingMode()
            }
            Common.GridLabel { Layout.preferredWidth: lineGrid.cellWidth; visible: lineProps._mic; text: qsTr("+48V Phantom power") }
            Common.ObjectCheckBox {
                objectName: "phantomPowerCheckBox"
                visible: lineProps._mic
                object: lineProps.micAbonent
                propertyName: "phantomPower"
            }
        }
    }

    component TrunkProps: Item {
        id: trunkProps
        property var trunkAbonent: null
        property var trunkDevice: null
        readonly property string _linked: !!trunkAbonent && !!trunkAbonent.linkedAbonentId ? String(trunkAbonent.linkedAbonentId) : ""
        readonly property bool _master: !!trunkDevice && trunkDevice.trunkRole === TolCommonUi.Enums.TrunkRole.Master // qmllint disable type

        implicitHeight: trunkGrid.implicitHeight

        PageGrid {
            id: trunkGrid
            Common.GridLabel { Layout.preferredWidth: trunkGrid.cellWidth; text: qsTr("Linked abonent ID") }
            RowLayout {
                Layout.preferredWidth: trunkGrid.cellWidth
                Layout.fillWidth: true
                ValueLabel {
                    objectName: "linkedAbonentLabel"
                    text: trunkProps._linked
                }
                Common.TolButton {
                    objectName: "unlinkButton"
                    visible: trunkProps._linked !== "" && trunkProps._master
                    text: qsTr("Unlink")
                    onClicked: {
                        if (typeof appWindow !== "undefined" && appWindow && !!trunkProps.trunkAbonent)
                            appWindow.unlinkTrunk(trunkProps.trunkAbonent)
                    }
                }
            }
        }
    }

    component VirtualDevProps: Item {
        id: virtualProps
        property var virtualAbonent: null

        implicitHeight: virtualGrid.implicitHeight

        PageGrid {
            id: virtualGrid
            Common.GridLabel { Layout.preferredWidth: virtualGrid.cellWidth; text: qsTr("Mapped abonent title") }
            RowLayout {
                Layout.preferredWidth: virtualGrid.cellWidth
                Layout.fillWidth: true
                Common.ObjectComboBox {
                    objectName: "mappedAbonentBox"
                    Layout.fillWidth: true
                    object: virtualProps.virtualAbonent
                    propertyName: "mappedAboId"
                    textRole: "string"
                    valueRole: "abo_id"
                    model: !!virtualProps.virtualAbonent && virtualProps.virtualAbonent.otherAboIdForMapping
                           ? virtualProps.virtualAbonent.otherAboIdForMapping : []
                }
                Common.TolButton {
                    objectName: "clearMappingButton"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 70
                    text: qsTr("Clear")
                    enabled: !!virtualProps.virtualAbonent
                    onClicked: virtualProps.virtualAbonent.deleteMappedAboId()
                }
            }
        }
    }

    // A slider bound to object[propertyName]: whole steps, written while it moves.
    component ObjectSliderControl: Slider {
        id: objectSlider
        required property string propertyName
        property var object: null
        property var applyChanges: function() { objectSlider.setValueToObject() }
        property string extension: ""
        property int substituteValueFrom: 0
        property int substituteValueTo: 0
        readonly property var valueInObject: !enabled || !object || object[propertyName] === undefined
                                             || object[propertyName] === null ? "" : object[propertyName]
        readonly property int _step: Math.round(value)

        function setValueToObject() {
            if (object)
                object[propertyName] = Math.round(value)
        }
        function updateValue() {
            if (valueInObject === "")
                return
            const whole = Math.round(Number(valueInObject))
            if (!isNaN(whole) && value !== whole)
                value = whole
        }

        Layout.fillWidth: true
        Layout.fillHeight: true
        enabled: !!object && object.valid === true
        stepSize: 1
        snapMode: Slider.SnapOnRelease
        onValueChanged: {
            if (enabled && !!object && object[propertyName] !== Math.round(value)) {
                // A user may put another function here.
                const apply = applyChanges
                apply()
            }
        }
        onPropertyNameChanged: updateValue()
        onObjectChanged: updateValue()
        onValueInObjectChanged: updateValue()
        Component.onCompleted: updateValue()

        handle: Rectangle {
            objectName: "sliderHandle"
            x: objectSlider.leftPadding + objectSlider.visualPosition * (objectSlider.availableWidth - width)
            y: objectSlider.topPadding + (objectSlider.availableHeight - height) / 2
            implicitWidth: Style.settingPageTitlePixelSize + 15
            implicitHeight: Style.settingPageTitlePixelSize
            radius: 2
            color: objectSlider.palette.button
            border.width: 1
            border.color: objectSlider.pressed ? objectSlider.palette.highlight : objectSlider.palette.mid
            Label {
                objectName: "sliderHandleText"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                color: objectSlider.palette.windowText
                text: (objectSlider._step === objectSlider.substituteValueFrom ? objectSlider.substituteValueTo
                                                                               : objectSlider._step) + objectSlider.extension
            }
        }
    }
}
