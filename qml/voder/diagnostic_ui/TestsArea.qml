import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The acceptance tests of one device: its test state with the forced stop of another
// administrator's test, the shared test configuration, and one row per test that applies to it.
// Nothing here holds test state: the values are the diagnostic manager's and its test objects'.
Item {
    id: testsArea
    objectName: "testsArea"

    property var device: null
    readonly property int buttonHeight: 20
    readonly property int buttonWidth: 100
    readonly property int toleranceFieldsWidth: 34
    property bool editMode: false
    readonly property var manager: typeof _device_diagnostic_manager !== "undefined" ? _device_diagnostic_manager : null
    readonly property bool enableTesting: !!device
                                          && device.diagnosticState !== DiagnosticEnums.EDeviceDiagnosticState.InProcessAnother
                                          && device.connectionState === TolCommonUi.Enums.DeviceConnectionState.Connected // qmllint disable type
    readonly property var qualityMeterConfig: manager ? manager.qualityMeterConfig : null
    readonly property bool qualityMeterConfigValid: !!qualityMeterConfig && qualityMeterConfig.valid === true
    // Read when the device or its validity changes only: a list that changes under a shown
    // device keeps its rows until then.
    property var testTypes: []
    property alias stateText: state_label.text
    property alias stateColor: state_label.color
    property alias forceStopButton: force_stop_button
    property alias forceStopDialog: force_stop_dialog
    property alias applyButton: apply_button
    property alias editButton: edit_button
    property alias rows: rows_repeater
    property alias abonentChooser: abonent_chooser

    function readTestTypes() {
        testTypes = device && device.valid === true && manager
                ? Array.from(manager.getTestTypesForDevice(String(device.id)) || []) : []
    }
    function testStateText() {
        const S = DiagnosticEnums.EDeviceDiagnosticState
        if (!device)
            return qsTr("Not started")
        if (device.connectionState !== TolCommonUi.Enums.DeviceConnectionState.Connected) // qmllint disable type
            return qsTr("Device not connected")
        if (device.diagnosticState === S.InProcessCurrent)
            return qsTr("In process")
        if (device.diagnosticState === S.InProcessAnother)
            return qsTr("In process from another administrator")
        return qsTr("Not started")
    }
    function testStateColor() {
        const S = DiagnosticEnums.EDeviceDiagnosticState
        if (!device)
            return Style.palette.shadow
        if (device.connectionState !== TolCommonUi.Enums.DeviceConnectionState.Connected) // qmllint disable type
            return "red"
        if (device.diagnosticState === S.InProcessCurrent)
            return "orange"
        if (device.diagnosticState === S.InProcessAnother)
            return "red"
        return Style.palette.shadow
    }
    // The one chooser of every abonent-id field: the field asks, the choice is written into it.
    function openAbonentChooser(field) {
        const point = field.mapToItem(abonent_chooser.parent, 0, 0)
        abonent_chooser.attachedField = field
        abonent_chooser.setCoordinates(point.x, point.y)
        abonent_chooser.open()
    }
    function takeChosenAbonent(idx) {
        const field = abonent_chooser.attachedField
        if (!idx || !idx.valid || !idx.model || !field || typeof _icom_data_manager === "undefined" || !_icom_data_manager)
            return
        const handle = idx.model.data(idx, Enums.Role.EntryPtr)
        const object = handle ? _icom_data_manager.getObject(handle) : null
        if (!object || (object.type !== Enums.EntryType.Abonent && object.type !== Enums.EntryType.Device))
            return
        field.text = String(object.abonentId)
        field.applyChanges()
    }

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    height: implicitHeight

    onDeviceChanged: readTestTypes()
    Component.onCompleted: readTestTypes()
    Connections {
        target: testsArea.device
        ignoreUnknownSignals: true
        function onValidChanged() { testsArea.readTestTypes() }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: qsTr("Test state: ")
                font.pixelSize: Style.pageTitlePixelSize
            }
            Label {
                id: state_label
                objectName: "testStateLabel"
                text: testsArea.testStateText()
                color: testsArea.testStateColor()
                font.pixelSize: Style.pageTitlePixelSize
            }
            Common.TolButton {
                id: force_stop_button
                objectName: "forceStopButton"
                text: qsTr("Stop")
                implicitHeight: testsArea.buttonHeight
                visible: !!testsArea.device
                         && testsArea.device.diagnosticState === DiagnosticEnums.EDeviceDiagnosticState.InProcessAnother
                onClicked: force_stop_dialog.open()
            }
            Item { Layout.fillWidth: true }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 2
            color: Style.palette.shadow
        }
        RowLayout {
            Layout.fillWidth: true
            Label {
                text: qsTr("Tests config")
                font.pixelSize: Style.pageTitlePixelSize
            }
            Item { Layout.fillWidth: true }
            Common.TolButton {
                id: apply_button
                objectName: "applyConfigButton"
                text: qsTr("Apply")
                enabled: testsArea.editMode
                onClicked: {
                    if (testsArea.manager)
                        testsArea.manager.applyTestsConfig()
                    testsArea.editMode = false
                }
            }
            Common.TolButton {
                id: edit_button
                objectName: "editConfigButton"
                text: testsArea.editMode ? qsTr("Cancel") : qsTr("Edit")
                onClicked: {
                    if (testsArea.editMode && testsArea.manager)
                        testsArea.manager.resetTestsConfig()
                    testsArea.editMode = !testsArea.editMode
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Label { text: qsTr("Check net errors amount") }
            ConfigIntField { objectName: "checkNetErrorsAmountField"; object: testsArea.manager; propertyName: "checkNetErrorsAmount"; editMode: testsArea.editMode; from: 0 }
            Label { text: qsTr("Parallel quality meters amount") }
            ConfigIntField { objectName: "parallelQualityMetersAmountField"; object: testsArea.manager; propertyName: "parallelQualityMetersAmount"; editMode: testsArea.editMode }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Label { text: qsTr("Sinus generator freq, Hz") }
            ConfigIntField { objectName: "sinusGeneratorFreqField"; object: testsArea.manager; propertyName: "sinusGeneratorFreq"; editMode: testsArea.editMode }
            Label { text: qsTr("Test restart amount") }
            ConfigIntField { objectName: "testRestartAmountField"; object: testsArea.manager; propertyName: "testRestartAmount"; editMode: testsArea.editMode; from: 0 }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Label {
                text: qsTr("Quality meter config    ")
                font.bold: true
            }
            Label { text: qsTr("Steps") }
            ConfigIntField {
                objectName: "stepsField"
                Layout.preferredWidth: 25
                object: testsArea.qualityMeterConfig
                propertyName: "steps"
                validCheck: true
                editMode: testsArea.editMode
            }
            Label { text: qsTr("Window size") }
            ConfigIntField { objectName: "windowSizeField"; object: testsArea.qualityMeterConfig; propertyName: "windowSize"; editMode: testsArea.editMode; validCheck: true }
            // Edits sampleFreqHz in Hz, whatever the label says.
            Label { text: qsTr("Sample freq, KHz") }
            ConfigIntField { objectName: "sampleFreqField"; object: testsArea.qualityMeterConfig; propertyName: "sampleFreqHz"; editMode: testsArea.editMode; validCheck: true }
            Label { text: qsTr("Window type") }
            Common.ObjectComboBox {
                objectName: "windowTypeBox"
                object: testsArea.qualityMeterConfig
                propertyName: "windowType"
                model: TolCommonUi.EnumConvert.translated.getAllAudioSpectrumAnalyzerWindowTypes()
            }
            Label { text: qsTr("Async mode") }
            Common.ObjectCheckBox {
                objectName: "asyncModeBox"
                object: testsArea.qualityMeterConfig
                propertyName: "asyncMode"
                validCheck: false
                enabled: testsArea.editMode && !!testsArea.qualityMeterConfig
            }
        }
        Repeater {
            id: rows_repeater
            model: testsArea.testTypes
            delegate: TestRow {
                area: testsArea
                Layout.fillWidth: true
            }
        }
    }

    Common.ConfirmDialog {
        id: force_stop_dialog
        objectName: "forceStopDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        title: qsTr("Force stop test on another admin")
        message: qsTr("Please confirm stopping test on another admin")
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: {
            if (testsArea.device && testsArea.manager)
                testsArea.manager.forceStopTestOnAnotherVoder(String(testsArea.device.id))
        }
    }

    Common.AbonentSearchMenu {
        id: abonent_chooser
        objectName: "abonentChooser"
        property var attachedField: null
        sourceModel: typeof _dev_abo_slot_tree_model !== "undefined" ? _dev_abo_slot_tree_model : null
        onSourceModelIdxSelected: (idx) => testsArea.takeChosenAbonent(idx)
        onClosed: attachedField = null
    }

    // One field of the shared configuration: read-only outside edit mode, clamped when editing ends.
    component ConfigIntField: Common.ObjectIntTextField {
        property bool editMode: false
        Layout.preferredWidth: 70
        validCheck: false
        readOnly: !editMode
    }

    // ---- the rows

    function rowHeight(type) {
        const T = DiagnosticEnums.ETestType
        switch (type) {
        case T.Kp4xxSpeaker: case T.Kp4xxIncludedMicrophone: case T.Kp404Speaker: case T.Kp404Dect:
            return 100
        case T.Kp4xxMicrophoneInputXLR: case T.Kp4xxMicrophoneInputJack: case T.Kp4xxMicrophoneInputAddXLR:
        case T.Kp4xxMicrophoneInputAddJack: case T.Kp4xxHeadsetMicrophoneInput: case T.Kp4xxGpio:
        case T.Kp404HeadsetMicrophoneInput: case T.Kp404Gpio: case T.Kp401ThdN: case T.Kp401Gpio:
            return 124
        case T.Kp4xxHeadsetHeadphoneOutput: case T.Kp4xxLineOutput: case T.Kp404HeadsetHeadphoneOutput:
            return 154
        case T.Kp404LineRelay: case T.Kp404LineThdN: case T.Kp404LineFrequencyResponse: case T.Kp404AesRelay:
        case T.Kp404AesThdN: case T.Kp404DanteThdN:
            return 154 + 21 * abonentsAmount(type)
        }
        return 140
    }
    function abonentsAmount(type) {
        return device && manager ? Number(manager.getAbonentsAmountForTest(String(device.id), type)) : 0
    }
    function rowComponent(type) {
        const T = DiagnosticEnums.ETestType
        switch (type) {
        case T.Kp4xxSpeaker: return kp4xx_speaker
        case T.Kp4xxIncludedMicrophone: return kp4xx_included_microphone
        case T.Kp4xxMicrophoneInputXLR: return kp4xx_microphone_xlr
        case T.Kp4xxMicrophoneInputJack: return kp4xx_microphone_jack
        case T.Kp4xxMicrophoneInputAddXLR: return kp4xx_microphone_add_xlr
        case T.Kp4xxMicrophoneInputAddJack: return kp4xx_microphone_add_jack
        case T.Kp4xxHeadsetMicrophoneInput: return kp4xx_headset_microphone
        case T.Kp4xxHeadsetHeadphoneOutput: return kp4xx_headset_headphone
        case T.Kp4xxLineOutput: return kp4xx_line_output
        case T.Kp4xxGpio: return kp4xx_gpio
        case T.Kp404Speaker: return kp404_speaker
        case T.Kp404HeadsetMicrophoneInput: return kp404_headset_microphone
        case T.Kp404HeadsetHeadphoneOutput: return kp404_headset_headphone
        case T.Kp404Gpio: return kp404_gpio
        case T.Kp404LineRelay: return kp404_line_relay
        case T.Kp404LineThdN: return kp404_line_thdn
        case T.Kp404LineFrequencyResponse: return kp404_line_frequency_response
        case T.Kp404AesRelay: return kp404_aes_relay
        case T.Kp404AesThdN: return kp404_aes_thdn
        case T.Kp404DanteThdN: return kp404_dante_thdn
        case T.Kp404Dect: return kp404_dect
        case T.Kp401ThdN: return kp401_thdn
        case T.Kp401Gpio: return kp401_gpio
        }
        return null
    }

    Component { id: kp4xx_speaker; SpeakerCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp4xxSpeaker; title: qsTr("Speaker check") } }
    Component { id: kp4xx_included_microphone; IncludedMicrophoneCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp4xxIncludedMicrophone; title: qsTr("Included microphone check") } }
    Component { id: kp4xx_microphone_xlr; ExternalGenThdNCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp4xxMicrophoneInputXLR; title: qsTr("Input microphone check XLR") } }
    Component { id: kp4xx_microphone_jack; ExternalGenThdNCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp4xxMicrophoneInputJack; title: qsTr("Input microphone check Jack") } }
    Component { id: kp4xx_microphone_add_xlr; ExternalGenThdNCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp4xxMicrophoneInputAddXLR; title: qsTr("Input microphone check additional XLR") } }
    Component { id: kp4xx_microphone_add_jack; ExternalGenThdNCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp4xxMicrophoneInputAddJack; title: qsTr("Input microphone check additional Jack") } }
    Component { id: kp4xx_headset_microphone; ExternalGenThdNCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp4xxHeadsetMicrophoneInput; title: qsTr("Input headset microphone check") } }
    Component { id: kp4xx_headset_headphone; TruePeakAndThdNLeftRightCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp4xxHeadsetHeadphoneOutput; title: qsTr("Output headset headphone check") } }
    Component { id: kp4xx_line_output; TruePeakAndThdNLeftRightCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp4xxLineOutput; title: qsTr("Line output check") } }
    Component { id: kp4xx_gpio; GPIOCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp4xxGpio } }
    Component { id: kp404_speaker; SpeakerCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp404Speaker; title: qsTr("Speaker check") } }
    Component { id: kp404_headset_microphone; ExternalGenThdNCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp404HeadsetMicrophoneInput; title: qsTr("Input headset microphone check") } }
    Component { id: kp404_headset_headphone; TruePeakAndThdNLeftRightCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp404HeadsetHeadphoneOutput; title: qsTr("Output headset headphone check") } }
    Component { id: kp404_gpio; GPIOCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp404Gpio } }
    Component { id: kp404_line_relay; TruePeakAndThdNForAbonentsCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp404LineRelay; title: qsTr("KP-404-line relay check") } }
    Component { id: kp404_line_thdn; TruePeakAndThdNForAbonentsCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp404LineThdN; title: qsTr("THD+n KP-404-line check") } }
    Component { id: kp404_line_frequency_response; FrequencyResponseCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp404LineFrequencyResponse; title: qsTr("Frequency response KP-404-line check") } }
    Component { id: kp404_aes_relay; TruePeakAndThdNForAbonentsCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp404AesRelay; title: qsTr("KP-404-AES relay check") } }
    Component { id: kp404_aes_thdn; TruePeakAndThdNForAbonentsCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp404AesThdN; title: qsTr("THD+n KP-404-AES check") } }
    Component { id: kp404_dante_thdn; TruePeakAndThdNForAbonentsCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp404DanteThdN; title: qsTr("THD+n KP-404-Dante check") } }
    Component { id: kp404_dect; ManualSelectionTest { area: testsArea; testType: DiagnosticEnums.ETestType.Kp404Dect; title: qsTr("KP-404-DECT check") } }
    Component { id: kp401_thdn; ExternalGenThdNCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp401ThdN; title: qsTr("THD+n check") } }
    Component { id: kp401_gpio; GPIOCheck { area: testsArea; testType: DiagnosticEnums.ETestType.Kp401Gpio } }

    // The frame of one row, coloured by the test's saved verdict.
    component TestRow: Rectangle {
        id: testRow
        required property var modelData
        required property var area
        readonly property int testType: modelData && modelData.type !== undefined ? Number(modelData.type) : DiagnosticEnums.ETestType.None
        property int savedState: DiagnosticEnums.ETestState.NotStarted
        readonly property alias kind: row_loader.item

        function updateSavedState() {
            const area_ = testRow.area
            savedState = area_.device && area_.manager
                    ? Number(area_.manager.getTestStateForDevice(String(area_.device.id), testType))
                    : DiagnosticEnums.ETestState.NotStarted
        }

        objectName: "testRow"
        implicitHeight: area.rowHeight(testType)
        border.width: 1
        border.color: Style.palette.mid
        radius: 2
        color: savedState === DiagnosticEnums.ETestState.Passed ? Style.highlightBaseGreen
             : savedState === DiagnosticEnums.ETestState.Error ? Style.highlightBaseRed : "transparent"
        Component.onCompleted: updateSavedState()
        Connections {
            target: testRow.area.manager
            ignoreUnknownSignals: true
            function onTestStateChanged() { testRow.updateSavedState() }
        }
        Connections {
            target: testRow.area
            function onDeviceChanged() { testRow.updateSavedState() }
        }
        Loader {
            id: row_loader
            anchors.fill: parent
            anchors.margins: Style.defaultMargin
            sourceComponent: testRow.area.rowComponent(testRow.testType)
        }
    }

    // ---- parts of the rows

    component TestStateLabel: Rectangle {
        property var testObj: null
        property int buttonWidth: 100
        property int buttonHeight: 20
        readonly property int testState: testObj ? Number(testObj.state) : DiagnosticEnums.ETestState.NotStarted
        objectName: "testStateLabel"
        implicitWidth: buttonWidth
        implicitHeight: buttonHeight
        radius: 4
        color: {
            const S = DiagnosticEnums.ETestState
            switch (testState) {
            case S.Preparation: return Style.palette.mid
            case S.PreparationError: return "coral"
            case S.InProgress: return "orange"
            case S.Passed: return "green"
            case S.Error: return "red"
            }
            return Style.palette.base
        }
        Label {
            anchors.centerIn: parent
            color: parent.testState === DiagnosticEnums.ETestState.NotStarted ? Style.palette.shadow : Style.palette.base
            text: {
                const S = DiagnosticEnums.ETestState
                switch (parent.testState) {
                case S.Preparation: return qsTr("Preparation")
                case S.PreparationError: return qsTr("Preparation error")
                case S.InProgress: return qsTr("In progress")
                case S.Passed: return qsTr("Passed")
                case S.Error: return qsTr("Error")
                }
                return qsTr("Not started")
            }
        }
    }

    // A manual verdict: every click reaches the test object, whatever its state.
    component VerdictButton: Button {
        id: verdictButton
        property var testObj: null
        property int verdict: DiagnosticEnums.ETestState.Passed
        property color verdictColor: Style.greenText
        property int buttonWidth: 100
        property int buttonHeight: 20
        implicitWidth: buttonWidth
        implicitHeight: buttonHeight
        background: Rectangle {
            implicitWidth: verdictButton.buttonWidth
            implicitHeight: verdictButton.buttonHeight
            radius: 2
            border.width: 1
            border.color: verdictButton.pressed ? Style.palette.mid : Style.palette.midlight
            color: verdictButton.testObj && Number(verdictButton.testObj.state) === verdictButton.verdict
                   ? verdictButton.verdictColor : Style.palette.base
        }
        onClicked: if (testObj) testObj.setTestState(verdict)
    }
    component PassedButton: VerdictButton {
        objectName: "passedButton"
        text: qsTr("Passed")
        verdict: DiagnosticEnums.ETestState.Passed
        verdictColor: Style.greenText
    }
    component ErrorButton: VerdictButton {
        objectName: "errorButton"
        text: qsTr("Error")
        verdict: DiagnosticEnums.ETestState.Error
        verdictColor: Style.redText
    }
    component StartTestButton: Common.TolButton {
        property var testObj: null
        objectName: "startButton"
        text: qsTr("Start")
        implicitHeight: 20
        onClicked: if (testObj) testObj.startTest()
    }
    component StopTestButton: Common.TolButton {
        property var testObj: null
        objectName: "stopButton"
        text: qsTr("Stop")
        implicitHeight: 20
        onClicked: if (testObj) testObj.stopTest()
    }
    component PlayWaveFileButton: Common.TolButton {
        property var testObj: null
        property string fileName: ""
        objectName: "playButton"
        text: fileName
        checkable: true
        implicitHeight: 20
        onClicked: if (testObj) testObj.playFile(fileName)
    }

    // A measured value with its verdict's colour; no value shows "0.0".
    component ResultBox: Rectangle {
        property var value: undefined
        property var verdict: undefined
        property int decimals: 1
        property color textColor: Style.palette.base
        property color idleColor: Style.palette.base
        objectName: "resultBox"
        implicitWidth: 65
        implicitHeight: 20
        color: {
            const S = DiagnosticEnums.ETestState
            switch (verdict === undefined || verdict === null ? -1 : Number(verdict)) {
            case S.NotStarted: return "orange"
            case S.Passed: return "green"
            case S.Error: return "red"
            }
            return idleColor
        }
        Common.DoubleLabel {
            anchors.centerIn: parent
            decimals: parent.decimals
            inputValue: parent.value === undefined || parent.value === null ? "0.0" : String(parent.value)
            color: parent.textColor
        }
    }
    component NetErrorBox: Rectangle {
        property bool netError: false
        objectName: "netErrorBox"
        implicitWidth: 65
        implicitHeight: 20
        color: netError ? Style.redText : Style.palette.base
        Label {
            anchors.centerIn: parent
            text: qsTr("Net err")
            color: Style.palette.base
        }
    }

    // Opens the area's chooser on a double tap; not tied to edit mode.
    component AbonentIdField: Common.ObjectTextField {
        id: abonentField
        required property var area
        objectName: "abonentIdField"
        Layout.preferredWidth: 120
        validCheck: false
        wrapMode: TextInput.NoWrap
        implicitHeight: 20
        topPadding: 0
        bottomPadding: 0
        enabled: !!object && Number(object.state) !== DiagnosticEnums.ETestState.InProgress
        // A press places the cursor and a drag selects, as in any field; a double click asks for
        // the chooser.
        MouseArea {
            property int _anchor: 0
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            cursorShape: Qt.IBeamCursor
            onPressed: mouse => {
                abonentField.forceActiveFocus()
                _anchor = abonentField.positionAt(mouse.x, mouse.y)
                abonentField.cursorPosition = _anchor
            }
            onPositionChanged: mouse => {
                if (pressed)
                    abonentField.select(_anchor, abonentField.positionAt(mouse.x, mouse.y))
            }
            onDoubleClicked: abonentField.area.openAbonentChooser(abonentField)
        }
    }

    component StubsRelayBlock: RowLayout {
        id: stubsRelay
        property var testObj: null
        property bool enableTesting: false
        readonly property bool usable: !!testObj && Number(testObj.state) !== DiagnosticEnums.ETestState.InProgress && enableTesting
        Common.TolButton {
            objectName: "stubsButton"
            text: qsTr("Stubs")
            implicitHeight: 20
            checkable: false
            checked: !!stubsRelay.testObj && stubsRelay.testObj.useStubs === true
            enabled: stubsRelay.usable
            onClicked: stubsRelay.testObj.useStubs = true
        }
        Common.TolButton {
            objectName: "relayButton"
            text: qsTr("Relay")
            implicitHeight: 20
            checkable: false
            checked: !stubsRelay.testObj || stubsRelay.testObj.useStubs !== true
            enabled: stubsRelay.usable
            onClicked: stubsRelay.testObj.useStubs = false
        }
    }

    // ---- row kinds

    component CommonTest: ColumnLayout {
        id: commonTest
        required property var area
        required property int testType
        property string title: ""
        readonly property var testObj: area.device && area.device.valid === true && area.manager
                                       ? area.manager.getTestObject(String(area.device.id), testType) : null
        readonly property bool inProgress: !!testObj && Number(testObj.state) === DiagnosticEnums.ETestState.InProgress
        readonly property int leftBlockWidth: 200
        readonly property int centralBlockWidth: 400
        readonly property int valueBlocksWidth: 65
        readonly property int valueBlocksSpacing: 100
        spacing: 2
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                Layout.preferredHeight: commonTest.area.buttonHeight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Style.pageTitlePixelSize
                textFormat: Text.PlainText
                text: commonTest.title
            }
            TestStateLabel {
                testObj: commonTest.testObj
                buttonWidth: commonTest.area.buttonWidth
                buttonHeight: commonTest.area.buttonHeight
            }
        }
        Common.ObjectTextField {
            objectName: "descriptionField"
            Layout.fillWidth: true
            object: commonTest.testObj
            propertyName: "description"
            validCheck: false
            wrapMode: TextInput.NoWrap
            implicitHeight: 20
            topPadding: 0
            bottomPadding: 0
            readOnly: !commonTest.area.editMode
        }
    }

    component ManualSelectionTest: CommonTest {
        id: manualTest
        objectName: "manualSelectionTest"
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            PassedButton { testObj: manualTest.testObj; enabled: manualTest.area.enableTesting }
            ErrorButton { testObj: manualTest.testObj; enabled: manualTest.area.enableTesting }
        }
    }

    component SpeakerCheck: CommonTest {
        id: speakerCheck
        objectName: "speakerCheck"
        readonly property var waveFiles: area.manager && area.manager.openedWaveFiles ? Array.from(area.manager.openedWaveFiles) : []
        Connections {
            target: speakerCheck.testObj
            ignoreUnknownSignals: true
            function onFileCleared() {
                play_0.checked = false
                play_1.checked = false
                play_2.checked = false
            }
        }
        RowLayout {
            Layout.fillWidth: true
            PlayWaveFileButton {
                id: play_0
                testObj: speakerCheck.testObj
                fileName: speakerCheck.waveFiles.length > 0 ? String(speakerCheck.waveFiles[0]) : ""
                visible: speakerCheck.waveFiles.length > 0
                enabled: speakerCheck.area.enableTesting
                onToggled: if (checked) { play_1.checked = false; play_2.checked = false }
            }
            PlayWaveFileButton {
                id: play_1
                testObj: speakerCheck.testObj
                fileName: speakerCheck.waveFiles.length > 1 ? String(speakerCheck.waveFiles[1]) : ""
                visible: speakerCheck.waveFiles.length > 1
                enabled: speakerCheck.area.enableTesting
                onToggled: if (checked) { play_0.checked = false; play_2.checked = false }
            }
            PlayWaveFileButton {
                id: play_2
                testObj: speakerCheck.testObj
                fileName: speakerCheck.waveFiles.length > 2 ? String(speakerCheck.waveFiles[2]) : ""
                visible: speakerCheck.waveFiles.length > 2
                enabled: speakerCheck.area.enableTesting
                onToggled: if (checked) { play_0.checked = false; play_1.checked = false }
            }
            Item { Layout.fillWidth: true }
            PassedButton { testObj: speakerCheck.testObj; enabled: speakerCheck.area.enableTesting }
            ErrorButton { testObj: speakerCheck.testObj; enabled: speakerCheck.area.enableTesting }
        }
    }

    component IncludedMicrophoneCheck: CommonTest {
        id: microphoneCheck
        objectName: "includedMicrophoneCheck"
        RowLayout {
            Layout.fillWidth: true
            RowLayout {
                Layout.preferredWidth: microphoneCheck.leftBlockWidth
                Layout.fillWidth: false
                StartTestButton {
                    testObj: microphoneCheck.testObj
                    enabled: out_abonent.text !== "" && !microphoneCheck.inProgress && microphoneCheck.area.enableTesting
                }
                StopTestButton { testObj: microphoneCheck.testObj; enabled: microphoneCheck.area.enableTesting }
            }
            Label { text: qsTr("Pre-install abonent ID") }
            AbonentIdField {
                id: out_abonent
                area: microphoneCheck.area
                object: microphoneCheck.testObj
                propertyName: "outAbonentId"
            }
            Item { Layout.fillWidth: true }
            PassedButton { testObj: microphoneCheck.testObj; enabled: microphoneCheck.area.enableTesting }
            ErrorButton { testObj: microphoneCheck.testObj; enabled: microphoneCheck.area.enableTesting }
        }
    }

    component ToleranceField: Common.ObjectDoubleTextField {
        property bool editMode: false
        implicitHeight: 20
        topPadding: 0
        bottomPadding: 0
        leftPadding: 2
        rightPadding: 2
        validCheck: false
        wrapMode: TextInput.NoWrap
        readOnly: !editMode
    }

    component TruePeakAndThdNHeader: CommonTest {
        id: measuredHeader
        property bool visibleSinGendBFS: true
        property bool enableStartButton: false
        RowLayout {
            Layout.fillWidth: true
            RowLayout {
                Layout.preferredWidth: measuredHeader.leftBlockWidth
                Layout.fillWidth: false
                StartTestButton {
                    testObj: measuredHeader.testObj
                    enabled: measuredHeader.enableStartButton && !measuredHeader.inProgress && measuredHeader.area.enableTesting
                }
                StopTestButton { testObj: measuredHeader.testObj; enabled: measuredHeader.area.enableTesting }
                Item { Layout.fillWidth: true }
            }
            Item { Layout.fillWidth: true }
            RowLayout {
                Layout.preferredWidth: measuredHeader.centralBlockWidth
                Layout.fillWidth: false
                Label { text: qsTr("Thd+n, % <") }
                ToleranceField {
                    objectName: "thdNToleranceField"
                    Layout.preferredWidth: measuredHeader.area.toleranceFieldsWidth + 4
                    object: measuredHeader.testObj
                    propertyName: "thdNPercentTolerance"
                    editMode: measuredHeader.area.editMode
                    from: 0.001
                    to: 100
                    decimals: 3
                }
                Item { implicitWidth: 10 }
                ToleranceField {
                    objectName: "truePeakLowerField"
                    Layout.preferredWidth: measuredHeader.area.toleranceFieldsWidth
                    object: measuredHeader.testObj
                    propertyName: "truePeakLowerTolerance"
                    editMode: measuredHeader.area.editMode
                    from: -99.9
                    to: 0
                    decimals: 1
                }
                Label { text: qsTr("< Level, dBFS <") }
                ToleranceField {
                    objectName: "truePeakUpperField"
                    Layout.preferredWidth: measuredHeader.area.toleranceFieldsWidth
                    object: measuredHeader.testObj
                    propertyName: "truePeakUpperTolerance"
                    editMode: measuredHeader.area.editMode
                    from: -99.9
                    to: 0
                    decimals: 1
                }
                Item { implicitWidth: 10 }
                Label {
                    text: qsTr("Generator dBFS:")
                    visible: measuredHeader.visibleSinGendBFS
                }
                ToleranceField {
                    objectName: "sinGendBFSField"
                    Layout.preferredWidth: measuredHeader.area.toleranceFieldsWidth
                    visible: measuredHeader.visibleSinGendBFS
                    object: measuredHeader.testObj
                    propertyName: "sinGendBFS"
                    editMode: measuredHeader.area.editMode
                    from: -100.0
                    to: 999999
                    decimals: 1
                }
                Item { Layout.fillWidth: true }
            }
            Item { Layout.fillWidth: true }
        }
    }

    // THD+N and level boxes of one measurement, then its network-error box.
    component ResultsBlock: RowLayout {
        id: resultsBlock
        property int blockWidth: 400
        property int boxesSpacing: 100
        property var thdn: undefined
        property var thdnVerdict: undefined
        property var dbfs: undefined
        property var dbfsVerdict: undefined
        property bool netError: false
        property string startCount: ""
        property bool showStartCount: false
        property color dbfsTextColor: Style.palette.base
        property color dbfsIdleColor: Style.palette.base
        Layout.preferredWidth: blockWidth
        Layout.fillWidth: false
        spacing: 0
        ResultBox { objectName: "thdnBox"; value: resultsBlock.thdn; verdict: resultsBlock.thdnVerdict; decimals: 4 }
        Item { implicitWidth: resultsBlock.boxesSpacing }
        ResultBox {
            objectName: "dbfsBox"
            value: resultsBlock.dbfs
            verdict: resultsBlock.dbfsVerdict
            decimals: 1
            textColor: resultsBlock.dbfsTextColor
            idleColor: resultsBlock.dbfsIdleColor
        }
        Item { Layout.fillWidth: !resultsBlock.showStartCount }
        Label {
            objectName: "startCountLabel"
            Layout.fillWidth: true
            visible: resultsBlock.showStartCount
            horizontalAlignment: Text.AlignHCenter
            text: resultsBlock.startCount
        }
        NetErrorBox { netError: resultsBlock.netError }
    }

    component ExternalGenThdNCheck: TruePeakAndThdNHeader {
        id: externalGen
        objectName: "externalGenThdNCheck"
        visibleSinGendBFS: false
        enableStartButton: true
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Item { implicitWidth: externalGen.leftBlockWidth }
            Item { Layout.fillWidth: true }
            ResultsBlock {
                blockWidth: externalGen.centralBlockWidth
                boxesSpacing: externalGen.valueBlocksSpacing
                thdn: externalGen.testObj ? externalGen.testObj.thdn : undefined
                thdnVerdict: externalGen.testObj ? externalGen.testObj.thdnPassed : undefined
                dbfs: externalGen.testObj ? externalGen.testObj.dbfs : undefined
                dbfsVerdict: externalGen.testObj ? externalGen.testObj.dbfsPassed : undefined
                netError: !!externalGen.testObj && externalGen.testObj.networkError === true
                dbfsTextColor: "white"
                dbfsIdleColor: externalGen.testObj ? Style.palette.base : "white"
            }
            Item { Layout.fillWidth: true }
        }
    }

    component TruePeakAndThdNLeftRightCheck: TruePeakAndThdNHeader {
        id: leftRight
        objectName: "leftRightCheck"
        enableStartButton: left_abonent.text !== "" && right_abonent.text !== ""
        RowLayout {
            Layout.fillWidth: true
            RowLayout {
                Layout.preferredWidth: leftRight.leftBlockWidth
                Layout.fillWidth: false
                Label { text: qsTr("Left abonent ID") }
                AbonentIdField { id: left_abonent; objectName: "leftAbonentField"; area: leftRight.area; object: leftRight.testObj; propertyName: "leftAbonentId" }
            }
            Item { Layout.fillWidth: true }
            ResultsBlock {
                objectName: "leftResults"
                blockWidth: leftRight.centralBlockWidth
                boxesSpacing: leftRight.valueBlocksSpacing
                thdn: leftRight.testObj ? leftRight.testObj.thdnLeft : undefined
                thdnVerdict: leftRight.testObj ? leftRight.testObj.thdnPassedLeft : undefined
                dbfs: leftRight.testObj ? leftRight.testObj.dbfsLeft : undefined
                dbfsVerdict: leftRight.testObj ? leftRight.testObj.dbfsPassedLeft : undefined
                netError: !!leftRight.testObj && leftRight.testObj.networkErrorLeft === true
            }
            Item { Layout.fillWidth: true }
        }
        RowLayout {
            Layout.fillWidth: true
            RowLayout {
                Layout.preferredWidth: leftRight.leftBlockWidth
                Layout.fillWidth: false
                Label { text: qsTr("Right abonent ID") }
                AbonentIdField { id: right_abonent; objectName: "rightAbonentField"; area: leftRight.area; object: leftRight.testObj; propertyName: "rightAbonentId" }
            }
            Item { Layout.fillWidth: true }
            ResultsBlock {
                objectName: "rightResults"
                blockWidth: leftRight.centralBlockWidth
                boxesSpacing: leftRight.valueBlocksSpacing
                thdn: leftRight.testObj ? leftRight.testObj.thdnRight : undefined
                thdnVerdict: leftRight.testObj ? leftRight.testObj.thdnPassedRight : undefined
                dbfs: leftRight.testObj ? leftRight.testObj.dbfsRight : undefined
                dbfsVerdict: leftRight.testObj ? leftRight.testObj.dbfsPassedRight : undefined
                netError: !!leftRight.testObj && leftRight.testObj.networkErrorRight === true
            }
            Item { Layout.fillWidth: true }
        }
    }

    component TruePeakAndThdNForAbonentsCheck: TruePeakAndThdNHeader {
        id: forAbonents
        objectName: "forAbonentsCheck"
        enableStartButton: true
        spacing: 1
        Repeater {
            model: forAbonents.testObj && forAbonents.testObj.abonentsCheck ? Array.from(forAbonents.testObj.abonentsCheck) : []
            delegate: RowLayout {
                id: entryRow
                required property var modelData
                objectName: "abonentEntryRow"
                Layout.fillWidth: true
                Label {
                    Layout.preferredWidth: forAbonents.leftBlockWidth
                    Layout.fillWidth: false
                    textFormat: Text.PlainText
                    text: entryRow.modelData.abonentId !== undefined ? String(entryRow.modelData.abonentId) : ""
                }
                Item { Layout.fillWidth: true }
                ResultsBlock {
                    blockWidth: forAbonents.centralBlockWidth
                    boxesSpacing: forAbonents.valueBlocksSpacing
                    thdn: entryRow.modelData.thdn
                    thdnVerdict: entryRow.modelData.thdnPassed
                    dbfs: entryRow.modelData.dBFS
                    dbfsVerdict: entryRow.modelData.dBFSPassed
                    netError: entryRow.modelData.networkError === true
                    showStartCount: true
                    startCount: entryRow.modelData.startCount !== undefined ? String(entryRow.modelData.startCount) : ""
                }
                Item { Layout.fillWidth: true }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: !!forAbonents.testObj && forAbonents.testObj.visibleStubsRelaySwitch === true
            StubsRelayBlock {
                Layout.preferredWidth: forAbonents.leftBlockWidth
                Layout.fillWidth: false
                testObj: forAbonents.testObj
                enableTesting: forAbonents.area.enableTesting
            }
            Item { Layout.fillWidth: true }
        }
    }

    component GpioSquare: Rectangle {
        objectName: "gpioSquare"
        implicitWidth: 20
        implicitHeight: 20
    }

    component GPIOCheck: ColumnLayout {
        id: gpioCheck
        required property var area
        required property int testType
        property string title: qsTr("GPIO check")
        readonly property var testObj: common.testObj
        objectName: "gpioCheck"
        spacing: 2
        CommonTest {
            id: common
            Layout.fillWidth: true
            area: gpioCheck.area
            testType: gpioCheck.testType
            title: gpioCheck.title
        }
        RowLayout {
            Layout.fillWidth: true
            RowLayout {
                Layout.preferredWidth: common.leftBlockWidth
                Layout.fillWidth: false
                StartTestButton {
                    testObj: gpioCheck.testObj
                    enabled: !common.inProgress && gpioCheck.area.enableTesting
                }
                StopTestButton { testObj: gpioCheck.testObj; enabled: gpioCheck.area.enableTesting }
                Item { Layout.fillWidth: true }
            }
            Item { Layout.fillWidth: true }
            RowLayout {
                Layout.preferredWidth: common.leftBlockWidth
                Layout.fillWidth: false
                Label { text: qsTr("Checking GPIO") }
                Item { Layout.fillWidth: true }
                Repeater {
                    model: gpioCheck.testObj && gpioCheck.testObj.gpioCheck ? Array.from(gpioCheck.testObj.gpioCheck) : []
                    delegate: GpioSquare {
                        required property var modelData
                        color: {
                            const S = DiagnosticEnums.ETestState
                            switch (Number(modelData.gpioCheck)) {
                            case S.NotStarted: return "orange"
                            case S.Passed: return "green"
                            case S.Error: return "red"
                            }
                            return Style.palette.base
                        }
                    }
                }
            }
            Item { Layout.fillWidth: true }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { implicitWidth: common.leftBlockWidth }
            Item { Layout.fillWidth: true }
            RowLayout {
                Layout.preferredWidth: common.leftBlockWidth
                Layout.fillWidth: false
                Label { text: qsTr("GPI state") }
                Item { Layout.fillWidth: true }
                Repeater {
                    model: gpioCheck.testObj && gpioCheck.testObj.gpiValue ? Array.from(gpioCheck.testObj.gpiValue) : []
                    delegate: GpioSquare {
                        required property var modelData
                        color: modelData.gpiValue === true ? "#a3f07c" : "#e4e4e4"
                    }
                }
            }
            Item { Layout.fillWidth: true }
        }
    }

    component FrequencyColumn: ColumnLayout {
        property var entries: []
        spacing: 1
        Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
        Repeater {
            model: parent.entries
            delegate: ResultBox {
                required property var modelData
                Layout.alignment: Qt.AlignHCenter
                value: modelData.dBFS
                verdict: modelData.dBFSPassed
                decimals: 1
            }
        }
    }

    component FrequencyResponseCheck: ColumnLayout {
        id: frequencyCheck
        required property var area
        required property int testType
        property string title: ""
        readonly property var testObj: common.testObj
        readonly property int centralBlockWidth: 600
        readonly property int sinGenFieldsWidth: 50
        readonly property int resultsHeight: 21 * (area.device ? area.abonentsAmount(testType) : 1)
        function entries(name) {
            return testObj && testObj[name] ? Array.from(testObj[name]) : []
        }
        objectName: "frequencyResponseCheck"
        spacing: 2
        CommonTest {
            id: common
            Layout.fillWidth: true
            area: frequencyCheck.area
            testType: frequencyCheck.testType
            title: frequencyCheck.title
        }
        RowLayout {
            Layout.fillWidth: true
            RowLayout {
                Layout.preferredWidth: common.leftBlockWidth
                Layout.fillWidth: false
                StartTestButton {
                    testObj: frequencyCheck.testObj
                    enabled: !common.inProgress && frequencyCheck.area.enableTesting
                }
                StopTestButton { testObj: frequencyCheck.testObj; enabled: frequencyCheck.area.enableTesting }
                Item { Layout.fillWidth: true }
            }
            Item { Layout.fillWidth: true }
            RowLayout {
                Layout.preferredWidth: frequencyCheck.centralBlockWidth
                Layout.fillWidth: false
                Label { text: qsTr("Lower tolerance") }
                ToleranceField {
                    objectName: "freqLowerField"
                    Layout.preferredWidth: frequencyCheck.area.toleranceFieldsWidth
                    object: frequencyCheck.testObj
                    propertyName: "freqLowerTolerance"
                    editMode: frequencyCheck.area.editMode
                    from: -10
                    to: 10
                    decimals: 1
                }
                Label { text: qsTr("Upper tolerance") }
                ToleranceField {
                    objectName: "freqUpperField"
                    Layout.preferredWidth: frequencyCheck.area.toleranceFieldsWidth
                    object: frequencyCheck.testObj
                    propertyName: "freqUpperTolerance"
                    editMode: frequencyCheck.area.editMode
                    from: -10
                    to: 10
                    decimals: 1
                }
                Item { Layout.fillWidth: true }
                Label { text: qsTr("Generator dBFS") }
                ToleranceField {
                    objectName: "sinGendBFSField"
                    Layout.preferredWidth: frequencyCheck.area.toleranceFieldsWidth
                    object: frequencyCheck.testObj
                    propertyName: "sinGendBFS"
                    editMode: frequencyCheck.area.editMode
                    from: -100.0
                    to: 999999
                    decimals: 2
                }
                Item { Layout.fillWidth: true }
            }
            Item { Layout.fillWidth: true }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { implicitWidth: common.leftBlockWidth }
            Item { Layout.fillWidth: true }
            RowLayout {
                Layout.preferredWidth: frequencyCheck.centralBlockWidth
                Layout.fillWidth: false
                Label { text: qsTr("Freq low") }
                Common.ObjectIntTextField {
                    objectName: "freqLowField"
                    implicitHeight: 20
                    topPadding: 0
                    bottomPadding: 0
                    Layout.preferredWidth: frequencyCheck.sinGenFieldsWidth
                    object: frequencyCheck.testObj
                    propertyName: "sinGenFreqLow"
                    validCheck: false
                    readOnly: !frequencyCheck.area.editMode
                }
                Label { text: qsTr(", dB") }
                Item { Layout.fillWidth: true }
                Label { text: qsTr("Ref freq") }
                Common.ObjectIntTextField {
                    objectName: "refFreqField"
                    implicitHeight: 20
                    topPadding: 0
                    bottomPadding: 0
                    Layout.preferredWidth: frequencyCheck.area.toleranceFieldsWidth
                    object: frequencyCheck.testObj
                    propertyName: "refSinGenFreq"
                    validCheck: false
                    enabled: false
                }
                Label { text: qsTr(", dBFS") }
                Item { Layout.fillWidth: true }
                Label { text: qsTr("Freq high") }
                Common.ObjectIntTextField {
                    objectName: "freqHighField"
                    implicitHeight: 20
                    topPadding: 0
                    bottomPadding: 0
                    Layout.preferredWidth: frequencyCheck.sinGenFieldsWidth
                    object: frequencyCheck.testObj
                    propertyName: "sinGenFreqHigh"
                    validCheck: false
                    readOnly: !frequencyCheck.area.editMode
                }
                Label { text: qsTr(", dB") }
            }
            Item { Layout.fillWidth: true }
        }
        RowLayout {
            objectName: "frequencyResults"
            Layout.fillWidth: true
            Layout.preferredHeight: frequencyCheck.resultsHeight
            ColumnLayout {
                Layout.preferredWidth: common.leftBlockWidth
                Layout.fillWidth: false
                Layout.alignment: Qt.AlignTop
                spacing: 1
                Repeater {
                    model: frequencyCheck.entries("abonentsCheck1")
                    delegate: Label {
                        required property var modelData
                        Layout.preferredHeight: 20
                        textFormat: Text.PlainText
                        text: modelData.abonentId !== undefined ? String(modelData.abonentId) : ""
                    }
                }
            }
            Item { Layout.fillWidth: true }
            RowLayout {
                Layout.preferredWidth: frequencyCheck.centralBlockWidth
                Layout.fillWidth: false
                Layout.alignment: Qt.AlignTop
                FrequencyColumn { objectName: "lowColumn"; Layout.fillWidth: true; entries: frequencyCheck.entries("abonentsCheck2") }
                FrequencyColumn { objectName: "refColumn"; Layout.fillWidth: true; entries: frequencyCheck.entries("abonentsCheck1") }
                FrequencyColumn { objectName: "highColumn"; Layout.fillWidth: true; entries: frequencyCheck.entries("abonentsCheck3") }
            }
            Item { Layout.fillWidth: true }
        }
        RowLayout {
            Layout.fillWidth: true
            StubsRelayBlock {
                Layout.preferredWidth: common.leftBlockWidth
                Layout.fillWidth: false
                testObj: frequencyCheck.testObj
                enableTesting: frequencyCheck.area.enableTesting
            }
            Item { Layout.fillWidth: true }
        }
    }
}
